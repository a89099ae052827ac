#pragma once
// The white toolbar frame at the top of the base forms: a panel holding a
// top strip, a bottom line, the toolbar itself and a separator.
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"

namespace formularios {

struct BarraFerramentas {
    forms::TPanel* Panel_ToolBar = nullptr;
    forms::TPanel* Panel_TopToolBar = nullptr;
    forms::TBevel* Bevel_Panel = nullptr;
    forms::TToolBar* ToolBar1 = nullptr;
    forms::TPanel* Panel_Separator_1 = nullptr;
};

// Builds the frame on form, its toolbar with buttons of the given size.
BarraFerramentas MontaBarraFerramentas(forms::TForm& form, int largura_botao, int altura_botao);

// A toolbar button with its caption and hint, placed on toolbar.
forms::TToolButton* CriaBotaoBarra(forms::TForm& form, forms::TToolBar& toolbar, const char* nome,
                                   const std::string& caption, const std::string& hint = {});

}  // namespace formularios
