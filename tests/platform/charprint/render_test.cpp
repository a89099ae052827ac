/*
 * Prints small documents through a job, draws them to PNG and PDF files, and reads the files back
 * to check page size and where the ink falls. Positions follow from the character grid: column and
 * line pitch give points, an 18 pt margin goes on each side, and the PNG is scaled to 150 dpi.
 */
#include "platform/charprint/render.hpp"
#include "platform/charprint/rdprint.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace charprint;

namespace {

const std::string kOut = CHARPRINT_TEST_OUTPUT_DIR;

// A short certificate page: body in 17 cpi, date line in 10 cpi, an expanded
// observation, bold and underlined words, a rule and right-aligned figures.
Documento certificate() {
    // The job and printer are local; the document is returned by value and so outlives them.
    Trabalho job;
    TRDprint rd{job, "RDprint1", {14, 100, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S17cpp}};
    const TFonte comp17{TTipoFonte::comp17};
    job.Abrir("Certificado Sanitário");
    rd.ImpF(1, 2, "CERTIFICADO SANITÁRIO Nº 123", {TTipoFonte::comp17, TTipoFonte::negrito});
    rd.LinhaHorizontal(2, 1, 100);
    rd.ImpF(3, 2, "DESCRIÇÃO", comp17);
    rd.ImpDireita(3, 70, "PESO", comp17);
    rd.ImpDireita(3, 85, "QTDE", comp17);
    rd.ImpF(4, 2, "CARNE BOVINA CONGELADA - AÇÉM", comp17);
    rd.ImpF(4, 56, "      1.234,567", comp17);
    rd.ImpF(4, 76, "     12,00", comp17);
    rd.ImpF(4, 88, "CAIXA", comp17);
    // From column 2, 98 characters reach column 99, just inside the 100 columns.
    rd.ImpF(5, 2, std::string(98, 'x'), comp17);
    // Row 6 stays blank between two printed rows; the ink test relies on that.
    rd.ImpF(7, 2, "OBS: MANTER CONGELADO", {TTipoFonte::expandido});
    rd.ImpF(9, 2, "sublinhado", {TTipoFonte::comp17, TTipoFonte::sublinhado});
    rd.ImpF(9, 20, "itálico", {TTipoFonte::comp17, TTipoFonte::italico});
    rd.ImpF(12, 20, "SÃO PAULO - SP, 17 de Dezembro de 2026", {TTipoFonte::normal});
    rd.ImpF(14, 2, "CONTINUA...", comp17);
    return job.Fechar().documento("RDprint1");
}

}  // namespace

TEST(Desenho, PngOfAPageToLookAt) {
    const Documento doc = certificate();
    const std::string path = kOut + "/charprint_certificado.png";
    // A picture left by an earlier run would otherwise let the test pass without anything being
    // drawn.
    std::filesystem::remove(path);
    desenhar_png(doc.pagina(1), path);

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // 100 columns at 120/7 cpi plus two 18 pt margins, 14 lines at 6 lpi plus margins, at 150 dpi
    const double width_pt = 100 * 7 * 72.0 / 120 + 36;
    const double height_pt = 14 * 12.0 + 36;
    EXPECT_EQ(cairo_image_surface_get_width(png), static_cast<int>(width_pt * 150 / 72 + 0.5));
    EXPECT_EQ(cairo_image_surface_get_height(png), static_cast<int>(height_pt * 150 / 72 + 0.5));

    // ink lands on printed rows and nowhere on the blank row 6
    auto dark_pixels_in_row = [&](int row) {
        const int stride = cairo_image_surface_get_stride(png);
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int top = static_cast<int>((18 + (row - 1) * 12.0) * 150 / 72);
        const int bottom = static_cast<int>((18 + row * 12.0) * 150 / 72);
        int dark = 0;
        for (int y = top; y < bottom; ++y) {
            // Lines are stride bytes apart, which may be more than the visible width. Cairo stores
            // a pixel as a native 32-bit value with blue in the low byte, and that one channel is
            // enough to tell dark from light.
            const auto* px = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < cairo_image_surface_get_width(png); ++x)
                if ((px[x] & 0xFF) < 0x80) ++dark;
        }
        return dark;
    };
    EXPECT_GT(dark_pixels_in_row(1), 200);
    EXPECT_GT(dark_pixels_in_row(2), 200);  // the rule
    EXPECT_EQ(dark_pixels_in_row(6), 0);
    cairo_surface_destroy(png);
}

TEST(Desenho, PdfHasOnePagePerPageInItsOwnSize) {
    Trabalho job;
    TRDprint rd{job, "RDprint2", {50, 92, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S10cpp}};
    job.Abrir();
    rd.Imp(1, 1, "PÁGINA 1");
    rd.Novapagina();
    // Page 2 is still empty at this point, so it takes the new pitch and line count while page 1
    // keeps its own.
    rd.TamanhoQteLPP(TTamanhoQteLPP::Oito);
    rd.TamanhoQteLinhas(68);
    rd.Imp(1, 1, "PÁGINA 2");
    const std::string path = kOut + "/charprint_guia.pdf";
    desenhar_pdf(job.Fechar().documento("RDprint2"), path);

    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string pdf = ss.str();
    // Searching backwards from position 0 can match only at the start, so this tests the file's
    // first bytes.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    // 92 columns at 10 cpi = 662.4 pt + 36; 50 lines at 6 lpi = 600 pt + 36; 68 at 8 lpi = 612 pt + 36
    std::vector<std::string> boxes;
    const std::string key = "/MediaBox [";
    // Each page has one MediaBox. Its four numbers are the origin followed by the far corner, and
    // with the origin at zero the last two are width and height.
    for (auto at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
        std::istringstream box(pdf.substr(at + key.size(), 40));
        std::string x0, y0, w, h;
        box >> x0 >> y0 >> w >> h;
        boxes.push_back(w + "x" + h);
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"698.4x636", "698.4x648"}));
}

TEST(Desenho, UnwritableFileIsAClearError) {
    const Documento doc = certificate();
    // A missing directory must raise an error for both formats, otherwise the caller would believe
    // that the file exists.
    EXPECT_THROW(desenhar_png(doc.pagina(1), "/nonexistent-dir/x.png"), std::runtime_error);
    EXPECT_THROW(desenhar_pdf(doc, "/nonexistent-dir/x.pdf"), std::runtime_error);
}
