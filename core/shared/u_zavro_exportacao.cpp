// Export of a grid view to a spreadsheet file chosen by the user.
#include <filesystem>

#include "core/shared/u_zavro.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/grid/export_sheet.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/rtl/strutils.hpp"

namespace U_ZAVRO {

// An empty result means there is nothing to write: cancelling the dialog and answering No to the
// overwrite question both return it, and ExportaGrid then stops without a message.
std::string EscolheArquivoExportacao() {
    auto* dialogo = forms::Create<forms::TSaveDialog>(nullptr);
    // The destructor frees the dialog on each way out, the early returns and an exception
    // included.
    struct Libera {
        forms::TSaveDialog* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    dialogo->Title = "Exportar dados do grid";
    dialogo->Filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    // A name typed without an extension becomes a workbook of the newer kind.
    dialogo->DefaultExt = "xlsx";
    if (!dialogo->Execute()) return {};
    const std::string arquivo = dialogo->FileName;
    std::error_code erro;
    // With the error_code overload, a path that cannot be checked answers false instead of
    // throwing.
    if (std::filesystem::exists(arquivo, erro) &&
        forms::MessageDlg("Arquivo já existe. Deseja substituí-lo?", forms::mtConfirmation, forms::mbYesNo) !=
            forms::mrYes)
        return {};
    return arquivo;
}

void ExportaGrid(const grid::TableView& Grade) {
    const std::string arquivo = EscolheArquivoExportacao();
    if (arquivo.empty()) return;
    // The extension of the chosen name decides the format, not the filter picked in the dialog.
    // Upper-casing makes case irrelevant: "vendas.Xls" gives ".XLS", while "vendas.csv" gives
    // ".CSV" and is refused below.
    const std::string extensao = rtl::UpperCase(std::filesystem::path(arquivo).extension().string());
    if (extensao == ".XLS")
        grid::export_to_xls(Grade, arquivo);
    else if (extensao == ".XLSX")
        grid::export_to_xlsx(Grade, arquivo);
    else
        throw rtl::Exception("Extensão de arquivo não suportada!");
    forms::MessageDlg("Exportação do grid concluída.", forms::mtInformation, forms::TMsgDlgButtons{forms::mbOK});
}

void ExportaGrid(const grid::TcxGrid& Grade) {
    const grid::TableView* vista = Grade.FocusedView();
    // Names the grid, as a screen may hold several.
    if (vista == nullptr) throw rtl::Exception("A grade " + Grade.Name() + " não tem visão para exportar.");
    ExportaGrid(*vista);
}

}  // namespace U_ZAVRO
