// Opening 100,000 rows x 18 mixed columns and reading every value, side by
// side with a libpq program doing the same work: PQexec, then every value
// converted to the C++ type the kit gives (double for numbers and dates,
// bool, std::string). Paths screens take:
//   - open and read every field through its typed accessor;
//   - the same reading every field by name (FieldByName on every record;
//     libpq finds each column once per open);
//   - the first page (50 records) of an open that streams its rows
//     (FirstFetchRows) against one that waits for every row;
//   - Refresh keeping the position against a close and open.
// Each prints the median of per-pair ratios kit / libpq. Measure a Release build.
#include <cstdio>
#include <vector>

#include "bench/data/bench_support.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"

namespace {

PGconn* g_conn = nullptr;
constexpr int kPage = 50;

// libpq: the whole result, every value converted; columns by index (found by
// name once per open when `by_name`).
void raw_read(bool by_name, int rows_to_read = -1) {
    PGresult* r = PQexec(g_conn, bench::kSelect);
    const int rows = rows_to_read < 0 ? PQntuples(r) : rows_to_read, cols = PQnfields(r);
    std::vector<int> column(static_cast<std::size_t>(cols));
    std::vector<bench::Kind> kinds(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        column[static_cast<std::size_t>(c)] = by_name ? PQfnumber(r, bench::kColumns[c]) : c;
        kinds[static_cast<std::size_t>(c)] = bench::kind_of(PQftype(r, column[static_cast<std::size_t>(c)]));
    }
    bench::Sink sink;
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c)
            bench::convert_value(r, i, column[static_cast<std::size_t>(c)], kinds[static_cast<std::size_t>(c)], sink);
    sink.done();
    PQclear(r);
}

void read_field(const data::TField& f, bench::Sink& sink) {
    switch (f.DataType()) {
    case data::FieldType::Float: sink.number(f.AsFloat()); break;
    case data::FieldType::DateTime: sink.number(f.AsDateTime()); break;
    case data::FieldType::Boolean: sink.number(f.AsBoolean()); break;
    default: sink.string(f.AsString()); break;
    }
}

// The kit: Open, then every record read field by field.
void kit_read(data::TQuery& q, bool by_name, int records = -1) {
    q.Open();
    const int n = q.FieldCount();
    std::vector<data::TField*> fields;
    for (int c = 0; c < n; ++c) fields.push_back(&q.Fields(c));
    bench::Sink sink;
    for (int read = 0; !q.Eof() && read != records; ++read) {
        if (by_name) {
            for (const char* name : bench::kColumns) read_field(q.FieldByName(name), sink);
        } else {
            for (data::TField* f : fields) read_field(*f, sink);
        }
        q.Next();
    }
    sink.done();
    q.Close();
}

// libpq single-row mode: the first page as soon as it arrives, the statement
// sent by `send`; the rest read afterwards, untimed.
template <typename Send>
double raw_first_page_sent(Send send) {
    const double ms = bench::millis([&] {
        send();
        PQsetSingleRowMode(g_conn);
        bench::Sink sink;
        std::vector<bench::Kind> kinds;
        for (int i = 0; i < kPage; ++i) {
            PGresult* r = PQgetResult(g_conn);
            if (kinds.empty())
                for (int c = 0; c < PQnfields(r); ++c) kinds.push_back(bench::kind_of(PQftype(r, c)));
            for (int c = 0; c < PQnfields(r); ++c) bench::convert_value(r, 0, c, kinds[static_cast<std::size_t>(c)], sink);
            PQclear(r);
        }
        sink.done();
    });
    while (PGresult* r = PQgetResult(g_conn)) PQclear(r);
    return ms;
}

double raw_first_page() {
    return raw_first_page_sent([] { PQsendQuery(g_conn, bench::kSelect); });
}

