/*
 * Prints three transit guides, each described by a constant table that its entry point passes to
 * one shared printer together with the form. The tables are built at program start, and their cell
 * rules read the form and the item rows when a page prints. Small helpers build the rules and
 * settings that several tables share, which fixes in one place how split edits, the company's
 * number and the row's values override each other. A change to a helper reaches each guide that
 * uses it, while a change to a table stays with its guide.
 */
#include "printing/transit_guides/guia_lustrek_trenvik.hpp"

#include <utility>
#include <vector>

#include "printing/transit_guides/guia_padrao.hpp"
#include "printing/transit_guides/regras_guias_padrao.hpp"

namespace guias_transito {
namespace {

using namespace certificados;
using namespace certificados::padrao;
using namespace guias_transito::regras;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;
// Set on the cells of the date line in all three tables, and on the observation of the last one.
constexpr impressao::Fonte N = impressao::kNormal;

// The plant's inspection registration number, a setting of the Lustrek guide.
const char* const kSifPlantaLustrek = "sif_planta_lustrek";

// The item columns of the first two guides; the third gives its own. Their footers put the weight
// and quantity totals in columns 70 and 90 too, so a column moved here must also be moved there to
// keep the totals under the items.
TabelaPadrao LinhaDeItem() {
    // The qualifier is needed: without it the name finds this function, which takes no argument,
    // and the call does not compile.
    return padrao::LinhaDeItem({.descricao = 6, .peso = 70, .quantidade = 90, .natureza = 110});
}

// Lustrek's split takes an edit only when it has text.
Regra SplitComTexto(forms::TEdit* TF_CertificadoInspecao::*edit, Regra valor) {
    // The edit is given as a pointer to member, so a table can name it at program start, before
    // there is a form to read it from.
    return DesdobradoOu(edit, std::move(valor), Desdobramento::MarcadoComTexto);
}
// A ticked split wins here even with an empty edit. With the value "ABC" and an empty edit, this
// rule gives an empty text, where SplitComTexto gives "ABC".
Regra Split(forms::TEdit* TF_CertificadoInspecao::*edit, Regra valor) {
    return DesdobradoOu(edit, std::move(valor), Desdobramento::Marcado);
}

// The company's inspection number in front of the sender and the shipper,
// the split's edits over both.
Regra RemetenteComSif() {
    // The nesting sets the precedence. The company's number is put in front of the row's sender
    // only, and the split lies outside both, so an edit that replaces them prints without the
    // number. Swapping the two wrappers would put the number in front of the typed text as well.
    // The inner rule is asked for no split because it is applied here.
    return Split(&TF_CertificadoInspecao::edtRemetente, ComSifDaEmpresa(Remetente(ComDesdobramento::Nao)));
}
// Nested as for the sender: when the split is ticked and edtEmbarcador is empty, the cell gets
// neither the number nor the shipper.
Regra EmbarcadorComSif() {
    return Split(&TF_CertificadoInspecao::edtEmbarcador, ComSifDaEmpresa(Embarcador(ComDesdobramento::Nao)));
}

// Memo1 joined with the first row's certificate observation (the memo
// trimmed first), one line of the memo a row with "OBS:" in front.
ObservacaoPadrao LinhasComObs(int coluna, int coluna_obs, TextoDaLinha texto_da_linha, impressao::Fonte fonte) {
    // The one font given serves both the label and the text, so the two cannot differ. The text
    // column must leave room for the label: the callers pass 12 and 6, or 10 and 4, six columns
    // apart for the four characters of "OBS:". The width of 72 is fixed for all of them, so a
    // guide that needs another one needs a new parameter.
    return {.estrategia = EstrategiaObservacao::LinhasDoMemo,
            .coluna = coluna,
            .largura = 72,
            .texto = TextoDaObservacao::MemoAparadoEPrimeiraLinha,
            .rotulo = RotuloDaObservacao{.coluna = coluna_obs, .fonte = fonte},
            .texto_da_linha = texto_da_linha,
            .fonte = fonte};
}

// Every guide here prints at 17 characters per inch.
const std::vector<AjusteDaImpressora> kDezesseteCpi{DezesseteCpiNoRDprint2()};

// Items fill rows 14 to 23 (14 + 10 - 1) and the footer starts right below, in row 24, so one more
// item row would run into the totals. The split cells all use SplitComTexto: ticking the split and
// filling in one edit changes that cell alone, and the others keep the row's values. The boarding
// point is cut at 21 characters, so from column 31 it ends in column 51 at the latest. The
// adjustments are copied from kDezesseteCpi, which must stay defined above the tables.
const GuiaPadrao kLustrek{
    .layout = {
        .nome = "Lustrek",
        .impressora = impressao::Impressora::RDprint2,
        .area = {14, 10},
        .itens = ItensPadrao::DoHost,
        .pedidos = PedidosDaImpressao::DoHost,
        .inicio = {.partes = PartesDoInicio::PrimeiraLinha, .zelbranto = false, .data = DataDoDocumento::Faturamento},
        .linha_item = LinhaDeItem(),
        .rodape = {{24, 25, Campo("NOTAS")},
                   {24, 52, Serie()},
                   {24, 70, PesoDaPagina(), 15, D},
                   {24, 90, QuantidadeDaPagina(), 9, D},
                   {24, 110, Temperatura()},
                   {.linha = 27,
                    .coluna = 31,
                    .valor = SplitComTexto(&TF_CertificadoInspecao::edtPontoEmbarque, Campo("PONTO_EMBARQUE")),
                    .largura = 21,
                    .corta = true},
                   {27, 90, SplitComTexto(&TF_CertificadoInspecao::edtRemetente, Campo("REMETENTE"))},
                   {28, 25,
                    SplitComTexto(&TF_CertificadoInspecao::edtMarca,
                                  RegistroDaPlanta("LUSTREK - S.I.F.: ", kSifPlantaLustrek))},
                   {28, 90, ConsignatarioOuDiversos()},
                   {29, 35, SplitComTexto(&TF_CertificadoInspecao::edtEstabelecimentoOrigem,
                                          Campo("ESTABELECIMENTO_ORIGEM"))},
                   {29, 90, SplitComTexto(&TF_CertificadoInspecao::edtEmbarcador, Campo("EMBARCADOR"))},
                   {30, 50, Campo("PLACA_VEICULO")},
                   {30, 90, DestinoOuDiversos()},
                   {31, 39, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
                   {31, 90, LacreComSif()},
                   {32, 80, Vias(Copias::Texto)},
                   {.linha = 35, .coluna = 33, .valor = CidadeDaEmpresa(), .largura = 30, .alinhamento = D, .fonte = N},
                   {.linha = 35, .coluna = 88, .valor = Dia(), .fonte = N},
                   {.linha = 35, .coluna = 99, .valor = Mes(), .fonte = N},
                   {.linha = 35, .coluna = 126, .valor = Ano(FormatoAno::DoisDigitos), .fonte = N}},
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 6, .tamanho = 74},
        .observacao = LinhasComObs(12, 6, TextoDaLinha::PrimeirosCaracteres, impressao::kComp17),
        .ajustes = kDezesseteCpi,
    },
    .devolucao = DevolucaoDoMemo::ComoEra,
};

// The company's inspection number stands in front of the sender and the
// shipper; the boarding point is the place of the date line.
const GuiaPadrao kTrenvik{
    .layout = {
        .nome = "Trenvik",
        .impressora = impressao::Impressora::RDprint2,
        .area = {15, 10},
        .itens = ItensPadrao::DoHost,
        .pedidos = PedidosDaImpressao::DoHost,
        .inicio = InicioDigitado(DataDoDocumento::DigitadaOuDaLinha),
        .linha_item = LinhaDeItem(),
        .rodape = {{25, 22, Campo("NOTAS")},
                   {25, 52, Serie()},
                   {25, 70, PesoDaPagina(), 15, D},
                   {25, 90, QuantidadeDaPagina(), 9, D},
                   {25, 110, Temperatura()},
                   {27, 90, RemetenteComSif()},
                   {28, 25, Split(&TF_CertificadoInspecao::edtMarca, FantasiaESif())},
                   {28, 90, ConsignatarioOuDiversos()},
                   {29, 35, Split(&TF_CertificadoInspecao::edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"))},
                   {29, 90, EmbarcadorComSif()},
                   {30, 50, Campo("PLACA_VEICULO")},
                   {30, 90, DestinoOuDiversos()},
                   {31, 35, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
                   {31, 90, LacreComSif()},
                   {.linha = 35,
                    .coluna = 54,
                    .valor = Split(&TF_CertificadoInspecao::edtPontoEmbarque, Campo("PONTO_EMBARQUE")),
                    .largura = 21,
                    .corta = true,
                    .fonte = N},
                   {.linha = 35, .coluna = 91, .valor = Dia(), .fonte = N},
                   {.linha = 35, .coluna = 103, .valor = Mes(), .fonte = N},
                   {.linha = 35, .coluna = 132, .valor = Ano(FormatoAno::DoisDigitos), .fonte = N}},
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 6, .tamanho = 74},
        .observacao = LinhasComObs(12, 6, TextoDaLinha::Justificada, impressao::kComp17),
        .ajustes = kDezesseteCpi,
    },
    .devolucao = DevolucaoDoMemo::ComoEra,
};

// The preprinted form's coordinates: rows from a row base, columns less a
// shift; the date line's row and its day's column are the form's own.
constexpr int kBase = 1;
// Taken off the item columns and the footer columns alike, so one change moves both and keeps them
// in line: quantity at 87 lands in column 85. The observation's columns are plain numbers and do
// not follow it.
constexpr int kDesvio = 2;

// Items fill rows 15 to 28 (15 + 14 - 1) and the footer starts in row 30 (1 + 29), which leaves
// row 29 free. kBase moves only the footer rows, now 30 to 36, while the item area and the date
// line in row 40 stay put: at 5 the seal's row would reach 5 + 35 = 40 and meet the date, and at
// -1 the totals would fall on the last item row, 28. Unlike the other two tables, this one asks
// for the memo back as Aparado and prints the year with four digits.
const GuiaPadrao kTrenvikPara{
    .layout = {
        .nome = "Trenvik Para",
        .impressora = impressao::Impressora::RDprint2,
        .area = {15, 14},
        .itens = ItensPadrao::DoHost,
        .pedidos = PedidosDaImpressao::DoHost,
        .inicio = InicioDigitado(DataDoDocumento::DigitadaOuDaLinha),
        .linha_item = padrao::LinhaDeItem(
            {.descricao = 6 - kDesvio, .peso = 68 - kDesvio, .quantidade = 87 - kDesvio, .natureza = 110 - kDesvio}),
        .rodape = {{kBase + 29, 25 - kDesvio, Campo("NOTAS")},
                   {kBase + 29, 55 - kDesvio, Serie()},
                   {kBase + 29, 110 - kDesvio, Temperatura()},
                   {kBase + 29, 68 - kDesvio, PesoDaPagina(), 15, D},
                   {kBase + 29, 87 - kDesvio, QuantidadeDaPagina(), 10, D},
                   {kBase + 31, 90 - kDesvio, RemetenteComSif()},
                   {kBase + 32, 90 - kDesvio, ConsignatarioOuDiversos()},
                   {kBase + 33, 92 - kDesvio, EmbarcadorComSif()},
                   {kBase + 34, 52 - kDesvio, Campo("PLACA_VEICULO")},
                   {kBase + 34, 90 - kDesvio, DestinoOuDiversos()},
                   {kBase + 35, 37 - kDesvio, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
                   {kBase + 35, 90 - kDesvio, LacreComSif()},
                   {.linha = 40, .coluna = 75, .valor = Dia(), .fonte = N},
                   {.linha = 40, .coluna = 100 - kDesvio, .valor = Mes(), .fonte = N},
                   {.linha = 40, .coluna = 127 - kDesvio, .valor = Ano(FormatoAno::QuatroDigitos), .fonte = N}},
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 4, .tamanho = 74},
        .observacao = LinhasComObs(10, 4, TextoDaLinha::Justificada, N),
        .ajustes = kDezesseteCpi,
    },
    .devolucao = DevolucaoDoMemo::Aparado,
};

}  // namespace

// The start of this guide takes the first row and the invoicing date, so unlike the two guides
// below it does not go through InicioDigitado.
void ImprimeGuiaTransitoLustrek(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kLustrek);
}

// Its split cells use Split, so with the split ticked each edit left empty blanks its cell, the
// boarding point in the date line included. Its items end in row 24, directly above the footer in
// row 25.
void ImprimeGuiaTransitoTrenvik(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kTrenvik);
}

// Only the sender and the shipper follow the split in this table's own cells, through the two
// helpers that put the company's number in front; a change to those helpers also changes the
// Trenvik guide.
void ImprimeGuiaTransitoTrenvikPara(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kTrenvikPara);
}

}  // namespace guias_transito
