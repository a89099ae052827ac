#pragma once
// Bands hold elements; groups break the detail rows by a field's value.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/elements.hpp"

namespace report {

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
public:
    explicit Band(BandKind kind) : kind_(kind) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }

    double height = 0;
    bool visible = true;
    // Grows to hold word-wrapped texts (memos); a fixed height otherwise.
    bool stretch = false;
    // Before the band is laid out (may change captions, visibility, formats,
    // colours, even the band's own visibility) and after it was placed.
    std::function<void(Band&)> BeforePrint;
    std::function<void(Band&)> AfterPrint;

    template <class T>
    T& add(std::string name) {
        auto element = std::make_unique<T>();
        element->name = std::move(name);
        T& ref = *element;
        elements_.push_back(std::move(element));
        return ref;
    }
    // Removes the named element; false when there is none.
    bool remove(std::string_view name);

    // Case-insensitive; nullptr when absent.
    Element* find(std::string_view name) const;
    // Throws rtl::Exception when absent or of another type.
    template <class T>
    T& get(std::string_view name) const {
        auto* typed = dynamic_cast<T*>(find(name));
        if (typed == nullptr) throwMissing(name);
        return *typed;
    }

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    bool empty() const { return elements_.empty(); }
    // Right edge of the element reaching furthest right; 0 when empty.
    double rightmostEdge() const;

private:
    [[noreturn]] void throwMissing(std::string_view name) const;

    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
};

class Group {
public:
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    std::string name;
    // The rows belong to one group while this field's text stays the same.
    std::string breakField;
    // Each group after the first starts on a new page. Read at every break,
    // so events may change it while the report runs.
    bool newPage = false;
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
};

}  // namespace report
