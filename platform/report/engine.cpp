/*
 * Turns a report and the rows of its pipelines into finished pages. One object walks the rows and
 * keeps a vertical cursor; a band is first built into items relative to its own top and then
 * committed at a page position, so it can move to a new page between the two steps. Group footers
 * and the summary print after the pipeline has moved on, so their field values are saved
 * beforehand. Page totals are unknown until the end and are patched into the items last. Nested
 * reports share the same cursor and pages.
 */
#include "platform/report/engine.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/text_metrics.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"

namespace report {

// Clear values and empty masks fall back to the pipeline's own text, as do types with no mask
// support here, such as strings. Integers and currency go through as_float, so the mask sees a
// double.
std::string formatFieldText(const FieldValue& field, const std::string& displayFormat) {
    if (displayFormat.empty() || field.value.is_clear()) return field.text;
    switch (field.value.type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Float:
    case rtl::VarType::Currency:
        return rtl::FormatFloat(displayFormat, field.value.as_float());
    case rtl::VarType::DateTime:
        return rtl::FormatDateTime(displayFormat, field.value.as_datetime());
    default:
        return field.text;
    }
}

namespace {

// One running report (the main one or a sub-report) while it lays out.
struct Frame {
    Report* report;
    double offsetX;  // left edge of its bands on the page
};

// Lives for one run: doc_ is moved out at the end and the cursor, totals and saved values are not
// reset, so a second run needs a new object. It holds references to the report and the options,
// which must outlive it.
class Paginator {
public:
    Paginator(Report& root, const GenerateOptions& options)
        : root_(root),
          options_(options),
          printTime_(options.printTime ? *options.printTime : rtl::Now()) {
        doc_.title = root.name;
        doc_.unit = root.unit;
    }

    // The first page must exist before the body, because commit writes to the last page.
    // finishPage comes after the summary so the footer goes on whichever page the summary ended
    // on, and the counts follow once no more pages can be added.
    Document run() {
        if (root_.BeforePrint) root_.BeforePrint(root_);
        startPage();
        Frame frame{&root_, root_.margins.left};
        runBody(frame);
        emitBody(root_.summary, frame);
        finishPage();
        fillPageCounts();
        if (root_.AfterPrint) root_.AfterPrint(root_);
        return std::move(doc_);
    }

private:
    Report& root_;
    const GenerateOptions& options_;
    rtl::TDateTime printTime_;
    Document doc_;
    double y_ = 0;
    double bottom_ = 0;
    bool pageFresh_ = true;  // no body band on this page yet
    // Column headers of running sub-reports, repeated on each new page.
    std::vector<std::pair<Band*, Frame>> repeated_;
    // Values of the last row of a group, read by its footer after the
    // pipeline moved on to the next group.
    std::map<const Element*, FieldValue> frozen_;
    std::map<const Calc*, double> totals_;
    // Remembers by index, not by pointer, where a count belongs, because the page and item vectors
    // reallocate as they grow.
    struct PendingCount {
        std::size_t page, item;
        SystemVariableKind kind;
    };
    std::vector<PendingCount> pendingCounts_;

    Page& page() { return doc_.pages.back(); }

    void startPage() {
        Page p;
        p.number = static_cast<int>(doc_.pages.size()) + 1;
        p.width = root_.pageWidth();
        p.height = root_.pageHeight();
        doc_.pages.push_back(std::move(p));
        y_ = root_.margins.top;
        // Space for the footer is reserved up front: a page 297 high with a bottom margin of 10
        // and a visible footer of 8 gives 297 - 10 - 8 = 279.
        bottom_ = root_.pageHeight() - root_.margins.bottom - (root_.pageFooter.visible ? root_.pageFooter.height : 0);
        Frame frame{&root_, root_.margins.left};
        placeFixed(root_.pageHeader, frame);
        if (doc_.pages.size() == 1) placeFixed(root_.title, frame);
        placeFixed(root_.columnHeader, frame);
        for (auto& [band, bandFrame] : repeated_) placeFixed(*band, bandFrame);
        pageFresh_ = true;
    }

