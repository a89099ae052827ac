// A transit guide printed by the stand-in host as a user drives it: a guide
// export offers the document kind "Guia de Trânsito", so the lots carry "G"
// and the guide takes the next number of that kind; a typed kind chooses
// another; the marks are the host's, committed with the job written out;
// an order without products aborts with nothing printed or marked; the
// column shift of the form's footers is an option checked like the others.
//
// The schema rows give, through the host's queries, the items of a Calbrio
// guide: "CORTE CONGELADO 01" to "03", each 1.234,500 kg in 50 boxes on
// invoice 4711; the customer's consignee and destination; sender, shipper,
// city and inspection number 1234 of the company; plates, seal and boarding
// point of the load list.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/host/cenario_calbrio.hpp"
#include "tests/host/host_programa.hpp"

namespace {

using namespace teste_host;

class HostGuiaTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostTest::SetUp());
        teste_calbrio::PreparaPedidos({100, 200, 300}, 3);
        // besides the lots of the order's three products, two of another
        // order that went out on guide 17 and certificate 41
        testsupport::database().exec(teste_calbrio::kLotesDoPedido200);
    }

    // The lots of the order's three products.
    std::vector<std::string> Lotes() {
        return MarcasDosLotes("WHERE id_lote_entrada BETWEEN 4001 AND 4003 ORDER BY id_lote_entrada");
    }
};

// The first row's product's lot gets "G" and the number after 17; the
// order's other products keep theirs. The page is Calbrio's edible guide
// page (composed by hand from its tables) with the fields typed: items on
// rows 17 to 19, fillers on 20 to 33, Memo1's two lines as the one block row
// 34, the footer on rows 36 to 51 with the typed issue date.
TEST_F(HostGuiaTest, GuiaMarcaOPrimeiroProdutoComGEONumeroDasGuias) {
    const Resultado r = Host("imprimir ex_impressao_guia_transito_calbrio 100 --saida " + Saida() +
                                 " --campo edSerie=7 --campo edGrau1=-12 --campo 'edGrau2=GRAUS C' --campo edVias=2"
                                 " --campo AdrockDateTimeEdit3=07:45 --campo edit_data_emissao=15/04/2026"
                                 " --campo 'Memo1=CARGA LACRADA' --campo 'Memo1=NA ORIGEM.' --deslocamento 5",
                             senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento G 18"));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"G 18", "- -", "- -"}));
    ComparaComOuro("ex_impressao_guia_transito_calbrio", GUIDES_GOLDEN_DIR, "guia_calbrio_host_3_itens.txt");
}

// The kind typed on the form wins: a sanitary certificate number.
TEST_F(HostGuiaTest, TipoDigitadoEscolheOutroDocumento) {
    const Resultado r = Host("imprimir ex_impressao_guia_transito_estulla 100 --saida " + Saida() +
                                 " --campo AdrockRadioGroup1=1",
                             senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento C 42"));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"C 42", "- -", "- -"}));
}

// An order without invoiced products: the layout says so and aborts; the
// host reports it, writes nothing and marks nothing.
TEST_F(HostGuiaTest, PedidoSemProdutosNaoImprimeNemMarca) {
    ImprimeSemProdutos("ex_impressao_guia_transito_estulla", "300");
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -"}));
}

struct CasoDeslocamento {
    const char* nome;
    const char* argumentos;
};
void PrintTo(const CasoDeslocamento& c, std::ostream* os) { *os << c.nome; }
class DeslocamentoInvalidoTest : public HostGuiaTest, public ::testing::WithParamInterface<CasoDeslocamento> {};

// Refused before the host connects: nothing printed, no lot marked.
TEST_P(DeslocamentoInvalidoTest, RecusadoAntesDeImprimir) {
    const Resultado r = Host("imprimir ex_impressao_guia_transito_calbrio 100 --saida " + Saida() + " " +
                                 GetParam().argumentos,
                             senha_);
    EXPECT_EQ(r.codigo, 2) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("deslocamento de colunas inválido"));
    EXPECT_FALSE(fs::exists(Saida()));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -"}));
}

INSTANTIATE_TEST_SUITE_P(Casos, DeslocamentoInvalidoTest,
                         ::testing::Values(CasoDeslocamento{"texto", "--deslocamento x"},
                                           CasoDeslocamento{"fracao", "--deslocamento 2,5"},
                                           CasoDeslocamento{"alem_da_pagina", "--deslocamento 161"},
                                           CasoDeslocamento{"vazio", "--deslocamento ''"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
