#pragma once
// TF_Single_Form5: the single screen most dialogs and query screens derive
// from. Adds the "&Sair" toolbar button and Esc (through the popup menu item
// Sair1) as a click on it, so a descendant's own B_SairClick is what Esc
// runs; Enter walks the controls (see tecla_enter.hpp).
//
// Descendants that bind their own handlers call these members as the
// inherited ones.
#include "core/forms/c_global_form5.hpp"
#include "platform/forms/menus.hpp"

namespace formularios {

class TF_Single_Form5 : public TF_Global_Form5 {
    FORMS_CLASS(TF_Single_Form5, TF_Global_Form5)
public:
    explicit TF_Single_Form5(forms::TComponent* owner);

    forms::TToolButton* B_Sair;
    forms::TPopupMenu* PopupMenu3;
    forms::TMenuItem* Sair1;

    void FormCreate(forms::TObject* sender);
    void FormShow(forms::TObject* sender);
    void FormDestroy(forms::TObject* sender);
    void FormKeyPress(forms::TObject* sender, char32_t& key);
    void B_SairClick(forms::TObject* sender);
    void Sair1Click(forms::TObject* sender);
};

}  // namespace formularios
