#pragma once
// A report: page, bands, groups and the pipeline its detail walks.
//
// Layout of a page: page header; on the first page the title; the column
// header; then group headers, details (with their sub-reports) and group
// footers as the rows go; the summary after the last row; the page footer
// sits at the bottom margin of every page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/band.hpp"
#include "platform/report/pipeline.hpp"
#include "platform/report/units.hpp"

namespace report {

class Report {
public:
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    std::string name;
    Unit unit = Unit::Millimetre;
    PaperSize paper = PaperSize::A4();
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    // The detail band runs once per row; without a pipeline it runs once.
    DataPipeline* pipeline = nullptr;

    Band title{BandKind::Title};
    Band pageHeader{BandKind::PageHeader};
    Band columnHeader{BandKind::ColumnHeader};
    Band detail{BandKind::Detail};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter};

    // Outermost first.
    Group& addGroup(std::string name, std::string breakField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    Group* findGroup(std::string_view name) const;

    // Once before the first page is laid out / after the last.
    std::function<void(Report&)> BeforePrint;
    std::function<void(Report&)> AfterPrint;

    // Page size in the report's unit, orientation applied.
    double pageWidth() const;
    double pageHeight() const;
    // Width between the left and right margins: the width of every band.
    double bandWidth() const;

    // Every band in layout order (groups' headers and footers included).
    std::vector<Band*> bands();
    // Finds an element by name in any band; nullptr when absent.
    Element* findElement(std::string_view name);

private:
    std::vector<std::unique_ptr<Group>> groups_;
};

}  // namespace report
