/*
 * Measures text with cairo on a one-pixel surface that serves only to obtain a context. Each
 * public function selects its font on the calling thread's context and then asks for extents;
 * wrapText makes that selection once and measures its candidate lines with it.
 */
#include "platform/report/text_metrics.hpp"

#include <cairo.h>

#include <memory>

namespace report {

namespace {

struct Context {
    // Members initialise in declaration order, so the surface must stay ahead of the context
    // created from it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Context() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// One measuring context per thread: cairo contexts are not shared.
cairo_t* measuring(const Font& font) {
    // The context outlives the call and keeps the last font selected, so a pointer obtained
    // earlier on this thread measures with the newest font.
    thread_local Context context;
    cairo_select_font_face(context.cr, font.family.c_str(),
                           font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context.cr, font.sizePt);
    return context.cr;
}

double advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The advance includes blanks at the end of the text, which the inked width would leave out.
    return ext.x_advance;
}

}  // namespace

double textWidthPoints(const Font& font, const std::string& text) { return advance(measuring(font), text); }

double lineHeightPoints(const Font& font) {
    cairo_font_extents_t fe;
    cairo_font_extents(measuring(font), &fe);
    return fe.height;
}

std::vector<std::string> wrapText(const Font& font, const std::string& text, double widthPoints) {
    cairo_t* cr = measuring(font);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string line;
        std::size_t pos = 0;
        for (;;) {
            std::size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            std::string candidate = line.empty() ? word : line + " " + word;
            // A line's first word is accepted unmeasured, which is how an overlong word stays
            // whole.
            if (!line.empty() && advance(cr, candidate) > widthPoints) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
            if (space == std::string::npos) break;
            pos = space + 1;
        }
        // An empty paragraph still adds a line: "a\n" gives "a" and "", and empty text gives one
        // empty line.
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace report
