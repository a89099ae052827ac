// A grid of 100,000 rows x 8 columns opened in a window and scrolled to its
// end in 100 jumps, painting each time: the grid kit's banded view in a
// TcxGrid shown by the window driver (the model reads every cell from the
// view as Qt paints it) against a bare QTableView over a plain model holding
// the same values. Besides the usual benchmark runs both run in alternating
// pairs, and the median of the pair ratios kit / bare is printed at the end
// (goal 1.5). Measure a Release build (scripts/bench); runs on Qt's
// offscreen platform when no display is set.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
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

void Scroll(QTableView& table) {
    QScrollBar* bar = table.verticalScrollBar();
    for (int i = 1; i <= kJumps; ++i) {
        bar->setValue(bar->maximum() * i / kJumps);
        table.viewport()->repaint();
    }
}

void KitOnce(forms_qt::QtUser& user) {
    auto* form = forms::Create<TF_Lista>(&forms::Application());
    form->View->load(Rows());
    form->Show();
    QWidget* window = user.WindowOf(*form);
    auto* table = window->findChild<QTableView*>();
    window->repaint();
    Scroll(*table);
    benchmark::DoNotOptimize(table->model()->index(kRows - 1, 1).data());
    form->Free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_KitGrid(benchmark::State& state) {
    forms_qt::QtUser user;
    for (auto _ : state) KitOnce(user);
}

// ---------------------------------------------------------------- bare Qt

class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(const grid::MemoryRows& source) {
        rows_.reserve(static_cast<std::size_t>(source.record_count()));
        for (int r = 0; r < source.record_count(); ++r) {
            std::array<QVariant, 8> row;
            row[0] = static_cast<int>(source.value(r, 0).as_int());
            for (int c : {1, 2, 3, 7}) row[static_cast<std::size_t>(c)] = QString::fromStdString(rtl::VarToStr(source.value(r, c)));
            row[4] = source.value(r, 4).as_float();
            row[5] = source.value(r, 5).as_float();
            row[6] = QDate(1899, 12, 30).addDays(static_cast<qint64>(source.value(r, 6).as_datetime()));
            rows_.push_back(std::move(row));
        }
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    }

private:
    std::vector<std::array<QVariant, 8>> rows_;
};

void BareOnce() {
    PlainModel model(Rows());
    QTableView table;
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
    table.verticalHeader()->hide();
    table.setModel(&model);
    for (int c = 0; c < 8; ++c) table.setColumnWidth(c, 100);
    table.resize(900, 600);
    table.show();
    table.repaint();
    Scroll(table);
    benchmark::DoNotOptimize(model.index(kRows - 1, 1).data());
}

void BM_BareQTableView(benchmark::State& state) {
    for (auto _ : state) BareOnce();
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Alternating pairs, so a busy machine slows both sides alike; the median of
// the per-pair ratios is the figure that counts.
void SideBySide(int pairs) {
    forms_qt::QtUser user;
    std::vector<double> bare, kit, ratio;
    for (int i = 0; i < pairs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        BareOnce();
        auto t1 = std::chrono::steady_clock::now();
        KitOnce(user);
        auto t2 = std::chrono::steady_clock::now();
        bare.push_back(Ms(t1 - t0));
        kit.push_back(Ms(t2 - t1));
        ratio.push_back(kit.back() / bare.back());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("\nside by side, %d alternating pairs (medians), %d rows opened and scrolled to the end:\n"
                "bare QTableView: %.1f ms   kit grid in a window: %.1f ms   ratio: %.3f (goal 1.5)\n",
                pairs, kRows, median(bare), median(kit), median(ratio));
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
