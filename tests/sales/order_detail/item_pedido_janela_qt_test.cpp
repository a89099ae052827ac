// The item editor in a window on Qt's offscreen platform: opened from the
// detail's "Inclui Itens Pedido", a product and its quantity and price
// typed into the window's fields, the item stored when the price is left
// and the editor closed; a screenshot written into the build tree.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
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

class ItemPedidoJanelaDb : public detalhepedido::JanelaDb {};

TEST_F(ItemPedidoJanelaDb, AnItemTypedInTheEditorWindowIsStored) {
    Executa("UPDATE zavro_ven.produto SET sequencial_linha = 1 WHERE sequencial_produto = 1;"
            "INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) "
            "VALUES (1, 7, 0);"
            "INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);

    std::string descricao;
    std::string pergunta;
    int itens = -1;
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget&) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            qtteste::WhenShown(
                qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalheProduto),
                [&](QWidget& janela) {
                    TF_DigitacaoPedidoDetalheProduto& e = *pedidos::F_DigitacaoPedidoDetalheProduto;
                    Digita(*e.Codigo_Produto, "P1");
                    Digita(*e.DBEdit2, "5");
                    descricao = e.DBText1->Caption();
                    Digita(*e.DBEdit3, "10");
                    Screenshot(janela, "janela-item-pedido");
                    // The page paints no caption of its own: its middle, where
                    // no control sits, is its background alone.
                    const QImage pagina = user.WidgetOf(*e.TabSheet1)->grab().toImage();
                    const QRect meio(pagina.width() / 2 - 40, pagina.height() / 2 - 10, 80, 20);
                    const QRgb fundo = pagina.pixel(meio.topLeft());
                    int tinta = 0;
                    for (int y = meio.top(); y <= meio.bottom(); ++y)
                        for (int x = meio.left(); x <= meio.right(); ++x) tinta += pagina.pixel(x, y) != fundo;
                    EXPECT_EQ(tinta, 0) << "the page paints its tab's caption";
                    // Leaving the price saves the item and starts the next.
                    e.Codigo_Produto->SetFocus();
                    user.Sync();
                    e.B_Sair->Click();
                });
            f.B_Adiciona->Click();
            itens = f.Q_Item_Pedido.RecordCount();
            // The stored item raised the order's total: the order itself is
            // left unsaved.
            qtteste::WhenShown(qtteste::ModalDialog, [&](QWidget& caixa) {
                if (auto* box = qobject_cast<QMessageBox*>(&caixa)) pergunta = box->text().toStdString();
                EXPECT_TRUE(qtteste::ClickButton(caixa, QString::fromUtf8("Não")));
            });
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_EQ(descricao, "PRODUTO UM");
    EXPECT_EQ(itens, 1);
    EXPECT_EQ(pergunta, "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade) || '|' || trim_scale(valor_unitario) FROM zavro_ven.item_pedido "
                    "WHERE sequencial_pedido = 501"),
              "5|10");
}

}  // namespace
