/*
 * Keeps an ordered vector of lines and presents it as CRLF text, as name=value pairs or as a
 * delimited list with quoting. All these forms share the one vector, so what is set through one
 * can be read through another. While the sorted flag is on, Add searches for the right place,
 * SetText and SetCommaText sort after loading, and Insert and SetStrings throw. Lookups by line or
 * name are linear and ignore case, whether the list is sorted or not.
 */
#include "platform/rtl/string_list.hpp"

#include <algorithm>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace rtl {
namespace {

bool needs_quotes(std::string_view item, char delimiter) {
    if (item.empty()) return true;  // "" keeps an empty item apart from no item
    return std::any_of(item.begin(), item.end(), [&](char c) {
        // Everything up to the space counts as blank, so tabs and line breaks force quotes too.
        // The unsigned cast keeps UTF-8 bytes from 0x80 up from comparing as negative, and so as
        // blanks, where char is signed.
        return c == delimiter || c == '"' || static_cast<unsigned char>(c) <= ' ';
    });
}

std::string quoted(std::string_view item) {
    std::string out = "\"";
    for (char c : item) {
        out.push_back(c);
        // Doubling lets SetCommaText tell an inner quote from the closing one: a"b becomes "a""b".
        if (c == '"') out.push_back('"');
    }
    out.push_back('"');
    return out;
}

// A sorted list orders its lines as a Brazilian reader expects; lines equal
// but for case stay equal, as CompareText finds them.
bool less_text(const std::string& a, const std::string& b) { return CompareTextPortugues(a, b) < 0; }

}  // namespace

TStringList TStringList::FromText(std::string_view text) {
    TStringList list;
    list.SetText(text);
    return list;
}

void TStringList::check_index(std::size_t index) const {
    // The index is unsigned, so a negative number passed by a caller arrives as a huge one and
    // fails here as well.
    if (index >= lines_.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::Strings(std::size_t index) const {
    check_index(index);
    return lines_[index];
}

void TStringList::SetStrings(std::size_t index, std::string value) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    check_index(index);
    lines_[index] = std::move(value);
}

std::size_t TStringList::Add(std::string line) {
    if (sorted_) {
        // upper_bound needs the lines to be in less_text order already. It puts the new line after
        // its equals: adding "a" to "A", "b" returns index 1.
        const auto at = std::upper_bound(lines_.begin(), lines_.end(), line, less_text);
        // Taken before the insert, which invalidates the iterator.
        const auto index = static_cast<std::size_t>(at - lines_.begin());
        lines_.insert(at, std::move(line));
        return index;
    }
    lines_.push_back(std::move(line));
    return lines_.size() - 1;
}

void TStringList::Insert(std::size_t index, std::string line) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    // Differs from check_index by allowing index == size(), the position after the last line.
    if (index > lines_.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void TStringList::Delete(std::size_t index) {
    check_index(index);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TStringList::AddStrings(const TStringList& other) {
    // Going through Add puts the lines in their sorted places when the list is sorted, and
    // otherwise appends them in order.
    for (const auto& line : other.lines_) Add(line);
}

int TStringList::IndexOf(std::string_view line) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (SameText(lines_[i], line)) return static_cast<int>(i);
    return -1;
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    // Lines are gathered in a local vector and moved in at the end, so text may be a view into
    // this list's own lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CRLF pair so that it counts as one break. In "a\r\nb" the break
        // is found at 1, i moves to 2 and the next line starts at 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break after it; after a closing break start equals size() and
    // nothing is added.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    lines_ = std::move(lines);
    if (sorted_) Sort();
}

int TStringList::IndexOfName(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto eq = lines_[i].find('=');
        if (eq != std::string::npos && SameText(std::string_view(lines_[i]).substr(0, eq), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    // An absent name and a name with an empty value look the same here; IndexOfName tells them
    // apart.
    return i < 0 ? std::string() : ValueFromIndex(static_cast<std::size_t>(i));
}

void TStringList::SetValues(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(static_cast<std::size_t>(i));
        return;
    }
    // The whole line is rebuilt, so the name takes the caller's spelling: setting "KEY" to "2"
    // over "key=1" gives "KEY=2".
    std::string line = std::string(name) + "=" + std::string(value);
    if (i >= 0) lines_[static_cast<std::size_t>(i)] = std::move(line);
    else Add(std::move(line));
}

std::string TStringList::Names(std::size_t index) const {
    const std::string& line = Strings(index);
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(std::size_t index) const {
    const std::string& line = Strings(index);
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string TStringList::DelimitedText(char delimiter) const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out.push_back(delimiter);
        // The items "a b" and "c" come out as "a b",c with quotes around the first only, because
        // of its blank.
        out += needs_quotes(lines_[i], delimiter) ? quoted(lines_[i]) : lines_[i];
    }
    return out;
}

std::string TStringList::CommaText() const { return DelimitedText(','); }

void TStringList::SetCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    };
    skip_blanks();
    // Each pass starts on the first character of an item and uses up at least that character or
    // the comma after it, so the loop ends. A comma right at the start therefore gives an empty
    // item.
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            // A quoted item may hold commas and blanks. If the closing quote is missing, the item
            // runs to the end of the text.
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.push_back(text[i++]);
            }
        } else {
            while (i < text.size() && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ')
                item.push_back(text[i++]);
        }
        items.push_back(std::move(item));
        // The comma after an item is optional, as blanks alone also separate: "a b,c" gives three
        // items.
        skip_blanks();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skip_blanks();
            if (i >= text.size()) items.emplace_back();  // "a," ends with an empty item
        }
    }
    lines_ = std::move(items);
    if (sorted_) Sort();
}

void TStringList::SetSorted(bool sorted) {
    // Sorts only when the flag goes from off to on, since a sorted list is taken to be in order;
    // switching it off leaves the lines where they are.
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

// A stable sort keeps lines that compare equal in their earlier order, which agrees with Add
// placing a new line after its equals. The sorted flag is not touched, so a single sort does not
// bind later inserts.
void TStringList::Sort() { std::stable_sort(lines_.begin(), lines_.end(), less_text); }

}  // namespace rtl
