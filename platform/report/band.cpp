#include "platform/report/band.hpp"

#include <algorithm>
#include <cctype>

#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool Band::remove(std::string_view name) {
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const auto& e) { return sameName(e->name, name); });
    if (it == elements_.end()) return false;
    elements_.erase(it);
    return true;
}

Element* Band::find(std::string_view name) const {
    for (const auto& e : elements_)
        if (sameName(e->name, name)) return e.get();
    return nullptr;
}

double Band::rightmostEdge() const {
    double edge = 0;
    for (const auto& e : elements_) edge = std::max(edge, e->right());
    return edge;
}

void Band::throwMissing(std::string_view name) const {
    throw rtl::Exception("Elemento de relatório não encontrado: " + std::string(name));
}

}  // namespace report
