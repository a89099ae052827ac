// A grid bound to a dataset of 100,000 rows x 18 columns, against the
// dataset alone:
//   - peak memory: each side runs in a child process of its own, which
//     opens the dataset (and binds a view to it, draws the first page, posts
//     one record and appends one); the growth of its peak resident memory
//     is compared;
//   - an open with a bound view;
//   - a post (edit one value of a record somewhere) and an append, bound
//     and unbound, with the view in dataset order and sorted by a column.
// The limits: peak memory <= 1.3 x the dataset alone; a post in the bound
// grid within a few times an unbound one; a post into the bound view sorted
// by the posted column within 3 times one into the view in dataset order.
// Measure a Release build.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/data/bench_support.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/grid/table_view.hpp"

namespace {

bench::Database* g_database = nullptr;

long resident_kb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peak_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The growth of the peak resident memory of a child process that runs f
// after connecting and making the rows (server side).
long child_peak_growth(const std::function<void(data::TQuery&)>& f) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PGconn* conn = g_database->connect();
        bench::create_rows(conn);
        long growth = 0;
        {
            data::TDatabase db;
            db.SetHandle(conn);
            data::TQuery q(db);
            q.SQL.Add(bench::kSelect);
            const long base = resident_kb();
            f(q);
            growth = peak_kb() - base;
            q.Close();
            db.SetHandle(nullptr);
        }
        PQfinish(conn);
        [[maybe_unused]] const auto written = write(fds[1], &growth, sizeof growth);
        _exit(0);
    }
    close(fds[1]);
    long growth = -1;
    [[maybe_unused]] const auto got = read(fds[0], &growth, sizeof growth);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return growth;
}

void add_columns(grid::TableView& view) {
    for (const char* name : bench::kColumns) view.add_column(name, name);
}

void draw_first_page(grid::TableView& view) {
    std::size_t chars = 0;
    const auto columns = view.visible_columns();
    for (int row = 0; row < 30 && row < view.row_count(); ++row) {
        const int record = view.row(row).record_index;
        for (const grid::Column* c : columns) chars += view.display_text(record, *c).size();
    }
    benchmark::DoNotOptimize(chars);
}

// Posts a new value (another at every call, spread over the range of the
// column, so a sorted view moves each record somewhere else) into records
// spread over the dataset.
void post_some(data::TQuery& q, int count, int seed) {
    static long long calls = 0;
    ++calls;
    for (int i = 0; i < count; ++i) {
        q.SetRecNo(1 + (i * 997 + seed) % 100000);
        q.Edit();
        q.FieldByName("n1").AsFloat(static_cast<double>((i * 7919LL + calls * 104729LL) % 125000));
        q.Post();
    }
}

void append_some(data::TQuery& q, int count) {
    for (int i = 0; i < count; ++i) {
        q.Append();
        q.FieldByName("id").AsFloat(1000000 + i);
        q.FieldByName("n1").AsFloat(i);
        q.FieldByName("s1").AsString("NOVO");
        q.Post();
    }
}

}  // namespace

int main() {
    bench::Database database;
    if (!database.usable_or_say_why()) return 2;
    g_database = &database;
    bench::note_build();

    // Peak memory, each side in a process of its own.
    const long alone = child_peak_growth([](data::TQuery& q) { q.Open(); });
    const long bound = child_peak_growth([](data::TQuery& q) {
        data::TDataSource source(&q);
        grid::TableView view("view_Bench");
        add_columns(view);
        q.Open();
        grid::DataSetBinding binding(view, source);
        draw_first_page(view);
        post_some(q, 1, 0);
        append_some(q, 1);
        draw_first_page(view);
    });
    std::printf("peak memory growth: dataset alone %.1f MB, with a bound grid %.1f MB, ratio %.3f (limit 1.30%s)\n",
                alone / 1024.0, bound / 1024.0, static_cast<double>(bound) / static_cast<double>(alone),
                static_cast<double>(bound) <= 1.3 * static_cast<double>(alone) ? "" : ", OVER");
    std::fflush(stdout);

    PGconn* conn = database.connect();
    bench::create_rows(conn);
    {
        data::TDatabase db;
        db.SetHandle(conn);
        data::TQuery alone_q(db), bound_q(db);
        alone_q.SQL.Add(bench::kSelect);
        bound_q.SQL.Add(bench::kSelect);
        data::TDataSource source(&bound_q);
        grid::TableView view("view_Bench");
        add_columns(view);
        grid::DataSetBinding binding(view, source);

        bench::side_by_side(
            "open (and close) of 100,000 rows", 7,
            [&] {
                alone_q.Close();
                alone_q.Open();
            },
            [&] {
                bound_q.Close();
                bound_q.Open();
                draw_first_page(view);
            },
            0, "alone", "bound");

        constexpr int kPosts = 200;
        bench::side_by_side(
            "200 posts, view in dataset order", 7, [&] { post_some(alone_q, kPosts, 1); },
            [&] { post_some(bound_q, kPosts, 1); }, 5, "alone", "bound");
        view.sort_by(*view.find_column("n1"), grid::SortOrder::Descending);
        draw_first_page(view);
        // Each post moves its record within the view's order: the records
        // between its old and new place move one step.
        bench::side_by_side(
            "200 posts, view sorted by the column posted", 7, [&] { post_some(alone_q, kPosts, 2); },
            [&] { post_some(bound_q, kPosts, 2); }, 0, "alone", "bound");
        // The same posts into the bound view sorted and in dataset order, in
        // pairs whose first side alternates (sorting is untimed).
        {
            grid::Column& n1 = *view.find_column("n1");
            const auto posts = [&](grid::SortOrder order, int seed) {
                view.sort_by(n1, order);
                draw_first_page(view);
                return bench::millis([&] { post_some(bound_q, kPosts, seed); });
            };
            std::vector<double> plain, sorted, ratio;
            for (int i = 0; i < 7; ++i) {
                double p = 0, o = 0;
                if (i % 2 == 0) {
                    p = posts(grid::SortOrder::None, 10 + i);
                    o = posts(grid::SortOrder::Descending, 20 + i);
                } else {
                    o = posts(grid::SortOrder::Descending, 20 + i);
                    p = posts(grid::SortOrder::None, 10 + i);
                }
                plain.push_back(p);
                sorted.push_back(o);
                ratio.push_back(o / p);
            }
            const double m = bench::median(ratio);
            std::printf("%-52s %s %9.2f ms  %s %9.2f ms  ratio %6.3f  (limit 3.00%s)\n",
                        "200 posts, bound view sorted / in dataset order", "plain", bench::median(plain), "sorted",
                        bench::median(sorted), m, m <= 3 ? "" : ", OVER");
            std::fflush(stdout);
        }
        view.sort_by(*view.find_column("n1"), grid::SortOrder::None);
        bench::side_by_side("200 appends, view in dataset order", 5, [&] { append_some(alone_q, kPosts); },
                            [&] { append_some(bound_q, kPosts); }, 5, "alone", "bound");
        alone_q.Close();
        bound_q.Close();
        db.SetHandle(nullptr);
    }
    PQfinish(conn);
    return 0;
}
