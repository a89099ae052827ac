#pragma once
// Ordered list of text lines with name=value access, as the application's
// parameter lists, SQL texts and memo contents use it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class TStringList {
public:
    TStringList() = default;
    // Lines from a text (see SetText).
    static TStringList FromText(std::string_view text);

    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    // Index checks throw EListError "List index out of bounds (i)".
    const std::string& Strings(std::size_t index) const;
    void SetStrings(std::size_t index, std::string value);
    const std::string& operator[](std::size_t index) const { return Strings(index); }

    std::size_t Add(std::string line);  // returns the new index
    void Insert(std::size_t index, std::string line);  // index == Count() appends
    void Delete(std::size_t index);
    void Clear() { lines_.clear(); }
    void Assign(const TStringList& other) { lines_ = other.lines_; }
    void AddStrings(const TStringList& other);
    // First case-insensitive match, or -1.
    int IndexOf(std::string_view line) const;

    // Lines each followed by CRLF (Delphi's Text: the last line too).
    std::string Text() const;
    // Splits on CRLF, LF or CR; a final line break adds no empty line.
    void SetText(std::string_view text);

    // name=value lines. Names match case-insensitively; the first '=' splits.
    // Values(name) is "" when absent. SetValues with an empty value removes
    // the line (Delphi behaviour); with a new name it appends "name=value".
    std::string Values(std::string_view name) const;
    void SetValues(std::string_view name, std::string_view value);
    // Part before '=' of line index ("" when the line has no '=').
    std::string Names(std::size_t index) const;
    // Part after the first '=' of line index.
    std::string ValueFromIndex(std::size_t index) const;
    int IndexOfName(std::string_view name) const;

    // Comma-separated, each item quoted with " when it is empty or holds a
    // blank, comma or quote (quotes doubled). Setting parses the same form; unquoted
    // items also end at a blank.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    // Like CommaText with any delimiter; items quoted only when needed.
    std::string DelimitedText(char delimiter = ',') const;

    // Keeps the list ordered (case-insensitive, in Portuguese order:
    // CompareTextPortugues) from now on; Add inserts in
    // place. Insert and SetStrings on a sorted list throw EListError.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    void Sort();

    const std::vector<std::string>& lines() const { return lines_; }
    auto begin() const { return lines_.begin(); }
    auto end() const { return lines_.end(); }
    bool operator==(const TStringList& other) const { return lines_ == other.lines_; }

private:
    std::vector<std::string> lines_;
    bool sorted_ = false;
    void check_index(std::size_t index) const;
};

}  // namespace rtl
