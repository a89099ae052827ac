/*
 * Builds the toolbar frame of a form and the buttons that go on it. MontaBarraFerramentas nests
 * everything in one outer panel and returns plain pointers to the parts. CriaBotaoBarra then reads
 * the button size back from the toolbar, so the frame has to be built first.
 */
#include "core/forms/barra_ferramentas.hpp"

#include "core/forms/componente.hpp"

namespace formularios {

BarraFerramentas MontaBarraFerramentas(forms::TForm& form, int largura_botao, int altura_botao) {
    BarraFerramentas barra;
    barra.Panel_ToolBar = Componente<forms::TPanel>(&form, &form, "Panel_ToolBar");
    barra.Panel_ToolBar->Align = forms::alTop;
    barra.Panel_ToolBar->Color = forms::clWhite;
    // Room for the button plus the strip (3) and the line (2): buttons 36 high give a panel of 46,
    // with 5 to spare.
    barra.Panel_ToolBar->SetHeight(altura_botao + 10);

    barra.Panel_TopToolBar = Componente<forms::TPanel>(&form, barra.Panel_ToolBar, "Panel_TopToolBar");
    barra.Panel_TopToolBar->Align = forms::alTop;
    barra.Panel_TopToolBar->Color = forms::clWhite;
    barra.Panel_TopToolBar->SetHeight(3);

    barra.Bevel_Panel = Componente<forms::TBevel>(&form, barra.Panel_ToolBar, "Bevel_Panel");
    barra.Bevel_Panel->Align = forms::alBottom;
    barra.Bevel_Panel->Shape = forms::TBevelShape::bsBottomLine;
    barra.Bevel_Panel->SetHeight(2);

    barra.ToolBar1 = Componente<forms::TToolBar>(&form, barra.Panel_ToolBar, "ToolBar1");
    barra.ToolBar1->Align = forms::alLeft;
    barra.ToolBar1->Color = forms::clWhite;
    barra.ToolBar1->Flat = true;
    barra.ToolBar1->ShowCaptions = true;
    barra.ToolBar1->ButtonWidth = largura_botao;
    barra.ToolBar1->ButtonHeight = altura_botao;

    barra.Panel_Separator_1 = Componente<forms::TPanel>(&form, barra.Panel_ToolBar, "Panel_Separator_1");
    barra.Panel_Separator_1->Align = forms::alLeft;
    barra.Panel_Separator_1->Color = forms::clWhite;
    barra.Panel_Separator_1->SetWidth(8);
    return barra;
}

forms::TToolButton* CriaBotaoBarra(forms::TForm& form, forms::TToolBar& toolbar, const char* nome,
                                   const std::string& caption, const std::string& hint) {
    auto* botao = Componente<forms::TToolButton>(&form, &toolbar, nome);
    botao->SetCaption(caption);
    botao->Hint = hint;
    // Without a hint, as for a divider, no empty hint box pops up.
    botao->ShowHint = !hint.empty();
    // Position 0, 0 is only a start; the size follows the toolbar's settings at this moment, and
    // changing them later does not resize this button here.
    botao->SetBounds(0, 0, toolbar.ButtonWidth, toolbar.ButtonHeight);
    return botao;
}

}  // namespace formularios
