// The credit-limit requests over the test cluster: the client's credit
// figures the editor shows, a request filed the way the order detail files
// it, the list's permission check, period and client filter, and new,
// changed, approved and deleted requests through the scripted user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_detalhe.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_sql.hpp"
#include "tests/sales/approvals/limite_credito_fixture.hpp"

namespace {

using aprovacoes::F_Solicita_Alteracao_Limite_Credito;
using aprovacoes::F_Solicita_Alteracao_Limite_Credito_Detalhe;
using aprovacoes::TF_Solicita_Alteracao_Limite_Credito;
using aprovacoes::TF_Solicita_Alteracao_Limite_Credito_Detalhe;
using forms::testing::ScriptedUser;
using limitecredito::LimiteCreditoDb;
using ::testing::ElementsAre;

// ---------------------------------------------------------------- the client's credit figures

struct CasoSituacao {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* nome;
    int cliente;
    // limit per order, chain limit per order, credit limit, debt, pending orders, balance
    std::vector<std::string> valores;
    bool matriz;  // the client belongs to a chain
};
// GoogleTest finds this function through the argument's namespace and prints the case by its name
// instead of by its raw bytes.
void PrintTo(const CasoSituacao& caso, std::ostream* os) { *os << caso.nome; }

// Joins the database set-up with the case parameter, so every case runs against freshly prepared
// data.
class SituacaoClienteDb : public LimiteCreditoDb, public ::testing::WithParamInterface<CasoSituacao> {};

TEST_P(SituacaoClienteDb, TheFiguresComeFromTheClientItsReceivablesItsOpenOrdersAndItsHeadOffice) {
    const CasoSituacao& caso = GetParam();
    data::TQuery q;
    q.SQL.SetText(aprovacoes::sql_limite_credito::SituacaoCliente());
    q.ParamByName("CODIGO_CLIENTE").AsFloat(caso.cliente);
    q.Open();
    // Receivables and orders must be summed up into the client's row. A plain join would repeat
    // the client for each of them.
    ASSERT_EQ(q.RecordCount(), 1);
    std::vector<std::string> valores;
    // The order of these fields is the order of the values in CasoSituacao, and the comparison
    // goes by position. FormatFloat rounds to two decimals, which keeps floating-point remainders
    // out of it.
    for (const char* campo : {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL",
                              "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"})
        valores.push_back(rtl::FormatFloat("0.00", q.FieldByName(campo).AsFloat()));
    EXPECT_EQ(valores, caso.valores);
    EXPECT_EQ(!q.FieldByName("CGC_MATRIZ").IsNull(), caso.matriz);
    EXPECT_EQ(q.FieldByName("VALOR_TOLERANCIA_CTG").AsFloat(), 0) << "no order category is given here";
}

// The balance is the credit limit less debt less pending orders: for LojaDaRede 20000 - 3000 -
// 2500 = 14500, for Pessoa 5000 - 250.50 - 0 = 4749.50. The 8000 that LojaDaRede shows as chain
// limit is the limit per order of client 10, its head office. The head office itself has no chain,
// so its own chain limit is 0 and matriz is false.
INSTANTIATE_TEST_SUITE_P(
    Clientes, SituacaoClienteDb,
    ::testing::Values(
        // open receivables only; orders cancelled (501) and invoiced (502) are not pending
        CasoSituacao{"LojaDaRede", 11, {"0,00", "8000,00", "20000,00", "3000,00", "2500,00", "14500,00"}, true},
        CasoSituacao{"Matriz", 10, {"8000,00", "0,00", "50000,00", "0,00", "0,00", "50000,00"}, false},
        CasoSituacao{"Pessoa", 20, {"1000,00", "0,00", "5000,00", "250,50", "0,00", "4749,50"}, false}),
    [](const ::testing::TestParamInfo<CasoSituacao>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- filed from the order detail

class SolicitacaoPedidoDb : public LimiteCreditoDb {
protected:
    // Shared by the tests of this path; the scripts must be queued before
    // SolicitaLimiteCreditoCliente, which comes back after the editor has closed.
    ScriptedUser user;
};

// Takes the path from the order detail: one call creates the hidden list, inserts a request for
// client 11 and opens the editor on it. The script checks the proposed values and locks, and the
// row is read back afterwards.
TEST_F(SolicitacaoPedidoDb, TheOrderDetailFilesARequestForItsClientStraightIntoTheEditor) {
    // Starts as true so that the check below also fails when the editor never opens and the script
    // does not run.
    bool listaVisivel = true;
    user.OnModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& f) {
        listaVisivel = F_Solicita_Alteracao_Limite_Credito->Visible();
        EXPECT_EQ(f.Caption(), "Detalhes Solicitação de Limite de Crédito");
        EXPECT_EQ(f.lbCGC->Caption(), "CNPJ ");
        EXPECT_EQ(f.L_CGC->Caption(), "11.111.111/0002-72");
        EXPECT_EQ(f.DBT_RazaoSocial->Caption(), "BOA COMPRA CENTRO LTDA");
        EXPECT_EQ(f.DBT_NomeFantasia->Caption(), "BOA COMPRA CENTRO");
        EXPECT_EQ(f.DBT_Situacao->Caption(), "Pendente");
        EXPECT_EQ(f.DBT_Situacao->Font.Color, forms::clRed);
        EXPECT_EQ(f.DBT_Origem->Caption(), "") << "the origin's text comes when the request is read again";
        EXPECT_EQ(f.DBE_LimiteSolicitado->Text(), "0,00") << "an empty limit shows as zero";
        // the client's situation at once, with its head office's limit per order
        EXPECT_EQ(f.dbLimitePedidoC->Caption(), "0,00");
        EXPECT_EQ(f.dbLimitePedidoR->Caption(), "8.000,00");
        EXPECT_EQ(f.dbLimiteCreditoC->Caption(), "20.000,00");
        EXPECT_EQ(f.dbDebitoC->Caption(), "3.000,00");
        EXPECT_EQ(f.dbPedPendenteC->Caption(), "2.500,00");
        EXPECT_EQ(f.dbSaldoC->Caption(), "14.500,00");
        // Client 11 has a chain, so the second column is filled as well, with the same balance.
        EXPECT_EQ(f.dbSaldoR->Caption(), "14.500,00");
        EXPECT_TRUE(f.dbLimitePedidoR->Visible());
        EXPECT_EQ(f.DBT_DescricaoSituacao->Caption(), "LIBERADO PARA VENDA");
        // The client was given by the order, so the code, its search and the New button are
        // locked; otherwise the request could be filed for someone else.
        EXPECT_FALSE(f.DBE_Codigo->Enabled());
        EXPECT_FALSE(f.B_ProcuraCliente->Enabled());
        EXPECT_FALSE(f.B_Novo->Enabled());
        EXPECT_FALSE(f.Novo1->Enabled);
        user.Fill(*f.DBE_LimiteSolicitado, "30000");
        user.Fill(*f.DBM_Motivo, "COMPRAS DE FIM DE ANO");
        user.Click(*f.B_Grava);
    });

    aprovacoes::SolicitaLimiteCreditoCliente(11, "PD");

    EXPECT_FALSE(listaVisivel) << "the list is never shown on this path";
    // Both globals must be null again, as a pointer left behind would refer to a destroyed form
    // the next time the path is taken.
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr) << "the list is released";
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr) << "its editor goes with it";
    // The date is compared with the server's own clock and may lie up to a minute back. The key
    // comes from a sequence, so it is tested for being positive rather than for a value. Both
    // tests show as t in the text.
    EXPECT_THAT(Coluna("SELECT concat_ws('|', codigo_cliente, origem, situacao, usuario, valor_solicitado, motivo,"
                       " data >= LOCALTIMESTAMP(0) - interval '1 minute', id_limite_solicitacao > 0)"
                       " FROM zavro_fin.limite_solicitacao"),
                ElementsAre("11|PD|P|LIMITE_CREDITO_USR|30000|COMPRAS DE FIM DE ANO|t|t"));
}

