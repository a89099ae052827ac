// The expedition check dialog over a stand-in gateway, through the scripted
// user: the golden report (text and colours) of a load list mixing every case,
// the rows it leaves, one check per showing with repaints between orders, the
// error of the order selection, and the release of a load list with orders
// not looked up (the session user's right, then a password on the test
// cluster, where every login asks for a scram password).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_expedicao_login.hpp"
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"
#include "tests/sales/approvals/servicos_simulados.hpp"

namespace {

using aprovacoes::TF_ExpedicaoLogin;
using aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz;
using forms::testing::ScriptedUser;
using testsupport::StandInReply;
using testsupport::StandInServer;
using namespace servicos;

using Dialogo = TF_ExpedicaoNovoConsultaClienteSefaz;

// Turns a coloured report into plain strings such as "verde |    2001|...", so that one vector
// comparison checks order, text and colour together. A colour outside the three known ones becomes
// "outra cor ", which makes a golden comparison fail instead of passing as black.
std::vector<std::string> Linhas(const forms::TRichEdit& relatorio) {
    std::vector<std::string> linhas;
    for (const auto& l : relatorio.ColoredLines())
        linhas.push_back(std::string(l.color == forms::clBlack   ? "preto "
                                     : l.color == forms::clGreen ? "verde "
                                     : l.color == forms::clRed   ? "vermelho "
                                                                 : "outra cor ") +
                         l.text);
    return linhas;
}

class TelaVerificacaoTest : public AprovacoesDbTest {
protected:
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        Gateway("127.0.0.1", std::to_string(gateway_.Port()));
        // The flag decides whether an order is checked: NULL (category 1) counts as yes and 0
        // (category 2) as no. List 60 uses only category 1 and list 61 only category 2.
        exec(
            "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, consulta_sit_cliente_sefaz) "
            "VALUES (1, NULL), (2, 0)");
        exec("INSERT INTO zavro_ven.romaneio (sequencial_romaneio, local_expedicao) VALUES (60, 'F'), (61, 'F')");
        // One customer per outcome: 201 enabled, 202 already blocked, 203 a person, 204 not
        // enabled and without a trade name, 205 rejected by the registry, 206 met by a server
        // error, 207 enabled but with an order that cannot be updated, 208 enabled and reached
        // after that failure.
        exec(
            "INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, uf, nome_fantazia, tipo_pessoa) VALUES "
            "(201, '20000000000201', 'MT', 'FRIGORÍFICO E AÇOUGUE DO TRABALHADOR', 'J'), "
            "(202, '20000000000202', 'MT', 'BLOQUEADA', 'J'), (203, '20300000000', 'MT', 'PESSOA FÍSICA', 'F'), "
            "(204, '20000000000204', 'GO', NULL, 'J'), (205, '20000000000205', 'MT', 'REJEITADA', 'J'), "
            "(206, '20000000000206', 'MT', 'FORA DO AR', 'J'), (207, '20000000000207', 'MT', 'PEDIDO TRAVADO', 'J'), "
            "(208, '20000000000208', 'MT', 'DEPOIS DA FALHA', 'J')");
        // The seeded block leaves motivo NULL, so a later query on "motivo IS NOT NULL" finds only
        // the blocks written by the check itself.
        exec(
            "INSERT INTO zavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) "
            "VALUES (1, 202, localtimestamp(0) - interval '1 day', 'B')");
        // Customer 204 has two orders, 2004 and 2005, to show that the block written for the first
        // one already holds for the second. Order 123456789 sorts last, so it follows the failing
        // 2008, and its nine digits overflow the eight-character column.
        exec(
            "INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, "
            "sequencial_categoria_pedido, sequencial_romaneio) VALUES "
            "(2001, 1, 201, 1, 60), (2002, 1, 202, 1, 60), (2003, 1, 203, 1, 60), (2004, 1, 204, 1, 60), "
            "(2005, 1, 204, 1, 60), (2006, 1, 205, 1, 60), (2007, 1, 206, 1, 60), (2008, 1, 207, 1, 60), "
            "(123456789, 1, 208, 1, 60), (2010, 1, 201, 2, 61)");
        // the order whose situation cannot be written
        exec(
            "CREATE FUNCTION zavro_ven.teste_trava_pedido() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.sequencial_pedido = 2008 THEN RAISE EXCEPTION 'pedido travado'; END IF; RETURN NEW; END $$");
        // Fires on updates only, so the order rows go in normally and 2008 fails at the moment the
        // check writes its situation. Other orders pass through with RETURN NEW.
        exec(
            "CREATE TRIGGER teste_trava_pedido BEFORE UPDATE ON zavro_ven.pedido FOR EACH ROW "
            "EXECUTE FUNCTION zavro_ven.teste_trava_pedido()");

