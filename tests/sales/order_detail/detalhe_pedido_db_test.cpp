// The order detail opened from the order list as a user drives it: the
// defaults of a new order, the delivery-date limit of a save, deleting an
// order and its reservations, the payment-kind check on activation with
// entity codes that differ from the customer's and representative's codes,
// closing by origin, F3 in the code fields, the purchase-order number and
// the server's next business day; a connection lost while the screen is up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/format.hpp"
#include "sales/order_detail/liberacao_preco.hpp"
#include "sales/order_detail/pedido_cliente.hpp"
#include "sales/orders/regras_cabecalho_pedido.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using rtl::EncodeDate;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets up rows with Executa, opens the order list with a scripted user, and works the detail
// inside a callback that runs while the screen is up. The detail edits the list's own dataset, so
// its state, row count and pending updates tell from outside how the screen was left. Answers to
// dialogs are queued before the step that raises them. After the screen closes, Valor reads the
// tables to tell what was stored from what was only shown. Variants of one rule sit in case
// tables, and SCOPED_TRACE names the failing case.
std::string Campo(TF_DigitacaoPedidoDetalhe& tela, const char* nome) {
    return tela.MainTable->FieldByName(nome).AsString();
}

// ---------------------------------------------------------------- opening

TEST_F(DetalhePedidoDb, NewAndChangeOpenTheDetailOnTheListsRowWithItsPriceReleaseList) {
    Entra();
    ScriptedUser user;
    Abre(user);
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    pedidos::ListaLiberacaoPreco* liberacao = nullptr;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // The same object, not a copy: the Edit and Insert states checked here, and the Browse
        // state after leaving, are those of the list's dataset.
        EXPECT_EQ(f.MainTable, &lista->MainTable);
        EXPECT_EQ(lista->MainTable.State(), data::DataSetState::Edit);
        EXPECT_EQ(f.DBText13->Caption(), "501");
        EXPECT_EQ(f.DBEdit4->Text(), "9100") << "the customer field shows the entity";
        EXPECT_EQ(f.DBTextEmpresa->Caption(), lista->Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
        EXPECT_TRUE(f.Tab_Produto == f.PageControl1->ActivePage());
        liberacao = pedidos::F_LiberacaoPreco;
        EXPECT_NE(liberacao, nullptr);
        EXPECT_TRUE(lista->Q_Observacoes.Active());
        // Across these tests the last argument is false where the row was left untouched, and true
        // where it is new or has been changed.
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(pedidos::F_LiberacaoPreco, nullptr) << "freed with the screen";
    EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalhe, nullptr);
    EXPECT_EQ(lista->MainTable.State(), data::DataSetState::Browse);

    AbreDetalhe(user, true, [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(lista->MainTable.State(), data::DataSetState::Insert);
        // The number is taken from the sequence on opening, before anything is saved.
        EXPECT_EQ(Campo(f, "SEQUENCIAL_PEDIDO"), "5001");
        EXPECT_TRUE(f.DBEdit1->Enabled());
        EXPECT_TRUE(f.DBEdit4->Enabled());
        EXPECT_FALSE(f.TabSheet1->TabVisible) << "no discounts tab for a new order";
        SaiSemGravar(user, f, true);
    });
    EXPECT_EQ(lista->MainTable.RecordCount(), 1) << "the abandoned order is gone from the list";
}

// ---------------------------------------------------------------- defaults

struct CasoPadrao {
    // Shown by SCOPED_TRACE when an expectation of the case fails.
    const char* nome;
    const char* sequencia;  // the company's sq_pedido (nullptr: none)
    // The date set on the list. The order is emitted on the later of this and the server's day: 8
    // March gives 10 March, while 12 March stays 12 March.
    rtl::TDateTime data_lista;
    // The list's filter mode. A searched team is taken over under "E" and ignored under "R".
    const char* filtro;
    // Index of the search field chosen in the list's combo; it decides whether texto is read as an
    // order, a team or a region.
    int campo;
    const char* texto;
    // In the table below an occurrence row is expected exactly where this is 1.
    int controla_numeracao;
    // expected
    const char* chave;
    rtl::TDateTime emissao;
    const char* equipe;       // CODIGO_EQUIPE_VENDA ("" null)
    const char* regiao;       // SEQUENCIAL_REGIAO_VENDA
    // Whether a row in ocorrencia_pedido is still there after the order was abandoned.
    bool ocorrencia;
};

