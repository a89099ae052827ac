#include <gtest/gtest.h>

#include "platform/grid/table_view.hpp"
#include "sample_orders.hpp"

namespace {

// The order list's footer: item 0 a caption, item 4 the order count.
void add_order_footer(grid::TableView& view) {
    view.footer_summaries.resize(5);
    view.footer_summaries[0] = {"view_PedidoSITUACAO_PED", "", grid::SummaryKind::Count, "", {}};
    view.footer_summaries[0].OnGetText = [](const grid::SummaryItem&, const rtl::Variant&, std::string& text) {
        text = "Quantidade->";
    };
    view.footer_summaries[1] = {"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Sum, ",0.00", {}};
    view.footer_summaries[2] = {"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Max, ",0.00", {}};
    view.footer_summaries[3] = {"view_PedidoNOME_CLIENTE", "", grid::SummaryKind::Count, "Total:,0", {}};
    view.footer_summaries[4] = {"view_PedidoNUMERO_PEDIDO", "QTD_PEDIDOS", grid::SummaryKind::Sum, "", {}};
    view.footer_summaries[4].OnGetText = [](const grid::SummaryItem&, const rtl::Variant&, std::string& text) {
        text = text == "0" ? std::string() : text + " Pedidos";
    };
}

TEST(ViewSummary, FooterCountsSumsAndOverridesFollowTheFilter) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    add_order_footer(view);
    view.load(gridtest::orders());
    EXPECT_EQ(view.footer_text(0), "Quantidade->");
    EXPECT_EQ(view.footer_text(1), "4.670,65") << "null skipped";
    EXPECT_EQ(view.footer_text(2), "2.750,25");
    EXPECT_EQ(view.footer_text(3), "Total:5");
    EXPECT_EQ(view.footer_text(4), "5 Pedidos");
    view.filter().add("view_PedidoSITUACAO_PED", grid::FilterOperator::Equal, "Pendente");
    view.refresh();
    EXPECT_EQ(view.footer_text(4), "2 Pedidos");
    EXPECT_EQ(view.footer_text(1), "1.500,50");
    view.filter().clear();
    view.filter().add("view_PedidoSITUACAO_PED", grid::FilterOperator::Equal, "Nenhum");
    view.refresh();
    EXPECT_EQ(view.footer_text(4), "") << "no order listed";
    EXPECT_EQ(view.footer_text(2), "") << "no maximum";
}

// A window draws the footer before the first open: nothing there yet, and no
// error about fields the dataset has not brought.
TEST(ViewSummary, FooterOfAViewNotLoadedYetIsBlank) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    add_order_footer(view);
    EXPECT_EQ(view.footer_text(1), "");
    EXPECT_EQ(view.footer_text(2), "");
}

TEST(ViewSummary, GroupSummariesCoverTheirGroupOnly) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    view.group_summaries.push_back({"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Sum, ",0.000", {}});
    view.group_summaries.push_back({"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Count, ",0.#", {}});
    view.load(gridtest::orders());
    view.group_by(*view.column_by_field("NOME_CLIENTE"), 0);
    ASSERT_EQ(view.row(0).group_value.as_string(), "Açougue Central");
    EXPECT_EQ(view.group_summary_text(0, 0), "1.600,400");
    EXPECT_EQ(view.group_summary_text(0, 1), "2");
}

// The lines a grouped view draws, as "row" and "f<group row>" for a footer.
std::string drawn_lines(const grid::TableView& view) {
    std::string out;
    for (const grid::ViewLine& line : view.lines())
        out += (out.empty() ? "" : " ") + std::string(line.group_footer ? "f" : "") + std::to_string(line.row);
    return out;
}

// Situation then customer: each group closes with its footer under its last
// shown row, inner groups first, collapsed groups too.
TEST(ViewSummary, GroupFootersCloseEveryGroupUnderItsLastShownRow) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    view.group_summaries.push_back({"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Sum, ",0.00", {}});
    view.group_summaries.push_back({"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Count, "0", {}});
    view.load(gridtest::orders());
    view.group_by(*view.column_by_field("SITUACAO_PED"), 0);
    view.group_by(*view.column_by_field("NOME_CLIENTE"), 1);
    view.full_expand();
    EXPECT_EQ(drawn_lines(view), "0 1 2 3 4 5 6 7 8 9 10 11 12 13") << "no footers unless the view shows them";

    view.options.group_footers = true;
    EXPECT_EQ(drawn_lines(view), "0 1 2 f1 f0 3 4 5 f4 f3 6 7 8 f7 f6 9 10 11 f10 12 13 f12 f9");
    ASSERT_EQ(view.group_row_text(view.row(9)), "Situação : Pendente");
    const grid::Column& total = *view.column_by_field("VALOR_TOTAL_GRID");
    EXPECT_EQ(view.group_footer_text(9, total), "1.500,50  2") << "a null total adds nothing, yet counts";
    EXPECT_EQ(view.group_footer_text(12, total), "0,00  1");
    EXPECT_EQ(view.group_footer_text(9, *view.column_by_field("NOME_CLIENTE")), "") << "no summary under that column";

    view.collapse_row(9);
    view.collapse_row(0);
    EXPECT_EQ(drawn_lines(view), "0 f0 1 2 3 f2 f1 4 5 6 f5 f4 7 f7");
    view.full_collapse();
    EXPECT_EQ(drawn_lines(view), "0 f0 1 f1 2 f2 3 f3");
}

}  // namespace
