// The services other screens call on the order list, reached through a
// shown list: the registry check with the lookup double and with the list's
// own TF_SEFAZ against a stand-in gateway, the defaulting-customer check
// with the real password dialog, and the checks that read the list's state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/forms/u_login_confirmacao.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/approvals/testing/consulta_cadastro_dupla.hpp"
#include "sales/approvals/u_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tela_acoes_fixture.hpp"
#include "tests/core/conexao_papel.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"

namespace {

using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedido;
using telaacoes::TelaAcoesDb;
using testsupport::StandInReply;

// Calls the order list's service methods directly on an opened list, then compares what they
// return with the rows and fields they leave behind. The tests log in with Entra before Abre opens
// the list, and script dialog answers before the call that raises the dialog. The registry check
// gets its answers through the ConsultaCadastro pointer: a double first, then null, which sends
// the same call over HTTP to a local server. The defaulting-customer check runs on a derived
// fixture with a fixed clock and a second database login. Expectations build on earlier calls in
// the same test, so the order of steps matters.
constexpr const char* kOcorrencias =
    "SELECT count(*) FROM zavro_fin.ocorrencia_cliente WHERE codigo_cliente = 300 AND tipo_consulta = 'Z'";
// Both counts cover customer 300 alone. A row written for 301 would not show here; the double's
// call count is what proves 301 was not looked up.
constexpr const char* kBloqueios =
    "SELECT count(*) FROM zavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 300 AND tipo_motivo = '7'";

TEST_F(TelaAcoesDb, TheRegistryCheckAsksTheListsLookupAndKeepsItsAnswers) {
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    ASSERT_NE(f.F_SEFAZ, nullptr) << "made with the list";
    EXPECT_FALSE(f.F_SEFAZ->Visible());

    // With the double: a company customer is looked up, a person never.
    aprovacoes::testing::ConsultaCadastroDupla dupla;
    // The replies are used up in call order. The first call for 300 takes the first and gives "B";
    // 301 gives "H" without taking one, so the next call for 300 gets the second and gives "N".
    dupla.respostas = {{aprovacoes::kCadastroNaoHabilitado, "<retConsCad>1</retConsCad>"},
                       {aprovacoes::kCadastroNaoConsultado, ""}};
    f.ConsultaCadastro = &dupla;
    EXPECT_EQ(f.ConsultaSefazCliente(1, 300), "B");
    EXPECT_EQ(f.ConsultaSefazCliente(1, 301), "H");
    EXPECT_EQ(f.ConsultaSefazCliente(1, 300), "N");
    ASSERT_EQ(dupla.chamadas.size(), 2u);
    EXPECT_EQ(dupla.chamadas[0].CodigoEmpresa, 1);
    EXPECT_EQ(dupla.chamadas[0].CNPJ, "11111111000191");
    EXPECT_EQ(dupla.chamadas[0].UF, "SP");
    // Two lookups leave one occurrence and one block: the "N" answer wrote neither.
    EXPECT_EQ(Coluna(kOcorrencias), std::vector<std::string>{"1"});
    EXPECT_EQ(Coluna(kBloqueios), std::vector<std::string>{"1"});

    // With the list's own lookup against the company's gateway: an outage is
    // no answer and stores nothing; a rejection counts as enabled.
    f.ConsultaCadastro = nullptr;
    testsupport::StandInServer gateway;
    // The server's port is only known at run time, so the settings row is built from it; this row
    // is what leads the lookup to the local server.
    Executa("UPDATE zavro_fis.empresa SET cgc = '11222333000181' WHERE codigo_empresa = 1;"
            "INSERT INTO zavro_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
            "edoc_senha) VALUES (1, '127.0.0.1', '" + std::to_string(gateway.Port()) + "', 'G', 'u', 's')");
    const std::string caminho = "/ManagerAPIWeb/nfe/conscad";
    gateway.Route("GET", caminho, StandInReply(500, "falha", "text/plain"));
    EXPECT_EQ(f.ConsultaSefazCliente(1, 300), "N");
    EXPECT_EQ(Coluna(kOcorrencias), std::vector<std::string>{"1"});
    // Registering the same path again changes the reply for the next call.
    gateway.Route("GET", caminho,
                  StandInReply(200, respostas::Retorno("259", "Rejeicao: CNPJ da consulta nao cadastrado")));
    EXPECT_EQ(f.ConsultaSefazCliente(1, 300), "H");
    // One request for each of the two calls, so the failed one was not retried.
    EXPECT_EQ(gateway.RequestCount(), 2u);
    // One row from the double's "B" plus one from the rejection. The block count stays at 1
    // because "H" blocks nobody.
    EXPECT_EQ(Coluna(kOcorrencias), std::vector<std::string>{"2"});
    EXPECT_EQ(Coluna(kBloqueios), std::vector<std::string>{"1"});
    // The newest row is the rejection's. The stored file is bytes, so it is decoded before the
    // search, and PostgreSQL writes a true result as "t".
    EXPECT_EQ(Coluna("SELECT position('<cStat>259</cStat>' IN convert_from(arquivo, 'UTF8')) > 0 "
                     "FROM zavro_fin.ocorrencia_cliente ORDER BY sequencial_ocorrencia_cliente DESC LIMIT 1"),
              std::vector<std::string>{"t"});

    // Freed with the list.
    forms::WeakRef<aprovacoes::TF_SEFAZ> sefaz(f.F_SEFAZ);
    // The weak reference has to be taken before this reset; f must not be used after it.
    lista.reset();
    EXPECT_FALSE(sefaz);
}

class InadimplenteTela : public TelaAcoesDb {
protected:
    // The SQL in SetUp spells this name out again, so the two must change together.
    static constexpr const char* kSupervisor = "TELA_LIBERA";
    static constexpr const char* kSenha = "Boi-Gordo_42";

