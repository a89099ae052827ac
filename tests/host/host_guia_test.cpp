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

#include <fstream>
#include <string>
#include <vector>

#include "tests/host/host_programa.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace {

using namespace teste_host;

class HostGuiaTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostTest::SetUp());
        testsupport::database().exec(R"SQL(
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, cidade, uf, sif)
              VALUES (1, 'CALBRIO EMBARCADORA', 'CALBRIO REMETENTE', 'CHAPECÓ', 'SC', '1234');
            INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
              VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP');
            INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, placa_carreta, numero_lacre, local_expedicao)
              VALUES (1, 1, 'ABC1D23', 'XYZ9K87', 'L-778899', 'CHAPECO - SC');
            INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
              VALUES (100, 1, 10, 1), (200, 1, 10, 1), (300, 1, 10, 1);
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, nr_nf, data_emissao, marca)
              VALUES (500, 100, 1, 10, 1, 4711, '2026-03-05', 'CALBRIO');
            INSERT INTO zavro_ven.produto (sequencial_produto, descricao, descricao_certificado, especie_volume, comestivel)
              VALUES (1001, 'CORTE', 'CORTE CONGELADO 01', 'CAIXA', 1), (1002, 'CORTE', 'CORTE CONGELADO 02', 'CAIXA', 1),
                     (1003, 'CORTE', 'CORTE CONGELADO 03', 'CAIXA', 1);
            INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)
              VALUES (500, 1001, 1234.5, 50), (500, 1002, 1234.5, 50), (500, 1003, 1234.5, 50);
            INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
              VALUES (2001, 100, 1001), (2002, 100, 1002), (2003, 100, 1003), (2004, 200, 1001), (2005, 200, 1002);
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)
              VALUES (2001, 2001), (2002, 2002), (2003, 2003), (2004, 2004), (2005, 2005);
            -- the lots of the order's three products, and two of another order
            -- that went out on guide 17 and certificate 41
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento, numero_documento)
              VALUES (4001, 2001, '1234', NULL, NULL), (4002, 2002, '1234', NULL, NULL),
                     (4003, 2003, '1234', NULL, NULL), (4004, 2004, '1234', 'G', 17), (4005, 2005, '1234', 'C', 41);
        )SQL");
    }

    std::vector<std::string> Lotes() {
        return testsupport::database().column(
            "SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')"
            " FROM zavro_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 4001 AND 4003 ORDER BY id_lote_entrada");
    }

    std::string Saida() const { return (pasta_ / "impressao").string(); }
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
    std::ifstream texto(Saida() + "/ex_impressao_guia_transito_calbrio-RDprint1.txt", std::ios::binary);
    const std::string impresso((std::istreambuf_iterator<char>(texto)), {});
    certificados::teste::ComparaComPaginaDeOuro(impresso,
                                                std::string(GUIDES_GOLDEN_DIR) + "/guia_calbrio_host_3_itens.txt",
                                                std::string(HOST_TEST_OUTPUT_DIR) + "/host-guia_calbrio_host_3_itens.txt");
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
    const Resultado r = Host("imprimir ex_impressao_guia_transito_estulla 300 --saida " + Saida(), senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("Não há produtos para imprimir!"));
    EXPECT_THAT(r.saida, HasSubstr("ex_impressao_guia_transito_estulla: o layout interrompeu a impressão"));
    EXPECT_FALSE(fs::exists(Saida() + "/ex_impressao_guia_transito_estulla-RDprint1.txt"));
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
