// The card transaction history in a real window (Qt's offscreen platform):
// the order detail opened on order 501, its payment-situation button clicked
// with the mouse, the history read off the table as drawn and closed with
// Esc. Screenshots of the detail and the dialog are written into the build
// tree.
#include <gmock/gmock.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/links_detalhe_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_HistoricoTransacaoPagamento;

using testesvendas::Screenshot;

// The table as drawn: the headers, then the rows, cells joined by "|"; and
// the texts wider than their column, but for the reason's (the last), whose
// longer texts the column cuts.
struct TabelaDesenhada {
    // The first entry is the header line and each later one a row in the model's order, so six
    // transactions give seven entries.
    std::vector<std::string> linhas;
    // Each entry reads "text (needed > available)", both widths in pixels, so a failed comparison
    // shows by how much a column is short.
    std::vector<std::string> cortadas;
};

// Takes the texts from the model's display role, which is what the view paints, and measures them
// with the table's font against the current column widths. The view must therefore be shown and
// laid out before the call. Everything is copied into strings, so the result outlives the table.
TabelaDesenhada Le(QTableView& tabela) {
    TabelaDesenhada lida;
    const QAbstractItemModel& modelo = *tabela.model();
    const QFontMetrics medida(tabela.font());
    const int motivo = modelo.columnCount() - 1;
    const auto confere = [&](const QString& texto, int coluna) {
        // Qt leaves a few pixels of margin on each side of a cell.
        const int largura = medida.horizontalAdvance(texto) + 8;
        // A text that needs exactly the column's width still fits: 92 pixels of text plus 8 of
        // margin pass in a column of 100 and are reported in one of 99.
        if (coluna != motivo && largura > tabela.columnWidth(coluna))
            lida.cortadas.push_back(forms_qt::S(texto) + " (" + std::to_string(largura) + " > " +
                                    std::to_string(tabela.columnWidth(coluna)) + ")");
    };
    std::string titulos;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        const QString titulo = modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The separator goes before every column but the first, even when the cell is empty, so an
        // empty cell keeps its place: "||" in the middle of a line, a closing "|" for an empty
        // reason.
        titulos += (c ? "|" : "") + forms_qt::S(titulo);
        confere(titulo, c);
    }
    lida.linhas.push_back(titulos);
    for (int r = 0; r < modelo.rowCount(); ++r) {
        std::string linha;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const QString texto = modelo.data(modelo.index(r, c), Qt::DisplayRole).toString();
            linha += (c ? "|" : "") + forms_qt::S(texto);
            confere(texto, c);
        }
        lida.linhas.push_back(linha);
    }
    return lida;
}

class HistoricoJanelaDb : public detalhepedido::LinksDetalheDb {
protected:
    // The base fixture goes first, so that events its teardown leaves queued are handled here,
    // while the user member still exists, and not during the next test.
    void TearDown() override {
        LinksDetalheDb::TearDown();
        QCoreApplication::processEvents();
    }
    forms_qt::QtUser user;
};

