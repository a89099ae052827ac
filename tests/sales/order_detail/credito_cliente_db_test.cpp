// The order detail's credit on the server's figures: the live record agrees
// with the credit-limit request editor's, the three limit tests answer their
// callers on the order as it stands (card orders, the head office's limit,
// the chain's orders of the day), the replicated history and its refresh,
// the situation panel and the maximum unit price.
//
// Customer 300: credit limit 10000, blocked by limit, 2000 owed; order 501
// holds one item of 3000; category 1 blocks by limit with a 10% tolerance.
// Available: 10000 + 1000 - 2000 - 3000 = 6000.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/database.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_sql.hpp"
#include "sales/order_detail/credito_cliente.hpp"
#include "sales/orders/regras_cabecalho_pedido.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

double Numero(const data::TDataSet& d, const char* coluna) { return d.FieldByName(coluna).AsFloat(); }

// Adds the credit figures to the order detail's base data and replaces the wait between refresh
// attempts with a recorder. Tests set up what the opening of the screen must see before they call
// NaTela, and change the rest inside its script.
class CreditoClienteDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        // The base setup must have run first, since the updates and the new item rely on its
        // customer 300, category 1 and order 501. The item is 100 at 30, the 3000 that the limit
        // tests count as already in the order.
        Executa(R"SQL(
UPDATE zavro_fin.cliente SET limite_credito = 10000, limite_pedido = 0, bloqueio_limite = 1, cgc = '11111111000191'
 WHERE codigo_cliente = 300;
UPDATE zavro_ven.categoria_pedido SET bloqueio_por_limite = 1, tolerancia = 10 WHERE sequencial_categoria_pedido = 1;
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor) VALUES (1, 300, 2000);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, tipo_unidade_medida, expedido)
VALUES (5011, 501, 1, 100, 30, 'P', 0);
)SQL");
        // The wait is a function shared by the whole process. The recorder keeps the retries from
        // really sleeping and lets a test check how long each wait would have been.
        espera_salva_ = pedidos::credito::EsperaEntreTentativas();
        pedidos::credito::EsperaEntreTentativas() = [this](int ms) { esperas.push_back(ms); };
    }
    void TearDown() override {
        // The recorder holds this fixture's pointer, so the saved function must be back in place
        // before the fixture is destroyed.
        pedidos::credito::EsperaEntreTentativas() = espera_salva_;
        DetalhePedidoDb::TearDown();
    }

    // Opens order 501 for a change and runs script on the screen.
    void NaTela(const std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&)>& script) {
        // The order matters: log in, open the list, then the detail. The detail loads the credit
        // record as it opens, so refresh attempts made then have already happened when the script
        // starts.
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            script(user, f);
            // Leaves without saving, so that the script's edits do not reach order 501. A failed
            // ASSERT inside the script returns from the script alone, and the screen is still
            // closed here.
            SaiSemGravar(user, f, false);
        });
    }

    // The head office 310 of customer 300, and another branch 320.
    void MontaRede(double limiteMatriz) {
        // Branches 300 and 320 point at the head office through cgc_matriz, which holds the cgc of
        // 310; the head office itself points at nobody. The insert comes first because the update
        // also covers the new branch 320.
        Executa("INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cgc, limite_pedido) VALUES"
                " (310, 'MATRIZ', '11111111000100', " + std::to_string(limiteMatriz) + "),"
                " (320, 'FILIAL', '11111111000272', 0);"
                "UPDATE zavro_fin.cliente SET cgc_matriz = '11111111000100' WHERE codigo_cliente IN (300, 320)");
    }

    // The refresh procedure replaced by one that counts its calls in a
    // sequence (kept when the call fails) and answers or raises as told.
    void ProcedimentoDeTeste(const std::string& corpo) {
        // PostgreSQL does not roll back nextval, so an attempt that raises is counted too. The
        // grant lets the application's user advance the sequence from inside the procedure. The
        // body is pasted in as it is and must be complete PL/pgSQL statements, each with its
        // semicolon.
        Executa("CREATE SEQUENCE IF NOT EXISTS public.chamadas_atualizacao;"
                "CREATE OR REPLACE PROCEDURE zavro_ven.atualiza_hist_credito_cliente("
                " p_codigo_cliente numeric, INOUT p_atualizou numeric, p_empresa_local numeric)"
                " LANGUAGE plpgsql AS $$ BEGIN PERFORM nextval('public.chamadas_atualizacao'); " +
                corpo + " END $$;"
                "GRANT USAGE ON SEQUENCE public.chamadas_atualizacao TO zavro_user");
    }
    static std::string Chamadas() {
        // A new sequence already has last_value 1 before its first use, the same as after one
        // call; is_called tells 0 calls from 1.
        return Valor("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM public.chamadas_atualizacao");
    }

    // The waits asked for between refresh attempts, in milliseconds and in order.
    std::vector<int> esperas;

