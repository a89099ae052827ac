#pragma once
// Draws laid-out pages with cairo; the PDF, PNG and preview devices share it.
#include <map>
#include <memory>

#include "platform/report/document.hpp"

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;

namespace report {

class PagePainter {
public:
    explicit PagePainter(Unit unit) : unit_(unit) {}
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // The context's user space must be in points with the origin at the
    // page's top-left corner. Pictures are decoded once per painter, so a
    // logo repeated on every page is stored once in a PDF.
    void paint(cairo_t* cr, const Page& page);

private:
    void paintText(cairo_t* cr, const PlacedItem& item);
    void paintImage(cairo_t* cr, const PlacedItem& item);
    void paintLine(cairo_t* cr, const PlacedItem& item);
    void paintShape(cairo_t* cr, const PlacedItem& item);
    cairo_surface_t* surfaceFor(const ImageData& image);
    double pt(double v) const { return toPoints(v, unit_); }

    Unit unit_;
    std::map<const ImageData*, cairo_surface_t*> surfaces_;
};

}  // namespace report
