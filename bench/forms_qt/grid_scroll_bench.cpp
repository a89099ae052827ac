// A grid of 100,000 rows x 8 columns opened in a window and scrolled to its
// end in 100 jumps, painting each time: the grid kit's banded view in a
// TcxGrid shown by the window driver (the view reads the rows in place and
// the model asks the view for every cell as Qt paints it) against a bare
// QTableView over a model that converts the same rows on demand. Neither
// side copies or converts the rows before it shows them: what is timed is
// the window and the cells it paints. Besides the usual benchmark runs both
// run in alternating pairs (which side goes first alternates too), and the
// medians of the pair ratios kit / bare are printed at the end, for opening
// and scrolling and for scrolling alone (goal 2). Measure a Release build
// (scripts/bench); runs on Qt's offscreen platform when no display is set.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/grid/grid_control.hpp"

namespace {

constexpr int kRows = 100000;
constexpr int kJumps = 100;

grid::MemoryRows& Rows() {
    static grid::MemoryRows rows = [] {
        grid::MemoryRows r({{"codigo", grid::FieldKind::Integer, ""},
                            {"cliente", grid::FieldKind::Text, ""},
                            {"cidade", grid::FieldKind::Text, ""},
                            {"uf", grid::FieldKind::Text, ""},
                            {"valor", grid::FieldKind::Float, ""},
                            {"peso", grid::FieldKind::Float, ""},
                            {"entrega", grid::FieldKind::Date, ""},
                            {"situacao", grid::FieldKind::Text, ""}});
        for (int i = 1; i <= kRows; ++i)
            r.add({i, "CLIENTE " + std::to_string(i), i % 2 ? "São Paulo" : "Goiânia", i % 2 ? "SP" : "GO",
                   i * 1.25, (i % 700) * 0.5, rtl::Variant::FromDateTime(46000.0 + i % 365),
                   i % 3 ? "Aberto" : "Faturado"});
        return r;
    }();
    return rows;
}

// ---------------------------------------------------------------- the kit

class TF_Lista : public forms::TForm {
    FORMS_CLASS(TF_Lista, forms::TForm)
public:
    explicit TF_Lista(forms::TComponent* owner) : forms::TForm(owner) {
        SetCaption("Pedidos");
        SetBounds(0, 0, 900, 600);
        Grade = new grid::TcxGrid(this);
        Grade->SetName("Grade");
        Grade->SetParent(this);
        Grade->Align = forms::alClient;
        View = &Grade->CreateBandedView("View");
        View->add_band("Pedido");
        View->add_band("Valores");
        const char* fields[] = {"codigo", "cliente", "cidade", "uf", "valor", "peso", "entrega", "situacao"};
        for (const char* f : fields) {
            grid::Column& c = View->add_column(f, f, f);
            c.width = 100;
            c.band_index = (std::string(f) == "valor" || std::string(f) == "peso") ? 1 : 0;
        }
        View->find_column("valor")->display_format = ",0.00";
        Grade->AddLevel("Level", *View);
    }
    grid::TcxGrid* Grade;
    grid::BandedTableView* View;
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds of opening (to the first paint) and of scrolling.
struct Times {
    double open = 0;
    double scroll = 0;
};

double Scroll(QTableView& table) {
    const auto t0 = Clock::now();
    QScrollBar* bar = table.verticalScrollBar();
    // Rendered into an image: painted for certain, whether or not the
    // platform shows the window.
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 1; i <= kJumps; ++i) {
        bar->setValue(bar->maximum() * i / kJumps);
        table.viewport()->render(&image);
    }
    return Ms(Clock::now() - t0);
}

Times KitOnce(forms_qt::QtUser& user) {
    const auto t0 = Clock::now();
    auto* form = forms::Create<TF_Lista>(&forms::Application());
    form->View->read_in_place(Rows());
    form->Show();
    QWidget* window = user.WindowOf(*form);
    auto* table = window->findChild<QTableView*>();
    window->repaint();
    Times t;
    t.open = Ms(Clock::now() - t0);
    t.scroll = Scroll(*table);
    benchmark::DoNotOptimize(table->model()->index(kRows - 1, 1).data());
    form->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return t;
}

void BM_KitGrid(benchmark::State& state) {
    forms_qt::QtUser user;
    for (auto _ : state) benchmark::DoNotOptimize(KitOnce(user).scroll);
}

// ---------------------------------------------------------------- bare Qt

// The same rows, each cell converted when Qt asks for it (as the kit's
// model does through the view).
class OnDemandModel : public QAbstractTableModel {
public:
    explicit OnDemandModel(const grid::MemoryRows& source) : source_(source) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : source_.record_count(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        ++cells_asked;
        const rtl::Variant v = source_.value(index.row(), index.column());
        switch (index.column()) {
        case 0: return static_cast<int>(v.as_int());
        case 4: return QString::number(v.as_float(), 'f', 2);
        case 5: return v.as_float();
        case 6: return QDate(1899, 12, 30).addDays(static_cast<qint64>(v.as_datetime()));
        default: return QString::fromStdString(rtl::VarToStr(v));
        }
    }

