// The standard transit guides printed end to end: the built library loaded
// as the host loads it, the host's certificate form prepared by the host's
// own code over the ERP schema (Memo1 laid out at 74 characters a line),
// the export called with the address of the host's variable, and the pages
// compared with golden pages composed by hand from the layouts' row and
// column tables (tests/printing/transit_guides/golden).
//
// The schema rows: company 1 "FRIGORIFICO PELLARDO SA" of CHAPECÓ - SC
// (sender "PELLARDO REMETENTE", trade name "PELLARDO", inspection number
// 1234, origin establishment "UNIDADE CHAPECO"), the installation's plant
// numbers 2875 (Lustrek) and 3461 (Dravoni); load list 1 with vehicle 7
// "CAMINHAO BAU REFRIGERADO", plate ABC1D23, seal L-778899; customers 10
// "SUPERMERCADO BOA COMPRA LTDA" of SAO PAULO - SP and 11 "MERCEARIA DO
// PORTO LTDA" of SANTOS - SP. Every order's invoice holds products "CORTE
// CONGELADO 01" ... (product code "0001" ...), each line 1.234,500 kg in 50
// boxes, issued 5 March 2026. The library's clock reads 20 August 2026.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/host/cenario_por_nota.hpp"
#include "tests/host/impressao_pelo_host.hpp"

namespace {

using namespace teste_impressao;
using teste_por_nota::Pedido;

struct CasoGuia {
    const char* nome;
    const char* exportacao;
    const char* golden;
    std::vector<Pedido> pedidos;
    std::function<void(TF_CertificadoInspecao&)> usuario{};
};
void PrintTo(const CasoGuia& caso, std::ostream* os) { *os << caso.nome; }

class GuiasPadraoBibliotecaTest : public ImpressaoPeloHostTest, public ::testing::WithParamInterface<CasoGuia> {
protected:
    GuiasPadraoBibliotecaTest() : ImpressaoPeloHostTest(kRelogio) {}