TEST_F(DetalhePedidoDb, TheDefaultsOfANewOrderAndItsOccurrenceRowWhichOutlivesTheAbandonedOrder) {
    // START 8000 makes 8000 the first value handed out, the key expected in the second case.
    Executa("CREATE SEQUENCE zavro_ven.sq_pedido_outra START 8000");
    const rtl::TDateTime hoje = EncodeDate(2026, 3, 10);
    const rtl::TDateTime futuro = EncodeDate(2026, 3, 12);
    // The order of the cases matters, because a sequence value is used up even when the order is
    // abandoned. The first case takes 5001, the second draws 8000 from the other sequence, and the
    // third goes on with 5002, up to 5006 in the last. A case added or moved shifts the keys after
    // it. Team "0" and a blank team both leave the team null, while a region that was not searched
    // gives 0.
    const std::vector<CasoPadrao> casos = {
        {"sequência padrão, dia do servidor", nullptr, EncodeDate(2026, 3, 8), "R", pedidos::cbNumeroPedido, "501", 1,
         "5001", hoje, "", "0", true},
        {"sequência da empresa, data futura da lista", "zavro_ven.sq_pedido_outra", futuro, "R",
         pedidos::cbNumeroPedido, "501", 0, "8000", futuro, "", "0", false},
        {"equipe no modo por equipe", nullptr, hoje, "E", pedidos::cbEquipeVenda, "101", 1, "5002", hoje, "101", "0",
         true},
        {"equipe \"0\"", nullptr, hoje, "E", pedidos::cbEquipeVenda, "0", 1, "5003", hoje, "", "0", true},
        {"equipe em branco", nullptr, hoje, "E", pedidos::cbEquipeVenda, "  ", 1, "5004", hoje, "", "0", true},
        {"equipe no modo por região", nullptr, hoje, "R", pedidos::cbEquipeVenda, "101", 1, "5005", hoje, "", "0",
         true},
        {"região pesquisada", nullptr, hoje, "R", pedidos::cbRegiaoVenda, "10", 1, "5006", hoje, "", "10", true},
    };
    Entra();
    ScriptedUser user;
    Abre(user);
    for (const CasoPadrao& c : casos) {
        SCOPED_TRACE(c.nome);
        // NULL falls back to the default sequence, and it must be written explicitly, since the
        // second case leaves its own sequence in the table.
        Executa(std::string("UPDATE zavro_ven.parametros SET sq_pedido = ") +
                (c.sequencia ? testsupport::quote_literal(c.sequencia) : "NULL"));
        // One list serves all the cases, so every input the defaults depend on is set again here
        // and nothing carries over from the case before.
        lista->v_controla_numeracao_pedido = c.controla_numeracao;
        lista->vFiltro_digitacao_pedido = c.filtro;
        lista->Data->SetDate(c.data_lista);
        lista->ComboCampo->SetItemIndex(c.campo);
        lista->Word_Search->SetText(c.texto);
        // Both captions are set in every case, whether or not a team or region was searched. The
        // team's name must then appear only with a team code, while the region's name is expected
        // even when the region code is 0.
        lista->lbEquipeVendas->SetCaption("EQUIPE 101");
        lista->lbRegiaoVenda->SetCaption("REGIAO 10");
        AbreDetalhe(user, true, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(Campo(f, "SEQUENCIAL_PEDIDO"), c.chave);
            EXPECT_EQ(Campo(f, "NUMERO_PEDIDO"), c.chave);
            EXPECT_EQ(f.MainTable->FieldByName("DATA_EMISSAO").AsDateTime(), c.emissao);
            // Arrival stays on the server's day even in the case where the emission date follows
            // the list's future date.
            EXPECT_EQ(f.MainTable->FieldByName("DATA_CHEGADA").AsDateTime(), hoje);
            EXPECT_EQ(f.MainTable->FieldByName("DATA_CRIACAO").AsDateTime(), agora);
            EXPECT_EQ(Campo(f, "CODIGO_EQUIPE_VENDA"), c.equipe);
            EXPECT_EQ(Campo(f, "ID_EQUIPE_VENDA"), std::string(c.equipe).empty() ? "" : "1");
            EXPECT_EQ(Campo(f, "DESCRICAO_EQUIPE_VENDA"), std::string(c.equipe).empty() ? "" : "EQUIPE 101");
            EXPECT_EQ(Campo(f, "SEQUENCIAL_REGIAO_VENDA"), c.regiao);
            EXPECT_EQ(Campo(f, "CODIGO_EMPRESA"), "1");
            EXPECT_EQ(Campo(f, "USUARIO_DIGITACAO"), detalhepedido::kGerente);
            EXPECT_EQ(Campo(f, "SITUACAO"), "A");
            EXPECT_EQ(Campo(f, "FECHADO"), "0");
            EXPECT_EQ(Campo(f, "MERCADO"), "I");
            EXPECT_EQ(Campo(f, "TIPO_FRETE"), "C");
            EXPECT_EQ(Campo(f, "SITUACAO_PED"), "Incompleto");
            EXPECT_EQ(Campo(f, "DESCRICAO_CARTAO_SITUACAO"), "Aguardando geração do link.");
            EXPECT_EQ(Campo(f, "REGIAO_VENDA"), "REGIAO 10");
            EXPECT_EQ(Campo(f, "ORIGEM"), "");
            SaiSemGravar(user, f, true);
        });
        // Read after the screen has closed: the occurrence is stored on its own and does not go
        // away with the unsaved order.
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.ocorrencia_pedido WHERE sequencial_pedido = " +
                        std::string(c.chave) + " AND status_pedido = 0 AND codigo_empresa = 1 "
                        "AND usuario_ult_alt_pedido = 'DETALHE_GERENTE'"),
                  c.ocorrencia ? "1" : "0");
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = " + std::string(c.chave)), "0")
            << "the abandoned order is not stored";
    }
}

