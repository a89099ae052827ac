// The grid listing: columns 10 units apart, the landscape switch moving the
// footer by 328, dropped columns, alignment per grid, the logo loaded once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/report/devices.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/listing_report.hpp"
#include "platform/rtl/exceptions.hpp"
#include "report_fixtures.hpp"

namespace {

using report::FieldKind;
using report::GridColumnInfo;
using report::GridSource;
using report::ListingReport;
using testing::ElementsAre;

// Turns descriptions of grid columns into a printable listing and checks the layout, then in some
// tests the generated pages. ListingReport::build takes the kind of grid, the columns and a
// pipeline, and gives each column it keeps a label in the column header and a data text at the
// same place in the detail band. The helpers read these elements straight from the built report,
// so they make sense only after build; generate comes last and reads the pipeline's rows.
// Positions are in units of 1/96 inch, not millimetres.
class Listing : public testing::Test {
protected:
    // Declared before the listing, which keeps a pointer to it, so it is destroyed after it.
    report::MemoryPipeline rows{"MainTable", {{"NUMERO_PEDIDO", "", FieldKind::Float},
                                              {"NOME_CLIENTE", "", FieldKind::String},
                                              {"DATA_EMISSAO", "", FieldKind::DateTime},
                                              {"SITUACAO_PED", "", FieldKind::String},
                                              {"VALOR_TOTAL", "", FieldKind::Float}}};
    ListingReport listing;

    void SetUp() override {
        rows.addRow({4711.0, "Açougue São João", rtl::Variant::FromDateTime(rtl::EncodeDate(2026, 3, 2)), "Pendente",
                     1530.25});
        // Gives the value a ready-made display text, so the page can show 1.530,25 while the row
        // itself holds the number 1530.25.
        rows.setText("VALOR_TOTAL", "1.530,25");
    }

    // Takes visibility last so that it can be left out; the structure itself has it in third
    // place, hence the changed order in the return.
    static GridColumnInfo column(std::string caption, double width, std::string field, FieldKind kind,
                                 bool visible = true) {
        return {std::move(caption), width, visible, std::move(field), kind};
    }

    std::vector<double> headerLefts() {
        std::vector<double> lefts;
        for (const auto& e : listing.report().columnHeader.elements()) lefts.push_back(e->left);
        return lefts;
    }
    // The cast is unchecked and holds only while the column header contains nothing but labels.
    std::vector<std::string> headerCaptions() {
        std::vector<std::string> captions;
        for (const auto& e : listing.report().columnHeader.elements())
            captions.push_back(static_cast<report::Label&>(*e).caption);
        return captions;
    }
    // Uses the result of find without a test, so the name has to exist in the page footer.
    double footerLeft(const char* name) { return listing.report().pageFooter.find(name)->left; }
};

TEST_F(Listing, ColumnsAreLaidTenUnitsApartWithMatchingDataTexts) {
    ASSERT_TRUE(listing.build(GridSource::DataGrid,
                              {column("Pedido", 60, "NUMERO_PEDIDO", FieldKind::Float),
                               column("Cliente", 200, "NOME_CLIENTE", FieldKind::String),
                               column("Valor", 80, "VALOR_TOTAL", FieldKind::Float)},
                              &rows));
    // Each column starts at the previous left plus its width plus 10: 1 + 60 + 10 = 71, then 71 +
    // 200 + 10 = 281.
    EXPECT_THAT(headerLefts(), ElementsAre(1, 71, 281));
    const auto& labels = listing.report().columnHeader.elements();
    const auto& texts = listing.report().detail.elements();
    // Guards the indexing and casts in the loop, which pair the labels and data texts by position.
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& label = static_cast<const report::Label&>(*labels[i]);
        const auto& text = static_cast<const report::DBText&>(*texts[i]);
        EXPECT_EQ(text.left, label.left);
        EXPECT_EQ(text.width, label.width);
        EXPECT_EQ(text.alignment, label.alignment);
        EXPECT_TRUE(label.font.bold);
        EXPECT_TRUE(label.transparent);
        EXPECT_FALSE(label.autoSize);
    }
    EXPECT_EQ(static_cast<const report::DBText&>(*texts[1]).fieldName, "NOME_CLIENTE");
    EXPECT_EQ(listing.report().orientation, report::Orientation::Portrait);
    // The last column ends at 361, within the portrait width, so the footer stays where it was
    // designed.
    EXPECT_EQ(footerLeft("QRLabel5"), 380);
    EXPECT_TRUE(listing.droppedColumns().empty());
}

