#pragma once
// What a band holds. Every element has a name (found by name in events and
// tests), a box in the report's unit relative to its band, and visibility;
// band BeforePrint events may change any public member at run time.
#include <functional>
#include <memory>
#include <string>

#include "platform/report/image_data.hpp"
#include "platform/report/units.hpp"

namespace report {

class DataPipeline;
class Report;
class Group;

enum class ElementKind { Label, DBText, SystemVariable, Calc, Image, Line, Shape, SubReport };

class Element {
public:
    virtual ~Element() = default;
    virtual ElementKind kind() const = 0;

    std::string name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int tag = 0;
    // Runs each time the element is about to be laid out, after its band's
    // BeforePrint.
    std::function<void(Element&)> OnPrint;

    double right() const { return left + width; }
};

class TextElement : public Element {
public:
    Font font;
    Alignment alignment = Alignment::Left;
    // Off: the text is cut to the element's width. On: the box follows the text.
    bool autoSize = false;
    bool transparent = true;
    Color background = kWhite;
    // Long texts continue on further lines inside the box (memos).
    bool wordWrap = false;
};

class Label : public TextElement {
public:
    ElementKind kind() const override { return ElementKind::Label; }
    std::string caption;
};

// A field of the current row of a pipeline. With a display format the value
// is formatted (numbers by FormatFloat masks, dates by FormatDateTime masks);
// without one the pipeline's own text is printed.
class DBText : public TextElement {
public:
    ElementKind kind() const override { return ElementKind::DBText; }
    DataPipeline* pipeline = nullptr;
    std::string fieldName;
    std::string displayFormat;
};

enum class SystemVariableKind { PrintDate, PrintTime, PrintDateTime, PageNumber, PageCount, PageNofM };

// Print date and time are taken once when the report starts; the page count
// is known only after the last page, and filled in then.
class SystemVariable : public TextElement {
public:
    ElementKind kind() const override { return ElementKind::SystemVariable; }
    SystemVariableKind variable = SystemVariableKind::PageNumber;
    // A FormatDateTime mask for the date/time kinds; empty = short date,
    // long time, or both.
    std::string displayFormat;
};

enum class CalcKind { Sum, Count };

// A running total over the detail rows printed since the last reset: the
// start of the given group (nullptr: over the whole report).
class Calc : public TextElement {
public:
    ElementKind kind() const override { return ElementKind::Calc; }
    DataPipeline* pipeline = nullptr;
    std::string fieldName;
    CalcKind calc = CalcKind::Sum;
    std::string displayFormat;
    const Group* resetGroup = nullptr;
};

class Image : public Element {
public:
    ElementKind kind() const override { return ElementKind::Image; }
    std::shared_ptr<const ImageData> picture;  // nothing drawn when empty
    // Stretch fills the box; otherwise the picture keeps its size (96 dpi),
    // centred in the box when center is set.
    bool stretch = false;
    bool maintainAspectRatio = true;
    bool center = false;
    // Replaces the picture from JPEG or PNG bytes (throws on other data).
    void loadFromBytes(std::string bytes);
};

enum class LinePosition { Top, Bottom, Left, Right };

// A rule along one side of its box.
class Line : public Element {
public:
    ElementKind kind() const override { return ElementKind::Line; }
    LinePosition position = LinePosition::Top;
    Color color = kBlack;
    double penWidthPt = 0.75;
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse };

class Shape : public Element {
public:
    ElementKind kind() const override { return ElementKind::Shape; }
    ShapeKind shape = ShapeKind::Rectangle;
    Color brush = kWhite;
    bool brushClear = false;
    Color pen = kBlack;
    double penWidthPt = 0.75;  // 0: no outline
};

// A child report laid out right below its band, row by row over its own
// pipeline, continuing on the next pages as needed.
class SubReport : public Element {
public:
    SubReport();
    ~SubReport() override;
    ElementKind kind() const override { return ElementKind::SubReport; }
    Report& report() { return *report_; }
    const Report& report() const { return *report_; }

private:
    std::unique_ptr<Report> report_;
};

}  // namespace report
