#pragma once
// Ini text held in memory: "[Section]" headers and "Key=Value" lines.
// Sections and keys match without regard to case and keep their first
// spelling and order; text outside any section, comments (';' or '#') and
// blank lines are dropped when written back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/string_list.hpp"

namespace rtl {

class TMemIniFile {
public:
    TMemIniFile() = default;
    static TMemIniFile FromText(std::string_view text);
    // Loads a file (missing file: empty ini) / writes it back; I/O errors
    // throw Exception. Bytes are kept as they are (no code page conversion).
    static TMemIniFile LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    void SetText(std::string_view text);  // replaces everything
    // "[Section]" CRLF then "Key=Value" CRLF lines, a blank line between sections.
    std::string Text() const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // A value that is not an integer (decimal or 0x hex) gives the fallback.
    std::int64_t ReadInteger(std::string_view section, std::string_view key,
                             std::int64_t fallback) const;
    // Numbers (0 false, others true) and "True"/"False" (StrToBool); anything
    // else, or no key, gives the fallback.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    // Written with "." as the decimal mark; read with "." or ",".
    double ReadFloat(std::string_view section, std::string_view key, double fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int64_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);  // "1"/"0"
    void WriteFloat(std::string_view section, std::string_view key, double value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(std::string_view section) const;  // key names
    TStringList ReadSectionValues(std::string_view section) const;         // Key=Value lines
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);
    void Clear() { sections_.clear(); }

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;

    const Section* find(std::string_view section) const;
    Section& find_or_add(std::string_view section);
};

}  // namespace rtl
