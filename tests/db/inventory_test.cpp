// db/INVENTORY.md is the checked list of the schema: every object it lists
// must exist in the template with every column it lists.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Parses the Markdown inventory into entries of kind, qualified name and columns, then holds them
// against the PostgreSQL catalogue. `read_inventory` hands each line to `read_object_line`, which
// accepts a name only if `is_qualified_name` does, and hangs the column lines on the entry before
// them. One test looks each entry up in sets of catalogue names; the other asks the server what
// `zavro_user` may read. Existence is checked one way: an object in the database that the
// inventory lacks goes unnoticed by the first test.
struct Entry {
    std::string kind;
    std::string name;
    std::vector<std::string> columns;
};

// "schema.name", both parts of lower-case letters, digits and underscores.
bool is_qualified_name(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        // Only the first dot is let through, so `a.b.c` fails at index 3.
        if (!word && i != dot) return false;
    }
    return true;
}

// "- [x] kind `schema.name` ..." as an entry with no columns yet.
bool read_object_line(std::string_view line, Entry& entry) {
    constexpr std::string_view checked = "- [x] ";
    if (!line.starts_with(checked)) return false;
    line.remove_prefix(checked.size());
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view kind = line.substr(0, space);
    if (kind != "table" && kind != "view" && kind != "sequence") return false;
    line.remove_prefix(space + 1);
    if (!line.starts_with('`')) return false;
    // The search starts at 1 to skip the opening backtick, so `close - 1` is the length of the
    // name: for `a.b` in backticks, close is 4 and the name has 3 characters.
    const auto close = line.find('`', 1);
    if (close == std::string_view::npos || !is_qualified_name(line.substr(1, close - 1))) return false;
    // Written only once the whole line has passed, and as a whole, so a refused line leaves the
    // entry alone and no columns carry over from the last one.
    entry = {std::string(kind), std::string(line.substr(1, close - 1)), {}};
    return true;
}

std::vector<Entry> read_inventory() {
    std::ifstream in(std::string(DOVR_SOURCE_DIR) + "/db/INVENTORY.md");
    // A fatal ASSERT needs a void function, so a missing file is only recorded here and the result
    // is empty.
    EXPECT_TRUE(in.good()) << "db/INVENTORY.md not found";
    constexpr std::string_view columns_prefix = "  columns: ";
    std::vector<Entry> entries;
    std::string line;
    Entry entry;
    while (std::getline(in, line)) {
        if (read_object_line(line, entry)) {
            entries.push_back(std::move(entry));
        } else if (line.starts_with(columns_prefix) && !entries.empty()) {
            std::stringstream list(line.substr(columns_prefix.size()));
            std::string col;
            while (std::getline(list, col, ',')) {
                // Drops the blank after each comma: `id, nome` splits into `id` and ` nome`,
                // stored as `nome`. Trailing blanks would stay and break the lookup.
                col.erase(0, col.find_first_not_of(' '));
                entries.back().columns.push_back(col);
            }
        }
    }
    return entries;
}

TEST(Inventory, EveryListedObjectAndColumnExists) {
    const auto entries = read_inventory();
    // Without this floor, a change of the file's format that made the parser skip its lines would
    // leave the loop with nothing to check, and the test would pass.
    ASSERT_GT(entries.size(), 150u);
    auto& db = testsupport::database();
    // Every relation of the ERP schemas as "kind name", and every column as "name.column".
    const auto relations = db.column(
        "SELECT CASE c.relkind WHEN 'r' THEN 'table' WHEN 'v' THEN 'view' ELSE 'sequence' END || ' ' ||"
        "       n.nspname || '.' || c.relname"
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname LIKE 'zavro%' AND c.relkind IN ('r', 'v', 'S')");
    // System columns have a negative `attnum`, and a dropped column keeps its row in
    // `pg_attribute`; both are filtered out.
    const auto columns = db.column(
        "SELECT n.nspname || '.' || c.relname || '.' || a.attname"
        "  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname LIKE 'zavro%' AND a.attnum > 0 AND NOT a.attisdropped");
    const std::set<std::string> have_rel(relations.begin(), relations.end());
    const std::set<std::string> have_col(columns.begin(), columns.end());
    for (const auto& e : entries) {
        // The kind is part of the key, so a view listed as a table fails.
        EXPECT_TRUE(have_rel.count(e.kind + " " + e.name)) << e.kind << " " << e.name << " missing";
        for (const auto& col : e.columns)
            EXPECT_TRUE(have_col.count(e.name + "." + col)) << e.name << "." << col << " missing";
    }
}

// The application role reads every listed column, except the stored
// credentials, which reach the client only through their routines.
TEST(Inventory, ApplicationRoleReadsEveryListedColumnButTheStoredCredentials) {
    const std::set<std::string> credenciais = {"zavro_nfe.parametros.edoc_senha", "zavro_fis.empresa.edoc_senha",
                                               "zavro_mat.integracao_api.senha", "zavro_mat.integracao_api.token"};
    auto& db = testsupport::database();
    std::set<std::string> negadas;
    for (const auto& e : read_inventory()) {
        const std::string nome = testsupport::quote_literal(e.name);
        if (e.kind == "sequence") {
            EXPECT_EQ(db.column("SELECT has_sequence_privilege('zavro_user', " + nome + ", 'USAGE')"),
                      (std::vector<std::string>{"t"}))
                << e.name;
            continue;
        }
        // Joined as quoted literals for the array below. An entry without columns gives `ARRAY[]`,
        // which PostgreSQL accepts only with the `text[]` cast.
        std::string colunas;
        for (const auto& col : e.columns) colunas += (colunas.empty() ? "" : ", ") + testsupport::quote_literal(col);
        // a row per column the role may not read, and one more when it reads none
        for (const auto& negada :
             db.column("SELECT " + nome + " || '.' || c FROM unnest(ARRAY[" + colunas + "]::text[]) c"
                       " WHERE NOT has_column_privilege('zavro_user', " + nome + ", c, 'SELECT')"
                       " UNION ALL SELECT " + nome + " WHERE NOT has_any_column_privilege('zavro_user', " + nome +
                       ", 'SELECT')"))
            negadas.insert(negada);
    }
    // Equality works both ways: another unreadable column fails, and so does a credential that
    // becomes readable.
    EXPECT_EQ(negadas, credenciais);
}

}  // namespace
