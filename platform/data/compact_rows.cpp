#include "platform/data/compact_rows.hpp"

#include <algorithm>
#include <cstring>

namespace data {

namespace {
// Chunks double from a small first one: a statement whose first page is all
// a screen reads touches (and pays for) only the memory its rows take.
constexpr std::size_t kFirstChunk = std::size_t{1} << 14, kChunk = std::size_t{1} << 20;
// A narrow row's ends are two bytes: 15 bits of offset, the top bit null.
constexpr std::uint32_t kNarrowNull = 0x8000u, kNarrowMax = 0x7FFFu;
constexpr std::uint32_t kWideNull = 0x80000000u;
}  // namespace

char* CompactRows::room(std::size_t bytes) {
    used_ = (used_ + 3) & ~std::size_t{3};  // the ends are read as integers
    if (chunks_.empty() || used_ + bytes > chunk_size_) {
        const std::size_t next = chunks_.empty() ? kFirstChunk : std::min(2 * chunk_size_, kChunk);
        chunk_size_ = std::max(bytes, next);
        // left uninitialised: every byte is written before it is read
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunk_size_));
        used_ = 0;
    }
    char* at = chunks_.back().get() + used_;
    used_ += bytes;
    return at;
}

void CompactRows::Append(const PGresult* row) {
    std::size_t text = 0;
    for (int c = 0; c < columns_; ++c) text += static_cast<std::size_t>(PQgetlength(row, 0, c));
    const bool wide = 2 * static_cast<std::size_t>(columns_) + text > kNarrowMax;
    const std::size_t header = (wide ? 4 : 2) * static_cast<std::size_t>(columns_);
    char* block = room(header + text);
    std::size_t end = header;
    for (int c = 0; c < columns_; ++c) {
        const bool null = PQgetisnull(row, 0, c);
        const auto length = static_cast<std::size_t>(PQgetlength(row, 0, c));
        if (length > 0) std::memcpy(block + end, PQgetvalue(row, 0, c), length);
        end += length;
        if (wide) {
            const auto e = static_cast<std::uint32_t>(end) | (null ? kWideNull : 0);
            std::memcpy(block + 4 * static_cast<std::size_t>(c), &e, 4);
        } else {
            const auto e = static_cast<std::uint16_t>(end | (null ? kNarrowNull : 0));
            std::memcpy(block + 2 * static_cast<std::size_t>(c), &e, 2);
        }
    }
    rows_.push_back(block);
    wide_.push_back(wide);
}

CompactRows::Cell CompactRows::cell(int row, int column) const {
    const char* block = rows_[static_cast<std::size_t>(row)];
    const auto c = static_cast<std::size_t>(column);
    std::uint32_t start = 0, end = 0;
    bool null = false;
    if (wide_[static_cast<std::size_t>(row)]) {
        std::uint32_t e = 0;
        std::memcpy(&e, block + 4 * c, 4);
        null = (e & kWideNull) != 0;
        end = e & ~kWideNull;
        if (c == 0) {
            start = static_cast<std::uint32_t>(4 * columns_);
        } else {
            std::memcpy(&e, block + 4 * (c - 1), 4);
            start = e & ~kWideNull;
        }
    } else {
        std::uint16_t e = 0;
        std::memcpy(&e, block + 2 * c, 2);
        null = (e & kNarrowNull) != 0;
        end = e & kNarrowMax;
        if (c == 0) {
            start = static_cast<std::uint32_t>(2 * columns_);
        } else {
            std::memcpy(&e, block + 2 * (c - 1), 2);
            start = e & kNarrowMax;
        }
    }
    if (null) return {"", 0, true};
    return {block + start, static_cast<int>(end - start), false};
}

}  // namespace data
