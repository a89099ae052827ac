// Declared screens: the loader builds the tree a declaration describes, its
// texts follow the active language, and whatever does not resolve fails
// loudly, naming it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/forms/declared_screen.hpp"

namespace declaredtest {
namespace {

using forms::testing::ScriptedUser;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace forms;

// Builds forms from declarations and checks the resulting controls, handlers, texts and geometry.
// A test takes a screen, loads it through the form's constructor or through layout::Load on a form
// created bare, and then reads the form's members or looks components up by name. The translation
// tests share one dispatcher between forms, so a single language change has to reach them all, and
// its count of registered entries shows whether freed or failed forms let go of it. Dispatcher and
// data are declared before the forms that use them, so they outlive them.
std::vector<std::string> Names(const std::vector<TComponent*>& components) {
    std::vector<std::string> names;
    for (const TComponent* c : components) names.push_back(c->Name());
    return names;
}

TEST(DeclaredScreen, BuildsTheDeclaredTreeAndBindsItsHandlersLast) {
    Pedido pedido;
    i18n::LangDispatcher dispatcher;
    const layout::Screen screen = PedidoScreen();
    Owned<TF_Pedido> f = CreateOwned<TF_Pedido>(&Application(), &screen, pedido.Bindings(&dispatcher));

    // The match is exact and in order: adding, removing or moving an item in the shared
    // declaration changes this list too.
    EXPECT_THAT(Names(f->Components()),
                ElementsAre("Panel_Cliente", "L_Cliente", "E_Cliente", "B_Cliente", "B_Grava", "Paginas", "Tab_Itens",
                            "Tab_Entrega", "PopupItens", "Adiciona1", "N1", "Exclui1", "siLang_F_Pedido"));
    EXPECT_EQ(f->Name(), "F_Pedido");
    EXPECT_EQ(f->Caption(), "Pedido");
    EXPECT_EQ(f->Width(), 600);
    EXPECT_EQ(f->BorderStyle, bsSingle);
    EXPECT_TRUE(f->KeyPreview);

    EXPECT_EQ(f->E_Cliente->Parent(), f->Panel_Cliente);
    EXPECT_EQ(f->E_Cliente->Left, 80);
    EXPECT_EQ(f->E_Cliente->Width(), 90);
    EXPECT_EQ(f->E_Cliente->TabOrder(), 1);
    EXPECT_EQ(f->B_Grava->TabOrder(), 0);
    EXPECT_EQ(f->B_Grava->Color, clWhite);
    EXPECT_EQ(f->Panel_Cliente->Align, alTop);
    EXPECT_EQ(f->B_Cliente->Hint, "Pesquisa o cliente");
    EXPECT_TRUE(f->B_Cliente->ShowHint);
    EXPECT_EQ(f->E_Cliente->DataSource(), &pedido.source);
    EXPECT_EQ(f->E_Cliente->DataField(), "CLIENTE");

    // The hidden tab still counts as a page, so PageCount is 2 although Tab_Entrega is not
    // visible.
    ASSERT_EQ(f->Paginas->PageCount(), 2);
    EXPECT_EQ(f->Paginas->Pages()[1], f->Tab_Entrega);
    EXPECT_FALSE(f->Tab_Entrega->Visible());
    EXPECT_EQ(f->Paginas->PopupMenu(), f->PopupItens);

    // Menu entries by position, as screens enable and hide them.
    const std::vector<TMenuItem*>& itens = f->PopupItens->Items().Items();
    // An ASSERT, because the lines below index up to itens[2] and would read past the end of a
    // shorter menu.
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0]->ShortCut, TextToShortCut("Ins"));
    EXPECT_EQ(itens[1]->Caption, "-");
    EXPECT_FALSE(itens[2]->Enabled);
    EXPECT_EQ(itens[2]->Caption, "&Exclui");