// The request is inserted in memory before the editor opens, so leaving without a save must ask.
// No has to discard it and still release the list, as a save would.
TEST_F(SolicitacaoPedidoDb, LeavingTheFiledRequestUnsavedAsksAndNoStoresNothing) {
    user.OnModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& f) {
        user.Fill(*f.DBE_LimiteSolicitado, "1500");
        user.AnswerDialog(forms::mrNo, "Dados alterados. Deseja gravar o registro?");
        user.Click(*f.B_Sair);
    });
    aprovacoes::SolicitaLimiteCreditoCliente(20, "PD");
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_fin.limite_solicitacao"), std::vector<std::string>{"0"});
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);
}

TEST_F(SolicitacaoPedidoDb, AFailedFilingStillReleasesTheList) {
    // Renaming the sequence makes the fetch of the new key fail, at a point where the list already
    // exists and the editor has not been shown.
    Executa("ALTER SEQUENCE zavro_fin.sq_limite_solicitacao RENAME TO sq_limite_solicitacao_fora");
    // The try block is there to compare the message text. If nothing is thrown, ADD_FAILURE
    // records the failure and the checks on the globals still run.
    try {
        aprovacoes::SolicitaLimiteCreditoCliente(11, "PD");
        ADD_FAILURE() << "a request without its key is not filed";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Sequence ZAVRO_FIN.SQ_LIMITE_SOLICITACAO não existe!");
    }
    // The clean-up has to happen on the way of the exception too, not just after a normal close.
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr);
}

