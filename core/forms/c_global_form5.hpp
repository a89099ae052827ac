#pragma once
// TF_Global_Form5: the plain frame of the single screens, a white toolbar
// frame on a centred window with a fixed border. Descendants set their own
// caption and put their buttons on ToolBar1.
#include "core/forms/barra_ferramentas.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"

namespace formularios {

class TF_Global_Form5 : public forms::TForm {
    FORMS_CLASS(TF_Global_Form5, forms::TForm)
public:
    explicit TF_Global_Form5(forms::TComponent* owner);

    forms::TPanel* Panel_ToolBar;
    forms::TPanel* Panel_TopToolBar;
    forms::TBevel* Bevel_Panel;
    forms::TToolBar* ToolBar1;
    forms::TPanel* Panel_Separator_1;
};

}  // namespace formularios