TEST_F(DetalhePedidoDb, AReInvoicingOrderIsMarkedAndTakesTheBulletinsCustomer) {
    Entra();
    ScriptedUser user;
    Abre(user);
    // Both values are set before opening, because the defaults are filled in as the screen opens.
    // Origin "BO" on the list becomes "R" on the order; in the defaults test above ORIGEM stays
    // empty.
    lista->origem = "BO";
    lista->CODIGO_CLIENTE_REFATURAMENTO = 9100;
    AbreDetalhe(user, true, [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(Campo(f, "ORIGEM"), "R");
        EXPECT_EQ(Campo(f, "CODIGO_ENTIDADE_CLIENTE"), "9100");
        SaiSemGravar(user, f, true);
    });
}

TEST_F(DetalhePedidoDb, ARegionSearchTextThatIsNoNumberReachesTheErrorDialogAndCancelsTheHalfFilledRow) {
    Entra();
    ScriptedUser user;
    Abre(user);
    lista->ComboCampo->SetItemIndex(pedidos::cbRegiaoVenda);
    lista->Word_Search->SetText("abc");
    // Queued first, since the error comes up within AbreDetalhe itself. The callback is null
    // because there is no screen to work.
    user.AnswerDialog(forms::mrOk, "abc");
    AbreDetalhe(user, true, nullptr);
    EXPECT_EQ(user.LastDialog().kind, forms::mtError);
    EXPECT_TRUE(user.ModalForms().empty()) << "the screen never shows";
    // The insert had already begun when the text failed to convert. Browse state, a single row,
    // the cursor on 501 and no pending updates together show that the new row was taken back
    // completely.
    EXPECT_EQ(lista->MainTable.State(), data::DataSetState::Browse);
    EXPECT_EQ(lista->MainTable.RecordCount(), 1);
    EXPECT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsString(), "501");
    EXPECT_FALSE(lista->MainTable.UpdatesPending());
    // Unlike the abandoned orders above, an opening that failed leaves no occurrence behind.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.ocorrencia_pedido"), "0");
}

// ---------------------------------------------------------------- delivery limit

struct CasoEntrega {
    const char* nome;
    // "C" counts calendar days, "U" business days.
    const char* tipo;
    int dias;
    // Whether the delivery-date box is ticked; unticked, the limit is not applied.
    bool marcada;
    rtl::TDateTime entrega;  // 0: none
    bool aceita;
};

