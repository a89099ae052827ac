#include "printing/transit_guides/guia_sandrovel.hpp"

#include "printing/certificates/pellardo.hpp"
#include "printing/transit_guides/guia_padrao.hpp"
#include "printing/transit_guides/guia_pellardo.hpp"
#include "printing/transit_guides/regras_guias_padrao.hpp"

namespace guias_transito {
namespace {

using namespace certificados;
using namespace certificados::padrao;
using namespace guias_transito::regras;

// The invoice footer is that of the Pellardo page of the per-invoice
// certificates; it describes the invoice it closes (its last row, its own
// consignee) and goes three rows lower, below the item area, when that
// invoice's items reach its first row. The page footer names the same
// consignee as the invoice footers: that of the row it reads, an item of the
// invoice its page carries, so the last invoice's page does not name the
// first invoice's customer. The observation: "OBS:" and the memo's text in
// windows of 126 characters, one a row, the first five of its ten lines.
const GuiaPadrao kSandrovel{
    .layout = {
        .nome = "Sandrovel",
        .impressora = impressao::Impressora::RDprint2,
        .area = {12, 15},
        .itens = ItensPadrao::PorNota,
        .pedidos = PedidosDaImpressao::SelecaoDoGrid,
        .inicio = {.partes = PartesDoInicio::PrimeiraLinha, .zelbranto = true, .data = DataDoDocumento::Hoje},
        .linha_item = pellardo::LinhaDeItem(),
        .rodape = pellardo::RodapeDePagina({.desdobramento = ComDesdobramento::Nao,
                                            .copias = impressao::regras::Copias::Sempre,
                                            .cidade = false,
                                            .consignatario = ConsignatarioDaLinhaOuDiversos()}),
        .continua = std::nullopt,
        .fecho = LinhaDeFecho{.quando = QuandoFecha::MemoComLinhaOuAreaLivre, .coluna = 5, .tamanho = 74},
        .observacao = {.estrategia = EstrategiaObservacao::LinhasDoMemo,
                       .coluna = 9,
                       .largura = 126,
                       .maximo = 5,
                       .rotulo = RotuloDaObservacao{.coluna = 5, .fonte = impressao::kComp17},
                       .texto_da_linha = TextoDaLinha::JanelaDoTexto,
                       .completa = MemoCompletado{.texto = " X", .vezes = 2016, .linhas = 10, .so_com_texto = true},
                       .fonte = impressao::kNormal},
        .reabre_itens = {},
        .rodape_documento = RodapeDeDocumento{.tabela = certificados::pellardo::Rodape(
                                                  {.coluna_quantidade = 97,
                                                   .remetente = Remetente(ComDesdobramento::Nao),
                                                   .consignatario = ConsignatarioDaLinhaOuDiversos(),
                                                   .embarcador = Embarcador(ComDesdobramento::Nao),
                                                   .destino = DestinoOuDiversos()}),
                                              .primeira_linha = 24,
                                              .desce = 3},
    },
};

}  // namespace

void ImprimeGuiaTransitoSandrovel(TF_CertificadoInspecao** form) {
    ImprimeGuiaPadrao(form, kSandrovel);
}

}  // namespace guias_transito
