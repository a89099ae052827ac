/*
 * Builds the exit button, its popup menu and the event bindings on top of the base frame, all in
 * the constructor. Esc and the button both end in whatever OnClick the button holds at that
 * moment, which is Close unless a descendant has rebound it.
 */
#include "core/forms/c_form5.hpp"

#include "core/forms/tecla_enter.hpp"
#include "platform/forms/application.hpp"

namespace formularios {

TF_Single_Form5::TF_Single_Form5(forms::TComponent* owner) : TF_Global_Form5(owner) {
    // Replaces the fixed border that the base constructor has just set.
    BorderStyle = forms::bsSizeable;
    BorderIcons = {forms::biSystemMenu, forms::biMinimize};
    // Lets the form see each key before the focused control does; FormKeyPress needs this to act
    // on Enter.
    KeyPreview = true;

    B_Sair = CriaBotaoBarra(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
    B_Sair->OnClick = forms::Bind(this, &TF_Single_Form5::B_SairClick);

    PopupMenu3 = new forms::TPopupMenu(this);
    PopupMenu3->SetName("PopupMenu3");
    Sair1 = PopupMenu3->AddItem("Sair1", "&Sair", forms::ShortCut(forms::VK_ESCAPE, {}),
                                forms::Bind(this, &TF_Single_Form5::Sair1Click));
    SetPopupMenu(PopupMenu3);

    OnCreate = forms::Bind(this, &TF_Single_Form5::FormCreate);
    OnShow = forms::Bind(this, &TF_Single_Form5::FormShow);
    OnDestroy = forms::Bind(this, &TF_Single_Form5::FormDestroy);
    OnKeyPress = forms::Bind(this, &TF_Single_Form5::FormKeyPress);
}

// Handles messages already queued, so other handlers may run before creation ends.
void TF_Single_Form5::FormCreate(forms::TObject*) { forms::Application().ProcessMessages(); }

void TF_Single_Form5::FormShow(forms::TObject*) {}

void TF_Single_Form5::FormDestroy(forms::TObject*) {}

void TF_Single_Form5::FormKeyPress(forms::TObject*, char32_t& key) { AvancaComEnter(*this, key); }

void TF_Single_Form5::B_SairClick(forms::TObject*) { Close(); }

// Through the button, so that a descendant's own exit handler runs.
void TF_Single_Form5::Sair1Click(forms::TObject*) { B_Sair->Click(); }

}  // namespace formularios
