// The order list's actions on one order, as the user drives them: the
// button states that follow the focused order, new and change through the
// order detail, the cancel paths up to the cancel dialog, and the move
// refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/dialogs.hpp"
#include "sales/orders/u_digitacao_pedido_consulta_saldo.hpp"
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"
#include "sales/orders/u_digitacao_pedido_mover.hpp"
#include "tela_acoes_fixture.hpp"

namespace {

using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedido;
using telaacoes::Chaves;
using telaacoes::TelaAcoesDb;
using telaacoes::TF_DetalheDuplo;

// Enabled states of the three action buttons, taken together so that one comparison covers them
// all. The defaulted equality is what EXPECT_EQ uses.
struct Botoes {
    bool carregamento;
    bool cancela;
    bool altera;
    bool operator==(const Botoes&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Botoes. Without it a failed comparison would print raw bytes instead of naming the buttons.
void PrintTo(const Botoes& b, std::ostream* os) {
    *os << "{carregamento " << b.carregamento << ", cancela " << b.cancela << ", altera " << b.altera << "}";
}

// One form stays open for the whole test and only the focus moves. The states therefore have to be
// worked out again on each move, not kept from the opening.
TEST_F(TelaAcoesDb, TheButtonsFollowTheFocusedOrderAndTheRightsReadAgain) {
    struct Caso {
        const char* caso;
        int pedido;
        Botoes botoes;
    };
    // Neighbouring rows differ in one condition: 104 and 121 are both on a load list, but only the
    // one already sent turns B_Carregamento off. Being cancelled turns off two buttons and leaves
    // B_Altera on, while coming from a contract turns off B_Altera alone.
    const std::vector<Caso> casos = {
        {"open order", 101, {true, true, true}},
        {"on a load list not sent", 104, {true, true, true}},
        {"on a load list already sent", 121, {false, true, true}},
        {"cancelled", 105, {false, false, true}},
        {"from a contract", 120, {true, true, false}},
        {"invoiced", 122, {true, true, true}},
    };
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    ASSERT_EQ(NaGrade().size(), telaacoes::kMarco.size());
    // Reads the controls anew at each call, so it has to be called after the focus has moved.
    const auto botoes = [&] { return Botoes{f.B_Carregamento->Enabled(), f.B_Cancela->Enabled(), f.B_Altera->Enabled()}; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Foca(user, c.pedido);
        EXPECT_EQ(botoes(), c.botoes);
        // The menu item must agree with B_Altera, since both lead to the same change.
        EXPECT_EQ(f.Altera1->Enabled, c.botoes.altera);
    }

    // The rights are read again on every move: taken away meanwhile, the
    // next order cannot be cancelled.
    Executa("UPDATE zavro_rh.funcionario SET cancelar_pedido = 0 WHERE username = 'TELA_TUDO'");
    // Order 101 had all three buttons on in the first case. Only the right to cancel has changed
    // since then, so B_Cancela is the one expected to go off.
    Foca(user, 101);
    EXPECT_EQ(botoes(), (Botoes{true, false, true}));

    // A search whose first order comes from a contract leaves B_Altera off.
    user.Pick(*f.ComboCampo, pedidos::cbNumeroPedido);
    user.Fill(*f.Word_Search, "1200");
    user.Click(*f.B_Localiza);
    ASSERT_EQ(NaGrade(), (Chaves{120}));
    EXPECT_FALSE(f.B_Altera->Enabled());
    EXPECT_TRUE(user.Dialogs().empty());
}

TEST_F(TelaAcoesDb, AContractOrderIsNotOpenedByAnyGesture) {
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    // Set up before the contract order is tried, so that a detail opening by mistake would meet a
    // handler and show up in detalhes.abertos.
    user.OnModal<TF_DetalheDuplo>(ScriptedUser::CloseWith(forms::mrCancel));
    grid::Column& numero = *f.view_Pedido->find_column("view_PedidoNUMERO_PEDIDO");

    Foca(user, 120);
    // Double click, Alt+Enter and the menu item are tried in turn on order 120, and the count is
    // checked once after all three.
    user.Do(f.grd_Pedido, [&] { f.grd_Pedido->UserCellDblClick(Linha(120), numero); });
    user.PressKey(*f.grd_Pedido, forms::VK_RETURN, {forms::ssAlt});
    f.Altera1->Click();  // the menu item, however it is reached
    EXPECT_EQ(detalhes.abertos, 0);

    // Any other order opens with a double click.
    user.Do(f.grd_Pedido, [&] { f.grd_Pedido->UserCellDblClick(Linha(126), numero); });
    // The counterpart of the zero above: the same double click on order 126 takes the count from 0
    // to 1, so the gesture itself works and it is the contract that stops order 120.
    EXPECT_EQ(detalhes.abertos, 1);
    EXPECT_EQ(Atual(), 126);
}

// The counters run on through the four openings: liberados goes 1, 2, 3, 4, while buscas holds 1,
// 2, 2 and then 3 entries, because the detail that throws is followed by no search.
TEST_F(TelaAcoesDb, NewAndChangeOpenTheDetailOnMainTableRefreshAsTheListsOwnSearchAndReleaseIt) {
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    // Placed after the list is open and before the first detail, so that buscas is compared only
    // against the searches that follow the details.
    ContaBuscas();

    // New: the detail inserts into the list's own MainTable, modally.
    Foca(user, 124);
    // The handler is set before the click because the detail is modal: its checks run while the
    // click is still in progress, the only time at which MainTable can be seen in Insert.
    user.OnModal<TF_DetalheDuplo>([&](TF_DetalheDuplo& d) {
        EXPECT_EQ(d.MainTable, &f.MainTable);
        EXPECT_EQ(f.MainTable.State(), data::DataSetState::Insert);
        EXPECT_TRUE(f.novo);
        EXPECT_FALSE(f.altera);
        // The header rules gave the new order its defaults: leaving asks.
        EXPECT_EQ(f.MainTable.FieldByName("SITUACAO_PED").AsString(), "Incompleto");
        // The answer has to be queued before CloseForm, which is what raises the question.
        // Answering No leaves the new order unsaved.
        user.AnswerDialog(forms::mrNo, "Dados alterados. Deseja gravar o registro?");
        user.CloseForm(d);
    });
    user.Click(*f.B_Novo);
    EXPECT_EQ(detalhes.abertos, 1);
    EXPECT_EQ(detalhes.dono, &f);
    EXPECT_EQ(detalhes.liberados, 1);
    EXPECT_FALSE(detalhes.ultimo);
    EXPECT_EQ(buscas, std::vector<bool>{true});
    EXPECT_FALSE(f.ChamadaTelaDetalhe);
    EXPECT_EQ(Atual(), 124) << "the order found again after the refresh";

    // Change: the current row in edit; the audit text of the order.
    Foca(user, 126);
    // No answer is queued here, unlike for the new order: nothing is changed in the detail, so
    // closing it asks nothing.
    user.OnModal<TF_DetalheDuplo>([&](TF_DetalheDuplo& d) {
        EXPECT_EQ(f.MainTable.State(), data::DataSetState::Edit);
        EXPECT_TRUE(f.altera);
        EXPECT_FALSE(f.novo);
        user.CloseForm(d);
    });
    user.Click(*f.B_Altera);
    // rfind with position 0 can match only at the start, so this is a "starts with" test. Whatever
    // the log holds after the customer is not compared.
    EXPECT_EQ(f.Log.rfind("(Alteração): Pedido: 1260 - Usuário: TELA_TUDO; Data: 31/03/2026; Cliente: 300-CLIENTE A;", 0),
              0u)
        << f.Log;
    EXPECT_EQ(detalhes.liberados, 2);
    EXPECT_EQ(buscas, (std::vector<bool>{true, true}));
    EXPECT_EQ(Atual(), 126);

    // A detail that fails is released all the same; no refresh follows.
    user.OnModal<TF_DetalheDuplo>([&](TF_DetalheDuplo&) { throw rtl::Exception("o detalhe falhou"); });
    user.AnswerDialog(forms::mrOk, "o detalhe falhou");
    user.Click(*f.B_Altera);
    EXPECT_EQ(detalhes.liberados, 3);
    EXPECT_FALSE(detalhes.ultimo);
    EXPECT_EQ(buscas.size(), 2u);

    // A refresh that fails leaves the list's flag cleared.
    user.OnModal<TF_DetalheDuplo>(ScriptedUser::CloseWith(forms::mrCancel));
    user.Pick(*f.ComboCampo, pedidos::cbCliente);
    // The detail closes normally this time. It is the search after it that fails, because a
    // customer code has to be a number and "30A" is not one.
    f.Word_Search->SetText("30A");
    user.AnswerDialog(forms::mrOk, "\"30A\" não é um número válido");
    user.Click(*f.B_Altera);
    EXPECT_EQ(detalhes.liberados, 4);
    // The failed search still adds its entry, the third, so the refresh was attempted and the
    // cleared flag below is its state after a failure.
    EXPECT_EQ(buscas, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(f.ChamadaTelaDetalhe);
}

// The header rules are MainTable's from the list's creation on, not from
// the first order detail: the header read with the rules' formats, and a
// delete before any detail opened drops the order's reserved numbers.
TEST_F(TelaAcoesDb, TheHeaderRulesHoldBeforeAnyDetailOpens) {
    // Reserves the single number 77 for order 126. The row has to exist before the delete, or the
    // count of 0 further down would prove nothing.
    Executa("INSERT INTO zavro_mat.inutilizacao_nfe (id_inutilizacao_nfe, sequencial_pedido, serie, numero_inicial, "
            "numero_final) VALUES (1, 126, '1', 77, 77)");
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    EXPECT_EQ(f.MainTable.FieldByName("DESCONTO_ESPECIAL").DisplayFormat, ",0.00");
    Foca(user, 126);
    // Deletes straight on MainTable, with no detail ever made, so any rule that runs here must
    // have been attached by the list itself.
    f.MainTable.Delete();
    EXPECT_EQ(detalhes.abertos, 0);
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_mat.inutilizacao_nfe WHERE sequencial_pedido = 126"),
              std::vector<std::string>{"0"});
    // Drops the delete still pending in MainTable, so that it is never applied to the order.
    f.MainTable.CancelUpdates();
}

TEST_F(TelaAcoesDb, AChangeTheRightsDoNotAllowIsRefusedUnlessTheListConsults) {
    struct Caso {
        const char* caso;
        const char* usuario;
        const char* origem;
        int pedido;
        const char* recusa;  // nullptr: the detail edits the order
    };
    const char* expedido =
        "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!";
    const char* aprovado =
        "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do funcionário!";
    // Orders 104 and 129 are each tried without and with the right. The last case repeats the
    // first with only origem changed from "CA" to "CO", and the refusal disappears.
    const std::vector<Caso> casos = {
        {"shipped, without the right", telaacoes::kNada, "CA", 104, expedido},
        {"approved of a category that needs approval, without the right", telaacoes::kNada, "CA", 129, aprovado},
        {"an order neither shipped nor approved", telaacoes::kNada, "CA", 126, nullptr},
        {"shipped, with the right", telaacoes::kTudo, "CA", 104, nullptr},
        {"approved, with the right", telaacoes::kTudo, "CA", 129, nullptr},
        {"consulting: at once", telaacoes::kNada, "CO", 104, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Entra(c.usuario);
        ScriptedUser user;
        TF_DigitacaoPedido& f = Abre(user);
        Foca(user, c.pedido);
        f.origem = c.origem;
        // The counter carries on from case to case, so each case compares against the value it
        // started from.
        const int abertos = detalhes.abertos;
        bool editou = false;
        if (c.recusa != nullptr) {
            user.AnswerDialog(forms::mrOk, c.recusa);
        } else {
            // When a refusal is expected no handler is set, so editou stays false. Otherwise it
            // records whether the detail found MainTable in Edit.
            user.OnModal<TF_DetalheDuplo>([&](TF_DetalheDuplo& d) {
                editou = f.MainTable.State() == data::DataSetState::Edit;
                user.CloseForm(d);
            });
        }
        f.B_Altera->Click();
        EXPECT_EQ(detalhes.abertos, abertos + 1) << "the detail is made and released either way";
        EXPECT_EQ(detalhes.liberados, detalhes.abertos);
        EXPECT_EQ(editou, c.recusa == nullptr);
        // Editing and altera are separate: in the "CO" case the detail does edit the order, yet
        // altera stays false. Over the six cases the expected values are false, false, true, true,
        // true, false.
        EXPECT_EQ(f.altera, c.recusa == nullptr && std::string(c.origem) == "CA");
        EXPECT_EQ(user.Dialogs().size(), c.recusa != nullptr ? 1u : 0u);
        // Ends this user's session before the next case enters as another user. The form reference
        // f must not be used after it.
        Sai();
    }
}

// ---------------------------------------------------------------- cancel

struct CasoCancela {
    // Also becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters and digits, without spaces.
    const char* caso;
    int pedido;
    std::vector<std::pair<forms::TModalResult, std::string>> respostas;  // each dialog, in order
    std::optional<int> dialogo;  // the key the cancel dialog received; none when it never opened
};
// Shows a failed case by its name instead of the bytes of the struct.
void PrintTo(const CasoCancela& c, std::ostream* os) { *os << c.caso; }

class CancelaPedido : public TelaAcoesDb, public ::testing::WithParamInterface<CasoCancela> {};

// Each case scripts its answers in the order of the questions, clicks B_Cancela once and then
// checks three things: which key reached the dialog, how many questions were asked and what the
// list shows afterwards.
TEST_P(CancelaPedido, ReachesTheCancelDialogWithTheOrdersKeyOrStops) {
    const CasoCancela& c = GetParam();
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    Foca(user, c.pedido);
    for (const auto& [resposta, texto] : c.respostas) user.AnswerDialog(resposta, texto);
    std::optional<int> recebido;
    // The handler is set only where the cancel dialog is expected. In the other cases recebido
    // stays empty.
    if (c.dialogo) {
        user.OnModal<pedidos::TF_DigitacaoPedidoCancelamento>([&](pedidos::TF_DigitacaoPedidoCancelamento& d) {
            recebido = static_cast<int>(d.pedido);
            EXPECT_EQ(d.Owner(), nullptr);
            // The global pointer names the dialog while it is open and has to be null again once
            // the click returns, as checked below.
            EXPECT_EQ(pedidos::F_DigitacaoPedidoCancelamento, &d);
            // What the dialog does, seen by the list's reload.
            Executa("UPDATE zavro_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = " +
                    std::to_string(c.pedido));
            user.CloseForm(d);
        });
    }
    user.Click(*f.B_Cancela);

    // Comparing the optionals covers both errors at once: a dialog that opened or stayed away
    // against expectation, and one that received another order's key.
    EXPECT_EQ(recebido, c.dialogo);
    // Catches a scripted question that was never asked, for instance a second confirmation that
    // was skipped.
    EXPECT_EQ(user.Dialogs().size(), c.respostas.size());
    EXPECT_EQ(pedidos::F_DigitacaoPedidoCancelamento, nullptr);
    EXPECT_EQ(Atual(), c.pedido) << "the list keeps its position";
    // Holds in both directions: CANCELADO must show if the dialog opened, and must not show if the
    // path stopped earlier.
    EXPECT_EQ(f.MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO", c.dialogo.has_value())
        << "read again only after the dialog";
}

const std::string kConfirma = "Deseja cancelar o pedido selecionado ?";

// Orders 126, 123 and 125 each appear twice, with the last question answered Yes and No, so only
// that answer decides whether the dialog opens. Orders 124 and 122 stop at a message even after
// the first Yes. RoutePlannerNo gives only part of the text that RoutePlannerYes gives in full.
INSTANTIATE_TEST_SUITE_P(
    Caminhos, CancelaPedido,
    ::testing::Values(
        CasoCancela{"NotConfirmed", 126, {{forms::mrNo, kConfirma}}, std::nullopt},
        CasoCancela{"OpenOrder", 126, {{forms::mrYes, kConfirma}}, 126},
        CasoCancela{"LinkedToAReturnBulletin",
                    124,
                    {{forms::mrYes, kConfirma},
                     {forms::mrOk,
                      "Não é possivel Cancelar o Pedido 124, ele esta vinculado ao Boletim de Ocorrencia 77"}},
                    std::nullopt},
        CasoCancela{"InvoicedWithALiveInvoice",
                    122,
                    {{forms::mrYes, kConfirma}, {forms::mrOk, "É necessário cancelar a(s) nota(s) referente(s) a este pedido! "}},
                    std::nullopt},
        CasoCancela{"InvoicedWithOnlyCancelledInvoices",
                    123,
                    {{forms::mrYes, kConfirma}, {forms::mrYes, "Confirma o cancelamento do pedido?"}},
                    123},
        CasoCancela{"InvoicedSecondConfirmationRefused",
                    123,
                    {{forms::mrYes, kConfirma}, {forms::mrNo, "Confirma o cancelamento do pedido?"}},
                    std::nullopt},
        CasoCancela{"RoutePlannerYes",
                    125,
                    {{forms::mrYes, kConfirma},
                     {forms::mrYes,
                      "O pedido que está tentando cancelar está vinculado ao roteirizador 31, deseja realmente "
                      "cancelar o pedido?"}},
                    125},
        CasoCancela{"RoutePlannerNo",
                    125,
                    {{forms::mrYes, kConfirma}, {forms::mrNo, "vinculado ao roteirizador 31"}},
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.caso); });

// ---------------------------------------------------------------- move

TEST_F(TelaAcoesDb, MoveIsRefusedForOrdersOnALoadListCancelledOrOpen) {
    struct Caso {
        const char* caso;
        int pedido;
        const char* aviso;  // nullptr: the move dialog opens
    };
    const std::vector<Caso> casos = {
        {"on a load list", 104,
         "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 55! Por favor "
         "verifique."},
        {"cancelled", 127,
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."},
        {"open", 101, "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."},
        {"closed and free", 126, nullptr},
    };
    // The user without the rights is enough here: what refuses a move is the state of the order.
    Entra(telaacoes::kNada);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    ContaBuscas();
    int movidos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Foca(user, c.pedido);
        if (c.aviso != nullptr) {
            user.AnswerDialog(forms::mrOk, c.aviso);
        } else {
            user.OnModal<pedidos::TF_DigitacaoPedidoMover>([&](pedidos::TF_DigitacaoPedidoMover& d) {
                ++movidos;
                // This dialog is owned by the list, unlike the cancel dialog, whose owner is null.
                EXPECT_EQ(d.Owner(), &f);
                user.CloseForm(d);
            });
        }
        user.Click(*f.B_MoverPedido);
        // Checked only after a refusal. When the move dialog opens no message is shown, so
        // LastDialog would still be the one from the case before.
        if (c.aviso != nullptr) {
            EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
        }
    }
    EXPECT_EQ(movidos, 1);
    // One ScriptedUser serves all four cases, so the total is the three refusals and nothing from
    // order 126.
    EXPECT_EQ(user.Dialogs().size(), 3u);
    EXPECT_TRUE(buscas.empty()) << "the list is not refreshed after a move";
}

// ---------------------------------------------------------------- the other buttons

TEST_F(TelaAcoesDb, StockItemsExportAndTheSavedSituations) {
    Entra(telaacoes::kNada);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);

    user.OnModal<pedidos::TF_DigitacaoPedidoConsultaSaldo>([&](pedidos::TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(d.Owner(), &f);
        user.CloseForm(d);
    });
    user.Click(*f.B_Pesquisa_Principal);

    user.Click(*f.b_Expandir);
    EXPECT_TRUE(f.view_Pedido->detail_expanded(Registro(129)));
    // Asserted rather than expected, because the next line dereferences the detail view.
    ASSERT_NE(f.view_Pedido->detail_view(Registro(129)), nullptr);
    EXPECT_EQ(f.view_Pedido->detail_view(Registro(129))->record_count(), 1);
    user.Click(*f.b_Retrair);
    EXPECT_FALSE(f.view_Pedido->detail_expanded(Registro(129)));

    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::filesystem::path arquivo =
        std::filesystem::temp_directory_path() / ("lista-pedidos-" + std::to_string(::getpid()) + ".xlsx");
    // Both answers are queued before the click, in the order in which they are needed: the file
    // name first, then the closing message.
    user.AnswerFile(arquivo.string());
    user.AnswerDialog(forms::mrOk, "Exportação do grid concluída.");
    user.Click(*f.btnExportaExcel);
    EXPECT_GT(std::filesystem::file_size(arquivo), 0u);
    std::filesystem::remove(arquivo);

    // The hidden button keeps the situations chosen, after a Yes.
    user.Click(*f.cbCancelados);
    user.AnswerDialog(forms::mrNo, "Deseja salvar as personalização de filtros da tela?");
    // Clicked directly inside Do because the button is hidden. The question comes up at both
    // clicks, answered No first and then Yes.
    user.Do(f.cxButton1, [&] { f.cxButton1->Click(); });
    user.AnswerDialog(forms::mrYes, "Deseja salvar as personalização de filtros da tela?");
    user.Do(f.cxButton1, [&] { f.cxButton1->Click(); });
    // A new session and a new form follow, so the boxes checked below can come only from what was
    // stored. Canceled orders stay unticked and cbFaturados, which was not touched, is still
    // ticked.
    Sai();
    Entra(telaacoes::kNada);
    TF_DigitacaoPedido& outra = Abre(user);
    EXPECT_FALSE(outra.cbCancelados->Checked());
    EXPECT_TRUE(outra.cbFaturados->Checked());
}

}  // namespace