private:
    // The wait function found at SetUp, put back by TearDown.
    std::function<void(int)> espera_salva_;
};

// Compares the screen's record with fixed figures first and with the other editor's query after
// that, so an error common to both queries would still show.
TEST_F(CreditoClienteDb, TheLiveFiguresAreTheCreditRequestEditorsAndShowOnThePanel) {
    // Payment terms 1 in two installments, 30 and 60 days after delivery.
    Executa("DELETE FROM zavro_ven.parcela_condicao WHERE sequencial_condicao_pagamento = 1;"
            "INSERT INTO zavro_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias)"
            " VALUES (1, 2, 60), (1, 1, 30);"
            "UPDATE zavro_ven.pedido SET data_entrega = '2026-03-12' WHERE sequencial_pedido = 501");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        const data::TQuery& q = f.Q_Credito_Cliente;
        ASSERT_TRUE(q.Active());
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_CREDITO_TOTAL"), 10000);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_TOLERANCIA_CTG"), 1000);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DEBITO_FINANCEIRO"), 2000);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DEBITO_PEDIDOS_PENDENTES"), 3000);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DEBITO_TOTAL"), 5000);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DISPONIVEL"), 6000);

        // Runs the credit request editor's own SQL for the same customer and category. The columns
        // compared must exist under the same names in both results.
        data::TQuery editor;
        editor.SQL.SetText(aprovacoes::sql_limite_credito::SituacaoCliente());
        editor.ParamByName("CODIGO_CLIENTE").AsFloat(300);
        editor.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat(1);
        editor.Open();
        for (const char* coluna : {"VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO",
                                   "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO"}) {
            SCOPED_TRACE(coluna);
            EXPECT_DOUBLE_EQ(Numero(q, coluna), Numero(editor, coluna));
        }
        // A positive balance is navy; the test without history below finds a balance of zero in
        // red.
        EXPECT_EQ(f.dbSaldoC->Caption(), "6.000,00");
        EXPECT_EQ(f.dbSaldoC->Font.Color, forms::clNavy);
        EXPECT_EQ(f.dbDescricaoSituacao->Caption(), "NORMAL");
        // Delivery on 12/03 plus 30 days is 11/04, plus 60 days 11/05. The installments were
        // inserted with the second one first, so the caption shows that they are put in order.
        EXPECT_EQ(f.dbVencimentos->Caption(), "11/04/2026 - 11/05/2026");
        EXPECT_FALSE(f.dbObsAtualizacaoLimiteCredito->Visible()) << "live credit has no refresh";
        EXPECT_FALSE(f.btnAtualizaLimiteCredito->Visible());
    });
}

