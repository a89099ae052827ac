// Pagination: groups, page numbers, band events, sub-reports and totals, read
// from the laid-out pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/report/engine.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"

namespace {

using report::Alignment;
using report::FieldKind;
using report::MemoryPipeline;
using testing::ElementsAre;

// Lays out reports in memory and reads the placed items back from the pages, without writing a
// file. Most tests share the GroupedReport fixture: SetUp builds the layout, the test adds rows
// and adjusts bands or events, run() generates the document, and texts() lists what one element
// printed on a page. Elements hold pointers to the pipelines they read, so the rows have to
// outlive the generation. The last test builds its own report to cover a sub-report whose rows are
// refilled while the main one prints. The fixed print time keeps the printed date predictable.
const rtl::TDateTime kPrintTime = rtl::EncodeDateTime(2026, 3, 5, 14, 30, 0, 0);

// Orders and their items in one pipeline, grouped by order.
class GroupedReport : public testing::Test {
protected:
    // Declared ahead of the report that points to it, so it is destroyed after it.
    MemoryPipeline rows{"Itens", {{"PEDIDO", "Pedido", FieldKind::Float},
                                  {"PRODUTO", "Produto", FieldKind::String},
                                  {"VALOR", "Valor", FieldKind::Float}}};
    report::Report rep;
    // Points at the group inside the report, which owns it; tests use it to change the group after
    // SetUp.
    report::Group* order = nullptr;

    void SetUp() override {
        rep.name = "Pedidos";
        rep.unit = report::Unit::Millimetre;
        // With A4 height 297, these margins put the first band at 10 and the end of the page
        // footer at 287.
        rep.margins = {10, 10, 10, 10};
        rep.pipeline = &rows;

        rep.pageHeader.height = 15;
        auto& title = rep.pageHeader.add<report::Label>("Titulo");
        title.caption = "Pedidos de Venda";
        title.width = 100, title.height = 8;
        rep.pageFooter.height = 10;
        auto& pageNo = rep.pageFooter.add<report::SystemVariable>("Pagina");
        pageNo.variable = report::SystemVariableKind::PageNumber;
        pageNo.left = 150, pageNo.width = 20, pageNo.height = 5;
        auto& pages = rep.pageFooter.add<report::SystemVariable>("Paginas");
        // The count is unknown while the first pages are laid out, so it has to be filled in after
        // the last one.
        pages.variable = report::SystemVariableKind::PageCount;
        pages.left = 170, pages.width = 20, pages.height = 5;
        auto& printed = rep.pageFooter.add<report::SystemVariable>("Emissao");
        printed.variable = report::SystemVariableKind::PrintDateTime;
        printed.left = 60, printed.width = 60, printed.height = 5;

        // A change of PEDIDO from one row to the next ends the group, so the tests add each
        // order's items together.
        order = &rep.addGroup("GrupoPedido", "PEDIDO");
        order->newPage = true;
        order->header.height = 10;
        auto& number = order->header.add<report::DBText>("NumeroPedido");
        number.pipeline = &rows, number.fieldName = "PEDIDO", number.width = 40, number.height = 5;
        order->footer.height = 8;
        // Shows the same field as the header, but at the end of the group: by then the change of
        // order has been detected, and the footer still has to read the row before it.
        auto& closing = order->footer.add<report::DBText>("PedidoRodape");
        closing.pipeline = &rows, closing.fieldName = "PEDIDO", closing.width = 40, closing.height = 5;
        auto& total = order->footer.add<report::Calc>("TotalPedido");
        total.pipeline = &rows, total.fieldName = "VALOR", total.displayFormat = "#,0.00";
        // Starts the sum again for each order; without it the second footer would also include the
        // first order's values.
        total.resetGroup = order, total.left = 100, total.width = 40, total.height = 5;
        total.alignment = Alignment::Right;

        // Rows advance by the height of the band, 6 mm, not by the 5 mm of the texts in it.
        rep.detail.height = 6;
        auto& product = rep.detail.add<report::DBText>("Produto");
        product.pipeline = &rows, product.fieldName = "PRODUTO", product.width = 80, product.height = 5;
        auto& value = rep.detail.add<report::DBText>("Valor");
        value.pipeline = &rows, value.fieldName = "VALOR", value.displayFormat = "#,0.00";
        value.left = 100, value.width = 40, value.height = 5, value.alignment = Alignment::Right;
    }

