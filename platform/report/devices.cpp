/*
 * Draws a document's pages through cairo into PDF or PNG bytes and saves them to disk. Both
 * renderers set up a surface, let PagePainter draw on it and collect cairo's output in a string
 * through appendBytes. The write functions render completely before they open a file, so a failed
 * rendering leaves an existing target untouched.
 */
#include "platform/report/devices.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "platform/report/page_painter.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {

// Cairo delivers its output in pieces, so each call appends to the string passed as closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps the first error in the context or surface instead of throwing, so one check after a
// run of drawing calls covers them all.
void check(cairo_status_t status, const char* what) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw rtl::Exception(std::string(what) + ": " + cairo_status_to_string(status));
}

// Cairo objects released on every way out.
struct CairoRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoRelease>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoRelease>;

}  // namespace

std::string renderPdf(const Document& document) {
    if (document.pages.empty()) throw rtl::Exception("Relatório sem páginas");
    std::string bytes;
    const Page& first = document.pages.front();
    // The surface writes into bytes, which therefore has to be declared before it and outlive it.
    // The size given here is only a start, as each page sets its own.
    CairoSurface surface(cairo_pdf_surface_create_for_stream(
        appendBytes, &bytes, toPoints(first.width, document.unit), toPoints(first.height, document.unit)));
    if (!document.title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    {
        CairoContext cr(cairo_create(surface.get()));
        PagePainter painter(document.unit);
        for (const Page& page : document.pages) {
            // The size has to be set before anything is drawn on the page; this lets pages of
            // different sizes share one PDF.
            cairo_pdf_surface_set_size(surface.get(), toPoints(page.width, document.unit),
                                       toPoints(page.height, document.unit));
            painter.paint(cr.get(), page);
            cairo_show_page(cr.get());
        }
        check(cairo_status(cr.get()), "Falha ao gerar o PDF");
    }
    // Finishing writes the rest of the PDF into bytes; without it the returned string would be
    // incomplete.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()), "Falha ao gerar o PDF");
    return bytes;
}

void writePdf(const Document& document, const std::filesystem::path& path) {
    writeFileAtomically(path, renderPdf(document));
}

std::string renderPng(const Document& document, std::size_t pageIndex, double dpi) {
    if (pageIndex >= document.pages.size())
        throw rtl::Exception("Página " + std::to_string(pageIndex + 1) + " não existe no relatório");
    // Written as a negation so that NaN is refused too.
    if (!(dpi > 0) || dpi > 1200) throw rtl::Exception("Resolução inválida para a imagem da página");
    const Page& page = document.pages[pageIndex];
    // A point is 1/72 inch. At 144 dpi the scale is 2, and a page 595.3 points wide needs 1190.6,
    // rounded up to 1191 pixels.
    double scale = dpi / 72.0;
    int w = static_cast<int>(std::ceil(toPoints(page.width, document.unit) * scale));
    int h = static_cast<int>(std::ceil(toPoints(page.height, document.unit) * scale));
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    CairoContext cr(cairo_create(surface.get()));
    // Pixels past the page's fractional edge stay paper-white.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    PagePainter painter(document.unit);
    painter.paint(cr.get(), page);
    check(cairo_status(cr.get()), "Falha ao desenhar a página");
    std::string bytes;
    check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes), "Falha ao gerar o PNG");
    return bytes;
}

void writePng(const Document& document, std::size_t pageIndex, const std::filesystem::path& path, double dpi) {
    writeFileAtomically(path, renderPng(document, pageIndex, dpi));
}

void writeFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temp = path;
    // The temporary file sits beside the target because a rename replaces it in one step only
    // within a file system. The process id keeps two processes from sharing one name.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw rtl::Exception("Não foi possível criar o arquivo " + path.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here; the stream is therefore
        // tested afterwards.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw rtl::Exception("Não foi possível gravar o arquivo " + path.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw rtl::Exception("Não foi possível gravar o arquivo " + path.string() + ": " + error.message());
    }
}

}  // namespace report