TEST_F(CreditoClienteDb, TheCreditLimitReadsTheLiveFiguresAgainForEveryTest) {
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // The changes add up: a case with an empty muda runs on the data its predecessors left.
        // Where a case switches one block off, it or an earlier case leaves the other on, so each
        // result depends on a single flag.
        struct Caso {
            const char* nome;
            const char* muda;
            double pendente;
            bool passa;
        } const casos[] = {
            {"abaixo do disponível", "", 5999.99, false},
            {"igual ao disponível", "", 6000, false},
            {"acima do disponível", "", 6000.01, true},
            {"categoria sem bloqueio", "UPDATE zavro_ven.categoria_pedido SET bloqueio_por_limite = 0", 1e9, false},
            {"cliente sem bloqueio",
             "UPDATE zavro_ven.categoria_pedido SET bloqueio_por_limite = 1;"
             "UPDATE zavro_fin.cliente SET bloqueio_limite = 0",
             1e9, false},
            // another pending order of the customer takes 1000 of the credit
            {"novo pedido pendente",
             "UPDATE zavro_fin.cliente SET bloqueio_limite = 1;"
             "INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, situacao, codigo_cliente, data_emissao)"
             " VALUES (502, 1, 'A', 300, '2026-03-09');"
             "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
             " quantidade, valor_unitario, tipo_unidade_medida, expedido) VALUES (5021, 502, 1, 10, 100, 'P', 0)",
             5000.01, true},
            {"igual ao novo disponível", "", 5000, false},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            if (*k.muda) Executa(k.muda);
            // No reload comes between the update and the call, so a changed result proves that the
            // test reads the figures itself. Reaching the limit exactly is allowed: 6000 fits and
            // 6000.01 does not, and after the new order of 1000 the border moves to 5000.
            EXPECT_EQ(f.UltrapassouLimiteCredito(k.pendente, false), k.passa);
        }

        // The item under validation keeps the credit available.
        ASSERT_FALSE(f.Q_Item_Pedido.IsEmpty());
        // With true the method also puts the item into edit and stores the available credit in it:
        // 5000 at this point, as order 502 has taken 1000 of the 6000.
        EXPECT_FALSE(f.UltrapassouLimiteCredito(0, true));
        EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(Numero(f.Q_Item_Pedido, "LIMITE_CREDITO_CLIENTE"), 5000);
        // Drops the edit that the call left open, so that the screen can be left without a pending
        // change.
        f.Q_Item_Pedido.Cancel();
    });
}

TEST_F(CreditoClienteDb, ACardOrderPassesNeitherItsCreditNorItsPerOrderLimitButStillItsDailyOne) {
    // Billing kind 2 makes this a card order and is also granted to representative 7. The limit of
    // 100 is far below the 3000 already in the order, so a per-order test that did apply would
    // have to answer true.
    Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 501;"
            "UPDATE zavro_fin.cliente SET limite_pedido = 100;"
            "INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7, 2)");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_FALSE(f.UltrapassouLimiteCredito(1e9, false));
        EXPECT_FALSE(f.UltrapassouLimitePedido(1e9));
        // The same limit of 100 and the same amount as in the line above: the card exempts the
        // order from its own limit but not from the daily one.
        EXPECT_TRUE(f.UltrapassouLimiteDia(1e9));
        EXPECT_TRUE(f.pnlSituacaoPagamento->Visible());
        // The box grows by the height of the panels it shows, and the next box must start exactly
        // where it ends.
        EXPECT_EQ(f.gbSituacaoCliente->Height(), 168 + f.pnlSituacaoPagamento->Height() + f.pnlVencimentos->Height());
        EXPECT_EQ(f.gbConsultaSefaz->Top, f.gbSituacaoCliente->Top + f.gbSituacaoCliente->Height());
    });
}

TEST_F(CreditoClienteDb, ABranchWithoutItsOwnLimitPerOrderIsHeldToItsHeadOfficesOne) {
    MontaRede(4000);
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // The order's 3000 counts against the limit. The head office's 4000 leaves 1000 and an own
        // limit of 5000 leaves 2000, each of which may be used up exactly. Zero means no own limit
        // and falls back to the head office; a negative value means no limit at all, even with a
        // head office that has one.
        struct Caso {
            const char* nome;
            double proprio;
            double pendente;
            bool passa;
        } const casos[] = {
            {"limite da matriz, igual", 0, 1000, false},
            {"limite da matriz, acima", 0, 1000.01, true},
            {"limite próprio vence", 5000, 2000.01, true},
            {"limite próprio, igual", 5000, 2000, false},
            {"limite próprio negativo: nenhum", -1, 1e9, false},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // Changes the branch alone; the head office keeps its 4000, so the cases with 5000
            // show which of the two limits wins.
            Executa("UPDATE zavro_fin.cliente SET limite_pedido = " + std::to_string(k.proprio) +
                    " WHERE codigo_cliente = 300");
            // The per-order test keeps the record it has: read it again.
            f.CarregaCreditoCliente();
            EXPECT_EQ(f.UltrapassouLimitePedido(k.pendente), k.passa);
        }
    });
}