    static inline long long cells_asked = 0;

private:
    const grid::MemoryRows& source_;
};

Times BareOnce() {
    const auto t0 = Clock::now();
    OnDemandModel model(Rows());
    QTableView table;
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
    table.verticalHeader()->hide();
    table.setModel(&model);
    for (int c = 0; c < 8; ++c) table.setColumnWidth(c, 100);
    table.resize(900, 600);
    table.show();
    table.repaint();
    Times t;
    t.open = Ms(Clock::now() - t0);
    t.scroll = Scroll(table);
    benchmark::DoNotOptimize(model.index(kRows - 1, 1).data());
    return t;
}

void BM_BareQTableView(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BareOnce().scroll);
}

// Alternating pairs (the side that goes first alternates), so a busy
// machine slows both sides alike; the medians of the per-pair ratios are
// the figures that count.
void SideBySide(int pairs) {
    forms_qt::QtUser user;
    std::vector<double> bare, kit, ratio, bare_scroll, kit_scroll, ratio_scroll;
    BareOnce();
    KitOnce(user);
    for (int i = 0; i < pairs; ++i) {
        Times b, k;
        if (i % 2 == 0) {
            b = BareOnce();
            k = KitOnce(user);
        } else {
            k = KitOnce(user);
            b = BareOnce();
        }
        bare.push_back(b.open + b.scroll);
        kit.push_back(k.open + k.scroll);
        ratio.push_back(kit.back() / bare.back());
        bare_scroll.push_back(b.scroll);
        kit_scroll.push_back(k.scroll);
        ratio_scroll.push_back(k.scroll / b.scroll);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    OnDemandModel::cells_asked = 0;
    BareOnce();
    std::printf("\n(the bare side paints %lld cells a run)", OnDemandModel::cells_asked);
    std::printf("\nside by side, %d alternating pairs (medians), %d rows read in place on both sides:\n"
                "opened and scrolled to the end: bare QTableView (on-demand model): %.1f ms   kit grid in a window:"
                " %.1f ms   ratio: %.3f\n"
                "scrolled alone (%d jumps, each painted): bare %.1f ms   kit %.1f ms   ratio: %.3f (goal 2)\n",
                pairs, kRows, median(bare), median(kit), median(ratio), kJumps, median(bare_scroll),
                median(kit_scroll), median(ratio_scroll));
#ifndef NDEBUG
    std::printf("note: this is an unoptimized build; run scripts/bench for figures that count\n");
#endif
}

BENCHMARK(BM_BareQTableView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KitGrid)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    Rows();
    benchmark::RunSpecifiedBenchmarks();
    SideBySide(7);
    benchmark::Shutdown();
    return 0;
}
