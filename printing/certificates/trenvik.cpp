/*
 * Describes two certificates as constant tables and hands them to one shared engine, so they
 * differ in data and not in code. Both use kInicio, so a change to how a document starts reaches
 * both. In each table the footer's weight and quantity totals repeat the columns of the item line,
 * and the two places must move together to stay aligned. Trenvik's items fill rows 15 to 24, which
 * leaves row 25 for its footer and for the mark of a page without items.
 */
#include "printing/certificates/trenvik.hpp"

#include "printing/certificates/layout_padrao.hpp"
#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_padrao.hpp"
#include "printing/certificates/pellardo.hpp"
#include "printing/certificates/regras_padrao.hpp"
#include "printing/certificates/regras_trenvik_ravelost.hpp"

namespace certificados {
namespace {

using namespace padrao;
using impressao::kFontePadrao;
using impressao::kNormal;
using F = TF_CertificadoInspecao;
// Used for the page totals. The width counts from the cell's column: in Trenvik a weight of width
// 15 at column 68 ends at column 82, and a quantity of width 10 at 92 ends at 101. A longer text
// is kept whole and runs past that.
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

// Sender and shipper carry the plant's inspection number; the shipper not
// typed is the sender column again. The issue date not typed is the first
// row's.
constexpr InicioDoDocumento kInicio{.partes = PartesDoInicio::SifEDigitadasOuRemetente,
                                    .zelbranto = false,
                                    .data = DataDoDocumento::DigitadaOuDaLinha,
                                    .consignatario_digitado = impressao::regras::TesteDigitado::AparadoLimpo};

// "Temp.: " and the degrees at the row the observation leaves.
TabelaPadrao LinhaDaTemperatura(int coluna) { return {{0, coluna, Temperatura()}}; }

// The page is full at row 25, where the footer begins: a page of
// observation lines only has its "CONTINUA..." there, right of the page
// totals, rather than inside one of its lines.
const LayoutPadrao kTrenvik{
    .nome = "Trenvik",
    .impressora = impressao::Impressora::RDprint1,
    .area = {15, 10},
    .itens = ItensPadrao::DoHost,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = kInicio,
    .linha_item =
        LinhaDeItem({.descricao = 6, .peso = 68, .quantidade = 92, .natureza = 110, .largura_quantidade = 10}),
    .rodape =
        {
            {25, 22, Notas()},
            {25, 52, Serie()},
            {25, 68, PesoDaPagina(), 15, D},
            {25, 92, QuantidadeDaPagina(), 10, D},
            {27, 90, Remetente(ComDesdobramento::Sim)},
            {28, 28, DesdobradoOu(&F::edtMarca, FantasiaESif())},
            {28, 90, ConsignatarioOuDiversos()},
            {29, 35, DesdobradoOu(&F::edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"))},
            {29, 90, Embarcador(ComDesdobramento::Sim)},
            {30, 52, Campo("PLACA_VEICULO")},
            {30, 90, DestinoOuDiversos()},
            {31, 35, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {31, 90, Campo("NUMERO_LACRE")},
            {.linha = 33, .coluna = 71, .valor = Vias(Copias::SoAcimaDeZero), .fonte = kFontePadrao},
            {.linha = 35,
             .coluna = 54,
             .valor = DesdobradoOu(&F::edtPontoEmbarque, Campo("PONTO_EMBARQUE")),
             .largura = 21,
             .corta = true,
             .fonte = kNormal},
            {.linha = 35, .coluna = 92, .valor = Dia(), .fonte = kNormal},
            {.linha = 35, .coluna = 102, .valor = Mes(), .fonte = kNormal},
            {.linha = 35, .coluna = 132, .valor = Ano(FormatoAno::DoisDigitos), .fonte = kNormal},
        },
    .continua = impressao::MarcaContinua{.linha = impressao::LinhaDaMarca::UltimoItem,
                                         .coluna = 124,
                                         .linha_sem_itens = 25},
    .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 6, .tamanho = 73},
    .observacao = {.estrategia = EstrategiaObservacao::TodasAsFatias,
                   .coluna = 6,
                   .largura = 126,
                   .texto = TextoDaObservacao::MemoEPedido},
    .ajustes = {DezesseteCpiNoRDprint2()},
    .apos_observacao = LinhaDaTemperatura(6),
};

// Trenvik Para's footer: rows counted from a base row, columns moved left
// by a shift from their nominal places; the date line and its day stand at
// fixed places.
constexpr int kBaseLinha = 1;
constexpr int kDeslocamentoColuna = 2;
// A row used as it is, not passed through L: changing kBaseLinha moves the other footer rows and
// leaves the date line where it stands.
constexpr int kLinhaData = 40;
// Already the final column, so C is not applied to it; the month and year on the same row do go
// through C, as 98 and 125.
constexpr int kColunaDia = 75;
// L(29) gives 30, the first footer row. Items take rows 15 to 28, so row 29 lies free between
// them; a base of -1 would put the first footer row on the last item row.
constexpr int L(int deslocamento) { return kBaseLinha + deslocamento; }
// C(68) gives 66 and C(87) gives 85, the weight and quantity columns of the item line below. Those
// are plain numbers there, so a new shift needs them changed too.
constexpr int C(int nominal) { return nominal - kDeslocamentoColuna; }

// The continuation mark takes the last item's row and, unlike Trenvik's, sets no other row for a
// page without items. Descriptions, closing line, observation and temperature all start at column
// 4, so they share one left edge.
const LayoutPadrao kTrenvikPara{
    .nome = "Trenvik Para",
    .impressora = impressao::Impressora::RDprint2,
    .area = {15, 14},
    .itens = ItensPadrao::DoHost,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = kInicio,
    .linha_item =
        LinhaDeItem({.descricao = 4, .peso = 66, .quantidade = 85, .natureza = 108, .largura_quantidade = 10}),
    .rodape =
        {
            {L(29), C(25), Notas()},
            {L(29), C(55), Serie()},
            {L(29), C(68), PesoDaPagina(), 15, D},
            {L(29), C(87), QuantidadeDaPagina(), 10, D},
            {L(31), C(90), Remetente(ComDesdobramento::Sim)},
            {L(32), C(90), ConsignatarioOuDiversos()},
            {L(33), C(38), DesdobradoOu(&F::edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"))},
            {L(33), C(90), Embarcador(ComDesdobramento::Sim)},
            {L(34), C(52), Campo("PLACA_VEICULO")},
            {L(34), C(90), DestinoOuDiversos()},
            {L(35), C(37), HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {L(35), C(90), Campo("NUMERO_LACRE")},
            {.linha = kLinhaData, .coluna = kColunaDia, .valor = Dia(), .fonte = kNormal},
            {.linha = kLinhaData, .coluna = C(100), .valor = Mes(), .fonte = kNormal},
            {.linha = kLinhaData, .coluna = C(127), .valor = Ano(FormatoAno::QuatroDigitos), .fonte = kNormal},
        },
    .continua = impressao::MarcaContinua{.linha = impressao::LinhaDaMarca::UltimoItem, .coluna = 122},
    .fecho = LinhaDeFecho{.quando = QuandoFecha::ObservacaoOuAreaLivre, .coluna = 4, .tamanho = 73},
    .observacao = {.estrategia = EstrategiaObservacao::FatiasDoMemo,
                   .coluna = 4,
                   .largura = 126,
                   .maximo = 3,
                   .texto = TextoDaObservacao::MemoEPedido},
    .ajustes = {DezesseteCpiNoRDprint2()},
    .apos_observacao = LinhaDaTemperatura(4),
};

}  // namespace

void ImprimeCertificadoSanitarioTrenvik(TF_CertificadoInspecao** form) {
    ImprimePadrao(FormularioInformado(form, "Certificado " + kTrenvik.nome), kTrenvik);
}

// The layout's name also builds the text given to FormularioInformado, here "Certificado Trenvik
// Para", so renaming the layout changes that text.
void ImprimeCertificadoSanitarioTrenvikPara(TF_CertificadoInspecao** form) {
    ImprimePadrao(FormularioInformado(form, "Certificado " + kTrenvikPara.nome), kTrenvikPara);
}

}  // namespace certificados