    // OnCreate came after every property and text was set.
    EXPECT_THAT(f->log, ElementsAre("create:  &Grava"));
    // Drops the "create" entry, so the next list holds just what the two clicks logged. Both go
    // through handlers that the declaration gave by name.
    f->log.clear();
    itens[0]->Click();
    f->B_Grava->Click();
    EXPECT_THAT(f->log, ElementsAre("adiciona", "grava"));
    EXPECT_EQ(f->siLang_F_Pedido->Text("IDS_0"), "Deseja gravar o pedido?");
}

// A descendant changes a caption of its base and adds a tab; the base's texts
// are written once, in the base's declaration.
class TF_PedidoExportacao : public TF_Pedido {
    FORMS_CLASS(TF_PedidoExportacao, TF_Pedido)
public:
    // The base constructor loads the base screen first, so B_Grava and Paginas exist by the time
    // the body runs. The second load depends on that: it changes the one and puts a tab into the
    // other.
    TF_PedidoExportacao(TComponent* owner, const layout::Screen& base, const layout::Bindings& bindings)
        : TF_Pedido(owner, &base, bindings) {
        using namespace forms::layout;
        // Built on the first construction and shared by later instances, which is possible because
        // nothing in it depends on the constructor's arguments. An Inherited() item adjusts a
        // control that already exists; a Member() item creates one and stores it in the given
        // pointer.
        static const layout::Screen own{
            .items = {{.is = Inherited(), .name = "B_Grava", .caption = {"&Fechar", "&Cerrar", "&Close"}},
                      {.is = Member(&TF_PedidoExportacao::Tab_Porto), .name = "Tab_Porto", .parent = "Paginas",
                       .caption = {"&Porto", "&Puerto", "&Port"}}},
            .translation = {.name = "siLang_F_PedidoExportacao",
                            .texts = {{"", "Caption", {"Pedido de exportação", "", "Export order"}}}}};
        // Uses the descendant's own method table, while the bindings are the same as for the base,
        // so both sets of texts follow one dispatcher.
        layout::Load(*this, own, layout::Methods<TF_PedidoExportacao>{}, bindings);
    }
    // The initializer runs after the base constructor and before the body. The pointer is
    // therefore null during the base's load and is filled by the load in the body, which nothing
    // resets afterwards.
    TTabSheet* Tab_Porto = nullptr;
};

