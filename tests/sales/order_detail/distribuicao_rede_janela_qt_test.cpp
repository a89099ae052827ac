// The distribution tab and the store picker in windows on Qt's offscreen
// platform: the tab laid out for the order's store, the picker opened from
// "Destinos", a store ticked and confirmed, the tab laid out again;
// screenshots of both written into the build tree.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"
#include "tests/sales/order_detail/distribuicao_rede_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalhesRedeLojas;
using testesvendas::Screenshot;

// Drives the order detail in windows: two distribution rows are stored, the detail is opened on
// the order, and a callback waiting for its window works the tab and the picker while
// AlteraRegistro runs. The callback only gathers counts and codes in local variables; they are
// checked, along with the stored row, after the form is freed. Each waiting callback has to be
// registered before the call or click that brings up its window.
class DistribuicaoRedeJanelaDb : public detalhepedido::JanelaDb {
protected:
    // Counts the visible columns of band 1, the ones that stand for stores; each comparison adds 0
    // or 1.
    static int LojasVisiveis(TF_DigitacaoPedidoDetalhe& f) {
        int n = 0;
        for (grid::Column* c : f.cxGridDistribuicaoRedeDBBTV->visible_columns()) n += c->band_index == 1;
        return n;
    }
};

TEST_F(DistribuicaoRedeJanelaDb, TheTabAndThePickerWorkInWindows) {
    detalhepedido::CarregaRede();
    // Both items start with store 302 in slot 1 and nothing in slot 2, so a store added later must
    // appear as a second column and in codigo_cliente_2.
    Executa(detalhepedido::LinhaDistribuicao(9001, 1, "codigo_cliente_1, quantidade_1", "302, 5") +
            detalhepedido::LinhaDistribuicao(9002, 2, "codigo_cliente_1", "302"));
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);

    // No count can be -1, so a callback that never ran fails the checks at the end.
    int antes = -1, depois = -1;
    std::vector<std::string> listadas;
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            f.PageControl1->UserSelectPage(f.tabDistribuicaoRede);
            QCoreApplication::processEvents();
            antes = LojasVisiveis(f);
            qtteste::WhenShown(
                [&]() -> QWidget* {
                    // The global can be null until the picker is created, so it is tested before
                    // Visible is asked.
                    return pedidos::F_DigitacaoPedidoDetalhesRedeLojas &&
                                   pedidos::F_DigitacaoPedidoDetalhesRedeLojas->Visible()
                               ? user.WindowOf(*pedidos::F_DigitacaoPedidoDetalhesRedeLojas)
                               : nullptr;
                },
                [&](QWidget& dialogo) {
                    TF_DigitacaoPedidoDetalhesRedeLojas& d = *pedidos::F_DigitacaoPedidoDetalhesRedeLojas;
                    grid::TableView& v = *d.cxGridRedesLojasDBTV;
                    for (int r = 0; r < v.row_count(); ++r)
                        listadas.push_back(rtl::VarToStr(v.value(v.row(r).record_index, "CODIGO_CLIENTE")));
                    // Rows count from zero: in the listed order 302, 301, 303, 300 the tick falls
                    // on store 301.
                    d.cxGridRedesLojas->UserClickCell(1, *d.cxGridRedesLojasDBTVSELECIONADO);
                    QCoreApplication::processEvents();
                    Screenshot(dialogo, "janela-redes-lojas");
                    d.B_Adicionar->Click();
                });
            f.btnDestinos->Click();
            QCoreApplication::processEvents();
            depois = LojasVisiveis(f);
            Screenshot(janela, "janela-detalhe-pedido-distribuicao");
            f.PageControl1->SetActivePage(f.Tab_Produto);
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(listadas, (std::vector<std::string>{"302", "301", "303", "300"}));
    EXPECT_EQ(depois, 2);
    // trim_scale drops trailing zeros, so a numeric such as 301.00 still compares equal to the
    // text 301.
    EXPECT_EQ(Valor("SELECT trim_scale(codigo_cliente_2) FROM zavro_ven.pedido_distribuicao_rede "
                    "WHERE sequencial_item_pedido = 2"),
              "301");
}

}  // namespace
