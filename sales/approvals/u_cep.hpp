#pragma once
// TF_CEP ("Pesquisa CEP"): the postal-code lookup's screen. Consulta resolves
// one postal code through ConsultaCEP (Dados is its record); the form itself,
// shown by Pesquisa, searches postal codes by address and resolves the row
// the user picks. The service's address and pHashAut are read from the
// installation's settings when the form is created (see ws_cep.hpp).
#include <string>

#include "platform/forms/extctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "sales/approvals/consulta_cep.hpp"

namespace aprovacoes {

class TF_CEP : public forms::TForm {
    FORMS_CLASS(TF_CEP, forms::TForm)

private:
    ConsultaCEP cep_;

public:
    explicit TF_CEP(forms::TComponent* owner,
                    ConfiguracaoServicoCep Configuracao = ConfiguracaoServicoCep::DoAmbiente());

    // The last postal code resolved (kept until the next Consulta).
    TDadosCEP& Dados;

    forms::TPanel* Panel1 = nullptr;
    forms::TEdit* edtUf = nullptr;
    forms::TEdit* edtMunic = nullptr;
    forms::TEdit* edtEnd = nullptr;
    forms::TEdit* edtBairro = nullptr;
    forms::TSpinEdit* spnLimite = nullptr;
    forms::TButton* B_Localiza = nullptr;
    grid::TcxGrid* cxGrid1 = nullptr;
    grid::TableView* cxGrid1TableView1 = nullptr;
    forms::TPanel* Panel2 = nullptr;
    forms::TButton* B_OK = nullptr;
    forms::TButton* B_Cancela = nullptr;
    forms::TPopupMenu* PopupMenu1 = nullptr;

    // pCEP as "78000-000": 0 resolved, -1 not found or not in that form, 9
    // the service or the local tables failed.
    int Consulta(const std::string& pCEP);
    // The search by address, shown modally: OK resolves the chosen row's
    // postal code with Consulta and returns its result; otherwise -2.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    void B_LocalizaClick(forms::TObject* Sender);
    void B_OKClick(forms::TObject* Sender);
    void B_CancelaClick(forms::TObject* Sender);
};

}  // namespace aprovacoes
