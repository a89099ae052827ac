/*
 * Builds a fixed-border OK/Cancel form directly in code, making the toolbar first because both
 * buttons are created on it.
 */
#include "core/forms/c_filter.hpp"

#include "core/forms/tecla_enter.hpp"

namespace formularios {

TFilter::TFilter(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Filter");
    BorderStyle = forms::bsSingle;
    Position = forms::poScreenCenter;
    // Gives the form each key before the focused control; without it FormKeyPress would miss an
    // Enter typed in an edit.
    KeyPreview = true;
    SetBounds(0, 0, 400, 260);
    BarraFerramentas barra = MontaBarraFerramentas(*this, 67, 25);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    Bevel_Panel = barra.Bevel_Panel;
    ToolBar1 = barra.ToolBar1;
    Panel_Separator_1 = barra.Panel_Separator_1;

    // ToolBar1 is dereferenced here, so it must already have been taken from barra.
    B_OK = CriaBotaoBarra(*this, *ToolBar1, "B_OK", "&OK");
    B_OK->OnClick = forms::Bind(this, &TFilter::B_OKClick);
    B_Cancela = CriaBotaoBarra(*this, *ToolBar1, "B_Cancela", "&Cancela");
    B_Cancela->OnClick = forms::Bind(this, &TFilter::B_CancelaClick);
    OnKeyPress = forms::Bind(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(forms::TObject*) { Close(); }

void TFilter::B_CancelaClick(forms::TObject*) { Close(); }

void TFilter::FormKeyPress(forms::TObject*, char32_t& key) { AvancaComEnter(*this, key); }

}  // namespace formularios
