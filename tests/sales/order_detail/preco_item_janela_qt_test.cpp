// The item editor's price and commercial stock in a window on Qt's
// offscreen platform: a product typed into the window's field takes the
// table's price and shows the warehouse's stock; a screenshot is written
// into the build tree.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;
using testesvendas::Screenshot;

// Drives two nested windows, the order's detail and its item editor, from callbacks queued before
// either opens. The innermost callback types the product, moves focus so the form reacts, and
// copies the widgets' texts into locals that are compared after both windows have closed. The
// fixture adds nothing to JanelaDb and only gives the test its suite name.
class PrecoItemJanelaDb : public detalhepedido::JanelaDb {};

TEST_F(PrecoItemJanelaDb, TheProductTypedInTheWindowShowsItsPriceAndStock) {
    // Table 1 gets a type that forbids typing the price, which is what makes leaving the product
    // fill it in. The balance is dated yesterday, with 10 units and 25 kg, so the two stock
    // figures can't be confused.
    Executa("UPDATE zavro_ven.produto SET sequencial_linha = 1, codigo_material = 1 WHERE sequencial_produto = 1;"
            "INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) "
            "VALUES (1, 7, 0);"
            "INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);"
            "INSERT INTO zavro_ven.tipo_tabela (id_tipo_tabela, permitir_alterar_preco) VALUES (1, 0);"
            "UPDATE zavro_ven.tabela_preco SET id_tipo_tabela = 1;"
            "UPDATE zavro.config_zavro SET versao_estoque_comercial = '1';"
            "INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) VALUES (1, 1);"
            "UPDATE zavro_ven.parametros SET almoxarifado_padrao = '1';"
            "INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, data, "
            "quantidade, peso, quantidade_bloqueada, peso_bloqueado) "
            "VALUES (1, 1, 1, date_trunc('day', localtimestamp(0)) - interval '1 day', 10, 25, 0, 0);");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);

    std::string preco, caixas;
    // Queued first because the detail is created and shown only further down; the inner callback
    // likewise has to be waiting before B_Adiciona is clicked.
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget&) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            qtteste::WhenShown(
                qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalheProduto),
                [&](QWidget& janela) {
                    TF_DigitacaoPedidoDetalheProduto& e = *pedidos::F_DigitacaoPedidoDetalheProduto;
                    e.Codigo_Produto->SetFocus();
                    user.Sync();
                    auto* campo = qobject_cast<QLineEdit*>(user.WidgetOf(*e.Codigo_Produto));
                    ASSERT_NE(campo, nullptr);
                    QTest::keyClicks(campo, "P1");
                    // Moving the focus away fires the product field's exit, which looks up price
                    // and stock; the Sync then brings the results to the widgets before they are
                    // read.
                    e.DBEdit2->SetFocus();
                    user.Sync();
                    // If the widget is of another class, the text stays empty and the comparison
                    // at the end fails.
                    if (auto* valor = qobject_cast<QLineEdit*>(user.WidgetOf(*e.DBEdit3))) preco = valor->text().toStdString();
                    if (auto* rotulo = qobject_cast<QLabel*>(user.WidgetOf(*e.lbEstoqueCaixa)))
                        caixas = rotulo->text().toStdString();
                    // Taken before B_Sair, while the editor is still on screen with its values.
                    Screenshot(janela, "janela-preco-item");
                    e.B_Sair->Click();
                });
            f.B_Adiciona->Click();
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    // Clears the global so that it doesn't point to the freed form.
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    // The price 10 is shown with four decimals and a decimal comma, the stock of 10 units with
    // three.
    EXPECT_EQ(preco, "10,0000");
    EXPECT_EQ(caixas, "10,000");
}

}  // namespace
