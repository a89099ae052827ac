// PDF and PNG devices checked with real readers: poppler's pdftotext and
// pdfimages, and cairo reading the PNG back.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/report/devices.hpp"
#include "platform/report/engine.hpp"
#include "platform/rtl/exceptions.hpp"
#include "report_fixtures.hpp"

namespace {

using testing::HasSubstr;

// A small printout with a JPEG logo, accented texts, a rule and shaded rows.
class PrintedReport : public testing::Test {
protected:
    // Declared before the report, so it is destroyed after it; the report and its elements hold
    // plain pointers to these rows.
    report::MemoryPipeline rows{"Saldo", {{"DESCRICAO_PRODUTO", "", report::FieldKind::String},
                                          {"DISPONIVEL", "", report::FieldKind::Float}}};
    report::Report rep;
    std::filesystem::path dir;

    void SetUp() override {
        // Each test writes to a directory named after itself, so their files do not overwrite one
        // another.
        dir = reporttest::outputDir(testing::UnitTest::GetInstance()->current_test_info()->name());
        rep.name = "Saldo Estoque";
        rep.margins = {6.35, 6.35, 6.35, 6.35};
        rep.pipeline = &rows;
        rep.pageHeader.height = 30;
        auto& logo = rep.pageHeader.add<report::Image>("Logo");
        // The pixel size 120 x 40 and the colour 200, 30, 30 are looked for again in the pdfimages
        // listing and in the PNG pixels.
        logo.loadFromBytes(reporttest::makeJpeg(120, 40, 200, 30, 30));
        logo.width = 40, logo.height = 14, logo.stretch = true;
        auto& title = rep.pageHeader.add<report::Label>("Titulo");
        title.caption = "Relação Inconsistências Contabilização";
        title.font.sizePt = 14, title.font.bold = true;
        title.left = 50, title.width = 140, title.height = 8;
        auto& rule = rep.pageHeader.add<report::Line>("Linha");
        // The band width depends on the margins, so they have to be set before this: 210 - 2 *
        // 6.35 leaves 197.3 mm.
        rule.top = 28, rule.width = rep.bandWidth(), rule.height = 1;
        rep.detail.height = 6;
        auto& shade = rep.detail.add<report::Shape>("Faixa");
        // 14408667 is 0xDBDBDB; with three equal bytes the colour reads the same in BGR and RGB
        // order.
        shade.width = rep.bandWidth(), shade.height = 6, shade.brush = report::Color::fromBgr(14408667);
        shade.penWidthPt = 0;
        auto& product = rep.detail.add<report::DBText>("Produto");
        product.pipeline = &rows, product.fieldName = "DESCRICAO_PRODUTO", product.width = 120, product.height = 5;
        auto& available = rep.detail.add<report::DBText>("Disponivel");
        available.pipeline = &rows, available.fieldName = "DISPONIVEL", available.displayFormat = "#,0.000";
        available.left = 140, available.width = 50, available.height = 5, available.alignment = report::Alignment::Right;
        rep.pageFooter.height = 8;
        auto& page = rep.pageFooter.add<report::SystemVariable>("Pagina");
        // Needs the total number of pages as well as the current one, so its text can only be
        // settled once the layout is finished.
        page.variable = report::SystemVariableKind::PageNofM;
        page.left = 150, page.width = 40, page.height = 5;
        rows.addRow({"000123-Picanha Maturada Ação", 1234.5});
        rows.addRow({"000124-Coração de Frango Açougue", -7.25});
    }
};

TEST_F(PrintedReport, PdfOpensInARealReaderWithAccentsAndTheJpegLogoEmbedded) {
    report::Document doc = report::generate(rep);
    auto pdf = dir / "saldo.pdf";
    report::writePdf(doc, pdf);

    // Finding the accented words shows that the embedded text maps back to Unicode, not merely
    // that the glyphs are drawn.
    std::string text = reporttest::pdfToText(pdf);
    EXPECT_THAT(text, HasSubstr("Relação Inconsistências Contabilização"));
    EXPECT_THAT(text, HasSubstr("000123-Picanha Maturada Ação"));
    EXPECT_THAT(text, HasSubstr("Coração de Frango Açougue"));
    EXPECT_THAT(text, HasSubstr("1.234,500"));
    EXPECT_THAT(text, HasSubstr("-7,250"));
    EXPECT_THAT(text, HasSubstr("Página 1 de 1"));

    // pdfimages lists the logo once, stored as JPEG (DCT) data of its own size.
    std::string images = reporttest::runCommand("/usr/bin/pdfimages -list '" + pdf.string() + "' 2>&1");
    // The columns are width, height, colour space, components, bits and encoding; jpeg here means
    // the logo was not decoded and stored again in another form.
    EXPECT_THAT(images, testing::ContainsRegex("image +120 +40 +rgb +3 +8 +jpeg"));
}

TEST_F(PrintedReport, EveryPageOfALongReportReachesThePdf) {
    // These join the two rows from SetUp. The body is 297 - 12.7 - 30 - 8 = 246.3 mm, or 41 rows
    // of 6 mm, so 122 rows need three pages.
    for (int i = 0; i < 120; ++i) rows.addRow({"Produto " + std::to_string(i), double(i)});
    report::Document doc = report::generate(rep);
    ASSERT_GT(doc.pageCount(), 2u);
    auto pdf = dir / "longo.pdf";
    report::writePdf(doc, pdf);
    std::string info = reporttest::runCommand("/usr/bin/pdfinfo '" + pdf.string() + "' 2>&1");
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +" + std::to_string(doc.pageCount())));
    // A4 is 210 x 297 mm, which is 595.28 x 841.89 points at 72 per inch; the pattern leaves the
    // decimals open.
    EXPECT_THAT(info, testing::ContainsRegex("Page size: +595.* x 841.* pts \\(A4\\)"));
    EXPECT_THAT(reporttest::pdfToText(pdf), HasSubstr("Produto 119"));
}

TEST_F(PrintedReport, PngPageRendersAtTheRequestedResolution) {
    auto& png = rep.pageHeader.add<report::Image>("Selo");
    png.loadFromBytes(reporttest::makePng(30, 30, 20, 120, 20));
    png.left = 170, png.width = 15, png.height = 15, png.stretch = true;
    report::Document doc = report::generate(rep);
    auto file = dir / "pagina1.png";
    // Pages are counted from 0, so this is the first one; 96 is the resolution in dots per inch.
    report::writePng(doc, 0, file, 96);

    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so this has to pass before any pixel is read.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // A4 at 96 dpi.
    EXPECT_EQ(cairo_image_surface_get_width(image), 794);
    // 297 / 25.4 * 96 = 1122.5 and 210 / 25.4 * 96 = 793.7, which come out as 1123 and 794 whole
    // pixels.
    EXPECT_EQ(cairo_image_surface_get_height(image), 1123);
    // The middle of the JPEG logo is red, of the PNG seal green, and the
    // first shaded row light grey.
    auto pixel = [&](double xMm, double yMm) {
        // Cairo asks for a flush before the pixel memory is read directly.
        cairo_surface_flush(image);
        // Millimetres become pixels by way of inches: x = 26.35 gives 99.6, truncated to column
        // 99.
        int x = static_cast<int>(xMm / 25.4 * 96), y = static_cast<int>(yMm / 25.4 * 96);
        auto* data = cairo_image_surface_get_data(image);
        // The stride is in bytes and may include padding, so the row offset is applied to the byte
        // pointer before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(image));
        // Drops the top byte, which holds no colour, leaving 0xRRGGBB.
        return row[x] & 0xFFFFFFu;
    };
    // Compares red, green and blue separately and allows a difference of 8 in each, because JPEG
    // is lossy and the stored colour can shift slightly.
    auto near = [](std::uint32_t got, std::uint32_t want) {
        for (int shift = 0; shift < 24; shift += 8) {
            int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
            if (std::abs(a - b) > 8) return false;
        }
        return true;
    };
    // Points are given as margin plus position in the band. 200, 30, 30 in hexadecimal is C8, 1E,
    // 1E.
    EXPECT_TRUE(near(pixel(6.35 + 20, 6.35 + 6), 0xC81E1E)) << std::hex << pixel(6.35 + 20, 6.35 + 6);
    // The seal spans 170 to 185 mm, so 177 is close to its centre; its colour 20, 120, 20 is
    // 0x147814.
    EXPECT_TRUE(near(pixel(6.35 + 177, 6.35 + 7), 0x147814)) << std::hex << pixel(6.35 + 177, 6.35 + 7);
    // The page header is 30 mm high, so 31 falls 1 mm into the first detail row.
    EXPECT_TRUE(near(pixel(6.35 + 190, 6.35 + 31), 0xDBDBDB)) << std::hex << pixel(6.35 + 190, 6.35 + 31);
    cairo_surface_destroy(image);
}

TEST(Devices, FailuresAreReportedAndLeaveAnExistingFileAlone) {
    auto dir = reporttest::outputDir("Devices_Failures");
    report::Document empty;
    // A document without pages cannot be rendered; the last check of this test uses it again as a
    // sure way to fail.
    EXPECT_THROW(report::renderPdf(empty), rtl::Exception);

    report::Report rep;
    report::Document doc = report::generate(rep);
    // Index 1 asks for a second page, which this bare report does not have.
    EXPECT_THROW(report::renderPng(doc, 1), rtl::Exception);
    // The folder sem-pasta is not created here, so the file cannot be opened.
    EXPECT_THROW(report::writePdf(doc, dir / "sem-pasta" / "x.pdf"), rtl::Exception);

    auto existing = dir / "existente.pdf";
    std::ofstream(existing) << "conteúdo anterior";
    // The failure has to come before the target is opened for writing; truncating the file first
    // would lose the old content compared below.
    EXPECT_THROW(report::writePdf(empty, existing), rtl::Exception);
    EXPECT_EQ(reporttest::readFile(existing), "conteúdo anterior");
}

TEST(Devices, DamagedOrForeignPicturesAreRefused) {
    report::Image image;
    EXPECT_THROW(image.loadFromBytes("GIF89a...."), rtl::Exception);
    std::string jpeg = reporttest::makeJpeg(10, 10, 1, 2, 3);
    // The first 20 bytes still begin like a JPEG, so checking the signature alone would let this
    // one through.
    EXPECT_THROW(image.loadFromBytes(jpeg.substr(0, 20)), rtl::Exception);
    // A refused load leaves the picture unset, and the same object can then load good data.
    EXPECT_FALSE(image.picture);
    image.loadFromBytes(jpeg);
    ASSERT_TRUE(image.picture);
    EXPECT_EQ(image.picture->format, report::ImageFormat::Jpeg);
    EXPECT_EQ(image.picture->widthPx, 10);
}

}  // namespace
