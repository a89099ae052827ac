#pragma once
// Laid-out pages: what the engine produces and every device draws. Positions
// are page-absolute, in the report's unit (see units.hpp), top-left origin.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/elements.hpp"
#include "platform/report/units.hpp"

namespace report {

enum class ItemKind { Text, Image, Line, Shape };

struct PlacedItem {
    ItemKind kind = ItemKind::Text;
    std::string name;  // the element's name
    double left = 0, top = 0, width = 0, height = 0;
    // Text
    std::string text;
    Font font;
    Alignment alignment = Alignment::Left;
    bool transparent = true;
    bool wordWrap = false;
    Color background = kWhite;
    // Image
    std::shared_ptr<const ImageData> image;
    bool stretch = false;
    bool maintainAspectRatio = true;
    bool center = false;
    // Line (x1,y1)-(x2,y2) and shape outline
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color pen = kBlack;
    double penWidthPt = 0.75;
    // Shape
    ShapeKind shape = ShapeKind::Rectangle;
    Color brush = kWhite;
    bool brushClear = false;
};

struct Page {
    int number = 0;  // 1-based
    double width = 0, height = 0;
    std::vector<PlacedItem> items;

    // First item of that element name on the page (case-sensitive).
    const PlacedItem* find(std::string_view name) const;
    std::vector<const PlacedItem*> findAll(std::string_view name) const;
    // Texts of the text items in drawing order.
    std::vector<std::string> texts() const;
    bool containsText(std::string_view text) const;
};

struct Document {
    std::string title;
    Unit unit = Unit::Millimetre;
    std::vector<Page> pages;
    std::size_t pageCount() const { return pages.size(); }
};

}  // namespace report
