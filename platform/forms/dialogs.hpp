#pragma once
// Message dialogs, file dialogs and print dialogs. All of them ask the user
// through the application's driver; while one is up the active form is
// deactivated, and it is activated again afterwards (its OnActivate runs).
#include <optional>
#include <string>

#include "platform/forms/component.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/types.hpp"

namespace forms {

// Shows a dialog through the driver with the activation round trip.
TModalResult RunUserDialog(const DialogRequest& request);

// Captions of the message dialog kinds ("Aviso", "Erro", "Informação",
// "Confirmação"; the custom kind takes the application title).
std::string MessageDlgCaption(TMsgDlgType type);
// The caption of a message dialog's button as the system shows it ("&Sim",
// "&Não", "OK", "Cancelar" ...), accelerator included.
std::string MsgDlgButtonCaption(TMsgDlgBtn button);

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int help_context = 0);
void ShowMessage(const std::string& text);

class TOpenDialog : public TComponent {
    FORMS_CLASS(TOpenDialog, TComponent)
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}
    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
    // Asks the user; on OK FileName holds the choice (with DefaultExt added
    // when the chosen name has no extension) and true is returned.
    bool Execute();

protected:
    virtual FileDialogKind Kind() const { return FileDialogKind::Open; }
};

class TSaveDialog : public TOpenDialog {
    FORMS_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    FileDialogKind Kind() const override { return FileDialogKind::Save; }
};

class TPrinterSetupDialog : public TComponent {
    FORMS_CLASS(TPrinterSetupDialog, TComponent)
public:
    explicit TPrinterSetupDialog(TComponent* owner) : TComponent(owner) {}
    bool Execute();
};

class TPrintDialog : public TComponent {
    FORMS_CLASS(TPrintDialog, TComponent)
public:
    explicit TPrintDialog(TComponent* owner) : TComponent(owner) {}
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    bool Execute();
};

}  // namespace forms
