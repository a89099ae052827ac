// ImprimeRodapeGuiaPenvard and ImprimeRodapeGuiaMirandel: one footer in two
// geometries. The billing method chooses the page totals, the origin, the
// inspection-number list, the copies, the observation and the date line; it
// is read again for each of these choices, as the setting is read wherever
// it decides something. Columns are relative to DeslocamentoColuna; the
// texts print in the order of the footer's table.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/rodape_formulario.hpp"
#include "printing/transit_guides/regras_rodape_guia.hpp"

namespace certificados {
namespace {

using namespace rodape_formulario;
using namespace guias_transito::rodape_guia;
namespace r = impressao::regras;

struct GeometriaRodapeGuia {
    Posicao notas, serie, peso, quantidade, graus;
    Posicao ponto_embarque, remetente, marca, consignatario;
    Posicao origem;
    Posicao sifs;             // "," + SIF, other billing methods
    Posicao rotulo_sif_c;     // "S.I.F." under "METODO_C"
    Posicao sifs_c;           // " " + SIF under "METODO_C"
    Posicao embarcador, meio_transporte, destino, lacre, hora_lacre;
    Posicao vias_c, vias;
    Posicao observacao_1, observacao_2;  // "METODO_C" only
    LinhaDaData data_c, data;
};

const GeometriaRodapeGuia kPenvard{
    .notas = {23, 25},
    .serie = {23, 55},
    .peso = {23, 71},
    .quantidade = {23, 92},
    .graus = {23, 107},
    .ponto_embarque = {24, 31},
    .remetente = {24, 95},
    .marca = {25, 28},
    .consignatario = {25, 98},
    .origem = {26, 39},
    .sifs = {26, 52},
    .rotulo_sif_c = {26, 45},
    .sifs_c = {26, 50},
    .embarcador = {26, 97},
    .meio_transporte = {27, 30},
    .destino = {27, 92},
    .lacre = {28, 96},
    .hora_lacre = {28, 40},
    .vias_c = {29, 80},
    .vias = {29, 75},
    .observacao_1 = {30, 15},
    .observacao_2 = {31, 15},
    .data_c = {.local = {32, 25}, .dia = {32, 77}, .mes = {32, 95}, .ano = {32, 126}},
    .data = {.local = {33, 45}, .dia = {33, 86}, .mes = {33, 96}, .ano = {34, 125}},
};

const GeometriaRodapeGuia kMirandel{
    .notas = {23, 25},
    .serie = {23, 49},
    .peso = {23, 71},
    .quantidade = {23, 92},
    .graus = {23, 107},
    .ponto_embarque = {26, 31},
    .remetente = {26, 95},
    .marca = {27, 28},
    .consignatario = {27, 98},
    .origem = {28, 39},
    .sifs = {28, 52},
    .rotulo_sif_c = {28, 52},
    .sifs_c = {28, 58},
    .embarcador = {28, 97},
    .meio_transporte = {29, 30},
    .destino = {29, 92},
    .lacre = {30, 96},
    .hora_lacre = {31, 40},
    .vias_c = {31, 80},
    .vias = {32, 75},
    .observacao_1 = {32, 15},
    .observacao_2 = {33, 15},
    .data_c = {.local = {34, 45}, .dia = {34, 90}, .mes = {34, 100}, .ano = {34, 130}},
    .data = {.local = {33, 45}, .dia = {33, 86}, .mes = {33, 96}, .ano = {34, 125}},
};

// The transfer split: the split edit whenever CheckBox2 is ticked, else the
// row's field.
Regra DesdobradoOuCampo(EditDoFormulario edit, const char* campo) { return Desdobrado(edit, Campo(campo)); }
// The text of an edit of the form.
Regra TextoDe(EditDoFormulario edit) {
    return [edit](const Contexto& c) { return (c.form.*edit)->Text(); };
}

void ImprimeRodapeGuia(TF_CertificadoInspecao& f, const GeometriaRodapeGuia& g) {
    if (MetodoC()) {
        f.QuantidadeRodape = f.TotalQuantidade;
        f.PesoRodape = f.TotalPeso;
    }
    ImprimeNoDeslocamento(f, {
                                 Em(g.notas, Notas()),
                                 Em(g.serie, Serie()),
                                 Peso(g.peso),
                                 Quantidade(g.quantidade),
                                 Em(g.graus, Graus()),
                                 Em(g.ponto_embarque,
                                    DesdobradoOuCampo(&TF_CertificadoInspecao::edtPontoEmbarque, "PONTO_EMBARQUE")),
                                 Em(g.remetente, DesdobradoOuCampo(&TF_CertificadoInspecao::edtRemetente, "REMETENTE")),
                                 Em(g.marca, DesdobradoOuCampo(&TF_CertificadoInspecao::edtMarca, "MARCA")),
                                 Em(g.consignatario, Consignatario()),
                             });
    // Under "METODO_C" the origin is printed only from the split.
    if (f.CheckBox2->Checked())
        ImprimeNoDeslocamento(f, {Em(g.origem, TextoDe(&TF_CertificadoInspecao::edtEstabelecimentoOrigem))});
    else if (!MetodoC())
        ImprimeNoDeslocamento(f, {Em(g.origem, OrigemOuMarcaESif(Campo("MARCA")))});
    if (MetodoC()) {
        ImprimeNoDeslocamento(f, {Em(g.rotulo_sif_c, Texto("S.I.F."))});
        ImprimeListaDeSifs(f, g.sifs_c.linha, g.sifs_c.coluna, " ");
    } else {
        ImprimeListaDeSifs(f, g.sifs.linha, g.sifs.coluna, ",");
    }
    ImprimeNoDeslocamento(f, {
                                 Em(g.embarcador,
                                    DesdobradoOuCampo(&TF_CertificadoInspecao::edtEmbarcador, "EMBARCADOR")),
                                 Em(g.meio_transporte, Campo("MEIO_TRANSPORTE")),
                                 Em(g.destino, Destino()),
                                 Em(g.lacre, Campo("NUMERO_LACRE")),
                                 Em(g.hora_lacre, HoraLacre()),
                             });
    ImprimeNoDeslocamento(f, {Em(MetodoC() ? g.vias_c : g.vias, Vias(r::Copias::Sempre))});
    if (MetodoC())
        ImprimeNoDeslocamento(f, {Em(g.observacao_1, FatiaDaObservacao(1)), Em(g.observacao_2, FatiaDaObservacao(2))});
    ImprimeNoDeslocamento(f, DataDeHoje(MetodoC() ? g.data_c : g.data, r::FormatoAno::QuatroDigitos));
}

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard() { ImprimeRodapeGuia(*this, kPenvard); }
void TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel() { ImprimeRodapeGuia(*this, kMirandel); }

}  // namespace certificados
