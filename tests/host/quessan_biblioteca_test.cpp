// The Quessan certificate printed end to end: the built library loaded as
// the host loads it, the host's certificate form prepared by the host's own
// code over the ERP schema, the export called with the address of the
// host's variable, and the pages compared with the golden pages composed by
// hand from the layout's tables (tests/printing/certificates/golden).
//
// The schema rows give, through the host's queries, the items rows of those
// pages: products "CORTE CONGELADO 01" ... each invoiced with 1.234,500 kg
// in 50 boxes on invoice 4711; the customer's consignee and destination;
// sender, shipper, city and inspection number of the company; plate, seal
// and boarding point of the load list. The library's clock reads 20 August
// 2026.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/formulario_certificado.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/data/database.hpp"
#include "platform/rtl/datetime.hpp"
#include "tests/deliverables/biblioteca_carregada.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace {

using certificados::TF_CertificadoInspecao;
using teste_bibliotecas::Biblioteca;
using teste_bibliotecas::BibliotecaTest;
using teste_bibliotecas::ErroDe;
using teste_bibliotecas::FnImpressao;

constexpr int kNumeroDocumento = 4521;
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

class QuessanBibliotecaTest : public BibliotecaTest, public ::testing::WithParamInterface<CasoQuessan> {
protected:
    void SetUp() override {
        // The library's local clock is read from the environment as it loads.
        setenv("DOVR_TEST_CLOCK", "2026-08-20 15:00:00", 1);
        BibliotecaTest::SetUp();
    }
    void TearDown() override {
        unsetenv("DOVR_TEST_CLOCK");
        BibliotecaTest::TearDown();
    }

    // Company 1 (inspection number 1234), customer 10, load list 1; order
    // 100 invoiced on invoice 500 with `itens` products, each with its lot
    // under 1234, the first also with a lot of another service (4999); order
    // 200 of the same load list with a lot (4998), not in the document.
    void Cenario(int itens, bool comestivel, const std::string& observacao) {
        using testsupport::quote_literal;
        auto& db = testsupport::database();
        db.exec(R"SQL(
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, nome_fantasia, remetente, cidade, uf, sif)
              VALUES (1, 'CALBRIO EMBARCADORA', 'CALBRIO', 'CALBRIO REMETENTE', 'CHAPECÓ', 'SC', '1234');
            INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
              VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP');
            INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, placa_carreta, numero_lacre, local_expedicao)
              VALUES (1, 1, 'ABC1D23', 'XYZ9K87', 'L-778899', 'CHAPECO - SC');
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, nr_nf, data_emissao, marca)
              VALUES (500, 100, 1, 10, 1, 4711, '2026-03-05', 'CALBRIO');
            INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
              VALUES (200, 1, 10, 1);
            INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
              VALUES (2999, 200, 1001);
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (2999, 2999);
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) VALUES (4998, 2999, '1234');
        )SQL");
        db.exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
                " observacao_certificado) VALUES (100, 1, 10, 1, " +
                (observacao.empty() ? std::string("NULL") : quote_literal(observacao)) + ")");
        for (int i = 1; i <= itens; ++i) {
            char descricao[32];
            std::snprintf(descricao, sizeof descricao, "CORTE CONGELADO %02d", i);
            const std::string produto = std::to_string(1000 + i), item = std::to_string(2000 + i),
                              lote = std::to_string(4000 + i);
            db.exec("INSERT INTO zavro_ven.produto (sequencial_produto, descricao, descricao_certificado, especie_volume,"
                    " comestivel) VALUES (" + produto + ", 'CORTE', " + quote_literal(descricao) + ", 'CAIXA', " +
                    (comestivel ? "1" : "0") + ")");
            db.exec("INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)"
                    " VALUES (500, " + produto + ", 1234.5, 50)");
            db.exec("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
                    " VALUES (" + item + ", 100, " + produto + ")");
            db.exec("INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (" +
                    item + ", " + item + ")");
            db.exec("INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) VALUES (" +
                    lote + ", " + item + ", '1234')");
        }
        db.exec("INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento,"
                " numero_documento) VALUES (4999, 2001, '999', 'X', 7)");
    }

    // What the host does around an export: the orders into key 0, its form
    // prepared, the job open, the export called with the address of its
    // variable, the job closed. Returns the exception text ("" none).
    std::string Imprime(const std::vector<double>& pedidos,
                        const std::function<void(TF_CertificadoInspecao&)>& usuario) {
        Biblioteca biblioteca(teste_bibliotecas::kDovrantis);
        biblioteca.DBSync(Conexao());
        data::TDatabase banco("Data_Base");
        banco.SetHandle(Conexao());
        charprint::Trabalho trabalho;
        auto* form = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho);
        std::string erro = ErroDe([&] {
            const double empresa = host::PreencheClausulaIn(pedidos);
            host::PreparaCertificado(*form, {.empresa = empresa,
                                             .numero_documento = kNumeroDocumento,
                                             .quantidade_pedidos = static_cast<int>(pedidos.size())});
            nome_fantasia_ = form->Q_ItensImpressao->FieldByName("NOME_FANTASIA").AsString();
            if (usuario) usuario(*form);
            trabalho.Abrir(kExportacao);
            void* variavel_do_host = form;
            biblioteca.Rotina<FnImpressao>(kExportacao)(&variavel_do_host);
        });
        if (trabalho.aberto()) impressao_ = trabalho.Fechar();
        form->Free();
        biblioteca.LibExit();
        return erro;
    }

    std::string Lote(int id) {
        return Sql("SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')"
                   " FROM zavro_pcp.lote_entrada WHERE id_lote_entrada = " + std::to_string(id))
            .at(0)
            .value_or("?");
    }

    charprint::Impressao impressao_;
    std::string nome_fantasia_;
};

TEST_P(QuessanBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoQuessan& c = GetParam();
    Cenario(c.itens, c.comestivel, c.observacao);
    ASSERT_EQ(Imprime({100}, c.usuario), "");
    EXPECT_EQ(nome_fantasia_, "CALBRIO") << "the company's trade name in the host's items query";

    const std::string impresso = charprint::texto_simples(impressao_.documento("RDprint1"));
    ASSERT_NO_FATAL_FAILURE(certificados::teste::ComparaComPaginaDeOuro(
        impresso, std::string(CERTIFICATES_GOLDEN_DIR) + "/" + c.golden,
        std::string(HOST_TEST_OUTPUT_DIR) + "/biblioteca-" + c.golden));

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
