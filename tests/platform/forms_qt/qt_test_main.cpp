// Window tests make their QApplication before any test runs; without a
// display they use Qt's offscreen platform. Every window a test opens is
// measured (tests/platform/forms_qt/text_fit_watch.hpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/platform/forms_qt/text_fit_watch.hpp"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    qtteste::TextFitWatch watch(app);
    return RUN_ALL_TESTS();
}