TEST_F(CreditoClienteDb, TheOrderListsHeaderRulesReachTheLimitTestsOfTheOpenDetail) {
    Executa("UPDATE zavro_fin.cliente SET limite_pedido = 5000");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe&) {
        // The first call gives the installed hook and the second runs it. It answers with a value
        // here because the detail is open, and the ASSERT must come before the optional is
        // dereferenced.
        const std::optional<pedidos::DetalheDoCabecalho> detalhe = pedidos::DetalheDoCabecalhoAberto()();
        ASSERT_TRUE(detalhe.has_value());
        // Credit leaves 6000. The limit of 5000 less the order's 3000 leaves 2000 for the
        // per-order test, and the same for the daily one, as no other order of that day exists
        // here.
        EXPECT_FALSE(detalhe->UltrapassouLimiteCredito(6000, false));
        EXPECT_TRUE(detalhe->UltrapassouLimiteCredito(6000.01, false));
        EXPECT_FALSE(detalhe->UltrapassouLimitePedido(2000));
        EXPECT_TRUE(detalhe->UltrapassouLimitePedido(2000.01));
        EXPECT_FALSE(detalhe->UltrapassouLimiteDia(2000));
        EXPECT_TRUE(detalhe->UltrapassouLimiteDia(2000.01));
    });
}

TEST_F(CreditoClienteDb, TheDailyLimitCountsTheOtherOrdersOfTheDayOfTheCustomerOrOfTheWholeChain) {
    // Links the branches to the head office without giving it a limit; each case then sets both
    // limits itself.
    MontaRede(0);
    // Friday 2026-03-06: 502 of the customer (1000), 503 cancelled, 504 on
    // another day, 505 of the head office (700), 506 of the other branch (300).
    Executa(R"SQL(
INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, situacao, codigo_cliente, data_emissao) VALUES
  (502, 1, 'A', 300, '2026-03-06'), (503, 1, 'C', 300, '2026-03-06'), (504, 1, 'A', 300, '2026-03-05'),
  (505, 1, 'A', 310, '2026-03-06'), (506, 1, 'E', 320, '2026-03-06');
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, tipo_unidade_medida, expedido) VALUES
  (5021, 502, 1, 10, 100, 'P', 0), (5031, 503, 1, 50, 100, 'P', 0), (5041, 504, 1, 50, 100, 'P', 0),
  (5051, 505, 1, 7, 100, 'P', 0), (5061, 506, 1, 3, 100, 'P', 0);
)SQL");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // What is left is the limit less the open order's 3000 and the day's other orders. Own
        // limit: 5000 - 3000 - 1000 = 1000. Chain limit: 6000 - 3000 - (1000 + 700 + 300) = 1000.
        // The cancelled 503 and the earlier 504 are worth 5000 each and would show at once if they
        // were counted.
        struct Caso {
            const char* nome;
            const char* limites;
            double pendente;
            bool passa;
            double dia;
        } const casos[] = {
            // own 5000, no chain limit: the customer's own 1000 of the day
            {"próprio, igual à folga", "300:5000,310:0", 1000, false, 1000},
            {"próprio, acima da folga", "300:5000,310:0", 1000.01, true, 1000},
            // the head office's 6000: head office, both branches: 2000
            {"rede, igual à folga", "300:0,310:6000", 1000, false, 2000},
            {"rede, acima da folga", "300:0,310:6000", 1000.01, true, 2000},
            // the day's orders already reach or pass the limit: no value fits
            {"dia já no limite", "300:1000,310:0", 1e9, true, 1000},
            {"dia já além do limite", "300:500,310:0", 0.01, true, 1000},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // Splits "300:5000,310:0" by position: from index 4 up to the comma gives 5000, after
            // the last colon gives 0. The customer code in front must therefore keep its three
            // digits.
            const std::string l = k.limites;
            Executa("UPDATE zavro_fin.cliente SET limite_pedido = " + l.substr(4, l.find(',') - 4) +
                    " WHERE codigo_cliente = 300;"
                    "UPDATE zavro_fin.cliente SET limite_pedido = " + l.substr(l.rfind(':') + 1) +
                    " WHERE codigo_cliente = 310");
            f.CarregaCreditoCliente();
            EXPECT_EQ(f.UltrapassouLimiteDia(k.pendente), k.passa);
            // The total leaves out the open order's 3000. It also shows whose orders were added:
            // 1000 when the customer's own limit applies, 2000 when the chain's does.
            EXPECT_DOUBLE_EQ(Numero(f.Q_Pedidos_Dia, "VALOR_TOTAL"), k.dia);
        }
    });
}

