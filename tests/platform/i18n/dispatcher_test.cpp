#include "platform/i18n/dispatcher.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using i18n::Language;

// A form as the dispatcher sees it: component properties by name.
struct FakeForm : i18n::TranslationTarget {
    std::map<std::string, std::string> props;
    void set_translated_property(const std::string& component, const std::string& property,
                                 const std::string& text) override {
        props[component + "." + property] = text;
    }
};

// The record editor base's texts: captions in three languages, one hint only
// in Portuguese, and the two questions its code asks.
i18n::FormTranslations detail_grid_texts() {
    i18n::FormTranslations t;
    t.property("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"})
        .property("B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"})
        .property("B_Novo", "Hint", {"Cria um novo registro", "", ""})
        .constant("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"})
        .constant("IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                            "Do you save record?"});
    return t;
}

TEST(LangDispatcher, StartsInPortugueseAndNamesItsLanguages) {
    i18n::LangDispatcher dispatcher;
    EXPECT_EQ(dispatcher.active_language(), Language::Portuguese);
    EXPECT_EQ(i18n::language_name(Language::Portuguese), "Portuguese");
    EXPECT_EQ(i18n::language_name(Language::Spanish), "Spanish");
    EXPECT_EQ(i18n::language_name(Language::English), "English");
}

TEST(LangDispatcher, SwitchingTranslatesRegisteredFormsAndMessageConstants) {
    i18n::LangDispatcher dispatcher;
    FakeForm form;
    i18n::TranslationComponent si_lang(dispatcher, form, detail_grid_texts());
    EXPECT_EQ(form.props["B_Novo.Caption"], "&Novo");
    EXPECT_EQ(si_lang.text("IDS_0"), "Deseja excluir registro?");

    dispatcher.set_active_language(3);
    EXPECT_EQ(form.props["B_Novo.Caption"], "&New");
    EXPECT_EQ(form.props["B_Sair.Caption"], "E&xit");
    EXPECT_EQ(form.props["B_Novo.Hint"], "Cria um novo registro") << "no English text: Portuguese stands";
    EXPECT_EQ(si_lang.text("IDS_1"), "Do you save record?");

    dispatcher.set_active_language(Language::Spanish);
    EXPECT_EQ(form.props["B_Novo.Caption"], "&Nuevo");
    EXPECT_EQ(si_lang.text("IDS_0"), "Desea borrar el registro?");
}

TEST(LangDispatcher, FormCreatedAfterTheSwitchStartsInTheActiveLanguage) {
    i18n::LangDispatcher dispatcher;
    dispatcher.set_active_language(2);
    FakeForm form;
    i18n::TranslationComponent si_lang(dispatcher, form, detail_grid_texts());
    EXPECT_EQ(form.props["B_Novo.Caption"], "&Nuevo");
}

TEST(LangDispatcher, RefusesALanguageNumberOutsideOneToThreeAndKeepsTheActiveOne) {
    i18n::LangDispatcher dispatcher;
    dispatcher.set_active_language(3);
    for (int bad : {0, 4, -1}) {
        EXPECT_THROW(dispatcher.set_active_language(bad), std::invalid_argument) << bad;
        EXPECT_EQ(dispatcher.active_language(), Language::English);
    }
}

TEST(LangDispatcher, FreedFormIsNoLongerTouchedAndUnknownConstantIsNamed) {
    i18n::LangDispatcher dispatcher;
    FakeForm kept;
    i18n::TranslationComponent kept_lang(dispatcher, kept, detail_grid_texts());
    {
        FakeForm gone;
        i18n::TranslationComponent gone_lang(dispatcher, gone, detail_grid_texts());
        EXPECT_EQ(dispatcher.registered_count(), 2u);
    }
    EXPECT_EQ(dispatcher.registered_count(), 1u);
    dispatcher.set_active_language(3);
    EXPECT_EQ(kept.props["B_Novo.Caption"], "&New");
    try {
        kept_lang.text("IDS_9");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("IDS_9"), std::string::npos);
    }
}

TEST(FormTranslations, DescendantInheritsAndOverridesItsBase) {
    i18n::FormTranslations derived;
    derived.property("B_Novo", "Caption", {"&Incluir", "", "&Insert"}).constant("IDS_2", {"Outro", "", ""});
    derived.inherit(detail_grid_texts());
    i18n::LangDispatcher dispatcher;
    dispatcher.set_active_language(3);
    FakeForm form;
    i18n::TranslationComponent si_lang(dispatcher, form, derived);
    EXPECT_EQ(form.props["B_Novo.Caption"], "&Insert");
    EXPECT_EQ(form.props["B_Sair.Caption"], "E&xit");
    EXPECT_EQ(si_lang.text("IDS_0"), "Do you delete record?");
    EXPECT_EQ(si_lang.text("IDS_2"), "Outro");
}

}  // namespace
