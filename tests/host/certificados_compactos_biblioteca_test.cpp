// The compact certificates of Halvern, Korrim Alimentos, Vesmira and
// Mirandel printed end to end: the built library loaded as the host loads
// it, the host's certificate form prepared by the host's own code over a
// small ERP database (cenario_por_pedido.hpp), the export called with the
// address of the host's variable, and the pages compared with golden pages
// composed by hand from the layouts' tables (tests/printing/certificates/golden).
//
// Reading the golden pages: weights "1.234,500" right-aligned in 15 (6
// columns right of the column), quantities "50,00" in 9 (4 right; Vesmira's
// and Mirandel's in 12, 7 right), the footers' quantity totals with three
// decimals (Mirandel's host footer with two). The library's clock reads 20
// August 2026, the date of the compact footers unless an issue date is typed
// (9 January 2026); the Mirandel footer dates with the invoice's 5 March
// 2026. The host's items query gives the means of transport " PLACA:
// ABC1D23", no origin establishment (brand, " - S.I.F " and 1234); Q_SIF
// lists 1234 and 999 (the lot of another service). The host's own totals
// (QuantidadeRodape, PesoRodape) are those of the whole document.
#include <gmock/gmock.h>

#include "tests/host/cenario_por_pedido.hpp"

namespace {

using namespace teste_por_pedido;

// 128 characters: after "OBS: ABC CARGA LACRADA " a slice of 132 and one
// of 19.
const char* const kObservacao128 =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. "
    "TRANSPORTAR SOB REFRIGERACAO DE 0 A 4 C.";
// 288 characters with a line break in the first slice (two blanks): three
// slices of 126, the third of 36.
const char* const kMemo288 =
    "CARGA INSPECIONADA E LACRADA NA ORIGEM SOB RESPONSABILIDADE DO SERVICO DE INSPECAO FEDERAL.\r\n"
    "MANTER CONGELADA A -18 C DURANTE TODO O TRANSPORTE, SEM ABERTURA DO VEICULO ATE O DESTINO FINAL. "
    "LACRE INTACTO CONFERIDO NA SAIDA DO ESTABELECIMENTO PELO FISCAL RESPONSAVEL, COM O NUMERO ANOTADO.";

struct CasoCertificado {
    const char* nome;
    const char* exportacao;
    const char* golden;
    Cenario cenario;
    std::string antes{};  // SQL run over the scenario before the print
    std::function<void(TF_CertificadoInspecao&)> usuario{};
};
void PrintTo(const CasoCertificado& caso, std::ostream* os) { *os << caso.nome; }

using CertificadoCompactoTest = PorPedidoComCasos<CasoCertificado>;

TEST_P(CertificadoCompactoTest, PaginasIguaisAsConferidasAMao) {
    const CasoCertificado& c = GetParam();
    Prepara(c.cenario);
    if (!c.antes.empty()) testsupport::database().exec(c.antes);
    ASSERT_EQ(Imprime(c.exportacao, {100}, c.usuario), "");

    ASSERT_NO_FATAL_FAILURE(ComparaComOuro("RDprint1", CERTIFICATES_GOLDEN_DIR, c.golden));

    // Every lot of the order under the company's inspection number carries
    // the certificate, marked once before printing; another service's lot
    // keeps its mark.
    for (int i = 1; i <= c.cenario.itens; ++i) EXPECT_EQ(Lote(4000 + i), "C " + std::to_string(kNumeroDocumento)) << i;
    EXPECT_EQ(Lote(4999), "X 7");
}

INSTANTIATE_TEST_SUITE_P(
    Certificados, CertificadoCompactoTest,
    ::testing::Values(
        // items on rows 14 to 23, no fill; the footer from row 24, the date
        // on 33
        CasoCertificado{"Halvern_10_itens", "ex_impressao_certificado_sanitario_halvern", "halvern_10_itens.txt",
                        {.itens = 10}, {}, Tipico},
        // page 1: ten items, their totals, "CONTINUA..." on 25 at 125; page
        // 2: item 11 on 14, "OBS: ABC CARGA LACRADA " and the order's
        // observation in two slices on 15 and 16, fill on 17 to 23; the
        // typed issue date; series "0", degrees "0 GRAUS", no copies
        CasoCertificado{"Halvern_11_itens_e_observacao", "ex_impressao_certificado_sanitario_halvern",
                        "halvern_11_itens_observacao.txt", {.itens = 11, .observacao = kObservacao128}, {},
                        [](TF_CertificadoInspecao& f) {
                            f.edObsGeral->UserType("abc");  // the control types in upper case
                            f.Memo1->SetText("CARGA LACRADA");
                            f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                        }},
        // items on 12 to 16, fill of 130 on 17 to 22, the footer from row 24
        CasoCertificado{"Korrim_5_itens", "ex_impressao_certificado_sanitario_korrim_alimentos", "korrim_5_itens.txt",
                        {.itens = 5}, {}, Tipico},
        // page 1: eleven items, "CONTINUA..." alone on row 25; page 2: the
        // twelfth on 12; the first row's consignee of 50 characters cut to 34
        CasoCertificado{"Korrim_12_itens_consignatario_de_50", "ex_impressao_certificado_sanitario_korrim_alimentos",
                        "korrim_12_itens_consignatario_50.txt", {.itens = 12},
                        "UPDATE zavro_fin.cliente SET razao_social = 'DISTRIBUIDORA DE CARNES E FRIOS BOA COMPRA LTDA ME'"
                        " WHERE codigo_cliente = 10"},
        // items from column 7, Memo1 joined into one slice of 150 on row
        // 20, fill to 36, the footer on 38 to 51 without a quantity total
        CasoCertificado{"Vesmira_5_itens", "ex_impressao_certificado_sanitario_vesmira", "vesmira_5_itens.txt",
                        {.itens = 5}, {},
                        [](TF_CertificadoInspecao& f) {
                            Tipico(f);
                            f.Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
                        }},
        // items 1 to 22 on 15 to 36, the 22nd's validity line on 37; the
        // 23rd opens page 2 after the footer, "CONTINUA..." on row 37 at 135
        // over the validity line
        CasoCertificado{"Vesmira_23_itens_validade_no_22", "ex_impressao_certificado_sanitario_vesmira",
                        "vesmira_23_itens_validade.txt", {.itens = 23},
                        "UPDATE zavro_pcp.lote_entrada SET data_producao = '2026-08-01', data_validade = '2027-02-01'"
                        " WHERE id_lote_entrada = 4022",
                        [](TF_CertificadoInspecao& f) {
                            Tipico(f);
                            f.CheckBox1->SetChecked(true);
                        }},
        // "METODO_C": every column 10 to the left, 89 "*" in [normal] on row
        // 21 at 5, the footer's totals line from the page's totals, "S.I.F."
        // and the list on row 27
        CasoCertificado{"Mirandel_9_itens_metodo_c", "ex_impressao_certificado_sanitario_mirandel",
                        "mirandel_9_itens_metodo_c.txt", {.itens = 9},
                        "INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('METODO_C')", Tipico},
        // page 1: ten items, "CONTINUA..." on row 21 at 140 after the
        // footer; page 2: the eleventh on 12 with "FINALIZADO   " beside
        // it, 89 "*" on 13, the footer again
        CasoCertificado{"Mirandel_11_itens", "ex_impressao_certificado_sanitario_mirandel", "mirandel_11_itens.txt",
                        {.itens = 11}, {}, Tipico},
        // "METODO_C" with a break: ten items at the columns 10 to the left,
        // "CONTINUA..." on row 21 at 130, the footer's totals of page 1;
        // page 2: the eleventh with "FINALIZADO   " at 130, "*" at 5, the
        // memo's three slices at 5, the footer's totals of page 2
        CasoCertificado{"Mirandel_11_itens_metodo_c_e_memo", "ex_impressao_certificado_sanitario_mirandel",
                        "mirandel_11_itens_metodo_c_memo.txt", {.itens = 11},
                        "INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('METODO_C')",
                        [](TF_CertificadoInspecao& f) {
                            Tipico(f);
                            f.Memo1->SetText(kMemo288);
                        }},
        // "FINALIZADO   " on row 21 at 140, then the page is full for the
        // closing line: the footer and "CONTINUA..." over it; page 2 holds
        // the memo's three slices from row 12 and the footer again
        CasoCertificado{"Mirandel_10_itens_e_memo", "ex_impressao_certificado_sanitario_mirandel",
                        "mirandel_10_itens_memo.txt", {.itens = 10}, {},
                        [](TF_CertificadoInspecao& f) {
                            Tipico(f);
                            f.Memo1->SetText(kMemo288);
                        }}),
    [](const auto& info) { return std::string(info.param.nome); });

// An order without invoiced products: Halvern and Korrim Alimentos show the
// message, abort silently into the host, print nothing and mark no lot.
TEST_F(PorPedidoBibliotecaTest, CertificadoCompactoSemProdutosAbortaSemImprimirNemMarcar) {
    Prepara({.itens = 2});
    for (const char* exportacao :
         {"ex_impressao_certificado_sanitario_halvern", "ex_impressao_certificado_sanitario_korrim_alimentos"})
        ImprimeSemProdutos(exportacao);
}

}  // namespace
