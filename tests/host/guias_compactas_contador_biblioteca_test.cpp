// The compact and the counter-style transit guides printed end to end: the
// built library loaded as the host loads it, the host's certificate form
// prepared by the host's own code over a small ERP database
// (cenario_por_pedido.hpp), the export called with the address of the
// host's variable, and the pages compared with golden pages composed by hand
// from the layouts' tables (tests/printing/transit_guides/golden).
//
// Reading the golden pages: weights "1.234,500" right-aligned in 15 (the
// first digit 6 columns right of the column), quantities "50,00" in 9 (4
// right), the compact footers' quantity totals with three decimals. The
// library's clock reads 20 August 2026, the date of every footer unless an
// issue date is typed (9 January 2026). The host's items query gives the
// means of transport " PLACA: ABC1D23" (the load list names no vehicle), no
// seal hour and no origin establishment (brand, " - S.I.F " and 1234);
// Q_SIF lists 1234 and 999 (the lot of another service), 5678 too where a
// third service is added. The host's own totals (QuantidadeRodape,
// PesoRodape) are those of the whole document.
#include <gmock/gmock.h>

#include "tests/host/cenario_por_pedido.hpp"

namespace {

using namespace teste_por_pedido;

// 128 characters: with "OBS: " in front, a slice of 132 and one of 1.
const char* const kObservacao128 =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. "
    "TRANSPORTAR SOB REFRIGERACAO DE 0 A 4 C.";
// kObservacao200: the footers' two slices of 82 show its line break as two
// blanks and leave the last 36 out.

struct CasoGuia {
    const char* nome;
    const char* exportacao;
    const char* golden;
    Cenario cenario;
    bool metodo_c = false;     // the billing method "METODO_C" (none configured otherwise)
    bool validade = false;     // the lots under 1234 carry production and expiry dates
    bool terceiro_sif = false; // a lot of the second product under 5678
    std::function<void(TF_CertificadoInspecao&)> usuario{};
};
void PrintTo(const CasoGuia& caso, std::ostream* os) { *os << caso.nome; }

using GuiaCompactaContadorTest = PorPedidoComCasos<CasoGuia>;

TEST_P(GuiaCompactaContadorTest, PaginasIguaisAsConferidasAMao) {
    const CasoGuia& c = GetParam();
    Prepara(c.cenario);
    auto& db = testsupport::database();
    if (c.metodo_c) db.exec("INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('METODO_C')");
    if (c.validade)
        db.exec("UPDATE zavro_pcp.lote_entrada SET data_producao = '2026-08-01', data_validade = '2027-02-01'"
                " WHERE codigo_sif = '1234'");
    if (c.terceiro_sif)
        db.exec("INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)"
                " VALUES (5001, 2002, '5678')");
    ASSERT_EQ(Imprime(c.exportacao, {100}, c.usuario), "");

    ASSERT_NO_FATAL_FAILURE(ComparaComOuro("RDprint1", GUIDES_GOLDEN_DIR, c.golden));

    // Every lot of the order under the company's inspection number carries
    // the guide, marked once before printing; another service's lot keeps
    // its mark.
    EXPECT_EQ(Lote(4001), "G " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4000 + c.cenario.itens), "G " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4999), "X 7");
}