// The limit counts from the emission day, which is itself day 0. Three calendar days from Friday
// the 6th reach Monday the 9th; three business days skip the weekend and reach Wednesday the 11th.
// With 0 days only the 6th passes. A date before emission, or a ticked box without a date, is
// refused, while an unticked box lets even 30 April through.
TEST_F(DetalhePedidoDb, ASavedHeaderMeetsTheDeliveryLimitOfTheCompany) {
    // Order 501 was emitted on Friday 2026-03-06.
    const std::vector<CasoEntrega> casos = {
        {"corridos, 3 dias, no limite", "C", 3, true, EncodeDate(2026, 3, 9), true},
        {"corridos, 3 dias, um dia além", "C", 3, true, EncodeDate(2026, 3, 10), false},
        {"úteis, 3 dias, no limite (quarta)", "U", 3, true, EncodeDate(2026, 3, 11), true},
        {"úteis, 3 dias, um dia além", "U", 3, true, EncodeDate(2026, 3, 12), false},
        {"0 dias, no dia da emissão", "C", 0, true, EncodeDate(2026, 3, 6), true},
        {"0 dias, um dia além", "C", 0, true, EncodeDate(2026, 3, 7), false},
        {"marcada sem data", "C", 3, true, 0, false},
        {"antes da emissão", "C", 3, true, EncodeDate(2026, 3, 5), false},
        {"desmarcada: nada é conferido", "C", 0, false, EncodeDate(2026, 4, 30), true},
    };
    Entra();
    ScriptedUser user;
    Abre(user);
    for (const CasoEntrega& c : casos) {
        SCOPED_TRACE(c.nome);
        // An accepted case stores its date, so it is cleared for the next one; otherwise the
        // screen would open with the box already ticked.
        Executa("UPDATE zavro_ven.pedido SET data_entrega = NULL WHERE sequencial_pedido = 501");
        Executa("UPDATE zavro_ven.parametros SET tipo_dias_maximo_entrega = '" + std::string(c.tipo) +
                "', dias_maximo_entrega = " + std::to_string(c.dias));
        // The list holds the parameters it fetched earlier. Reopening the query brings in the new
        // limit, and B_Localiza fetches the order again without its delivery date.
        lista->Q_Parametros.Close();
        lista->Q_Parametros.Open();
        lista->B_Localiza->Click();
        // Built by the same function the program offers for this message, so the test checks that
        // the right days and kind of day are reported and does not fix the wording.
        const std::string mensagem = pedidos::MensagemLimiteEntrega(std::to_string(c.dias), std::string(c.tipo) == "U");
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_FALSE(f.CheckBox1->Checked()) << "no delivery date stored yet";
            if (c.marcada) user.Tick(*f.CheckBox1);
            // Written after the tick and straight into the field. In the case without a date the
            // field is left alone and must still be null after the refusal.
            if (c.entrega != 0) f.MainTable->FieldByName("DATA_ENTREGA").AsDateTime(c.entrega);
            // The closing question is answered in accepted and refused cases alike, and the
            // answers are queued in the order the dialogs come: first the question, then the
            // refusal.
            user.AnswerDialog(forms::mrNo, "Fechar o pedido?");
            if (!c.aceita) user.AnswerDialog(forms::mrOk, mensagem);
            user.Click(*f.B_Grava);
            // The save has closed the screen, so there is nothing left to leave; only a refused
            // case goes on to SaiSemGravar.
            if (c.aceita) return;  // saved and closed
            EXPECT_EQ(user.LastDialog().kind, forms::mtError);
            EXPECT_EQ(user.LastDialog().text, mensagem);
            EXPECT_EQ(f.MainTable->State(), data::DataSetState::Edit) << "back in edit, values kept";
            EXPECT_EQ(f.MainTable->FieldByName("DATA_ENTREGA").IsNull(), c.entrega == 0);
            SaiSemGravar(user, f, true);
        });
        const std::string gravada =
            Valor("SELECT coalesce(to_char(data_entrega, 'YYYY-MM-DD'), '-') FROM zavro_ven.pedido "
                  "WHERE sequencial_pedido = 501");
        // A refused date must not reach the table, where null reads as "-". The unticked case does
        // store its 30 April.
        EXPECT_EQ(gravada, c.aceita ? rtl::FormatDateTime("yyyy-mm-dd", c.entrega) : std::string("-"));
    }
}

