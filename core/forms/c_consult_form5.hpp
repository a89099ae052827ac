#pragma once
// TF_Consult_Form5: the base of the query screens. Adds to the single
// screen's toolbar a search button, details, print and chart buttons (no
// action here: descendants bind them) and the title-click sort of a data
// grid.
#include "core/forms/c_form5.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/dialogs.hpp"

namespace formularios {

class TF_Consult_Form5 : public TF_Single_Form5 {
    FORMS_CLASS(TF_Consult_Form5, TF_Single_Form5)
public:
    explicit TF_Consult_Form5(forms::TComponent* owner);

    forms::TToolButton* B_Localiza;
    forms::TToolButton* b_detalhe;
    forms::TToolButton* b_imprime;
    forms::TToolButton* b_grafico;  // hidden
    forms::TToolButton* ToolButton1;  // divider
    forms::TPrintDialog* PrintDialog1;

    // Takes the focus off the edit being typed in, so its text reaches its
    // field (an edit that refuses to let the focus go stops the search
    // silently); descendants call it as the inherited handler, then reopen
    // their queries.
    void B_LocalizaClick(forms::TObject* Sender);
    // For a descendant grid's OnTitleClick (Sender: the grid).
    void CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column);
};

}  // namespace formularios
