/*
 * Scans SQL from left to right to turn named parameters into numbered placeholders, and tells
 * whether a text holds any statement. At each position skip_length is tried first, so a colon
 * inside a literal, quoted identifier or comment is not taken for a parameter. The rest is copied
 * character by character except for casts and names, and names are looked up by their upper-cased
 * key. An unclosed literal or block comment runs to the end of the text and is copied as it
 * stands.
 */
#include "platform/data/sql_params.hpp"

#include <cctype>

namespace data {

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// Folds the same ASCII letters as NameKey but builds no strings; other bytes, such as those of
// UTF-8 letters, have to match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

namespace {

// Bytes from 0x80 up count as name characters so that UTF-8 names stay whole. The cast to unsigned
// char keeps the argument of std::isalnum in its defined range.
bool is_name_char(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

// Narrower than is_name_char: it tells whether the character before an E or a $ makes that one
// part of a longer word.
bool is_ident_char(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

// Length of the quoted or commented stretch starting at sql[i], or 0 when
// none starts there.
size_t skip_length(std::string_view sql, size_t i) {
    const size_t n = sql.size();
    const char c = sql[i];
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
        size_t j = sql.find('\n', i);
        // The newline is left out of the stretch, so the caller meets it as ordinary text.
        return (j == std::string_view::npos ? n : j) - i;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
        int depth = 0;
        size_t j = i;
        while (j < n) {
            if (sql[j] == '/' && j + 1 < n && sql[j + 1] == '*') { ++depth; j += 2; continue; }
            if (sql[j] == '*' && j + 1 < n && sql[j + 1] == '/') {
                j += 2;
                if (--depth == 0) break;
                continue;
            }
            ++j;
        }
        return j - i;
    }
    if (c == '\'' ) {
        // E'...' literals honour backslash escapes.
        bool backslash = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                         (i < 2 || !is_ident_char(sql[i - 2]));
        size_t j = i + 1;
        while (j < n) {
            // Stepping over two characters keeps a backslashed quote from closing the literal. j
            // can pass n here, so the unclosed case returns n - i rather than using j.
            if (backslash && sql[j] == '\\') { j += 2; continue; }
            if (sql[j] == '\'') {
                if (j + 1 < n && sql[j + 1] == '\'') { j += 2; continue; }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == '"') {
        size_t j = i + 1;
        while (j < n) {
            if (sql[j] == '"') {
                if (j + 1 < n && sql[j + 1] == '"') { j += 2; continue; }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == '$' && (i == 0 || !is_ident_char(sql[i - 1]))) {
        // dollar quote: $$ or $tag$
        size_t j = i + 1;
        while (j < n && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
        // A tag can't begin with a digit, so $1$ opens no quote. An empty tag is allowed, and $f$
        // :x $f$ is one stretch of 10 characters.
        if (j < n && sql[j] == '$' &&
            (j == i + 1 || !std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            std::string_view tag = sql.substr(i, j - i + 1);
            size_t end = sql.find(tag, j + 1);
            return (end == std::string_view::npos ? n : end + tag.size()) - i;
        }
    }
    return 0;
}

}  // namespace

ParsedSql ParseSqlParams(std::string_view sql) {
    ParsedSql out;
    out.text.reserve(sql.size() + 8);
    std::vector<std::string> keys;
    const size_t n = sql.size();
    size_t i = 0;
    while (i < n) {
        if (size_t skip = skip_length(sql, i)) {
            out.text.append(sql.substr(i, skip));
            i += skip;
            continue;
        }
        const char c = sql[i];
        if (c == ':') {
            if (i + 1 < n && sql[i + 1] == ':') {  // cast, kept as written
                out.text.append("::");
                i += 2;
                continue;
            }
            size_t j = i + 1;
            while (j < n && is_name_char(sql[j])) ++j;
            if (j > i + 1) {
                std::string_view name = sql.substr(i + 1, j - i - 1);
                std::string key = NameKey(name);
                // keys and out.names grow together, so one index serves both. In a = :id OR b =
                // :ID OR c = :x the placeholders are $1, $1 and $2, and names holds id and x.
                size_t index = 0;
                while (index < keys.size() && keys[index] != key) ++index;
                if (index == keys.size()) {
                    keys.push_back(key);
                    out.names.emplace_back(name);
                }
                out.text += '$';
                out.text += std::to_string(index + 1);
                i = j;
                continue;
            }
        }
        out.text += c;
        ++i;
    }
    return out;
}

bool IsOnlyComments(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        // Semicolons count as blank too, so a text such as ; -- done holds no statement.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ';') { ++i; continue; }
        if ((c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') ||
            (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*')) {
            // The test above has matched a comment opening, so the length is at least 2 and the
            // loop moves on.
            i += skip_length(sql, i);
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace data