        const std::string rejeicao =
            respostas::Retorno("259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
        // Answers are keyed by CNPJ. 202 and 203 have no entry because the check must settle them
        // without asking the gateway.
        gateway_.Route("GET", kCaminhoGateway,
                       GatewayPorCnpj({{"20000000000201", StandInReply(200, respostas::UmCadastro("1"))},
                                       {"20000000000204", StandInReply(200, respostas::UmCadastro("0"))},
                                       {"20000000000205", StandInReply(200, rejeicao)},
                                       {"20000000000206", StandInReply(500, "falha interna", "text/plain")},
                                       {"20000000000207", StandInReply(200, respostas::UmCadastro("1"))},
                                       {"20000000000208", StandInReply(200, respostas::UmCadastro("1"))}}));
        dialogo_ = forms::CreateOwned<Dialogo>(nullptr);
    }

    // The CNPJs asked for, in the order the requests arrived, so a repeated or unexpected lookup
    // shows up in the comparison.
    std::vector<std::string> Consultados() {
        std::vector<std::string> cnpjs;
        for (const auto& pedido : gateway_.Requests()) cnpjs.push_back(pedido.Query("CNPJConsCad"));
        return cnpjs;
    }

    ScriptedUser user;
    StandInServer gateway_;
    forms::Owned<Dialogo> dialogo_;
};

TEST_F(TelaVerificacaoTest, ALoadListMixingEveryCaseGivesTheGoldenReportItsResultsAndRows) {
    // What the window had reached when the message queue ran. Here pedidos counts gateway
    // requests, not the orders of the load list.
    struct Repintura {
        std::size_t pedidos;
        std::size_t linhas;
        int posicao;
    };
    std::vector<Repintura> repinturas;
    // Posted before the dialog opens, so it runs the first time the check lets pending messages
    // through. The snapshot then tells at which point of the work that happened.
    forms::Application().Post([&] {
        repinturas.push_back({gateway_.RequestCount(), dialogo_->redtResultado->ColoredLines().size(),
                              dialogo_->barraProgressoConsulta->Position});
    });

    std::vector<std::string> relatorio;
    // The handler has to be registered before gerenciaConsultaClienteSefaz, because that call
    // stays inside the modal loop until the handler closes the form. By the time the handler runs,
    // the check has finished and the report is complete.
    user.OnModal<Dialogo>([&](Dialogo& f) {
        relatorio = Linhas(*f.redtResultado);
        EXPECT_EQ(f.lblConsultandoRomaneio->Caption(), "Consultando o Romaneio... 60");
        // List 60 has nine orders: 2001 to 2008 and 123456789. The failing 2008 advances the bar
        // too, so the position also ends at 9.
        EXPECT_EQ(f.barraProgressoConsulta->Max, 9);
        EXPECT_EQ(f.barraProgressoConsulta->Position, 9);
        EXPECT_TRUE(f.redtResultado->ReadOnly);
        EXPECT_EQ(f.redtResultado->Font.Name, "Lucida Console");

        // activated again when a message closes: the check does not run twice
        user.AnswerDialog(forms::mrOk, "lido");
        // Closing the message gives activation back to the dialog. If the check were tied to every
        // activation, the report would be written again and the comparison below would differ.
        user.Do(&f, [] { forms::ShowMessage("lido"); });
        EXPECT_EQ(Linhas(*f.redtResultado), relatorio);
        // Ends the modal loop, which lets gerenciaConsultaClienteSefaz return to the test.
        user.PressKey(forms::VK_ESCAPE);
    });
    dialogo_->gerenciaConsultaClienteSefaz(60);

    // Names are cut or padded to 22 characters, so 201 keeps "FRIGORÍFICO E AÇOUGUE " with its
    // trailing space. Order 2005 reads NAO CONSULTADO yet SIM because 2004 had just blocked the
    // same customer. The error line takes the place of the line of 2008, and the loop goes on to
    // the next order. The nine-digit order makes its line one character wider instead of losing a
    // digit.
    EXPECT_EQ(relatorio, (std::vector<std::string>{
                             "preto +--------+-------------------------------+-----------------+------------+",
                             "preto | PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |",
                             "preto +--------+-------------------------------+-----------------+------------+",
                             "verde |    2001|     201-FRIGORÍFICO E AÇOUGUE | HABILITADO      |     NÃO    |",
                             "vermelho |    2002|     202-BLOQUEADA             | NAO CONSULTADO  |     SIM    |",
                             "verde |    2003|     203-PESSOA FÍSICA         | HABILITADO      |     NÃO    |",
                             "vermelho |    2004|     204-                      | BLOQUEADO       |     SIM    |",
                             "vermelho |    2005|     204-                      | NAO CONSULTADO  |     SIM    |",
                             "verde |    2006|     205-REJEITADA             | ISENTO          |     NÃO    |",
                             "preto |    2007|     206-FORA DO AR            | NAO CONSULTADO  |     NÃO    |",
                             "vermelho ***ERRO NA CONSULTA A SEFAZ***",
                             "verde |123456789|     208-DEPOIS DA FALHA       | HABILITADO      |     NÃO    |",
                             "preto +--------+-------------------------------+-----------------+------------+",
                         }));
    EXPECT_TRUE(dialogo_->bloqueado);
    // One entry per blocked order, not per customer, joined by a carriage return: 202 comes from
    // order 2002, and 204 twice, from 2004 and 2005.
    EXPECT_EQ(dialogo_->sMsg, "202\r204\r204");
    // Only 206 counts. The orders of 202 and 204 shown as NAO CONSULTADO are blocked instead, and
    // 207 had already been found enabled when its update failed.
    EXPECT_EQ(dialogo_->qtdeNaoConsultado, 1);
    // 204 appears once although it has two orders, since the second one finds the customer
    // blocked.
    EXPECT_EQ(Consultados(), (std::vector<std::string>{"20000000000201", "20000000000204", "20000000000205",
                                                       "20000000000206", "20000000000207", "20000000000208"}))
        << "blocked customers and persons never reach the gateway";

    // the window repainted once the first order was done, not inside its lookup
    ASSERT_EQ(repinturas.size(), 1u);
    // One request, four lines (three of heading plus order 2001) and position 1 together place the
    // repaint after the first order was finished and before the second was asked.
    EXPECT_EQ(repinturas[0].pedidos, 1u);
    EXPECT_EQ(repinturas[0].linhas, 4u);
    EXPECT_EQ(repinturas[0].posicao, 1);

    // The stored file name is the CNPJ, this date as ddmmyyyy, and ".xml".
    const std::string hoje = rtl::FormatDateTime("ddmmyyyy", rtl::Now());
    // One occurrence per customer looked up, so 202 and 203 have none. 206 gets the connection
    // text and no file. The occurrence of 207 stays in place even though the update of its order
    // failed.
    EXPECT_EQ(column("SELECT codigo_cliente || '|' || historico || '|' || coalesce(nome_arquivo, '-') "
                     "FROM zavro_fin.ocorrencia_cliente ORDER BY sequencial_ocorrencia_cliente"),
              (std::vector<std::string>{
                  "201|Consulta Automática Sefaz|20000000000201" + hoje + ".xml",
                  "204|Consulta Automática Sefaz|20000000000204" + hoje + ".xml",
                  "205|Consulta Automática Sefaz|20000000000205" + hoje + ".xml",
                  "206|Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com "
                  "conexão na Internet.|-",
                  "207|Consulta Automática Sefaz|20000000000207" + hoje + ".xml",
                  "208|Consulta Automática Sefaz|20000000000208" + hoje + ".xml",
              }));
    // 204 is blocked once, not once per order.
    EXPECT_EQ(column("SELECT codigo_cliente || '|' || tipo || '|' || motivo FROM zavro_fin.historico_bloqueio_cliente "
                     "WHERE motivo IS NOT NULL"),
              std::vector<std::string>{"204|B|NEGATIVADO - INATIVO NA SEFAZ"});
    // H covers the enabled, the person and the rejected customer alike, B the one just blocked,
    // and N the one not reached. The situation stays NULL for orders of customers who were already
    // blocked (2002, 2005), for the refused update (2008) and for the order of the other list
    // (2010).
    EXPECT_EQ(column("SELECT sequencial_pedido || ':' || coalesce(situacao_sefaz_expedicao, '-') "
                     "FROM zavro_ven.pedido ORDER BY sequencial_pedido"),
              (std::vector<std::string>{"2001:H", "2002:-", "2003:H", "2004:B", "2005:-", "2006:H", "2007:N", "2008:-",
                                        "2010:-", "123456789:H"}));
    // The answers are kept as files in the database, so each stored one is searched to prove that
    // the password did not travel into it.
    for (const std::string& linha : column("SELECT convert_from(arquivo, 'UTF8') FROM zavro_fin.ocorrencia_cliente "
                                           "WHERE arquivo IS NOT NULL"))
        EXPECT_EQ(linha.find(kSenhaEdoc), std::string::npos);
}

TEST_F(TelaVerificacaoTest, ALoadListThatNeedsNoCheckShowsNothing) {
    // Leftovers of an earlier run are planted first. They must be cleared even when no order needs
    // the check and the window is not shown, since the caller reads these fields afterwards.
    dialogo_->bloqueado = true;
    dialogo_->qtdeNaoConsultado = 2;
    dialogo_->gerenciaConsultaClienteSefaz(61);
    EXPECT_FALSE(dialogo_->bloqueado);
    EXPECT_EQ(dialogo_->qtdeNaoConsultado, 0);
    EXPECT_EQ(dialogo_->romaneioConsulta, 61);
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_EQ(gateway_.RequestCount(), 0u);
}

TEST_F(TelaVerificacaoTest, AFailingOrderSelectionReachesTheErrorDialogAndLeavesTheReportEmpty) {
    // Renaming the column makes the order selection itself fail. It has to happen here, after
    // SetUp, whose insert still uses the old name.
    exec("ALTER TABLE zavro_ven.romaneio RENAME COLUMN local_expedicao TO local_expedicao_fora");
    dialogo_->bloqueado = true;
    dialogo_->sMsg = "9";
    dialogo_->qtdeNaoConsultado = 3;
    // The answer is matched on the missing column's name, which the database error quotes.
    user.AnswerDialog(forms::mrOk, "local_expedicao");
    // The form still opens after the failure, with not even the heading lines in the report, so
    // the handler has to close it for the call below to return.
    user.OnModal<Dialogo>([&](Dialogo& f) {
        EXPECT_TRUE(f.redtResultado->ColoredLines().empty());
        user.CloseForm(f);
    });
    dialogo_->gerenciaConsultaClienteSefaz(60);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    // The source shows that the error arrived as an exception and not as a message the form chose
    // to show.
    EXPECT_EQ(user.Dialogs()[0].source, forms::DialogSource::Exception);
    // The values planted above are gone, so results of an earlier load list do not survive a
    // failed selection.
    EXPECT_FALSE(dialogo_->bloqueado);
    EXPECT_EQ(dialogo_->sMsg, "");
    EXPECT_EQ(dialogo_->qtdeNaoConsultado, 0);
    EXPECT_EQ(gateway_.RequestCount(), 0u);
}

// ---------------------------------------------------------------- releasing with orders not looked up

constexpr const char* kSupervisor = "LIBERA_SUPERVISOR";
// The mixed case matters: one case below types the same letters in lower case and must be refused.
constexpr const char* kSenhaSupervisor = "Libera-Forte_8";
constexpr const char* kConferente = "LIBERA_CONFERENTE";
constexpr const char* kSenhaConferente = "Conf3rente!";

// One try at the login box, replayed in order by the test body.
struct Tentativa {
    // Typed in lower case (the box shows it in upper case); nullptr keeps the
    // user and types again into the password box, where a refusal left the
    // focus (leaving it would try the old password again).
    const char* usuario;
    const char* senha;
    bool enter;  // Enter in the password box (leaving it), or the OK button
};

// One scenario. When sessaoLibera is false the login box must not open, so tentativas and liberado
// play no part and the test expects an exception instead.
struct CasoLogin {
    // Also becomes the suffix of the test name, so it has to be unique and free of spaces and
    // punctuation.
    const char* nome;
    // Written to the session user's libera_pedido_sem_sintegra in SetUp.
    bool sessaoLibera;
    std::vector<Tentativa> tentativas;
    std::vector<std::string> mensagens;  // "[kind] text" in order
    bool liberado;
};
// GoogleTest finds this overload by argument type and prints the scenario's name in place of a
// dump of the struct's bytes.
void PrintTo(const CasoLogin& caso, std::ostream* os) { *os << caso.nome; }

// Adds the employees and database logins that the release needs to the data of the dialog fixture,
// once per scenario.
class LiberacaoSemConsulta : public TelaVerificacaoTest, public ::testing::WithParamInterface<CasoLogin> {
protected:
    void SetUp() override {
        TelaVerificacaoTest::SetUp();
        auto& env = testsupport::database();
        // Roles belong to the whole PostgreSQL cluster and not to one database, so test processes
        // running side by side can collide when they set up the same two.
        testcore::RepeteNaCorridaDePapeis([&] {
            env.login_role(kSupervisor, kSenhaSupervisor);
            env.login_role(kConferente, kSenhaConferente);
            return 0;
        });
        // Only the supervisor holds the right regardless of the scenario. The conferente can log
        // in but has 0, which separates a valid password from the permission to release.
        exec("INSERT INTO zavro_rh.funcionario (username, libera_pedido_sem_sintegra) VALUES ('" +
             std::string(kSupervisor) + "', 1), ('" + std::string(kConferente) + "', 0), ('" + std::string(kSessao) +
             "', " + (GetParam().sessaoLibera ? "1" : "0") + ")");
    }
};

// Puts the dialog kind in front of the text so that one string comparison covers both. Kinds other
// than error and warning share "[outro] ", which no scenario expects.
std::string Mensagem(const forms::testing::DialogRecord& d) {
    return std::string(d.kind == forms::mtError     ? "[erro] "
                       : d.kind == forms::mtWarning ? "[aviso] "
                                                    : "[outro] ") +
           d.text;
}

TEST_P(LiberacaoSemConsulta, TheSessionUsersRightThenAPasswordOfAUserHoldingIt) {
    const CasoLogin& caso = GetParam();
    // The answer is matched on the text alone, so the kind is cut off at the first space: in
    // "[erro] Senha..." that is index 6, and the text starts at 7.
    for (const std::string& m : caso.mensagens) user.AnswerDialog(forms::mrOk, m.substr(m.find(' ') + 1));

    if (caso.sessaoLibera) {
        user.OnModal<TF_ExpedicaoLogin>([&](TF_ExpedicaoLogin& f) {
            // The box opens with the session user filled in and the focus already on the password,
            // so a different supervisor has to overwrite the name.
            EXPECT_EQ(f.Usuario->Text(), kSessao);
            EXPECT_EQ(f.ActiveControl(), f.Senha);
            EXPECT_EQ(f.Senha->PasswordChar, U'*');
            for (const Tentativa& t : caso.tentativas) {
                if (t.usuario) user.Fill(*f.Usuario, t.usuario);
                user.Type(*f.Senha, t.senha);
                if (t.enter)
                    user.PressKey(forms::VK_RETURN);
                else
                    user.Click(*f.B_OK);
                // A modal result means the form is closing, so the handler must stop here and not
                // type into it again.
                if (f.ModalResult() != forms::mrNone) return;
                EXPECT_FALSE(f.Conectou);
                EXPECT_EQ(f.ActiveControl(), f.Senha) << "another try, on the password";
            }
            // Reached only when no try closed the form, as in SenhaErradaECancela. Without it the
            // modal loop would keep validarPedidosSemConsulta from returning.
            user.PressKey(forms::VK_ESCAPE);
        });
        EXPECT_EQ(dialogo_->validarPedidosSemConsulta(), caso.liberado);
    } else {
        // A session user without the right ends the operation with EAbort, not with a false
        // result, so callers have to expect both ways of being refused.
        EXPECT_THROW(dialogo_->validarPedidosSemConsulta(), rtl::EAbort);
        EXPECT_TRUE(user.ModalForms().empty()) << "no login dialog";
    }
    // Compares the complete list, so an extra dialog fails the test as much as a missing or
    // misplaced one.
    std::vector<std::string> mensagens;
    for (const auto& d : user.Dialogs()) mensagens.push_back(Mensagem(d));
    EXPECT_EQ(mensagens, caso.mensagens);
}

// The wrong password of the second scenario differs from the right one only in case, and its
// second try keeps the user name. The conferente scenario gives a correct password but ends
// unreleased, with the same warning as a session user without the right.
INSTANTIATE_TEST_SUITE_P(
    Casos, LiberacaoSemConsulta,
    ::testing::Values(
        CasoLogin{"SessaoSemDireito", false, {}, {"[aviso] Usuário sem permissão para Liberar Romaneio"}, false},
        CasoLogin{"SupervisorComEnter", true, {{"libera_supervisor", kSenhaSupervisor, true}}, {}, true},
        CasoLogin{"SenhaErradaDepoisCerta",
                  true,
                  {{"libera_supervisor", "libera-forte_8", false}, {nullptr, kSenhaSupervisor, true}},
                  {"[erro] Senha e usuário não combinam !"},
                  true},
        CasoLogin{"SenhaCertaDeQuemNaoTemODireito",
                  true,
                  {{"libera_conferente", kSenhaConferente, true}},
                  {"[aviso] Usuário sem permissão para Liberar Romaneio"},
                  false},
        CasoLogin{"SenhaErradaECancela",
                  true,
                  {{"libera_supervisor", "x", false}},
                  {"[erro] Senha e usuário não combinam !"},
                  false}),
    [](const ::testing::TestParamInfo<CasoLogin>& info) { return std::string(info.param.nome); });

}  // namespace
