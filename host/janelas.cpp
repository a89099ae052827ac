#include "host/janelas.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace host {

bool HaTela() {
    for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* valor = std::getenv(variavel); valor && *valor) return true;
    return false;
}

Janelas::Janelas(int& argc, char** argv) : aplicacao_(std::make_unique<QApplication>(argc, argv)) {
    // The libraries hide their windows rather than close them: the host
    // decides when the windows are over (AguardaJanelas).
    QApplication::setQuitOnLastWindowClosed(false);
}

Janelas::~Janelas() = default;

void AguardaJanelas() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QEventLoop loop;
    QTimer vigia;
    vigia.setInterval(100);
    QObject::connect(&vigia, &QTimer::timeout, &loop, [&loop] {
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->isVisible()) return;
        loop.quit();
    });
    vigia.start();
    loop.exec();
}

}  // namespace host
