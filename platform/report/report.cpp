/*
 * Keeps a report's groups, derives page and band sizes in the report's unit, and gathers the bands
 * in layout order. Element lookup walks that same list, so a band missing from it could not be
 * searched.
 */
#include "platform/report/report.hpp"

#include <algorithm>
#include <cctype>

#include "platform/rtl/exceptions.hpp"

namespace report {

// Each group has its own heap allocation, so the returned reference stays valid when later calls
// grow the vector.
Group& Report::addGroup(std::string groupName, std::string breakField) {
    auto group = std::make_unique<Group>();
    group->name = std::move(groupName);
    group->breakField = std::move(breakField);
    groups_.push_back(std::move(group));
    return *groups_.back();
}

Group* Report::findGroup(std::string_view groupName) const {
    for (const auto& g : groups_)
        if (g->name == groupName) return g.get();
    return nullptr;
}

double Report::pageWidth() const {
    double mm = orientation == Orientation::Portrait ? paper.widthMm : paper.heightMm;
    return fromMillimetres(mm, unit);
}

double Report::pageHeight() const {
    double mm = orientation == Orientation::Portrait ? paper.heightMm : paper.widthMm;
    return fromMillimetres(mm, unit);
}

double Report::bandWidth() const { return pageWidth() - margins.left - margins.right; }

std::vector<Band*> Report::bands() {
    std::vector<Band*> all{&pageHeader, &title, &columnHeader};
    for (auto& g : groups_) all.push_back(&g->header);
    all.push_back(&detail);
    // Footers run in reverse so that the innermost group closes first: groups A, B give headers A,
    // B and footers B, A.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) all.push_back(&(*it)->footer);
    all.push_back(&summary);
    all.push_back(&pageFooter);
    return all;
}

Element* Report::findElement(std::string_view elementName) {
    for (Band* band : bands())
        if (Element* e = band->find(elementName)) return e;
    return nullptr;
}

// unique_ptr needs the complete Report type to create and delete it, which this file has.
SubReport::SubReport() : report_(std::make_unique<Report>()) {}
SubReport::~SubReport() = default;

}  // namespace report
