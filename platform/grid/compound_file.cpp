/*
 * Wraps one named stream in a compound file made of 512-byte sectors. The stream is padded, the
 * sizes of the allocation tables are settled, and then the header, directory and tables are filled
 * in to describe a fixed layout: header, stream, directory, FAT, DIFAT. Sector numbers are
 * computed from that layout before the parts are joined, so the order of the final concatenation
 * must agree with them.
 */
#include "platform/grid/compound_file.hpp"

#include <cstdint>
#include <vector>

#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kEntriesPerSector = kSectorSize / 4;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kHeaderDifat = 109;

// Overwrites bytes in place, so the buffer must already reach past the offset; the same holds for
// put32.
void put16(std::string& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string directory_entry(std::u16string_view name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                            std::uint32_t size) {
    std::string entry(128, '\0');
    // The name field has 64 bytes: 31 UTF-16 units and a terminating zero.
    if (name.size() > 31) throw rtl::Exception("Nome de fluxo longo demais no arquivo composto");
    for (std::size_t i = 0; i < name.size(); ++i) put16(entry, i * 2, static_cast<std::uint16_t>(name[i]));
    // The length is in bytes and includes the terminator: "Workbook" gives (8 + 1) * 2 = 18. An
    // unused entry has 0.
    put16(entry, 64, name.empty() ? 0 : static_cast<std::uint16_t>((name.size() + 1) * 2));
    entry[66] = static_cast<char>(type);
    entry[67] = 1;  // black
    // No left or right sibling, as the root has a single child.
    put32(entry, 68, kFree);
    put32(entry, 72, kFree);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

}  // namespace

std::string build_compound_file(std::u16string_view stream_name, std::string_view stream) {
    std::string data(stream);
    // Streams below the cutoff would have to live in mini sectors. Padding with zeros avoids that
    // second allocation scheme; a 1000-byte stream is recorded as 4096 bytes.
    if (data.size() < kMiniCutoff) data.resize(kMiniCutoff, '\0');
    if (data.size() > 0x7FFFFFFFu) throw rtl::Exception("Planilha grande demais para o formato xls");
    const auto size = static_cast<std::uint32_t>(data.size());
    const std::uint32_t stream_sectors = (size + kSectorSize - 1) / kSectorSize;
    // Fills the last sector. The size taken above stays without this filling, and the directory
    // records that size.
    data.resize(static_cast<std::size_t>(stream_sectors) * kSectorSize, '\0');

    // Sectors: the stream, one directory sector, the FAT, the DIFAT beyond
    // the header's 109 entries. The FAT must also describe itself.
    std::uint32_t fat_sectors = 1;
    std::uint32_t difat_sectors = 0;
    // Adding table sectors can call for more table sectors, so the counts are recomputed until
    // they stop changing. With 127 stream sectors the first total is 129, which needs 2 FAT
    // sectors; the next total, 130, still needs 2.
    for (;;) {
        const std::uint32_t total = stream_sectors + 1 + fat_sectors + difat_sectors;
        const std::uint32_t need_fat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        // A DIFAT sector lists 127 FAT sectors and keeps its last entry for the link, so the
        // division by 127 rounds up: 110 FAT sectors need 1, 237 need 2.
        const std::uint32_t need_difat =
            need_fat > kHeaderDifat ? (need_fat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
        if (need_fat == fat_sectors && need_difat == difat_sectors) break;
        fat_sectors = need_fat;
        difat_sectors = need_difat;
    }
    const std::uint32_t directory = stream_sectors;
    const std::uint32_t first_fat = directory + 1;
    const std::uint32_t first_difat = first_fat + fat_sectors;

    std::vector<std::uint32_t> fat(static_cast<std::size_t>(fat_sectors) * kEntriesPerSector, kFree);
    // The stream lies in consecutive sectors, so each entry names the next one and the last ends
    // the chain. Entries past the file's end stay free.
    for (std::uint32_t s = 0; s < stream_sectors; ++s) fat[s] = s + 1 < stream_sectors ? s + 1 : kEndOfChain;
    fat[directory] = kEndOfChain;
    for (std::uint32_t s = 0; s < fat_sectors; ++s) fat[first_fat + s] = kFatSector;
    for (std::uint32_t s = 0; s < difat_sectors; ++s) fat[first_difat + s] = kDifatSector;

    std::string header(kSectorSize, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i) header[static_cast<std::size_t>(i)] = static_cast<char>(signature[i]);
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);  // 512-byte sectors
    put16(header, 32, 6);  // 64-byte mini sectors
    put32(header, 44, fat_sectors);
    put32(header, 48, directory);
    put32(header, 56, kMiniCutoff);
    // No mini sectors are used, so their table has an empty chain and a count of 0.
    put32(header, 60, kEndOfChain);
    put32(header, 64, 0);
    put32(header, 68, difat_sectors > 0 ? first_difat : kEndOfChain);
    put32(header, 72, difat_sectors);
    for (std::uint32_t i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < fat_sectors ? first_fat + i : kFree);

    // Child 1 is the index of the stream's entry, which must therefore come second. The root has
    // no mini stream, hence no start sector and size 0.
    std::string dir = directory_entry(u"Root Entry", 5, 1, kEndOfChain, 0);
    // Starts at sector 0, because sectors are counted from the end of the header.
    dir += directory_entry(stream_name, 2, kFree, 0, size);
    // Two unused entries fill the directory sector: 4 * 128 = 512 bytes.
    dir += directory_entry(u"", 0, kFree, 0, 0);
    dir += directory_entry(u"", 0, kFree, 0, 0);

    std::string fat_bytes(fat.size() * 4, '\0');
    for (std::size_t i = 0; i < fat.size(); ++i) put32(fat_bytes, i * 4, fat[i]);

    std::string difat_bytes(static_cast<std::size_t>(difat_sectors) * kSectorSize, '\0');
    for (std::uint32_t d = 0; d < difat_sectors; ++d) {
        const std::size_t base = static_cast<std::size_t>(d) * kSectorSize;
        for (std::uint32_t i = 0; i < kEntriesPerSector - 1; ++i) {
            // Continues after the header's 109 entries: the first DIFAT sector starts at FAT
            // sector 109, the second at 236.
            const std::uint32_t fat_index = kHeaderDifat + d * (kEntriesPerSector - 1) + i;
            put32(difat_bytes, base + i * 4, fat_index < fat_sectors ? first_fat + fat_index : kFree);
        }
        put32(difat_bytes, base + (kEntriesPerSector - 1) * 4, d + 1 < difat_sectors ? first_difat + d + 1 : kEndOfChain);
    }
    return header + data + dir + fat_bytes + difat_bytes;
}

}  // namespace grid
