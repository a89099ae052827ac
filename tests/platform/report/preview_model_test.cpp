// The preview: generated once per showing, navigation, zoom, scrolling at
// page edges, status and page-change events, printing from the preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/report/preview_model.hpp"
#include "platform/rtl/exceptions.hpp"
#include "report_fixtures.hpp"

namespace {

using report::PreviewModel;
using report::ZoomMode;
using testing::ElementsAre;

// A report of `rows` rows, 40 rows a page.
class Preview : public testing::Test {
protected:
    report::MemoryPipeline rows{"Linhas", {{"N", "", report::FieldKind::Integer}}};
    report::Report rep;
    PreviewModel preview;
    std::vector<int> pagesSeen;
    std::vector<std::string> statuses;

    void SetUp() override {
        rep.margins = {10, 10, 10, 27};  // 260 mm of body: 40 rows of 6.5
        rep.pipeline = &rows;
        rep.detail.height = 6.5;
        auto& n = rep.detail.add<report::DBText>("N");
        n.pipeline = &rows, n.fieldName = "N", n.width = 20, n.height = 5;
        for (int i = 0; i < 100; ++i) rows.addRow({i});  // 3 pages
        preview.attach(rep);
        preview.OnPageChange = [this](int page) { pagesSeen.push_back(page); };
        preview.OnStatusChange = [this](const std::string& s) { statuses.push_back(s); };
        preview.setViewport(1000, 700);
    }
};

TEST_F(Preview, GeneratesOncePerShowingAndAgainOnTheNextShowing) {
    EXPECT_FALSE(preview.executed());
    EXPECT_EQ(preview.pageCount(), 0);
    preview.ensureGenerated();
    preview.ensureGenerated();  // a later focus change
    EXPECT_EQ(preview.generationCount(), 1);
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.statusText(), "Página 1 de 3");
    EXPECT_THAT(statuses, ElementsAre("Gerando página 1", "Gerando página 2", "Gerando página 3", "Página 1 de 3"));

    rows.addRow({100});
    preview.beginShowing();
    EXPECT_FALSE(preview.executed());
    preview.ensureGenerated();
    EXPECT_EQ(preview.generationCount(), 2);
    EXPECT_EQ(preview.document().pages[2].findAll("N").size(), 21u);
}

TEST_F(Preview, NavigatesAndReportsPageChanges) {
    preview.ensureGenerated();
    preview.next();
    preview.next();
    preview.next();  // already on the last page
    EXPECT_EQ(preview.currentPage(), 3);
    preview.prior();
    preview.first();
    preview.first();  // stays
    preview.last();
    preview.goTo(2);
    preview.goTo(99);
    preview.goTo(-5);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_THAT(pagesSeen, ElementsAre(1, 2, 3, 2, 1, 3, 2, 3, 1));
    EXPECT_EQ(preview.statusText(), "Página 1 de 3");
}

TEST_F(Preview, ZoomModes) {
    preview.ensureGenerated();
    // A4 is 793.7 px wide at 100 %; 30 px of space on each side.
    EXPECT_EQ(preview.zoomMode(), ZoomMode::PageWidth);
    EXPECT_NEAR(preview.effectivePercent(), (1000.0 - 60) / 793.7 * 100, 0.1);
    preview.setZoom(ZoomMode::WholePage);
    EXPECT_NEAR(preview.effectivePercent(), (700.0 - 60) / 1122.5 * 100, 0.1);
    preview.setZoom(ZoomMode::Percentage, 150);
    EXPECT_EQ(preview.effectivePercent(), 150);
    EXPECT_THROW(preview.setZoom(ZoomMode::Percentage, 0), rtl::Exception);

    preview.setZoom(ZoomMode::Percentage, 50);
    std::string png = preview.renderCurrentPage();
    // PNG header: width and height at 50 % of 96 dpi.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 397);
    EXPECT_EQ(be32(20), 562);
    preview.beginShowing();
    EXPECT_EQ(preview.zoomMode(), ZoomMode::PageWidth);
}

TEST_F(Preview, PageKeysScrollAndTurnPagesAtTheEdges) {
    preview.ensureGenerated();
    preview.setZoom(ZoomMode::Percentage, 100);
    // Page content 1122.5 + 60 gap in a 700 px viewport: 482.5 px to scroll.
    EXPECT_NEAR(preview.maxScrollY(), 482.5, 0.1);
    preview.pageDown();
    EXPECT_EQ(preview.scrollY(), 200);
    preview.pageDown();
    preview.pageDown();
    EXPECT_TRUE(preview.atBottom());
    EXPECT_EQ(preview.currentPage(), 1);
    preview.pageDown();  // at the bottom: next page, its top
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_TRUE(preview.atTop());
    preview.pageUp();  // at the top: previous page, its bottom
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(preview.atBottom());
    preview.scrollToTop();  // Home only scrolls
    EXPECT_EQ(preview.currentPage(), 1);
    preview.scrollBy(1);
    EXPECT_EQ(preview.scrollY(), PreviewModel::kScrollStep);

    preview.last();
    preview.scrollToBottom();
    preview.pageDown();  // last page at its bottom: nothing further
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_TRUE(preview.atBottom());
}

TEST_F(Preview, PrintingFromThePreviewWithoutASpoolerFailsClearly) {
    auto empty = reporttest::outputDir("Preview_NoSpooler");
    ::setenv("PATH", empty.c_str(), 1);
    try {
        preview.print(report::PrinterDevice{});
        FAIL() << "no spooler: printing must fail";
    } catch (const rtl::Exception& e) {
        EXPECT_THAT(e.Message(), testing::HasSubstr("Nenhuma impressora disponível"));
    }
    EXPECT_EQ(preview.generationCount(), 1);  // the pages were generated for it
}

TEST(PreviewWithoutReport, RefusesToGenerate) {
    PreviewModel preview;
    EXPECT_THROW(preview.ensureGenerated(), rtl::Exception);
    EXPECT_THROW(preview.renderCurrentPage(), rtl::Exception);
}

}  // namespace
