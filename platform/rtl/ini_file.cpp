/*
 * Parses ini text into an ordered vector of sections, each holding an ordered vector of key and
 * value pairs, and serves reads and writes from that memory. Loading passes the file's bytes
 * through FromText to SetText; saving renders the vector with Text and writes the result. The
 * typed readers and writers convert to or from a string and go through ReadString and WriteString,
 * so the lookup rules live there. Changes reach the disk only when SaveToFile is called.
 */
#include "platform/rtl/ini_file.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace rtl {

TMemIniFile TMemIniFile::FromText(std::string_view text) {
    TMemIniFile ini;
    ini.SetText(text);
    return ini;
}

TMemIniFile TMemIniFile::LoadFromFile(const std::string& path) {
    // Binary mode turns off line break translation; SetText copes with CRLF, LF and CR itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};  // a missing file is an empty ini, as Delphi's
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Exception("Cannot read ini file " + path);
    return FromText(text.str());
}

void TMemIniFile::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string text = Text();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so one test after it catches a failed open, write or final
    // flush.
    out.close();
    if (!out) throw Exception("Cannot write ini file " + path);
}

void TMemIniFile::SetText(std::string_view text) {
    sections_.clear();
    Section* current = nullptr;
    for (const auto& raw : TStringList::FromText(text)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // A lone "[" fails this test because its last character is not ']', so a header has at
        // least two characters and size() - 2 below cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            // Adding a section may move the elements of sections_, but current is reassigned by
            // the same statement, so no stale pointer is used. A header that repeats an earlier
            // name reopens that section, and the keys below it join the existing ones.
            current = &find_or_add(Trim(std::string_view(line).substr(1, line.size() - 2)));
            continue;
        }
        if (!current) continue;
        // Only the first '=' splits: "a = b = c" gives key "a" and value "b = c". Without any '=',
        // eq is npos, the whole line becomes the key and the value stays empty.
        const auto eq = line.find('=');
        std::string key = Trim(std::string_view(line).substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Trim(std::string_view(line).substr(eq + 1));
        // A repeated key keeps the first value, as lookups find the first.
        bool seen = false;
        for (const auto& e : current->entries) seen = seen || SameText(e.key, key);
        if (!seen) current->entries.push_back({std::move(key), std::move(value)});
    }
}

std::string TMemIniFile::Text() const {
    std::string out;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i) out += "\r\n";
        out += "[" + sections_[i].name + "]\r\n";
        for (const auto& e : sections_[i].entries) out += e.key + "=" + e.value + "\r\n";
    }
    return out;
}

const TMemIniFile::Section* TMemIniFile::find(std::string_view section) const {
    for (const auto& s : sections_)
        if (SameText(s.name, section)) return &s;
    return nullptr;
}

// The reference stays valid only until the next section is added, since push_back may reallocate
// the vector. Sections are added only here, after a failed search, which keeps names unique apart
// from case.
TMemIniFile::Section& TMemIniFile::find_or_add(std::string_view section) {
    for (auto& s : sections_)
        if (SameText(s.name, section)) return s;
    sections_.push_back({std::string(section), {}});
    return sections_.back();
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (SameText(e.key, key)) return e.value;
    // Reached only when the section or the key is missing; a key stored with an empty value
    // returns that empty value instead.
    return std::string(fallback);
}

std::int64_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int64_t fallback) const {
    // The fallback goes to the conversion, not to ReadString, because a stored value that does not
    // parse must yield it too.
    return StrToIntDef(ReadString(section, key, ""), fallback);
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return StrToBoolDef(ReadString(section, key, ""), fallback);
}

double TMemIniFile::ReadFloat(std::string_view section, std::string_view key,
                              double fallback) const {
    static const FormatSettings invariant = FormatSettings::Invariant();
    const std::string text = ReadString(section, key, "");
    double v;
    if (TryStrToFloat(text, v, invariant)) return v;
    // Works on a copy because the static settings are shared by all calls. The point is tried
    // first, so a text both settings accept is read with the point.
    FormatSettings comma = invariant;
    comma.DecimalSeparator = ',';
    return TryStrToFloat(text, v, comma) ? v : fallback;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    Section& s = find_or_add(section);
    for (auto& e : s.entries)
        if (SameText(e.key, key)) {
            // Only the value changes: the entry keeps its place and the spelling the key was first
            // stored with.
            e.value = std::string(value);
            return;
        }
    s.entries.push_back({std::string(key), std::string(value)});
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TMemIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    // Fixed settings keep the written text independent of the user's locale and match those
    // ReadFloat tries first.
    static const FormatSettings invariant = FormatSettings::Invariant();
    WriteString(section, key, FloatToStr(value, invariant));
}

bool TMemIniFile::SectionExists(std::string_view section) const { return find(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (SameText(e.key, key)) return true;
    return false;
}

std::vector<std::string> TMemIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const auto& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    // An unknown section gives an empty result, just like a section without keys; SectionExists
    // tells the two apart.
    if (const Section* s = find(section))
        for (const auto& e : s->entries) keys.push_back(e.key);
    return keys;
}

TStringList TMemIniFile::ReadSectionValues(std::string_view section) const {
    TStringList list;
    if (const Section* s = find(section))
        for (const auto& e : s->entries) list.Add(e.key + "=" + e.value);
    return list;
}

void TMemIniFile::EraseSection(std::string_view section) {
    std::erase_if(sections_, [&](const Section& s) { return SameText(s.name, section); });
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
    // The section stays even when its last key goes, so SectionExists remains true and Text still
    // writes its header.
    for (auto& s : sections_)
        if (SameText(s.name, section))
            std::erase_if(s.entries, [&](const Entry& e) { return SameText(e.key, key); });
}

}  // namespace rtl
