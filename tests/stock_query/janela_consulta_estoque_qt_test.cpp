// The stock query in a real window (Qt's offscreen platform), over the small
// plant: the product grid shows the families, lines and products with their
// figures; a click on a product with the mouse fills the order grid with its
// open orders. A screenshot of the screen is written into the build tree.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QTableView>
#include <QTest>

#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tela_consulta_fixture.hpp"

namespace {

using consulta_estoque::TF_ConsultaEstoqueVendas;

// Every row of the model, cells joined by "|".
std::vector<std::string> Linhas(const QAbstractItemModel& modelo) {
    std::vector<std::string> linhas;
    for (int r = 0; r < modelo.rowCount(); ++r) {
        std::string linha;
        for (int c = 0; c < modelo.columnCount(); ++c)
            linha += (c ? "|" : "") + forms_qt::S(modelo.data(modelo.index(r, c), Qt::DisplayRole).toString());
        linhas.push_back(linha);
    }
    return linhas;
}

int LinhaCom(const std::vector<std::string>& linhas, const std::string& texto) {
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].find(texto) != std::string::npos) return static_cast<int>(i);
    return -1;
}

class JanelaConsultaEstoque : public teste_tela_estoque::TelaEstoqueDb {
protected:
    void TearDown() override {
        TelaEstoqueDb::TearDown();
        QCoreApplication::processEvents();
    }
    forms_qt::QtUser user;
};

TEST_F(JanelaConsultaEstoque, TheGridsShowTheProductsAndTheClickedProductsOrders) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    user.Sync();
    QWidget* janela = user.WindowOf(f);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(forms_qt::S(janela->windowTitle()), "Consulta de Estoque");

    auto* produtos = user.WidgetOf(*f.grdFamiliaGrupo)->findChild<QTableView*>();
    auto* pedidos = user.WidgetOf(*f.grdPedidos)->findChild<QTableView*>();
    ASSERT_NE(produtos, nullptr);
    ASSERT_NE(pedidos, nullptr);
    const std::vector<std::string> linhas = Linhas(*produtos->model());
    ASSERT_EQ(linhas.size(), f.DBTVConsulta->lines().size()) << "the rows and a footer under each group";
    ASSERT_GT(linhas.size(), static_cast<std::size_t>(f.DBTVConsulta->row_count()));

    // The family's row reads across the grid, not clipped to the first column.
    const int bovinos = LinhaCom(linhas, "Família : BOVINOS");
    ASSERT_GE(bovinos, 0) << "the family groups are drawn";
    const int colunas = produtos->model()->columnCount();
    EXPECT_EQ(produtos->columnSpan(bovinos, 0), colunas);
    const QModelIndex grupo = produtos->model()->index(bovinos, 0);
    EXPECT_GT(produtos->visualRect(grupo).width(), produtos->columnWidth(0) + produtos->columnWidth(1));
    const QString texto = grupo.data().toString();
    EXPECT_LE(produtos->fontMetrics().horizontalAdvance(texto), produtos->visualRect(grupo).width())
        << "the whole text fits: " << forms_qt::S(texto);
    EXPECT_EQ(produtos->columnSpan(LinhaCom(linhas, "Linha : CORTES"), 0), colunas);

    // Under the family's last product its line's footer, then the family's:
    // the sums of its three products (2.330 + 355,5 + 450 kg; 116 + 0 + 25
    // boxes) under their own columns.
    const int alcatra = LinhaCom(linhas, "ALCATRA");
    ASSERT_GE(alcatra, 0);
    const int estoque_peso = 2, estoque_caixa = 4;
    for (int rodape : {alcatra + 1, alcatra + 2}) {
        EXPECT_EQ(forms_qt::S(produtos->model()->index(rodape, estoque_peso).data().toString()), "3.135,500");
        EXPECT_EQ(forms_qt::S(produtos->model()->index(rodape, estoque_caixa).data().toString()), "141");
        EXPECT_EQ(produtos->columnSpan(rodape, 0), 1);
    }
    EXPECT_EQ(alcatra + 3, LinhaCom(linhas, "Família : SUÍNOS")) << "the next family after both footers";
    const int picanha = LinhaCom(linhas, "PICANHA CX");
    ASSERT_GE(picanha, 0);
    EXPECT_NE(linhas[static_cast<std::size_t>(picanha)].find("1001"), std::string::npos);

    const int coluna_descricao = 1;
    const QRect celula = produtos->visualRect(produtos->model()->index(picanha, coluna_descricao));
    QTest::mouseClick(produtos->viewport(), Qt::LeftButton, {}, celula.center());
    user.Sync();
    EXPECT_EQ(f.Q_Consulta.FieldByName("codigo_produto").AsString(), "1001");
    const std::vector<std::string> ordens = Linhas(*pedidos->model());
    EXPECT_EQ(static_cast<int>(ordens.size()), f.Q_ConsultaDetalhe.RecordCount());
    EXPECT_GE(LinhaCom(ordens, "101"), 0) << "order 101 reserves the product";

    // A product below the footers is the one a click reaches.
    const int lombo = LinhaCom(Linhas(*produtos->model()), "LOMBO");
    ASSERT_GE(lombo, 0);
    QTest::mouseClick(produtos->viewport(), Qt::LeftButton, {},
                      produtos->visualRect(produtos->model()->index(lombo, coluna_descricao)).center());
    user.Sync();
    EXPECT_EQ(f.Q_Consulta.FieldByName("codigo_produto").AsString(), "1004");

    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    const QString caminho = QString(DOVR_SCREENSHOT_DIR) + "/janela-consulta-estoque.png";
    EXPECT_TRUE(janela->grab().save(caminho));
}

}  // namespace
