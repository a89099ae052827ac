// The per-order transit guides printed end to end: the built library loaded
// as the host loads it, the host's certificate form prepared by the host's
// own code over a small ERP database (cenario_por_pedido.hpp), the export
// called with the address of the host's variable, and the pages compared
// with golden pages composed by hand from the guides' member, item-line and
// footer tables (tests/printing/transit_guides/golden).
//
// Reading the golden pages: the item line carries the description at 8, the
// weight "1.234,500" right-aligned in 15 from the weight column (its first
// digit 6 columns right of it), the quantity "50,00" in 10 (5 columns right)
// and the package kind; page totals likewise. The city "CHAPECÓ - SC" is
// right-aligned in 30 (18 blanks first). The library's clock reads 20 August
// 2026: the date line of Calbrio, Narvic and Vellos shows it unless a date is
// typed; Estulla shows the first row's DATA_EMISSAO (5 March 2026) instead.
// The 200-character observation is the order's; its first slice of 120 ends
// in "CON", the second shows its line break as two blanks (Estulla: 131 and
// 69 characters).
#include <gmock/gmock.h>

#include "tests/host/cenario_por_pedido.hpp"

namespace {

using namespace teste_por_pedido;

struct CasoGuia {
    const char* nome;
    const char* exportacao;
    const char* golden;
    Cenario cenario;
    std::function<void(TF_CertificadoInspecao&)> usuario;
};
void PrintTo(const CasoGuia& caso, std::ostream* os) { *os << caso.nome; }

using GuiaPorPedidoBibliotecaTest = PorPedidoComCasos<CasoGuia>;

TEST_P(GuiaPorPedidoBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoGuia& c = GetParam();
    Prepara(c.cenario);
    ASSERT_EQ(Imprime(c.exportacao, {100}, c.usuario), "");

    ASSERT_NO_FATAL_FAILURE(ComparaComOuro("RDprint1", GUIDES_GOLDEN_DIR, c.golden));

    // A guide marks the lots of its first row's order and product once, with
    // "G" and its number; the order's other products and another inspection
    // service's lot keep theirs.
    EXPECT_EQ(Lote(4001), "G " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4002), "- -");
    EXPECT_EQ(Lote(4000 + c.cenario.itens), "- -");
    EXPECT_EQ(Lote(4999), "X 7");
}