TEST_F(Listing, AColumnPastThePortraitWidthTurnsThePageAndMovesTheFooter) {
    // Portrait band: 793.7 - 2 * 37.8 = 718.1 units; the third column would
    // end at 821.
    ASSERT_TRUE(listing.build(GridSource::TableView,
                              {column("Pedido", 300, "NUMERO_PEDIDO", FieldKind::Float),
                               column("Cliente", 300, "NOME_CLIENTE", FieldKind::String),
                               column("Situação", 200, "SITUACAO_PED", FieldKind::String)},
                              &rows));
    EXPECT_EQ(listing.report().orientation, report::Orientation::Landscape);
    // The columns do not move when the page turns; only the space to their right grows.
    EXPECT_THAT(headerLefts(), ElementsAre(1, 311, 621));
    // The shift is close to the width the band gains, 1046.9 - 718.1 = 328.8, so these items keep
    // about the same distance from the right edge.
    EXPECT_EQ(footerLeft("QRLabel5"), 380 + 328);
    EXPECT_EQ(footerLeft("QRSysData1"), 432 + 328);
    EXPECT_EQ(footerLeft("QRLabel6"), 610 + 328);
    EXPECT_EQ(footerLeft("QRSysData2"), 657 + 328);
    EXPECT_EQ(footerLeft("QRLabel4"), 0);  // the brand stays at the left

    report::Document doc = report::generate(listing.report());
    ASSERT_EQ(doc.pageCount(), 1u);
    EXPECT_GT(doc.pages[0].width, doc.pages[0].height);
    auto dir = reporttest::outputDir("Listing_Landscape");
    report::writePdf(doc, dir / "listagem.pdf");
    // The two A4 sides trade places, 841.89 points wide and 595.28 high, so the PDF page itself is
    // landscape, not just its content.
    EXPECT_THAT(reporttest::runCommand("/usr/bin/pdfinfo '" + (dir / "listagem.pdf").string() + "'"),
                testing::ContainsRegex("Page size: +841.* x 595.* pts"));
    std::string text = reporttest::pdfToText(dir / "listagem.pdf");
    EXPECT_THAT(text, testing::HasSubstr("Açougue São João"));
    EXPECT_THAT(text, testing::HasSubstr("Situação"));
    EXPECT_THAT(text, testing::HasSubstr("Emissão:"));
    report::writePng(doc, 0, dir / "listagem.png", 96);
    EXPECT_TRUE(std::filesystem::exists(dir / "listagem.png"));
}

TEST_F(Listing, ColumnsStillTooWideInLandscapeAreDroppedWithTheirDataTexts) {
    // Landscape band: 1122.5 - 75.6 = 1046.9. The fourth column (931 + 300)
    // is dropped; a narrow fifth still fits where the fourth would have been.
    ASSERT_TRUE(listing.build(GridSource::DataGrid,
                              {column("A", 300, "NUMERO_PEDIDO", FieldKind::Float),
                               column("B", 300, "NOME_CLIENTE", FieldKind::String),
                               column("C", 300, "SITUACAO_PED", FieldKind::String),
                               column("D", 300, "DATA_EMISSAO", FieldKind::DateTime),
                               column("E", 100, "VALOR_TOTAL", FieldKind::Float)},
                              &rows));
    EXPECT_THAT(headerCaptions(), ElementsAre("A", "B", "C", "E"));
    // A dropped column does not advance the position: D would end at 1231, so E takes over its
    // place at 931 and ends at 1031, inside 1046.9.
    EXPECT_THAT(headerLefts(), ElementsAre(1, 311, 621, 931));
    EXPECT_THAT(listing.droppedColumns(), ElementsAre("D"));
    // The data text goes together with its label; a leftover one would print under the wrong
    // heading.
    EXPECT_EQ(listing.report().detail.elements().size(), 4u);
    // C, D and E all reach past the portrait width, but only the first of them may shift the
    // footer.
    EXPECT_EQ(footerLeft("QRLabel5"), 380 + 328);  // moved once only

    report::Document doc = report::generate(listing.report());
    EXPECT_FALSE(doc.pages[0].containsText("D"));
    EXPECT_TRUE(doc.pages[0].containsText("1.530,25"));
}

TEST_F(Listing, WhichColumnsPrintDependsOnTheGrid) {
    std::vector<GridColumnInfo> columns{column("Pedido", 60, "NUMERO_PEDIDO", FieldKind::Float),
                                        column("Oculta", 60, "NOME_CLIENTE", FieldKind::String, false),
                                        column("Valor", 60, "VALOR_TOTAL", FieldKind::Float)};
    // The same columns go to two separate listings, so only the kind of grid can explain the
    // different counts: the banded view skips the hidden column, while the plain table view prints
    // it.
    ListingReport banded;
    banded.build(GridSource::BandedTableView, columns, &rows);
    EXPECT_EQ(banded.report().columnHeader.elements().size(), 2u);
    listing.build(GridSource::TableView, columns, &rows);
    EXPECT_EQ(listing.report().columnHeader.elements().size(), 3u);
}

