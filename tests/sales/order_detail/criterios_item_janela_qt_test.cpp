// The item editor's shipping criteria in a window on Qt's offscreen
// platform: on item 70 of order 501, the criterion dialog opened from
// "Critério Expedição", its quantity typed into the window's field and
// saved, the criterion stored at once and shown in the tab's grid; a
// screenshot of the tab written into the build tree.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_criterio.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_reserva.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"
#include "tests/sales/order_detail/reservas_item_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;
using pedidos::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
using pedidos::TF_DigitacaoPedidoDetalheReservaPallet;
using testesvendas::Screenshot;

// Drives the order detail, the item editor and one dialog above it, each from a handler registered
// before the click that brings its window up. The handlers nest as the windows do: the inner
// dialog is worked first, then the editor is read and left, then the detail. Results are copied
// into locals of the test while the windows are up, and checked after the detail is freed. The
// database is read last, so the expectations cover both what the screen showed and what was
// stored.
class CriteriosItemJanelaDb : public detalhepedido::JanelaDb {};

TEST_F(CriteriosItemJanelaDb, ACriterionTypedInItsDialogWindowIsStoredAndListed) {
    // Item 70 does not exist in the fixture's order, so it is inserted here with 5 units; the
    // criterion later takes 3 of them. All of this runs before Entra, so the session starts with
    // these settings in place.
    Executa("UPDATE zavro_rh.funcionario SET visualiza_criterio_expedicao = 1;"
            "UPDATE zavro.config_zavro SET utiliza_exportacao = 1;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque) "
            "VALUES (70, 501, 1, 'U', 5, 5, 10, 'L');"
            // P1 sells to representative 7 at 10 in table 1, so item 70
            // passes the checks when adding the criterion saves it.
            "UPDATE zavro_ven.produto SET sequencial_linha = 1, peso_liquido = 1 WHERE sequencial_produto = 1;"
            "INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) "
            "VALUES (1, 7, 0);"
            "INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);

    // Start values that no passing run leaves behind: if a handler is never called, criterios
    // stays -1 and producao_travada stays false, and the expectations at the end fail.
    int criterios = -1;
    bool producao_travada = false;
    qtteste::WhenShown(qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe), [&](QWidget&) {
        TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
        qtteste::WhenShown(qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalheProduto), [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalheProduto& e = *pedidos::F_DigitacaoPedidoDetalheProduto;
            e.PageControl1->SetActivePage(e.TabSheet2);
            user.Sync();
            // Registered before B_Adiciona is clicked, because the dialog is worked and saved
            // inside that click; the lines after it already read the outcome.
            qtteste::WhenShown(qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalheProdutoCriterioExpedicao),
                               [&](QWidget&) {
                                   TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d =
                                       *pedidos::F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
                                   // Only the quantity is entered. The criterion code P found in
                                   // the table at the end is the one the dialog itself supplied.
                                   Digita(*d.DBEdit4, "3");
                                   d.B_Grava->Click();
                               });
            e.B_Adiciona->Click();
            user.Sync();
            criterios = e.Q_CriterioExpedicao.RecordCount();
            // Both halves must hold: the production-date option is chosen and can no longer be
            // changed. Checked but still enabled would give false.
            producao_travada = e.RBDataProducao->Checked() && !e.RBDataProducao->Enabled();
            // Taken before B_Sair, while the tab still shows the stored criterion.
            Screenshot(janela, "janela-criterios-item");
            e.B_Sair->Click();
        });
        // A failed ASSERT returns from this lambda alone, not from the test. Locate also moves the
        // cursor, and B_Altera opens the editor on the row it reached.
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
        f.B_Altera->Click();
        f.B_Sair->Click();
    });
    // The handlers reach the screen through this global, so it is set before AlteraRegistro shows
    // the window. It is cleared after Free so that it does not keep pointing at a destroyed form.
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_EQ(criterios, 1);
    EXPECT_TRUE(producao_travada);
    // The editor was left through B_Sair, so the row comes from the dialog's own save. trim_scale
    // drops trailing zeros, which makes the comparison independent of the column's scale: 3.000
    // reads as 3.
    EXPECT_EQ(Valor("SELECT criterio || '|' || trim_scale(quantidade) FROM zavro_ven.criterio_expedicao "
                    "WHERE sequencial_item_pedido = 70"),
              "P|3");
}

// The pallet picker in its window: every pallet ticked, the reservation
// confirmed, and the item's missing units down to none.
TEST_F(CriteriosItemJanelaDb, PalletsPickedInTheirWindowAreReserved) {
    // Item 70 asks for 10 units here, the figure the reservations must add up to.
    Executa("UPDATE zavro_rh.funcionario SET visualiza_criterio_expedicao = 1;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque) "
            "VALUES (70, 501, 1, 'U', 10, 10, 10, 'L');");
    Executa(detalhepedido::kPalletsDeP1);
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);

    // Empty strings and -1 match none of the expected values, so a handler that never ran shows up
    // as a failure.
    std::string faltam, pergunta;
    int pallets = -1;
    qtteste::WhenShown(qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe), [&](QWidget&) {
        TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
        qtteste::WhenShown(qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalheProduto), [&](QWidget&) {
            TF_DigitacaoPedidoDetalheProduto& e = *pedidos::F_DigitacaoPedidoDetalheProduto;
            e.PageControl1->SetActivePage(e.TabSheet2);
            user.Sync();
            qtteste::WhenShown(
                qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalheReservaPallet), [&](QWidget& janela) {
                    TF_DigitacaoPedidoDetalheReservaPallet& p = *pedidos::F_DigitacaoPedidoDetalheReservaPallet;
                    pallets = p.Q_Selecao.RecordCount();
                    // A mouse press and release sent to the Qt widget itself, where the other
                    // buttons are clicked through their form control.
                    QTest::mouseClick(qobject_cast<QAbstractButton*>(user.WidgetOf(*p.b_SelecionarTodos)),
                                      Qt::LeftButton);
                    Screenshot(janela, "janela-reserva-pallet");
                    // The question comes up inside B_Grava's click, so its handler has to be
                    // waiting before that click.
                    qtteste::WhenShown(qtteste::ModalDialog, [&](QWidget& caixa) {
                        // The text is kept only if the dialog is a message box; with another kind
                        // pergunta stays empty and the comparison below fails.
                        if (auto* box = qobject_cast<QMessageBox*>(&caixa)) pergunta = box->text().toStdString();
                        EXPECT_TRUE(qtteste::ClickButton(caixa, "Sim"));
                    });
                    p.B_Grava->Click();
                });
            e.btnReservaPallet->Click();
            user.Sync();
            // Read once the picker is done and before B_Sair, since the label belongs to the
            // editor.
            faltam = e.lblFaltamValor->Caption();
            e.B_Sair->Click();
        });
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
        f.B_Altera->Click();
        f.B_Sair->Click();
    });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_EQ(pallets, 3);
    EXPECT_EQ(pergunta, "Deseja incluir os Pallet's selecionados na reserva?");
    EXPECT_EQ(faltam, "0");
    // Three pallets were ticked but two rows are expected: pallet 11 gives 6 and pallet 12 gives
    // 4, which covers the 10 units, so the third gets no reservation. The ORDER BY inside
    // string_agg fixes the order of the text.
    EXPECT_EQ(Valor("SELECT string_agg(trim_scale(id_pallet) || '|' || trim_scale(quantidade_reservada), ';' "
                    "ORDER BY id_pallet) FROM zavro_ven.item_reserva_pallet WHERE sequencial_item_pedido = 70"),
              "11|6;12|4");
}

}  // namespace
