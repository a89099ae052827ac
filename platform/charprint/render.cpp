/*
 * Lays out character pages in points (1/72 inch) and paints them with cairo. Both entry points
 * size a surface with largura_pt and altura_pt, then hand a context to desenhar, which splits rows
 * into runs with trechos and positions glyphs one by one. The PDF path repeats this for every page
 * on one surface; the PNG path first scales the context to pixels. Cairo keeps errors in its
 * objects, so check reads them at a few points instead of after each call.
 */
#include "platform/charprint/render.hpp"

#include "platform/charprint/runs.hpp"
#include "platform/rtl/utf8.hpp"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <stdexcept>

namespace charprint {
namespace {

constexpr const char* kFace = "DejaVu Sans Mono";

// Lets the smart pointers below release cairo objects on every exit, including a throw from check.
struct Destroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, Destroy>;
using Context = std::unique_ptr<cairo_t, Destroy>;

// Units are 1/120 inch: 12 of them are a tenth of an inch, or 7.2 points.
double pontos(int unidades_120) { return unidades_120 * 72.0 / 120.0; }

double largura_pt(const Geometria& g, const OpcoesDesenho& o) {
    return pontos(g.colunas * largura_120(g.pitch)) + 2 * o.margem_pt;
}

double altura_pt(const Geometria& g, const OpcoesDesenho& o) {
    return g.linhas * 72.0 / linhas_por_polegada(g.lpp) + 2 * o.margem_pt;
}

void check(cairo_status_t status, const std::string& caminho) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("Falha ao desenhar " + caminho + ": " + cairo_status_to_string(status));
}

// Draws one page on a context whose user space is in points.
void desenhar(cairo_t* cr, const Pagina& pagina, const OpcoesDesenho& o) {
    const Geometria& g = pagina.geometria();
    const double altura_linha = 72.0 / linhas_por_polegada(g.lpp);

    // A new RGB24 image starts black, so the paper is painted white before the ink colour is set.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);

    // Advance of the face at size 1, to stretch glyphs to a pitch exactly.
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // This also replaces the font matrix left by the last run of the previous page on the same
    // context, which would distort the measurement.
    cairo_set_font_size(cr, 1);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "0", &ext);
    // avanco is a divisor below, so a face reporting no advance falls back to 0.6.
    const double avanco = ext.x_advance > 0 ? ext.x_advance : 0.6;

    for (const auto& [row, cells] : pagina.linhas()) {
        // Rows count from 1 and the baseline lies 78% down the row: with 12-point rows and an
        // 18-point margin, row 1 gets 18 + 0 + 9.36 = 27.36.
        const double base = o.margem_pt + (row - 1) * altura_linha + altura_linha * 0.78;
        for (const Trecho& t : trechos(cells)) {
            const double largura = pontos(largura_120(t.fonte));
            const double x0 = o.margem_pt + pontos(posicao_120(g, t.coluna));
            cairo_select_font_face(
                cr, kFace, t.fonte.contem(TTipoFonte::italico) ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                t.fonte.contem(TTipoFonte::negrito) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_matrix_t m;
            // Width and height scale separately: a 7.2-point cell with an advance of 0.6 gives an
            // x scale of 12, so the glyph advances exactly 7.2.
            cairo_matrix_init_scale(&m, largura / avanco, altura_linha * 0.8);
            cairo_set_font_matrix(cr, &m);
            for (std::size_t i = 0; i < t.texto.size(); ++i) {
                if (t.texto[i] == U' ') continue;
                // Computed from x0 each time, so skipped spaces keep their width and rounding does
                // not build up along the run.
                cairo_move_to(cr, x0 + static_cast<double>(i) * largura, base);
                cairo_show_text(cr, rtl::utf8::encode(t.texto[i]).c_str());
            }
            if (t.fonte.contem(TTipoFonte::sublinhado)) {
                cairo_set_line_width(cr, 0.6);
                cairo_move_to(cr, x0, base + 1.5);
                cairo_line_to(cr, x0 + static_cast<double>(t.texto.size()) * largura, base + 1.5);
                cairo_stroke(cr);
            }
        }
    }
}

}  // namespace

void desenhar_pdf(const Documento& documento, const std::string& caminho, const OpcoesDesenho& opcoes) {
    if (documento.paginas.empty()) throw std::invalid_argument("Documento sem páginas: " + caminho);
    const Geometria& g0 = documento.paginas.front().geometria();
    Surface surface{cairo_pdf_surface_create(caminho.c_str(), largura_pt(g0, opcoes), altura_pt(g0, opcoes))};
    check(cairo_surface_status(surface.get()), caminho);
    Context cr{cairo_create(surface.get())};
    for (const Pagina& pagina : documento.paginas) {
        const Geometria& g = pagina.geometria();
        // Pages may differ in geometry, and cairo wants the size set before anything is drawn on
        // the page.
        cairo_pdf_surface_set_size(surface.get(), largura_pt(g, opcoes), altura_pt(g, opcoes));
        desenhar(cr.get(), pagina, opcoes);
        cairo_show_page(cr.get());
    }
    check(cairo_status(cr.get()), caminho);
    // Finishing writes out the rest of the PDF, so the check after it catches write errors that
    // the earlier one cannot see.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()), caminho);
}

void desenhar_png(const Pagina& pagina, const std::string& caminho, const OpcoesDesenho& opcoes) {
    const Geometria& g = pagina.geometria();
    // Pixels per point: at 150 dpi this is 2.083, so a page 612 points wide becomes 1275 pixels
    // after rounding to nearest.
    const double escala = opcoes.dpi / 72.0;
    Surface surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                               static_cast<int>(largura_pt(g, opcoes) * escala + 0.5),
                                               static_cast<int>(altura_pt(g, opcoes) * escala + 0.5))};
    check(cairo_surface_status(surface.get()), caminho);
    Context cr{cairo_create(surface.get())};
    cairo_scale(cr.get(), escala, escala);
    desenhar(cr.get(), pagina, opcoes);
    check(cairo_status(cr.get()), caminho);
    check(cairo_surface_write_to_png(surface.get(), caminho.c_str()), caminho);
}

}  // namespace charprint
