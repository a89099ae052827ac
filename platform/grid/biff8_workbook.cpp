/*
 * Turns one sheet into the bytes of a BIFF8 "Workbook" stream: length-prefixed records,
 * little-endian, the workbook globals first and the sheet after them. The cells are encoded into a
 * side buffer first, because encoding them fills the tables of number formats, cell formats and
 * shared strings that the globals must hold. The globals are then written from those tables, the
 * sheet's offset is patched into them, and the cell buffer is appended to the sheet's part. Cells
 * point to their format and text by index, so the order in which the tables are written must match
 * the numbers handed out earlier.
 */
#include "platform/grid/biff8_workbook.hpp"

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/utf8.hpp"

namespace grid {

namespace {

constexpr std::size_t kMaxRecordData = 8224;
// Counted in UTF-16 units, so a character beyond the basic plane takes two of them.
constexpr std::size_t kMaxCellText = 32767;  // what a spreadsheet cell holds
constexpr std::uint16_t kFirstCustomFormat = 164;
constexpr std::uint16_t kFirstCellXf = 16;  // 0..14 style formats, 15 the default cell format

void add16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Shifting instead of copying memory gives little-endian output whatever the host's byte order is.
void add32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The memcpy takes the double's bit pattern without an aliasing cast; the shifts then fix the byte
// order.
void add_double(std::string& out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// UTF-8 to UTF-16, with a surrogate pair for code points from 0x10000 up. U+1F600 leaves 0xF600
// after the subtraction, which gives 0xD83D and 0xDE00.
std::u16string utf16(std::string_view text) {
    std::u16string out;
    for (char32_t cp : rtl::utf8::decode(text)) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void add_utf16(std::string& out, const std::u16string& text) {
    for (char16_t ch : text) add16(out, static_cast<std::uint16_t>(ch));
}

// A string with a 1-byte (short) or 2-byte length, stored as UTF-16.
std::string unicode_string(std::string_view text, bool short_length) {
    std::u16string wide = utf16(text);
    const std::size_t limit = short_length ? 255 : 65535;
    // Longer text is cut here so that the count written below cannot wrap in its 1 or 2 bytes.
    if (wide.size() > limit) wide.resize(limit);
    std::string out;
    if (short_length) out.push_back(static_cast<char>(wide.size()));
    else add16(out, static_cast<std::uint16_t>(wide.size()));
    out.push_back(1);  // UTF-16
    add_utf16(out, wide);
    return out;
}

class Stream {
public:
    // A record is a 2-byte type, a 2-byte data size and the data. Code that computes positions
    // inside a record must therefore add 4 for this header.
    void record(std::uint16_t type, const std::string& data) {
        add16(bytes_, type);
        add16(bytes_, static_cast<std::uint16_t>(data.size()));
        bytes_ += data;
    }
    std::size_t position() const { return bytes_.size(); }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

std::string bof(std::uint16_t kind) {
    std::string d;
    add16(d, 0x0600);
    add16(d, kind);
    add16(d, 0x0DBB);
    add16(d, 0x07CC);
    add32(d, 0);
    add32(d, 6);
    return d;
}

// The height counts twentieths of a point. Only the weight differs between the two fonts.
std::string font(bool bold) {
    std::string d;
    add16(d, 200);  // 10 points
    add16(d, 0);
    add16(d, 0x7FFF);
    add16(d, bold ? 700 : 400);
    add16(d, 0);
    d.push_back(0);
    d.push_back(0);
    d.push_back(0);
    d.push_back(0);
    return d + unicode_string("Arial", true);
}

// One XF record of 20 bytes. It holds no number of its own: cells refer to it by its place among
// the XF records, so the writing order is the numbering.
std::string xf(std::uint16_t font_index, std::uint16_t format_index, bool style) {
    std::string d;
    add16(d, font_index);
    add16(d, format_index);
    add16(d, style ? 0xFFF5 : 0x0001);  // locked; a style format has no parent
    d.push_back(0x20);                   // bottom aligned
    d.push_back(0);
    d.push_back(0);
    d.push_back(style ? 0 : static_cast<char>(0xF8));
    add32(d, 0);
    add32(d, 0);
    add16(d, 0x20C0);
    return d;
}

// The shared string table, split over CONTINUE records where it runs past
// a record's size, with the index EXTSST needs.
void write_sst(Stream& stream, const std::vector<std::string>& strings, std::uint32_t total_uses) {
    // One index entry is made for every 8th string, starting with the first.
    constexpr std::uint16_t kBucket = 8;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> index;  // stream position, offset in record
    std::string current;
    add32(current, total_uses);
    add32(current, static_cast<std::uint32_t>(strings.size()));
    std::uint16_t type = 0x00FC;
    // Only the first record is the table itself; from the second flush on, the type is CONTINUE.
    auto flush = [&]() {
        stream.record(type, current);
        current.clear();
        type = 0x003C;
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::u16string wide = utf16(strings[i]);
        // The length and flags never split from the first characters.
        if (current.size() + 5 > kMaxRecordData) flush();
        // The open record is not in the stream yet, so its 4-byte header is added by hand. The
        // first string follows the two 4-byte counts and gets offset 4 + 8 = 12.
        if (i % kBucket == 0)
            index.emplace_back(static_cast<std::uint32_t>(stream.position() + 4 + current.size()),
                               static_cast<std::uint16_t>(4 + current.size()));
        add16(current, static_cast<std::uint16_t>(wide.size()));
        current.push_back(1);
        std::size_t done = 0;
        while (done < wide.size()) {
            // Rounding down keeps a character whole. A first string of 5000 units starts at byte
            // 11, so (8224 - 11) / 2 = 4106 units fit and one byte stays unused; the other 894 go
            // to the CONTINUE record after its flag byte.
            const std::size_t room = (kMaxRecordData - current.size()) / 2;
            if (room == 0) {
                flush();
                current.push_back(1);  // a continued string repeats its flags
                continue;
            }
            const std::size_t take = std::min(room, wide.size() - done);
            add_utf16(current, wide.substr(done, take));
            done += take;
        }
    }
    // Runs for an empty table too, which then holds just its two zero counts.
    flush();
    std::string ext;
    add16(ext, kBucket);
    for (const auto& [position, offset] : index) {
        add32(ext, position);
        add16(ext, offset);
        add16(ext, 0);
    }
    stream.record(0x00FF, ext);
}

}  // namespace

std::string build_biff8_workbook(const ExportSheet& sheet) {
    std::size_t columns = sheet.column_widths.size();
    for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
    // Both limits are checked before any encoding, since row and column numbers are narrowed to 16
    // bits below; row 65536 would come out as row 0.
    if (sheet.rows.size() > 65536) throw rtl::Exception("O formato xls aceita no máximo 65536 linhas");
    if (columns > 256) throw rtl::Exception("O formato xls aceita no máximo 256 colunas");

    // Formats, cell formats and strings the cells use.
    std::map<std::string, std::uint16_t> formats;
    // The map finds an existing combination of format and bold; the list keeps the order of first
    // use, which is the order the XF records are written in.
    std::map<std::pair<std::uint16_t, bool>, std::uint16_t> cell_xfs;
    std::vector<std::pair<std::uint16_t, bool>> xf_list;
    std::map<std::string, std::uint32_t> string_index;
    std::vector<std::string> strings;
    std::uint32_t string_uses = 0;
    // Gives the cell format's index, adding the number format and the combination on first use.
    // Cells that are neither formatted nor bold share the default format, 15.
    auto xf_of = [&](const ExportCell& cell) -> std::uint16_t {
        std::uint16_t format = 0;
        if (!cell.number_format.empty()) {
            auto [it, added] = formats.emplace(cell.number_format, 0);
            // The emplace has already enlarged the map, hence the -1: the first format gets 164,
            // the second 165.
            if (added) it->second = static_cast<std::uint16_t>(kFirstCustomFormat + formats.size() - 1);
            format = it->second;
        }
        if (format == 0 && !cell.bold) return 15;
        auto [it, added] = cell_xfs.emplace(std::make_pair(format, cell.bold), 0);
        if (added) {
            // Taken before the list grows, so the first combination gets 16, right after the 16
            // fixed records.
            it->second = static_cast<std::uint16_t>(kFirstCellXf + xf_list.size());
            xf_list.emplace_back(format, cell.bold);
        }
        return it->second;
    };
    // Gives the text's index in the shared table. Repeats count as uses but are stored once: the
    // cells "A", "B", "A" make 3 uses and 2 strings.
    auto string_of = [&](const std::string& text) {
        if (utf16(text).size() > kMaxCellText)
            throw rtl::Exception("Texto de célula maior que " + std::to_string(kMaxCellText) +
                                 " caracteres não cabe no formato xls");
        ++string_uses;
        auto [it, added] = string_index.emplace(text, static_cast<std::uint32_t>(strings.size()));
        if (added) strings.push_back(text);
        return it->second;
    };

    // The sheet's cell records first: they decide the tables of the globals.
    std::string cells;
    auto cell_record = [&](std::uint16_t type, const std::string& data) {
        add16(cells, type);
        add16(cells, static_cast<std::uint16_t>(data.size()));
        cells += data;
    };
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const ExportCell& cell = sheet.rows[r][c];
            // Empty cells leave no record, so their bold or number format is not written either.
            if (cell.kind == ExportCell::Kind::Empty) continue;
            std::string d;
            add16(d, static_cast<std::uint16_t>(r));
            add16(d, static_cast<std::uint16_t>(c));
            add16(d, xf_of(cell));
            switch (cell.kind) {
            case ExportCell::Kind::Text:
                add32(d, string_of(cell.text));
                cell_record(0x00FD, d);
                break;
            case ExportCell::Kind::Number:
            // A date is stored as a plain number; its number format is what makes it show as a
            // date.
            case ExportCell::Kind::DateTime:
                add_double(d, cell.number);
                cell_record(0x0203, d);
                break;
            case ExportCell::Kind::Boolean:
                d.push_back(cell.boolean ? 1 : 0);
                // The second byte tells a boolean (0) from an error code in this record type.
                d.push_back(0);
                cell_record(0x0205, d);
                break;
            case ExportCell::Kind::Empty: break;
            }
        }
    }

    Stream stream;
    stream.record(0x0809, bof(0x0005));
    {
        std::string d;
        add16(d, 1200);  // UTF-16
        stream.record(0x0042, d);
    }
    {
        std::string d;
        for (std::uint16_t v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) add16(d, v);
        stream.record(0x003D, d);
    }
    {
        std::string d;
        add16(d, 0);  // dates count from 1899-12-30
        stream.record(0x0022, d);
    }
    for (int i = 0; i < 4; ++i) stream.record(0x0031, font(false));
    stream.record(0x0031, font(true));  // index 5: index 4 does not exist in BIFF
    // The map yields formats in text order, not index order. That does no harm because each record
    // carries its own index.
    for (const auto& [text, index] : formats) {
        std::string d;
        add16(d, index);
        stream.record(0x041E, d + unicode_string(text, false));
    }
    for (int i = 0; i < 15; ++i) stream.record(0x00E0, xf(0, 0, true));
    stream.record(0x00E0, xf(0, 0, false));
    // Must follow the 15 style formats and the default one, in list order, or the indexes already
    // encoded in the cells would pick other formats.
    for (const auto& [format, bold] : xf_list) stream.record(0x00E0, xf(bold ? 5 : 0, format, false));
    {
        std::string d;
        add16(d, 0x8000);  // built-in "Normal" on format 0
        d.push_back(0);
        d.push_back(static_cast<char>(0xFF));
        stream.record(0x0293, d);
    }
    // Remembered so that the sheet's offset, unknown until the globals are complete, can be filled
    // in later.
    const std::size_t boundsheet_at = stream.position();
    {
        std::string d;
        add32(d, 0);  // patched below
        d.push_back(0);
        d.push_back(0);
        stream.record(0x0085, d + unicode_string(sheet.name.empty() ? "Plan1" : sheet.name, true));
    }
    write_sst(stream, strings, string_uses);
    stream.record(0x000A, "");

    // Read after the globals' closing record and before the sheet's opening one, so it is exactly
    // where the sheet starts.
    const auto sheet_at = static_cast<std::uint32_t>(stream.position());
    std::string& bytes = stream.bytes();
    // The + 4 skips the record's header; the offset is the first field of its data.
    for (int i = 0; i < 4; ++i) bytes[boundsheet_at + 4 + static_cast<std::size_t>(i)] = static_cast<char>((sheet_at >> (8 * i)) & 0xFF);

    stream.record(0x0809, bof(0x0010));
    {
        std::string d;
        add32(d, 0);
        // The bounds are one past the last row and column. The row bound needs 32 bits because a
        // full sheet gives 65536.
        add32(d, static_cast<std::uint32_t>(sheet.rows.size()));
        add16(d, 0);
        add16(d, static_cast<std::uint16_t>(columns));
        add16(d, 0);
        stream.record(0x0200, d);
    }
    for (std::size_t c = 0; c < sheet.column_widths.size(); ++c) {
        std::string d;
        add16(d, static_cast<std::uint16_t>(c));
        add16(d, static_cast<std::uint16_t>(c));
        // Widths are in 1/256 of a character: 10.5 becomes 2688. The cap of 255 gives 65280, which
        // still fits 16 bits.
        add16(d, static_cast<std::uint16_t>(std::min(255.0, sheet.column_widths[c]) * 256));
        add16(d, 15);
        add16(d, 0);
        add16(d, 0);
        stream.record(0x007D, d);
    }
    bytes += cells;
    // Merges are split so that each record stays under the size limit: 1000 of them take 2 + 1000
    // * 8 = 8002 bytes. Without merges no record is written.
    for (std::size_t first = 0; first < sheet.merges.size(); first += 1000) {
        const std::size_t count = std::min<std::size_t>(1000, sheet.merges.size() - first);
        std::string d;
        add16(d, static_cast<std::uint16_t>(count));
        for (std::size_t m = first; m < first + count; ++m) {
            const auto& merge = sheet.merges[m];
            // The row is written as both first and last row, as a merge here spans columns of a
            // single row.
            add16(d, static_cast<std::uint16_t>(merge.row));
            add16(d, static_cast<std::uint16_t>(merge.row));
            add16(d, static_cast<std::uint16_t>(merge.first_column));
            add16(d, static_cast<std::uint16_t>(merge.last_column));
        }
        stream.record(0x00E5, d);
    }
    {
        std::string d;
        add16(d, 0x06B6);
        add16(d, 0);
        add16(d, 0);
        add32(d, 64);
        add16(d, 0);
        add16(d, 0);
        add32(d, 0);
        stream.record(0x023E, d);
    }
    stream.record(0x000A, "");
    // bytes() returns a reference, so without the move the whole stream would be copied.
    return std::move(stream.bytes());
}

}  // namespace grid
