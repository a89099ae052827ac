/*
 * Prints the sanitary certificate and the transit guide of a loose invoice from two constant
 * layouts. Each layout states the item area, the item columns, the footer cells by row and column,
 * and the rules for closing line, observation and continuation mark. Both entry points go through
 * one helper, which obtains the form and hands it with the layout to the shared engine. A change
 * of position on paper is therefore made in a table and not in printing code.
 */
#include "printing/certificates/avulsa.hpp"

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_padrao.hpp"
#include "printing/certificates/regras_padrao.hpp"

namespace certificados {
namespace {

using namespace padrao;
using F = TF_CertificadoInspecaoAvulsa;
using impressao::kNormal;
// Follows the width in a footer cell. The page's weight and quantity use it, so that their digits
// end in the same column whatever their length.
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

// The loose form's items: the quantity is VOLUME, the package kind NATUREZA.
impressao::comuns::ColunasDoItem ColunasDoAvulso(int descricao, int peso, int quantidade, int natureza,
                                                 int largura_quantidade) {
    // The five parameters are all plain integers, so the compiler does not notice two swapped at a
    // call. The certificate's (9, 76, 97, 110, 10) puts the description at 9, the weight at 76,
    // the quantity at 97 with width 10 and the package kind at 110. The weight and quantity
    // columns, and the quantity's width, appear again in each layout's first footer row and must
    // be changed there too, or the totals leave their columns.
    return {.descricao = descricao,
            .peso = peso,
            .quantidade = quantidade,
            .natureza = natureza,
            .largura_quantidade = largura_quantidade,
            .campo_quantidade = "VOLUME",
            .campo_natureza = "NATUREZA"};
}

// Items from row 11, twelve per page; the footer at rows 24 to 34.
// "CONTINUA..." at column 124 of the last item row, or of the row under
// the area on a page of observation lines only.
const LayoutPadrao kCertificado{
    .nome = "Certificado Sanitário Avulso Sandrovel",
    .impressora = impressao::Impressora::RDprint1,
    .area = {11, 12},
    .itens = ItensPadrao::Avulsos,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = {.data = DataDoDocumento::Hoje},
    .linha_item = LinhaDeItem(ColunasDoAvulso(9, 76, 97, 110, 10)),
    .rodape =
        {
            {24, 22, Edit(&F::Edit8)},
            {24, 52, Edit(&F::Edit9)},
            {24, 76, PesoDaPagina(), 15, D},
            {24, 97, QuantidadeDaPagina(), 10, D},
            {24, 116, GrausAvulso()},
            {26, 86, Edit(&F::Edit13)},
            {27, 86, Edit(&F::Edit2)},
            {28, 36, Edit(&F::Edit14)},
            {28, 86, Edit(&F::Edit15)},
            {29, 29, Edit(&F::Edit3)},
            {29, 86, Edit(&F::Edit4)},
            {30, 30, Edit(&F::Edit5)},
            {30, 86, LacreAvulso()},
            {31, 61, Edit(&F::Edit7)},
            {.linha = 34, .coluna = 76, .valor = Dia(), .fonte = kNormal},
            {.linha = 34, .coluna = 86, .valor = Mes(), .fonte = kNormal},
            {.linha = 34, .coluna = 126, .valor = Ano(FormatoAno::DoisDigitos), .fonte = kNormal},
        },
    .continua = impressao::MarcaContinua{.linha = impressao::LinhaDaMarca::UltimoItem,
                                         .coluna = 124,
                                         .linha_sem_itens = 23},
    .fecho = LinhaDeFecho{.quando = QuandoFecha::Sempre, .coluna = 9, .tamanho = 73},
    .observacao = {.estrategia = EstrategiaObservacao::PreenchidaComX,
                   .coluna = 9,
                   .linhas = 12,
                   .continua = TextoRestante::MaisDeUmCaractere},
};

// Items from row 12, fifteen per page, the observation fourteen; the
// footer at rows 27 to 39; no "CONTINUA...".
const LayoutPadrao kGuia{
    .nome = "Guia de Trânsito Avulso Sandrovel",
    .impressora = impressao::Impressora::RDprint1,
    .area = {12, 15},
    .itens = ItensPadrao::Avulsos,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = {.data = DataDoDocumento::Hoje},
    .linha_item = LinhaDeItem(ColunasDoAvulso(5, 76, 96, 115, 9)),
    .rodape =
        {
            {27, 18, Edit(&F::Edit8)},
            {27, 58, Edit(&F::Edit9)},
            {27, 76, PesoDaPagina(), 15, D},
            {27, 96, QuantidadeDaPagina(), 9, D},
            {27, 122, GrausAvulso()},
            {29, 28, Edit(&F::Edit12)},
            {29, 84, Edit(&F::Edit13)},
            {31, 28, Texto("CARIMBO OFICIAL")},
            {31, 84, Edit(&F::Edit2)},
            {32, 35, Edit(&F::Edit14)},
            {32, 86, Edit(&F::Edit15)},
            {34, 33, Edit(&F::Edit3)},
            {34, 84, Edit(&F::Edit4)},
            {35, 35, Edit(&F::Edit5)},
            {35, 84, LacreAvulso()},
            {37, 74, Edit(&F::Edit7)},
            {39, 72, CidadeAvulso()},
            {.linha = 39, .coluna = 98, .valor = Dia(), .fonte = kNormal},
            {.linha = 39, .coluna = 110, .valor = Mes(), .fonte = kNormal},
            {.linha = 39, .coluna = 128, .valor = Ano(FormatoAno::QuatroDigitos), .fonte = kNormal},
        },
    .continua = std::nullopt,
    .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 5, .tamanho = 74},
    .observacao = {.estrategia = EstrategiaObservacao::PreenchidaComX,
                   .coluna = 5,
                   .linhas = 14,
                   .prefixo = "OBS:",
                   .continua = TextoRestante::NaoVazio},
};

// The layout's name goes along when the form is obtained, so each document is identified by its
// own title. The engine receives the result of that call, not the host's pointer.
void imprimir(TF_CertificadoInspecaoAvulsa** form, const LayoutPadrao& layout) {
    ImprimePadrao(FormularioInformado(form, layout.nome), layout);
}

}  // namespace

// The item area covers rows 11 to 22 (11 + 12 - 1). Row 23 is left for the "CONTINUA..." of a page
// without items, and the footer starts at 24, so a longer area would run into both.
void ImprimeCertificadoSanitarioAvulsoSandrovel(TF_CertificadoInspecaoAvulsa** form) { imprimir(form, kCertificado); }
// The item area covers rows 12 to 26 (12 + 15 - 1) and the footer starts right below at 27, with
// no spare row. One more item line would print over the totals. The year has four digits here and
// two on the certificate.
void ImprimeGuiaTransitoAvulsoSandrovel(TF_CertificadoInspecaoAvulsa** form) { imprimir(form, kGuia); }

}  // namespace certificados