TEST_F(DetalhePedidoDb, ASuccessfulSaveLocksThePriceTableAndFocusesTheRepresentativeChain) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->FieldByName("OBS_CONT").AsString("FILIAL 2");
        // Called directly instead of through B_Grava, which closes the screen after a successful
        // save, so the locked fields can be inspected.
        f.Grava();
        EXPECT_FALSE(f.DBEdit5->Enabled());
        EXPECT_EQ(f.DBEdit5->Color, forms::clBtnFace);
        EXPECT_FALSE(f.B_TabelaPreco->Enabled());
        EXPECT_FALSE(f.DBEdit1->Focused()) << "an existing order's representative cannot take the focus";
        // Back in edit with nothing changed since the save, hence false in the next line.
        f.MainTable->Edit();
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(Valor("SELECT obs_cont FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "FILIAL 2");
}

// ---------------------------------------------------------------- delete

TEST_F(DetalhePedidoDb, DeletingAnOrderDropsItsReservationsAndAFailingDropKeepsBoth) {
    // The trigger fires for each reservation row about to be deleted, so the inserted row is what
    // makes the first attempt fail. Its message is the text the scripted answer below refers to.
    Executa(R"SQL(
INSERT INTO zavro_mat.inutilizacao_nfe (id_inutilizacao_nfe, sequencial_pedido, serie, numero_inicial, numero_final)
VALUES (1, 501, '1', 77, 77);
CREATE FUNCTION public.recusa_reserva() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'reserva presa'; END $$;
CREATE TRIGGER recusa_reserva BEFORE DELETE ON zavro_mat.inutilizacao_nfe
  FOR EACH ROW EXECUTE FUNCTION public.recusa_reserva();
)SQL");
    Entra();
    ScriptedUser user;
    Abre(user);
    // Both attempts run this same action, so the trigger is the only difference between them.
    const auto exclui = [&] {
        user.Do(lista->B_Altera, [&] {
            forms::Owned<TF_DigitacaoPedidoDetalhe> tela = forms::CreateOwned<TF_DigitacaoPedidoDetalhe>(lista.get());
            tela->ExcluiRegistro(lista->MainTable, false, forms::mrYes);
        });
    };
    user.AnswerDialog(forms::mrOk, "reserva presa");
    exclui();
    // After the failure the list and both tables are as before: the row is shown, nothing is
    // pending, and neither the order nor its reservation is gone.
    EXPECT_EQ(lista->MainTable.RecordCount(), 1) << "the row is back in the list";
    EXPECT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsString(), "501");
    EXPECT_FALSE(lista->MainTable.UpdatesPending());
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_mat.inutilizacao_nfe WHERE sequencial_pedido = 501"), "1");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "1");

    // With the trigger gone the same deletion succeeds, which also shows that the failed attempt
    // left the list's row in a state that can still be deleted.
    Executa("DROP TRIGGER recusa_reserva ON zavro_mat.inutilizacao_nfe");
    exclui();
    EXPECT_EQ(lista->MainTable.RecordCount(), 0);
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_mat.inutilizacao_nfe WHERE sequencial_pedido = 501"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0");
}

// ---------------------------------------------------------------- activation

struct CasoAtivacao {
    const char* nome;
    // SQL that turns the common starting point into this case; empty for none.
    const char* preparo;
    bool autorizada;
};

// Two conditions apply. A customer without kinds of its own is not restricted, but once it has
// some, the order's kind must be among them: customer 300 with only kind 2 is refused for an order
// of kind 1. The representative must have the kind as well, so kind 2 is refused even though the
// customer has no list. Both refusals give the same message. Codes 300 and 7 differ from entities
// 9100 and 7000, so a lookup by entity would miss the rows.
TEST_F(DetalhePedidoDb, ActivationChecksThePaymentKindByTheCustomersAndRepresentativesOwnCodes) {
    const std::vector<CasoAtivacao> casos = {
        {"espécie do representante 7 (entidade 7000)", "", true},
        {"espécie própria do cliente 300 (entidade 9100)",
         "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) VALUES (300, 1)", true},
        {"o cliente tem espécies, não esta",
         "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) VALUES (300, 2)", false},
        {"o representante não tem esta espécie", "UPDATE zavro_ven.pedido SET id_especie_cobranca = 2", false},
    };
    for (const CasoAtivacao& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts every case back to no customer kinds and an order of kind 1, since each one logs in
        // to the same database.
        Executa("DELETE FROM zavro_fin.especie_cobranca_cliente; UPDATE zavro_ven.pedido SET id_especie_cobranca = 1");
        if (*c.preparo) Executa(c.preparo);
        Entra();
        {
            // The inner block ends the scripted user before Sai closes the session.
            ScriptedUser user;
            Abre(user);
            // The check runs as the screen is activated, before the callback gets control, so the
            // answer has to be queued by then.
            if (!c.autorizada)
                user.AnswerDialog(forms::mrOk, "Essa Espécie Cobrança não é autorizada para este Cliente!");
            AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
                // A refusal leads the user to the field to correct: it is unlocked, white and
                // focused, and its search button is enabled.
                if (!c.autorizada) {
                    EXPECT_TRUE(f.DBEdit11->Enabled());
                    EXPECT_EQ(f.DBEdit11->Color, forms::clWhite);
                    EXPECT_TRUE(f.DBEdit11->Focused());
                    EXPECT_TRUE(f.B_EspeciePagamento->Enabled());
                }
                SaiSemGravar(user, f, false);
            });
            // The exact count also catches a message shown twice, or one shown in an authorised
            // case.
            EXPECT_EQ(user.Dialogs().size(), c.autorizada ? 0u : 1u);
        }
        Sai();
    }
}

