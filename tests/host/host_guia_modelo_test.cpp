// The Halvern guide printed by the stand-in host as a user drives it, the
// guide model typed as a field: the page is the golden page of the second
// model (tests/printing/transit_guides/golden), the lots of the order carry
// "G" and the next guide number.
//
// The schema rows give, through the host's queries, the items of that page:
// "CORTE CONGELADO 01" to "05", each 1.234,500 kg in 50 boxes on invoice
// 4711, the customer's consignee and destination, the company's sender,
// shipper, city and inspection number 1234, the load list's plate, seal and
// boarding point.
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/host/host_programa.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace {

using namespace teste_host;

class HostGuiaModeloTest : public HostTest {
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
              VALUES (100, 1, 10, 1);
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, nr_nf, data_emissao, marca)
              VALUES (500, 100, 1, 10, 1, 4711, '2026-03-05', 'CALBRIO');
            INSERT INTO zavro_ven.produto (sequencial_produto, descricao, descricao_certificado, especie_volume, comestivel)
              SELECT 1000 + i, 'CORTE', 'CORTE CONGELADO ' || lpad(i::text, 2, '0'), 'CAIXA', 1 FROM generate_series(1, 5) i;
            INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)
              SELECT 500, 1000 + i, 1234.5, 50 FROM generate_series(1, 5) i;
            INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
              SELECT 2000 + i, 100, 1000 + i FROM generate_series(1, 5) i;
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)
              SELECT 2000 + i, 2000 + i FROM generate_series(1, 5) i;
            -- the order's lots, and one that went out on guide 17
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento, numero_documento)
              SELECT 4000 + i, 2000 + i, '1234', CASE WHEN i = 5 THEN 'G' END, CASE WHEN i = 5 THEN 17 END
                FROM generate_series(1, 5) i;
        )SQL");
    }
};

// ModeloGuia 3: items on rows 16 to 20, "OBS: ABCDEF" on 21, fill to 27, the
// second footer from row 29 with the transfer split and the typed date.
TEST_F(HostGuiaModeloTest, ModeloDigitadoEscolheAGeometria) {
    const std::string saida = (pasta_ / "impressao").string();
    const Resultado r = Host("imprimir ex_impressao_guia_transito_halvern 100 --saida " + saida +
                                 " --campo ModeloGuia=3 --campo CheckBox2=sim"
                                 " --campo 'edtPontoEmbarque=PORTO ITAJAI - SC' --campo 'edtMarca=MARCA TRANSF'"
                                 " --campo 'edtEstabelecimentoOrigem=ENTREPOSTO 55'"
                                 " --campo 'edtRemetente=REMETENTE TRANSF' --campo 'edtEmbarcador=EMBARCADOR TRANSF'"
                                 " --campo edObsGeral=abc --campo Memo1=DEF --campo edit_data_emissao=09/01/2026",
                             senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento G 18"));
    EXPECT_EQ(testsupport::database().column(
                  "SELECT tipo_documento || ' ' || numero_documento FROM zavro_pcp.lote_entrada ORDER BY 1"),
              std::vector<std::string>(5, "G 18"));
    std::ifstream texto(saida + "/ex_impressao_guia_transito_halvern-RDprint1.txt", std::ios::binary);
    const std::string impresso((std::istreambuf_iterator<char>(texto)), {});
    certificados::teste::ComparaComPaginaDeOuro(
        impresso, std::string(GUIDES_GOLDEN_DIR) + "/guia_halvern_modelo_3_5_itens.txt",
        std::string(HOST_TEST_OUTPUT_DIR) + "/host-guia_halvern_modelo_3_5_itens.txt");
}

}  // namespace
