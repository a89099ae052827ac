/*
 * Checks which colours a cell ends up with when several sources have a say. The first test colours
 * cells through a draw handler, on top of an odd-row style; the second layers a view style and a
 * style chosen per row. Both load the sample orders and ask cell_appearance() for the result, so
 * nothing has to be painted on a screen.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/grid/table_view.hpp"
#include "sample_orders.hpp"

namespace {

// The order list's rule: text colour by situation; a selected row white on
// dark blue.
void order_colours(grid::TableView&, grid::CustomDrawCell& cell) {
    // The map is static so that it is built once and not again for each cell the handler is called
    // for.
    static const std::map<std::string, grid::Color> by_situation = {
        {"Pendente", grid::rgb(30, 144, 255)}, {"Incompleto", grid::colors::Red},
        {"Em Expedição", grid::rgb(0, 255, 128)}, {"Faturado", grid::colors::Gray}};
    auto found = by_situation.find(cell.value("SITUACAO_PED").as_string());
    // A situation missing from the map leaves the text colour as the styles set it.
    if (found != by_situation.end()) cell.appearance.text = found->second;
    // Selection comes last so that it overrides the situation: record 4, "Em Expedição", turns
    // from green to white once it is focused.
    if (cell.selected) {
        cell.appearance.text = grid::colors::White;
        cell.appearance.background = grid::rgb(10, 36, 106);
    }
}

TEST(ViewDraw, CustomDrawColoursEachRowByItsValueAndTheSelection) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    // The view is given a pointer to this style, so the style must stay alive while appearances
    // are asked for. It sets no text colour, which leaves that to the handler.
    grid::Style odd{"odd", grid::rgb(244, 244, 244), {}, {}};
    view.styles.content_odd = &odd;
    view.OnCustomDrawCell = order_colours;
    view.load(gridtest::orders());
    auto& name = *view.column_by_field("NOME_CLIENTE");

    const auto pendente = view.cell_appearance(0, name);
    EXPECT_EQ(pendente.text, grid::rgb(30, 144, 255));
    EXPECT_EQ(pendente.background, grid::colors::White);
    // Rows count from 0, so record 1 is the first odd one. Its background comes from the style and
    // its red text from the handler.
    const auto incompleto = view.cell_appearance(1, name);
    EXPECT_EQ(incompleto.text, grid::colors::Red);
    EXPECT_EQ(incompleto.background, grid::rgb(244, 244, 244)) << "odd row";
    EXPECT_EQ(view.cell_appearance(3, name).text, grid::colors::Gray);

    // Focusing a row is enough to make its cells count as selected.
    view.focus_row(4);
    const auto selected = view.cell_appearance(4, name);
    EXPECT_EQ(selected.text, grid::colors::White);
    EXPECT_EQ(selected.background, grid::rgb(10, 36, 106));
}

TEST(ViewDraw, ContentStylesLayerViewOddColumnAndChosenStyle) {
    grid::StyleRepository repo;
    // The reference is still used after a second add_style(), so the repository must not move its
    // styles when it grows.
    auto& content = repo.add_style("cxStyle1");
    content.color = grid::rgb(196, 196, 255);
    content.text_color = grid::colors::Black;
    // This style sets only the text colour. The background of a row that uses it therefore comes
    // from the content style beneath, as the last check on record 1 shows.
    auto& red = repo.add_style("StyleVermelho");
    red.text_color = grid::colors::Red;
    grid::TableView view("DBTVConsulta");
    view.add_column("c", "NOME_CLIENTE");
    view.styles.content = &content;
    view.OnGetContentStyle = [&](grid::TableView& v, const grid::ViewRow& row, const grid::Column&,
                                 const grid::Style*& style) {
        // SITUACAO_PED has no column in this view; its value is read from the record by field
        // name. For other situations the style argument is left as it came.
        if (v.value(row.record_index, "SITUACAO_PED").as_string() == "Incompleto") style = repo.find_style("StyleVermelho");
    };
    view.load(gridtest::orders());
    auto& column = view.column(0);
    EXPECT_EQ(view.cell_appearance(0, column).text, grid::colors::Black);
    EXPECT_EQ(view.cell_appearance(1, column).text, grid::colors::Red);
    EXPECT_EQ(view.cell_appearance(1, column).background, grid::rgb(196, 196, 255));
    EXPECT_EQ(grid::windows_standard_sheet().caption, "Windows Standard");
}

}  // namespace
