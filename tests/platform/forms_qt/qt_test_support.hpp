#pragma once
// What the window tests share: running a step once a window is up (inside
// the modal loop that shows it), finding widgets, pressing buttons of Qt
// dialogs by their caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/forms_qt/qt_user.hpp"

namespace qtteste {

// Runs step as soon as find() gives a widget, from Qt's event loop (so a
// modal loop started later is already running). Fails the test when the
// widget never comes while the loop turns.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> step) {
    auto timer = new QTimer(qApp);
    auto turns = std::make_shared<int>(0);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, turns, find = std::move(find), step = std::move(step)] {
        QWidget* widget = find();
        if (widget && widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            step(*widget);
            return;
        }
        if (++*turns > 100000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window the test waits for never came up";
        }
    });
    timer->start();
}

// Finds the window of the form a global variable holds, once it shows (for
// WhenShown).
template <class Form>
std::function<QWidget*()> ShownWindowOf(forms_qt::QtUser& user, Form*& global) {
    return [&user, &global]() -> QWidget* { return global && global->Visible() ? user.WindowOf(*global) : nullptr; };
}

// Types text into widget key by key, accented letters included (Qt's own
// keyClicks takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClick(widget, ch.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The dialog Qt runs modally now (a message box, a file dialog).
inline QWidget* ModalDialog() { return QApplication::activeModalWidget(); }

// Clicks the button of a dialog whose text (accelerator marks dropped) is caption.
inline bool ClickButton(QWidget& dialog, const QString& caption) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        text.remove('&');
        if (text == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

}  // namespace qtteste
