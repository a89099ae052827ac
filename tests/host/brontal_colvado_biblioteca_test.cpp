// The Brontal and Colvado certificates printed end to end: the built library
// loaded as the host loads it, the host's certificate form prepared by the
// host's own code over a small ERP database (cenario_por_pedido.hpp), the
// export called with the address of the host's variable, and the pages
// compared with golden pages composed by hand from the certificates' item
// line, footer and geometry tables (tests/printing/certificates/golden).
//
// Reading the golden pages: Brontal's columns are the tables' plus 4 (the
// description at 12), Colvado's the tables' own (the description at 8). The
// weight "1.234,500" is right-aligned in 15 from its column, the quantity
// "50,00" in 10; the city "CHAPECÓ - SC" in 30. The library's clock reads 20
// August 2026; the first row's DATA_EMISSAO is 5 March 2026. The
// 200-character observation's first slice ends in "CON", its second shows
// the line break as two blanks; the 130-character one's first slice ends in
// "LAC".
#include <gmock/gmock.h>

#include "tests/host/cenario_por_pedido.hpp"

namespace {

using namespace teste_por_pedido;

const char* const kObservacao130 =
    "CARGA INSPECIONADA E LACRADA NA ORIGEM. MANTER CONGELADA A -18 C DURANTE TODO O TRANSPORTE, SEM ABERTURA DO "
    "VEICULO. LACRE INTACTO";

struct CasoCertificado {
    const char* nome;
    const char* exportacao;
    const char* golden;
    Cenario cenario;
    std::function<void(TF_CertificadoInspecao&)> usuario;
    charprint::Geometria pagina;  // of RDprint1's pages
};
void PrintTo(const CasoCertificado& caso, std::ostream* os) { *os << caso.nome; }

using BrontalColvadoBibliotecaTest = PorPedidoComCasos<CasoCertificado>;

// The host's page (its form's components print 17 characters per inch),
// and the one Colvado sets once the order has products.
const charprint::Geometria kPaginaDoHost{.linhas = 66,
                                         .colunas = 160,
                                         .lpp = charprint::TTamanhoQteLPP::Seis,
                                         .pitch = charprint::TFonteTamanhoPadrao::S17cpp};
const charprint::Geometria kPaginaColvado{.linhas = 57,
                                          .colunas = 155,
                                          .lpp = charprint::TTamanhoQteLPP::Oito,
                                          .pitch = charprint::TFonteTamanhoPadrao::S20cpp};

TEST_P(BrontalColvadoBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoCertificado& c = GetParam();
    Prepara(c.cenario);
    ASSERT_EQ(Imprime(c.exportacao, {100}, c.usuario), "");

    ASSERT_NO_FATAL_FAILURE(ComparaComOuro("RDprint1", CERTIFICATES_GOLDEN_DIR, c.golden));
    const charprint::Documento& doc = impressao_.documento("RDprint1");
    for (int p = 1; p <= doc.page_count(); ++p) {
        const charprint::Geometria& g = doc.pagina(p).geometria();
        EXPECT_EQ(g.linhas, c.pagina.linhas) << "página " << p;
        EXPECT_EQ(g.colunas, c.pagina.colunas) << "página " << p;
        EXPECT_EQ(g.lpp, c.pagina.lpp) << "página " << p;
        EXPECT_EQ(g.pitch, c.pagina.pitch) << "página " << p;
    }

    // A certificate marks the lots of every printed row with "C" and its
    // number; another inspection service's lot keeps its own.
    for (int i = 1; i <= c.cenario.itens; ++i) EXPECT_EQ(Lote(4000 + i), "C " + std::to_string(kNumeroDocumento)) << i;
    EXPECT_EQ(Lote(4999), "X 7");
}

// Brontal: 16 item rows from 18 and the footer on 35 to 49 for edible
// products, 14 and 34 to 49 otherwise; the date line shows the issue date
// while the company's IMPRIME_DADOS_CERTIFICADO is 1, today's otherwise.
// Colvado: 16 from 20 and 37 to 53 edible, 11 from 24 and 36 to 53
// otherwise, the sender "FRIGORIFICO COLVADO LTDA", the vehicle PLACA_VEICULO,
// the inedible degrees on the totals row at 120; its page-break footers of
// an edible certificate follow the switch, its last footer and every
// inedible one show the issue date.
INSTANTIATE_TEST_SUITE_P(
    Certificados, BrontalColvadoBibliotecaTest,
    ::testing::Values(
        // items on rows 18 to 27, fillers on 28 to 33, one footer, today
        CasoCertificado{"Brontal_comestivel_10_itens", "ex_impressao_certificado_sanitario_brontal",
                        "brontal_comestivel_10_itens.txt", {.itens = 10}, Tipico, kPaginaDoHost},
        // page 1: items 1 to 14 and the block on 32 and 33; page 2: items 15
        // to 29 on 18 to 32 and the first slice on 33; continuation page:
        // fillers on 18 to 31, the second slice on 32, totals 0. The issue
        // date on every footer. Degrees "0", copies 0 and no seal time print
        // nothing.
        CasoCertificado{"Brontal_comestivel_29_itens_e_observacao", "ex_impressao_certificado_sanitario_brontal",
                        "brontal_comestivel_29_itens_observacao.txt",
                        {.itens = 29, .observacao = kObservacao200, .imprime_dados = 1}, {}, kPaginaDoHost},
        // Memo1 "A" reserves the area's last row (31): items on 18 to 20,
        // fillers on 21 to 30. The typed shipper and SIF print; the typed
        // date does not, the switch being off. The year ends at column 157.
        CasoCertificado{"Brontal_nao_comestivel_3_itens", "ex_impressao_certificado_sanitario_brontal",
                        "brontal_nao_comestivel_3_itens.txt", {.itens = 3, .comestivel = false},
                        [](TF_CertificadoInspecao& f) {
                            f.Memo1->SetText("A");
                            f.edit_embarcador->SetText("EMBARCADOR DIGITADO");
                            f.EdtSIF->SetText("4321");
                            f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                            f.edVias->SetText("2");
                            f.edGrau1->SetText("2");
                            f.edGrau2->SetText("GRAUS C");
                        },
                        kPaginaDoHost},
        // items on 24 to 26, fillers on 27 to 32, the block on 33 and 34; a
        // typed sender and SIF are not read
        CasoCertificado{"Colvado_nao_comestivel_3_itens_e_observacao", "ex_impressao_certificado_sanitario_colvado",
                        "colvado_nao_comestivel_3_itens_observacao.txt",
                        {.itens = 3, .comestivel = false, .observacao = kObservacao130},
                        [](TF_CertificadoInspecao& f) {
                            Tipico(f);
                            f.edit_remetente->SetText("REMETENTE DIGITADO");
                            f.EdtSIF->SetText("4321");
                        },
                        kPaginaColvado},
        // page 1: items 1 to 9 and the block; page 2: items 10 to 20 on 24
        // to 34; two continuation pages with fillers on 24 to 33 and one
        // slice on 34 each, totals 0
        CasoCertificado{"Colvado_nao_comestivel_20_itens_e_observacao", "ex_impressao_certificado_sanitario_colvado",
                        "colvado_nao_comestivel_20_itens_observacao.txt",
                        {.itens = 20, .comestivel = false, .observacao = kObservacao130}, {}, kPaginaColvado},
        // page 1: items 1 to 16 on 20 to 35, its footer with today's date;
        // page 2: item 17 on 20, fillers on 21 to 35, the issue date
        CasoCertificado{"Colvado_comestivel_17_itens", "ex_impressao_certificado_sanitario_colvado",
                        "colvado_comestivel_17_itens.txt", {.itens = 17}, Tipico, kPaginaColvado}),
    [](const auto& info) { return std::string(info.param.nome); });

// An order without invoiced products: the certificate shows the message,
// aborts silently into the host, prints nothing and marks no lot.
TEST_F(PorPedidoBibliotecaTest, CertificadoDePedidoSemProdutosAbortaSemImprimirNemMarcar) {
    Prepara({.itens = 2});
    for (const char* exportacao :
         {"ex_impressao_certificado_sanitario_brontal", "ex_impressao_certificado_sanitario_colvado"})
        ImprimeSemProdutos(exportacao);
}

}  // namespace
