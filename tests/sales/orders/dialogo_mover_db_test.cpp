// The order move dialog opened from the order list on its current order:
// the origin it shows, the companies it offers (never the order's own), the
// confirmation, and the move itself, after which the list is left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogos_fixture.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/u_digitacao_pedido_mover.hpp"

namespace {

using dialogospedido::DialogosDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoMover;
using ::testing::ElementsAre;

// Moves an order between companies through the dialog and checks both the screen and the tables.
// The test opens the session and the list, places the list on order 111, and creates the dialog
// with the list as owner, since the origin is taken from the list's current record. The two
// answers and the modal script must be queued before ShowModal, which blocks until the second
// confirmation closes the dialog. The database is read during the dialog, after the refusal, and
// again after the move.
class MoverDb : public DialogosDb {
protected:
    void SetUp() override { dialogospedido::CarregaListaDosDialogos(); }
};

TEST_F(MoverDb, TheDialogShowsTheOriginOffersTheOtherCompaniesAndMovesOnYes) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    pedidos::TF_DigitacaoPedido& f = AbreLista(rtl::EncodeDate(2026, 3, 31));
    // Order 111 is dated March 12, so the month of the list's day, March 31, includes it.
    user.Pick(*f.ComboPeriodo, "Este Mês");
    user.Click(*f.B_Localiza);
    // Places the list's cursor on the order to be moved. Everything after depends on that record,
    // so a miss ends the test here.
    ASSERT_TRUE(f.MainTable.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(111)));

    std::vector<std::string> origem, empresas, barra;
    rtl::Variant primeira;
    std::vector<std::string> perguntas;
    // The answers are used in order: the first click on confirm gets No, the second gets Yes.
    user.AnswerDialog(forms::mrNo, "Confirma a operação?").AnswerDialog(forms::mrYes, "Confirma a operação?");
    user.OnModal<TF_DigitacaoPedidoMover>([&](TF_DigitacaoPedidoMover& m) {
        for (const forms::TEdit* e : {m.txtEmpresa, m.txtPedido, m.txtAgente, m.txtCliente, m.txtCategoria,
                                      m.txtTotalPedido})
            origem.push_back(e->Text());
        empresas = m.ComboEmpresa->ListItems();
        primeira = m.ComboEmpresa->KeyValue();
        for (const forms::TControl* b : m.ToolBar1->Controls()) barra.push_back(b->Name());
        user.Pick(*m.ComboEmpresa, "(03) EMPRESA TRES");
        user.Click(*m.B_Confirmar);
        EXPECT_EQ(m.ModalResult(), forms::mrNone) << "No keeps the dialog and moves nothing";
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE codigo_empresa = 3"), "0");
        // Answered with Yes, this click also closes the dialog, so the script needs no exit click.
        user.Click(*m.B_Confirmar);
    });
    forms::Owned<TF_DigitacaoPedidoMover> dialogo = forms::CreateOwned<TF_DigitacaoPedidoMover>(&f);
    dialogo->ShowModal();

    EXPECT_EQ(dialogo->Caption(), "Mover Pedido");
    // The dialog shows the order's number 1100, not its key 111. The total of 10 is the one item's
    // 4 units at 2.5.
    EXPECT_THAT(origem, ElementsAre("1 - (01) EMPRESA UM", "1100", "7000 - SETE", "9200 - CLIENTE B", "1 - VENDA", "10"));
    EXPECT_THAT(empresas, ElementsAre("(02) EMPRESA DOIS", "(03) EMPRESA TRES")) << "never the order's own company";
    // Company 2 is preselected as the first one offered, so the script has to pick company 3
    // itself.
    EXPECT_EQ(primeira, rtl::Variant(2));
    EXPECT_THAT(barra, ElementsAre("ToolButton1", "B_Confirmar", "B_Sair"));
    ASSERT_EQ(user.Dialogs().size(), 2u);
    EXPECT_EQ(user.Dialogs()[0].text,
              "O Pedido 1100 será cancelado na Empresa 1 e será movido para a Empresa 3. Confirma a operação?");
    EXPECT_EQ(user.Dialogs()[0].kind, forms::TMsgDlgType::mtConfirmation);
    EXPECT_TRUE(erros.empty());

    // The original order stays in company 1 as cancelled. The move creates another order in
    // company 3.
    EXPECT_EQ(Valor("SELECT situacao FROM zavro_ven.pedido WHERE sequencial_pedido = 111"), "C");
    // Reads the new order as three parts: "t" because its number equals its own key instead of
    // keeping 1100, "A" for its state, and 1 for the single item that came along.
    EXPECT_EQ(Valor("SELECT concat_ws('|', p.sequencial_pedido = p.numero_pedido, p.situacao, count(i.*))"
                    "  FROM zavro_ven.pedido p JOIN zavro_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido"
                    " WHERE p.codigo_empresa = 3 GROUP BY p.sequencial_pedido"),
              "t|A|1");
    EXPECT_EQ(f.MainTable.FieldByName("SITUACAO").AsString(), "A") << "the list is not refreshed";
}

}  // namespace
