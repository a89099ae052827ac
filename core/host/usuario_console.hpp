#pragma once
// The user of a library loaded by a host without windows (our stand-in host,
// tests). Chosen when the library loads by DOVR_UI_DRIVER:
//   "auto"    answers each dialog with its first button (OK or Yes first)
//             and closes each modal form at once with Cancel;
//   "console" shows dialogs and modal forms on the terminal and reads the
//             answer from standard input;
//   "janelas" shows them in windows (usuario_janelas.hpp).
// Every dialog and form goes to the library's journal. Without the variable
// the form kit's own "no user" driver stays, and any dialog fails clearly.
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/forms/driver.hpp"

namespace biblioteca {

class TUsuarioConsole : public forms::UserDriver {
public:
    enum class Modo { Automatico, Terminal };
    TUsuarioConsole(Modo modo, std::istream& entrada, std::ostream& saida);

    void RunModal(forms::TForm& form) override;
    forms::TModalResult ShowDialog(const forms::DialogRequest& request) override;
    std::optional<std::string> ChooseFile(const forms::FileDialogRequest& request) override;
    bool ExecutePrintDialog(forms::PrintDialogRequest& request) override;
    void FormShown(forms::TForm& form) override;

private:
    Modo modo_;
    std::istream& entrada_;
    std::ostream& saida_;
};

// Installs the driver the environment asks for (see above); an unknown name
// is reported in the journal and leaves the "no user" driver.
void InstalaUsuarioDoAmbiente();

}  // namespace biblioteca
