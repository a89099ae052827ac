#pragma once
// The report preview window: the report on screen page by page, with page
// navigation, zoom and printing. Callers create it into F_Preview, call
// Execute with their report and free it afterwards; the caller owns both.
#include <string>

#include "core/forms/num_edit.hpp"
#include "core/forms/visualizador_relatorio.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/report/printer_device.hpp"
#include "platform/report/report.hpp"

namespace formularios {

class TF_Preview : public forms::TForm {
    FORMS_CLASS(TF_Preview, forms::TForm)
public:
    explicit TF_Preview(forms::TComponent* owner);

    // Shows report modally; returns when the preview is closed. The report
    // is generated once per showing, when the page box first gets the focus.
    void Execute(report::Report& Report);
    // The same for pages made by any producer.
    void Execute(report::PreviewModel::Producer producer);

    // ---- components ----
    TppViewer* ppViewer1;
    forms::TPanel* Panel1;
    forms::TLabel* L_Status;
    forms::TToolBar* ToolBar1;
    forms::TSpeedButton* B_Sair;
    forms::TSpeedButton* B_Imprime;
    forms::TToolButton* ToolButton1;  // divider
    forms::TGroupBox* GroupBox1;      // "Paginação"
    forms::TSpeedButton* SpeedButton3;
    forms::TSpeedButton* SpeedButton4;
    forms::TSpeedButton* SpeedButton5;
    forms::TSpeedButton* SpeedButton6;
    TNumEdit* NumEdit1;
    forms::TGroupBox* GroupBox2;  // "Zoom"
    forms::TComboBox* AdrockComboBox1;
    forms::TPopupMenu* PopupMenu1;
    forms::TMenuItem* Imprime1;
    forms::TMenuItem* N1;
    forms::TMenuItem* Irparapgina1;
    forms::TMenuItem* Zoom1;
    forms::TMenuItem* N3;
    forms::TMenuItem* Sair1;
    forms::TPrintDialog* PrintDialog1;  // the print dialog of the viewer

    // The report has been generated for this showing.
    bool Executed = false;
    // Where printing from the preview goes.
    report::PrinterDevice Impressora;

    // ---- handlers ----
    void FormShow(forms::TObject* Sender);
    void NumEdit1Enter(forms::TObject* Sender);
    void NumEdit1Exit(forms::TObject* Sender);
    void NumEdit1KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void SpeedButton3Click(forms::TObject* Sender);
    void SpeedButton4Click(forms::TObject* Sender);
    void SpeedButton5Click(forms::TObject* Sender);
    void SpeedButton6Click(forms::TObject* Sender);
    void B_ImprimeClick(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);
    void AdrockComboBox1Change(forms::TObject* Sender);
    void Zoom1Click(forms::TObject* Sender);
    void Irparapgina1Click(forms::TObject* Sender);

private:
    void MostraPaginaAtual();
};

extern TF_Preview* F_Preview;

// The zoom list's entries, in order.
const std::vector<std::string>& ItensZoom();
// What an entry of the zoom list means; throws rtl::Exception for an index
// outside the list.
struct ZoomDoItem {
    report::ZoomMode modo;
    int percentual;
};
ZoomDoItem ZoomDaLista(int indice);

}  // namespace formularios