    void finishPage() {
        Band& footer = root_.pageFooter;
        if (footer.BeforePrint) footer.BeforePrint(footer);
        if (footer.visible) {
            double top = root_.pageHeight() - root_.margins.bottom - footer.height;
            commit(build(footer, Frame{&root_, root_.margins.left}), top);
            if (footer.AfterPrint) footer.AfterPrint(footer);
        }
        if (options_.onPageDone) options_.onPageDone(page().number);
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // Page header, title and column headers: placed where the cursor is,
    // never breaking the page.
    void placeFixed(Band& band, const Frame& frame) {
        if (band.BeforePrint) band.BeforePrint(band);
        if (!band.visible) return;
        Built built = build(band, frame);
        double height = built.height;
        commit(std::move(built), y_);
        y_ += height;
        if (band.AfterPrint) band.AfterPrint(band);
    }

    // A band of the flowing body: moves to a new page when it does not fit.
    void emitBody(Band& band, const Frame& frame) {
        if (band.BeforePrint) band.BeforePrint(band);
        // A band of height 0 that holds elements goes on, since it may carry a sub-report.
        if (!band.visible || (band.height <= 0 && band.empty())) return;
        // Built once, before the fit test, since wrapped text can raise the height; the same items
        // are then committed after a page break, so OnPrint does not run twice.
        Built built = build(band, frame);
        // The tolerance absorbs rounding in the summed heights, so a band that exactly fills the
        // page stays on it.
        if (y_ + built.height > bottom_ + 1e-9) {
            if (pageFresh_) throwTooTall(band);
            newPage();
            // The new page's headers take their share too, so a band may be too tall even for a
            // page with no body on it.
            if (y_ + built.height > bottom_ + 1e-9) throwTooTall(band);
        }
        double height = built.height;
        commit(std::move(built), y_);
        y_ += height;
        pageFresh_ = false;
        if (band.AfterPrint) band.AfterPrint(band);
        // Children start at the cursor this band left, after its AfterPrint, and run one after
        // another in element order. Their offset adds the sub-report's left to the parent's, so
        // nesting accumulates: 10 plus 15 puts the child's bands at 25.
        for (const auto& element : band.elements())
            if (element->visible && element->kind() == ElementKind::SubReport) {
                auto& sub = static_cast<SubReport&>(*element);
                runChild(sub, Frame{&sub.report(), frame.offsetX + sub.left});
            }
    }

    [[noreturn]] void throwTooTall(const Band& band) const {
        (void)band;
        throw rtl::Exception("Relatório " + root_.name + ": uma faixa é mais alta que o espaço livre da página");
    }

    void runChild(SubReport& sub, const Frame& frame) {
        Report& child = sub.report();
        if (child.BeforePrint) child.BeforePrint(child);
        // The same child runs again when its band prints again, so its totals must not carry over
        // from the last run.
        for (Calc* calc : calcs(child)) totals_[calc] = 0;
        emitBody(child.title, frame);
        emitBody(child.columnHeader, frame);
        // Registered only after the header has printed: if printing it broke the page, startPage
        // would otherwise place it there as well, giving it twice.
        repeated_.emplace_back(&child.columnHeader, frame);
        runBody(frame);
        repeated_.pop_back();
        emitBody(child.summary, frame);
        if (child.AfterPrint) child.AfterPrint(child);
    }

    std::vector<std::string> groupKeys(const Report& r) const {
        std::vector<std::string> keys;
        for (const auto& g : r.groups()) keys.push_back(r.pipeline->field(g->breakField).text);
        return keys;
    }

    // Without a pipeline the detail prints once. Otherwise each pass opens the groups that
    // changed, adds and prints the row, looks one row ahead and closes the groups that ended. An
    // empty pipeline prints no detail and no group bands.
    void runBody(const Frame& frame) {
        Report& r = *frame.report;
        if (r.pipeline == nullptr) {
            emitBody(r.detail, frame);
            return;
        }
        DataPipeline& pipe = *r.pipeline;
        const auto& groups = r.groups();
        std::vector<const Element*> lastRowReaders = footerReaders(r);
        pipe.first();
        std::size_t level = 0;
        bool firstRow = true;
        while (!pipe.eof()) {
            frozen_.clear();
            // level is the outermost group whose key changed, 0 for the first row, so that group
            // and those inside it open again. When no key changed, level equals the group count
            // and nothing opens.
            for (std::size_t g = level; g < groups.size(); ++g) {
                Group& group = *groups[g];
                // The break is skipped for the first row and on a page without body bands, where
                // it would leave an empty page behind.
                if (group.newPage && !firstRow && !pageFresh_) newPage();
                // Reset here rather than when the footer prints, because the footer of the
                // previous group still needs the old total.
                resetTotals(&group);
                emitBody(group.header, frame);
            }
            // Added before the detail prints, so a running total in the detail includes its own
            // row.
            accumulate(r);
            emitBody(r.detail, frame);
            // Keys and footer values must be taken before next(), after which the pipeline stands
            // on another row.
            std::vector<std::string> keys = groupKeys(r);
            freeze(lastRowReaders);
            pipe.next();
            firstRow = false;
            // At the end of the data level stays 0, so each group closes. Elsewhere, keys A, X
            // followed by A, Y stop the count at 1: the second group's footer prints and the first
            // group stays open.
            level = 0;
            if (!pipe.eof()) {
                std::vector<std::string> next = groupKeys(r);
                while (level < keys.size() && keys[level] == next[level]) ++level;
            }
            for (std::size_t g = groups.size(); g > level; --g) emitBody(groups[g - 1]->footer, frame);
        }
        // The summary, printed next, still reads the last row's values.
    }

    // Data elements of the group footers and the summary: they print after
    // the pipeline has left their rows.
    static std::vector<const Element*> footerReaders(Report& r) {
        std::vector<const Element*> readers;
        auto collect = [&](const Band& band) {
            for (const auto& e : band.elements())
                if (e->kind() == ElementKind::DBText && static_cast<const DBText&>(*e).pipeline == r.pipeline)
                    readers.push_back(e.get());
        };
        for (const auto& g : r.groups()) collect(g->footer);
        collect(r.summary);
        return readers;
    }

    void freeze(const std::vector<const Element*>& readers) {
        for (const Element* e : readers) {
            const auto& text = static_cast<const DBText&>(*e);
            frozen_[e] = text.pipeline->field(text.fieldName);
        }
    }

    std::vector<Calc*> calcs(Report& r) {
        std::vector<Calc*> found;
        for (Band* band : r.bands())
            for (const auto& e : band->elements())
                if (e->kind() == ElementKind::Calc) found.push_back(static_cast<Calc*>(e.get()));
        return found;
    }

    // Totals with resetGroup nullptr match no group passed by runBody, so they run over the whole
    // report.
    void resetTotals(const Group* group) {
        for (auto& [calc, total] : totals_)
            if (calc->resetGroup == group) total = 0;
    }

    void accumulate(Report& r) {
        for (Calc* calc : calcs(r)) {
            DataPipeline* pipe = calc->pipeline ? calc->pipeline : r.pipeline;
            if (pipe != r.pipeline) continue;
            double& total = totals_[calc];
            if (calc->calc == CalcKind::Count) {
                total += 1;
                continue;
            }
            FieldValue v = pipe->field(calc->fieldName);
            // A clear field adds nothing to a sum, yet Count above still counts its row.
            if (!v.value.is_clear()) total += v.value.as_float();
        }
    }

    std::string dataText(const DBText& text) {
        // A saved value wins over the pipeline, which may already stand on the next group's first
        // row.
        if (auto it = frozen_.find(&text); it != frozen_.end()) return formatFieldText(it->second, text.displayFormat);
        if (text.pipeline == nullptr)
            throw rtl::Exception("Relatório " + root_.name + ": " + text.name + " sem fonte de dados");
        if (text.pipeline->eof()) return "";
        return formatFieldText(text.pipeline->field(text.fieldName), text.displayFormat);
    }

    std::string systemText(const SystemVariable& v) {
        switch (v.variable) {
        case SystemVariableKind::PrintDate:
            return rtl::FormatDateTime(v.displayFormat.empty() ? "ddddd" : v.displayFormat, printTime_);
        case SystemVariableKind::PrintTime:
            return rtl::FormatDateTime(v.displayFormat.empty() ? "tt" : v.displayFormat, printTime_);
        case SystemVariableKind::PrintDateTime:
            return rtl::FormatDateTime(v.displayFormat.empty() ? "ddddd tt" : v.displayFormat, printTime_);
        case SystemVariableKind::PageNumber:
        case SystemVariableKind::PageCount:
        case SystemVariableKind::PageNofM:
            return "";  // known only where the band lands (see commit)
        }
        return "";
    }

    void fillPageCounts() {
        std::string total = std::to_string(doc_.pages.size());
        for (const auto& pending : pendingCounts_) {
            Page& p = doc_.pages[pending.page];
            p.items[pending.item].text = pending.kind == SystemVariableKind::PageCount
                                             ? total
                                             : "Página " + std::to_string(p.number) + " de " + total;
        }
    }

    // A band's items relative to the band's top, and the height it takes.
    struct Built {
        std::vector<PlacedItem> items;
        std::vector<std::pair<std::size_t, SystemVariableKind>> pageVariables;
        double height = 0;
    };

    Built build(Band& band, const Frame& frame) {
        Built built;
        built.height = band.height;
        for (const auto& owned : band.elements()) {
            Element& e = *owned;
            if (!e.visible) continue;
            if (e.OnPrint) e.OnPrint(e);
            // Tested again because OnPrint may have hidden the element; sub-reports are laid out
            // by emitBody after the band.
            if (!e.visible || e.kind() == ElementKind::SubReport) continue;
            PlacedItem item;
            item.name = e.name;
            item.left = frame.offsetX + e.left;
            item.top = e.top;
            item.width = e.width;
            item.height = e.height;
            switch (e.kind()) {
            case ElementKind::Label:
                setText(item, static_cast<Label&>(e), static_cast<Label&>(e).caption);
                break;
            case ElementKind::DBText:
                setText(item, static_cast<DBText&>(e), dataText(static_cast<DBText&>(e)));
                break;
            case ElementKind::Calc: {
                auto& calc = static_cast<Calc&>(e);
                double total = totals_[&calc];
                setText(item, calc,
                        calc.displayFormat.empty() ? rtl::FloatToStr(total) : rtl::FormatFloat(calc.displayFormat, total));
                break;
            }
            case ElementKind::SystemVariable: {
                auto& sys = static_cast<SystemVariable&>(e);
                setText(item, sys, systemText(sys));
                if (sys.variable == SystemVariableKind::PageNumber || sys.variable == SystemVariableKind::PageCount ||
                    sys.variable == SystemVariableKind::PageNofM)
                    built.pageVariables.emplace_back(built.items.size(), sys.variable);
                break;
            }
            case ElementKind::Image: {
                auto& image = static_cast<Image&>(e);
                if (!image.picture) continue;
                item.kind = ItemKind::Image;
                item.image = image.picture;
                item.stretch = image.stretch;
                item.maintainAspectRatio = image.maintainAspectRatio;
                item.center = image.center;
                break;
            }
            case ElementKind::Line:
                setLine(item, static_cast<Line&>(e));
                break;
            case ElementKind::Shape: {
                auto& shape = static_cast<Shape&>(e);
                item.kind = ItemKind::Shape;
                item.shape = shape.shape;
                item.brush = shape.brush;
                item.brushClear = shape.brushClear;
                item.pen = shape.pen;
                item.penWidthPt = shape.penWidthPt;
                break;
            }
            case ElementKind::SubReport:
                continue;
            }
            if (item.kind == ItemKind::Text) fitText(item, static_cast<const TextElement&>(e), band, built);
            built.items.push_back(std::move(item));
        }
        return built;
    }

    // Auto-sized texts take their text's width; word-wrapped texts of a
    // stretching band take the height of their lines, and the band grows.
    void fitText(PlacedItem& item, const TextElement& e, const Band& band, Built& built) const {
        if (e.autoSize && !e.wordWrap) {
            double width = fromPoints(textWidthPoints(item.font, item.text), root_.unit);
            // The aligned edge or middle stays put: a box at 100 of width 50 with a text 20 wide
            // moves to 130 when right-aligned and to 115 when centred.
            if (item.alignment == Alignment::Right) item.left += item.width - width;
            else if (item.alignment == Alignment::Center) item.left += (item.width - width) / 2;
            item.width = width;
        }
        if (e.wordWrap && band.stretch && item.width > 0) {
            std::size_t lines = wrapText(item.font, item.text, toPoints(item.width, root_.unit)).size();
            double needed = fromPoints(lines * lineHeightPoints(item.font), root_.unit);
            item.height = std::max(item.height, needed);
            built.height = std::max(built.height, item.top + item.height);
        }
    }

    // Places built items with the band's top at `top` on the current page.
    void commit(Built&& built, double top) {
        // Taken before the items are appended, so base plus the built index is the item's final
        // place on the page.
        std::size_t base = page().items.size();
        for (auto& [index, kind] : built.pageVariables) {
            if (kind == SystemVariableKind::PageNumber) built.items[index].text = std::to_string(page().number);
            else pendingCounts_.push_back({doc_.pages.size() - 1, base + index, kind});
        }
        for (auto& item : built.items) {
            item.top += top;
            if (item.kind == ItemKind::Line) {
                item.y1 += top;
                item.y2 += top;
            }
            page().items.push_back(std::move(item));
        }
    }

    static void setText(PlacedItem& item, const TextElement& e, std::string text) {
        item.kind = ItemKind::Text;
        item.text = std::move(text);
        item.font = e.font;
        item.alignment = e.alignment;
        item.transparent = e.transparent;
        item.background = e.background;
        item.wordWrap = e.wordWrap;
    }

    static void setLine(PlacedItem& item, const Line& line) {
        item.kind = ItemKind::Line;
        item.pen = line.color;
        item.penWidthPt = line.penWidthPt;
        // top is still relative to the band here; commit adds the page position later, to these
        // end points as well.
        double l = item.left, t = item.top, r = item.left + item.width, b = item.top + item.height;
        switch (line.position) {
        case LinePosition::Top: item.x1 = l, item.y1 = t, item.x2 = r, item.y2 = t; break;
        case LinePosition::Bottom: item.x1 = l, item.y1 = b, item.x2 = r, item.y2 = b; break;
        case LinePosition::Left: item.x1 = l, item.y1 = t, item.x2 = l, item.y2 = b; break;
        case LinePosition::Right: item.x1 = r, item.y1 = t, item.x2 = r, item.y2 = b; break;
        }
    }
};

}  // namespace

Document generate(Report& report, const GenerateOptions& options) { return Paginator(report, options).run(); }

}  // namespace report
