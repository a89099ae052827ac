// Item cuts in windows on Qt's offscreen platform: the cut dialog opened from
// the detail's items cuts the current item; the cut list, opened next, shows
// that cut beside an older one of the customer, and the older one is ticked
// and reclaimed into the order. Screenshots of both dialogs go into the
// build tree.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"
#include "tests/sales/order_detail/cortes_produto_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoCorteProduto;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoListaCortesProdutos;
using testesvendas::Screenshot;

// Gives the window test its own suite name and adds nothing to the base fixture, whose lista,
// user, Entra and AbreNaJanela the test uses directly.
class CortesProdutoJanelaDb : public detalhepedido::JanelaDb {};

// Builds the probe that WhenShown takes: it answers null until the form exists and is visible,
// then gives its window. The form pointer is captured by reference because it is still null when
// the probe is made, so both the variable and user must outlive the probe.
template <class T>
std::function<QWidget*()> Janela(forms_qt::QtUser& user, T*& variavel) {
    return [&user, &variavel]() -> QWidget* {
        return variavel && variavel->Visible() ? user.WindowOf(*variavel) : nullptr;
    };
}

TEST_F(CortesProdutoJanelaDb, TheCutDialogAndTheCutListWorkInWindows) {
    detalhepedido::CarregaCortes();
    // An older cut in the same order and of the same product as item 1: 5.1 kg cut, 0 left,
    // nothing reclaimed yet.
    Executa(detalhepedido::ItemCortado(11, 501, 1, "P", "5.1", "2.5", "20"));
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);

    // Declared outside the callbacks so that the rows read while the list is open can be checked
    // after the detail has gone.
    std::vector<std::string> pendentes;
    // Armed before AlteraRegistro opens the detail; the whole dialog session runs inside this
    // callback.
    qtteste::WhenShown(Janela(user, pedidos::F_DigitacaoPedidoDetalhe), [&](QWidget&) {
        TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
        // The cut dialog works on the current item, so the cursor must stand on item 2 before the
        // button is clicked.
        f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(2.0));
        qtteste::WhenShown(Janela(user, pedidos::F_DigitacaoPedidoCorteProduto), [&](QWidget& dialogo) {
            TF_DigitacaoPedidoCorteProduto& d = *pedidos::F_DigitacaoPedidoCorteProduto;
            d.nedtQtdeCortar->SetValue(1);
            d.mmJustificativa->SetText("FALTA DE PICANHA");
            QCoreApplication::processEvents();
            Screenshot(dialogo, "janela-corte-produto");
            d.btnCortarProduto->Click();
        });
        f.btnCortarProdutoPedido->Click();
        QCoreApplication::processEvents();

        qtteste::WhenShown(Janela(user, pedidos::F_DigitacaoPedidoListaCortesProdutos), [&](QWidget& dialogo) {
            TF_DigitacaoPedidoListaCortesProdutos& d = *pedidos::F_DigitacaoPedidoListaCortesProdutos;
            grid::TableView& v = *d.cxGridPendentesDBBTV;
            for (int r = 0; r < v.row_count(); ++r)
                pendentes.push_back(rtl::VarToStr(v.value(v.row(r).record_index, "SEQUENCIAL_ITEM_PEDIDO")));
            // Finds the row by its item number instead of its position and ticks its flag cell.
            // Item 2 stays unticked, which is why its cut of 1 is still there at the end.
            for (int r = 0; r < v.row_count(); ++r)
                if (rtl::VarToStr(v.value(v.row(r).record_index, "SEQUENCIAL_ITEM_PEDIDO")) == "11")
                    d.cxGridPendentes->UserClickCell(r, *d.cxGridPendentesDBBTVFLAG);
            QCoreApplication::processEvents();
            Screenshot(dialogo, "janela-lista-cortes-produtos");
            d.btnRecuperar->Click();
        });
        f.btnListaCortesProdutos->Click();
        QCoreApplication::processEvents();
        f.B_Sair->Click();
    });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    // The probes test this global before they dereference it, so it must not keep pointing at the
    // freed form.
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;

    EXPECT_EQ(pendentes, (std::vector<std::string>{"11", "2"}));
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade) || '|' || trim_scale(quantidade_corte) || '|' || justificativa_corte "
                    "FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = 2"),
              "2|1|FALTA DE PICANHA");
    // The 12.5 kg of item 1 plus the reclaimed 5.1 kg: the amount joins the existing item of the
    // same product.
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade) FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = 1"),
              "17.6");
    // Counted in boxes and not in kg: 5.1 kg at 2.5 kg a box is 2.04, which takes 3 whole boxes.
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade_resgatada) FROM zavro_ven.item_pedido "
                    "WHERE sequencial_item_pedido = 11"),
              "3");
}

}  // namespace