TEST_F(CreditoClienteDb, ReplicatedCreditWithoutHistoryShowsZerosAndATriedButOutdatedNote) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_limite_credito_rpl = 1");
    // Must be in place before the screen opens, because the opening makes the attempts. This body
    // returns normally but reports that nothing was updated, unlike the one that raises in the
    // next test.
    ProcedimentoDeTeste("p_atualizou := 0;");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(Chamadas(), "3") << "three attempts that report nothing";
        EXPECT_TRUE(esperas.empty()) << "and no wait between them";
        // The flag records that a refresh was tried, not that it worked, which is why the reload
        // at the end makes no fourth call.
        EXPECT_TRUE(f.vExecutouAtualizacaoLimiteCredCliente);
        const data::TQuery& q = f.Q_Credito_Cliente;
        // With no history row the record still opens and shows zeros, not the live 10000 and 6000.
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_CREDITO_TOTAL"), 0);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DISPONIVEL"), 0);
        EXPECT_EQ(q.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
        EXPECT_TRUE(f.dbObsAtualizacaoLimiteCredito->Visible());
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->Font.Color, forms::clRed);
        EXPECT_TRUE(f.btnAtualizaLimiteCredito->Visible());
        EXPECT_EQ(f.dbSaldoC->Font.Color, forms::clRed);

        // Kept until the flag is cleared: another reload does not ask again.
        f.CarregaCreditoCliente();
        EXPECT_EQ(Chamadas(), "3");
    });
}

TEST_F(CreditoClienteDb, AFailingRefreshIsTriedThreeTimesAWaitApartAndTheFiguresStillShow) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_limite_credito_rpl = 1");
    ProcedimentoDeTeste("RAISE EXCEPTION 'matriz fora do ar';");
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(Chamadas(), "3");
        // One wait of a second is recorded for each attempt that raised, the third included;
        // attempts that merely report nothing record none.
        EXPECT_EQ(esperas, (std::vector<int>{1000, 1000, 1000}));
        // The failed attempts do not keep the credit record from opening.
        EXPECT_TRUE(f.Q_Credito_Cliente.Active());
        EXPECT_TRUE(user.Dialogs().empty()) << "the refresh's error is never shown";
    });
}

TEST_F(CreditoClienteDb, TheRefreshWritesTheHistoryTheScreenShowsAndTheButtonRefreshesAgainOnlyWhenAskedTwice) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_limite_credito_rpl = 1");
    const std::string historicos = "SELECT count(*) FROM zavro_ven.historico_limite_credito_rpl";
    // The procedure is not replaced here, so the database's own one runs and the opening alone
    // writes the first history row.
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(Valor(historicos), "1");
        const data::TQuery& q = f.Q_Credito_Cliente;
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_CREDITO_TOTAL"), 10000);
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DISPONIVEL"), 6000) << "the history's balance plus the tolerance";
        EXPECT_DOUBLE_EQ(Numero(q, "VALOR_DEBITO_TOTAL"), 2000) << "the history's total less this order's 3000";
        EXPECT_EQ(q.FieldByName("SITUACAO_ATUALIZACAO").AsFloat(), 1);
        EXPECT_EQ(f.dbObsAtualizacaoLimiteCredito->Font.Color, forms::clBlack);
        EXPECT_THAT(q.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), ::testing::StartsWith("LIMITE ATUALIZADO EM"));

        // Replicated figures are kept by the credit test: a new debt shows
        // only after a refresh.
        Executa("INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor)"
                " VALUES (2, 300, 6000)");
        // With the new debt of 6000 the live figures would leave nothing, yet 6000 still fits
        // because the stored history is used.
        EXPECT_FALSE(f.UltrapassouLimiteCredito(6000, false));

        // Answers are queued before the click that raises the question. Refusing the first
        // question ends the matter and the history stays at one row.
        user.AnswerDialog(forms::mrNo, "Deseja sincronizar os dados do cliente (Informações de Crédito)");
        user.Click(*f.btnAtualizaLimiteCredito);
        EXPECT_EQ(Valor(historicos), "1");

        // The opening has already refreshed this customer, so accepting the first question leads
        // to a second one, which is refused here.
        user.AnswerDialog(forms::mrYes, "Deseja sincronizar");
        user.AnswerDialog(forms::mrNo, "O cliente deste pedido já atualizou os dados recentemente.");
        user.Click(*f.btnAtualizaLimiteCredito);
        EXPECT_EQ(Valor(historicos), "1") << "not asked to refresh again";

        user.AnswerDialog(forms::mrYes, "Deseja sincronizar");
        user.AnswerDialog(forms::mrYes, "Deseja realmente atualizar os dados novamente?");
        user.Click(*f.btnAtualizaLimiteCredito);
        EXPECT_EQ(Valor(historicos), "2");
        EXPECT_EQ(user.LastDialog().caption, ".:: Atenção ::.");
        // The second history row takes in the new debt: 10000 + 1000 - 2000 - 6000 - 3000 = 0, and
        // from then on even 0.01 is too much.
        EXPECT_DOUBLE_EQ(Numero(f.Q_Credito_Cliente, "VALOR_DISPONIVEL"), 0);
        EXPECT_TRUE(f.UltrapassouLimiteCredito(0.01, false));
    });
}