    // The Pellardo orders (cenario_por_nota.hpp), the company's trade name
    // and the installation's plant numbers.
    void Cenario(const std::vector<Pedido>& pedidos) {
        teste_por_nota::PreparaPellardo(pedidos);
        testsupport::database().exec(R"SQL(
            INSERT INTO zavro.config_zavro (sif_planta_lustrek, sif_planta_dravoni) VALUES ('2875', '3461');
            UPDATE zavro_fis.empresa SET nome_fantasia = 'PELLARDO' WHERE codigo_empresa = 1;
        )SQL");
    }
};

TEST_P(GuiasPadraoBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoGuia& c = GetParam();
    Cenario(c.pedidos);
    ASSERT_EQ(ImprimeCertificado(c.exportacao, teste_por_nota::Sequenciais(c.pedidos), c.usuario), "");
    ASSERT_EQ(impressao_.documentos.size(), 1u) << "only RDprint2 prints";
    ComparaComOuro("RDprint2", GUIDES_GOLDEN_DIR, c.golden);
}

INSTANTIATE_TEST_SUITE_P(
    Guias, GuiasPadraoBibliotecaTest,
    ::testing::Values(
        // Empty memo: the item on 12, 74 "*" on 13, the footer on 27 to 39;
        // copies 0 print nothing, the seal time prints midnight, the date
        // is today's.
        CasoGuia{"Pellardo_um_item", "ex_impressao_guia_transito_pellardo", "pellardo_1_item.txt", {{100, 4711, 10, 1}}},
        // An observation of 3 lines (126 "*", "Obs:" and 200 characters):
        // page 1 items 1 to 12 and the block on 24 to 26; page 2 items 13
        // to 20, the block on 20 to 22, "X" lines on 23 to 26. Typed
        // consignee and issue date.
        CasoGuia{"Pellardo_vinte_itens_observacao", "ex_impressao_guia_transito_pellardo",
                 "pellardo_20_itens_observacao.txt", {{100, 4711, 10, 20}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText(Repete(kFrase, 200));
                     f.edit_consignatario->SetText("CLIENTE DIGITADO");
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                 }},
        // The item on 11, "*" on 12, "OBS:" at 9 (its line right after it)
        // and the 8 lines of the padded memo on 13 to 20, the footer on 24
        // to 34.
        CasoGuia{"PellardoNorte_um_item", "ex_impressao_guia_transito_pellardonorte", "pellardo_norte_1_item.txt",
                 {{100, 4711, 10, 1}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // Items on 11 to 15, "*" on 16, the memo's lines 1 to 6 on 17 to
        // 22; page 2: "OBS:" and lines 7 and 8 on 11 and 12, zero totals.
        CasoGuia{"PellardoNorte_cinco_itens_memo_vazio", "ex_impressao_guia_transito_pellardonorte",
                 "pellardo_norte_5_itens.txt", {{100, 4711, 10, 5}}},
        // Invoice 4711 (customer 10) on page 1 with its invoice footer, the
        // vehicle, seal and consignee its own; invoice 4712 (customer 11)
        // on page 2, "*" and the page footer, which names customer 11 too.
        CasoGuia{"Sandrovel_duas_notas", "ex_impressao_guia_transito_sandrovelbeef", "sandrovel_2_notas.txt",
                 {{100, 4711, 10, 3}, {200, 4712, 11, 3, 4}}, Tipico},
        // Invoice 4711 has 13 items (rows 12 to 24): its invoice footer
        // moves to rows 27 to 37. Invoice 4712: 2 items, "*", "OBS:" and
        // the memo's ten lines on 15 to 24, text on the first five.
        CasoGuia{"Sandrovel_nota_de_treze_itens_memo", "ex_impressao_guia_transito_sandrovelbeef",
                 "sandrovel_13_itens_memo.txt", {{100, 4711, 10, 13}, {200, 4712, 11, 2, 14}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA.");
                 }},
        // Exactly 15 items, empty memo: one page, items on 12 to 26, no "*",
        // one footer with the totals of the fifteen.
        CasoGuia{"Pellardo_quinze_itens", "ex_impressao_guia_transito_pellardo", "pellardo_15_itens.txt",
                 {{100, 4711, 10, 15}}, Tipico},
        // 16 items, empty memo: page 1 items 1 to 15 and their totals, its
        // footer reading item 16's row; page 2 item 16 on 12, "*" on 13 and
        // the final footer with item 16's totals.
        CasoGuia{"Pellardo_dezesseis_itens", "ex_impressao_guia_transito_pellardo", "pellardo_16_itens.txt",
                 {{100, 4711, 10, 16}}, Tipico},
        // Exactly 12 items: rows 11 to 22; the footer of page 1 (origin at
        // 30) with their totals; page 2 "OBS:" at 9 and the eight padded
        // memo lines from 11, the final footer with zero totals.
        CasoGuia{"PellardoNorte_doze_itens", "ex_impressao_guia_transito_pellardonorte", "pellardo_norte_12_itens.txt",
                 {{100, 4711, 10, 12}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // A memo and 10 items: items on 12 to 21, "*" on 22, "OBS:" and
        // slices 1 to 4 on 23 to 26, the page footer; page 2 "OBS:" and the
        // fifth slice on 12, the memo's empty lines 6 to 10 on 13 to 17, the
        // final footer with zero totals.
        CasoGuia{"Sandrovel_dez_itens_memo", "ex_impressao_guia_transito_sandrovelbeef", "sandrovel_10_itens_memo.txt",
                 {{100, 4711, 10, 10}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText(Repete(kFrase, 200));
                 }},
        // Exactly 15 items and a memo: page 1 the items and the page footer
        // with their totals; page 2 "OBS:" on 12 and the memo's ten rows,
        // the final footer with zero totals.
        CasoGuia{"Sandrovel_quinze_itens_memo", "ex_impressao_guia_transito_sandrovelbeef",
                 "sandrovel_15_itens_memo.txt", {{100, 4711, 10, 15}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA.");
                 }},
        // Invoice 4711 fills page 1 (15 items, rows 12 to 26): its invoice
        // footer goes below the area; invoice 4712 (customer 11) on page 2,
        // "*" and the page footer naming its own consignee.
        CasoGuia{"Sandrovel_troca_de_nota_na_pagina_cheia", "ex_impressao_guia_transito_sandrovelbeef",
                 "sandrovel_troca_de_nota_pagina_cheia.txt", {{100, 4711, 10, 15}, {200, 4712, 11, 2, 16}}, Tipico},
        // The item on 14, "*" on 15, "OBS:" and the memo joined with the
        // order's observation from 16; the billing date (5 March 2026).
        CasoGuia{"Lustrek_um_item", "ex_impressao_guia_transito_lustrek", "lustrek_1_item.txt",
                 {{100, 4711, 10, 1, 1, "MANTER ENTRE 0 E 4 GRAUS."}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // Items 1 to 10 and the footer (row fields of item 11); page 2:
        // item 11, "*", eight memo lines; page 3: "OBS:" and the rest.
        CasoGuia{"Lustrek_onze_itens_memo_longo", "ex_impressao_guia_transito_lustrek", "lustrek_11_itens_memo.txt",
                 {{100, 4711, 10, 11, 1, Repete(kFrase, 300)}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText(Repete(kFrase, 500));
                     f.CheckBox2->SetChecked(true);
                     f.edtRemetente->SetText("REMETENTE DO DESDOBRAMENTO");
                 }},
        CasoGuia{"Trenvik_um_item", "ex_impressao_guia_transito_trenvik", "trenvik_1_item.txt", {{100, 4711, 10, 1}},
                 Tipico},
        // Ten items fill page 1 (no "*"); page 2 "OBS:" and the justified
        // memo lines from 15, zero totals. Typed sender after SIF_EMPRESA.
        CasoGuia{"Trenvik_dez_itens_memo", "ex_impressao_guia_transito_trenvik", "trenvik_10_itens_memo.txt",
                 {{100, 4711, 10, 10}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.\r\n" + Repete(kFrase, 120));
                     f.edit_remetente->SetText("REMETENTE DIGITADO");
                 }},
        CasoGuia{"TrenvikPara_quatorze_itens", "ex_impressao_guia_transito_trenvik_para", "trenvik_para_14_itens.txt",
                 {{100, 4711, 10, 14}}, Tipico},
        // Page 2: item 15 on 15, "*" on 16, "OBS:" at column 4 and the
        // memo joined with the order's observation.
        CasoGuia{"TrenvikPara_quinze_itens_memo", "ex_impressao_guia_transito_trenvik_para",
                 "trenvik_para_15_itens_memo.txt", {{100, 4711, 10, 15, 1, "MANTER ENTRE 0 E 4 GRAUS."}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.\r\n");
                 }},
        // The item on 19, 78 "*" on 20, "OBS:" and the memo from 21; the
        // footer on 39 to 54 of a 68-line page.
        CasoGuia{"Dravoni_um_item", "ex_impressao_guia_transito_dravoni", "dravoni_1_item.txt",
                 {{100, 4711, 10, 1, 1, "MANTER ENTRE 0 E 4 GRAUS."}},
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // Items 1 to 19 and the footer (row fields of item 20); page 2:
        // item 20, "*" and the final footer with its packages.
        CasoGuia{"Dravoni_vinte_itens", "ex_impressao_guia_transito_dravoni", "dravoni_20_itens.txt",
                 {{100, 4711, 10, 20}}, Tipico}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
