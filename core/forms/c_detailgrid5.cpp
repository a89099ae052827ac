/*
 * Edits one record of a caller's query in a modal window. The entry operations store the query in
 * MainTable; new and change then put it into insert or edit state and show the form, while view
 * shows it without editing and delete shows no editor at all. A user without the right to change
 * gets the same form locked: AlteraRegistro raises SaveObjectsNow_, FormActivate records and
 * switches off the controls, and RestauraObjetos undoes this before a new record. Closing passes
 * through FormClose, which asks about unsaved changes.
 */
#include "core/forms/c_detailgrid5.hpp"

#include "core/forms/direitos_tela.hpp"
#include "core/forms/ordenacao_titulo.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/forms/tecla_enter.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"

namespace formularios {

namespace {

// Leaves the record's edit state when the editor has closed, also when
// showing failed.
class FimDaEdicao {
public:
    // Borrows the table; a null one is allowed and makes the destructor do nothing.
    explicit FimDaEdicao(data::TQuery* tabela) : tabela_(tabela) {}
    ~FimDaEdicao() {
        // The destructor may run while an exception from ShowModal is passing through, and a
        // second one leaving it would end the program, so a failing Cancel is swallowed.
        try {
            if (tabela_ && tabela_->Active() && data::IsEditing(tabela_->State())) tabela_->Cancel();
        } catch (...) {
        }
    }

private:
    data::TQuery* tabela_;
};

// A speed button, a descendant's own speed buttons included. Toolbar buttons
// derive from speed buttons in this kit only to share their click; they are
// a class of their own and the read-only display leaves them alone.
forms::TSpeedButton* BotaoRapido(forms::TComponent* c) {
    // Must come before the cast below, which would accept a toolbar button as well.
    if (forms::Is<forms::TToolButton>(c)) return nullptr;
    return forms::As<forms::TSpeedButton>(c);
}

// The record editor's layout: a white toolbar with new, save and exit, the
// popup menu that mirrors them, and the popup for descendants' detail grids
// (no handlers in the base).
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DetailGrid5;
    // Built on the first call and shared by all instances. Every handler named under .on has to be
    // a key of Metodos; a new event needs an entry in both.
    static const Screen tela{
        .form = {.name = "F_DetailGrid5",
                 .border = forms::bsSingle,
                 .icons = forms::TBorderIcons{forms::biSystemMenu, forms::biMinimize},
                 .position = forms::poScreenCenter,
                 .key_preview = true,
                 .popup = "PopupMenu1",
                 .on = {{Create, "FormCreate"},
                        {Show, "FormShow"},
                        {Activate, "FormActivate"},
                        {Close, "FormClose"},
                        {KeyPress, "FormKeyPress"}}},
        .items =
            {
                {.is = Member(&T::Panel_ToolBar), .name = "Panel_ToolBar", .align = forms::alTop,
                 .color = forms::clWhite},
                {.is = Member(&T::Panel_TopToolBar), .name = "Panel_TopToolBar", .parent = "Panel_ToolBar"},
                {.is = Member(&T::Bevel_Panel), .name = "Bevel_Panel", .parent = "Panel_ToolBar",
                 .align = forms::alBottom},
                {.is = Member(&T::ToolBar1), .name = "ToolBar1", .parent = "Panel_TopToolBar"},
                {.is = Member(&T::B_Novo), .name = "B_Novo", .parent = "ToolBar1",
                 .caption = {"&Novo", "&Nuevo", "&New"}, .hint = {"Gravar e inserir um registro"},
                 .on = {{Click, "B_NovoClick"}}},
                {.is = Member(&T::Template_Separator1), .name = "Template_Separator1", .parent = "ToolBar1"},
                {.is = Member(&T::B_Grava), .name = "B_Grava", .parent = "ToolBar1", .caption = {"&Grava"},
                 .hint = {"Gravar e fechar a tela"}, .on = {{Click, "B_GravaClick"}}},
                {.is = Member(&T::Template_Separator2), .name = "Template_Separator2", .parent = "ToolBar1"},
                {.is = Member(&T::B_Sair), .name = "B_Sair", .parent = "ToolBar1",
                 .caption = {"&Sair", "&Salir", "E&xit"}, .hint = {"Fechar a janela"},
                 .on = {{Click, "B_SairClick"}}},
                {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
                {.is = Member(&T::Novo1), .name = "Novo1", .parent = "PopupMenu1",
                 .caption = {"&Novo", "&Nuevo", "&New"}, .shortcut = "Ins", .on = {{Click, "Novo1Click"}}},
                {.is = Member(&T::Grava1), .name = "Grava1", .parent = "PopupMenu1", .caption = {"&Grava"},
                 .shortcut = "Ctrl+S", .on = {{Click, "Grava1Click"}}},
                {.is = Member(&T::N1), .name = "N1", .parent = "PopupMenu1", .caption = {"-"}},
                {.is = Member(&T::Sair1), .name = "Sair1", .parent = "PopupMenu1",
                 .caption = {"&Sair", "&Salir", "E&xit"}, .shortcut = "Esc", .on = {{Click, "Sair1Click"}}},
                {.is = Member(&T::PopupMenu2), .name = "PopupMenu2"},
                {.is = Member(&T::Adiciona1), .name = "Adiciona1", .parent = "PopupMenu2",
                 .caption = {"&Adiciona", "&Añade", "&Adds"}, .shortcut = "Ins"},
                {.is = Member(&T::Modifica1), .name = "Modifica1", .parent = "PopupMenu2",
                 .caption = {"&Modifica"}, .shortcut = "Enter"},
                {.is = Member(&T::Exclui1), .name = "Exclui1", .parent = "PopupMenu2",
                 .caption = {"&Exclui", "&Borra", "&Delete"}, .shortcut = "Ctrl+Del"},
            },
        .translation = {.is = Member(&T::siLang_F_DetailGrid5),
                        .name = "siLang_F_DetailGrid5",
                        .messages = {{"IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                                "Do you delete record?"}},
                                     {"IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                                "Desea gravar el registro?", "Do you save record?"}}}}};
    return tela;
}

const forms::layout::Methods<TF_DetailGrid5>& Metodos() {
    using T = TF_DetailGrid5;
    // Ties the handler names of Declaracao to member functions, so renaming a method leaves the
    // layout as it is while its key stays.
    static const forms::layout::Methods<T> metodos{
        {"B_NovoClick", &T::B_NovoClick},   {"B_GravaClick", &T::B_GravaClick}, {"B_SairClick", &T::B_SairClick},
        {"Novo1Click", &T::Novo1Click},     {"Grava1Click", &T::Grava1Click},   {"Sair1Click", &T::Sair1Click},
        {"FormCreate", &T::FormCreate},     {"FormShow", &T::FormShow},         {"FormActivate", &T::FormActivate},
        {"FormClose", &T::FormClose},       {"FormKeyPress", &T::FormKeyPress},
    };
    return metodos;
}

}  // namespace

// Reads the texts from the same declaration that builds the form, so captions and translations
// have one source.
i18n::FormTranslations TF_DetailGrid5::Traducoes() { return forms::layout::Translations(Declaracao()); }

TF_DetailGrid5::TF_DetailGrid5(forms::TComponent* owner) : forms::TForm(owner) {
    MontaTela(*this, Declaracao(), Metodos());
}

// ---------------------------------------------------------------- entry operations

void TF_DetailGrid5::LeDireitos() {
    // Read again at each NovoRegistro and AlteraRegistro, so a form that is kept and reused
    // follows a change of rights.
    const TDireitosTela direitos = LeDireitosTela();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::RestauraObjetos() {
    // Entry 0 is the form itself and carries its OnShow; the controls start at 1. at() throws on
    // an empty list, so callers check SavedObjectsCount_ first.
    OnShow = SavedObjects_.at(0).Handler;
    for (int i = 1; i < SavedObjectsCount_; ++i) {
        TSavedObject& salvo = SavedObjects_[static_cast<std::size_t>(i)];
        // The same class tests, in the same order, as in FormActivate, so each entry gets back the
        // property that was saved for it.
        if (auto* botao = BotaoRapido(salvo.Component))
            botao->SetEnabled(salvo.Enabled);
        else if (auto* item = forms::As<forms::TMenuItem>(salvo.Component))
            item->Enabled = salvo.Enabled;
        else if (auto* grade = forms::As<forms::TDBGrid>(salvo.Component))
            grade->ReadOnly = salvo.ReadOnly;
    }
    // Only the count is reset. The entries stay, and AlteraRegistro can still fetch the handler
    // from entry 0.
    SavedObjectsCount_ = 0;
    SaveObjectsNow_ = false;
}

void TF_DetailGrid5::MostraEditando() {
    // Declared before ShowModal, so its destructor runs after the window has closed, whether
    // normally or by an exception.
    FimDaEdicao fim(MainTable);
    ShowModal();
}

void TF_DetailGrid5::NovoRegistro(data::TQuery& MTable) {
    MainTable = &MTable;
    LeDireitos();
    // A previous locked display may have left the controls off; they must be back before the
    // window opens for typing.
    if (SavedObjectsCount_ > 0) RestauraObjetos();
    Novo();
    MostraEditando();
}

void TF_DetailGrid5::AlteraRegistro(data::TQuery& MTable) {
    MainTable = &MTable;
    LeDireitos();
    // The locked display clears OnShow. It is put back here so that the handler runs for this
    // opening too.
    if (!OnShow && !SavedObjects_.empty()) OnShow = SavedObjects_[0].Handler;
    // Only a request: the controls are locked later, in FormActivate, once the window is up.
    SaveObjectsNow_ = NO_Update;
    Altera();
    MostraEditando();
}

void TF_DetailGrid5::ConsultaRegistro(data::TQuery& MTable) {
    MainTable = &MTable;
    // The menu item's state is remembered for its button as well, and both get it back afterwards.
    const bool gravaHabilitado = Grava1->Enabled;
    const bool novoHabilitado = Novo1->Enabled;
    // Button and menu item are switched off together, since each of them leads to the same save or
    // insert.
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->Enabled = false;
    Novo1->Enabled = false;
    try {
        ShowModal();
    } catch (...) {
        // The form object outlives this call, so the states must return before the exception goes
        // on; otherwise the next opening would start with save and new disabled.
        B_Grava->SetEnabled(gravaHabilitado), Grava1->Enabled = gravaHabilitado;
        B_Novo->SetEnabled(novoHabilitado), Novo1->Enabled = novoHabilitado;
        throw;
    }
    B_Grava->SetEnabled(gravaHabilitado), Grava1->Enabled = gravaHabilitado;
    B_Novo->SetEnabled(novoHabilitado), Novo1->Enabled = novoHabilitado;
}

void TF_DetailGrid5::ExcluiRegistro(data::TQuery& MTable, bool Pergunta, int Retorno) {
    // With Pergunta the user's answer replaces Retorno. Without it the caller's Retorno decides,
    // so passing mrYes deletes without a question and any other value does nothing.
    if (Pergunta)
        Retorno = forms::MessageDlg(siLang_F_DetailGrid5->Text("IDS_0"), forms::mtConfirmation, forms::mbYesNo);
    if (Retorno != forms::mrYes) return;
    // Set only after the confirmation, so a refusal leaves the form on its previous table.
    MainTable = &MTable;
    ExcluiRegistroAtual(*MainTable, OnCommit);
}

// ---------------------------------------------------------------- working operations

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

// MainTable must be set first; the entry operations do so before they call Novo or Altera.
void TF_DetailGrid5::Altera() { MainTable->Edit(); }

// Does not close the window: B_NovoClick goes on with the next record, while B_GravaClick closes
// it itself.
void TF_DetailGrid5::Grava() { GravaRegistro(*MainTable, OnCommit); }

// Within this class it is reached only through the "no" answer in FormClose, after CachedUpdates
// has been checked.
void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

// Makes the edit in focus deliver its text and run its exit check although the user has not left
// it, as happens with a shortcut such as Ctrl+S. An exception from the check reaches the caller
// and stops the save.
void TF_DetailGrid5::ExecutaOnExit() {
    auto* edit = dynamic_cast<forms::TDBEdit*>(ActiveControl());
    if (!edit) {
        // For other controls giving up the focus is enough; their own exit handling is left in
        // place.
        SetActiveControl(nullptr);
        return;
    }
    forms::TNotifyEvent saida = edit->OnExit;
    // Detached while the focus moves away; otherwise the handler would run on that move and again
    // by the explicit call below.
    edit->OnExit = nullptr;
    try {
        SetActiveControl(nullptr);  // the typed text reaches the field
        if (saida) saida(edit);
    } catch (...) {
        // The handler is put back before the focus returns, so the user stands in the rejected
        // field and its check works the next time.
        edit->OnExit = saida;
        if (edit->CanFocus()) edit->SetFocus();
        throw;
    }
    edit->OnExit = saida;
    if (edit->CanFocus()) edit->SetFocus();
}

// ---------------------------------------------------------------- buttons and menu

void TF_DetailGrid5::B_NovoClick(forms::TObject*) {
    // The order counts: the typed text must be in its field before the save, and the save must
    // succeed before a new record begins. An exception in either step skips the rest.
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible, so the show handler is called by hand to start the new record
    // like a fresh opening, with the focus on the first field.
    if (OnShow) OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(forms::TObject*) {
    ExecutaOnExit();
    Grava();
    // Close still goes through FormClose, which looks once more for unsaved changes.
    Close();
}

void TF_DetailGrid5::B_SairClick(forms::TObject*) { Close(); }

// The menu goes through the button's click, so a descendant that rebinds the button changes the
// menu entry and its shortcut with it.
void TF_DetailGrid5::Novo1Click(forms::TObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(forms::TObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(forms::TObject*) { B_Sair->Click(); }

// ---------------------------------------------------------------- form events

void TF_DetailGrid5::FormCreate(forms::TObject*) {
    // Empty functions instead of null ones, so they can be called without a test until someone
    // assigns real ones.
    OnCommit = [](bool) {};
    OnCancel = [](bool) {};
    // The kit keeps no design-time active control on a hidden form: a
    // descendant names its first field in FirstTabField instead.
    if (ActiveControl()) FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(forms::TObject*) {
    // A first field that is hidden or disabled is passed over and the focus stays where the kit
    // put it.
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(forms::TObject*) {
    // Activation also happens when the user returns from another window; the flag lets the locking
    // run once per request.
    if (!SaveObjectsNow_) return;
    // Every speed button but the exit, every menu item but its mirror and
    // every data grid is switched off; edit boxes stay as they are, since
    // nothing typed there can be saved any more.
    SavedObjects_.assign(1, TSavedObject{this, ClassName(), false, false, OnShow});
    OnShow = nullptr;
    SavedObjectsCount_ = 1;
    for (forms::TComponent* c : Components()) {
        TSavedObject salvo{c, c->ClassName(), false, false, nullptr};
        // The exit button fails this test and the ones after it, ends at continue and is not
        // recorded, so the user can still leave. Sair1 is spared in the same way.
        if (auto* botao = BotaoRapido(c); botao && c != B_Sair) {
            salvo.Enabled = botao->Enabled();
            botao->SetEnabled(false);
        } else if (auto* item = forms::As<forms::TMenuItem>(c); item && c != Sair1) {
            salvo.Enabled = item->Enabled;
            item->Enabled = false;
        } else if (auto* grade = forms::As<forms::TDBGrid>(c)) {
            salvo.ReadOnly = grade->ReadOnly;
            grade->ReadOnly = true;
        } else {
            continue;
        }
        // List and count grow together; RestauraObjetos walks by the count.
        SavedObjects_.push_back(std::move(salvo));
        ++SavedObjectsCount_;
    }
    SaveObjectsNow_ = false;
}

void TF_DetailGrid5::FormClose(forms::TObject*, forms::TCloseAction& Action) {
    // Without the right to change there is nothing to ask about, so the window just closes.
    if (!MainTable || NO_Update) return;
    // Text still in the edit box would not show up in the tests below, so it is moved into its
    // field first.
    if (data::IsEditing(MainTable->State())) ExecutaOnExit();
    // Without cached updates no question is asked; an edit still open is cancelled by FimDaEdicao
    // once the window is gone.
    if (!MainTable->CachedUpdates()) return;
    // The first test finds changes already posted to the cache, the second a current record that
    // has been altered; either one is reason enough to ask.
    if (!MainTable->UpdatesPending() && !U_ZAVRO::RegistroAlterado(MainTable)) return;
    switch (forms::MessageDlg(siLang_F_DetailGrid5->Text("IDS_1"), forms::mtConfirmation, forms::mbYesNoCancel)) {
        case forms::mrYes: Grava(); break;
        case forms::mrNo: Cancela(); break;
        // Cancel, or dismissing the question, keeps the window open with the edits intact.
        default: Action = forms::caNone; break;
    }
}

void TF_DetailGrid5::FormKeyPress(forms::TObject*, char32_t& Key) { AvancaComEnter(*this, Key); }

// Not a key of Metodos, so the layout here never binds it; a descendant attaches it to its own
// grid.
void TF_DetailGrid5::CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    OrdenaPeloTitulo(Sender, Column);
}

}  // namespace formularios
