// Opening 100,000 rows x 18 mixed columns and touching every value: plain
// libpq (PQexec, every cell read as text) against a TQuery (Open, every field
// read through its typed accessor). Both run on one connection; besides the
// usual benchmark runs they run in alternating pairs, and the median of the
// pair ratios kit / libpq is printed at the end (limit 1.3). Measure a
// Release build.
//
// Connection: DOVR_BENCH_CONNINFO, or the DOVR_PG_* variables that
// scripts/with-test-cluster exports (database "postgres", superuser). The
// rows live in a temporary table of the session.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"

namespace {

const char* kSelect =
    "SELECT id, n1, n2, n3, n4, n5, i1, i2, s1, s2, s3, s4, s5, d1, d2, dia, ativo, obs FROM bench_rows";

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string conninfo() {
    std::string direct = env("DOVR_BENCH_CONNINFO");
    if (!direct.empty()) return direct;
    if (env("DOVR_PG_HOST").empty()) return {};
    std::string password;
    std::ifstream(env("DOVR_PG_PASSWORD_FILE")) >> password;
    return "host=" + env("DOVR_PG_HOST") + " port=" + env("DOVR_PG_PORT") + " dbname=postgres user=" +
           env("DOVR_PG_SUPERUSER") + " password=" + password;
}

PGconn* g_conn = nullptr;

void exec_or_die(const char* sql) {
    PGresult* r = PQexec(g_conn, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n%s", sql, PQerrorMessage(g_conn));
        std::exit(1);
    }
    PQclear(r);
}

void create_rows() {
    exec_or_die(
        "CREATE TEMP TABLE bench_rows AS SELECT g AS id, (g * 1.25)::numeric(15,2) AS n1, "
        "(g / 7.0)::numeric(15,4) AS n2, (g % 1000)::numeric AS n3, g * 0.001::float8 AS n4, "
        "(g * 3)::numeric(12,3) AS n5, (g % 50)::int AS i1, g::bigint * 10 AS i2, "
        "'CLIENTE ' || g AS s1, md5(g::text) AS s2, 'SP' AS s3, "
        "CASE WHEN g % 3 = 0 THEN NULL ELSE 'Observação ' || g END AS s4, lpad(g::text, 10, '0') AS s5, "
        "timestamp '2026-01-01 08:00:00' + g * interval '1 minute' AS d1, "
        "(timestamp '2020-05-01' + (g % 500) * interval '1 day')::timestamp(0) AS d2, "
        "date '2026-01-01' + (g % 365) AS dia, g % 2 = 0 AS ativo, repeat('x', g % 40) AS obs "
        "FROM generate_series(1, 100000) g");
}

void plain_once() {
    {
        PGresult* r = PQexec(g_conn, kSelect);
        long long bytes = 0;
        const int rows = PQntuples(r), cols = PQnfields(r);
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) {
                const char* v = PQgetvalue(r, i, c);
                bytes += PQgetlength(r, i, c) + (v[0] != 0);
            }
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
    }
}

void BM_PlainLibpq(benchmark::State& state) {
    for (auto _ : state) plain_once();
}

void kit_once(data::TQuery& q) {
    {
        q.Open();
        double sum = 0;
        long long bytes = 0;
        const int n = q.FieldCount();
        std::vector<data::TField*> fields;
        for (int c = 0; c < n; ++c) fields.push_back(&q.Fields(c));
        while (!q.Eof()) {
            for (data::TField* f : fields) {
                switch (f->DataType()) {
                    case data::FieldType::Float: sum += f->AsFloat(); break;
                    case data::FieldType::DateTime: sum += f->AsDateTime(); break;
                    case data::FieldType::Boolean: sum += f->AsBoolean(); break;
                    default: bytes += static_cast<long long>(f->AsString().size()); break;
                }
            }
            q.Next();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
        q.Close();
    }
}

void BM_KitOpen(benchmark::State& state) {
    data::TDatabase db;
    db.SetHandle(g_conn);
    data::TQuery q(db);
    q.SQL.Add(kSelect);
    for (auto _ : state) kit_once(q);
    db.SetHandle(nullptr);
}

// Alternating pairs, so a busy machine slows both sides alike; the median of
// the per-pair ratios is the figure that counts.
void side_by_side(int pairs) {
    data::TDatabase db;
    db.SetHandle(g_conn);
    data::TQuery q(db);
    q.SQL.Add(kSelect);
    std::vector<double> plain, kit, ratio;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        plain_once();
        auto t1 = std::chrono::steady_clock::now();
        kit_once(q);
        auto t2 = std::chrono::steady_clock::now();
        plain.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        kit.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        ratio.push_back(kit.back() / plain.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("\nside by side, %d alternating pairs (medians):\n"
                "plain libpq: %.1f ms   kit: %.1f ms   ratio: %.3f (limit 1.3)\n",
                pairs, median(plain), median(kit), median(ratio));
#ifndef NDEBUG
    std::printf("note: this is an unoptimized build; run scripts/bench for figures that count\n");
#endif
    db.SetHandle(nullptr);
}

// Interleaved so both see the same machine conditions.
BENCHMARK(BM_PlainLibpq)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KitOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    std::string info = conninfo();
    if (info.empty()) {
        std::fprintf(stderr, "set DOVR_BENCH_CONNINFO or run under scripts/with-test-cluster\n");
        return 2;
    }
    g_conn = PQconnectdb(info.c_str());
    if (PQstatus(g_conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(g_conn));
        return 2;
    }
    create_rows();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double plain = reporter.medians["BM_PlainLibpq"], kit = reporter.medians["BM_KitOpen"];
    if (plain > 0 && kit > 0)
        std::printf("\nseparate runs: plain libpq: %.1f ms   kit: %.1f ms   ratio: %.3f\n", plain, kit, kit / plain);
    side_by_side(11);
    PQfinish(g_conn);
    benchmark::Shutdown();
    return 0;
}
