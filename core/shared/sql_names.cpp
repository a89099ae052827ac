/*
 * Decides whether a piece of SQL text is a plain name, a dotted name, a column list, a condition
 * or a marker. The yes-or-no tests judge the exact text, while the name and list checks that throw
 * trim blanks around each name first. The throwing checks return nothing and change nothing, so a
 * caller must run them before it pastes its own text into a statement.
 */
#include "core/shared/sql_names.hpp"

#include <string>

#include "platform/rtl/exceptions.hpp"

namespace sqlnames {
namespace {

constexpr std::size_t kMaxNameLength = 63;  // the server's limit

// ASCII letters only: a name with an accented letter is refused.
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// what: the refused kind with its adjective ("Nome inválido").
[[noreturn]] void refuse(const char* what, std::string_view text) {
    throw rtl::Exception(std::string(what) + " no comando SQL: \"" + std::string(text) + "\"");
}

}  // namespace

bool IsIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || !is_letter(name.front())) return false;
    for (char c : name)
        if (!is_letter(c) && !is_digit(c)) return false;
    return true;
}

bool IsQualifiedIdentifier(std::string_view name) {
    int parts = 0;
    while (true) {
        const auto dot = name.find('.');
        // For the last part dot is npos and substr takes all that is left. An empty part, as in
        // "a..b" or "a.", fails in IsIdentifier.
        if (!IsIdentifier(name.substr(0, dot))) return false;
        if (++parts > 3) return false;
        if (dot == std::string_view::npos) return true;
        name.remove_prefix(dot + 1);
    }
}

void RequireIdentifier(std::string_view name) {
    if (!IsIdentifier(trimmed(name))) refuse("Nome inválido", name);
}

void RequireQualifiedIdentifier(std::string_view name) {
    if (!IsQualifiedIdentifier(trimmed(name))) refuse("Nome inválido", name);
}

void RequireColumnList(std::string_view columns) {
    std::string_view rest = columns;
    while (true) {
        const auto comma = rest.find(',');
        // Entries must be bare names, so "*", "MAX(X)" or an alias is refused, and so is the empty
        // entry a trailing comma leaves.
        if (!IsQualifiedIdentifier(trimmed(rest.substr(0, comma)))) refuse("Lista de colunas inválida", columns);
        if (comma == std::string_view::npos) return;
        rest.remove_prefix(comma + 1);
    }
}

void RequireCondition(std::string_view condition) {
    if (trimmed(condition).empty()) refuse("Condição inválida", condition);
    for (std::size_t i = 0; i < condition.size(); ++i) {
        const char c = condition[i];
        // The '\0' after the last character matches no pair, so a single '-', '/' or '*' passes.
        const char next = i + 1 < condition.size() ? condition[i + 1] : '\0';
        const bool forbidden = c == '\'' || c == '"' || c == ';' || c == '\\' || c == '$' || c == '`' ||
                               (c == '-' && next == '-') || (c == '/' && next == '*') ||
                               (c == '*' && next == '/');
        if (forbidden) refuse("Condição inválida", condition);
    }
}

bool IsMarker(std::string_view text) {
    if (text.size() >= 4 && text.starts_with("/*") && text.ends_with("*/"))
        return text.substr(2, text.size() - 4).find("*/") == std::string_view::npos;
    return text.size() >= 3 && text.front() == '#' && text.back() == '#' &&
           IsIdentifier(text.substr(1, text.size() - 2));
}

void RequireReplaceable(std::string_view text) {
    if (!IsMarker(text) && !IsQualifiedIdentifier(text)) refuse("Marcador inválido", text);
}

void RequireReplacement(std::string_view text) {
    if (trimmed(text).empty() || IsMarker(text)) return;
    RequireCondition(text);
}

}  // namespace sqlnames
