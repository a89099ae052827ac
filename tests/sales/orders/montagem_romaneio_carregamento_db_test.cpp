// The load list builder with loading order, where it differs from the plain
// one: open orders are candidates, a list keeps one cost object, the orders
// of one add share a position, Marchant orders are refused in company,
// remove-all leaves the orders with lots, the release keeps the sequence and
// the window does not close on a list with orders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "montagem_romaneio_fixture.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/orders/regras_montagem_romaneio.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"
#include "sales/orders/u_digitacao_pedido_seleciona_romaneio.hpp"

namespace {

using forms::testing::ScriptedUser;
using montagemromaneio::Chaves;
using pedidos::TF_AdicionaPedidoRomaneioCarregamento;
using ::testing::ElementsAre;

namespace regras = pedidos::montagem_romaneio;

// Runs the loading-order builder against the test database, with a scripted user doing the
// clicking. The fixture turns utiliza_ordem_carregamento on for company 1 on top of the base
// scenario. The tests select rows in DBGrid1, click the builder's buttons and then read lists and
// positions back from the tables. The form lives in a global pointer that TearDown frees, so a
// test that frees it earlier has to null that pointer.
class CarregamentoDb : public montagemromaneio::MontagemRomaneioDb {
protected:
    void SetUp() override {
        MontagemRomaneioDb::SetUp();
        // An UPDATE changes only rows that already exist, so this has to follow the base set-up
        // that provides company 1's parameters.
        Executa("UPDATE zavro_ven.parametros SET utiliza_ordem_carregamento = 1 WHERE codigo_empresa = 1");
    }
    void TearDown() override {
        // The form goes before the base fixture takes its own state down. The null check covers a
        // test that freed the form and cleared the pointer itself.
        if (pedidos::F_AdicionaPedidoRomaneioCarregamento) pedidos::F_AdicionaPedidoRomaneioCarregamento->Free();
        pedidos::F_AdicionaPedidoRomaneioCarregamento = nullptr;
        MontagemRomaneioDb::TearDown();
    }

    // Cria is called for the order list it sets up, but it also makes the plain builder, which is
    // freed at once so that the loading-order one is the only builder left. The form is returned
    // unshown, for tests that call ShowModal.
    TF_AdicionaPedidoRomaneioCarregamento& CriaCarregamento() {
        Cria();
        pedidos::F_AdicionaPedidoRomaneio->Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        // This builder reads the period from the list's date editors.
        lista->Data->SetDate(rtl::EncodeDate(2026, 3, 1));
        lista->DataFinal->SetDate(rtl::EncodeDate(2026, 3, 31));
        pedidos::F_AdicionaPedidoRomaneioCarregamento =
            forms::Create<TF_AdicionaPedidoRomaneioCarregamento>(&forms::Application());
        // EXPECT is needed here because the ASSERT macros return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_EQ(pedidos::F_AdicionaPedidoRomaneioCarregamento->vFiltro_digitacao_pedido, "R");
        return *pedidos::F_AdicionaPedidoRomaneioCarregamento;
    }
    // Show returns at once, so the test goes on clicking from outside. A test of closing uses
    // CriaCarregamento and ShowModal instead.
    TF_AdicionaPedidoRomaneioCarregamento& AbreCarregamento() {
        TF_AdicionaPedidoRomaneioCarregamento& f = CriaCarregamento();
        f.Show();
        return f;
    }
};

TEST_F(CarregamentoDb, OpenOrdersAreCandidatesWithinTheListsDays) {
    // Order 201 is emitted at 22:00 on the period's last day. An upper bound of 2026-03-31 00:00
    // would drop it, so its presence shows that the end date covers the whole day.
    Executa(R"SQL(
UPDATE zavro_ven.pedido SET fechado = 0, situacao = 'E' WHERE sequencial_pedido = 202;
UPDATE zavro_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = 203;
UPDATE zavro_ven.pedido SET data_emissao = '2026-03-31 22:00:00' WHERE sequencial_pedido = 201;
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{111, 201, 202, 204, 205}))
        << "open 202 listed, cancelled 203 not, 201 of the last day at 22:00 listed";
    EXPECT_FALSE(f.chkMeusPedidos->Visible());
    EXPECT_EQ(f.Caption(), "-");
}

TEST_F(CarregamentoDb, AMarchantOrderIsRefusedInCompany) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
    user.AnswerDialog(forms::mrOk, regras::kMsgUmRomaneioPorMarchant);
    // Order 201 is an ordinary one and would be accepted alone. The plain builder adds the
    // ordinary orders of such a mix and leaves the Marchant one out; here the whole add is
    // refused, before a list is made.
    Seleciona(user, *f.DBGrid1, {201, 204});
    user.Click(*f.b_Adiciona);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtError);
    EXPECT_FALSE(f.RomaneioMostrado());
    EXPECT_EQ(Romaneios(), "2") << "nothing made";
}

