/*
 * Keeps an in-memory table rectangular: a row whose value count differs from the field count
 * throws before it is stored, and at() makes reads outside the table throw.
 */
#include "platform/grid/row_source.hpp"

#include <stdexcept>

namespace grid {

MemoryRows& MemoryRows::add(std::vector<rtl::Variant> row) {
    if (row.size() != fields_.size())
        throw std::invalid_argument("Linha com " + std::to_string(row.size()) + " valores para " +
                                    std::to_string(fields_.size()) + " campos");
    rows_.push_back(std::move(row));
    return *this;
}

rtl::Variant MemoryRows::value(int record, int field) const {
    return rows_.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
}

}  // namespace grid