TEST_F(DetalhePedidoDb, ALostConnectionIsToldOnceInPortugueseAndTheScreenStillCloses) {
    Entra();
    ScriptedUser user;
    Abre(user);
    bool fechou = false;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        PGconn* conexao = data::DatabaseByName("Data_Base").Handle();
        // Ends the server process behind the program's own connection. The second argument makes
        // the server wait up to 10 seconds for that process to end, so the connection is gone
        // before the first return to the screen.
        Executa("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(conexao)) + ", 10000)");
        // Each return to the screen checks the payment kind on the server:
        // the loss is told by the first, in Portuguese, and the message's own
        // closing, or another return, does not bring it back.
        user.AnswerDialog(forms::mrOk);
        // One answer is scripted for three returns, and the count after the loop must still be 1.
        for (int vez = 0; vez < 3; ++vez) {
            f.Deactivate();
            f.Activate();
        }
        ASSERT_EQ(user.Dialogs().size(), 1u);
        EXPECT_EQ(user.LastDialog().text, data::kConnectionLostUserMessage);
        // The server's own text goes to the details, apart from the Portuguese message the user
        // reads.
        EXPECT_THAT(user.LastDialog().details, HasSubstr("terminating connection due to administrator command"));
        user.Click(*f.B_Sair);
        // Reached only if the ASSERT above did not leave the callback early; checked outside, it
        // shows that the whole script ran.
        fechou = true;
    });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalhe, nullptr);
}

// ---------------------------------------------------------------- closing and keys

struct CasoFechamento {
    const char* origem;
    // Whether FormClose enables the representative and customer fields with their buttons.
    bool campos_habilitados;
    // The value FormClose must leave in the screen's sair.
    bool sair;
};

// Origin "CA" enables the fields and lets the screen close, "BO" lets it close with the fields
// still disabled, and "XX" does neither and sets mrCancel.
TEST_F(DetalhePedidoDb, ClosingByOrigin) {
    const std::vector<CasoFechamento> casos = {{"CA", true, true}, {"BO", false, true}, {"XX", false, false}};
    Entra();
    ScriptedUser user;
    Abre(user);
    for (const CasoFechamento& c : casos) {
        SCOPED_TRACE(c.origem);
        lista->origem = c.origem;
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_FALSE(f.DBEdit1->Enabled()) << "an existing order keeps its parties";
            // Starts from false, so a true afterwards can only come from FormClose. The handler is
            // called directly, which keeps the screen up for the checks.
            f.sair = false;
            forms::TCloseAction acao = forms::caHide;
            f.FormClose(&f, acao);
            // The braced list needs a single element type, hence the casts of edits and buttons to
            // their common base.
            for (forms::TControl* c2 : {static_cast<forms::TControl*>(f.DBEdit1),
                                        static_cast<forms::TControl*>(f.b_representante),
                                        static_cast<forms::TControl*>(f.DBEdit4),
                                        static_cast<forms::TControl*>(f.B_Cliente)})
                EXPECT_EQ(c2->Enabled(), c.campos_habilitados) << c2->Name();
            EXPECT_EQ(f.sair, c.sair);
            if (!c.sair) {
                EXPECT_EQ(f.ModalResult(), forms::mrCancel);
            }
            // Clears the result left by the direct call before the screen is really left.
            f.SetModalResult(forms::mrNone);
            SaiSemGravar(user, f, false);
        });
    }
}

