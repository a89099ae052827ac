/*
 * Turns each dialog call into a request record and hands it to the application's driver, which
 * does the asking. Message dialogs pass through RunUserDialog, which deactivates the active form
 * first and brings it back afterwards; the file and print dialogs call the driver directly. File
 * and print settings are copied into the request and written back only after the user accepts, so
 * a cancel leaves the dialog object as it was.
 */
#include "platform/forms/dialogs.hpp"

#include <filesystem>

#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"

namespace forms {

TModalResult RunUserDialog(const DialogRequest& request) {
    TForm* previous = Screen().ActiveForm();
    // The form may be destroyed while the dialog is up, so it is held weakly and looked up again
    // afterwards instead of reusing previous. A form hidden in the meantime is not activated.
    WeakRef<TForm> keep(previous);
    if (previous) previous->Deactivate();
    TModalResult result = Application().Driver().ShowDialog(request);
    if (TForm* form = keep.get(); form && form->Visible()) form->Activate();
    return result;
}

std::string MessageDlgCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Aviso";
        case mtError: return "Erro";
        case mtInformation: return "Informação";
        case mtConfirmation: return "Confirmação";
        // Falls out to the application title, which also serves a value outside the enumeration.
        case mtCustom: break;
    }
    return Application().Title;
}

std::string MsgDlgButtonCaption(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return "&Sim";
        case mbNo: return "&Não";
        case mbOK: return "OK";
        case mbCancel: return "Cancelar";
        case mbAbort: return "&Anular";
        case mbRetry: return "&Repetir";
        case mbIgnore: return "&Ignorar";
        case mbAll: return "&Todos";
        case mbNoToAll: return "N&ão para todos";
        case mbYesToAll: return "Sim para t&odos";
        case mbHelp: return "A&juda";
    }
    return "OK";
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int /*help_context*/) {
    DialogRequest request;
    request.source = DialogSource::MessageDlg;
    request.kind = type;
    request.caption = MessageDlgCaption(type);
    request.text = text;
    request.buttons = buttons;
    return RunUserDialog(request);
}

void ShowMessage(const std::string& text) {
    DialogRequest request;
    request.source = DialogSource::ShowMessage;
    request.kind = mtCustom;
    request.caption = Application().Title;
    request.text = text;
    request.buttons = TMsgDlgButtons{mbOK};
    RunUserDialog(request);
}

bool TOpenDialog::Execute() {
    FileDialogRequest request;
    request.kind = Kind();
    request.title = Title;
    request.filter = Filter;
    request.default_ext = DefaultExt;
    request.initial_dir = InitialDir;
    request.file_name = FileName;
    auto chosen = Application().Driver().ChooseFile(request);
    if (!chosen) return false;
    std::string name = *chosen;
    // With DefaultExt "xls" or ".xls" the choice "report" becomes "report.xls"; "report.v2"
    // already has an extension and stays as it is.
    if (!DefaultExt.empty() && std::filesystem::path(name).extension().empty()) {
        std::string ext = DefaultExt;
        if (ext.front() == '.') ext.erase(0, 1);
        name += "." + ext;
    }
    FileName = name;
    return true;
}

bool TPrinterSetupDialog::Execute() {
    PrintDialogRequest request;
    request.kind = PrintDialogKind::PrinterSetup;
    return Application().Driver().ExecutePrintDialog(request);
}

bool TPrintDialog::Execute() {
    PrintDialogRequest request;
    request.kind = PrintDialogKind::Print;
    request.copies = Copies;
    request.from_page = FromPage;
    request.to_page = ToPage;
    // The driver edits request in place, so its fields hold the user's answers once this returns
    // true.
    if (!Application().Driver().ExecutePrintDialog(request)) return false;
    Copies = request.copies;
    FromPage = request.from_page;
    ToPage = request.to_page;
    return true;
}

}  // namespace forms
