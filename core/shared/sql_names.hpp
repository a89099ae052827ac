#pragma once
// Checks on the names the program pastes into SQL text (tables, columns,
// keys, sequences, extra conditions). They are the program's own constants,
// never data; checking them keeps it so: nothing a user typed can reach the
// statement text through them. Data values always travel as parameters.
#include <string_view>

namespace sqlnames {

// A plain unquoted name: a letter or '_' first, then letters, digits, '_'.
bool IsIdentifier(std::string_view name);
// One to three plain names joined by '.' (schema.table, table.column).
bool IsQualifiedIdentifier(std::string_view name);

// Each throws rtl::Exception naming the refused text; blanks around a name
// are allowed.
void RequireIdentifier(std::string_view name);
void RequireQualifiedIdentifier(std::string_view name);
// A comma-separated list of (qualified) names.
void RequireColumnList(std::string_view columns);
// A condition written by the program: it may use names, numbers, operators,
// function calls and :NAME parameters, but no quoted text, quoted name,
// comment, dollar quote, backslash or statement separator, so no value can
// hide in it.
void RequireCondition(std::string_view condition);

// A marker the program writes into its SQL for SubstituiTextoSQL to
// replace: a comment "/*…*/" with nothing inside that ends it early, or a
// plain name between '#' ("#FILTRO#").
bool IsMarker(std::string_view text);
// What SubstituiTextoSQL may look for (a marker or a (qualified) name) and
// what it may put in its place (nothing, a marker, or a fragment
// RequireCondition accepts). Each throws rtl::Exception naming the text.
void RequireReplaceable(std::string_view text);
void RequireReplacement(std::string_view text);

}  // namespace sqlnames