TEST_F(HistoricoJanelaDb, OBotaoDoDetalheAbreOHistoricoNumaJanelaQueOEscFecha) {
    // The date and the event date differ in rows 2, 4 and 6, so swapped columns would show. Rows 2
    // and 5 have no validity, and only row 2 has a reason code, which the history must turn into
    // the text stored under '05'.
    Executa(
        "INSERT INTO zavro_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES"
        " ('05', 'Não autorizada pelo emissor do cartão');"
        "INSERT INTO zavro_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
        " operacao, data, data_evento, vigencia_autorizacao, valor, status, motivo) VALUES"
        " (1, 501, 'A', '2026-03-06 10:00', '2026-03-06 10:00', '2026-03-21 10:00', 1234.5, 1, NULL),"
        " (2, 501, 'C', '2026-03-06 14:00', '2026-03-06 13:58', NULL, 1234.5, 3, '05'),"
        " (3, 501, 'A', '2026-03-09 08:30', '2026-03-09 08:30', '2026-03-24 08:30', 1234.5, 1, NULL),"
        " (4, 501, 'P', '2026-03-09 09:10', '2026-03-09 09:07', '2026-03-24 09:10', 1234.5, 7, NULL),"
        " (5, 501, 'V', '2026-03-10 09:40', '2026-03-10 09:40', NULL, 1180.35, 2, NULL),"
        " (6, 501, 'F', '2026-03-10 11:00', '2026-03-10 10:59', '2026-03-25 11:00', 123456.78, 6, NULL)");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    lista->Hide();  // only the detail and its dialog are looked at

    // The callbacks fill these by reference and the checks run after both windows are gone. The
    // flags start at the failing value, so a dialog that never appears cannot pass.
    std::string titulo;
    TabelaDesenhada tabela;
    bool liberado = false;
    bool horizontal = true;
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& detalhe) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            Screenshot(detalhe, "janela-detalhe-pedido-cartao");
            qtteste::WhenShown(
                [&]() -> QWidget* {
                    // The pointer is null until the button creates the dialog, so there is no
                    // window to look up before that.
                    return pedidos::F_HistoricoTransacaoPagamento
                               ? user.WindowOf(*pedidos::F_HistoricoTransacaoPagamento)
                               : nullptr;
                },
                [&](QWidget& janela) {
                    titulo = forms_qt::S(janela.windowTitle());
                    auto* grade = janela.findChild<QTableView*>();
                    ASSERT_NE(grade, nullptr);
                    // The table has to be read before Esc is sent, because closing releases the
                    // dialog and its widgets.
                    tabela = Le(*grade);
                    horizontal = grade->horizontalScrollBar()->isVisible();
                    Screenshot(janela, "janela-historico-transacao-pagamento");
                    QTest::keyClick(&janela, Qt::Key_Escape);
                });
            QWidget* botao = user.WidgetOf(*f.btnSituacaoPagamento);
            ASSERT_NE(botao, nullptr);
            ASSERT_TRUE(botao->isVisible()) << "an order paid by card shows its payment situation";
            QTest::mouseClick(botao, Qt::LeftButton);
            // The click returns only after the dialog has closed, its own callback having run
            // meanwhile, so the pointer already tells whether the dialog was released.
            liberado = pedidos::F_HistoricoTransacaoPagamento == nullptr;
            f.B_Sair->Click();
        });
    // The global must be set before the order is opened, since the callback registered above finds
    // the detail's window through it.
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;

    EXPECT_EQ(titulo, "Histórico Transação Pagamento");
    // The match is exact in order and number. The value 1234.5 is drawn as "1.234,50", and
    // adjacent literals without a comma between them form one row.
    EXPECT_THAT(
        tabela.linhas,
        ::testing::ElementsAre(
            "Operação|Data|Data Evento|Vigência|Valor|Status|Motivo",
            "Pré-Autorização Crédito|06/03/2026 10:00|06/03/2026 10:00|21/03/2026 10:00|1.234,50|Pendente|",
            "Cancelamento|06/03/2026 14:00|06/03/2026 13:58||1.234,50|Negado|"
            "Não autorizada pelo emissor do cartão",
            "Pré-Autorização Crédito|09/03/2026 08:30|09/03/2026 08:30|24/03/2026 08:30|1.234,50|Pendente|",
            "Consulta Pré-Autorização|09/03/2026 09:10|09/03/2026 09:07|24/03/2026 09:10|1.234,50|"
            "Autorizado|",
            "Captura de Valor|10/03/2026 09:40|10/03/2026 09:40||1.180,35|Pago|",
            "Consulta Faturamento|10/03/2026 11:00|10/03/2026 10:59|25/03/2026 11:00|123.456,78|"
            "Não Finalizado|"));
    EXPECT_EQ(tabela.cortadas, std::vector<std::string>{}) << "every text but a long reason fits its column";
    EXPECT_FALSE(horizontal) << "the columns fit the window's width";
    EXPECT_TRUE(liberado) << "the dialog is released when Esc closes it";
}

}  // namespace