// ---------------------------------------------------------------- the list

class ListaSolicitacoesDb : public LimiteCreditoDb {
protected:
    void TearDown() override {
        // The form goes first because its queries still use the connection that the base class
        // closes.
        lista.reset();
        LimiteCreditoDb::TearDown();
    }
    // The list as a user opens it: shown, permission checked.
    TF_Solicita_Alteracao_Limite_Credito& Abre() {
        lista = forms::CreateOwned<TF_Solicita_Alteracao_Limite_Credito>(&forms::Application());
        // CreateOwned is not given the global, so it is set here by hand, before Show, for code
        // that reaches the list through it.
        F_Solicita_Alteracao_Limite_Credito = lista.get();
        lista->Show();
        // Lets the pending messages run before the test goes on, so that a list refused while
        // opening is already closed when its visibility is checked.
        forms::Application().ProcessMessages();
        return *lista;
    }
    // Sets the two dates and nothing more. The rows change with the next search, which a test
    // starts with B_Localiza or which follows the editor.
    void Periodo(rtl::TDateTime inicio, rtl::TDateTime fim) {
        user.Pick(*lista->DataInicio, inicio);
        user.Pick(*lista->DataFinal, fim);
    }
    // The requests listed, "id|origin|situation" in the list's order.
    std::vector<std::string> Listadas() const {
        // Walks the table to its end although the method is const, so the current record is lost;
        // Posiciona() has to follow before a change or a deletion.
        std::vector<std::string> linhas;
        data::TQuery& t = lista->MainTable;
        for (t.First(); !t.Eof(); t.Next())
            linhas.push_back(t.FieldByName("ID_LIMITE_SOLICITACAO").AsString() + "|" +
                             t.FieldByName("ORIGEM_SOLICITACAO").AsString() + "|" +
                             t.FieldByName("INFO_SITUACAO").AsString());
        return linhas;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the failure is
    // reported and the test goes on with the wrong record.
    void Posiciona(int id) { ASSERT_TRUE(lista->MainTable.Locate("ID_LIMITE_SOLICITACAO", rtl::Variant(id))); }

    ScriptedUser user;
    forms::Owned<TF_Solicita_Alteracao_Limite_Credito> lista;
};

struct CasoPermissao {
    const char* nome;
    const char* ajuste;  // SQL run before the list opens
    const char* erro;    // "" when the list stays open
};
void PrintTo(const CasoPermissao& caso, std::ostream* os) { *os << caso.nome; }

// Adds the case parameter to the list fixture; each case differs from the allowed state by one
// statement.
class PermissaoListaDb : public ListaSolicitacoesDb, public ::testing::WithParamInterface<CasoPermissao> {};

TEST_P(PermissaoListaDb, OnlyAUserAllowedToRequestWhereAnalysisIsInUseKeepsTheList) {
    const CasoPermissao& caso = GetParam();
    // Must run before Abre(), since the permission is checked while the list opens.
    Executa(caso.ajuste);
    // An answer is queued just for the cases that expect a message, and the check on the number of
    // dialogs then proves that it came once.
    if (*caso.erro) user.AnswerDialog(forms::mrOk, caso.erro);
    Abre();
    // The list has to be visible exactly when no error is expected, so a message that leaves the
    // list open fails as well.
    EXPECT_EQ(lista->Visible(), *caso.erro == '\0');
    if (*caso.erro) {
        ASSERT_EQ(user.Dialogs().size(), 1u);
        EXPECT_EQ(user.Dialogs()[0].kind, forms::mtError);
        EXPECT_EQ(user.Dialogs()[0].text, caso.erro);
    }
}

// Compared as a whole with the dialog's text, so it has to stay letter for letter what the program
// shows.
constexpr const char* kSemPermissao =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de "
    "Vendas, abas Crédito e Cobrança, Análise de Crédito.";
constexpr const char* kAnaliseDesligada =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
    "Crédito\" estiver marcado. Por favor, verifique!";

// Two refusals are told apart. A row for the user with the right at 0 or null gives the message
// about the missing permission, so null counts as no. Without a row for this user, or with the
// sales parameter off, the message says that credit analysis is not in use. Permitido runs a
// harmless SELECT because the test executes a statement in every case.
INSTANTIATE_TEST_SUITE_P(
    Casos, PermissaoListaDb,
    ::testing::Values(CasoPermissao{"Permitido", "SELECT 1", ""},
                      CasoPermissao{"SemPermissao",
                                    "UPDATE zavro_ven.permissao_analise_credito SET solicitar_credito = 0",
                                    kSemPermissao},
                      CasoPermissao{"PermissaoNula",
                                    "UPDATE zavro_ven.permissao_analise_credito SET solicitar_credito = NULL",
                                    kSemPermissao},
                      CasoPermissao{"SemLinhaDoUsuario", "DELETE FROM zavro_ven.permissao_analise_credito",
                                    kAnaliseDesligada},
                      CasoPermissao{"OutroUsuario",
                                    "UPDATE zavro_ven.permissao_analise_credito SET usuario = 'OUTRO'",
                                    kAnaliseDesligada},
                      CasoPermissao{"AnaliseDesligada",
                                    "UPDATE zavro_ven.parametros SET ativar_controle_anali_credito = 0",
                                    kAnaliseDesligada}),
    [](const ::testing::TestParamInfo<CasoPermissao>& info) { return std::string(info.param.nome); });

// The five requests sit on the edges of 10 March. Request 1 is a second too early, 2 lies on the
// first instant, 4 on the midnight that ends the day and still counts, 5 a second after it. With
// 10 March as start and end, 2, 3 and 4 are listed.
TEST_F(ListaSolicitacoesDb, APeriodListsItsWholeDaysUpToTheNextMidnightOfEveryClientOrOfOne) {
    Solicitacao(1, 10, "2026-03-09 23:59:59", "P");
    Solicitacao(2, 10, "2026-03-10 00:00:00", "E", "TE");
    Solicitacao(3, 11, "2026-03-10 15:30:00", "A", "PD");
    Solicitacao(4, 11, "2026-03-11 00:00:00", "C", "PW");
    Solicitacao(5, 20, "2026-03-11 00:00:01", "P", "FC");
    TF_Solicita_Alteracao_Limite_Credito& f = Abre();
    EXPECT_EQ(f.lbCliente->Caption(), "< Todos >");
    EXPECT_TRUE(Listadas().empty()) << "the period starts today";

    Periodo(rtl::EncodeDate(2026, 3, 10), rtl::EncodeDate(2026, 3, 10));
    user.Click(*f.B_Localiza);
    // Situation and origin are stored as short codes and listed as text: E, A and C become Em
    // Avaliação, Aprovada and Recusada, while TE, PD and PW become the three origins seen here.
    EXPECT_THAT(Listadas(), ElementsAre("2|Telemarketing|Em Avaliação", "3|Pedido Desktop|Aprovada",
                                        "4|Pedido Web|Recusada"));

    // Leaving the edit looks up the name at once, but the rows are narrowed by the next search.
    // Request 2 belongs to client 10 and drops out.
    user.Fill(*f.edtCliente, "11");
    EXPECT_EQ(f.lbCliente->Caption(), "BOA COMPRA CENTRO LTDA");
    user.Click(*f.B_Localiza);
    EXPECT_THAT(Listadas(), ElementsAre("3|Pedido Desktop|Aprovada", "4|Pedido Web|Recusada"));

    // From the 9th to the 11th all five fall inside, request 1 at the start and request 5 before
    // the closing midnight of the 12th. The code 0 stands for no client filter, like an empty
    // edit.
    Periodo(rtl::EncodeDate(2026, 3, 9), rtl::EncodeDate(2026, 3, 11));
    user.Fill(*f.edtCliente, "0");
    EXPECT_EQ(f.lbCliente->Caption(), "< Todos >");
    user.Click(*f.B_Localiza);
    EXPECT_EQ(Listadas().size(), 5u);
    EXPECT_EQ(f.MainTable.FieldByName("VALOR_SOLICITADO").DisplayText(), "1.000,00");

    // an unknown client is refused and the filter falls back to every client
    user.AnswerDialog(forms::mrOk, "Cliente não Cadastrado no Sistema!");
    user.Fill(*f.edtCliente, "99");
    EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    // The refused code is wiped, so that a search started next lists all clients instead of none,
    // and the focus goes back to the edit.
    EXPECT_EQ(f.edtCliente->Text(), "");
    EXPECT_EQ(f.lbCliente->Caption(), "< Todos >");
    EXPECT_EQ(f.ActiveControl(), f.edtCliente);
}

// The dialog returns the code of the clicked row to the edit, and the caption must follow as it
// does after typing. Three rows are expected, one for each client of the fixture.
TEST_F(ListaSolicitacoesDb, TheClientSearchOfTheFilterWritesTheChosenCode) {
    TF_Solicita_Alteracao_Limite_Credito& f = Abre();
    user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
        ASSERT_EQ(d.Query.RecordCount(), 3);
        EXPECT_EQ(d.Query.Fields(1).AsString(), "BOA COMPRA CENTRO LTDA") << "by corporate name";
        user.ClickCell(*d.DBGrid1, 2, 0);
        user.Click(*d.B_OK);
    });
    user.Click(*f.B_ClienteSolicitaLimite);
    EXPECT_EQ(f.edtCliente->Text(), "20");
    EXPECT_EQ(f.lbCliente->Caption(), "JOSÉ DA SILVA");
}

