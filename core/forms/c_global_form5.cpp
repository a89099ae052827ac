/*
 * Sets up the window frame and keeps the toolbar parts that MontaBarraFerramentas returns in the
 * form's own fields, ready for descendants once this constructor has run.
 */
#include "core/forms/c_global_form5.hpp"

namespace formularios {

TF_Global_Form5::TF_Global_Form5(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("<Inserir um Título>");
    BorderStyle = forms::bsSingle;
    Position = forms::poScreenCenter;
    SetBounds(0, 0, 640, 420);
    BarraFerramentas barra = MontaBarraFerramentas(*this, 70, 26);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    Bevel_Panel = barra.Bevel_Panel;
    ToolBar1 = barra.ToolBar1;
    Panel_Separator_1 = barra.Panel_Separator_1;
}

}  // namespace formularios
