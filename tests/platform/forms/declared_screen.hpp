/*
 * Supplies a form class, the declaration that fills it and the data it is bound to, for tests of
 * the layout loader. A test creates a Pedido, takes its Bindings and passes them with
 * PedidoScreen() to the TF_Pedido constructor, which hands all of it to layout::Load. The three
 * parts meet through strings: handler names are looked up in Methods(), the source name in the
 * bindings and the field name in the query. A name changed in one place must change in the others.
 * The handlers write to the form's log, where a test can read which events ran and in what order.
 */
#pragma once
// A small order screen written as a declaration, the way the large screens
// are: panels, a label, a data-aware code edit, a button, a page control with
// two tabs, a popup menu whose entries are used by position, a translation
// component with a message text.
#include <string>
#include <vector>

#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/layout.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/i18n/form_translation.hpp"

namespace declaredtest {

namespace layout = forms::layout;
using forms::TComponent;
using forms::TObject;

class TF_Pedido : public forms::TForm {
    FORMS_CLASS(TF_Pedido, forms::TForm)
public:
    // Loads screen when given; a test may load another declaration later.
    TF_Pedido(TComponent* owner, const layout::Screen* screen, layout::Bindings bindings) : forms::TForm(owner) {
        // Without a screen nothing is loaded and the component pointers stay null, so the handlers
        // that read E_Cliente or B_Grava must not run before a later Load.
        if (screen != nullptr) layout::Load(*this, *screen, Methods(), bindings);
    }

    // Targets for the Member(&T::...) entries of the declaration. The menu entries have no member
    // here and are reached through PopupItens.
    forms::TPanel* Panel_Cliente = nullptr;
    forms::TLabel* L_Cliente = nullptr;
    forms::TDBEdit* E_Cliente = nullptr;
    forms::TSpeedButton* B_Cliente = nullptr;
    forms::TButton* B_Grava = nullptr;
    forms::TPageControl* Paginas = nullptr;
    forms::TTabSheet* Tab_Itens = nullptr;
    forms::TTabSheet* Tab_Entrega = nullptr;
    forms::TPopupMenu* PopupItens = nullptr;
    i18n::TsiLang* siLang_F_Pedido = nullptr;

    std::vector<std::string> log;

    // Logs the edit's text and the button's caption, which shows whether data and captions were
    // already in place when the create event ran. Both components must exist by then.
    void FormCreate(TObject*) { log.push_back("create: " + E_Cliente->Text() + " " + B_Grava->Caption()); }
    void E_ClienteChange(TObject*) { log.push_back("change " + E_Cliente->Text()); }
    void E_ClienteExit(TObject*) { log.push_back("exit " + E_Cliente->Text()); }
    void B_GravaClick(TObject*) { log.push_back("grava"); }
    void AdicionaClick(TObject*) { log.push_back("adiciona"); }
    void ExcluiClick(TObject*) { log.push_back("exclui"); }

