#pragma once
// A standard transit guide: a standard layout printed by the standard
// engine, with what some guides do around it: the body memo (which the
// engine may join with the order's certificate observation) put back
// afterwards, the several-consignees flags cleared for the next document.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/layout_padrao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

// What Memo1 holds after the guide.
enum class DevolucaoDoMemo {
    Nenhuma,        // what the print left in it
    ComoEra,        // the text it had, character for character, after a normal end
    Aparado,        // the text it had, trimmed, after a normal end
    AparadoSempre,  // the text it had, trimmed, after a normal end and after a failure
};

struct GuiaPadrao {
    certificados::LayoutPadrao layout;
    DevolucaoDoMemo devolucao = DevolucaoDoMemo::Nenhuma;
    // ImprimeDiversos and DiversosVerificado set to false after a normal end.
    bool limpa_diversos = false;
};

// One guide of the form's items on the layout's printer component.
void ImprimeGuiaPadrao(TF_CertificadoInspecao& form, const GuiaPadrao& guia);
// The same on the form the host's variable holds, checked first: a missing
// one is an error naming the guide.
void ImprimeGuiaPadrao(TF_CertificadoInspecao** form, const GuiaPadrao& guia);

}  // namespace guias_transito
