/*
 * Checks how a typed value travels from the editor through validation into the rows and on to the
 * dataset, and where it can be stopped. The Writes recorder stands in for the dataset, so a test
 * can see both the value in the view and what was written. The distribution fixture adds a rule
 * across columns, with Enter moving between cells; the later tests cover check boxes, columns with
 * their own values, buttons and new records.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/grid/table_view.hpp"
#include "platform/rtl/convert.hpp"
#include "sample_orders.hpp"

namespace {

// Records what reaches the dataset.
struct Writes : grid::RecordWriter {
    std::vector<std::string> log;
    // One entry reads "record:field=value", for example "0:QUANTIDADE_2=6", so a test can compare
    // target and value together.
    void write(int record, const std::string& field, const rtl::Variant& value, bool) override {
        log.push_back(std::to_string(record) + ":" + field + "=" + rtl::VarToStr(value));
    }
    // The tests that set this writer append no record, so the result is never used.
    int append() override { return -1; }
};

const char* const kTooMuch =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. "
    "Por favor verifique.";

// The distribution grid: per row an item quantity and two store columns; a
// store cell is refused when the row total would pass the quantity.
class DistributionGrid : public ::testing::Test {
protected:
    void SetUp() override {
        grid::MemoryRows rows({{"QUANTIDADE", grid::FieldKind::Float, ""},
                               {"QUANTIDADE_1", grid::FieldKind::Float, ""},
                               {"QUANTIDADE_2", grid::FieldKind::Float, ""}});
        // Record 0 starts with a null in the second store column, so the validator has to cope
        // with a missing value as well as with zeros.
        rows.add({10.0, 4.0, rtl::Variant::Null()}).add({5.0, 1.0, 1.0}).add({8.0, 0.0, 0.0});
        view.add_band("", 531, grid::BandFixed::Left);
        view.add_column("QTDE", "QUANTIDADE", "Qtde").editing = false;
        view.add_band("Distribuição");
        for (int n = 1; n <= 2; ++n) {
            auto& column = view.add_column("Q" + std::to_string(n), "QUANTIDADE_" + std::to_string(n));
            column.properties.kind = grid::EditorKind::Currency;
            column.properties.OnValidate = [this, n](grid::Column& c, rtl::Variant& display, std::string& error_text,
                                                     bool& error) {
                const int record = c.view().focused_record();
                double total = 0;
                // The sum takes the typed value for column n and the stored values for the others.
                // Typing "6,001" into Q2 of record 0 gives 4 + 6.001 = 10.001, above the quantity
                // of 10.
                for (int k = 1; k <= 2; ++k) {
                    const rtl::Variant v = k == n ? display : c.view().value(record, "QUANTIDADE_" + std::to_string(k));
                    const std::string text = rtl::VarToStr(v);
                    // A null or empty cell adds 0. Typed values arrive as text and need
                    // StrToFloat, which reads the decimal comma; stored values are already
                    // numbers.
                    total += text.empty() ? 0 : (v.type() == rtl::VarType::String ? rtl::StrToFloat(text) : v.as_float());
                }
                if (total > c.view().value(record, "QUANTIDADE").as_float()) {
                    error_text = kTooMuch;
                    error = true;
                }
            };
        }
        view.options.go_to_next_cell_on_enter = true;
        // Collecting the messages shows that the event fires once for a refused value, apart from
        // what last_validation_error() keeps.
        view.OnValidationError = [this](grid::TableView&, const std::string& text) { shown.push_back(text); };
        view.set_writer(&writes);
        view.load(rows);
    }
    grid::BandedTableView view{"cxGridDistribuicaoRedeDBBTV"};
    Writes writes;
    std::vector<std::string> shown;
};

TEST_F(DistributionGrid, ValidationRefusesATotalAboveTheQuantityAndKeepsTheOldValue) {
    auto& store2 = *view.find_column("Q2");
    EXPECT_FALSE(view.edit_cell(0, store2, "6,001"));
    EXPECT_EQ(view.last_validation_error(), kTooMuch);
    EXPECT_EQ(shown, std::vector<std::string>{kTooMuch});
    EXPECT_TRUE(view.value(0, "QUANTIDADE_2").is_null()) << "old value kept";
    // A refused value stops before the writer, so the dataset never sees it.
    EXPECT_TRUE(writes.log.empty());

    EXPECT_TRUE(view.edit_cell(0, store2, "6")) << "equal to the quantity is accepted";
    EXPECT_DOUBLE_EQ(view.value(0, "QUANTIDADE_2").as_float(), 6.0);
    EXPECT_EQ(writes.log, std::vector<std::string>{"0:QUANTIDADE_2=6"});
    // Clearing the cell stores null and not 0; the 0 is used only in the validator's sum.
    EXPECT_TRUE(view.edit_cell(2, store2, "")) << "an empty cell counts as 0";
    EXPECT_TRUE(view.value(2, "QUANTIDADE_2").is_null());
}

TEST_F(DistributionGrid, EnterWalksTheCellsAndARefusedValueStopsTheWalk) {
    int item_changes = 0;
    view.OnFocusedItemChanged = [&](grid::TableView&, grid::Column*, grid::Column*) { ++item_changes; };
    view.focus_row(0);
    view.focus_column(view.find_column("Q1"));
    auto press_enter = [&] {
        // The view reports through handled whether it used the key, which tells a surrounding
        // control not to act on it as well.
        grid::KeyEvent enter{grid::keys::Enter};
        view.key_down(enter);
        return enter.handled;
    };
    EXPECT_TRUE(press_enter());
    EXPECT_EQ(view.focused_column()->name, "Q2");
    // Q2 is the last column, so the walk goes on at the first column of the next row, even though
    // QTDE can't be edited.
    press_enter();
    EXPECT_EQ(view.focused_row_index(), 1) << "from the last cell to the next row";
    EXPECT_EQ(view.focused_column()->name, "QTDE");

    view.focus_column(view.find_column("Q1"));
    ASSERT_TRUE(view.begin_edit());
    // In record 1 the other store already has 1, so 9 makes 10 against a quantity of 5.
    view.set_edit_value("9");
    press_enter();
    EXPECT_EQ(view.focused_column()->name, "Q1") << "refused: focus stays";
    EXPECT_EQ(view.last_validation_error(), kTooMuch);
    // Q2, QTDE and the return to Q1 make three changes; the first focus_column() may add one,
    // depending on where the focus started.
    EXPECT_GE(item_changes, 3);
}

TEST_F(DistributionGrid, FocusMovesBackAndWrapsFromTheFirstRowToTheLast) {
    view.focus_row(0);
    // Without wrapping, a move before the first row fails and returns false. With it, the focus
    // goes to row 2, the last of the three, and the next forward move comes back to row 0.
    EXPECT_FALSE(view.focus_prior_row(false));
    EXPECT_TRUE(view.focus_prior_row(true));
    EXPECT_EQ(view.focused_row_index(), 2);
    EXPECT_TRUE(view.focus_next_row(true));
    EXPECT_EQ(view.focused_row_index(), 0);
}

TEST(ViewEdit, CheckBoxPostsAtOnceAndReadOnlyColumnsRefuseEditing) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    Writes writes;
    view.set_writer(&writes);
    view.load(gridtest::orders());
    auto& mark = *view.column_by_field("SELECIONA");
    EXPECT_TRUE(view.toggle_check(2, mark));
    // No separate post is called: the column's immediate_post sends the value on as soon as the
    // box is toggled.
    EXPECT_EQ(writes.log, std::vector<std::string>{"2:SELECIONA=1"});
    EXPECT_TRUE(view.toggle_check(2, mark));
    EXPECT_EQ(view.value(2, "SELECIONA").as_int(), 0);
    // Read-only can be set after loading and takes effect on the next attempt to edit.
    view.column_by_field("NOME_CLIENTE")->properties.read_only = true;
    EXPECT_FALSE(view.edit_cell(0, *view.column_by_field("NOME_CLIENTE"), "x"));
}

// A mark the screen keeps apart from the rows: shown from the screen's
// values, edited into them, and never written to the rows or the dataset.
TEST(ViewEdit, AColumnWithItsOwnValuesNeverReachesTheWriter) {
    grid::BandedTableView view("view_Pedido");
    gridtest::build_order_view(view);
    Writes writes;
    view.set_writer(&writes);
    view.load(gridtest::orders());
    std::set<int> marked;
    auto& mark = *view.column_by_field("SELECIONA");
    // toggle_check() learns the current state through this handler, so it has to reflect the set
    // at the moment of the call. The set is captured by reference for that reason.
    mark.OnGetValue = [&](const grid::Column&, int record) { return rtl::Variant(marked.count(record) ? 1 : 0); };
    mark.OnSetValue = [&](grid::Column&, int record, const rtl::Variant& value) {
        if (value.as_int() == 1) marked.insert(record);
        else marked.erase(record);
    };
    EXPECT_TRUE(view.toggle_check(2, mark));
    EXPECT_TRUE(view.toggle_check(4, mark));
    // The second toggle on record 2 takes its mark away, leaving only record 4.
    EXPECT_TRUE(view.toggle_check(2, mark));
    EXPECT_EQ(marked, std::set<int>{4});
    // Asking by column goes through OnGetValue and gives 1; asking by field name reads the row
    // itself and still gives 0.
    EXPECT_EQ(view.value(4, mark).as_int(), 1);
    EXPECT_EQ(view.value(4, "SELECIONA").as_int(), 0) << "the rows keep their own value";
    EXPECT_TRUE(writes.log.empty());
    // SELECIONA is an integer field, so "x" is turned down before OnSetValue is called and the set
    // stays as it was.
    EXPECT_FALSE(view.edit_cell(0, mark, "x")) << "a typed value still has to read as the field's";
    EXPECT_EQ(marked, std::set<int>{4});
}

TEST(ViewEdit, DoubleClickButtonAndNewItemRow) {
    grid::TableView view("DTVProduto");
    auto& code = view.add_column("DTVProdutoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Código");
    code.properties.kind = grid::EditorKind::ButtonEdit;
    int buttons = 0;
    code.properties.OnButtonClick = [&](grid::Column&, int) { ++buttons; };
    int double_clicked = -1;
    view.OnCellDblClick = [&](grid::TableView&, int record, grid::Column&, bool&) { double_clicked = record; };
    view.options.new_item_row = true;
    view.options.new_item_row_info_text = "Clique aqui para incluir um novo registro";
    view.options.focus_first_cell_on_new_record = true;
    view.load(gridtest::items());
    view.cell_dbl_click(2, code);
    EXPECT_EQ(double_clicked, 2);
    view.click_button(code);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(view.new_item_row_info_text(), "Clique aqui para incluir um novo registro");
    // The sample has four items, records 0 to 3, so the new one is record 4. The view can append
    // without a writer, and it moves the focus to the first cell of the new record.
    const int added = view.append_record();
    EXPECT_EQ(added, 4);
    EXPECT_EQ(view.focused_record(), 4);
    EXPECT_EQ(view.focused_column(), &code);
}

}  // namespace
