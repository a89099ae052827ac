#pragma once
// A window's picture written into the build tree (the folder each window-test
// target names in DOVR_SCREENSHOT_DIR), for a person to look at; a picture
// that cannot be written fails the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QWidget>

namespace testesvendas {

inline void Screenshot(QWidget& janela, const char* nome) {
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    const QString caminho = QString(DOVR_SCREENSHOT_DIR) + "/" + nome + ".png";
    EXPECT_TRUE(janela.grab().save(caminho)) << caminho.toStdString();
}

}  // namespace testesvendas