TEST(DeclaredScreen, TheThreeLanguagesSwitchTheTextsOfABaseAndItsDescendant) {
    Pedido pedido;
    i18n::LangDispatcher dispatcher;
    const layout::Screen screen = PedidoScreen();
    Owned<TF_Pedido> base = CreateOwned<TF_Pedido>(&Application(), &screen, pedido.Bindings(&dispatcher));
    Owned<TF_PedidoExportacao> exportacao =
        CreateOwned<TF_PedidoExportacao>(nullptr, screen, pedido.Bindings(&dispatcher));
    // Exclui1 is the third entry of the popup menu. The pointer is taken once and read after every
    // switch, so the texts must change on the existing item.
    TMenuItem* exclui = base->PopupItens->Items().Items()[2];

    struct Case {
        int language;
        std::string form, label, hint, tab, item, message;
        std::string descendant_form, descendant_button, descendant_tab;
    };
    // Language 1 comes last on purpose of the check: the Portuguese texts must return after
    // Spanish and English have replaced them, not just be there from the load.
    const std::vector<Case> cases{
        {2, "Pedido", "Cliente", "Busca el cliente", "&Itens", "&Borra", "¿Graba el pedido?", "Pedido de exportação",
         "&Cerrar", "&Puerto"},
        {3, "Order", "Customer", "Looks the customer up", "&Items", "&Delete", "Save the order?", "Export order",
         "&Close", "&Port"},
        {1, "Pedido", "Cliente", "Pesquisa o cliente", "&Itens", "&Exclui", "Deseja gravar o pedido?",
         "Pedido de exportação", "&Fechar", "&Porto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        // One call on the shared dispatcher; neither form is told anything directly, yet both are
        // read right after it.
        dispatcher.set_active_language(c.language);
        EXPECT_EQ(base->Caption(), c.form);
        EXPECT_EQ(base->L_Cliente->Caption(), c.label);
        EXPECT_EQ(base->B_Cliente->Hint, c.hint);
        EXPECT_EQ(base->Tab_Itens->Caption(), c.tab) << "no Spanish text: Portuguese stands";
        EXPECT_EQ(exclui->Caption, c.item);
        EXPECT_EQ(base->siLang_F_Pedido->Text("IDS_0"), c.message);
        EXPECT_EQ(exportacao->Caption(), c.descendant_form);
        EXPECT_EQ(exportacao->B_Grava->Caption(), c.descendant_button) << "the descendant's text wins";
        EXPECT_EQ(exportacao->Tab_Porto->Caption(), c.descendant_tab);
        EXPECT_EQ(exportacao->L_Cliente->Caption(), c.label) << "the base's texts reach the descendant";
    }
    // Freed by hand, since the count has to be read while the dispatcher still exists and after
    // both forms are gone.
    exportacao.reset();
    base.reset();
    EXPECT_EQ(dispatcher.registered_count(), 0u) << "freed forms leave the dispatcher";
}

// The anchors column: a declared control keeps its distance to the edges it
// is anchored to when its parent is resized; one declared without keeps its
// place.
TEST(DeclaredScreen, AnAnchoredControlFollowsItsParentsResize) {
    using layout::Of;
    // The distances that must hold: the panel ends 0 from the form's right edge and 60 from its
    // bottom (400 - 340). E_Obs ends 8 from the panel's right edge (600 - 8 - 584). B_Fecha ends 8
    // from the right (600 - 512 - 80) and 15 from the bottom (400 - 360 - 25).
    const layout::Screen screen{
        .form = {.name = "F_Pedido", .at = {0, 0, 600, 400}},
        .items = {
            {.is = Of<TPanel>(), .name = "Panel_Obs", .at = {0, 0, 600, 340},
             .anchors = TAnchors{akLeft, akTop, akRight, akBottom}},
            {.is = Of<TEdit>(), .name = "E_Obs", .parent = "Panel_Obs", .at = {8, 8, 584, 21},
             .anchors = TAnchors{akLeft, akTop, akRight}},
            {.is = Of<TButton>(), .name = "B_Fecha", .at = {512, 360, 80, 25}, .anchors = TAnchors{akRight, akBottom}},
            {.is = Of<TButton>(), .name = "B_Ajuda", .at = {8, 360, 80, 25}},
        }};
    Owned<TF_Pedido> f = CreateOwned<TF_Pedido>(&Application(), nullptr, layout::Bindings{});
    layout::Load(*f, screen, TF_Pedido::Methods());
    // Looks controls up by name, as this screen declares them without form members. The cast is
    // unchecked, so the name must be one of the controls declared above.
    const auto bounds = [&](const std::string& name) {
        const auto* c = static_cast<const TControl*>(f->FindComponent(name));
        return std::vector<int>{c->Left, c->Top, c->Width(), c->Height()};
    };
    // A control declared without anchors gets left and top, which is why it stays put below.
    EXPECT_EQ(static_cast<TControl*>(f->FindComponent("B_Ajuda"))->Anchors, (TAnchors{akLeft, akTop}));

    // The form grows by 200 and 100. The panel is held on four sides and takes both: 600 + 200 and
    // 340 + 100. E_Obs has no bottom anchor, so its width becomes 784 and its height stays 21.
    // B_Fecha lacks left and top, so it moves to 512 + 200 and 360 + 100 at the same size.
    f->SetBounds(0, 0, 800, 500);
    EXPECT_EQ(bounds("Panel_Obs"), (std::vector<int>{0, 0, 800, 440}));
    EXPECT_EQ(bounds("E_Obs"), (std::vector<int>{8, 8, 784, 21})) << "inside the stretched panel";
    EXPECT_EQ(bounds("B_Fecha"), (std::vector<int>{712, 460, 80, 25}));
    EXPECT_EQ(bounds("B_Ajuda"), (std::vector<int>{8, 360, 80, 25}));
}

TEST(DeclaredScreen, WhatDoesNotResolveFailsNamingIt) {
    using layout::Event;
    // One way to spoil a good declaration: breaks edits the screen in place, and named is the part
    // of the error message that must point at the culprit.
    struct Case {
        std::string what;
        std::function<void(layout::Screen&)> breaks;
        std::string named;
    };
    // Returns a reference, so the cases edit the screen itself. A name that is not declared
    // throws, so a mistyped case cannot pass by leaving the screen intact.
    const auto item = [](layout::Screen& s, const std::string& name) -> layout::Item& {
        for (layout::Item& i : s.items)
            if (i.name == name) return i;
        throw std::out_of_range(name);
    };
    // Several cases are near misses, such as "Panel_Clientes" for "Panel_Cliente", so a lookup
    // that accepted a similar name would show. The two B_GravaClick cases name a handler that
    // exists: one fails on its signature, the other because a label has no OnChange.
    const std::vector<Case> cases{
        {"parent", [&](layout::Screen& s) { item(s, "E_Cliente").parent = "Panel_Clientes"; }, "Panel_Clientes"},
        {"handler", [&](layout::Screen& s) { item(s, "B_Grava").on = {{Event::Click, "B_GravarClick"}}; },
         "B_GravarClick"},
        {"handler signature", [&](layout::Screen& s) { item(s, "B_Grava").on = {{Event::KeyDown, "B_GravaClick"}}; },
         "B_GravaClick does not have the signature F_Pedido.B_Grava.OnKeyDown"},
        {"event of the class", [&](layout::Screen& s) { item(s, "L_Cliente").on = {{Event::Change, "B_GravaClick"}}; },
         "F_Pedido.L_Cliente.OnChange"},
        {"data source", [&](layout::Screen& s) { item(s, "E_Cliente").source = "DS_Pedidos"; }, "DS_Pedidos"},
        {"translation key",
         [](layout::Screen& s) { s.translation.texts = {{"B_Fechar", "Caption", {"&Fechar"}}}; }, "B_Fechar"},
        {"popup menu", [&](layout::Screen& s) { item(s, "Paginas").popup = "PopupItem"; }, "PopupItem"},
        {"shortcut", [&](layout::Screen& s) { item(s, "Exclui1").shortcut = "Ctrl+Apaga"; }, "Ctrl+Apaga"},
        {"name given twice", [&](layout::Screen& s) { item(s, "B_Cliente").name = "E_Cliente"; },
         "E_Cliente is declared twice"},
        {"anchors of a menu item", [&](layout::Screen& s) { item(s, "Exclui1").anchors = TAnchors{akRight}; },
         "F_Pedido.Exclui1 (TMenuItem) takes no geometry"},
    };
    Pedido pedido;
    i18n::LangDispatcher dispatcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh declaration each round, so one case's damage does not cause the next case's
        // error.
        layout::Screen screen = PedidoScreen();
        c.breaks(screen);
        Owned<TF_Pedido> f = CreateOwned<TF_Pedido>(&Application(), nullptr, layout::Bindings{});
        try {
            layout::Load(*f, screen, TF_Pedido::Methods(), pedido.Bindings(&dispatcher));
            // ADD_FAILURE does not return, so the remaining cases still run after one that loaded
            // by mistake.
            ADD_FAILURE() << "the declaration loaded";
        } catch (const layout::EDeclarationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.named));
        }
    }
    // Each form was freed at the end of its round; a load that failed halfway must leave nothing
    // registered either.
    EXPECT_EQ(dispatcher.registered_count(), 0u);
}

}  // namespace
}  // namespace declaredtest
