#include "platform/i18n/form_translation.hpp"

#include <gtest/gtest.h>

#include "platform/forms/application.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"

namespace {

using namespace forms;

// A list screen base as it translates itself: buttons, a menu item and the
// listing title constant.
class TF_Lista : public TForm {
    FORMS_CLASS(TF_Lista, TForm)
public:
    TF_Lista(TComponent* owner, i18n::LangDispatcher& dispatcher) : TForm(owner) {
        SetCaption("Digitação Pedido Venda");
        B_Novo = new TButton(this);
        B_Novo->SetName("B_Novo");
        B_Novo->SetParent(this);
        Novo1 = new TMenuItem(this);
        Novo1->SetName("Novo1");
        i18n::FormTranslations texts;
        texts.property("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"})
            .property("B_Novo", "Hint", {"Cria um novo registro", "", "Creates a new record"})
            .property("Novo1", "Caption", {"Novo", "Nuevo", "New"})
            .property("", "Caption", {"Digitação Pedido Venda", "", "Sales Order Entry"})
            .property("B_Removido", "Caption", {"x", "y", "z"})
            .constant("IDS_0", {"Listagem ", "Listado", "Report"});
        siLang_F_EntryGrid5 = new i18n::TsiLang(this, dispatcher, texts);
        siLang_F_EntryGrid5->SetName("siLang_F_EntryGrid5");
    }
    TButton* B_Novo;
    TMenuItem* Novo1;
    i18n::TsiLang* siLang_F_EntryGrid5;
};

TEST(TsiLang, DispatcherSwitchesARegisteredFormsCaptionsAndMessageConstant) {
    i18n::LangDispatcher siLangDispatcher_Main;
    auto* form = Create<TF_Lista>(&Application(), siLangDispatcher_Main);
    EXPECT_EQ(form->B_Novo->Caption(), "&Novo");
    EXPECT_EQ(form->siLang_F_EntryGrid5->Text("IDS_0") + form->Caption(), "Listagem Digitação Pedido Venda");

    siLangDispatcher_Main.set_active_language(3);
    EXPECT_EQ(form->B_Novo->Caption(), "&New");
    EXPECT_EQ(form->B_Novo->Hint, "Creates a new record");
    EXPECT_EQ(form->Novo1->Caption, "New");
    EXPECT_EQ(form->Caption(), "Sales Order Entry");
    EXPECT_EQ(form->siLang_F_EntryGrid5->Text("IDS_0"), "Report");

    siLangDispatcher_Main.set_active_language(2);
    EXPECT_EQ(form->Caption(), "Digitação Pedido Venda") << "no Spanish caption: Portuguese stands";
    EXPECT_EQ(form->B_Novo->Hint, "Cria um novo registro");
    form->Free();
    EXPECT_EQ(siLangDispatcher_Main.registered_count(), 0u) << "a freed form leaves the dispatcher";
}

}  // namespace
