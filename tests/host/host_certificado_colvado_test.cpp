// The Colvado certificate printed by the stand-in host as a user drives it:
// a certificate export offers the kind "Certificado Sanitário", so the lots
// of every printed row carry "C" and the next number of that kind; the
// marks are the host's, committed with the job written out; an order
// without products aborts with nothing printed or marked.
//
// The schema rows give, through the host's queries, three edible products
// "CORTE CONGELADO 01" to "03", each 1.234,500 kg in 50 boxes on invoice
// 4711; the customer's consignee and destination; shipper, city and
// inspection number 1234 of the company; plate, seal and boarding point of
// the load list.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/host/cenario_calbrio.hpp"
#include "tests/host/host_programa.hpp"

namespace {

using namespace teste_host;

class HostCertificadoColvadoTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostTest::SetUp());
        teste_calbrio::PreparaPedidos({100, 200, 300}, 3);
        // besides the lots of the order's three products: two of another
        // order that went out on guide 17 and certificate 41, and one of the
        // first product under another inspection service
        testsupport::database().exec(teste_calbrio::kLotesDoPedido200);
        testsupport::database().exec(R"SQL(
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (2006, 2001);
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)
              VALUES (4006, 2006, '999');
        )SQL");
    }

    std::vector<std::string> Lotes() { return MarcasDosLotes("ORDER BY id_lote_entrada"); }
};

// Every product's lot under the company's inspection number gets "C" and the
// number after 41. The page is Colvado's edible page (composed by hand from
// its tables) with the fields typed: items on rows 20 to 22, fillers on 23
// to 34, Memo1's two lines as the one block row 35, the footer on rows 37
// to 53 with the typed issue date; the typed sender and SIF are not read.
TEST_F(HostCertificadoColvadoTest, CertificadoMarcaOsLotesDeCadaLinhaComC) {
    const Resultado r = Host("imprimir ex_impressao_certificado_sanitario_colvado 100 --saida " + Saida() +
                                 " --campo edSerie=7 --campo edGrau1=-12 --campo 'edGrau2=GRAUS C' --campo edVias=2"
                                 " --campo AdrockDateTimeEdit3=07:45 --campo edit_data_emissao=15/04/2026"
                                 " --campo 'Memo1=CARGA LACRADA' --campo 'Memo1=NA ORIGEM.'"
                                 " --campo 'edit_remetente=REMETENTE DIGITADO' --campo EdtSIF=4321",
                             senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento C 42"));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"C 42", "C 42", "C 42", "G 17", "C 41", "- -"}));
    ComparaComOuro("ex_impressao_certificado_sanitario_colvado", CERTIFICATES_GOLDEN_DIR, "colvado_host_3_itens.txt");
}

// An order without invoiced products: the layout says so and aborts; the
// host reports it, writes nothing and marks nothing.
TEST_F(HostCertificadoColvadoTest, PedidoSemProdutosNaoImprimeNemMarca) {
    for (const char* exportacao :
         {"ex_impressao_certificado_sanitario_colvado", "ex_impressao_certificado_sanitario_brontal"})
        ImprimeSemProdutos(exportacao, "300");
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -", "G 17", "C 41", "- -"}));
}

}  // namespace