TEST_F(CarregamentoDb, EveryOrderOfAListSharesItsCostObject) {
    // Only 202 moves to the category with cost object 77; 201 keeps a category without one, which
    // is what makes the two clash.
    Executa(R"SQL(
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, codigo_objeto_custo,
                                        consulta_sit_cliente_sefaz)
VALUES (5, 'VENDA FILIAL', 77, 0);
UPDATE zavro_ven.pedido SET sequencial_categoria_pedido = 5 WHERE sequencial_pedido = 202;
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
    user.AnswerDialog(forms::mrOk, "A categoria do pedido (202) não possui o mesmo objeto de custo do romaneio!");
    Seleciona(user, *f.DBGrid1, {202, 201});
    // The new list takes its cost object from the row under the cursor, not from the first
    // selected one. With the cursor on 201 the list gets none, and 202 with its 77 becomes the
    // mismatch named in the message.
    ASSERT_TRUE(f.Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(201.0), 0));  // the cursor on 201
    user.Click(*f.b_Adiciona);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    const std::string romaneio = f.sequencial_romaneio;
    ASSERT_FALSE(romaneio.empty());
    EXPECT_EQ(Valor("SELECT COALESCE(codigo_objeto_custo::text, '-') FROM zavro_ven.romaneio "
                    "WHERE sequencial_romaneio = " + romaneio),
              "-")
        << "the list took the cost object of the order under the cursor";
    // Order 201 agrees with the list, yet it is not assigned either: one mismatch stops the whole
    // add, after the list row has been made.
    EXPECT_TRUE(Posicoes(romaneio).empty()) << "neither order assigned; the list stays, empty";
}

TEST_F(CarregamentoDb, TheOrdersOfOneAddShareAPositionOnAListMadeEarlier) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
    // The selection runs 202, 201, so numbering by click order would give 202 position 1.
    Seleciona(user, *f.DBGrid1, {202, 201});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2")) << "a new list: by number";
    EXPECT_FALSE(f.B_Sair->Enabled());
    EXPECT_EQ(f.Label5->Caption(), "3,000 KG") << "gross weight of 1 + 2 KG sold by weight";

    user.AnswerDialog(forms::mrOk, regras::kMsgUmRomaneioPorMarchant);
    // Order 111 is ordinary and 205 is Marchant. The refusal leaves 111 a candidate, and the next
    // step adds it.
    Seleciona(user, *f.DBGrid1, {111, 205});
    user.Click(*f.b_Adiciona);
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2")) << "a Marchant order with another: refused";

    Seleciona(user, *f.DBGrid1, {203, 111});
    user.Click(*f.b_Adiciona);
    // Two orders were on the list and two join them, so both new ones get 4, the number of orders
    // then on it. The refused add in between left no trace in the numbering.
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("111:4", "201:1", "202:2", "203:4"));
    EXPECT_EQ(f.Label5->Caption(), "10,000 KG") << "with 3 KG of 203 and 4 KG of 111";
}

// Another user puts order 202 on list 900 at position 7 before this add
// writes: 202 keeps that list and position, the user is told, and the other
// order is added as usual.
TEST_F(CarregamentoDb, AnOrderListedElsewhereMeanwhileKeepsItsListAndPositionAndTheUserIsTold) {
    // With alterar_pedidos at 1 an add asks whether to make a new list. Orders 811 to 814 stand on
    // list 801 at s - 810, which is positions 1 to 4.
    Executa(R"SQL(
UPDATE zavro_rh.funcionario SET alterar_pedidos = 1 WHERE username = 'LISTA_BUSCA';
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username, usuario) VALUES (10, 'LISTA_BUSCA', 'LISTA_BUSCA');
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, usuario_visto, data,
                                expedido)
VALUES (801, 1, 10, 'LISTA_BUSCA', LOCALTIMESTAMP(0), 0), (900, 1, 10, 'OUTRO', LOCALTIMESTAMP(0), 0);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, codigo_cliente,
    codigo_representante, sequencial_romaneio, ordem_carregamento, id_especie_cobranca)