// Unlike the path from the order detail, no client is given, so the code is open and has the
// focus, and the situation stays empty until a client is chosen.
TEST_F(ListaSolicitacoesDb, ANewRequestFromTheListStartsWithoutAClientAndIsStoredAsManual) {
    TF_Solicita_Alteracao_Limite_Credito& f = Abre();
    // the request is stamped with the server's clock
    const rtl::TDateTime hoje = rtl::DateOf(U_ZAVRO::DataHoraServidor());
    Periodo(hoje, hoje);
    user.OnModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
        EXPECT_EQ(d.DBT_Situacao->Caption(), "Pendente");
        EXPECT_EQ(d.dbSaldoC->Caption(), "") << "no client yet, no situation";
        EXPECT_FALSE(d.dbLimitePedidoR->Visible());
        EXPECT_TRUE(d.DBE_Codigo->Enabled());
        EXPECT_EQ(d.ActiveControl(), d.DBE_Codigo);
        // F3 in the code searches the clients; the chosen one is filled in
        user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& p) {
            user.ClickCell(*p.DBGrid1, 2, 0);
            user.Click(*p.B_OK);
        });
        // The script for the search is queued inside that of the editor, since the search dialog
        // opens on top of it.
        user.PressKey(*d.DBE_Codigo, forms::VK_F3, {});
        EXPECT_EQ(d.DBE_Codigo->Text(), "20");
        // Client 20 is a person, so the labels change to CPF and Nome; client 11, a company, shows
        // CNPJ.
        EXPECT_EQ(d.lbCGC->Caption(), "CPF ");
        EXPECT_EQ(d.lbRazaoSocial->Caption(), "Nome ");
        EXPECT_EQ(d.L_CGC->Caption(), "123.456.789-09");
        EXPECT_EQ(d.DBT_RazaoSocial->Caption(), "JOSÉ DA SILVA");
        // Typed with a decimal comma; the database returns the same amount as 7500.5.
        user.Fill(*d.DBE_LimiteSolicitado, "7500,5");
        user.Fill(*d.DBM_Motivo, "NOVA LOJA");
        user.Click(*d.B_Grava);
    });
    user.Click(*f.B_Novo);
    // Nobody pressed B_Localiza after the save, so the row can be here just because the list
    // searched again by itself.
    ASSERT_EQ(Listadas().size(), 1u) << "the list runs again after the editor";
    // The key from the sequence is not known beforehand, so the front part of the line is left out
    // of the check.
    EXPECT_THAT(Listadas()[0], ::testing::EndsWith("|Manual|Pendente"));
    EXPECT_THAT(Coluna("SELECT concat_ws('|', codigo_cliente, origem, situacao, valor_solicitado, motivo)"
                       " FROM zavro_fin.limite_solicitacao"),
                ElementsAre("20|MA|P|7500.5|NOVA LOJA"));
}

