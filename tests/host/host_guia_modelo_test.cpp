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

#include <string>
#include <vector>

#include "tests/host/cenario_calbrio.hpp"
#include "tests/host/host_programa.hpp"

namespace {

using namespace teste_host;

class HostGuiaModeloTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostTest::SetUp());
        teste_calbrio::PreparaPedidos({100}, 5);
        // one of the order's lots already went out on guide 17
        testsupport::database().exec("UPDATE zavro_pcp.lote_entrada SET tipo_documento = 'G', numero_documento = 17"
                " WHERE id_lote_entrada = 4005");
    }
};

// ModeloGuia 3: items on rows 16 to 20, "OBS: ABCDEF" on 21, fill to 27, the
// second footer from row 29 with the transfer split and the typed date.
TEST_F(HostGuiaModeloTest, ModeloDigitadoEscolheAGeometria) {
    const Resultado r = Host("imprimir ex_impressao_guia_transito_halvern 100 --saida " + Saida() +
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
    ComparaComOuro("ex_impressao_guia_transito_halvern", GUIDES_GOLDEN_DIR, "guia_halvern_modelo_3_5_itens.txt");
}

}  // namespace