    void SetUp() override {
        TelaAcoesDb::SetUp();
        // With today fixed at 31 March 2026, the title due on 12 March is 19 days overdue whenever
        // the test runs.
        relogio_ = std::make_unique<rtl::ScopedClock>(
            std::make_shared<rtl::FixedClock>(rtl::EncodeDateTime(2026, 3, 31, 10, 0, 0, 0)));
        testcore::RepeteNaCorridaDePapeis([&] {
            testsupport::database().login_role(kSupervisor, kSenha);
            return 0;
        });
        // Customer 300 gets the only title inserted here, left open by its null data_baixa; 301
        // gets none and serves as the customer without debts.
        Executa(R"SQL(
UPDATE zavro_ven.parametros SET valida_cliente_dev_romaneio = 1;
UPDATE zavro_fin.especie_cobranca SET tipo = 'CO';
INSERT INTO zavro_rh.funcionario (username, permite_cliente_dev_romaneio) VALUES ('TELA_LIBERA', 1);
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, codigo_empresa_local,
                                      id_especie_cobranca, data_vencimento, data_baixa)
VALUES (1, 300, 1, 1, '2026-03-12', NULL);
)SQL");
    }
    // The base teardown still runs under the fixed clock, which is released last.
    void TearDown() override {
        TelaAcoesDb::TearDown();
        relogio_.reset();
    }

private:
    std::unique_ptr<rtl::ScopedClock> relogio_;
};