// Calbrio edible: R 17, N 18, footer rows 36 to 51; inedible: N 17, footer
// rows 35 to 50, the vehicle at 36. Narvic: N 12 in both, footer rows 29 to
// 47, PLACA_VEICULO at 37 (inedible) and at 34 in the footers printed
// while the observation goes on to a continuation page. Vellos: R 16, N 18,
// footer rows 35 to 50, its edible continuation footer's date line on row
// 51. Estulla: every column 7 to the left, N 14, footer rows 33 to 49, slices
// and fillers of 131. The year of an edible guide's last footer moves to 148
// while the company's IMPRIME_DADOS_CERTIFICADO is 1 (not Estulla's, not an
// inedible one's).
INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaPorPedidoBibliotecaTest,
    ::testing::Values(
        // items on rows 17 to 26, fillers on 27 to 34, one footer
        CasoGuia{"Calbrio_comestivel_dez_itens", "ex_impressao_guia_transito_calbrio",
                 "guia_calbrio_comestivel_10_itens.txt", {.itens = 10}, Tipico},
        // page 1: items 1 to 16 and the block on 33 and 34, footer with 16
        // items; page 2: items 17 to 33 on 17 to 33 and the first slice on
        // 34, footer with 17 items; continuation page: fillers on 17 to 32,
        // the second slice on 33, footer with totals 0 and the year at 148.
        // Degrees "0", copies 0 and no seal time print nothing.
        CasoGuia{"Calbrio_comestivel_33_itens_e_observacao", "ex_impressao_guia_transito_calbrio",
                 "guia_calbrio_comestivel_33_itens_observacao.txt",
                 {.itens = 33, .observacao = kObservacao200, .imprime_dados = 1}, {}},
        // items fill rows 17 to 33, no filler; the typed consignee and
        // destination win; a sender typed as blanks gives way to the row's
        CasoGuia{"Calbrio_nao_comestivel_17_itens", "ex_impressao_guia_transito_calbrio",
                 "guia_calbrio_nao_comestivel_17_itens.txt",
                 {.itens = 17, .comestivel = false, .imprime_dados = 1},
                 [](TF_CertificadoInspecao& f) {
                     f.edit_consignatario->SetText("CLIENTE DIGITADO LTDA");
                     f.edit_destino->SetText("PORTO ALEGRE - RS");
                     f.edit_remetente->SetText("  ");
                     f.edit_embarcador->SetText("EMBARCADOR DIGITADO");
                     f.edVias->SetText("2");
                 }},
        // items on 17 to 19, fillers on 20 to 26, the block on 27 and 28;
        // the transfer split replaces boarding point, sender, brand, origin
        // and shipper
        CasoGuia{"Narvic_nao_comestivel_3_itens_e_observacao", "ex_impressao_guia_transito_calbrio_narvic",
                 "guia_narvic_nao_comestivel_3_itens_observacao.txt",
                 {.itens = 3, .comestivel = false, .observacao = kObservacao200},
                 [](TF_CertificadoInspecao& f) {
                     Desdobrado(f);
                     f.edit_notas->SetText("4711 a 4712");
                     f.edVias->SetText("1");
                 }},
        // page 1: items 1 to 10 and the block on 27 and 28; page 2: items 11
        // to 22 on 17 to 28, its footer (vehicle at 34) with 12 items; two
        // continuation pages with fillers on 17 to 27 and one slice on 28
        // each (the block one row lower), footers with totals 0, the last
        // one's vehicle back at 37
        CasoGuia{"Narvic_nao_comestivel_22_itens_e_observacao", "ex_impressao_guia_transito_calbrio_narvic",
                 "guia_narvic_nao_comestivel_22_itens_observacao.txt",
                 {.itens = 22, .comestivel = false, .observacao = kObservacao200}, Tipico},
        // Memo1 "A": a one-character observation reserves a row, the last of
        // the item area (33); items on 16 to 20, fillers on 21 to 32. No
        // origin establishment: "SIF - " and the typed SIF. Typed date.
        CasoGuia{"Vellos_nao_comestivel_5_itens", "ex_ImpressaoGuiaTransitoCalbrioVellos",
                 "guia_vellos_nao_comestivel_5_itens.txt", {.itens = 5, .comestivel = false},
                 [](TF_CertificadoInspecao& f) {
                     f.Memo1->SetText("A");
                     f.EdtSIF->SetText("4321");
                     f.edSerie->SetText("2");
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                 }},
        // page 1: 16 items and the block on 32 and 33; page 2: items 17 to 34
        // on 16 to 33, its footer's date line on row 51; continuation page:
        // fillers on 16 to 31, both slices, the date line on 50 and the year
        // at 148
        CasoGuia{"Vellos_comestivel_34_itens_e_observacao", "ex_ImpressaoGuiaTransitoCalbrioVellos",
                 "guia_vellos_comestivel_34_itens_observacao.txt",
                 {.itens = 34, .observacao = kObservacao200, .imprime_dados = 1}, Tipico},
        // items from column 1 on 17 to 19, fillers of 131 on 20 to 30, the
        // date line on row 49
        CasoGuia{"Estulla_3_itens", "ex_impressao_guia_transito_estulla", "guia_estulla_3_itens.txt", {.itens = 3},
                 Tipico},
        // page 1: items 1 to 12 and the block (131 and 69 characters) on 29
        // and 30; page 2: items 13 to 15, fillers on 20 to 28, the block again
        CasoGuia{"Estulla_15_itens_e_observacao", "ex_impressao_guia_transito_estulla",
                 "guia_estulla_15_itens_observacao.txt",
                 {.itens = 15, .comestivel = false, .observacao = kObservacao200, .imprime_dados = 1},
                 [](TF_CertificadoInspecao& f) {
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                     f.edGrau1->SetText("2");
                     f.edGrau2->SetText("GRAUS C");
                 }}),
    [](const auto& info) { return std::string(info.param.nome); });

// An order without invoiced products: the guide shows the message, aborts
// silently into the host, prints nothing and marks no lot.
TEST_F(PorPedidoBibliotecaTest, GuiaDePedidoSemProdutosAbortaSemImprimirNemMarcar) {
    Prepara({.itens = 2});
    ImprimeSemProdutos("ex_impressao_guia_transito_estulla");
}

// The host offers a guide export the document kind "Guia de Trânsito" and
// gives the form the column shift asked for.
TEST_F(PorPedidoBibliotecaTest, HostOfereceOTipoGuiaEODeslocamento) {
    EXPECT_EQ(host::TipoDocumentoInicial("ex_impressao_guia_transito_calbrio"), 0);
    EXPECT_EQ(host::TipoDocumentoInicial("ex_ImpressaoGuiaTransitoCalbrioVellos"), 0);
    EXPECT_EQ(host::TipoDocumentoInicial("ex_impressao_certificado_sanitario_calbrio"), 1);
    Prepara({.itens = 1});
    data::TDatabase banco("Data_Base");
    banco.SetHandle(Conexao());
    charprint::Trabalho trabalho;
    auto* form = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho);
    form->DeslocamentoColuna = 99;
    host::PreparaCertificado(*form, {.empresa = host::PreencheClausulaIn({100}),
                                     .numero_documento = 1,
                                     .quantidade_pedidos = 1,
                                     .deslocamento_coluna = 7});
    EXPECT_EQ(form->DeslocamentoColuna, 7);
    form->Free();
}

}  // namespace
