/*
 * Describes one certificate as data: a layout constant holds the item cells, the footer cells and
 * the page settings, and the entry function hands it to the ImprimePadrao engine with the caller's
 * form. The cells hold rules rather than finished values, so the texts are worked out from the
 * print's context and not when the layout is built. The functions in the pellardo namespace build
 * the parts that sister layouts reuse, with the differing cells passed in as arguments.
 */
#include "printing/certificates/pellardo.hpp"

#include <utility>

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_padrao.hpp"

namespace certificados {

namespace pellardo {

using namespace padrao;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

TabelaPadrao LinhaDeItem() {
    // The quantity width of 10 equals that of the page total in Rodape. A total placed at column
    // 97 therefore ends under the item quantities, and one placed at 96 ends one column to their
    // left.
    return padrao::LinhaDeItem(
        {.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110, .largura_quantidade = 10});
}

// Takes the parts by value because the four party rules are moved into the table, each into one
// cell. Rows here are absolute page rows: the item area ends at row 22 (11 + 12 - 1), so the first
// footer row, 24, stays clear of it.
TabelaPadrao Rodape(Partes p) {
    return {
        {24, 22, Notas()},
        {24, 52, Serie()},
        {24, 76, PesoDaPagina(), 15, D},
        {24, p.coluna_quantidade, QuantidadeDaPagina(), 10, D},
        {24, 116, Graus()},
        {26, 86, std::move(p.remetente)},
        {27, 86, std::move(p.consignatario)},
        {28, 86, std::move(p.embarcador)},
        {29, 29, Campo("MEIO_TRANSPORTE")},
        {29, 86, std::move(p.destino)},
        {30, 30, HoraLacre()},
        {30, 86, Campo("NUMERO_LACRE")},
        {31, 61, Vias()},
        {.linha = 34, .coluna = 76, .valor = Dia(), .fonte = impressao::kNormal},
        {.linha = 34, .coluna = 86, .valor = Mes(), .fonte = impressao::kNormal},
        {.linha = 34, .coluna = 126, .valor = Ano(impressao::regras::FormatoAno::DoisDigitos), .fonte = impressao::kNormal},
    };
}

// The column is common to the layouts; the caller chooses only which row the mark is tied to.
impressao::MarcaContinua Continua(impressao::LinhaDaMarca linha) { return {.linha = linha, .coluna = 124}; }

}  // namespace pellardo

namespace {

using namespace padrao;

// The footer reads the row the items query stands on: at a full page, the
// next page's first item. The totals are those of its own page.
const LayoutPadrao kPellardo{
    .nome = "Pellardo",
    .impressora = impressao::Impressora::RDprint2,
    .area = pellardo::kArea,
    .itens = ItensPadrao::DoHost,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = {.partes = PartesDoInicio::PrimeiraLinha, .zelbranto = true, .data = DataDoDocumento::Hoje},
    .linha_item = pellardo::LinhaDeItem(),
    .rodape = pellardo::Rodape({.coluna_quantidade = 97,
                                .remetente = Remetente(ComDesdobramento::Sim),
                                .consignatario = ConsignatarioOuDiversos(),
                                .embarcador = Embarcador(ComDesdobramento::Sim),
                                .destino = DestinoOuDiversos()}),
    .continua = pellardo::Continua(impressao::LinhaDaMarca::UltimoItem),
    .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 9, .tamanho = 73},
    .observacao = {.estrategia = EstrategiaObservacao::FatiasDoMemo, .coluna = 9},
};

}  // namespace

void ImprimeCertificadoSanitarioPellardo(TF_CertificadoInspecao** form) {
    ImprimePadrao(FormularioInformado(form, "Certificado " + kPellardo.nome), kPellardo);
}

}  // namespace certificados
