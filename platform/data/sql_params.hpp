#pragma once
// Finds the named parameters (:NAME, :1) of a statement and rewrites them to
// libpq's numbered placeholders ($1, $2 ...), so values always travel beside
// the text, never inside it.
//
// Quoted literals ('..', E'..', $tag$..$tag$), quoted identifiers ("..") and
// comments (-- and /* */, nested as PostgreSQL nests them) are copied
// untouched, and so is PostgreSQL's "::" cast. A name is matched without
// regard to case and a name used several times gets one placeholder, so it
// takes one value.
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct ParsedSql {
    std::string text;                 // the statement with $n placeholders
    std::vector<std::string> names;   // distinct names in order of first use, as first spelled
};

ParsedSql ParseSqlParams(std::string_view sql);

// Upper-cases ASCII letters only; the key under which names are compared.
std::string NameKey(std::string_view name);
bool SameName(std::string_view a, std::string_view b);

// True when the text holds nothing but blanks and comments, so there is no
// statement to send at all.
bool IsOnlyComments(std::string_view sql);

}  // namespace data