// The same through the extended query protocol the kit speaks
// (PQsendQueryParams, as for any statement with bound values).
double raw_first_page_extended() {
    return raw_first_page_sent(
        [] { PQsendQueryParams(g_conn, bench::kSelect, 0, nullptr, nullptr, nullptr, nullptr, 0); });
}

double kit_first_page(data::TQuery& q) {
    const double ms = bench::millis([&] {
        q.Open();
        bench::Sink sink;
        // The page's records and no step past the last of them (that step
        // would wait for the next rows, as a grid scrolling on would).
        for (int i = 0; i < kPage; ++i) {
            if (i > 0) q.Next();
            for (int c = 0; c < q.FieldCount(); ++c) read_field(q.Fields(c), sink);
        }
        sink.done();
    });
    q.Close();
    return ms;
}

}  // namespace

int main() {
    bench::Database database;
    if (!database.usable_or_say_why()) return 2;
    g_conn = database.connect();
    bench::create_rows(g_conn);
    bench::note_build();
    {
        data::TDatabase db;
        db.SetHandle(g_conn);
        data::TQuery q(db);
        q.SQL.Add(bench::kSelect);
        std::printf("100,000 rows x 18 columns, every value converted on both sides\n");
        bench::side_by_side("open, every field through its typed accessor", 11, [] { raw_read(false); },
                            [&] { kit_read(q, false); }, 1.15);
        bench::side_by_side("open, every field by name on every record", 11, [] { raw_read(true); },
                            [&] { kit_read(q, true); }, 1.3);

        // Time to the first page: the kit's streamed open against libpq's
        // single-row mode, in pairs whose first side alternates (the first
        // statement after the other side's leaves the server warm alike).
        data::TQuery streamed(db);
        streamed.SQL.Add(bench::kSelect);
        streamed.FirstFetchRows = kPage;
        raw_first_page();
        kit_first_page(streamed);
        std::vector<double> raw_sync, raw_stream, raw_extended, kit_sync, kit_stream, ratio;
        for (int i = 0; i < 15; ++i) {
            double raw = 0, kit = 0;
            if (i % 2 == 0) {
                raw = raw_first_page();
                kit = kit_first_page(streamed);
            } else {
                kit = kit_first_page(streamed);
                raw = raw_first_page();
            }
            raw_stream.push_back(raw);
            kit_stream.push_back(kit);
            ratio.push_back(kit / raw);
            raw_extended.push_back(raw_first_page_extended());
            if (i < 5) {
                raw_sync.push_back(bench::millis([] { raw_read(false, kPage); }));
                kit_sync.push_back(bench::millis([&] { kit_read(q, false, kPage); }));
            }
        }
        const double first_page = bench::median(ratio);
        std::printf("%-52s %s %9.2f ms  %s %9.2f ms  ratio %6.3f  (limit 1.30%s)\n",
                    "first page of 50 records, streamed", "libpq", bench::median(raw_stream), "kit",
                    bench::median(kit_stream), first_page, first_page <= 1.3 ? "" : ", OVER");
        std::printf("  (libpq through the extended protocol, as the kit sends: %.2f ms; waiting for the whole result "
                    "first: libpq %.2f ms, kit %.2f ms)\n",
                    bench::median(raw_extended), bench::median(raw_sync), bench::median(kit_sync));
        const double streamed_all = bench::median({bench::millis([&] { kit_read(streamed, false); }),
                                                   bench::millis([&] { kit_read(streamed, false); }),
                                                   bench::millis([&] { kit_read(streamed, false); })});
        std::printf("a streamed open read to the end: %.2f ms (whole open: see the first line)\n", streamed_all);

        // Refresh keeping the position, against what it replaces.
        q.Open();
        q.SetRecNo(60000);
        bench::side_by_side("Refresh keeping record 60,000", 7,
                            [&] {
                                q.Close();
                                q.Open();
                            },
                            [&] { q.Refresh(); }, 1.3, "Close+Open", "Refresh");
        q.Close();
        db.SetHandle(nullptr);
    }
    PQfinish(g_conn);
    return 0;
}
