// db/INVENTORY.md is the checked list of the schema: every object it lists
// must exist in the template with every column it lists.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string kind;
    std::string name;
    std::vector<std::string> columns;
};

std::vector<Entry> read_inventory() {
    std::ifstream in(std::string(DOVR_SOURCE_DIR) + "/db/INVENTORY.md");
    EXPECT_TRUE(in.good()) << "db/INVENTORY.md not found";
    std::vector<Entry> entries;
    const std::regex object_line(R"(^- \[x\] (table|view|sequence) `([a-z0-9_]+\.[a-z0-9_]+)`.*)");
    const std::regex columns_line(R"(^  columns: (.*)$)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, object_line)) {
            entries.push_back({m[1], m[2], {}});
        } else if (std::regex_match(line, m, columns_line) && !entries.empty()) {
            std::stringstream list(m[1].str());
            std::string col;
            while (std::getline(list, col, ',')) {
                col.erase(0, col.find_first_not_of(' '));
                entries.back().columns.push_back(col);
            }
        }
    }
    return entries;
}

TEST(Inventory, EveryListedObjectAndColumnExists) {
    const auto entries = read_inventory();
    ASSERT_GT(entries.size(), 150u);
    auto& db = testsupport::database();
    // Every relation of the ERP schemas as "kind name", and every column as "name.column".
    const auto relations = db.column(
        "SELECT CASE c.relkind WHEN 'r' THEN 'table' WHEN 'v' THEN 'view' ELSE 'sequence' END || ' ' ||"
        "       n.nspname || '.' || c.relname"
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname LIKE 'zavro%' AND c.relkind IN ('r', 'v', 'S')");
    const auto columns = db.column(
        "SELECT n.nspname || '.' || c.relname || '.' || a.attname"
        "  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname LIKE 'zavro%' AND a.attnum > 0 AND NOT a.attisdropped");
    const std::set<std::string> have_rel(relations.begin(), relations.end());
    const std::set<std::string> have_col(columns.begin(), columns.end());
    for (const auto& e : entries) {
        EXPECT_TRUE(have_rel.count(e.kind + " " + e.name)) << e.kind << " " << e.name << " missing";
        for (const auto& col : e.columns)
            EXPECT_TRUE(have_col.count(e.name + "." + col)) << e.name << "." << col << " missing";
    }
}

TEST(Inventory, GroupRoleMayUseEveryListedObject) {
    auto& db = testsupport::database();
    for (const auto& e : read_inventory()) {
        const std::string priv = e.kind == "sequence" ? "USAGE" : "SELECT";
        const std::string fn = e.kind == "sequence" ? "has_sequence_privilege" : "has_table_privilege";
        const auto ok = db.column("SELECT " + fn + "('zavro_user', " + testsupport::quote_literal(e.name) + ", '" +
                                  priv + "')");
        EXPECT_EQ(ok, (std::vector<std::string>{"t"})) << e.name;
    }
}

}  // namespace
