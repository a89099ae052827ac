#pragma once
// TFilter: the OK/Cancel dialog base. Both buttons only close the form, so a
// modal TFilter always ends with the cancel result: descendants report what
// the user chose through their own fields.
#include "core/forms/barra_ferramentas.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"

namespace formularios {

class TFilter : public forms::TForm {
    FORMS_CLASS(TFilter, forms::TForm)
public:
    explicit TFilter(forms::TComponent* owner);

    forms::TPanel* Panel_ToolBar;
    forms::TPanel* Panel_TopToolBar;
    forms::TBevel* Bevel_Panel;
    forms::TToolBar* ToolBar1;
    forms::TPanel* Panel_Separator_1;
    forms::TToolButton* B_OK;
    forms::TToolButton* B_Cancela;

    void B_OKClick(forms::TObject* sender);
    void B_CancelaClick(forms::TObject* sender);
    void FormKeyPress(forms::TObject* sender, char32_t& key);
};

}  // namespace formularios
