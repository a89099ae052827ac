// ImprimeRodapeGuiaVellos: the footer the Vellos guide prints once after its
// last line. It tests neither the billing method nor Q_SIF and takes only
// the brand from the transfer split. HORA_LACRE and then the seal time print
// at the same place: a set seal time covers the row's. Columns are relative
// to DeslocamentoColuna; the texts print in the order of the table.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/rodape_formulario.hpp"
#include "printing/transit_guides/regras_rodape_guia.hpp"

namespace certificados {
namespace {

using namespace rodape_formulario;
using namespace guias_transito::rodape_guia;
namespace r = impressao::regras;

Tabela RodapeVellos() {
    Tabela t{
        Em({27, 26}, Notas()),
        Em({27, 53}, Serie()),
        Peso({27, 80}),
        Quantidade({27, 101}),
        Em({27, 116}, Graus()),
        Em({29, 40}, Campo("PONTO_EMBARQUE")),
        Em({29, 104}, Campo("REMETENTE")),
        Em({30, 40}, Desdobrado(&TF_CertificadoInspecao::edtMarca, Campo("MARCA"))),
        Em({30, 104}, Consignatario()),
        Em({31, 40}, OrigemOuMarcaESif(Texto(""))),
        Em({31, 104}, Campo("EMBARCADOR")),
        Em({32, 39}, Campo("MEIO_TRANSPORTE")),
        Em({32, 104}, Destino()),
        Em({33, 49}, Campo("HORA_LACRE")),
        Em({33, 49}, HoraLacre()),
        Em({33, 105}, LacreComSif()),
        Em({34, 89}, Vias(r::Copias::Sempre)),
    };
    for (Celula& c : DataDeHoje({.local = {40, 49}, .dia = {40, 99}, .mes = {40, 113}, .ano = {40, 143}},
                                r::FormatoAno::DoisDigitos))
        t.push_back(std::move(c));
    return t;
}

const Tabela kRodapeVellos = RodapeVellos();

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeGuiaVellos() { ImprimeNoDeslocamento(*this, kRodapeVellos); }

}  // namespace certificados
