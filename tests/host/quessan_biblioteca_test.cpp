// The Quessan certificate printed end to end: the built library loaded as
// the host loads it, the host's certificate form prepared by the host's own
// code over the ERP schema, the export called with the address of the
// host's variable, and the pages compared with the golden pages composed by
// hand from the layout's tables (tests/printing/certificates/golden).
//
// The schema rows (cenario_por_pedido.hpp) give, through the host's
// queries, the items rows of those pages: products "CORTE CONGELADO 01" ...
// each invoiced with 1.234,500 kg in 50 boxes on invoice 4711; the
// customer's consignee and destination; sender, shipper, city and
// inspection number of the company; plate, seal and boarding point of the
// load list. The library's clock reads 20 August 2026.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/host/cenario_por_pedido.hpp"

namespace {

using namespace teste_por_pedido;

constexpr const char* kExportacao = "ex_impressao_certificado_sanitario_quessan";

// 135 characters: with "OBS: " in front, one slice of 132 and one of 8.
const char* const kObservacaoPedido =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. TRANSPORTAR SOB "
    "REFRIGERACAO CONSTANTE 0 A 4 C.";

struct CasoQuessan {
    const char* nome;
    const char* golden;
    int itens;
    bool comestivel;
    const char* observacao;  // the order's certificate observation, shown by DBMemo1 ("" none)
    std::function<void(TF_CertificadoInspecao&)> usuario;
};
void PrintTo(const CasoQuessan& caso, std::ostream* os) { *os << caso.nome; }

class QuessanBibliotecaTest : public PorPedidoBibliotecaTest, public ::testing::WithParamInterface<CasoQuessan> {
protected:
    QuessanBibliotecaTest() : PorPedidoBibliotecaTest(kRelogio) {}

    // The company (trade name "CALBRIO") and order 100 with `itens`
    // products (cenario_por_pedido.hpp); order 200 of the same load list
    // with a lot (4998), not in the document.
    void Cenario(int itens, bool comestivel, const std::string& observacao) {
        Prepara({.itens = itens, .comestivel = comestivel, .observacao = observacao, .nome_fantasia = "CALBRIO"});
        testsupport::database().exec(R"SQL(
            INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
              VALUES (200, 1, 10, 1);
            INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
              VALUES (2999, 200, 1001);
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (2999, 2999);
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) VALUES (4998, 2999, '1234');
        )SQL");
    }

    // The host's road around the export; the trade name the host's items
    // query gives, read before the user types.
    std::string Imprime(const std::vector<double>& pedidos,
                        const std::function<void(TF_CertificadoInspecao&)>& usuario) {
        return PorPedidoBibliotecaTest::Imprime(kExportacao, pedidos, [&](TF_CertificadoInspecao& f) {
            nome_fantasia_ = f.Q_ItensImpressao->FieldByName("NOME_FANTASIA").AsString();
            if (usuario) usuario(f);
        });
    }

    std::string nome_fantasia_;
};

TEST_P(QuessanBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoQuessan& c = GetParam();
    Cenario(c.itens, c.comestivel, c.observacao);
    ASSERT_EQ(Imprime({100}, c.usuario), "");
    EXPECT_EQ(nome_fantasia_, "CALBRIO") << "the company's trade name in the host's items query";

    ASSERT_NO_FATAL_FAILURE(ComparaComOuro("RDprint1", CERTIFICATES_GOLDEN_DIR, c.golden));

    // Every lot of the document's order under the company's inspection
    // number carries the document; another service's lot and the lot of an
    // order outside the document keep theirs.
    EXPECT_EQ(Lote(4001), "C " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4000 + c.itens), "C " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4999), "X 7");
    EXPECT_EQ(Lote(4998), "- -");
}

INSTANTIATE_TEST_SUITE_P(
    Quessan, QuessanBibliotecaTest,
    ::testing::Values(
        CasoQuessan{"comestivel_tres_itens", "quessan_comestivel_3_itens.txt", 3, true, "",
                    [](TF_CertificadoInspecao& f) {
                        f.edSerie->SetText("1");
                        f.edGrau1->SetText("-18");
                        f.AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
                    }},
        CasoQuessan{"comestivel_onze_itens_e_observacao_do_pedido", "quessan_comestivel_11_itens.txt", 11, true,
                    kObservacaoPedido, [](TF_CertificadoInspecao& f) { f.edVias->SetText("3"); }},
        CasoQuessan{"nao_comestivel_desdobrado", "quessan_nao_comestivel_3_itens.txt", 3, false, "",
                    [](TF_CertificadoInspecao& f) {
                        f.CheckBox2->SetChecked(true);
                        f.edtRemetente->SetText("REMETENTE TRANSF");
                        f.edtEmbarcador->SetText("EMBARCADOR TRANSF");
                        f.edtMarca->SetText("MARCA TRANSF");
                        f.edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
                        f.edVias->SetText("2");
                    }}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
