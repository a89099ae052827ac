/*
 * Picks one of three statement texts by update kind, turns its named parameters into bound values
 * asked from a callback, and runs it on the database. The same parameter parser also finds the key
 * columns. Both paths read the SQL text anew at each call, so edits to the lists take effect at
 * once.
 */
#include "platform/data/update_sql.hpp"

#include <cstdlib>

#include "platform/data/database.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/params.hpp"
#include "platform/data/sql_params.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

rtl::TStringList& TUpdateSQL::SQL(UpdateKind kind) {
    switch (kind) {
        case UpdateKind::Insert: return InsertSQL;
        case UpdateKind::Delete: return DeleteSQL;
        case UpdateKind::Modify: break;
    }
    return ModifySQL;
}

long long TUpdateSQL::Apply(TDatabase& database, UpdateKind kind, const ValueSource& values) {
    std::string text = SQL(kind).Text();
    if (IsOnlyComments(text)) return 0;
    ParsedSql parsed = ParseSqlParams(text);
    PgParamValues bound;
    for (const std::string& name : parsed.names) {
        TParam p(name);
        // A source type of Unknown leaves the parameter the type it already has.
        if (auto v = values(name)) {
            p.Value(v->first);
            if (v->second == FieldType::String && v->first.type() == rtl::VarType::String)
                p.DataType = FieldType::String;
            else if (v->second != FieldType::Unknown)
                p.DataType = v->second;
        } else {
            p.Clear();
        }
        bound.Add(p);
    }
    bound.Finish();
    PgResultPtr result = database.Execute(parsed.text, &bound);
    // Reached only when Execute did not throw, so failed statements are not counted.
    ++executed_;
    // An empty count, as for a command that reports no rows, gives 0.
    const char* n = PQcmdTuples(result.get());
    return n && *n ? std::atoll(n) : 0;
}

std::string TUpdateSQL::KeyFieldNames() const {
    std::string out;
    // The delete statement is read only when the modify one names no OLD_ column; a bare OLD_ is
    // skipped.
    for (const rtl::TStringList* list : {&ModifySQL, &DeleteSQL}) {
        for (const std::string& name : ParseSqlParams(list->Text()).names) {
            if (name.size() > 4 && rtl::SameText(name.substr(0, 4), "OLD_")) {
                std::string key = name.substr(4);
                bool seen = false;
                size_t start = 0;
                // Compares whole entries, ignoring case, so ID is still added after ID_A.
                while (start <= out.size()) {
                    size_t end = out.find(';', start);
                    if (end == std::string::npos) end = out.size();
                    if (rtl::SameText(out.substr(start, end - start), key)) seen = true;
                    start = end + 1;
                }
                if (!seen) out += (out.empty() ? "" : ";") + key;
            }
        }
        if (!out.empty()) break;
    }
    return out;
}

}  // namespace data