// Opens the approved request first and the pending one second through the same editor, so locks
// left over from the first would show in the second.
TEST_F(ListaSolicitacoesDb, APendingRequestChangesItsLimitAndReasonAndAnApprovedOneOpensReadOnly) {
    // Half a day added to today's date is noon. That keeps the requests within the period the list
    // starts with, away from both midnights.
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Date() + 0.5);
    Solicitacao(1, 11, hoje, "P", "PD", "1000");
    Solicitacao(2, 10, hoje, "A", "MA", "2000");
    TF_Solicita_Alteracao_Limite_Credito& f = Abre();
    ASSERT_EQ(Listadas().size(), 2u);

    // The check on the number of rows above walked the table to its end, so the record has to be
    // chosen again.
    Posiciona(2);
    user.OnModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
        EXPECT_EQ(d.DBT_Situacao->Caption(), "Aprovada");
        EXPECT_EQ(d.DBT_Situacao->Font.Color, forms::clNavy);
        EXPECT_EQ(d.DBT_Origem->Caption(), "Manual");
        EXPECT_EQ(d.DBE_LimiteSolicitado->DisplayText(), "2.000,00");
        // A decision has been made on this limit, so neither client, amount nor reason may change
        // and nothing can be saved or added from here.
        for (forms::TControl* c : std::vector<forms::TControl*>{d.DBE_Codigo, d.B_ProcuraCliente, d.B_Novo,
                                                                 d.DBE_LimiteSolicitado, d.DBM_Motivo, d.B_Grava})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_FALSE(d.Grava1->Enabled);
        EXPECT_FALSE(d.dbLimitePedidoR->Visible()) << "a head office belongs to no chain";
        EXPECT_EQ(d.dbSaldoC->Caption(), "50.000,00");
        user.Click(*d.B_Sair);
    });
    user.Click(*f.B_Altera);
    // The editor is hidden and kept after closing, so the locks for the approved request must be
    // taken back. The global still points to it.
    TF_Solicita_Alteracao_Limite_Credito_Detalhe& editor = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
    EXPECT_TRUE(editor.B_Grava->Enabled() && editor.DBE_Codigo->Enabled() && editor.DBM_Motivo->Enabled())
        << "the next use starts from the designed state";

    Posiciona(1);
    user.OnModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>([&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& d) {
        // Even a pending request keeps its client; the limit and the reason are what may be
        // revised.
        EXPECT_FALSE(d.DBE_Codigo->Enabled());
        EXPECT_TRUE(d.DBE_LimiteSolicitado->Enabled());
        EXPECT_TRUE(d.dbLimitePedidoR->Visible());
        user.Fill(*d.DBE_LimiteSolicitado, "1250");
        user.Fill(*d.DBM_Motivo, "REVISADO");
        user.Click(*d.B_Grava);
    });
    user.Click(*f.B_Altera);
    // Row 1 has the new limit and reason with the rest unchanged, and row 2 shows that the visit
    // to the approved request wrote nothing.
    EXPECT_THAT(Coluna("SELECT concat_ws('|', id_limite_solicitacao, codigo_cliente, origem, situacao,"
                       " valor_solicitado, motivo) FROM zavro_fin.limite_solicitacao ORDER BY 1"),
                ElementsAre("1|11|PD|P|1250|REVISADO", "2|10|MA|A|2000|AUMENTO DE COMPRAS"));
}

// An approved request, which the editor will not change, can still be deleted. The question is
// answered both ways, No first, to show that nothing is removed before the user agrees.
TEST_F(ListaSolicitacoesDb, AnyRequestIsDeletedAfterTheQuestion) {
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Date() + 0.5);
    Solicitacao(1, 11, hoje, "A");
    Solicitacao(2, 10, hoje, "P");
    TF_Solicita_Alteracao_Limite_Credito& f = Abre();
    Posiciona(1);
    user.AnswerDialog(forms::mrNo, "Deseja excluir registro?");
    user.Click(*f.B_Exclui);
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_fin.limite_solicitacao"), std::vector<std::string>{"2"});
    // Chosen again so that the second attempt is certain to hit request 1, whatever the refused
    // one did to the cursor.
    Posiciona(1);
    user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
    user.Click(*f.B_Exclui);
    EXPECT_EQ(Coluna("SELECT id_limite_solicitacao FROM zavro_fin.limite_solicitacao"),
              std::vector<std::string>{"2"});
}

}  // namespace
