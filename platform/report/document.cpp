/*
 * Searches a page's placed items front to back in drawing order, so find gives the earliest match;
 * pointers from find and findAll last only until the items vector changes.
 */
#include "platform/report/document.hpp"

namespace report {

const PlacedItem* Page::find(std::string_view name) const {
    for (const auto& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

std::vector<const PlacedItem*> Page::findAll(std::string_view name) const {
    std::vector<const PlacedItem*> found;
    for (const auto& item : items)
        if (item.name == name) found.push_back(&item);
    return found;
}

std::vector<std::string> Page::texts() const {
    std::vector<std::string> all;
    for (const auto& item : items)
        if (item.kind == ItemKind::Text) all.push_back(item.text);
    return all;
}

// Compares whole texts: "Total" is not found in "Total: 5".
bool Page::containsText(std::string_view text) const {
    for (const auto& item : items)
        if (item.kind == ItemKind::Text && item.text == text) return true;
    return false;
}

}  // namespace report
