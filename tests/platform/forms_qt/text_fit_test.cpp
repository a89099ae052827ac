// The measure of a window's texts, on windows built to show each way a text
// fails to fit (the faults the order screens showed: captions and boxes cut,
// a value run into its caption, a text under its neighbour, a field past its
// panel's edge, column headers and dates cut) and on one where all fit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms_qt/qt_user.hpp"
#include "platform/forms_qt/text_fit.hpp"
#include "tests/platform/forms_qt/text_fit_watch.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The parent given to the constructor owns the widget, so the plain pointer returned needs no
// delete. The object name matters because the expected messages find a control by it, and the
// geometry is relative to the parent.
template <class W>
W* Put(QWidget& parent, const char* name, QRect at) {
    auto* w = new W(&parent);
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
}

QLabel* Label(QWidget& parent, const char* name, const char* text, QRect at) {
    auto* l = Put<QLabel>(parent, name, at);
    l->setText(QString::fromUtf8(text));
    return l;
}

// A table of one row under the given headers and cells, columns as wide as given.
void Table(QWidget& parent, const std::vector<const char*>& headers, const std::vector<const char*>& cells,
           const std::vector<int>& widths) {
    auto* table = Put<QTableView>(parent, "Grade", {10, 10, 400, 120});
    // The model is parented to the table because setModel takes no ownership; both are freed with
    // the window.
    auto* model = new QStandardItemModel(1, static_cast<int>(headers.size()), table);
    // The loop runs over the headers and indexes the cells by the same number, so there must be at
    // least as many cells as headers.
    for (std::size_t c = 0; c < headers.size(); ++c) {
        model->setHeaderData(static_cast<int>(c), Qt::Horizontal, QString::fromUtf8(headers[c]));
        model->setItem(0, static_cast<int>(c), new QStandardItem(QString::fromUtf8(cells[c])));
    }
    // The columns exist only once the model is set, so the widths have to come after it.
    table->setModel(model);
    for (std::size_t c = 0; c < widths.size(); ++c) table->setColumnWidth(static_cast<int>(c), widths[c]);
}

// Builds, shows and measures one window, and returns a description for each text that does not
// fit. The window lives on the stack, so its widgets are gone on return and only the strings
// survive.
std::vector<std::string> Measure(const std::function<void(QWidget&)>& build) {
    forms_qt::QtUser user;  // the screens' face, as in every window of the driver
    QWidget window;
    // Set before the window is shown: TextFitWatch measures on paint and on hide, and would
    // otherwise fail the running test for the very misfits built here.
    window.setProperty(qtteste::kNotMeasured, true);
    window.setWindowTitle("Janela");
    window.resize(420, 200);
    build(window);
    // Measured while shown, once the widgets are polished and the table has laid out its header
    // and cells.
    window.show();
    std::vector<std::string> found;
    for (const forms_qt::Misfit& m : forms_qt::TextsThatDoNotFit(window)) found.push_back(m.Describe());
    window.hide();
    return found;
}

TEST(TextFitTest, EachWayATextFailsToFitIsFound) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> build;
        const char* found;
    } const cases[] = {
        {"a caption wider than its label", [](QWidget& w) { Label(w, "lbEmpresa", "Empresa:", {8, 8, 30, 13}); },
         "Janela: lbEmpresa \"Empresa:\" needs"},
        {"a box's text beside its box",
         [](QWidget& w) { Put<QCheckBox>(w, "cbIncompletos", {8, 8, 46, 17})->setText("Incompletos"); },
         "cbIncompletos \"Incompletos\" needs"},
        {"a button's caption",
         [](QWidget& w) { Put<QPushButton>(w, "b_Inverter", {8, 8, 50, 22})->setText(QString::fromUtf8("Inverter Seleção")); },
         "b_Inverter \"Inverter Seleção\" needs"},
        {"a value run into its caption",
         [](QWidget& w) {
             QLabel* caption = Label(w, "lblVencimentos", "Vencimento", {4, 1, 10, 13});
             // adjustSize replaces the width of 10 with the one the text needs, so the caption
             // itself fits. The value then starts exactly at the caption's right edge, with no gap
             // between the two texts.
             caption->adjustSize();
             Label(w, "dbVencimentos", "17/01/2027", {4 + caption->width(), 1, 80, 13});
         },
         "lblVencimentos \"Vencimento\" runs into dbVencimentos \"17/01/2027\""},
        {"a text under the next panel",
         [](QWidget& w) {
             // The label covers y 100 to 114 and the panel starts at 108, so the lower 6 pixels
             // are hidden. The panel is created later and therefore stacked above the label.
             Label(w, "dbDescricaoSituacao", "NORMAL", {4, 100, 60, 14});
             auto* panel = Put<QFrame>(w, "pnlVencimentos", {0, 108, 300, 30});
             panel->setAutoFillBackground(true);
         },
         "dbDescricaoSituacao \"NORMAL\" lies under pnlVencimentos"},
        {"a value past its panel's right edge",
         [](QWidget& w) {
             auto* panel = Put<QFrame>(w, "Panel_Agente_Cliente", {0, 0, 200, 40});
             // Positions are relative to the panel: 150 + 125 = 275, which is 75 past its width of
             // 200.
             Label(*panel, "DBTextCriacao", "17/12/2026 10:00:00", {150, 20, 125, 13});
         },
         "Panel_Agente_Cliente/DBTextCriacao \"17/12/2026 10:00:00\" reaches past the edge of Panel_Agente_Cliente"},
        {"a column header", [](QWidget& w) { Table(w, {"Qtde Original"}, {"12,500"}, {50}); },
         "Grade/QHeaderView \"Qtde Original\" needs"},
        {"a date in its cell", [](QWidget& w) { Table(w, {"Data"}, {"17/12/2026 10:00:00"}, {80}); },
         "Grade \"17/12/2026 10:00:00\" needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> found = Measure(c.build);
        // Exactly one finding, so a neighbour reported by mistake also fails the case. It asserts
        // because front() on an empty vector is undefined.
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
        EXPECT_THAT(found.front(), HasSubstr(c.found));
    }
}

// The counterpart of the cases above: similar controls with enough room, which guards against a
// measure that reports too much.
TEST(TextFitTest, AWindowWhoseTextsAllFitHasNone) {
    const auto found = Measure([](QWidget& w) {
        QLabel* caption = Label(w, "lblVencimentos", "Vencimento", {4, 1, 10, 13});
        caption->adjustSize();
        // The caption starts at x 4, so a value at width + 10 leaves a gap of 6 pixels.
        Label(w, "dbVencimentos", "17/01/2027", {caption->width() + 10, 1, 80, 13});
        Put<QCheckBox>(w, "cbIncompletos", {8, 20, 120, 17})->setText("Incompletos");
        Put<QPushButton>(w, "b_Inverter", {8, 40, 120, 25})->setText(QString::fromUtf8("Inverter Seleção"));
        auto* frame = new QFrame(&w);
        frame->setGeometry(0, 70, 420, 130);
        // Inside the 420 by 130 frame the table ends at x 410 and y 130, touching the bottom edge
        // without crossing it.
        Table(*frame, {"Qtde Original", "Data"}, {"12,500", "17/12/2026 10:00:00"}, {100, 130});
    });
    EXPECT_THAT(found, IsEmpty());
}

}  // namespace
