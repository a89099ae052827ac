#pragma once
// The libraries' screens in windows (--janelas). The host owns the Qt
// application, as the ERP's host owns its windows; each library shows its
// screens through its own window driver (DOVR_UI_DRIVER=janelas).
#include <memory>

class QApplication;

namespace host {

// Whether there is a display to show windows on: DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM (offscreen included) set.
bool HaTela();

// The Qt application for the rest of the run; made before any library loads
// and gone after the last one is unloaded.
class Janelas {
public:
    Janelas(int& argc, char** argv);
    ~Janelas();
    Janelas(const Janelas&) = delete;
    Janelas& operator=(const Janelas&) = delete;

private:
    std::unique_ptr<QApplication> aplicacao_;
};

// Runs the windows until the person has closed every one; returns at once
// when the host shows no windows.
void AguardaJanelas();

}  // namespace host
