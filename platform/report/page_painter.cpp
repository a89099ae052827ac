/*
 * Turns the items of a laid-out page into cairo drawing calls. Painting starts with a white sheet
 * and takes the items in their stored order, so a later one covers an earlier one. Positions and
 * sizes are converted to points on the way; pen widths and font sizes already are points. Decoded
 * pictures are cached under the address of their image data, so that data must stay in place while
 * the painter lives.
 */
#include "platform/report/page_painter.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/report/jpeg_codec.hpp"
#include "platform/report/text_metrics.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {

void setColor(cairo_t* cr, Color c) {
    // The lowest byte is red: 0xFF8000 gives red 0, green 128/255 (about 0.5) and blue 1.
    const std::uint32_t bgr = c.toBgr();
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
}

struct PngReader {
    const std::string* bytes;
    std::size_t offset = 0;
};

// Cairo expects exactly the requested number of bytes, so a request that runs past the end is an
// error, not a short read; a truncated file shows up this way in decodePng.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->offset + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decodePng(const ImageData& image) {
    PngReader reader{&image.bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw rtl::Exception("Imagem PNG inválida");
    }
    return surface;
}

void freeMimeData(void* data) { delete static_cast<std::string*>(data); }

cairo_surface_t* decodeJpeg(const ImageData& image) {
    jpeg::Size size;
    std::vector<std::uint8_t> rgb = jpeg::decodeRgb(image.bytes, size);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw rtl::Exception("Imagem JPEG grande demais");
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < size.height; ++row) {
        // Rows start at multiples of cairo's stride, while the decoded rows are packed at three
        // bytes a pixel. Red goes to bits 16-23 of the 32-bit pixel: (10, 20, 30) becomes
        // 0xFF0A141E.
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        const std::uint8_t* in = rgb.data() + static_cast<std::size_t>(row) * size.width * 3;
        for (int col = 0; col < size.width; ++col, in += 3)
            out[col] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    }
    cairo_surface_mark_dirty(surface);
    // The PDF surface embeds these bytes as they are instead of re-encoding
    // the pixels.
    auto* copy = new std::string(image.bytes);
    // The surface now owns the copy and deletes it through freeMimeData, so the bytes no longer
    // depend on the ImageData.
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(copy->data()),
                                copy->size(), freeMimeData, copy);
    return surface;
}

}  // namespace

PagePainter::~PagePainter() {
    for (auto& [image, surface] : surfaces_) cairo_surface_destroy(surface);
}

