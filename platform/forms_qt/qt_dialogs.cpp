// The kit's dialogs as Qt dialogs: message boxes with the kit's captions and
// buttons, file dialogs with the kit's filters, and the print dialogs (copies
// and page range; printing itself is the report kit's).
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/forms/dialogs.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/forms_qt/qt_text.hpp"

namespace forms_qt {

namespace {

// The switch has no default, so a compiler that checks enums can point out a kind added later. A
// custom box, like a value outside the enum, drops out of the switch and gets no icon.
QMessageBox::Icon IconOf(forms::TMsgDlgType kind) {
    switch (kind) {
        case forms::mtWarning: return QMessageBox::Warning;
        case forms::mtError: return QMessageBox::Critical;
        case forms::mtInformation: return QMessageBox::Information;
        case forms::mtConfirmation: return QMessageBox::Question;
        case forms::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// The role only tells Qt where to place the button and how to treat it. Several kit buttons share
// one role, so the answer can't be read back from it; ShowDialog keeps its own table of button
// pointers for that. Retry and Ignore fall to the default.
QMessageBox::ButtonRole RoleOf(forms::TMsgDlgBtn button) {
    switch (button) {
        case forms::mbYes:
        case forms::mbYesToAll: return QMessageBox::YesRole;
        case forms::mbNo:
        case forms::mbNoToAll: return QMessageBox::NoRole;
        case forms::mbOK:
        case forms::mbAll: return QMessageBox::AcceptRole;
        case forms::mbCancel:
        case forms::mbAbort: return QMessageBox::RejectRole;
        case forms::mbHelp: return QMessageBox::HelpRole;
        default: return QMessageBox::ActionRole;
    }
}

// "Excel (*.xls)|*.xls|Todos (*.*)|*.*" as Qt's name filters.
QStringList NameFilters(const std::string& filter) {
    // The parts alternate between name and patterns. An empty filter splits into one empty part,
    // so the loop finds no pair and the list stays empty; a last name without patterns is dropped
    // in the same way.
    QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString name = parts[i];
        // Qt reads the patterns from the parentheses, separated by spaces. "Textos|*.txt;*.csv"
        // becomes "Textos (*.txt *.csv)", while a name that already has a parenthesis goes through
        // unchanged.
        filters << (name.contains('(') ? name : name + " (" + patterns + ")");
    }
    return filters;
}

}  // namespace

forms::TModalResult QtUser::ShowDialog(const forms::DialogRequest& request) {
    QMessageBox box(DialogParent());
    box.setIcon(IconOf(request.kind));
    box.setWindowTitle(Q(request.caption));
    box.setText(Q(request.text));
    // Left to itself, Qt guesses whether a text is rich text; a message holding something like
    // "<b>" would then lose those characters.
    box.setTextFormat(Qt::PlainText);
    if (!request.details.empty()) box.setDetailedText(Q(request.details));
    // Pairs each added button with its modal result. The box owns the buttons, so the pointers are
    // good only while it lives.
    std::vector<std::pair<QAbstractButton*, forms::TModalResult>> buttons;
    QAbstractButton* escape = nullptr;
    // The order of this list, not that of the request, decides which button comes first and so
    // becomes the default: with Yes, No and Cancel it is Yes.
    for (forms::TMsgDlgBtn b : {forms::mbYes, forms::mbNo, forms::mbOK, forms::mbCancel, forms::mbAbort, forms::mbRetry,
                                forms::mbIgnore, forms::mbAll, forms::mbNoToAll, forms::mbYesToAll, forms::mbHelp}) {
        if (!request.buttons.contains(b)) continue;
        QPushButton* button = box.addButton(Q(forms::MsgDlgButtonCaption(b)), RoleOf(b));
        buttons.emplace_back(button, forms::ModalResultOf(b));
        if (buttons.size() == 1) box.setDefaultButton(button);
        // Cancel takes Esc whenever it is present, even from a No seen earlier; No holds it
        // otherwise. Yes/No gives No, Yes/No/Cancel gives Cancel.
        if (b == forms::mbCancel || (b == forms::mbNo && !escape)) escape = button;
    }
    // A lone button, such as OK, also answers Esc. If several remain without Cancel or No, Qt's
    // own rule for the escape button applies.
    if (!escape && buttons.size() == 1) escape = buttons.front().first;
    if (escape) box.setEscapeButton(escape);
    box.exec();
    for (auto& [button, result] : buttons)
        if (box.clickedButton() == button) return result;
    // Reached when the clicked button is not in the table, as with a request without buttons,
    // where Qt adds an OK of its own.
    return forms::mrCancel;
}

std::optional<std::string> QtUser::ChooseFile(const forms::FileDialogRequest& request) {
    QFileDialog dialog(DialogParent(), Q(request.title), Q(request.initial_dir));
    // Set ahead of the other properties, since changing this option later can recreate parts of
    // the dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.kind == forms::FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(request.kind == forms::FileDialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (QStringList filters = NameFilters(request.filter); !filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.default_ext.empty()) dialog.setDefaultSuffix(Q(request.default_ext));
    if (!request.file_name.empty()) dialog.selectFile(Q(request.file_name));
    // Cancelling gives nullopt, never an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(dialog.selectedFiles().front());
}

// The request carries values both ways: it fills the fields, and it is written back only after OK,
// so a cancelled dialog leaves it untouched.
bool QtUser::ExecutePrintDialog(forms::PrintDialogRequest& request) {
    QDialog dialog(DialogParent());
    auto* layout = new QVBoxLayout(&dialog);
    // These stay null when their field is not shown, and the write-back at the end tests them for
    // that reason.
    QSpinBox* copies = nullptr;
    QSpinBox* from = nullptr;
    QSpinBox* to = nullptr;
    if (request.kind == forms::PrintDialogKind::PrinterSetup) {
        dialog.setWindowTitle(QString::fromUtf8("Configurar impressão"));
        layout->addWidget(new QLabel(QString::fromUtf8("Impressora: a do spooler lp configurado"), &dialog));
    } else {
        dialog.setWindowTitle(QString::fromUtf8("Imprimir"));
        auto* form = new QFormLayout;
        copies = new QSpinBox(&dialog);
        // The range goes before the value: a new spin box stops at 99, so 150 copies set first
        // would be cut to 99.
        copies->setRange(1, 999);
        copies->setValue(std::max(1, request.copies));
        form->addRow(QString::fromUtf8("&Cópias:"), copies);
        // The page fields appear only when the last page is given. That page is both the upper
        // limit and the starting value of the end field; a first page beyond it is cut to it.
        if (request.to_page > 0) {
            from = new QSpinBox(&dialog);
            to = new QSpinBox(&dialog);
            from->setRange(1, request.to_page);
            to->setRange(1, request.to_page);
            from->setValue(std::max(1, request.from_page));
            to->setValue(request.to_page);
            form->addRow(QString::fromUtf8("&Da página:"), from);
            form->addRow(QString::fromUtf8("&Até a página:"), to);
        }
        layout->addLayout(form);
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(Q(forms::MsgDlgButtonCaption(forms::mbOK)), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(forms::MsgDlgButtonCaption(forms::mbCancel)), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (copies) request.copies = copies->value();
    if (from && to) {
        // The two fields don't restrict each other, so a range typed backwards is put in order: 7
        // to 3 becomes 3 to 7.
        request.from_page = std::min(from->value(), to->value());
        request.to_page = std::max(from->value(), to->value());
    }
    return true;
}

}  // namespace forms_qt