TEST_F(DetalhePedidoDb, F3ClicksTheSearchButtonOfItsFieldOnlyWhileTheButtonIsEnabled) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, true, [&](TF_DigitacaoPedidoDetalhe& f) {
        struct Par {
            forms::TDBEdit* campo;
            forms::TSpeedButton* botao;
        };
        const std::vector<Par> pares = {{f.DBEdit3, f.B_Categoria},         {f.DBEdit4, f.B_Cliente},
                                        {f.DBEdit5, f.B_TabelaPreco},       {f.DBEdit6, f.B_CondicaoPagamento},
                                        {f.DBEdit11, f.B_EspeciePagamento}, {f.DBEdit1, f.b_representante}};
        std::vector<std::string> cliques;
        for (const Par& p : pares) {
            p.campo->SetEnabled(true);
            // Replaces the real search with a recorder, so no search window opens. The pair is
            // captured by value, so the handler does not depend on the loop's variable.
            p.botao->OnClick = [&cliques, p](forms::TObject*) { cliques.push_back(p.botao->Name()); };
            p.botao->SetEnabled(true);
            // Only this first key may be recorded. F2 is not the search key, and the last F3 meets
            // a disabled button, so three key presses per field leave one name and six in all.
            user.PressKey(*p.campo, forms::VK_F3);
            user.PressKey(*p.campo, forms::VK_F2);
            p.botao->SetEnabled(false);
            user.PressKey(*p.campo, forms::VK_F3);
        }
        EXPECT_THAT(cliques, ElementsAre("B_Categoria", "B_Cliente", "B_TabelaPreco", "B_CondicaoPagamento",
                                         "B_EspeciePagamento", "b_representante"));
        SaiSemGravar(user, f, true);
    });
}

// ---------------------------------------------------------------- purchase order, business day

TEST_F(DetalhePedidoDb, ThePurchaseOrderNumberIsWrittenAsTheTextItIs) {
    Entra();
    ScriptedUser user;
    Abre(user);
    data::TQuery& pedido = lista->MainTable;
    for (const char* numero : {"S/N", "PC-0042", "0042"}) {
        // The edit is cancelled after the call, so the value read back can only have been written
        // by GravaPedidoClienteNoPedido. "S/N" and the leading zeros of "0042" would be lost if
        // the number were treated as numeric.
        pedido.Edit();
        pedido.FieldByName("PEDIDO_CLIENTE").AsString(numero);
        pedidos::GravaPedidoClienteNoPedido(pedido);
        pedido.Cancel();
        EXPECT_EQ(Valor("SELECT pedido_cliente FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), numero);
    }
    // The expected "0042" is what the last round of the loop left; a cleared field must not
    // overwrite it with null.
    pedido.Edit();
    pedido.FieldByName("PEDIDO_CLIENTE").Clear();
    pedidos::GravaPedidoClienteNoPedido(pedido);
    pedido.Cancel();
    EXPECT_EQ(Valor("SELECT pedido_cliente FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0042")
        << "no number: nothing written";
}

TEST_F(DetalhePedidoDb, TheServerGivesTheNextBusinessDayOnOrAfterADate) {
    // Friday the 6th is kept. Saturday the 7th at 08:30 moves to Monday the 9th with its time
    // unchanged, Sunday moves to the same Monday, and Monday itself stays.
    EXPECT_THAT(Coluna("SELECT to_char(zavro_fin.pkg_financeiro__vencimento_prorrogado(1, d::timestamp), "
                       "'YYYY-MM-DD HH24:MI') FROM unnest(ARRAY['2026-03-06 08:30', '2026-03-07 08:30', "
                       "'2026-03-08 00:00', '2026-03-09 00:00']) d"),
                ElementsAre("2026-03-06 08:30", "2026-03-09 08:30", "2026-03-09 00:00", "2026-03-09 00:00"));
    // Kinds 1 and 2 are permitted here and 99 is not. Kind 2 passing this function means its
    // refusal in the activation test comes from the representative's condition.
    EXPECT_THAT(Coluna("SELECT zavro_fin.pkg_especie_cobranca__especie_cobranca_permitida(k, 1) "
                       "FROM unnest(ARRAY[1, 2, 99]) k"),
                ElementsAre("1", "1", "0"));
}

}  // namespace
