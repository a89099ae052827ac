// The Calbrio certificates printed end to end: the built library loaded as
// the host loads it, the host's certificate form prepared by the host's own
// code over the ERP schema, the export called with the address of the
// host's variable, and the pages compared with the hand-checked golden pages
// of the layouts (tests/printing/certificates/golden).
//
// The schema rows (cenario_por_pedido.hpp) give, through the host's
// queries, exactly the items rows of those golden pages: products "CORTE
// CONGELADO 01" ... each invoiced with 1.234,500 kg in 50 boxes on invoice
// 4711 of 5 March 2026; the consignee and destination of the customer;
// sender, shipper, city and inspection number of the company; plates, seal
// and boarding point of the load list.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "tests/host/cenario_por_pedido.hpp"

namespace {

using namespace teste_por_pedido;

const char* const kObservacaoPedido =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. TRANSPORTAR SOB "
    "REFRIGERACAO CONSTAN";

// One golden page set and how the user left the form before the print.
struct CasoCertificado {
    const char* nome;
    const char* exportacao;
    const char* golden;
    int itens;
    bool comestivel;
    const char* observacao;              // the order's certificate observation ("" none)
    const char* estabelecimento_origem;  // the company's ("" none)
    const char* relogio;                 // the library's local clock ("" the system's)
    std::function<void(TF_CertificadoInspecao&)> usuario;
};
void PrintTo(const CasoCertificado& caso, std::ostream* os) { *os << caso.nome; }

class CertificadoBibliotecaTest : public PorPedidoBibliotecaTest {
protected:
    using PorPedidoBibliotecaTest::PorPedidoBibliotecaTest;

    // Order 100 with `itens` products, its observation, and the company's
    // origin establishment.
    void Cenario(int itens, bool comestivel, const std::string& observacao, const std::string& estabelecimento) {
        Prepara({.itens = itens, .comestivel = comestivel, .observacao = observacao,
                 .estabelecimento_origem = estabelecimento});
    }
};

class GoldenBibliotecaTest : public CertificadoBibliotecaTest,
                             public ::testing::WithParamInterface<CasoCertificado> {
protected:
    GoldenBibliotecaTest() : CertificadoBibliotecaTest(GetParam().relogio) {}
};

TEST_P(GoldenBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoCertificado& c = GetParam();
    Cenario(c.itens, c.comestivel, c.observacao, c.estabelecimento_origem);
    ASSERT_EQ(Imprime(c.exportacao, {100}, c.usuario), "");

    ASSERT_NO_FATAL_FAILURE(ComparaComOuro("RDprint1", CERTIFICATES_GOLDEN_DIR, c.golden));

    // Every printed product's lot under the company's inspection number
    // carries the document; the lot of another service keeps its own.
    EXPECT_EQ(Lote(4001), "C " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4000 + c.itens), "C " + std::to_string(kNumeroDocumento));
    EXPECT_EQ(Lote(4999), "X 7");
}

INSTANTIATE_TEST_SUITE_P(
    Calbrio, GoldenBibliotecaTest,
    ::testing::Values(
        CasoCertificado{"Calbrio_comestivel_tres_itens", "ex_impressao_certificado_sanitario_calbrio",
                        "calbrio_comestivel_3_itens.txt", 3, true, "", "", "",
                        Tipico},
        CasoCertificado{"Calbrio_outra_quinze_itens_e_observacao", "ex_impressao_certificado_sanitario_calbrio",
                        "calbrio_outra_15_itens_observacao.txt", 15, false, kObservacaoPedido,
                        "FRIGORIFICO CALBRIO UNIDADE 2", "",
                        [](TF_CertificadoInspecao& f) {
                            f.Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
                            f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                        }},
        CasoCertificado{"Narvic_desdobramento", "ex_impressao_certificado_sanitario_calbrio_narvic",
                        "narvic_desdobramento_observacao_curta.txt", 2, true, "", "", "2026-08-20 15:00:00",
                        [](TF_CertificadoInspecao& f) {
                            f.Memo1->SetText("A");
                            Desdobrado(f);
                            f.edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
                            f.edit_notas->SetText("900 a 905");
                            f.edVias->SetText("2");
                        }},
        CasoCertificado{"Oltruva_dezessete_itens_diversos", "ex_impressao_certificado_sanitario_calbrio_oltruva",
                        "oltruva_comestivel_17_itens_diversos.txt", 17, true, "", "", "",
                        [](TF_CertificadoInspecao& f) {
                            // The host's reference values, as another selection of orders would leave them.
                            f.QuantidadeSelecionada = 2;
                            f.ConsignatarioInicial = "OUTRO CLIENTE";
                            f.DestinoInicial = "CURITIBA - PR";
                            f.edGrau1->SetText("2");
                            f.edGrau2->SetText("GRAUS C");
                            f.edVias->SetText("1");
                            f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 3, 5));
                        }},
        CasoCertificado{"Vellos_nao_comestivel", "ex_ImpressaoCertificadoSanitarioCalbrioVellos",
                        "vellos_outra_3_itens.txt", 3, false, "", "", "2026-12-17 00:00:00",
                        Tipico}),
    [](const auto& info) { return std::string(info.param.nome); });