TEST_F(CreditoClienteDb, ARefreshInsideTheCallersTransactionNeitherCommitsItNorSpoilsIt) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_limite_credito_rpl = 1");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        data::TDatabase& banco = data::DatabaseByName("Data_Base");
        // Installed after the opening, so that the screen opens with a refresh that works and the
        // failure falls inside the transaction begun below.
        ProcedimentoDeTeste("RAISE EXCEPTION 'matriz fora do ar';");
        banco.StartTransaction();
        data::TQuery escreve(banco);
        escreve.SQL.SetText("UPDATE zavro_ven.pedido SET observacao = 'NA TRANSACAO' WHERE sequencial_pedido = 501");
        escreve.ExecSQL();
        // The opening has set this flag; unless it is cleared the reload would not call the
        // procedure and the test would prove nothing.
        f.vExecutouAtualizacaoLimiteCredCliente = false;
        f.CarregaCreditoCliente();
        EXPECT_TRUE(banco.InTransaction()) << "the caller's transaction is still the caller's";
        EXPECT_TRUE(f.Q_Credito_Cliente.Active());
        data::TQuery le(banco);
        le.SQL.SetText("SELECT observacao FROM zavro_ven.pedido WHERE sequencial_pedido = 501");
        le.Open();
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back, at least to a savepoint. Being able to read the uncommitted text shows that the
        // error was contained.
        EXPECT_EQ(le.Fields(0).AsString(), "NA TRANSACAO") << "the failed attempt did not spoil it";
        le.Close();
        banco.Rollback();
        // A commit hidden in the refresh would have made the text permanent; the dash shows that
        // the rollback still undid it.
        EXPECT_EQ(Valor("SELECT coalesce(observacao, '-') FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "-");
    });
}

