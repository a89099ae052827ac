/*
 * Writes views to .xlsx and .xls files and reads them back as a map from \"row,column\" to a typed
 * text such as \"number:1001.0\", so that both the value and the cell type are checked. One
 * fixture runs the same expectations over both formats, on a view sorted, grouped and collapsed
 * before the export. The other tests take the writers to their size limits, where an exception is
 * expected, and check how display masks are translated. Files go to the temporary directory, and
 * the tests that write one successfully remove it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/grid/export_sheet.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sample_orders.hpp"
#include "spreadsheet_reader.hpp"

namespace {

// The order list grouped by situation with every group collapsed: the
// export still carries every row, under its expanded group.
class ExportOrders : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        gridtest::build_order_view(view);
        view.footer_summaries.push_back({"view_PedidoVALOR_TOTAL_GRID", "", grid::SummaryKind::Sum, ",0.00", {}});
        view.footer_summaries.push_back({"view_PedidoNUMERO_PEDIDO", "QTD_PEDIDOS", grid::SummaryKind::Sum, "", {}});
        // The text arrives already holding the formatted value and the handler only appends to it.
        // A summary changed this way is exported as text, while the plain sum stays a number.
        view.footer_summaries.back().OnGetText = [](const grid::SummaryItem&, const rtl::Variant&, std::string& t) {
            t += " Pedidos";
        };
        view.load(gridtest::orders());
        auto& situation = *view.column_by_field("SITUACAO_PED");
        situation.sort_order = grid::SortOrder::Descending;
        view.group_by(situation, 0);
        view.full_collapse();
        // The parameter is the file extension, which also selects the writer in the test.
        path = ::testing::TempDir() + "pedidos" + GetParam();
    }
    void TearDown() override { std::remove(path.c_str()); }
    grid::BandedTableView view{"view_Pedido"};
    std::string path;
};

TEST_P(ExportOrders, ReadsBackTypedCellsUnderExpandedGroups) {
    if (std::string(GetParam()) == ".xlsx") grid::export_to_xlsx(view, path);
    else grid::export_to_xls(view, path);
    auto cells = gridtest::read_spreadsheet(path);

    // Row 0 bands (fixed left first), row 1 captions.
    EXPECT_EQ(cells["0,2"], "text:Pedido");
    // The band title spans columns 2 to 4 of row 0, the three columns of that band.
    EXPECT_EQ(cells["merge"], "0,2-4");
    EXPECT_EQ(cells["1,0"], "text:Nº Pedido");
    EXPECT_EQ(cells["1,5"], "text:Imprime");
    // Groups by situation, descending: Pendente first with its two orders.
    EXPECT_EQ(cells["2,0"], "text:Situação : Pendente");
    EXPECT_EQ(cells["3,0"], "number:1001.0");
    EXPECT_EQ(cells["3,2"], "text:Açougue Central");
    EXPECT_EQ(cells["3,3"], "number:1500.5");
    EXPECT_EQ(cells["3,4"], "date:2026-12-01T00:00:00");
    EXPECT_EQ(cells["3,5"], "bool:0");
    // Asked with count because indexing would add the missing key to the map.
    EXPECT_EQ(cells.count("4,3"), 0u) << "null total stays empty";
    EXPECT_EQ(cells["5,0"], "text:Situação : Incompleto");
    // Rows 2 to 10 hold four group headings and five orders, so the last order is on row 10 and
    // the footer on row 11.
    EXPECT_EQ(cells["10,0"], "number:1005.0");
    EXPECT_EQ(cells["10,1"], "text:Em Expedição");
    // Footer: the sum typed, the overridden count as its text.
    EXPECT_EQ(cells["11,3"], "number:4670.65");
    EXPECT_EQ(cells["11,0"], "text:5 Pedidos");
    EXPECT_EQ(view.row_count(), 4) << "the view's own groups stay collapsed";
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportOrders, ::testing::Values(".xlsx", ".xls"));

TEST(ExportXls, LongAndManyTextsSpanSeveralRecordsAndSectors) {
    grid::MemoryRows rows({{"ID", grid::FieldKind::Integer, ""}, {"OBS", grid::FieldKind::Memo, ""}});
    // An .xls record holds at most 8224 bytes, so 9000 characters must continue in another one.
    // The accented ending lies past that point and shows whether the tail survives.
    const std::string memo = std::string(9000, 'x') + "ção";
    rows.add({0, memo});
    // With the memo this makes 4000 records. The view has no bands, so captions take row 0 and
    // record 3999 lands on row 4000.
    for (int i = 1; i < 4000; ++i) rows.add({i, "Observação número " + std::to_string(i)});
    grid::TableView view("Observações");
    view.add_column("id", "ID");
    view.add_column("obs", "OBS", "Observação");
    view.load(rows);
    const std::string path = ::testing::TempDir() + "observacoes.xls";
    grid::export_to_xls(view, path);
    auto cells = gridtest::read_spreadsheet(path);
    std::remove(path.c_str());
    EXPECT_EQ(cells["1,1"], "text:" + memo);
    EXPECT_EQ(cells["2,1"], "text:Observação número 1");
    EXPECT_EQ(cells["4000,1"], "text:Observação número 3999");
    EXPECT_EQ(cells["4000,0"], "number:3999.0");
}

TEST(ExportXls, RefusesACellTextLongerThanASpreadsheetCellHolds) {
    grid::MemoryRows rows({{"OBS", grid::FieldKind::Memo, ""}});
    // One character more than the 32767 a cell can hold.
    rows.add({std::string(32768, 'a')});
    grid::TableView view("v");
    view.add_column("obs", "OBS");
    view.load(rows);
    EXPECT_THROW(grid::export_to_xls(view, ::testing::TempDir() + "long.xls"), rtl::Exception);
    const std::string xlsx = ::testing::TempDir() + "long.xlsx";
    EXPECT_THROW(grid::export_to_xlsx(view, xlsx), rtl::Exception);
    EXPECT_EQ(std::fopen(xlsx.c_str(), "rb"), nullptr) << "no half-made file is left";
}

TEST(ExportXls, RefusesMoreRowsThanTheFormatHolds) {
    grid::MemoryRows rows({{"ID", grid::FieldKind::Integer, ""}});
    // The format has 65536 rows; with the caption row these records need 65537.
    for (int i = 0; i < 65536; ++i) rows.add({i});
    grid::TableView view("v");
    view.add_column("id", "ID");
    view.load(rows);
    EXPECT_THROW(grid::export_to_xls(view, ::testing::TempDir() + "big.xls"), rtl::Exception);
}

TEST(SpreadsheetNumberFormat, DisplayMasksBecomeSpreadsheetFormats) {
    struct Case {
        const char* mask;
        bool temporal;
        const char* expected;
    };
    // A comma in the mask asks for thousands and becomes \"#,##0\", literal text is put in quotes,
    // and in a date mask the minutes \"nn\" become \"mm\".
    for (auto c : {Case{",0.00", false, "#,##0.00"}, Case{",0.000", false, "#,##0.000"},
                   Case{"###,###0.000", false, "#,##0.000"}, Case{",0.#", false, "#,##0.#"},
                   Case{"###,##0.#", false, "#,##0.#"}, Case{"Total:,0", false, "\"Total:\"#,##0"},
                   Case{"0.00;(0.00)", false, "0.00;\"(\"0.00\")\""},
                   Case{"dd/mm/yyyy", true, "dd/mm/yyyy"}, Case{"dd/mm/yyyy hh:nn", true, "dd/mm/yyyy hh:mm"}}) {
        EXPECT_EQ(grid::spreadsheet_number_format(c.mask, c.temporal), c.expected) << c.mask;
    }
}

}  // namespace
