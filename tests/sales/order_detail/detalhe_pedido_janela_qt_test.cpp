// The order detail in a window on Qt's offscreen platform: opened on an
// existing order from the list, every tab shown in turn, screenshots of the
// products and the delivery tabs written into the build tree.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;

using testesvendas::Screenshot;

class DetalhePedidoJanelaDb : public detalhepedido::JanelaDb {};

TEST_F(DetalhePedidoJanelaDb, TheDetailShowsInAWindowWithItsTabs) {
    Entra();
    // A creation time, so its field at the right edge of the header shows a whole value.
    Executa("UPDATE zavro_ven.pedido SET data_criacao = TIMESTAMP '2026-12-17 10:00:00' WHERE sequencial_pedido = 501");
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    Executa("UPDATE zavro_ven.parametros SET ped_exibir_obs_corpo = 1, ped_exibir_obs_faturamento = 1");
    // A category that makes a remittance note, so its tab shows too.
    Executa("UPDATE zavro_ven.categoria_pedido SET gerar_nota_remessa = 1");
    // Representative 7 may give promotional discounts, so the discounts tab shows.
    Executa("UPDATE zavro_fin.representante SET desconto_promocional = 1 WHERE codigo_representante = 7");
    // Two items, so the item grid and its footer show figures.
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, expedido, quantidade, quantidade_original, valor_unitario) VALUES "
            "(1, 501, 1, 'P', 0, 12.5, 12.5, 21.9), (2, 501, 1, 'U', 0, 3, 3, 18)");
    lista->Q_Parametros.Close();
    lista->Q_Parametros.Open();

    std::vector<std::string> abas;
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            Screenshot(janela, "janela-detalhe-pedido");
            for (int i = 0; i < f.PageControl1->PageCount(); ++i) {
                forms::TTabSheet* aba = f.PageControl1->Pages()[static_cast<std::size_t>(i)];
                if (!aba->TabVisible || !aba->Visible()) continue;
                f.PageControl1->SetActivePage(aba);
                QCoreApplication::processEvents();
                abas.push_back(aba->Name());
                if (aba == f.Tab_LocalEntrega) Screenshot(janela, "janela-detalhe-pedido-entrega");
            }
            f.PageControl1->SetActivePage(f.Tab_Produto);
            QCoreApplication::processEvents();
            // The mouse over a "Nº Itens" cell brings its hint up as a tool tip.
            auto* tabela = user.WidgetOf(*f.cxGridItens)->findChild<QTableView*>();
            ASSERT_NE(tabela, nullptr);
            pedidos::ColunaItem(f, "QUANTIDADE_ITEM_FATOR")->visible = true;
            user.Sync();
            const QPoint celula = tabela->visualRect(tabela->model()->index(0, 2)).center();
            QMouseEvent movimento(QEvent::MouseMove, celula, tabela->viewport()->mapToGlobal(celula), Qt::NoButton,
                                  Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tabela->viewport(), &movimento);
            ASSERT_TRUE(f.cxHintStyleController1->Shown());
            EXPECT_EQ(QToolTip::text().toStdString(), f.cxHintStyleController1->Shown()->text);
            QEvent saida(QEvent::Leave);
            QApplication::sendEvent(tabela->viewport(), &saida);
            EXPECT_FALSE(f.cxHintStyleController1->Shown());
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_EQ(abas, (std::vector<std::string>{"Tab_Produto", "TabSheet1", "Tab_LocalEntrega", "TabFretes",
                                            "tabRemessaContaOrdem", "tabComissao"}));
}

}  // namespace