TEST(ListingAlignment, RightAlignedFieldKindsPerGrid) {
    struct Case {
        GridSource source;
        FieldKind kind;
        bool right;
    };
    // The data grid puts only numeric kinds at the right. The table view also puts text and dates
    // there, but keeps memo and boolean at the left. For the banded view, text and integers are
    // checked, both at the right.
    const Case cases[] = {
        {GridSource::DataGrid, FieldKind::SmallInt, true},   {GridSource::DataGrid, FieldKind::Integer, true},
        {GridSource::DataGrid, FieldKind::Word, true},       {GridSource::DataGrid, FieldKind::Float, true},
        {GridSource::DataGrid, FieldKind::Currency, true},   {GridSource::DataGrid, FieldKind::Bcd, true},
        {GridSource::DataGrid, FieldKind::LargeInt, true},   {GridSource::DataGrid, FieldKind::String, false},
        {GridSource::DataGrid, FieldKind::DateTime, false},  {GridSource::DataGrid, FieldKind::Boolean, false},
        {GridSource::TableView, FieldKind::Float, true},     {GridSource::TableView, FieldKind::String, true},
        {GridSource::TableView, FieldKind::DateTime, true},  {GridSource::TableView, FieldKind::Memo, false},
        {GridSource::TableView, FieldKind::Boolean, false},  {GridSource::BandedTableView, FieldKind::String, true},
        {GridSource::BandedTableView, FieldKind::Integer, true},
    };
    // The rule is static, so no listing has to be built; the message shows which pair of grid and
    // kind failed.
    for (const auto& c : cases)
        EXPECT_EQ(ListingReport::rightAligned(c.source, c.kind), c.right)
            << static_cast<int>(c.source) << "/" << static_cast<int>(c.kind);
}

TEST_F(Listing, NoDatasetBuildsNothing) {
    // A null pipeline makes build return false before it adds any column, so the caller can tell
    // that there is nothing to print.
    EXPECT_FALSE(listing.build(GridSource::DataGrid, {column("Pedido", 60, "NUMERO_PEDIDO", FieldKind::Float)}, nullptr));
    EXPECT_TRUE(listing.report().columnHeader.empty());
}

TEST_F(Listing, TheLogoIsAskedOnceAndAFailureKeepsTheDesignPicture) {
    int asked = 0;
    listing.logoSource = [&] {
        ++asked;
        return reporttest::makeJpeg(60, 20, 0, 0, 200);
    };
    listing.setTitle("Listagem Digitação Pedido Venda");
    listing.build(GridSource::DataGrid, {column("Pedido", 60, "NUMERO_PEDIDO", FieldKind::Float)}, &rows);
    // Added after build and still printed, because the rows are read only when the report is
    // generated. With the row from SetUp there are 61, enough for a second page.
    for (int i = 0; i < 60; ++i) rows.addRow({double(i), "x", rtl::Variant::Null(), "y", 1.0});
    report::Document first = report::generate(listing.report());
    report::Document second = report::generate(listing.report());
    // Two complete runs of the same listing ask only once, so the picture has to be kept from one
    // run to the next.
    EXPECT_EQ(asked, 1);
    ASSERT_GT(first.pageCount(), 1u);
    // The logo appears on the second page too, without being asked for again.
    EXPECT_NE(first.pages[1].find("QRImage1"), nullptr);
    EXPECT_TRUE(first.pages[0].containsText("Listagem Digitação Pedido Venda"));

    // Neither string holds picture data, yet the listing still has to print; it simply comes out
    // with no QRImage1 item on the page.
    for (const char* bytes : {"", "sem logotipo"}) {
        ListingReport broken;
        broken.logoSource = [&] { return bytes; };
        broken.build(GridSource::DataGrid, {column("Pedido", 60, "NUMERO_PEDIDO", FieldKind::Float)}, &rows);
        report::Document doc = report::generate(broken.report());
        EXPECT_EQ(doc.pages[0].find("QRImage1"), nullptr) << bytes;
    }
}

// A source that fails (a lost connection, say) is no company without a logo:
// the failure reaches whoever prints.
TEST_F(Listing, WhatTheLogoSourceThrowsReachesThePrinter) {
    // A type of its own shows that the original exception arrives unchanged; one wrapped in a
    // plain rtl::Exception would not match.
    struct LostConnection : rtl::Exception {
        LostConnection() : rtl::Exception("Conexão com o banco de dados perdida") {}
    };
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // returning void.
    listing.logoSource = []() -> std::string { throw LostConnection(); };
    listing.build(GridSource::DataGrid, {column("Pedido", 60, "NUMERO_PEDIDO", FieldKind::Float)}, &rows);
    // Only generate is expected to throw: build has already returned normally, so the source is
    // asked when printing and not while the columns are laid out.
    EXPECT_THROW(report::generate(listing.report()), LostConnection);
}

}  // namespace
