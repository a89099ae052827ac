/*
 * Builds a tabular listing from grid columns: the constructor lays out a page header with logo and
 * title and a page footer, and build adds a caption and a data field for each shown column that
 * fits. Coordinates are screen pixels. Elements are looked up later by the names given here, so
 * names must match between the constructor, setTitle, loadLogoOnce and turnToLandscape. The logo
 * is fetched only when printing starts, through the BeforePrint events.
 */
#include "platform/report/listing_report.hpp"

#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {

constexpr double kMarginMm = 10;

void footerText(TextElement& e, double left, double width) {
    e.left = left;
    e.top = 6;
    e.width = width;
    e.height = 16;
    e.font.sizePt = 8;
}

}  // namespace

ListingReport::ListingReport() {
    Report& r = report_;
    r.name = "Listagem";
    r.unit = Unit::ScreenPixel;
    r.orientation = Orientation::Portrait;
    double margin = fromMillimetres(kMarginMm, Unit::ScreenPixel);
    r.margins = {margin, margin, margin, margin};
    const double width = r.bandWidth();

    // Page header `QRBand2`: logo, title and a rule.
    r.pageHeader.height = 64;
    auto& logo = r.pageHeader.add<Image>("QRImage1");
    logo.left = 0, logo.top = 0, logo.width = 150, logo.height = 54;
    logo.stretch = true, logo.center = true;
    auto& title = r.pageHeader.add<Label>("QRLabel1");
    title.left = 160, title.top = 16, title.width = width - 160, title.height = 24;
    title.font.sizePt = 14, title.font.bold = true;
    auto& headerRule = r.pageHeader.add<Line>("QRShape1");
    headerRule.top = 58, headerRule.width = width, headerRule.height = 2;

    r.columnHeader.height = 20;
    r.detail.height = 17;

    // Page footer `QRBand4`.
    r.pageFooter.height = 26;
    auto& footerRule = r.pageFooter.add<Line>("QRShape2");
    footerRule.width = width, footerRule.height = 2;
    auto& brand = r.pageFooter.add<Label>("QRLabel4");
    brand.caption = " ZAVRO - Sistemas Corporativos";
    footerText(brand, 0, 250);
    auto& printedLabel = r.pageFooter.add<Label>("QRLabel5");
    printedLabel.caption = "Emissão:";
    footerText(printedLabel, 380, 50);
    auto& printed = r.pageFooter.add<SystemVariable>("QRSysData1");
    printed.variable = SystemVariableKind::PrintDateTime;
    footerText(printed, 432, 130);
    auto& pageLabel = r.pageFooter.add<Label>("QRLabel6");
    pageLabel.caption = "Página:";
    footerText(pageLabel, 610, 45);
    auto& page = r.pageFooter.add<SystemVariable>("QRSysData2");
    page.variable = SystemVariableKind::PageNumber;
    footerText(page, 657, 50);

    // auto& lets one lambda serve both events, which pass a Report and a Band. It captures this,
    // so the object must stay at its address while the report can print.
    auto loadLogo = [this](auto&) { loadLogoOnce(); };
    r.BeforePrint = loadLogo;
    r.pageHeader.BeforePrint = loadLogo;
}

void ListingReport::setTitle(const std::string& title) { report_.pageHeader.get<Label>("QRLabel1").caption = title; }

void ListingReport::loadLogoOnce() {
    auto& logo = report_.pageHeader.get<Image>("QRImage1");
    if (!logo.visible || logo.tag != 0) return;
    // Marked before the source is asked, so it is asked once even if it throws or returns nothing.
    // A hidden logo returned above unmarked and can still load once shown.
    logo.tag = 1;
    if (!logoSource) return;
    // What the source throws is no missing logo (a lost connection among
    // them): it goes on to whoever prints.
    std::string bytes = logoSource();
    if (bytes.empty()) return;
    try {
        logo.loadFromBytes(std::move(bytes));
    } catch (const rtl::Exception&) {
        // A logo stored in no format a report reads: the listing prints without it.
    }
}

// Numbers go right for each source. Text and dates go right too unless the source is a DataGrid;
// other kinds stay left.
bool ListingReport::rightAligned(GridSource source, FieldKind kind) {
    if (isNumericKind(kind)) return true;
    return source != GridSource::DataGrid && (kind == FieldKind::String || kind == FieldKind::DateTime);
}

void ListingReport::turnToLandscape() {
    report_.orientation = Orientation::Landscape;
    // Moves the printing date and the page number, each with its caption, by the same shift so the
    // pairs stay together; these names must exist in the footer.
    for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        report_.pageFooter.find(name)->left += kLandscapeFooterShift;
}

bool ListingReport::build(GridSource source, const std::vector<GridColumnInfo>& columns, DataPipeline* dataset) {
    if (dataset == nullptr) return false;
    report_.pipeline = dataset;
    Band& header = report_.columnHeader;
    Band& detail = report_.detail;
    for (const auto& column : columns) {
        if (source == GridSource::BandedTableView && !column.visible) continue;
        // The next column starts from what the header already holds, so a column left out takes no
        // room and a narrower one after it may still be placed.
        double left = header.empty() ? kFirstColumnLeft : header.rightmostEdge() + kColumnGap;
        bool fits = left + column.width <= report_.bandWidth();
        // Turned by the first column that overruns; columns already placed keep their positions.
        // In a band 700 wide, a column at 650 of width 80 would end at 730 and cause the turn.
        if (!fits && report_.orientation == Orientation::Portrait) {
            turnToLandscape();
            fits = left + column.width <= report_.bandWidth();
        }
        if (!fits) {
            dropped_.push_back(column.caption);
            continue;
        }
        Alignment alignment = rightAligned(source, column.fieldKind) ? Alignment::Right : Alignment::Left;
        // Counts placed columns only, so the numbers have no gaps, and caption and field share one
        // suffix.
        std::string suffix = std::to_string(++columnCount_);
        auto& label = header.add<Label>("QRLabelColuna" + suffix);
        label.caption = column.caption;
        label.left = left, label.top = 2, label.width = column.width, label.height = 16;
        label.font.sizePt = 8, label.font.bold = true;
        label.transparent = true, label.autoSize = false, label.alignment = alignment;
        auto& text = detail.add<DBText>("QRDBText" + suffix);
        text.pipeline = dataset;
        text.fieldName = column.fieldName;
        text.left = left, text.top = 1, text.width = column.width, text.height = 15;
        text.font.sizePt = 8;
        text.alignment = alignment;
    }
    return true;
}

}  // namespace report
