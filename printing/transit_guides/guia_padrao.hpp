#pragma once
// A standard transit guide: a standard layout printed by the standard
// engine, with what some guides do around it: the page geometry of their
// printer, the body memo joined with the order's certificate observation
// for the print and put back afterwards, the several-consignees flags
// cleared for the next document.
#include <optional>
#include <string>

#include "platform/charprint/fonts.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/layout_padrao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

// Set on the layout's printer component before anything prints.
struct GeometriaDaGuia {
    charprint::TFonteTamanhoPadrao fonte_padrao;
    std::optional<charprint::TTamanhoQteLPP> linhas_por_polegada{};
    std::optional<int> linhas{};
};

// How Memo1 takes the first row's OBSERVACAO_CERTIFICADO, when that is not
// blank: it becomes the tail of the memo's last paragraph, after one blank,
// and the whole is trimmed.
enum class JuncaoDoMemo {
    Nenhuma,
    MemoAparado,  // the memo's text trimmed first
    MemoComoEsta, // the memo's text as it is
};

// What Memo1 holds after the guide.
enum class DevolucaoDoMemo {
    Nenhuma,        // what the print left in it
    ComoEra,        // the text it had, character for character, after a normal end
    Aparado,        // the text it had, trimmed, after a normal end
    AparadoSempre,  // the text it had, trimmed, after a normal end and after a failure
};

struct GuiaPadrao {
    certificados::LayoutPadrao layout;
    std::optional<GeometriaDaGuia> geometria{};
    JuncaoDoMemo juncao = JuncaoDoMemo::Nenhuma;
    DevolucaoDoMemo devolucao = DevolucaoDoMemo::Nenhuma;
    // ImprimeDiversos and DiversosVerificado set to false after a normal end.
    bool limpa_diversos = false;
};

// The form the host's variable holds, checked: a missing one is an error
// naming the guide.
TF_CertificadoInspecao& Formulario(TF_CertificadoInspecao** form, const std::string& guia);

// One guide of the form's items on the layout's printer component.
void ImprimeGuiaPadrao(TF_CertificadoInspecao& form, const GuiaPadrao& guia);

}  // namespace guias_transito
