#pragma once
// The quick listing of whatever grid a list screen shows: a fixed frame
// (title, logo, footer with print date and page number) whose column header
// and detail bands are filled from the grid's columns.
//
// Everything here is in screen units (Unit::ScreenPixel, 1/96 inch), the
// unit the listing was designed in: columns are laid 10 units apart, and
// turning the page to landscape widens the band by 87 mm, so the footer's
// right-hand labels move 328 units to the right.
#include <functional>
#include <string>
#include <vector>

#include "platform/report/pipeline.hpp"
#include "platform/report/report.hpp"

namespace report {

// A grid column as the listing needs it; the grid kit hands these over.
struct GridColumnInfo {
    std::string caption;
    double width = 0;  // screen units
    bool visible = true;
    std::string fieldName;
    FieldKind fieldKind = FieldKind::String;
};

// Which kind of grid the columns come from: the plain data grid, the grid
// kit's table view or its banded table view. They differ in which columns
// are printed and which fields are right-aligned.
enum class GridSource { DataGrid, TableView, BandedTableView };

class ListingReport {
public:
    // Moving the footer when the page turns to landscape.
    static constexpr double kLandscapeFooterShift = 328;
    static constexpr double kColumnGap = 10;
    static constexpr double kFirstColumnLeft = 1;

    ListingReport();
    ListingReport(const ListingReport&) = delete;
    ListingReport& operator=(const ListingReport&) = delete;

    Report& report() { return report_; }
    // The title label (`QRLabel1`).
    void setTitle(const std::string& title);

    // Where the company logo comes from (JPEG or PNG bytes; empty when the
    // company has none). It is asked at most once, before the report or its
    // page header prints, while the logo image is visible. Bytes that are no
    // readable picture keep the design-time picture; what the source throws
    // propagates.
    std::function<std::string()> logoSource;

    // Fills the column header and detail bands from the grid's columns.
    // Without a dataset nothing is built and false is returned.
    bool build(GridSource source, const std::vector<GridColumnInfo>& columns, DataPipeline* dataset);

    // Captions of the columns left out because they did not fit.
    const std::vector<std::string>& droppedColumns() const { return dropped_; }

    // Right alignment for these field kinds, as each grid decides it.
    static bool rightAligned(GridSource source, FieldKind kind);

private:
    void loadLogoOnce();
    void turnToLandscape();

    Report report_;
    std::vector<std::string> dropped_;
    int columnCount_ = 0;
};

}  // namespace report