INSTANTIATE_TEST_SUITE_P(
    Guias, GuiaCompactaContadorTest,
    ::testing::Values(
        // Quessan: items on rows 15 to 24, no fill; the footer one row below,
        // from 26, today's date
        CasoGuia{"Quessan_10_itens", "ex_ImpressaoGuiaTransitoQuessan", "guia_quessan_10_itens.txt", {.itens = 10},
                 false, false, false, Tipico},
        // page 1: ten items, their totals, "CONTINUA..." on 26 at 125; page 2:
        // item 11 on 15, the order's observation in two slices (the second
        // "." and 131 "*"), fill on 18 to 24, the totals of one item
        CasoGuia{"Quessan_11_itens_e_observacao", "ex_ImpressaoGuiaTransitoQuessan",
                 "guia_quessan_11_itens_observacao.txt", {.itens = 11, .observacao = kObservacao128}, false, false,
                 false, [](TF_CertificadoInspecao& f) { f.edVias->SetText("2"); }},
        // Vesmira at column base -5: items from column 7, Memo1 joined into
        // one slice of 150 on row 20, fill to 36, the footer on 38 to 51
        // without a quantity total; no origin under "METODO_C"; the typed
        // sender and issue date; copies 0 print nothing
        CasoGuia{"Vesmira_5_itens_metodo_c", "ex_impressao_guia_transito_vesmira",
                 "guia_vesmira_5_itens_metodo_c.txt", {.itens = 5}, true, false, false,
                 [](TF_CertificadoInspecao& f) {
                     f.edit_remetente->SetText("REMETENTE DIGITADO");
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                     f.Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
                 }},
        // every item with its validity line: items on 15, 17, ..., 35, the
        // lines on 16 to 36; the twelfth item opens page 2, "CONTINUA..." on
        // row 37 at 135
        CasoGuia{"Vesmira_12_itens_com_validade", "ex_impressao_guia_transito_vesmira",
                 "guia_vesmira_12_itens_validade.txt", {.itens = 12}, false, true, false,
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.CheckBox1->SetChecked(true);
                 }},
        // ModeloGuia 0: nine items on 15 to 23, the first footer on 25 to 35,
        // "CONTINUA..." on 26; the typed shipper on row 30 at 55, the row's at
        // 95 of row 29
        CasoGuia{"Halvern_modelo_0_10_itens", "ex_impressao_guia_transito_halvern",
                 "guia_halvern_modelo_0_10_itens.txt", {.itens = 10}, false, false, false,
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.edit_embarcador->SetText("EMBARCADOR DIGITADO");
                 }},
        // ModeloGuia 3: items on 16 to 20, "OBS: ABCDEF" (parts glued) on 21,
        // fill to 27, the second footer on 29 to 49, the transfer split
        CasoGuia{"Halvern_modelo_3_5_itens", "ex_impressao_guia_transito_halvern",
                 "guia_halvern_modelo_3_5_itens.txt", {.itens = 5}, false, false, false,
                 [](TF_CertificadoInspecao& f) {
                     f.ModeloGuia = 3;
                     Desdobrado(f);
                     f.edObsGeral->UserType("abc");  // the control types in upper case
                     f.Memo1->SetText("DEF");
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                 }},
        // items on 12 to 16, fill of 125 from 13, the footer from row 24
        CasoGuia{"Korrim_5_itens", "ex_impressao_guia_transito_korrim_alimentos", "guia_korrim_5_itens.txt",
                 {.itens = 5}, false, false, false, Tipico},
        // page 1: twelve items, the footer from row 24 where "CONTINUA..."
        // covers the last letter of "0 GRAUS"; the typed consignee cut to 34
        CasoGuia{"Korrim_13_itens_consignatario_digitado", "ex_impressao_guia_transito_korrim_alimentos",
                 "guia_korrim_13_itens_consignatario.txt", {.itens = 13}, false, false, false,
                 [](TF_CertificadoInspecao& f) {
                     f.edit_consignatario->SetText("CONSIGNATARIO DIGITADO COM 40 CARACTERES");
                 }},
        // IMPRIME_DADOS_CERTIFICADO 1, SOMA_FRETE_NOTA null: the plant's
        // footer; items on 11 to 15, 73 "*" on 16
        CasoGuia{"Penvard_5_itens_rodape_marca_mirandel", "ex_ImpressaoGuiaTransitoPenvard",
                 "guia_penvard_5_itens_marca_mirandel.txt", {.itens = 5, .imprime_dados = 1}, false, false, false,
                 Tipico},
        // twelve items fill page 1; its footer, then the memo on page 2 from
        // row 11 under "OBS : ", no "*" line; the list of SIFs after the
        // commas covers the end of the origin
        CasoGuia{"Penvard_12_itens_e_memo", "ex_ImpressaoGuiaTransitoPenvard", "guia_penvard_12_itens_memo.txt",
                 {.itens = 12}, false, false, false,
                 [](TF_CertificadoInspecao& f) { f.Memo1->SetText("CARGA LACRADA NA ORIGEM.\r\nMANTER REFRIGERADO."); }},
        // rows 13 to 21, no "*" line; "METODO_C": the page totals, "S.I.F."
        // and the list, two slices of the order's observation
        CasoGuia{"Mirandel_9_itens_metodo_c", "ex_impressao_guia_transito_mirandel",
                 "guia_mirandel_9_itens_metodo_c.txt", {.itens = 9, .observacao = kObservacao200}, true, false,
                 false, Tipico},
        // the tenth item on row 13 of page 2, 73 "*" on 14; the typed
        // consignee in both footers
        CasoGuia{"Mirandel_10_itens", "ex_impressao_guia_transito_mirandel", "guia_mirandel_10_itens.txt",
                 {.itens = 10}, false, false, false,
                 [](TF_CertificadoInspecao& f) { f.edit_consignatario->SetText("CLIENTE DIGITADO LTDA"); }},
        // every column 5 to the left; page 2 holds the memo from row 11; both
        // footers show the form's totals of page 1, the typed sender and
        // issue date (two-digit year on row 34), three SIFs after "S.I.F."
        CasoGuia{"Penvard_Ferrolta_12_itens_metodo_c", "ex_impressao_guia_transito_penvard_ferrolta",
                 "guia_penvard_ferrolta_12_itens_metodo_c.txt", {.itens = 12, .observacao = kObservacao200}, true,
                 false, true,
                 [](TF_CertificadoInspecao& f) {
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.\r\nMANTER REFRIGERADO.");
                     f.edit_remetente->SetText("REMETENTE DIGITADO");
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                     f.edVias->SetText("2");
                 }},
        // 76 "*" at column 2 on row 16; the run's totals, the origin and the
        // list after commas from 47, the date on rows 35 and 36
        CasoGuia{"Penvard_Ferrolta_5_itens", "ex_impressao_guia_transito_penvard_ferrolta",
                 "guia_penvard_ferrolta_5_itens.txt", {.itens = 5}, false, false, false,
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.edit_consignatario->SetText("CLIENTE DIGITADO LTDA");
                 }},
        // the order's observation after the memo's last line; "*" on 20, the
        // memo on 21 and 22, the Vellos footer from 27
        CasoGuia{"Vellos_5_itens_e_memo", "ex_impressao_guia_transito_vellos", "guia_vellos_5_itens_memo.txt",
                 {.itens = 5, .observacao = "MANTER REFRIGERADO"}, false, false, false,
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
                 }},
        // twelve items fill page 1 (15 to 26), no "*"; the footer; page 2
        // "OBS : " and the memo's lines (the order's observation after the
        // last) from 15, the final footer
        CasoGuia{"Vellos_12_itens_e_memo", "ex_impressao_guia_transito_vellos", "guia_vellos_12_itens_memo.txt",
                 {.itens = 12, .observacao = "MANTER REFRIGERADO"}, false, false, false,
                 [](TF_CertificadoInspecao& f) {
                     Tipico(f);
                     f.Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
                 }},
        // twelve items on 15 to 26, the footer, items 13 and 14 on page 2
        // and "*" on 17
        CasoGuia{"Vellos_14_itens", "ex_impressao_guia_transito_vellos", "guia_vellos_14_itens.txt", {.itens = 14}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
