#pragma once
// The paginating engine: walks a report's pipelines and lays out its pages.
// The same report and rows always give the same pages; the print date and
// time come from the options (rtl::Now() by default).
#include <functional>
#include <optional>

#include "platform/report/document.hpp"
#include "platform/report/report.hpp"
#include "platform/rtl/datetime.hpp"

namespace report {

struct GenerateOptions {
    // When the report is printed (system variables); now when empty.
    std::optional<rtl::TDateTime> printTime;
    // After each page is complete (1-based number): the preview's status.
    std::function<void(int)> onPageDone;
};

// Runs the report's events while laying it out; their exceptions propagate
// (nothing is returned then). Throws rtl::Exception when a band can never
// fit on a page (taller than the space between header and footer) or when
// a data element has no pipeline.
Document generate(Report& report, const GenerateOptions& options = {});

// How an element's value reads in print; shared with the spreadsheet export.
std::string formatFieldText(const FieldValue& field, const std::string& displayFormat);

}  // namespace report
