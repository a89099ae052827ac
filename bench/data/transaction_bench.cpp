// Statements inside a transaction, and a key list into ZAVRO.CLAUSULA_IN,
// side by side with a libpq program doing the same work.
//   - 10,000 opens of one row by key, every value converted; libpq runs them
//     bare inside BEGIN/COMMIT, the kit under its savepoint per statement
//     (sent with the statement in one pipeline);
//   - 5,000 updates, the same way;
//   - 13,697 keys into CLAUSULA_IN: libpq inserts an unnest of one bound
//     array, the kit's InsereClausulaIn takes the list (and, once, one
//     insert per key as the list was filled before).
// Each prints the median of per-pair ratios kit / libpq. Measure a Release build.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/data/bench_support.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"

namespace {

// Both sides run over this one session, since bench_rows is a temporary table that no other
// connection can see.
PGconn* g_conn = nullptr;
// Opens and updates use ids 1 to these counts, well inside the 100,000 rows created, so each id
// finds its row.
constexpr int kOpens = 10000, kUpdates = 5000, kKeys = 13697;
const char* kOne =
    "SELECT id, n1, n2, n3, n4, n5, i1, i2, s1, s2, s3, s4, s5, d1, d2, dia, ativo, obs FROM bench_rows WHERE id = $1";

// The statement receives 1 to count and uses it as the row id. Only BEGIN and COMMIT go through
// exec_or_die, which ends the program on an error.
void raw_in_transaction(const std::function<void(int)>& statement, int count) {
    bench::exec_or_die(g_conn, "BEGIN");
    for (int i = 1; i <= count; ++i) statement(i);
    bench::exec_or_die(g_conn, "COMMIT");
}

// The id travels as text with no declared type, so the server infers it from the comparison with
// id. The final 0 asks for text results, the form convert_value parses.
void raw_open(int id) {
    const std::string key = std::to_string(id);
    const char* values[] = {key.c_str()};
    PGresult* r = PQexecParams(g_conn, kOne, 1, nullptr, values, nullptr, nullptr, 0);
    bench::Sink sink;
    // Reads row 0 without looking at the row count, so the id must exist in bench_rows.
    for (int c = 0; c < PQnfields(r); ++c) bench::convert_value(r, 0, c, bench::kind_of(PQftype(r, c)), sink);
    sink.done();
    PQclear(r);
}

// 0.01 is the smallest step n1 can hold as numeric(15,2), so each update really changes the row:
// 1.25 becomes 1.26 for id 1.
void raw_update(int id) {
    const std::string key = std::to_string(id);
    const char* values[] = {"0.01", key.c_str()};
    PQclear(PQexecParams(g_conn, "UPDATE bench_rows SET n1 = n1 + $1 WHERE id = $2", 2, nullptr, values, nullptr,
                         nullptr, 0));
}

void kit_in_transaction(data::TDatabase& db, const std::function<void(int)>& statement, int count) {
    db.StartTransaction();
    for (int i = 1; i <= count; ++i) statement(i);
    db.Commit();
}

// DataType picks the accessor, so each value reaches the Sink as a double, bool or string,
// matching what convert_value does for raw_open.
void read_fields(data::TQuery& q) {
    bench::Sink sink;
    for (int c = 0; c < q.FieldCount(); ++c) {
        const data::TField& f = q.Fields(c);
        switch (f.DataType()) {
        case data::FieldType::Float: sink.number(f.AsFloat()); break;
        case data::FieldType::DateTime: sink.number(f.AsDateTime()); break;
        case data::FieldType::Boolean: sink.number(f.AsBoolean()); break;
        default: sink.string(f.AsString()); break;
        }
    }
    sink.done();
}

// Builds the array literal {3,6,9,...,41091}: multiples of 3, with a comma before every key but
// the first.
std::string key_array() {
    std::string out = "{";
    for (int k = 1; k <= kKeys; ++k) out += (k > 1 ? "," : "") + std::to_string(k * 3);
    return out + "}";
}

}  // namespace