    // Appends to the rows already there and numbers the items of each call from 1, as in Produto
    // 101.1, all with the same value.
    void addItems(int orderNumber, int count, double value) {
        for (int i = 1; i <= count; ++i)
            rows.addRow({double(orderNumber), "Produto " + std::to_string(orderNumber) + "." + std::to_string(i), value});
    }

    // Generates with the fixed print time. Changes to rows or layout have to be made before this
    // call.
    report::Document run() { return report::generate(rep, {kPrintTime, {}}); }

    // Lists the texts in the order findAll gives them. A name that was not printed on the page
    // gives an empty list, which is how tests check that a band was left out.
    static std::vector<std::string> texts(const report::Page& page, const std::string& name) {
        std::vector<std::string> out;
        for (const auto* item : page.findAll(name)) out.push_back(item->text);
        return out;
    }
};

TEST_F(GroupedReport, EachGroupStartsAPageAndPagesAreNumbered) {
    addItems(101, 2, 10.5);
    addItems(102, 3, 1000);

    report::Document doc = run();

    ASSERT_EQ(doc.pageCount(), 2u);
    EXPECT_THAT(texts(doc.pages[0], "NumeroPedido"), ElementsAre("101"));
    EXPECT_THAT(texts(doc.pages[0], "Produto"), ElementsAre("Produto 101.1", "Produto 101.2"));
    EXPECT_THAT(texts(doc.pages[1], "NumeroPedido"), ElementsAre("102"));
    EXPECT_THAT(texts(doc.pages[1], "Produto"), ElementsAre("Produto 102.1", "Produto 102.2", "Produto 102.3"));
    // The footer of a group reads its own last row and its own total.
    EXPECT_THAT(texts(doc.pages[0], "PedidoRodape"), ElementsAre("101"));
    // Two items of 10.5 make 21,00; the next order's three items of 1000 make 3.000,00, untouched
    // by the first sum.
    EXPECT_THAT(texts(doc.pages[0], "TotalPedido"), ElementsAre("21,00"));
    EXPECT_THAT(texts(doc.pages[1], "PedidoRodape"), ElementsAre("102"));
    EXPECT_THAT(texts(doc.pages[1], "TotalPedido"), ElementsAre("3.000,00"));
    for (int p = 0; p < 2; ++p) {
        EXPECT_THAT(texts(doc.pages[p], "Pagina"), ElementsAre(std::to_string(p + 1)));
        // The first page shows 2 as well, although it was laid out before the second page existed.
        EXPECT_THAT(texts(doc.pages[p], "Paginas"), ElementsAre("2"));
        EXPECT_THAT(texts(doc.pages[p], "Titulo"), ElementsAre("Pedidos de Venda"));
        EXPECT_THAT(texts(doc.pages[p], "Emissao"), ElementsAre("05/03/2026 14:30:00"));
    }
}

TEST_F(GroupedReport, WithoutNewPageGroupsFollowEachOther) {
    // Each group takes 10 + 2 * 6 + 8 = 30 mm, so both fit on one page.
    order->newPage = false;
    addItems(1, 2, 1);
    addItems(2, 2, 1);
    report::Document doc = run();
    ASSERT_EQ(doc.pageCount(), 1u);
    EXPECT_THAT(texts(doc.pages[0], "NumeroPedido"), ElementsAre("1", "2"));
    // Header of the second group sits right under the first group's footer.
    const auto footers = doc.pages[0].findAll("PedidoRodape");
    const auto headers = doc.pages[0].findAll("NumeroPedido");
    // Both texts stand at the top of their bands, so the distance between them is exactly the
    // footer's 8 mm.
    EXPECT_DOUBLE_EQ(headers[1]->top, footers[0]->top + order->footer.height);
}

TEST_F(GroupedReport, LongGroupContinuesOnNextPagesUnderTheRepeatedHeader) {
    // 297 - 2 * 10 margins - 15 header - 10 footer = 252 mm for the body:
    // the group header (10) and 40 rows of 6 mm take 250; the 41st breaks.
    addItems(7, 45, 1);
    report::Document doc = run();
    ASSERT_EQ(doc.pageCount(), 2u);
    EXPECT_EQ(texts(doc.pages[0], "Produto").size(), 40u);
    EXPECT_EQ(texts(doc.pages[1], "Produto").size(), 5u);
    EXPECT_THAT(texts(doc.pages[1], "Titulo"), ElementsAre("Pedidos de Venda"));
    // The first row stands directly below the 15 mm page header: the group's own header is not
    // printed again on the continued page.
    EXPECT_DOUBLE_EQ(doc.pages[1].find("Produto")->top, 10 + 15);
    // The page footer stands at the bottom margin.
    EXPECT_DOUBLE_EQ(doc.pages[1].find("Pagina")->top, 297 - 10 - 10);
    // The sum carries on over the page break: all 45 rows of 1 count, not just the 5 on this page.
    EXPECT_THAT(texts(doc.pages[1], "TotalPedido"), ElementsAre("45,00"));
}

TEST_F(GroupedReport, EmptyPipelineGivesOnePageWithHeaderAndFooter) {
    // No rows are added, yet the page header and footer still need a page to stand on.
    report::Document doc = run();
    ASSERT_EQ(doc.pageCount(), 1u);
    EXPECT_TRUE(doc.pages[0].containsText("Pedidos de Venda"));
    EXPECT_TRUE(texts(doc.pages[0], "Produto").empty());
    EXPECT_THAT(texts(doc.pages[0], "Paginas"), ElementsAre("1"));
}

TEST_F(GroupedReport, BandEventsChangeCaptionsVisibilityFormatsAndColours) {
    addItems(1, 4, 2.5);
    // The handler below captures this by reference, so it has to stay alive until the run is over.
    std::string company = "FRIGORÍFICO AÇÃO LTDA";
    // Header caption from run-time state, as the report's BeforePrint does.
    rep.pageHeader.BeforePrint = [&](report::Band& band) {
        band.get<report::Label>("Titulo").caption = "Empresa: " + company;
    };
    // Alternating row shading on a shape behind the row.
    auto& shade = rep.detail.add<report::Shape>("Faixa");
    // The shade starts out grey and the handler flips it before each row prints, so the first row
    // comes out white.
    shade.width = 190, shade.height = 6, shade.brush = report::Color::fromBgr(14408667);
    rep.detail.BeforePrint = [&](report::Band& band) {
        auto& shape = band.get<report::Shape>("Faixa");
        // The brush set for one row is still there at the next, which is what makes the rows
        // alternate: white, grey, white, grey.
        shape.brush = shape.brush == report::Color::fromBgr(14408667) ? report::kWhite : report::Color::fromBgr(14408667);
        // Four decimals once the third row is reached.
        band.get<report::DBText>("Valor").displayFormat = rows.currentIndex() >= 2 ? "#,0.0000" : "#,0.00";
    };
    // The group footer is left out by its own event.
    order->footer.BeforePrint = [](report::Band& band) { band.visible = false; };

    report::Document doc = run();

    ASSERT_EQ(doc.pageCount(), 1u);
    EXPECT_THAT(texts(doc.pages[0], "Titulo"), ElementsAre("Empresa: FRIGORÍFICO AÇÃO LTDA"));
    std::vector<std::uint32_t> brushes;
    for (const auto* item : doc.pages[0].findAll("Faixa")) brushes.push_back(item->brush.toBgr());
    EXPECT_THAT(brushes, ElementsAre(0xFFFFFFu, 14408667u, 0xFFFFFFu, 14408667u));
    EXPECT_THAT(texts(doc.pages[0], "Valor"), ElementsAre("2,50", "2,50", "2,5000", "2,5000"));
    // Hiding the band drops its elements too, so no item of the footer reaches the page.
    EXPECT_TRUE(texts(doc.pages[0], "PedidoRodape").empty());
}

TEST_F(GroupedReport, GroupNewPageChangedByAnEventTakesEffectAtTheNextBreak) {
    // Two orders per page: the header's AfterPrint counts and decides.
    order->newPage = false;
    int placed = 0;
    // The switch is set after a header has printed and is read at the next change of order. After
    // header 1 it is false, so order 2 stays; after header 2 it is true, so order 3 opens a page.
    // The same happens again before order 5.
    order->header.AfterPrint = [&](report::Band&) {
        ++placed;
        order->newPage = placed % 2 == 0;
    };
    for (int n = 1; n <= 5; ++n) addItems(n, 1, 1);
    report::Document doc = run();
    ASSERT_EQ(doc.pageCount(), 3u);
    EXPECT_THAT(texts(doc.pages[0], "NumeroPedido"), ElementsAre("1", "2"));
    EXPECT_THAT(texts(doc.pages[1], "NumeroPedido"), ElementsAre("3", "4"));
    EXPECT_THAT(texts(doc.pages[2], "NumeroPedido"), ElementsAre("5"));
}

TEST_F(GroupedReport, AStretchingFooterGrowsToHoldItsNotesAndAutoSizedTextsFitTheirText) {
    order->newPage = false;
    addItems(1, 1, 1);
    addItems(2, 1, 1);
    order->footer.stretch = true;
    auto& notes = order->footer.add<report::Label>("Observacoes");
    // Two line breaks in a row make an empty line, and the 40 letters without a space give the
    // wrapping a long word to place within 60 mm.
    notes.caption = "PEDIDO: entregar pela manhã\r\n\r\nEXPEDIÇÃO: " + std::string(40, 'x') + " conferir a mercadoria";
    notes.wordWrap = true;
    // As designed the note ends at 6 + 2 = 8 mm, exactly the footer's height, so anything taller
    // forces the footer to grow.
    notes.top = 6, notes.width = 60, notes.height = 2;
    auto& right = rep.detail.add<report::Label>("Ajustado");
    right.caption = "Açúcar";
    // The width shrinks to the text, and with right alignment it is the left edge that moves.
    right.autoSize = true, right.alignment = Alignment::Right;
    right.left = 150, right.width = 40, right.height = 5;

    report::Document doc = run();

    const auto blocks = doc.pages[0].findAll("Observacoes");
    ASSERT_EQ(blocks.size(), 2u);
    // Four lines at least: two paragraphs, a blank line, a wrapped word.
    EXPECT_GT(blocks[0]->height, 4 * 3.0);
    const auto headers = doc.pages[0].findAll("NumeroPedido");
    // The next group begins where the grown note ends, so the footer's new height was used for
    // what follows and not only for drawing.
    EXPECT_DOUBLE_EQ(headers[1]->top, blocks[0]->top + blocks[0]->height);
    const report::PlacedItem* fitted = doc.pages[0].find("Ajustado");
    EXPECT_LT(fitted->width, 20);
    EXPECT_GT(fitted->width, 5);
    // The right edge stays where it was designed: 10 of margin, 150 of left and 40 of width.
    EXPECT_DOUBLE_EQ(fitted->left + fitted->width, 10 + 150 + 40);
}

TEST_F(GroupedReport, AnEventThatThrowsStopsTheRun) {
    // The detail event fires only when a row prints, so at least one row is needed.
    addItems(1, 1, 1);
    rep.detail.BeforePrint = [](report::Band&) { throw rtl::Exception("falhou"); };
    EXPECT_THROW(run(), rtl::Exception);
}

TEST_F(GroupedReport, ABandTallerThanThePageIsRefused) {
    addItems(1, 1, 1);
    // At 400 mm the band exceeds the 297 mm page, so breaking to a new page could never make it
    // fit; the run has to refuse it.
    rep.detail.height = 400;
    EXPECT_THROW(run(), rtl::Exception);
}

// One order per row of the main pipeline; its items in a sub-report whose
// pipeline the order number's OnPrint refills, as the order layouts do.
TEST(SubReportLayout, ItemsFollowTheirOrderAndRepeatTheirColumnHeaderAfterABreak) {
    MemoryPipeline orders{"Pedidos", {{"PEDIDO", "", FieldKind::Float}}};
    orders.addRow({1.0});
    orders.addRow({2.0});
    MemoryPipeline items{"ItemPedido", {{"PRODUTO", "", FieldKind::String}, {"PESO", "", FieldKind::Float}}};

    report::Report rep;
    rep.margins = {10, 10, 10, 10};
    rep.pipeline = &orders;
    rep.detail.height = 10;
    auto& number = rep.detail.add<report::DBText>("Pedido");
    number.pipeline = &orders, number.fieldName = "PEDIDO", number.width = 30, number.height = 5;
    // Fires as the order number prints. The number was added to the band before the sub-report, so
    // the items are replaced before the child report reads them; in the opposite order each order
    // would list the previous one's items.
    number.OnPrint = [&](report::Element&) {
        items.clear();
        // Order 1 gets few enough items to finish on its page; order 2 gets enough to run over the
        // end of it.
        int count = orders.field("PEDIDO").value.as_int() == 1 ? 3 : 50;
        for (int i = 0; i < count; ++i) items.addRow({std::string("P").append(std::to_string(i)), 1.5});
    };
    auto& sub = rep.detail.add<report::SubReport>("Itens");
    // Shifts the whole child report, so its items stand at 10 + 5 = 15 mm.
    sub.left = 5;
    // The child belongs to the sub-report element and is set up here like any other report, with
    // bands and a pipeline of its own.
    report::Report& child = sub.report();
    child.pipeline = &items;
    child.columnHeader.height = 6;
    auto& heading = child.columnHeader.add<report::Label>("TituloProduto");
    heading.caption = "Produto", heading.width = 30, heading.height = 5;
    child.detail.height = 5;
    auto& product = child.detail.add<report::DBText>("Produto");
    product.pipeline = &items, product.fieldName = "PRODUTO", product.width = 30, product.height = 5;
    child.summary.height = 6;
    // No reset group is needed: each printing of the child starts its sum again.
    auto& weight = child.summary.add<report::Calc>("TotalPeso");
    weight.pipeline = &items, weight.fieldName = "PESO", weight.displayFormat = "#,0.000";
    weight.width = 30, weight.height = 5;

    report::Document doc = report::generate(rep);

    // Page 1: order 1 (10) with its heading (6), 3 items and total (6); order 2
    // (10) with its heading and the 44 items that fit above 287 mm.
    ASSERT_EQ(doc.pageCount(), 2u);
    // Order 1 ends at 10 + 10 + 6 + 15 + 6 = 47 mm and the heading of order 2 at 63. The 224 mm
    // left up to 287 hold 44 items of 5 mm, and 6 of the 50 go on to the next page.
    EXPECT_EQ(doc.pages[0].findAll("Produto").size(), 3u + 44u);
    EXPECT_EQ(doc.pages[1].findAll("Produto").size(), 6u);
    EXPECT_DOUBLE_EQ(doc.pages[0].findAll("Produto")[0]->left, 10 + 5);
    const report::PlacedItem* repeated = doc.pages[1].find("TituloProduto");
    ASSERT_NE(repeated, nullptr);
    // There is no page header, so the repeated heading stands right at the top margin and the
    // items resume 6 mm lower.
    EXPECT_DOUBLE_EQ(repeated->top, 10);
    EXPECT_DOUBLE_EQ(doc.pages[1].find("Produto")->top, 16);
    std::vector<std::string> totals;
    for (const auto& page : doc.pages)
        for (const auto* item : page.findAll("TotalPeso")) totals.push_back(item->text);
    // 3 * 1.5 = 4.5 and 50 * 1.5 = 75, the second sum running over the page break. The comma is
    // the decimal separator.
    EXPECT_THAT(totals, ElementsAre("4,500", "75,000"));
}

}  // namespace