TEST_F(CreditoClienteDb, AChainBranchShowsTheChainsColumnsAndAnOutsideAnalysisItsLogo) {
    MontaRede(4000);
    // Turns the credit analysis control on and lets this user request credit, which the request
    // button's checks after the loop depend on.
    Executa("UPDATE zavro_ven.parametros SET ativar_controle_anali_credito = 1;"
            "INSERT INTO zavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)"
            " VALUES (1, 'DETALHE_GERENTE', 1)");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // Turns the visibility of the twelve labels into one string, so that a failure shows the
        // whole pattern at once.
        const auto colunas = [&f] {
            std::string s;
            for (forms::TControl* c : {f.dbLimitePedidoC, f.dbLimiteCreditoC, f.dbTolLimiteCreditoC, f.dbDebitoC,
                                       f.dbPedPendenteC, f.dbSaldoC, f.dbLimitePedidoR, f.dbLimiteCreditoR,
                                       f.dbTolLimiteCreditoR, f.dbDebitoR, f.dbPedPendenteR, f.dbSaldoR})
                s += c->Visible() ? '1' : '0';
            return s;
        };
        // The changes add up here too. In a chain the chain's six columns replace the customer's
        // own, except for the own debt, the fourth digit. Ignoring the head office, having none or
        // having a blank one all bring the own six back.
        struct Caso {
            const char* nome;
            const char* muda;
            const char* colunas;  // own six, then the chain's six
            bool distribuicao;
        } const casos[] = {
            {"filial de uma rede", "", "000100111111", true},
            {"filial que ignora a matriz", "UPDATE zavro_fin.cliente SET ignorar_limite_credito_matriz = 1",
             "111111000000", false},
            {"cliente sem matriz",
             "UPDATE zavro_fin.cliente SET ignorar_limite_credito_matriz = 0, cgc_matriz = NULL", "111111000000",
             false},
            {"matriz em branco", "UPDATE zavro_fin.cliente SET cgc_matriz = ' '", "111111000000", false},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            if (*k.muda) Executa(k.muda);
            f.CarregaCreditoCliente();
            // Called after the reload because the columns follow the customer's record, which has
            // just changed.
            f.ExibeLimitesMatriz();
            EXPECT_EQ(colunas(), k.colunas);
            EXPECT_EQ(f.ckbDistribuicaoRede->Enabled(), k.distribuicao);
            if (!k.distribuicao) {
                // Besides being disabled, the box must be unticked, so that no distribution to the
                // chain stays chosen for a customer outside one.
                EXPECT_FALSE(f.ckbDistribuicaoRede->Checked());
            }
        }
        EXPECT_TRUE(f.B_SolicitaCredito->Visible());
        EXPECT_TRUE(f.B_SolicitaCredito->Enabled());
        EXPECT_FALSE(f.pnlLogoAnaliseCredito->Visible());

        // Gives the customer an analysis type that has a logo. The logo then takes the place of
        // the request button, and the refresh button and its note go as well.
        Executa("INSERT INTO zavro_fin.tipo_analise_credito (id_tipo_analise_credito, forma_analise_credito,"
                " supplier_logotipo) VALUES (4, 2, 'LOGO');"
                "UPDATE zavro_fin.cliente SET forma_analise_credito = 2, id_tipo_analise_credito = 4"
                " WHERE codigo_cliente = 300");
        f.CarregaCreditoCliente();
        EXPECT_TRUE(f.pnlLogoAnaliseCredito->Visible());
        EXPECT_TRUE(f.imgLogoAnaliseCredito->HasPicture());
        EXPECT_FALSE(f.B_SolicitaCredito->Visible()) << "credit is not requested here";
        EXPECT_FALSE(f.btnAtualizaLimiteCredito->Visible());
        EXPECT_FALSE(f.dbObsAtualizacaoLimiteCredito->Visible());
        // The panel is laid out before the record opens: the next reload
        // closes the button's room.
        EXPECT_EQ(f.pnlVencimentos->Height(), 35);
        f.CarregaCreditoCliente();
        EXPECT_EQ(f.pnlVencimentos->Height(), 35 - f.B_SolicitaCredito->Height());
    });
}

TEST_F(CreditoClienteDb, APriceAboveTheMaximumGoesToApprovalOnlyByTheBillingMethodElseIsRefused) {
    Executa("UPDATE zavro_ven.categoria_pedido SET necessita_aprovacao = 1");
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        // The billing method is changed while the screen is open, and the next check already
        // follows it.
        Executa("UPDATE zavro.config_zavro SET calculo_faturamento = 'METODO_O'");
        user.AnswerDialog(forms::mrOk,
                          "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!");
        // The price of 10.5 is above the maximum of 10. Under this method the user is warned, the
        // order is marked for approval and the price is accepted.
        EXPECT_NO_THROW(f.ValidaPrecoMaximo(10.5, 9, 0, 10));
        EXPECT_TRUE(f.necessitaAprovacao);
        EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);

        Executa("UPDATE zavro.config_zavro SET calculo_faturamento = 'METODO_M'");
        user.AnswerDialog(forms::mrOk, "O valor máximo permitido é de R$ 12,0000");
        // Under this method the same category setting does not help and the price is refused by an
        // exception. The message names 12 and not 10: the released price, the third argument,
        // replaces the lower maximum.
        EXPECT_THROW(f.ValidaPrecoMaximo(12.5, 9, 12, 10), forms::rules::ERefused);

        // Counted here to show that the two accepted prices below raise no message.
        const std::size_t dialogos = user.Dialogs().size();
        EXPECT_NO_THROW(f.ValidaPrecoMaximo(11.5, 9, 12, 10)) << "the released price covers it";
        Executa("UPDATE zavro_ven.categoria_pedido SET necessita_aprovacao = 0");
        // A price equal to the maximum is accepted, and the approval mark set by the first check
        // is off again afterwards.
        EXPECT_NO_THROW(f.ValidaPrecoMaximo(10, 9, 0, 10));
        EXPECT_FALSE(f.necessitaAprovacao);
        EXPECT_EQ(user.Dialogs().size(), dialogos);
    });
}

}  // namespace
