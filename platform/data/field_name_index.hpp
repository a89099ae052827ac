#pragma once
// Fields found by name without regard to case, as rtl::SameText compares
// (ASCII and the accented Latin-1 letters), and without building any
// string: screens read every field by name on every record.
#include <cstdint>
#include <string_view>
#include <vector>

namespace data {

class TField;

// rtl::SameText without the two upper-case copies.
bool SameFieldName(std::string_view a, std::string_view b);

class FieldNameIndex {
public:
    // Indexes the fields in order; of two fields with one name the first
    // is found, as a scan in order would.
    void Build(const std::vector<TField*>& fields);
    void Clear();
    TField* Find(std::string_view name) const;

private:
    struct Slot {
        std::uint32_t hash = 0;
        TField* field = nullptr;
    };
    std::vector<Slot> slots_;  // open addressing, size a power of two
};

}  // namespace data
