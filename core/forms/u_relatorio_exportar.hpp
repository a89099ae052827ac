#pragma once
// The export dialog: asks for a file and a format ("Excel" or "PDF") and
// runs the print base form's export of the query or the report it was
// handed.
#include "core/forms/c_consult_form5.hpp"
#include "core/forms/c_print_form5.hpp"
#include "platform/data/dataset.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/report/report.hpp"

namespace formularios {

class TF_RelatorioExportar : public TF_Consult_Form5 {
    FORMS_CLASS(TF_RelatorioExportar, TF_Consult_Form5)
public:
    explicit TF_RelatorioExportar(forms::TComponent* owner);

    forms::TLabel* Label1;  // "Caminho"
    forms::TLabel* Label2;  // "Formato"
    forms::TEdit* caminho;
    forms::TButton* b_arquivo;
    forms::TSaveDialog* SaveDialog1;
    forms::TComboBox* cxComboFormaExportar;

    data::TDataSet* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    // The print base form that carries the export operations; lives as long
    // as this dialog.
    TF_Print_Form5* F_Print_Form5 = nullptr;

    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormDestroy(forms::TObject* Sender);
    void b_arquivoClick(forms::TObject* Sender);
    void B_LocalizaClick(forms::TObject* Sender);
};

extern TF_RelatorioExportar* F_RelatorioExportar;

}  // namespace formularios
