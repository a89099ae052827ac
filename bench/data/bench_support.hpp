#pragma once
// What the data benchmarks share: the connection, the 100,000 x 18 rows,
// conversions a careful libpq program makes (the same C++ types the kit
// gives), and side-by-side timing that alternates the two sides and prints
// the median of the per-pair ratios.
//
// Connection: DOVR_BENCH_CONNINFO, or the DOVR_PG_* variables that
// scripts/with-test-cluster exports. Under the test cluster the benchmark
// works in a database of its own cloned from the schema template (dropped
// at the end); otherwise in the given database, with temporary tables.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline std::string cluster_conninfo(const std::string& dbname) {
    std::string password;
    std::ifstream(env("DOVR_PG_PASSWORD_FILE")) >> password;
    return "host=" + env("DOVR_PG_HOST") + " port=" + env("DOVR_PG_PORT") + " dbname=" + dbname + " user=" +
           env("DOVR_PG_SUPERUSER") + " password=" + password;
}

inline void exec_or_die(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n%s", sql.c_str(), PQerrorMessage(conn));
        std::exit(1);
    }
    PQclear(r);
}

// The database the benchmark works in; cloned from the template under the
// test cluster, so the application's tables are there.
class Database {
public:
    Database() {
        std::string direct = env("DOVR_BENCH_CONNINFO");
        if (!direct.empty()) {
            // scripts/bench-db's database: the ERP schema, filled
            conninfo_ = direct;
            has_schema_ = true;
            return;
        }
        if (env("DOVR_PG_HOST").empty()) return;
        if (!env("DOVR_PG_TEMPLATE").empty()) {
            name_ = "dovr_bench_" + std::to_string(getpid());
            PGconn* admin = connect(cluster_conninfo("postgres"));
            exec_or_die(admin, "CREATE DATABASE " + name_ + " TEMPLATE " + env("DOVR_PG_TEMPLATE"));
            PQfinish(admin);
            conninfo_ = cluster_conninfo(name_);
            has_schema_ = true;
        } else {
            conninfo_ = cluster_conninfo("postgres");
        }
    }
    ~Database() {
        if (name_.empty()) return;
        PGconn* admin = connect(cluster_conninfo("postgres"));
        exec_or_die(admin, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        PQfinish(admin);
    }
    bool usable() const { return !conninfo_.empty(); }
    // usable(), else says on stderr how to give the bench a server.
    bool usable_or_say_why() const {
        if (usable()) return true;
        std::fprintf(stderr, "set DOVR_BENCH_CONNINFO or run under scripts/with-test-cluster\n");
        return false;
    }
    // The application's schema is there (zavro.clausula_in ...).
    bool has_schema() const { return has_schema_; }

    static PGconn* connect(const std::string& conninfo) {
        PGconn* conn = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            std::fprintf(stderr, "%s", PQerrorMessage(conn));
            std::exit(2);
        }
        return conn;
    }
    PGconn* connect() const { return connect(conninfo_); }

private:
    std::string conninfo_;
    std::string name_;
    bool has_schema_ = false;
};

inline const char* kSelect =
    "SELECT id, n1, n2, n3, n4, n5, i1, i2, s1, s2, s3, s4, s5, d1, d2, dia, ativo, obs FROM bench_rows";
inline const char* kColumns[] = {"id", "n1", "n2", "n3", "n4", "n5", "i1", "i2", "s1",
                                 "s2", "s3", "s4", "s5", "d1", "d2", "dia", "ativo", "obs"};

// 100,000 rows x 18 columns of mixed types, in a temporary table of the session.
inline void create_rows(PGconn* conn, int count = 100000) {
    exec_or_die(conn,
                "CREATE TEMP TABLE bench_rows AS SELECT g AS id, (g * 1.25)::numeric(15,2) AS n1, "
                "(g / 7.0)::numeric(15,4) AS n2, (g % 1000)::numeric AS n3, g * 0.001::float8 AS n4, "
                "(g * 3)::numeric(12,3) AS n5, (g % 50)::int AS i1, g::bigint * 10 AS i2, "
                "'CLIENTE ' || g AS s1, md5(g::text) AS s2, 'SP' AS s3, "
                "CASE WHEN g % 3 = 0 THEN NULL ELSE 'Observação ' || g END AS s4, lpad(g::text, 10, '0') AS s5, "
                "timestamp '2026-01-01 08:00:00' + g * interval '1 minute' AS d1, "
                "(timestamp '2020-05-01' + (g % 500) * interval '1 day')::timestamp(0) AS d2, "
                "date '2026-01-01' + (g % 365) AS dia, g % 2 = 0 AS ativo, repeat('x', g % 40) AS obs "
                "FROM generate_series(1, " + std::to_string(count) + ") g");
    exec_or_die(conn, "ALTER TABLE bench_rows ADD PRIMARY KEY (id)");
    exec_or_die(conn, "ANALYZE bench_rows");
}