SELECT s, s, 1, 'A', 1, 300, 7, 801, s - 810, 1 FROM generate_series(811, 814) s;
)SQL");
    const char* aviso = "O pedido 202 não foi incluído no romaneio: já está em outro romaneio.";
    const std::string outroUsuario =
        "UPDATE zavro_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = 7 WHERE sequencial_pedido = 202";
    // Run before each scenario: the first one leaves 202 on list 900, and an order on a list is
    // not offered as a candidate in the second.
    auto livres = [] {
        Executa("UPDATE zavro_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL "
                "WHERE sequencial_pedido IN (111, 201, 202, 203)");
    };
    {
        SCOPED_TRACE("a list picked when adding");
        livres();
        ScriptedUser user;
        TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
        user.AnswerDialog(forms::mrNo, "Deseja gerar um novo romaneio? ");
        user.AnswerDialog(forms::mrOk, aviso);
        // The handler runs while the picker is open, after the candidates were read and selected
        // but before the add writes. That is the gap in which the other user takes 202.
        user.OnModal<pedidos::TF_DigitacaoPedidoSelecionaRomaneio>(
            [&](pedidos::TF_DigitacaoPedidoSelecionaRomaneio& p) {
                Executa(outroUsuario);
                user.Fill(*p.NumEdit1, "801");
                user.Click(*p.B_Sair);
            });
        Seleciona(user, *f.DBGrid1, {202, 201});
        user.Click(*f.b_Adiciona);
        EXPECT_TRUE(f.existe_romaneio);
        // The earlier orders end at 4 and two were selected, so 201 lands on 6 even though 202 did
        // not come along. The plain builder gives 5 in the same situation.
        EXPECT_THAT(Posicoes("801"), ElementsAre("201:6", "811:1", "812:2", "813:3", "814:4"));
        EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
        EXPECT_EQ(Valor("SELECT sequencial_romaneio || ':' || trim_scale(ordem_carregamento) FROM zavro_ven.pedido "
                        "WHERE sequencial_pedido = 202"),
                  "900:7");
        f.Free();
        pedidos::F_AdicionaPedidoRomaneioCarregamento = nullptr;
        Sai();
    }
    {
        SCOPED_TRACE("a list made on this screen by an earlier add");
        livres();
        ScriptedUser user;
        user.AnswerDialog(forms::mrYes, "Deseja gerar um novo romaneio? ");
        TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
        Seleciona(user, *f.DBGrid1, {201});
        user.Click(*f.b_Adiciona);
        const std::string romaneio = f.sequencial_romaneio;
        // The grid was read before this change and still shows 202 as free, so it can be selected
        // below. The second add goes to the shown list without asking, and the warning is its one
        // dialog.
        Executa(outroUsuario);
        user.AnswerDialog(forms::mrOk, aviso);
        Seleciona(user, *f.DBGrid1, {202, 203});
        user.Click(*f.b_Adiciona);
        EXPECT_FALSE(f.existe_romaneio);
        // The list then holds two orders, 201 and 203, and 203 gets position 2.
        EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "203:2"));
        EXPECT_EQ(user.LastDialog().text, aviso);
        EXPECT_EQ(Valor("SELECT sequencial_romaneio || ':' || trim_scale(ordem_carregamento) FROM zavro_ven.pedido "
                        "WHERE sequencial_pedido = 202"),
                  "900:7");
    }
}

TEST_F(CarregamentoDb, RemoveAllLeavesTheOrdersWithLotsAndTheWindowWaitsForAnEmptyList) {
    // The lot hangs on item 202, and that is enough to keep order 202 on the list when everything
    // is removed.
    Executa(R"SQL(
INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (1, 202);
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneioCarregamento& f = CriaCarregamento();
    std::string romaneio;
    bool ficou = false;
    user.OnModal<TF_AdicionaPedidoRomaneioCarregamento>([&](TF_AdicionaPedidoRomaneioCarregamento& d) {
        Seleciona(user, *d.DBGrid1, {201, 202, 203});
        user.Click(*d.b_Adiciona);
        romaneio = d.sequencial_romaneio;
        user.CloseForm(d);
        // A ModalResult still at mrNone after the close request means the window refused to close.
        ficou = d.ModalResult() == forms::mrNone;
        d.b_Remove_TodosClick(nullptr);
        EXPECT_FALSE(d.RomaneioMostrado());
        // This close goes through although 202 is still on the list in the table, because the form
        // no longer shows a list.
        user.CloseForm(d);
    });
    f.ShowModal();
    EXPECT_TRUE(ficou) << "closing refused while the list has orders";
    EXPECT_TRUE(user.Dialogs().empty());
    // Order 202 keeps position 2 after 201 leaves: the remaining order is not renumbered.
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("202:2"));
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
}

TEST_F(CarregamentoDb, ReleaseNeverReversesTheSequence) {
    // This setting makes the plain builder reverse the positions on release, so 201 would end at 2
    // and 202 at 1 if this builder followed it.
    Executa("UPDATE zavro_ven.parametros SET utiliza_ordem_entrega = 1 WHERE codigo_empresa = 1");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneioCarregamento& f = AbreCarregamento();
    Seleciona(user, *f.DBGrid1, {201, 202});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    user.Click(*f.b_enviar);
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(Valor("SELECT expedido FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2"));
    EXPECT_TRUE(f.B_Sair->Enabled());
}

}  // namespace
