#pragma once
// Every window a window test opens is measured each time it paints (a
// screenshot paints it too) and as it hides (a form closing or freed hides
// its whole window first): a caption, header, footer or value that does not
// fit its control fails the running test, once per text
// (platform/forms_qt/text_fit.hpp says what "fits" means).
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <set>
#include <string>

#include "platform/forms_qt/text_fit.hpp"

namespace qtteste {

// A window with this property set to true is not measured (a test of the
// measure itself builds windows that do not fit on purpose).
inline constexpr char kNotMeasured[] = "qtteste_not_measured";

class TextFitWatch : public QObject {
public:
    explicit TextFitWatch(QApplication& app) : app_(app) {
        app_.installEventFilter(this);
        ::testing::UnitTest::GetInstance()->listeners().Append(new EachTest(reported_));
    }
    ~TextFitWatch() override { app_.removeEventFilter(this); }
    TextFitWatch(const TextFitWatch&) = delete;
    TextFitWatch& operator=(const TextFitWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Paint && event->type() != QEvent::Hide) || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)) return false;
        if (window->property(kNotMeasured).toBool()) return false;
        if (measuring_ || !::testing::UnitTest::GetInstance()->current_test_info()) return false;
        measuring_ = true;
        for (const forms_qt::Misfit& misfit : forms_qt::TextsThatDoNotFit(*window))
            if (reported_.insert(misfit.Describe()).second) ADD_FAILURE() << "text that does not fit: " << misfit.Describe();
        measuring_ = false;
        return false;
    }

private:
    // A text is reported once in each test.
    class EachTest : public ::testing::EmptyTestEventListener {
    public:
        explicit EachTest(std::set<std::string>& reported) : reported_(reported) {}
        void OnTestStart(const ::testing::TestInfo&) override { reported_.clear(); }

    private:
        std::set<std::string>& reported_;
    };

    QApplication& app_;
    std::set<std::string> reported_;
    bool measuring_ = false;
};

}  // namespace qtteste
