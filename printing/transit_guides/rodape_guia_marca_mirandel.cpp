// ImprimeRodapeGuiaMarcaMirandel: the guide footer with the plant's name as
// the brand. It tests neither the billing method, nor the transfer split,
// nor Q_SIF. Columns are relative to DeslocamentoColuna; the texts print in
// the order of the table.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/rodape_formulario.hpp"
#include "printing/transit_guides/regras_rodape_guia.hpp"

namespace certificados {
namespace {

using namespace rodape_formulario;
using namespace guias_transito::rodape_guia;
namespace r = impressao::regras;

Tabela RodapeMarcaMirandel() {
    Tabela t{
        Em({22, 25}, Notas()),
        Em({22, 49}, Serie()),
        Peso({22, 71}),
        Quantidade({22, 92}),
        Em({22, 107}, Graus()),
        Em({25, 31}, Campo("PONTO_EMBARQUE")),
        Em({25, 95}, Campo("REMETENTE")),
        Em({26, 31}, Texto("MIRANDEL")),
        Em({26, 95}, Consignatario()),
        Em({28, 31}, OrigemOuMarcaESif(Texto("MIRANDEL"))),
        Em({28, 95}, Campo("EMBARCADOR")),
        Em({29, 30}, Campo("MEIO_TRANSPORTE")),
        Em({29, 95}, Destino()),
        Em({30, 40}, Campo("HORA_LACRE")),
        Em({31, 40}, HoraLacre()),
        Em({31, 96}, LacreComSif()),
        Em({33, 71}, Vias(r::Copias::Sempre)),
    };
    for (Celula& c : DataDeHoje({.local = {36, 48}, .dia = {36, 92}, .mes = {36, 104}, .ano = {36, 134}},
                                r::FormatoAno::DoisDigitos))
        t.push_back(std::move(c));
    return t;
}

const Tabela kRodapeMarcaMirandel = RodapeMarcaMirandel();

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel() { ImprimeNoDeslocamento(*this, kRodapeMarcaMirandel); }

}  // namespace certificados