void PagePainter::paint(cairo_t* cr, const Page& page) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, pt(page.width), pt(page.height));
    cairo_fill(cr);
    for (const auto& item : page.items) {
        // The painting routines leave their clip, translation and scale behind; this save and the
        // restore below keep them from the next item.
        cairo_save(cr);
        switch (item.kind) {
        case ItemKind::Text: paintText(cr, item); break;
        case ItemKind::Image: paintImage(cr, item); break;
        case ItemKind::Line: paintLine(cr, item); break;
        case ItemKind::Shape: paintShape(cr, item); break;
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void PagePainter::paintText(cairo_t* cr, const PlacedItem& item) {
    double x = pt(item.left), y = pt(item.top), w = pt(item.width), h = pt(item.height);
    if (!item.transparent) {
        setColor(cr, item.background);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    // The background is already filled here, so an empty label still covers its box.
    if (item.text.empty()) return;
    // A box without width or height would clip away the whole text, so its text is drawn
    // unclipped.
    if (w > 0 && h > 0) {
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
    }
    cairo_select_font_face(cr, item.font.family.c_str(),
                           item.font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           item.font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, item.font.sizePt);
    setColor(cr, item.font.color);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    std::vector<std::string> lines =
        item.wordWrap && w > 0 ? wrapText(item.font, item.text, w) : std::vector<std::string>{item.text};
    double baseline = y + fe.ascent;
    for (const auto& line : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, line.c_str(), &ext);
        double left = x;
        // With x = 100, w = 50 and an advance of 30, the line starts at 120 when right-aligned and
        // at 110 when centred.
        if (item.alignment == Alignment::Right) left = x + w - ext.x_advance;
        else if (item.alignment == Alignment::Center) left = x + (w - ext.x_advance) / 2;
        cairo_move_to(cr, left, baseline);
        cairo_show_text(cr, line.c_str());
        baseline += fe.height;
    }
}

cairo_surface_t* PagePainter::surfaceFor(const ImageData& image) {
    if (auto it = surfaces_.find(&image); it != surfaces_.end()) return it->second;
    // A failed decoding throws before the map is touched, so the next use of the picture tries
    // again.
    cairo_surface_t* surface = image.format == ImageFormat::Jpeg ? decodeJpeg(image) : decodePng(image);
    surfaces_[&image] = surface;
    return surface;
}

void PagePainter::paintImage(cairo_t* cr, const PlacedItem& item) {
    const ImageData& image = *item.image;
    cairo_surface_t* surface = surfaceFor(image);
    double x = pt(item.left), y = pt(item.top), w = pt(item.width), h = pt(item.height);
    // Natural size: one pixel per screen pixel (1/96 inch).
    double drawW = image.widthPx * 0.75, drawH = image.heightPx * 0.75;
    if (item.stretch) {
        if (item.maintainAspectRatio) {
            // The smaller ratio makes the whole picture fit: 200 x 100 pixels in a box of 100 x
            // 100 points give 0.5, so it is drawn 100 x 50 and, if centred, starts 25 below the
            // top.
            double scale = std::min(w / image.widthPx, h / image.heightPx);
            drawW = image.widthPx * scale;
            drawH = image.heightPx * scale;
        } else {
            drawW = w;
            drawH = h;
        }
    }
    double left = item.center ? x + (w - drawW) / 2 : x;
    double top = item.center ? y + (h - drawH) / 2 : y;
    // The clip is set in page coordinates, before the origin moves to the picture; it cuts a
    // natural-size picture that is larger than the box.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, left, top);
    // One surface unit is one pixel, so this scale turns pixels into points. The pixel sizes are
    // divisors and must not be zero.
    cairo_scale(cr, drawW / image.widthPx, drawH / image.heightPx);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
}

void PagePainter::paintLine(cairo_t* cr, const PlacedItem& item) {
    setColor(cr, item.pen);
    cairo_set_line_width(cr, item.penWidthPt);
    cairo_move_to(cr, pt(item.x1), pt(item.y1));
    cairo_line_to(cr, pt(item.x2), pt(item.y2));
    cairo_stroke(cr);
}

void PagePainter::paintShape(cairo_t* cr, const PlacedItem& item) {
    double x = pt(item.left), y = pt(item.top), w = pt(item.width), h = pt(item.height);
    if (item.shape == ShapeKind::Ellipse) {
        // A unit circle is stretched to the box. The path survives the restore, which comes before
        // the stroke so that the pen keeps the same width all round.
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
        cairo_restore(cr);
    } else if (item.shape == ShapeKind::RoundRect) {
        // The radius is an eighth of the shorter side: 80 x 40 gives 5. Cairo joins the arcs with
        // straight lines, so they must follow each other around the box.
        double r = std::min(w, h) / 8;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -1.5707963267948966, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5707963267948966);
        cairo_arc(cr, x + r, y + h - r, r, 1.5707963267948966, 3.141592653589793);
        cairo_arc(cr, x + r, y + r, r, 3.141592653589793, 4.71238898038469);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, x, y, w, h);
    }
    if (!item.brushClear) {
        setColor(cr, item.brush);
        cairo_fill_preserve(cr);
    }
    if (item.penWidthPt > 0) {
        setColor(cr, item.pen);
        cairo_set_line_width(cr, item.penWidthPt);
        cairo_stroke(cr);
    }
    // The path is not part of what cairo_restore resets. Without a pen it would still be there and
    // could join the next item's drawing.
    cairo_new_path(cr);
}

}  // namespace report
