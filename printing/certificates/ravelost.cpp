/*
 * Describes a certificate printed mostly in the component's default font, as one layout constant
 * that the entry function passes to the ImprimePadrao engine. Two small builders make its cells:
 * one for the default font, one for texts that must be cut to fit. Item cells use row 0, relative
 * to the item being printed, while footer cells use absolute page rows. The area, the closing line
 * and the continuation mark depend on each other: items fill rows 12 to 21, so the mark's fallback
 * row is 22, and changing the area means changing that row too.
 */
#include "printing/certificates/ravelost.hpp"

#include <utility>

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
using Celula = impressao::Celula<ContextoPadrao>;
// Right alignment works within a cell's width, so each cell that uses D also gives one: the weight
// at column 55 in 10 ends at column 64, before the quantity at 66.
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;
// The default alignment of Padrao, so it must stay declared above that function.
constexpr impressao::Alinhamento E = impressao::Alinhamento::Esquerda;

// Most of the page prints in the component's default font, which the
// layout sets to 10 characters per inch.
Celula Padrao(int linha, int coluna, Regra valor, int largura = 0, impressao::Alinhamento alinhamento = E) {
    // With the default width of 0 a cell gives only its starting column, which is how the footer
    // cells use it. The font is set here explicitly because a cell that leaves it out, as in
    // Comprimida, takes another one.
    return {.linha = linha,
            .coluna = coluna,
            .valor = std::move(valor),
            .largura = largura,
            .alinhamento = alinhamento,
            .fonte = kFontePadrao};
}

// The description and the boarding point are cut and compressed.
Celula Comprimida(int linha, int coluna, Regra valor, int largura) {
    // No font is named, so the cell keeps the default of Celula, and `corta` limits the text to
    // `largura` characters. The description's 50 characters from column 4 would end at column 53
    // even at the page's own pitch, before the weight at 55. The boarding point relies on the
    // narrower type: 21 characters from column 47 would reach column 67 at page pitch, over the
    // day at 66.
    return {.linha = linha, .coluna = coluna, .valor = std::move(valor), .largura = largura, .corta = true};
}

// "CONTINUA..." goes on the row after the last item, the first free row of
// the area; when the closing line took that row, on the row under the area.
const LayoutPadrao kRavelost{
    .nome = "Ravelost",
    .impressora = impressao::Impressora::RDprint1,
    .area = {12, 10},
    .itens = ItensPadrao::DoHost,
    .pedidos = PedidosDaImpressao::DoHost,
    .inicio = {.partes = PartesDoInicio::RemetenteDigitadoOuPrimeiraLinha,
               .zelbranto = false,
               .data = DataDoDocumento::DigitadaOuFaturamento,
               .consignatario_digitado = impressao::regras::TesteDigitado::Aparado},
    .linha_item =
        {
            Comprimida(0, 4, Campo("DESCRICAO"), 50),
            Padrao(0, 55, Numero("PESO", FormatoNumero::Peso), 10, D),
            Padrao(0, 66, Numero("QUANTIDADE", FormatoNumero::Quantidade), 7, D),
            Padrao(0, 78, Campo("NATUREZA_VOLUME")),
        },
    .rodape =
        {
            Padrao(24, 12, Notas()),
            Padrao(24, 45, Serie()),
            Padrao(24, 75, Graus()),
            Padrao(26, 18, Remetente(ComDesdobramento::Nao)),
            Padrao(26, 56, ConsignatarioOuDiversos()),
            Padrao(27, 17, ComPrefixo("RAVELOST - SIF ", Campo("SIF"))),
            Padrao(28, 23, Texto("RAVELOST")),
            Padrao(28, 56, NomeEmpresa()),
            Padrao(29, 18, Campo("PLACA_VEICULO")),
            Padrao(29, 53, DestinoOuDiversos()),
            Padrao(30, 24, HoraLacre(HoraDoLacre::SoQuandoDefinida)),
            Padrao(31, 13, Campo("NUMERO_LACRE")),
            Padrao(32, 55, Vias(Copias::TextoAcimaDeZero)),
            Comprimida(34, 47, Campo("PONTO_EMBARQUE"), 21),
            Padrao(34, 66, Dia()),
            Padrao(34, 71, Mes()),
            Padrao(34, 89, Ano(FormatoAno::DoisDigitos)),
        },
    .continua = impressao::MarcaContinua{.linha = impressao::LinhaDaMarca::AposUltimoItem,
                                         .coluna = 4,
                                         .fonte = kFontePadrao,
                                         .linha_ocupada = 22},
    .fecho = LinhaDeFecho{.quando = QuandoFecha::ObservacaoOuAreaLivre,
                          .coluna = 3,
                          .tamanho = 90,
                          .fonte = kFontePadrao},
    .observacao = {.estrategia = EstrategiaObservacao::FatiasDoMemo,
                   .coluna = 4,
                   .largura = 86,
                   .maximo = 3,
                   .texto = TextoDaObservacao::MemoEPedido,
                   .fonte = kFontePadrao},
    .ajustes = {{.impressora = impressao::Impressora::RDprint1,
                 .linhas = 44,
                 .colunas = 94,
                 .fonte = charprint::TFonteTamanhoPadrao::S10cpp}},
};

}  // namespace

void ImprimeCertificadoSanitarioRavelost(TF_CertificadoInspecao** form) {
    // The layout's name also makes the text given to FormularioInformado, here "Certificado
    // Ravelost", so renaming the layout changes both.
    ImprimePadrao(FormularioInformado(form, "Certificado " + kRavelost.nome), kRavelost);
}

}  // namespace certificados