    static const layout::Methods<TF_Pedido>& Methods() {
        using T = TF_Pedido;
        // Built on the first call and shared by all forms of this class, so the returned reference
        // stays valid. A handler named in an .on list needs its row here under exactly that name.
        static const layout::Methods<T> methods{
            {"FormCreate", &T::FormCreate},     {"E_ClienteChange", &T::E_ClienteChange},
            {"E_ClienteExit", &T::E_ClienteExit}, {"B_GravaClick", &T::B_GravaClick},
            {"AdicionaClick", &T::AdicionaClick}, {"ExcluiClick", &T::ExcluiClick},
        };
        return methods;
    }
};

// The declaration; tests copy it and break one entry at a time.
inline layout::Screen PedidoScreen() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_Pedido;
    // Parents are listed before their children, but Paginas names PopupItens, which comes later.
    // Tab order does not follow the list: B_Grava has 0 and E_Cliente 1. Captions run Portuguese,
    // Spanish, English and may be incomplete: Tab_Itens has an empty Spanish one, Adiciona1 gives
    // just the first. The separator N1 takes a place in the menu, so Exclui1 is the third entry,
    // at index 2 counting from 0.
    return layout::Screen{
        .form = {.name = "F_Pedido",
                 .caption = {"Pedido", "Pedido", "Order"},
                 .at = {0, 0, 600, 400},
                 .border = forms::bsSingle,
                 .key_preview = true,
                 .on = {{Create, "FormCreate"}}},
        .items = {
            {.is = Member(&T::Panel_Cliente), .name = "Panel_Cliente", .align = forms::alTop},
            {.is = Member(&T::L_Cliente), .name = "L_Cliente", .parent = "Panel_Cliente", .at = {8, 8, 60, 13},
             .caption = {"Cliente", "Cliente", "Customer"}},
            {.is = Member(&T::E_Cliente), .name = "E_Cliente", .parent = "Panel_Cliente", .at = {80, 4, 90, 21},
             .tab = 1, .source = "DS_Pedido", .field = "CLIENTE",
             .on = {{Change, "E_ClienteChange"}, {Exit, "E_ClienteExit"}}},
            {.is = Member(&T::B_Cliente), .name = "B_Cliente", .parent = "Panel_Cliente", .at = {172, 4, 21, 21},
             .hint = {"Pesquisa o cliente", "Busca el cliente", "Looks the customer up"}},
            {.is = Member(&T::B_Grava), .name = "B_Grava", .parent = "Panel_Cliente", .tab = 0,
             .color = forms::clWhite, .caption = {"&Grava", "&Graba", "&Save"}, .on = {{Click, "B_GravaClick"}}},
            {.is = Member(&T::Paginas), .name = "Paginas", .align = forms::alClient, .popup = "PopupItens"},
            {.is = Member(&T::Tab_Itens), .name = "Tab_Itens", .parent = "Paginas", .caption = {"&Itens", "", "&Items"}},
            {.is = Member(&T::Tab_Entrega), .name = "Tab_Entrega", .parent = "Paginas", .visible = false,
             .caption = {"&Entrega", "&Entrega", "&Delivery"}},
            {.is = Member(&T::PopupItens), .name = "PopupItens"},
            {.is = Of<forms::TMenuItem>(), .name = "Adiciona1", .parent = "PopupItens", .caption = {"&Adiciona"},
             .shortcut = "Ins", .on = {{Click, "AdicionaClick"}}},
            {.is = Of<forms::TMenuItem>(), .name = "N1", .parent = "PopupItens", .caption = {"-"}},
            {.is = Of<forms::TMenuItem>(), .name = "Exclui1", .parent = "PopupItens", .enabled = false,
             .caption = {"&Exclui", "&Borra", "&Delete"}, .shortcut = "Ctrl+Del", .on = {{Click, "ExcluiClick"}}},
        },
        .translation = {.is = Member(&T::siLang_F_Pedido),
                        .name = "siLang_F_Pedido",
                        .messages = {{"IDS_0", {"Deseja gravar o pedido?", "¿Graba el pedido?", "Save the order?"}}}}};
}

// The order's record: one row with a customer code, held by the fixture as
// a list screen would hold it.
struct Pedido {
    // The field is defined in code and there is no SQL. The constructor neither opens the query
    // nor adds a row.
    Pedido() {
        query.Name = "Q_Pedido";
        query.AddField("CLIENTE", data::FieldType::String);
        source.SetDataSet(&query);
    }
    // The key must equal the .source name in the declaration. The map holds a pointer to this
    // object's source, so the Pedido has to exist while a screen is loaded from it. Without an
    // argument no dispatcher is passed on.
    layout::Bindings Bindings(i18n::LangDispatcher* dispatcher = nullptr) {
        return {.sources = {{"DS_Pedido", &source}}, .dispatcher = dispatcher};
    }
    data::TQuery query;
    // Declared after the query, so it is destroyed first and does not outlive the dataset it
    // points to.
    data::TDataSource source;
};

}  // namespace declaredtest
