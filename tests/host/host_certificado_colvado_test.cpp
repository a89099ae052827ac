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

#include <fstream>
#include <string>
#include <vector>

#include "tests/host/host_programa.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace {

using namespace teste_host;

class HostCertificadoColvadoTest : public HostTest {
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
              VALUES (2001, 2001), (2002, 2002), (2003, 2003), (2004, 2004), (2005, 2005), (2006, 2001);
            -- the lots of the order's three products, one of the first under
            -- another inspection service, and two of another order that went
            -- out on guide 17 and certificate 41
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento, numero_documento)
              VALUES (4001, 2001, '1234', NULL, NULL), (4002, 2002, '1234', NULL, NULL),
                     (4003, 2003, '1234', NULL, NULL), (4004, 2004, '1234', 'G', 17), (4005, 2005, '1234', 'C', 41),
                     (4006, 2006, '999', NULL, NULL);
        )SQL");
    }

    std::vector<std::string> Lotes() {
        return testsupport::database().column(
            "SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')"
            " FROM zavro_pcp.lote_entrada ORDER BY id_lote_entrada");
    }

    std::string Saida() const { return (pasta_ / "impressao").string(); }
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
    std::ifstream texto(Saida() + "/ex_impressao_certificado_sanitario_colvado-RDprint1.txt", std::ios::binary);
    const std::string impresso((std::istreambuf_iterator<char>(texto)), {});
    certificados::teste::ComparaComPaginaDeOuro(
        impresso, std::string(CERTIFICATES_GOLDEN_DIR) + "/colvado_host_3_itens.txt",
        std::string(HOST_TEST_OUTPUT_DIR) + "/host-colvado_host_3_itens.txt");
}

// An order without invoiced products: the layout says so and aborts; the
// host reports it, writes nothing and marks nothing.
TEST_F(HostCertificadoColvadoTest, PedidoSemProdutosNaoImprimeNemMarca) {
    for (const char* exportacao :
         {"ex_impressao_certificado_sanitario_colvado", "ex_impressao_certificado_sanitario_brontal"}) {
        const Resultado r = Host(std::string("imprimir ") + exportacao + " 300 --saida " + Saida(), senha_);
        EXPECT_EQ(r.codigo, 1) << r.saida;
        EXPECT_THAT(r.saida, HasSubstr("Não há produtos para imprimir!"));
        EXPECT_THAT(r.saida, HasSubstr(std::string(exportacao) + ": o layout interrompeu a impressão"));
        EXPECT_FALSE(fs::exists(Saida() + "/" + exportacao + "-RDprint1.txt"));
    }
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -", "G 17", "C 41", "- -"}));
}

}  // namespace