// ---- what a careful libpq program does with the text of each value

enum class Kind { Number, DateTime, Boolean, Text };

inline Kind kind_of(Oid oid) {
    switch (oid) {
    case 20: case 21: case 23: case 700: case 701: case 1700: return Kind::Number;
    case 16: return Kind::Boolean;
    case 1082: case 1114: case 1184: return Kind::DateTime;
    default: return Kind::Text;
    }
}

inline double to_number(const char* p, int n) {
    double v = 0;
    std::from_chars(p, p + n, v);
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]]" as days since 1899-12-30.
inline double to_datetime(const char* p, int n) {
    auto num = [p](int at, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i) v = v * 10 + (p[at + i] - '0');
        return v;
    };
    int y = num(0, 4);
    const unsigned m = static_cast<unsigned>(num(5, 2)), d = static_cast<unsigned>(num(8, 2));
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    double days = era * 146097.0 + doe - 719468 + 25569;
    if (n >= 19) {
        double secs = num(11, 2) * 3600.0 + num(14, 2) * 60.0 + num(17, 2);
        double scale = 0.1;
        for (int i = 20; i < n && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10) secs += (p[i] - '0') * scale;
        days += secs / 86400.0;
    }
    return days;
}

// Every value of a row converted to its C++ type; what the screen reads.
struct Sink {
    double numbers = 0;
    std::size_t text = 0;
    void number(double v) { numbers += v; }
    void string(const std::string& s) { text += s.size(); }
    void done() {
        benchmark::DoNotOptimize(numbers);
        benchmark::DoNotOptimize(text);
    }
};

inline void convert_value(const PGresult* r, int row, int col, Kind kind, Sink& sink) {
    const bool null = PQgetisnull(r, row, col);
    const char* p = PQgetvalue(r, row, col);
    const int n = PQgetlength(r, row, col);
    switch (kind) {
    case Kind::Number: sink.number(null ? 0.0 : to_number(p, n)); break;
    case Kind::DateTime: sink.number(null ? 0.0 : to_datetime(p, n)); break;
    case Kind::Boolean: sink.number(!null && p[0] == 't'); break;
    case Kind::Text: sink.string(std::string(p, static_cast<std::size_t>(n))); break;
    }
}

// ---- timing

inline double millis(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs raw and kit in turn, `pairs` times (which goes first alternates,
// after one untimed run of each), and prints the medians and the median of
// the per-pair ratios against a limit (0: none). Returns that ratio.
inline double side_by_side(const char* what, int pairs, const std::function<void()>& raw,
                           const std::function<void()>& kit, double limit, const char* raw_label = "libpq",
                           const char* kit_label = "kit") {
    raw();
    kit();
    std::vector<double> r, k, ratio;
    for (int i = 0; i < pairs; ++i) {
        double tr = 0, tk = 0;
        if (i % 2 == 0) {
            tr = millis(raw);
            tk = millis(kit);
        } else {
            tk = millis(kit);
            tr = millis(raw);
        }
        r.push_back(tr);
        k.push_back(tk);
        ratio.push_back(tk / tr);
    }
    const double m = median(ratio);
    std::printf("%-52s %s %9.2f ms  %s %9.2f ms  ratio %6.3f", what, raw_label, median(r), kit_label, median(k), m);
    if (limit > 0) std::printf("  (limit %.2f%s)", limit, m <= limit ? "" : ", OVER");
    std::printf("\n");
    std::fflush(stdout);
    return m;
}

inline void note_build() {
#ifndef NDEBUG
    std::printf("note: this is an unoptimized build; figures of a Release build are the ones that count\n");
#endif
}

}  // namespace bench
