/*
 * Describes one transit guide as a constant table and passes it, with the form, to the printer
 * shared by the standard guides. The table holds positions, fonts and cell rules; the rules are
 * built once at program start and get their values from the form and the item rows when a page
 * prints. A change of layout is therefore a change of the table, not of any control flow here.
 */
#include "printing/transit_guides/guia_dravoni.hpp"

#include "printing/transit_guides/guia_padrao.hpp"
#include "printing/transit_guides/regras_guias_padrao.hpp"

namespace guias_transito {
namespace {

using namespace certificados;
using namespace certificados::padrao;
using namespace guias_transito::regras;
// Goes with a width in a cell, since the text is aligned inside that field: 15 wide from column 73
// ends in column 87.
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;
// The font of the footer cells in rows 42 to 50; those in rows 39, 51 and 54 name none and keep
// the cell's default.
constexpr impressao::Fonte C20 = impressao::kComp20;

// The plant's inspection registration number, a setting of the Dravoni guide.
const char* const kSifPlantaDravoni = "sif_planta_dravoni";

// Items fill rows 19 to 37 (19 + 19 - 1), which leaves row 38 free above the footer; a longer area
// needs the footer rows moved down. The weight total repeats the item column's place and width, 73
// and 15, so both must move together. NUMERO_VOLUMES is named twice, for the item column and for
// the layout as a whole, and changing one alone would leave them on different fields. Designated
// members must keep their order of declaration, or the table does not compile.
const GuiaPadrao kDravoni{
    .layout = {
        .nome = "Dravoni",
        .impressora = impressao::Impressora::RDprint2,
        .area = {19, 19},
        .itens = ItensPadrao::DoHost,
        .pedidos = PedidosDaImpressao::DoHost,
        .inicio = InicioDigitado(DataDoDocumento::DigitadaOuFaturamento),
        .linha_item = LinhaDeItem({.descricao = 4,
                                   .peso = 73,
                                   .quantidade = 95,
                                   .natureza = 115,
                                   .campo_quantidade = "NUMERO_VOLUMES",
                                   .campo_natureza = "EMBALAGEM"}),
        .rodape = {{39, 19, Campo("NOTAS")},
                   {39, 56, Serie()},
                   {39, 73, PesoDaPagina(), 15, D},
                   {39, 95, QuantidadeDaPagina(), 10, D},
                   {.linha = 42, .coluna = 23, .valor = Campo("PONTO_EMBARQUE"), .fonte = C20},
                   {.linha = 42, .coluna = 84, .valor = Remetente(ComDesdobramento::Nao), .fonte = C20},
                   {.linha = 44, .coluna = 23, .valor = Texto("DRAVONI"), .fonte = C20},
                   {.linha = 44, .coluna = 88, .valor = ConsignatarioOuDiversos(), .fonte = C20},
                   {.linha = 46, .coluna = 33, .valor = RegistroDaPlanta("S.I.F.: ", kSifPlantaDravoni), .fonte = C20},
                   {.linha = 46, .coluna = 88, .valor = Embarcador(ComDesdobramento::Nao), .fonte = C20},
                   {.linha = 48, .coluna = 26, .valor = Campo("MEIO_TRANSPORTE"), .fonte = C20},
                   {.linha = 48, .coluna = 84, .valor = DestinoOuDiversos(), .fonte = C20},
                   {.linha = 50, .coluna = 23, .valor = HoraLacre(HoraDoLacre::SoQuandoDefinida), .fonte = C20},
                   {.linha = 50, .coluna = 84, .valor = LacreComSifSeHouver(), .fonte = C20},
                   {51, 71, Vias()},
                   {.linha = 54, .coluna = 66, .valor = Campo("CIDADE"), .largura = 20, .corta = true},
                   {54, 97, Dia()},
                   {54, 107, Mes()},
                   {54, 127, Ano(FormatoAno::QuatroDigitos)}},
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 2, .tamanho = 78},
        .observacao = {.estrategia = EstrategiaObservacao::LinhasDoMemo,
                       .coluna = 8,
                       .largura = 74,
                       .texto = TextoDaObservacao::MemoEPrimeiraLinha,
                       .rotulo = RotuloDaObservacao{.coluna = 4, .fonte = impressao::kComp17},
                       .texto_da_linha = TextoDaLinha::Justificada},
        .ajustes = {{.impressora = impressao::Impressora::RDprint2,
                     .linhas = 68,
                     .fonte = charprint::TFonteTamanhoPadrao::S17cpp,
                     .linhas_por_polegada = charprint::TTamanhoQteLPP::Oito}},
        .reabre_itens = {},
        .rodape_documento = std::nullopt,
        .campo_quantidade = "NUMERO_VOLUMES",
    },
    .devolucao = DevolucaoDoMemo::AparadoSempre,
    .limpa_diversos = true,
};

}  // namespace

// The table is constant and the same for each call, so one print leaves nothing in it for the
// next.
void ImprimeGuiaTransitoDravoni(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kDravoni);
}

}  // namespace guias_transito
