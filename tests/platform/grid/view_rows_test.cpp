/*
 * Checks which rows a view shows, in what order, and how they keep up with the data. The first
 * tests sort, filter, group and reload the sample orders; filtered_records() gives the records
 * that pass in view order, while row() also counts group headers and leaves out collapsed rows.
 * The last tests use sources read in place: there the test changes the data itself, tells the view
 * about each change, and compares the result with a fresh stable sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/grid/table_view.hpp"
#include "sample_orders.hpp"

namespace {

class ViewRows : public ::testing::Test {
protected:
    void SetUp() override {
        gridtest::build_order_view(view);
        view.load(gridtest::orders());
    }
    // Order numbers are easier to read than record indexes, and reading them through
    // filtered_records() shows the effect of sort and filter together.
    std::vector<int> shown_numbers() {
        std::vector<int> out;
        for (int r : view.filtered_records()) out.push_back(static_cast<int>(view.value(r, "NUMERO_PEDIDO").as_int()));
        return out;
    }
    grid::BandedTableView view{"view_Pedido"};
};

TEST_F(ViewRows, SortingByAColumnPutsNullsFirstAndDescendingReverses) {
    auto& total = *view.column_by_field("VALOR_TOTAL_GRID");
    view.sort_by(total, grid::SortOrder::Ascending);
    // The totals behind these numbers are null, 99.9, 320, 1500.5 and 2750.25. Descending order is
    // the exact reverse, so the null then comes last.
    EXPECT_EQ(shown_numbers(), (std::vector<int>{1003, 1004, 1002, 1001, 1005}));
    view.sort_by(total, grid::SortOrder::Descending);
    EXPECT_EQ(shown_numbers(), (std::vector<int>{1005, 1001, 1002, 1004, 1003}));
    view.sort_by(*view.column_by_field("NOME_CLIENTE"), grid::SortOrder::Ascending);
    // Orders 1001 and 1004 have the same client name, and the one with the lower record index
    // stays in front.
    EXPECT_EQ(shown_numbers().front(), 1001) << "texts compare without regard to case";
}

TEST_F(ViewRows, CodeIteratesExactlyTheRowsTheColumnFilterLetsThrough) {
    // Conditions on the same column are alternatives, while different columns must all agree. The
    // situations let through 1001, 1003 and 1004; the name then drops 1003. Like ignores case, and
    // "%" stands for any remaining text.
    view.filter().add("view_PedidoSITUACAO_PED", grid::FilterOperator::Equal, "Pendente");
    view.filter().add("view_PedidoSITUACAO_PED", grid::FilterOperator::Equal, "Faturado");
    view.filter().add("view_PedidoNOME_CLIENTE", grid::FilterOperator::Like, "açougue%");
    view.refresh();
    EXPECT_EQ(shown_numbers(), (std::vector<int>{1001, 1004}));
    EXPECT_EQ(view.row_count(), 2);
    // The same filter applied to the dataset's records while printing.
    auto passes = view.filter_predicate();
    std::vector<int> printed;
    // The predicate takes a record index and can be asked about any record, shown or not. It has
    // to agree with the view: records 0 and 3 are orders 1001 and 1004.
    for (int r = 0; r < view.record_count(); ++r)
        if (passes(r)) printed.push_back(r);
    EXPECT_EQ(printed, (std::vector<int>{0, 3}));
    // Switching the filter off is enough to bring back all five records; the test doesn't clear
    // the conditions.
    view.filter().set_active(false);
    view.refresh();
    EXPECT_EQ(view.filtered_records().size(), 5u);
}

TEST_F(ViewRows, FilterOperatorsOnNumbersDatesAndBlanks) {
    struct Case {
        const char* column;
        grid::FilterOperator op;
        rtl::Variant value;
        rtl::Variant value2;
        std::vector<int> numbers;
    };
    // No sort is set, so the expected numbers follow record order. Greater leaves out 320 itself,
    // Between includes both ends, and LessEqual includes the day given. A null passes only Blank
    // here: order 1003 is missing from the comparisons of totals and order 1004 from the one on
    // dates.
    const Case cases[] = {
        {"view_PedidoVALOR_TOTAL_GRID", grid::FilterOperator::Greater, 320.0, {}, {1001, 1005}},
        {"view_PedidoVALOR_TOTAL_GRID", grid::FilterOperator::Between, 99.9, 320, {1002, 1004}},
        {"view_PedidoVALOR_TOTAL_GRID", grid::FilterOperator::Blank, {}, {}, {1003}},
        {"view_PedidoDATA_ENTREGA", grid::FilterOperator::LessEqual,
         rtl::Variant::FromDateTime(rtl::EncodeDate(2026, 12, 2)), {}, {1001, 1003}},
        {"view_PedidoNOME_CLIENTE", grid::FilterOperator::NotLike, "%Central", {}, {1002, 1003, 1005}},
    };
    for (const auto& c : cases) {
        // Without clearing, conditions from earlier cases would combine with the new one.
        view.filter().clear();
        view.filter().add(c.column, c.op, c.value, c.value2);
        view.refresh();
        EXPECT_EQ(shown_numbers(), c.numbers) << c.column;
    }
}

TEST_F(ViewRows, GroupsExpandAndCollapseOneOrAll) {
    auto& situation = *view.column_by_field("SITUACAO_PED");
    // The order is set before grouping, so the group rows come out ascending by situation.
    situation.sort_order = grid::SortOrder::Ascending;
    view.group_by(situation, 0);
    ASSERT_EQ(view.row_count(), 4) << "Em Expedição, Faturado, Incompleto, Pendente collapsed";
    EXPECT_TRUE(view.row(3).is_group());
    EXPECT_EQ(view.row(3).group_value.as_string(), "Pendente");
    EXPECT_EQ(view.row(3).records.size(), 2u);
    // Two pending orders appear under the header: 4 + 2 = 6 rows, with the orders at rows 4 and 5
    // and one level below their group.
    view.expand_row(3);
    EXPECT_EQ(view.row_count(), 6);
    EXPECT_FALSE(view.row(4).is_group());
    EXPECT_EQ(view.row(4).level, 1);
    view.collapse_row(3);
    EXPECT_EQ(view.row_count(), 4);
    view.full_expand();
    // Four headers and five orders make nine rows.
    EXPECT_EQ(view.row_count(), 9);
    // Expanded groups survive a reload of the same rows.
    view.load(gridtest::orders());
    EXPECT_EQ(view.row_count(), 9);
    view.full_collapse();
    EXPECT_EQ(view.row_count(), 4);
    EXPECT_EQ(view.filtered_records().size(), 5u) << "code still sees every filtered row";
}

TEST_F(ViewRows, FocusFollowsTheRecordKeyAcrossAReload) {
    int changes = 0;
    view.OnFocusedRecordChanged = [&](grid::TableView&, int, int) { ++changes; };
    // In descending order row 1 is order 1004, which is record 3 with key 13. Row and record
    // differ on purpose.
    view.sort_by(*view.column_by_field("NUMERO_PEDIDO"), grid::SortOrder::Descending);
    ASSERT_TRUE(view.focus_row(1));
    EXPECT_EQ(view.value(view.focused_record(), "NUMERO_PEDIDO").as_int(), 1004);
    // The new rows leave out most fields the columns refer to, and loading them must still work.
    // Key 13 is now in record 1 instead of 3.
    grid::MemoryRows fewer({{"SEQUENCIAL_PEDIDO", grid::FieldKind::Integer, ""},
                            {"NUMERO_PEDIDO", grid::FieldKind::Integer, ""}});
    fewer.add({14, 1005}).add({13, 1004});
    view.load(fewer);
    EXPECT_EQ(view.focused_record(), 1);
    // One change comes from focus_row() and one from the reload: the order is the same, but its
    // record index went from 3 to 1.
    EXPECT_EQ(changes, 2);
}

}  // namespace

namespace {

// A title-click sort orders names as the database does: accents and case
// only break ties, lower and upper case side by side.
TEST(ViewRowsPortugues, TextsSortAsABrazilianReaderExpects) {
    grid::MemoryRows rows({{"NOME", grid::FieldKind::Text, ""}});
    // The names mix accents and case so that a plain byte comparison would fail: in UTF-8 an
    // accented capital sorts after every unaccented letter, which would put "ÁGUA" last.
    for (const char* nome : {"FRANGO", "FÍGADO", "frango", "ÁGUA", "Abacate", "ACÉM", "Costela", "coração", "CUPIM"})
        rows.add({nome});
    grid::TableView view{"view_Nomes"};
    view.add_column("view_NomesNOME", "NOME", "Nome");
    view.load(rows);
    view.sort_by(*view.column_by_field("NOME"), grid::SortOrder::Ascending);
    std::vector<std::string> ordem;
    for (int r : view.filtered_records()) ordem.push_back(view.value(r, "NOME").as_string());
    // "FRANGO" and "frango" tie without regard to case and keep their order.
    EXPECT_EQ(ordem, (std::vector<std::string>{"Abacate", "ACÉM", "ÁGUA", "coração", "Costela", "CUPIM", "FÍGADO",
                                               "FRANGO", "frango"}));
}

}  // namespace

namespace {

// Rows read in place whose values the test changes, as a dataset's posts do.
class ChangingRows : public grid::RowSource {
public:
    explicit ChangingRows(int count) : values_(static_cast<std::size_t>(count)) {
        // The formula scatters the values 0 to 100 over the records, starting 0, 37, 74, 10. With
        // 3000 records each value occurs many times, so ties are common.
        for (int r = 0; r < count; ++r) values_[static_cast<std::size_t>(r)] = (r * 37) % 101;
    }
    std::vector<grid::FieldInfo> fields() const override { return {{"VALOR", grid::FieldKind::Integer, ""}}; }
    int record_count() const override { return static_cast<int>(values_.size()); }
    rtl::Variant value(int record, int) const override { return values_[static_cast<std::size_t>(record)]; }
    // The view isn't told about this; the caller has to follow it with record_changed().
    void set(int record, int value) { values_[static_cast<std::size_t>(record)] = value; }

private:
    std::vector<int> values_;
};

// A sorted view keeps every record where a sort from scratch would put it
// while records move one at a time, however many moves pile up: the row of
// each record, the record of each row.
TEST(ViewRowsInPlace, EachChangedRecordTakesItsPlaceInASortedView) {
    // The view reads from this object whenever it needs a value, so the rows are declared first
    // and outlive it.
    ChangingRows rows(3000);
    grid::TableView view("view_Valores");
    grid::Column& valor = view.add_column("VALOR", "VALOR");
    view.read_in_place(rows);
    view.sort_by(valor, grid::SortOrder::Descending);
    ASSERT_EQ(view.row_count(), 3000);
    // A fixed seed gives the same moves in every run, so a failing change number can be found
    // again. The unsigned arithmetic wraps by definition.
    unsigned seed = 7;
    for (int change = 1; change <= 2500; ++change) {
        seed = seed * 1103515245u + 12345u;
        const int record = static_cast<int>(seed % 3000);
        // The value comes from higher bits than the record, so the two don't move in step. Values
        // up to 4999 reach far beyond the initial 100 and send records across long distances.
        rows.set(record, static_cast<int>((seed >> 8) % 5000));
        view.record_changed(record);
        // This check after each change goes from record to row and back. It catches a broken
        // mapping early, while the full comparison runs only at every 500th change to save time.
        ASSERT_EQ(view.row(view.row_index_of_record(record)).record_index, record) << "change " << change;
        if (change % 500 != 0) continue;
        std::vector<int> expected(3000);
        for (int r = 0; r < 3000; ++r) expected[static_cast<std::size_t>(r)] = r;
        // A stable sort keeps tied records in index order even when descending, and the view is
        // held to the same rule.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return rows.value(a, 0).as_int() > rows.value(b, 0).as_int();
        });
        for (int i = 0; i < 3000; ++i) {
            // Both directions are compared, since a view could have its rows right and still give
            // an outdated row for a record.
            ASSERT_EQ(view.row(i).record_index, expected[static_cast<std::size_t>(i)]) << "row " << i;
            ASSERT_EQ(view.row_index_of_record(expected[static_cast<std::size_t>(i)]), i);
        }
    }
}

}  // namespace

namespace {

// Rows read in place that come, go and change, each with a number and a name.
class ComingAndGoingRows : public grid::RowSource {
public:
    struct Row {
        int valor;
        std::string nome;
    };
    std::vector<grid::FieldInfo> fields() const override {
        return {{"VALOR", grid::FieldKind::Integer, ""}, {"NOME", grid::FieldKind::Text, ""}};
    }
    int record_count() const override { return static_cast<int>(rows.size()); }
    // Field 0 is the number and any other index the name, in the order fields() lists them.
    rtl::Variant value(int record, int field) const override {
        const Row& row = rows[static_cast<std::size_t>(record)];
        return field == 0 ? rtl::Variant(row.valor) : rtl::Variant(row.nome);
    }
    // The test edits this vector directly and then tells the view which record came, went or
    // changed.
    std::vector<Row> rows;
};

// The values a sorted view keeps for its records follow them when records
// come in and leave before them: every row stays where a sort from scratch
// puts it, numbers and Portuguese texts alike.
TEST(ViewRowsInPlace, RecordsComingGoingAndChangingKeepTheirPlaceInASortedView) {
    const char* nomes[] = {"FRANGO", "FÍGADO", "frango", "ÁGUA", "Abacate", "ACÉM", "Costela", "coração", "CUPIM"};
    struct Case {
        const char* field;
        int index;
        grid::SortOrder order;
    };
    // One case sorts numbers in descending order and the other texts in ascending order, so both
    // kinds of value and both directions are covered.
    for (const Case c : {Case{"VALOR", 0, grid::SortOrder::Descending}, Case{"NOME", 1, grid::SortOrder::Ascending}}) {
        ComingAndGoingRows rows;
        for (int r = 0; r < 200; ++r) rows.rows.push_back({(r * 37) % 101, nomes[r % 9]});
        grid::TableView view("view_Valores");
        grid::Column& column = view.add_column(c.field, c.field);
        view.read_in_place(rows);
        view.sort_by(column, c.order);
        ASSERT_EQ(view.row_count(), 200);
        unsigned seed = 11;
        for (int step = 1; step <= 600; ++step) {
            seed = seed * 1103515245u + 12345u;
            // Steps repeat remove, change, insert, so the count moves only between 200 and 199. It
            // never reaches 0, which the remainder below relies on.
            const int count = rows.record_count();
            const int record = static_cast<int>((seed >> 4) % static_cast<unsigned>(count));
            const ComingAndGoingRows::Row row{static_cast<int>((seed >> 8) % 120), nomes[(seed >> 12) % 9]};
            // In each branch the rows change before the view is told, because the view may read
            // them during the call. An insertion passes the new record's index and a removal the
            // index it had; the records after it shift by one, and the view has to renumber them.
            switch (step % 3) {
            case 0:
                rows.rows.insert(rows.rows.begin() + record, row);
                view.record_inserted(record);
                break;
            case 1:
                rows.rows.erase(rows.rows.begin() + record);
                view.record_removed(record);
                break;
            default:
                rows.rows[static_cast<std::size_t>(record)] = row;
                view.record_changed(record);
            }
            std::vector<int> expected(rows.rows.size());
            for (std::size_t r = 0; r < expected.size(); ++r) expected[r] = static_cast<int>(r);
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                // The expected order uses the grid's own comparison, so accents and case are
                // judged as in the view. Descending swaps the sign instead of reversing the list,
                // which keeps ties in index order.
                const int x = grid::compare_values(rows.value(a, c.index), rows.value(b, c.index));
                return c.order == grid::SortOrder::Descending ? x > 0 : x < 0;
            });
            // Comparing the whole order after every step names the first step that goes wrong; the
            // loop after it checks the way back from record to row.
            ASSERT_EQ(view.filtered_records(), expected) << c.field << ", step " << step;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(view.row_index_of_record(expected[i]), static_cast<int>(i)) << c.field << ", step " << step;
        }
    }
}

}  // namespace