TEST_F(InadimplenteTela, ADefaultingCustomerNeedsASecondUserThroughThePasswordDialog) {
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    const char* pergunta = "O cliente \"300 - CLIENTE A LTDA\" possui título vencido desde 12/03/2026.";

    // Cancelled: not connected, nothing set.
    user.AnswerDialog(forms::mrYes, pergunta);
    // The script runs while the dialog is open, the only time the global pointer is expected to be
    // set.
    user.OnModal<formularios::TF_Login_Confirmacao>([&](formularios::TF_Login_Confirmacao& d) {
        EXPECT_EQ(formularios::F_Login_Confirmacao, &d);
        user.PressKey(*d.Usuario, forms::VK_ESCAPE);
    });
    EXPECT_FALSE(f.validaClienteInadimplenteRomaneio(300, 1));
    EXPECT_EQ(formularios::F_Login_Confirmacao, nullptr);
    // Checked before any successful login, because the field keeps its value between calls.
    EXPECT_EQ(f.usuarioInclusaoRomaneio, "");

    // A supervisor holding the right: his name goes with the order.
    user.AnswerDialog(forms::mrYes, pergunta);
    user.OnModal<formularios::TF_Login_Confirmacao>([&](formularios::TF_Login_Confirmacao& d) {
        user.Fill(*d.Usuario, kSupervisor);
        user.Type(*d.Senha, kSenha);
        user.Click(*d.B_OK);
    });
    EXPECT_TRUE(f.validaClienteInadimplenteRomaneio(300, 1));
    EXPECT_EQ(formularios::F_Login_Confirmacao, nullptr);
    EXPECT_EQ(f.usuarioInclusaoRomaneio, kSupervisor);
    EXPECT_GT(f.dataInclusaoRomaneio, 0);

    // A customer without overdue debts: the session's user, no question.
    EXPECT_TRUE(f.validaClienteInadimplenteRomaneio(301, 1));
    // Replaces the supervisor's name left by the previous call.
    EXPECT_EQ(f.usuarioInclusaoRomaneio, telaacoes::kTudo);
    // One question for each of the two calls for 300; the third call added none.
    EXPECT_EQ(user.Dialogs().size(), 2u);
}

TEST_F(TelaAcoesDb, TheOtherServicesReadTheListsCurrentOrderParametersAndOrigin) {
    // Orders already on list 55 take their own key as freight mode, then 126 joins with mode 1, so
    // the list mixes modes.
    Executa(R"SQL(
UPDATE zavro_ven.parametros SET validar_tipo_frete_romaneio = 1;
UPDATE zavro_ven.pedido SET codigo_modalidade_frete = sequencial_pedido WHERE sequencial_romaneio = 55;
UPDATE zavro_ven.pedido SET sequencial_romaneio = 55, codigo_modalidade_frete = 1 WHERE sequencial_pedido = 126;
)SQL");
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);

    // Two freight modes on load list 55: refused in the list's own box.
    user.AnswerDialog(forms::mrOk, "Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete");
    EXPECT_FALSE(f.ValidaTipoFretePedidoRomaneio(55));
    EXPECT_EQ(user.LastDialog().caption, "Atenção");
    EXPECT_TRUE(f.ValidaTipoFretePedidoRomaneio(56));

    // The reserved number of the order being edited.
    Foca(user, 125);
    // The edits stay unposted until the Cancel below, so the service has to read them from the
    // current record's buffer.
    f.MainTable.Edit();
    f.MainTable.FieldByName("NUMERO_RESERVADO_NOTA").AsFloat(5001);
    f.MainTable.FieldByName("SERIE_RESERVADO_NOTA").AsString("1");
    f.geraRegistroNumeroReservado();
    // No WHERE clause: the table must hold exactly this one row.
    EXPECT_EQ(Coluna("SELECT sequencial_pedido || ':' || serie || ':' || numero_inicial || ':' || motivo "
                     "FROM zavro_mat.inutilizacao_nfe"),
              std::vector<std::string>{"125:1:5001:Numeração Reservada para o Pedido 125"});

    // A re-invoicing list marks the order's origin.
    f.MarcaOrigemRefaturamento(f.MainTable);
    // The same call runs before and after origem is set, showing that the list's origin decides
    // the mark.
    EXPECT_NE(f.MainTable.FieldByName("ORIGEM").AsString(), "R");
    f.origem = "BO";
    f.MarcaOrigemRefaturamento(f.MainTable);
    EXPECT_EQ(f.MainTable.FieldByName("ORIGEM").AsString(), "R");
    // Drops the reserved number and the origin mark from the record.
    f.MainTable.Cancel();

    EXPECT_EQ(f.verificaPedidoTemRoteirizador(1, 125), (pedidos::TRetornoPedido{31, 501}));
}

}  // namespace
