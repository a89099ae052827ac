#include "printing/transit_guides/guia_pellardo.hpp"

#include <utility>

#include "printing/certificates/itens_por_nota.hpp"
#include "printing/transit_guides/guia_padrao.hpp"
#include "printing/transit_guides/regras_guias_padrao.hpp"

namespace guias_transito {

namespace pellardo {

using namespace certificados::padrao;
using namespace guias_transito::regras;
using certificados::TabelaPadrao;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

TabelaPadrao LinhaDeItem() {
    return certificados::padrao::LinhaDeItem({.descricao = 5, .peso = 76, .quantidade = 96, .natureza = 115});
}

TabelaPadrao RodapeDePagina(PartesDoRodape p) {
    const bool desdobra = p.desdobramento == ComDesdobramento::Sim;
    const auto split = [desdobra](forms::TEdit* TF_CertificadoInspecao::*edit, Regra valor) {
        return desdobra ? DesdobradoOu(edit, std::move(valor)) : valor;
    };
    TabelaPadrao t{
        {27, 18, Notas()},
        {27, 58, Serie()},
        {27, 76, PesoDaPagina(), 15, D},
        {27, 96, QuantidadeDaPagina(), 9, D},
        {27, 122, Graus()},
        {29, 28, split(&TF_CertificadoInspecao::edtPontoEmbarque, Campo("PONTO_EMBARQUE"))},
        {29, 84, Remetente(p.desdobramento)},
        {31, 28, Texto("CARIMBO OFICIAL")},
        {31, 84, std::move(p.consignatario)},
        {32, 35, split(&TF_CertificadoInspecao::edtEstabelecimentoOrigem, OrigemOuSif())},
        {32, 86, Embarcador(p.desdobramento)},
        {34, 33, Campo("MEIO_TRANSPORTE")},
        // "DIVERSOS" two columns right of a destination
        {34, 84, DestinoSemDiversos()},
        {34, 86, DiversosSeMarcado()},
        {35, 35, HoraLacre()},
        {35, 84, LacreComSif()},
        {37, 74, Vias(p.copias)},
    };
    if (p.cidade) t.push_back({39, 72, Campo("CIDADE")});
    t.push_back({.linha = 39, .coluna = 98, .valor = Dia(), .fonte = impressao::kNormal});
    t.push_back({.linha = 39, .coluna = 110, .valor = Mes(), .fonte = impressao::kNormal});
    t.push_back({.linha = 39, .coluna = 128, .valor = Ano(FormatoAno::QuatroDigitos), .fonte = impressao::kNormal});
    return t;
}

}  // namespace pellardo

namespace {

using namespace certificados;
using namespace certificados::padrao;
using namespace guias_transito::regras;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

// With a body observation every page shows it: at the foot of a full page
// (the items take the rows above it), under the last item, "X" lines to the
// end of the area. Typed consignee, sender and shipper, "ZELBRANTO" first.
const GuiaPadrao kPellardo{
    .layout = {
        .nome = "Pellardo",
        .impressora = impressao::Impressora::RDprint2,
        .area = {12, 15},
        .itens = ItensPadrao::DoLayout,
        .pedidos = PedidosDaImpressao::DoHost,
        .inicio = InicioDigitado(DataDoDocumento::DigitadaOuHoje, /*zelbranto=*/true),
        .linha_item = pellardo::LinhaDeItem(),
        .rodape = pellardo::RodapeDePagina({.desdobramento = ComDesdobramento::Sim,
                                            .copias = impressao::regras::Copias::SoAcimaDeZero,
                                            .cidade = true}),
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::SemObservacaoEAreaLivre, .coluna = 5, .tamanho = 74},
        .observacao = {.estrategia = EstrategiaObservacao::BlocoAoPeDaPagina, .coluna = 5, .largura = 126},
        .reabre_itens = ReabreItensImpressao,
    },
};

// The footer inside the item loop puts the origin establishment at 24,
// every other at 30. The observation is the memo padded with " X" in eight
// justified lines, "OBS:" in front of the first line of each page.
const GuiaPadrao kPellardoNorte{
    .layout = {
        .nome = "Pellardo Norte",
        .impressora = impressao::Impressora::RDprint2,
        .area = {11, 12},
        .itens = ItensPadrao::DoHost,
        .pedidos = PedidosDaImpressao::DoHost,
        .inicio = {.partes = PartesDoInicio::PrimeiraLinha, .zelbranto = false, .data = DataDoDocumento::Hoje},
        .linha_item = LinhaDeItem({.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110}),
        .rodape = {{24, 22, Notas()},
                   {24, 52, Serie()},
                   {24, 76, PesoDaPagina(), 15, D},
                   {24, 96, QuantidadeDaPagina(), 10, D},
                   {24, 116, Graus()},
                   {26, 86, Campo("REMETENTE")},
                   {27, 86, ConsignatarioOuDiversos()},
                   {.linha = 28,
                    .coluna = 30,
                    .valor = Campo("ESTABELECIMENTO_ORIGEM"),
                    .excecoes = {{.ocasiao = impressao::Ocasiao::QuebraItens, .coluna = 24}}},
                   {28, 86, Campo("EMBARCADOR")},
                   {29, 28, Campo("MEIO_TRANSPORTE")},
                   {29, 86, DestinoOuDiversos()},
                   {30, 30, HoraLacre()},
                   {30, 86, LacreComSif()},
                   {31, 61, Vias()},
                   {.linha = 34, .coluna = 78, .valor = Dia(), .fonte = impressao::kNormal},
                   {.linha = 34, .coluna = 88, .valor = Mes(), .fonte = impressao::kNormal},
                   {.linha = 34, .coluna = 128, .valor = Ano(FormatoAno::DoisDigitos), .fonte = impressao::kNormal}},
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 9, .tamanho = 74},
        // "OBS:" at column 9, where the justified lines start; the line of
        // its row goes on after it, so no character of the memo is hidden
        .observacao = {.estrategia = EstrategiaObservacao::LinhasDoMemo,
                       .coluna = 9,
                       .largura = 74,
                       .rotulo = RotuloDaObservacao{.coluna = 9, .fonte = impressao::kNormal, .antes_da_linha = true},
                       .texto_da_linha = TextoDaLinha::Justificada,
                       .completa = MemoCompletado{.texto = " X", .vezes = 584, .linhas = 8},
                       .fonte = impressao::kNormal},
    },
};

}  // namespace

void ReabreItensImpressao(data::TQuery& itens) { AbreItensPorNota(itens, {.por_produto = true}); }

void ImprimeGuiaTransitoPellardo(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kPellardo);
}

void ImprimeGuiaTransitoPellardoNorte(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kPellardoNorte);
}

}  // namespace guias_transito
