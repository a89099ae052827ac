/*
 * Finds, removes and measures a band's elements by walking them in the order they were added.
 */
#include "platform/report/band.hpp"

#include <algorithm>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace report {

bool Band::remove(std::string_view name) {
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [&](const auto& e) { return rtl::SameText(e->name, name); });
    if (it == elements_.end()) return false;
    // Destroys the element too: references from add, find or get dangle afterwards.
    elements_.erase(it);
    return true;
}

Element* Band::find(std::string_view name) const {
    for (const auto& e : elements_)
        if (rtl::SameText(e->name, name)) return e.get();
    return nullptr;
}

double Band::rightmostEdge() const {
    // Starting at 0 keeps the result from going negative, whatever the elements' positions.
    double edge = 0;
    for (const auto& e : elements_) edge = std::max(edge, e->right());
    return edge;
}

void Band::throwMissing(std::string_view name) const {
    throw rtl::Exception("Elemento de relatório não encontrado: " + std::string(name));
}

}  // namespace report