int main() {
    // Declared first so that it is destroyed last: a cloned database is dropped only after
    // PQfinish has closed the session using it.
    bench::Database database;
    if (!database.usable_or_say_why()) return 2;
    g_conn = database.connect();
    bench::create_rows(g_conn);
    bench::note_build();
    {
        data::TDatabase db("Data_Base");
        db.SetHandle(g_conn);

        data::TQuery open(db);
        // Swaps the two characters $1 for the named parameter, giving "WHERE id = :id"; the rest
        // of the statement stays identical on both sides.
        open.SQL.Add(std::string(kOne).replace(std::string(kOne).find("$1"), 2, ":id"));
        data::TQuery update(db);
        update.SQL.Add("UPDATE bench_rows SET n1 = n1 + :v WHERE id = :id");
        std::printf("statements inside one transaction\n");
        bench::side_by_side(
            "10,000 opens of one row, every value read", 5, [] { raw_in_transaction(raw_open, kOpens); },
            [&] {
                kit_in_transaction(db,
                                   [&](int id) {
                                       // The id is bound before Open, and Close ends each round so
                                       // the next id starts from a closed query.
                                       open.ParamByName("id").AsInteger(id);
                                       open.Open();
                                       read_fields(open);
                                       open.Close();
                                   },
                                   kOpens);
            },
            1.3);
        // Both sides update ids 1 to 5,000. With the untimed run and five pairs, each row is
        // updated twelve times, so id 1 goes from 1.25 to 1.37.
        bench::side_by_side("5,000 updates", 5, [] { raw_in_transaction(raw_update, kUpdates); },
                            [&] {
                                kit_in_transaction(db,
                                                   [&](int id) {
                                                       update.ParamByName("v").AsFloat(0.01);
                                                       update.ParamByName("id").AsInteger(id);
                                                       update.ExecSQL();
                                                   },
                                                   kUpdates);
                            },
                            1.3);
        const long long before = db.RoundTrips();
        // Only id is bound here; v keeps the 0.01 left by the timed runs.
        kit_in_transaction(db, [&](int id) { update.ParamByName("id").AsInteger(id); update.ExecSQL(); }, 100);
        std::printf("round trips for 100 updates in a transaction (with BEGIN and COMMIT): %lld\n",
                    db.RoundTrips() - before);

        if (database.has_schema()) {
            std::vector<rtl::Variant> keys;
            // The same multiples of 3 as key_array, built outside the timing so that neither side
            // is charged for preparing its list.
            for (int k = 1; k <= kKeys; ++k) keys.emplace_back(k * 3);
            const std::string array = key_array();
            std::printf("a key list of %d keys into ZAVRO.CLAUSULA_IN\n", kKeys);
            bench::side_by_side(
                "the list in one statement", 7,
                [&] {
                    // Clears list 0 first; otherwise each run would add another 13,697 rows to
                    // those of the run before.
                    bench::exec_or_die(g_conn, "DELETE FROM zavro.clausula_in WHERE chave = 0");
                    const char* values[] = {array.c_str()};
                    // The cast gives the parameter its type, and unnest turns the array into one
                    // row per key, each with chave 0.
                    PQclear(PQexecParams(g_conn,
                                         "INSERT INTO zavro.clausula_in (chave, numero) SELECT 0, unnest($1::numeric[])",
                                         1, nullptr, values, nullptr, nullptr, 0));
                },
                [&] {
                    U_ZAVRO::LimpaClausulaIn(0);
                    U_ZAVRO::InsereClausulaIn(0, keys);
                },
                1.3);
            // Timed once, with no libpq counterpart, so it yields a plain time and no ratio or
            // limit.
            const double one_by_one = bench::millis([&] {
                U_ZAVRO::LimpaClausulaIn(0);
                for (const rtl::Variant& k : keys) U_ZAVRO::InsereClausulaIn(0, k);
            });
            std::printf("the same list one insert per key (as it was filled before): %.1f ms\n", one_by_one);
        } else {
            std::printf("CLAUSULA_IN: skipped (needs the application's schema: run under scripts/with-test-cluster)\n");
        }
        // Detaches the connection while db still exists, because main opened it and closes it
        // itself below.
        db.SetHandle(nullptr);
    }
    PQfinish(g_conn);
    return 0;
}