// The host's form as the contract leaves it before the call: its queries
// open on the orders, the chosen orders selected in the grid, the first
// items row as reference, the page large enough for the layouts.
TEST_F(CertificadoBibliotecaTest, HostPreparaOFormularioComoOContratoPede) {
    Cenario(3, true, "OBS DO PEDIDO", "");
    data::TDatabase banco("Data_Base");
    banco.SetHandle(Conexao());
    charprint::Trabalho trabalho;
    auto* form = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho);
    const double empresa = host::PreencheClausulaIn({100, 300});
    EXPECT_EQ(empresa, 1);
    host::PreparaCertificado(*form, {.empresa = empresa, .numero_documento = 77, .quantidade_pedidos = 2});

    EXPECT_EQ(form->Q_Empresa->FieldByName("CIDADE").AsString(), "CHAPECÓ - SC");
    EXPECT_EQ(form->Q_Empresa->FieldByName("NOME_EMPRESA").AsString(), "CALBRIO EMBARCADORA");
    EXPECT_EQ(form->Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger(), 0);
    EXPECT_EQ(form->Q_Verifica_Imprime_Dados->FieldByName("SOMA_FRETE_NOTA").AsInteger(), 0);
    EXPECT_EQ(form->Q_Pedidos->RecordCount(), 2);
    EXPECT_EQ(form->DBGrid2->SelectedRows().size(), 2u);
    EXPECT_EQ(form->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 100);
    EXPECT_EQ(form->Q_Pedidos->FieldByName("OBSERVACAO_CERTIFICADO").AsString(), "OBS DO PEDIDO");
    EXPECT_EQ(form->Q_ItensImpressao->RecordCount(), 3);
    EXPECT_EQ(form->Q_ItensImpressao->FieldByName("DESCRICAO").AsString(), "CORTE CONGELADO 01");
    EXPECT_EQ(form->Q_ItensImpressao->FieldByName("PLACAS").AsString(), "ABC1D23/XYZ9K87");
    EXPECT_EQ(form->Q_ItensImpressao->FieldByName("NOTAS").AsString(), "4711");
    EXPECT_EQ(form->Q_SIF->RecordCount(), 2);
    EXPECT_EQ(form->Q_SIF->FieldByName("SIF").AsString(), "1234");
    EXPECT_EQ(form->ConsignatarioInicial, "SUPERMERCADO BOA COMPRA LTDA");
    EXPECT_EQ(form->DestinoInicial, "SAO PAULO - SP");
    EXPECT_DOUBLE_EQ(form->PesoRodape, 3 * 1234.5);
    EXPECT_DOUBLE_EQ(form->QuantidadeRodape, 150);
    EXPECT_EQ(form->NumeroDocumento, 77);
    EXPECT_EQ(form->QuantidadeSelecionada, 2);
    EXPECT_GE(form->RDprint1->TamanhoQteLinhas(), 53);
    EXPECT_GE(form->RDprint1->TamanhoQteColunas(), 160);
    form->Free();
}

// Orders the host cannot print from are refused before anything runs.
TEST_F(CertificadoBibliotecaTest, PedidoInexistenteOuDeOutraEmpresaERecusado) {
    Cenario(1, true, "", "");
    testsupport::database().exec(
        "INSERT INTO zavro_fis.empresa (codigo_empresa) VALUES (2);"
        "INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa) VALUES (400, 2)");
    data::TDatabase banco("Data_Base");
    banco.SetHandle(Conexao());
    EXPECT_EQ(ErroDe([] { host::PreencheClausulaIn({100, 999}); }), "o pedido 999 não existe");
    EXPECT_EQ(ErroDe([] { host::PreencheClausulaIn({100, 400}); }),
              "os pedidos de um certificado devem ser de uma só empresa");
}

// An order without invoiced products: the library shows the message, aborts
// silently into the host, prints nothing and marks no lot.
TEST_F(CertificadoBibliotecaTest, PedidoSemProdutosMostraAMensagemEAbortaNoHost) {
    Cenario(2, true, "", "");
    ImprimeSemProdutos("ex_impressao_certificado_sanitario_calbrio");
    EXPECT_EQ(Lote(4002), "- -");
}

}  // namespace
