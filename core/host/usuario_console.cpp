/*
 * Stands in for a person at the screen, so the library's forms and dialogs can run from a console
 * program. In Automatico mode it answers by itself; in Terminal mode it writes the question to one
 * stream and reads the reply from another. Each request is also noted in the journal.
 * InstalaUsuarioDoAmbiente chooses the driver from DOVR_UI_DRIVER and hands it to the application.
 */
#include "core/host/usuario_console.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "core/host/diario.hpp"
#include "core/host/usuario_janelas.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/rtl/strutils.hpp"

namespace biblioteca {

namespace {
using forms::TMsgDlgBtn;

// Buttons in the order the automatic user prefers them.
constexpr TMsgDlgBtn kOrdem[] = {TMsgDlgBtn::mbOK,    TMsgDlgBtn::mbYes,   TMsgDlgBtn::mbNo,
                                 TMsgDlgBtn::mbCancel, TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry,
                                 TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbAll,   TMsgDlgBtn::mbNoToAll,
                                 TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbHelp};

std::string Descreve(const forms::DialogRequest& r) {
    return "diálogo [" + forms::MsgDlgTypeName(r.kind) + "] " + r.caption + ": " + r.text + " (" +
           forms::ButtonsText(r.buttons) + ")";
}

std::string DescreveForm(const forms::TForm& form) {
    return form.ClassName() + " \"" + form.Caption() + "\"";
}
}  // namespace

// Streams cannot be copied, so these are held by reference and must outlive the driver.
TUsuarioConsole::TUsuarioConsole(Modo modo, std::istream& entrada, std::ostream& saida)
    : modo_(modo), entrada_(entrada), saida_(saida) {}

void TUsuarioConsole::RunModal(forms::TForm& form) {
    Anota("formulário modal " + DescreveForm(form));
    if (modo_ == Modo::Terminal) {
        saida_ << "[" << NomeBiblioteca() << "] " << DescreveForm(form) << " aberto; Enter fecha." << std::endl;
        std::string linha;
        std::getline(entrada_, linha);
    }
    // A result the form has already set, for instance while being shown, is respected; otherwise
    // the form is cancelled.
    if (form.ModalResult() == forms::mrNone) form.SetModalResult(forms::mrCancel);
    // A form that refuses to close is given a few idle turns, then reported.
    for (int volta = 0; volta < 100; ++volta) {
        forms::Application().Idle();
        if (form.ModalLoopDone()) {
            Anota("formulário modal fechado " + form.ClassName());
            return;
        }
        // A form that refused to close may have put its result back to mrNone, so the cancel is
        // requested again before the next turn.
        if (form.ModalResult() == forms::mrNone) form.SetModalResult(forms::mrCancel);
    }
    throw forms::EUserDriverError("o formulário " + DescreveForm(form) + " não fecha");
}

forms::TModalResult TUsuarioConsole::ShowDialog(const forms::DialogRequest& request) {
    Anota(Descreve(request));
    // The choice is the first button of kOrdem that the request offers: with No and Cancel it is
    // No. mbOK remains only when none of them is offered.
    TMsgDlgBtn escolhido = TMsgDlgBtn::mbOK;
    for (TMsgDlgBtn b : kOrdem)
        if (request.buttons.contains(b)) {
            escolhido = b;
            break;
        }
    if (modo_ == Modo::Terminal) {
        saida_ << "[" << NomeBiblioteca() << "] " << Descreve(request) << std::endl
               << "Resposta (" << forms::ButtonsText(request.buttons) << ", Enter = primeira): " << std::flush;
        std::string linha;
        std::getline(entrada_, linha);
        linha = rtl::Trim(linha);
        // The typed text is compared with each offered button's name, ignoring case. An empty
        // line, the end of the input or an unknown word keeps the choice made above.
        for (TMsgDlgBtn b : kOrdem)
            if (request.buttons.contains(b) && !linha.empty() &&
                rtl::SameText(forms::ButtonsText(forms::TMsgDlgButtons{b}), linha))
                escolhido = b;
    }
    Anota("resposta " + forms::ButtonsText(forms::TMsgDlgButtons{escolhido}));
    return forms::ModalResultOf(escolhido);
}

// File dialogs are cancelled in both modes, even when a terminal could be asked; print dialogs are
// treated likewise.
std::optional<std::string> TUsuarioConsole::ChooseFile(const forms::FileDialogRequest& request) {
    Anota("diálogo de arquivo \"" + request.title + "\": cancelado");
    return std::nullopt;
}

bool TUsuarioConsole::ExecutePrintDialog(forms::PrintDialogRequest&) {
    Anota("diálogo de impressão: cancelado");
    return false;
}

void TUsuarioConsole::FormShown(forms::TForm& form) { Anota("formulário exibido " + DescreveForm(form)); }

void InstalaUsuarioDoAmbiente() {
    const char* nome = std::getenv("DOVR_UI_DRIVER");
    // Unset or empty leaves the application's current driver in place.
    if (!nome || !*nome) return;
    std::string_view modo(nome);
    static std::unique_ptr<forms::UserDriver> usuario;  // lives as long as the library
    if (modo == "auto") usuario = std::make_unique<TUsuarioConsole>(TUsuarioConsole::Modo::Automatico, std::cin, std::cout);
    else if (modo == "console") usuario = std::make_unique<TUsuarioConsole>(TUsuarioConsole::Modo::Terminal, std::cin, std::cout);
    else if (modo == "janelas") {
        // A null result means no window driver is available, and the current driver stays.
        usuario = CriaUsuarioJanelas();
        if (!usuario) return;
    } else {
        // The names are matched exactly, so "Auto" ends here and changes nothing.
        Anota("DOVR_UI_DRIVER desconhecido: " + std::string(modo));
        return;
    }
    // The application gets a bare pointer, which is why the owner above is static: a local one
    // would be destroyed on return.
    forms::Application().SetDriver(usuario.get());
}

}  // namespace biblioteca
