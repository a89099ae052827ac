// What a keeper of the view's state reads and puts back: expanded groups by
// record key and level, selection in order, selected columns, focus and top
// row.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/grid/table_view.hpp"

namespace {

// Products grouped by family, then line.
class ProductGroups : public ::testing::Test {
protected:
    void SetUp() override {
        grid::MemoryRows rows({{"SEQUENCIAL_PRODUTO", grid::FieldKind::Integer, ""},
                               {"DESCRICAO_FAMILIA", grid::FieldKind::Text, ""},
                               {"DESCRICAO_LINHA", grid::FieldKind::Text, ""}});
        rows.add({1, "Bovinos", "Cortes"}).add({2, "Bovinos", "Miúdos"}).add({3, "Suínos", "Cortes"})
            .add({4, "Bovinos", "Cortes"});
        auto& family = view.add_column("Familia", "DESCRICAO_FAMILIA", "Família");
        auto& line = view.add_column("Linha", "DESCRICAO_LINHA", "Linha");
        view.add_column("Produto", "SEQUENCIAL_PRODUTO");
        family.sort_order = line.sort_order = grid::SortOrder::Ascending;
        view.group_by(family, 0);
        view.group_by(line, 1);
        view.key_field_names = "SEQUENCIAL_PRODUTO";
        view.options.multi_select = true;
        view.load(rows);
    }
    // Walks the visible rows from the top, expanding the groups on the path
    // to the record, until a row of the wanted level holds it.
    int find_row(const rtl::Variant& key, int level) {
        const int record = view.find_record_by_key(key);
        for (int i = 0; i < view.row_count(); ++i) {
            const grid::ViewRow& row = view.row(i);
            if (row.is_group()) {
                if (std::find(row.records.begin(), row.records.end(), record) == row.records.end()) continue;
                if (row.level >= level) return i;
                view.expand_row(i);
            } else if (row.record_index == record) {
                return i;
            }
        }
        return -1;
    }
    grid::TableView view{"DBTVConsulta"};
};

TEST_F(ProductGroups, AnExpandedLineIsFoundAgainThroughItsFamilyAfterAReload) {
    ASSERT_EQ(view.row_count(), 2);
    view.expand_row(0);  // Bovinos
    ASSERT_EQ(view.row(1).group_value.as_string(), "Cortes");
    view.expand_row(1);
    const rtl::Variant remembered = view.record_key(view.row(1).record_index);
    const int level = view.row(1).level;
    EXPECT_EQ(level, 1);

    view.full_collapse();
    ASSERT_EQ(view.row_count(), 2);
    const int found = find_row(remembered, level);
    ASSERT_EQ(found, 1);
    view.expand_row(found);
    EXPECT_EQ(view.row_count(), 6) << "Bovinos, Cortes, 1, 4, Miúdos, Suínos";
    EXPECT_EQ(find_row(rtl::Variant(99), 0), -1) << "a vanished product is not found";
}

TEST_F(ProductGroups, SelectionKeepsItsOrderAndColumnsAndTopRowAreKept) {
    view.full_expand();
    view.select_row(view.row_index_of_record(3));
    view.select_row(view.row_index_of_record(0), true);
    EXPECT_EQ(view.selected_records(), (std::vector<int>{3, 0}));
    EXPECT_TRUE(view.row_selected(view.row_index_of_record(0)));
    view.select_columns(0, 1);
    EXPECT_EQ(view.selected_column_first(), 0);
    EXPECT_EQ(view.selected_column_last(), 1);
    view.set_top_row_index(3);
    EXPECT_EQ(view.top_row_index(), 3);
    view.clear_selection();
    EXPECT_TRUE(view.selected_records().empty());
    EXPECT_EQ(view.selected_column_first(), -1);
}

TEST(ViewSort, HeaderClickSortsUnlessTheScreenHandlesIt) {
    grid::TableView plain("v");
    auto& product = plain.add_column("Produto", "SEQUENCIAL_PRODUTO");
    grid::MemoryRows rows({{"SEQUENCIAL_PRODUTO", grid::FieldKind::Integer, ""}});
    rows.add({2}).add({1}).add({3});
    plain.load(rows);
    plain.header_click(product);
    EXPECT_EQ(plain.filtered_records(), (std::vector<int>{1, 0, 2}));
    plain.header_click(product);
    EXPECT_EQ(plain.filtered_records(), (std::vector<int>{2, 0, 1}));
    int handled = 0;
    plain.OnColumnHeaderClick = [&](grid::TableView&, grid::Column&) { ++handled; };
    plain.header_click(product);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(product.sort_order, grid::SortOrder::Descending);
}

}  // namespace
