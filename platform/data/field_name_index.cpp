#include "platform/data/field_name_index.hpp"

#include "platform/data/field.hpp"

namespace data {

namespace {

// In UTF-8 the Latin-1 letters are 0xC3 followed by 0x80..0x9E (upper case)
// or 0xA0..0xBE (lower case), 0x20 apart; 0x97 and 0xB7 are the signs x and
// ÷. Folding a byte needs the byte before it.
inline unsigned char fold(unsigned char c, unsigned char previous) {
    if (previous == 0xC3) return c >= 0xA0 && c <= 0xBE && c != 0xB7 ? static_cast<unsigned char>(c - 0x20) : c;
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

std::uint32_t folded_hash(std::string_view s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    unsigned char previous = 0;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        h = (h ^ fold(c, previous)) * 16777619u;
        // a folded continuation byte must not fold the byte after it
        previous = previous == 0xC3 ? 0 : c;
    }
    return h;
}

}  // namespace

bool SameFieldName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char pa = 0, pb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (fold(x, pa) != fold(y, pb)) return false;
        pa = pa == 0xC3 ? 0 : x;
        pb = pb == 0xC3 ? 0 : y;
    }
    return true;
}

void FieldNameIndex::Clear() { slots_.clear(); }

void FieldNameIndex::Build(const std::vector<TField*>& fields) {
    size_t size = 8;
    while (size < fields.size() * 2) size *= 2;
    slots_.assign(size, Slot{});
    const size_t mask = size - 1;
    for (TField* f : fields) {
        const std::uint32_t h = folded_hash(f->FieldName());
        size_t i = h & mask;
        bool present = false;
        for (; slots_[i].field; i = (i + 1) & mask)
            if (slots_[i].hash == h && SameFieldName(slots_[i].field->FieldName(), f->FieldName())) { present = true; break; }
        if (!present) slots_[i] = Slot{h, f};
    }
}

TField* FieldNameIndex::Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const std::uint32_t h = folded_hash(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask; slots_[i].field; i = (i + 1) & mask)
        if (slots_[i].hash == h && SameFieldName(slots_[i].field->FieldName(), name)) return slots_[i].field;
    return nullptr;
}

}  // namespace data
