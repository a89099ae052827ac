/*
 * Checks the detail views that open under the rows of a master view. One items view serves as the
 * pattern and holds the rows of all orders; each expanded order gets its own view with only the
 * rows whose SEQUENCIAL_PEDIDO matches. A collapsed order has no detail view at all, so callers
 * must expect null.
 */
#include <gtest/gtest.h>

#include "platform/grid/table_view.hpp"
#include "sample_orders.hpp"

namespace {

TEST(ViewDetail, EachExpandedMasterShowsItsOwnItems) {
    grid::BandedTableView orders("view_Pedido");
    gridtest::build_order_view(orders);
    grid::TableView items("view_ItemPedido");
    items.add_column("Produto", "CODIGO_PRODUTO");
    items.add_column("Quantidade", "QUANTIDADE").display_format = ",0.000";
    items.footer_summaries.push_back({"Quantidade", "", grid::SummaryKind::Sum, ",0.000", {}});
    orders.set_detail(items, "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO");
    orders.load(gridtest::orders());
    items.load(gridtest::items());

    EXPECT_EQ(orders.detail_view(0), nullptr) << "collapsed";
    orders.expand_detail(0);
    grid::TableView* first = orders.detail_view(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->record_count(), 2);
    // Order 10 has 5.0 and 2.5; their sum 7.5 is shown with three decimals and a decimal comma.
    EXPECT_EQ(first->footer_text(0), "7,500");
    EXPECT_EQ(first->display_text(1, first->column(0)), "P-02");

    orders.expand_all_details();
    // An expanded order without items still has a view, empty rather than null.
    EXPECT_EQ(orders.detail_view(1)->record_count(), 0) << "order without items";
    EXPECT_EQ(orders.detail_view(4)->record_count(), 1);

    // The item query reopened with other rows: an open detail follows.
    grid::MemoryRows more = gridtest::items();
    more.add({10, "P-09", 1.0});
    items.load(more);
    // The same view object has to take in the new row, so a pointer held by a caller stays good
    // across the reload.
    EXPECT_EQ(orders.detail_view(0), first);
    EXPECT_EQ(first->record_count(), 3);

    orders.collapse_all_details();
    EXPECT_EQ(orders.detail_view(4), nullptr);
}

}  // namespace
