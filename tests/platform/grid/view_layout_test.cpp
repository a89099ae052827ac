/*
 * Checks what a view shows and where: the order of its columns, the column under a point, the text
 * of a cell and the number of repaints. Column order comes from the bands, with fixed left bands
 * first and fixed right bands last. Display text is derived from the stored value and can be
 * replaced without touching it. These tests need no window, since the view answers from its own
 * layout.
 */
#include <gtest/gtest.h>

#include "platform/grid/table_view.hpp"
#include "sample_orders.hpp"

namespace {

std::vector<std::string> captions(const grid::TableView& view) {
    std::vector<std::string> out;
    for (auto* c : view.visible_columns()) out.push_back(c->caption);
    return out;
}

TEST(ViewLayout, FixedBandsFrameTheScrollingBandsWhateverTheirOrder) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    // build_order_view() adds left, "Pedido" and right, then moves band 2 to 0. The indexes are
    // now right 0, left 1 and "Pedido" 2, yet the right band is still shown last.
    EXPECT_EQ(view.band(0).fixed, grid::BandFixed::Right) << "moved first";
    EXPECT_EQ(captions(view), (std::vector<std::string>{"Nº Pedido", "Situação", "Nome", "Valor Total",
                                                        "Data Entrega", "Imprime"}));
    view.band(2).visible = false;  // "Pedido"
    EXPECT_EQ(captions(view), (std::vector<std::string>{"Nº Pedido", "Situação", "Imprime"}));
}

TEST(ViewLayout, ColumnUnderAPointAndByName) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    EXPECT_EQ(view.column_at(0)->field_name, "NUMERO_PEDIDO");
    // The first column is 70 wide and covers points 0 to 69; point 70 already belongs to the
    // second.
    EXPECT_EQ(view.column_at(69)->field_name, "NUMERO_PEDIDO");
    EXPECT_EQ(view.column_at(70)->field_name, "SITUACAO_PED");
    EXPECT_EQ(view.column_at(-1), nullptr);
    // Column and field names are found without regard to case, and an unknown name gives null.
    EXPECT_EQ(view.find_column("VIEW_PEDIDONOME_CLIENTE")->caption, "Nome");
    EXPECT_EQ(view.column_by_field("seleciona")->caption, "Imprime");
    EXPECT_EQ(view.find_column("nada"), nullptr);
}

TEST(ViewLayout, DisplayTextsFollowFormatsAndWrittenTextsLeaveTheValue) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    view.load(gridtest::orders());
    auto& total = *view.column_by_field("VALOR_TOTAL_GRID");
    auto& date = *view.column_by_field("DATA_ENTREGA");
    // In the format ",0.00" the comma asks for thousands grouping and the point for decimals; the
    // separators shown are the Brazilian ones, so 1500.5 becomes "1.500,50".
    EXPECT_EQ(view.display_text(0, total), "1.500,50");
    EXPECT_EQ(view.display_text(2, total), "") << "null shows nothing";
    EXPECT_EQ(view.display_text(0, date), "01/12/2026");
    auto& name = *view.column_by_field("NOME_CLIENTE");
    view.set_display_text(1, name, "Cliente bloqueado");
    EXPECT_EQ(view.display_text(1, name), "Cliente bloqueado");
    EXPECT_EQ(view.value(1, "NOME_CLIENTE").as_string(), "Mercado Boa Vista");
}

TEST(ViewLayout, BeginUpdateFoldsRepaintsIntoOne) {
    grid::TableView view("v");
    view.load(gridtest::orders());
    // Loading may already have painted, so only the difference from this count matters.
    const int before = view.paint_count();
    view.BeginUpdate();
    view.BeginUpdate();
    for (int r = 0; r < 3; ++r) view.set_value(r, "SELECIONA", 1);
    // The calls nest: the inner EndUpdate() still holds the repaint back, and the outer one paints
    // once for the three changes.
    view.EndUpdate();
    EXPECT_EQ(view.paint_count(), before);
    view.EndUpdate();
    EXPECT_EQ(view.paint_count(), before + 1);
}

}  // namespace
