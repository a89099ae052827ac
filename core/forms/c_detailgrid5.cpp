#include "core/forms/c_detailgrid5.hpp"

#include "core/forms/componente.hpp"
#include "core/forms/direitos_tela.hpp"
#include "core/forms/idioma_biblioteca.hpp"
#include "core/forms/ordenacao_titulo.hpp"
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
    explicit FimDaEdicao(data::TQuery* tabela) : tabela_(tabela) {}
    ~FimDaEdicao() {
        try {
            if (tabela_ && tabela_->Active() && data::IsEditing(tabela_->State())) tabela_->Cancel();
        } catch (...) {
        }
    }

private:
    data::TQuery* tabela_;
};

}  // namespace

i18n::FormTranslations TF_DetailGrid5::Traducoes() {
    i18n::FormTranslations t;
    t.property("B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"})
        .property("B_Novo", "Hint", {"Gravar e inserir um registro", "", ""})
        .property("B_Grava", "Caption", {"&Grava", "", ""})
        .property("B_Grava", "Hint", {"Gravar e fechar a tela", "", ""})
        .property("B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"})
        .property("B_Sair", "Hint", {"Fechar a janela", "", ""})
        .property("Novo1", "Caption", {"&Novo", "&Nuevo", "&New"})
        .property("Grava1", "Caption", {"&Grava", "", ""})
        .property("Sair1", "Caption", {"&Sair", "&Salir", "E&xit"})
        .property("Adiciona1", "Caption", {"&Adiciona", "&Añade", "&Adds"})
        .property("Modifica1", "Caption", {"&Modifica", "", ""})
        .property("Exclui1", "Caption", {"&Exclui", "&Borra", "&Delete"})
        .constant("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"})
        .constant("IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                            "Do you save record?"});
    return t;
}

TF_DetailGrid5::TF_DetailGrid5(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_DetailGrid5");
    BorderStyle = forms::bsSingle;
    BorderIcons = {forms::biSystemMenu, forms::biMinimize};
    Position = forms::poScreenCenter;
    KeyPreview = true;

    Panel_ToolBar = Componente<forms::TPanel>(this, this, "Panel_ToolBar");
    Panel_ToolBar->Align = forms::alTop;
    Panel_ToolBar->Color = forms::clWhite;
    Panel_TopToolBar = Componente<forms::TPanel>(this, Panel_ToolBar, "Panel_TopToolBar");
    Bevel_Panel = Componente<forms::TBevel>(this, Panel_ToolBar, "Bevel_Panel");
    Bevel_Panel->Align = forms::alBottom;
    ToolBar1 = Componente<forms::TToolBar>(this, Panel_TopToolBar, "ToolBar1");
    B_Novo = BotaoRapido(this, ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
    Template_Separator1 = Componente<forms::TToolButton>(this, ToolBar1, "Template_Separator1");
    B_Grava = BotaoRapido(this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    Template_Separator2 = Componente<forms::TToolButton>(this, ToolBar1, "Template_Separator2");
    B_Sair = BotaoRapido(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Novo->OnClick = forms::Bind(this, &TF_DetailGrid5::B_NovoClick);
    B_Grava->OnClick = forms::Bind(this, &TF_DetailGrid5::B_GravaClick);
    B_Sair->OnClick = forms::Bind(this, &TF_DetailGrid5::B_SairClick);

    PopupMenu1 = new forms::TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Novo1 = PopupMenu1->AddItem("Novo1", "&Novo", forms::TextToShortCut("Ins"),
                                forms::Bind(this, &TF_DetailGrid5::Novo1Click));
    Grava1 = PopupMenu1->AddItem("Grava1", "&Grava", forms::TextToShortCut("Ctrl+S"),
                                 forms::Bind(this, &TF_DetailGrid5::Grava1Click));
    N1 = PopupMenu1->AddItem("N1", "-");
    Sair1 = PopupMenu1->AddItem("Sair1", "&Sair", forms::TextToShortCut("Esc"),
                                forms::Bind(this, &TF_DetailGrid5::Sair1Click));
    SetPopupMenu(PopupMenu1);

    // For the descendants' detail grids; the base gives them no handlers.
    PopupMenu2 = new forms::TPopupMenu(this);
    PopupMenu2->SetName("PopupMenu2");
    Adiciona1 = PopupMenu2->AddItem("Adiciona1", "&Adiciona", forms::TextToShortCut("Ins"));
    Modifica1 = PopupMenu2->AddItem("Modifica1", "&Modifica", forms::TextToShortCut("Enter"));
    Exclui1 = PopupMenu2->AddItem("Exclui1", "&Exclui", forms::TextToShortCut("Ctrl+Del"));

    siLang_F_DetailGrid5 = new i18n::TsiLang(this, DispatcherDaBiblioteca(), Traducoes());
    siLang_F_DetailGrid5->SetName("siLang_F_DetailGrid5");

    OnCreate = forms::Bind(this, &TF_DetailGrid5::FormCreate);
    OnShow = forms::Bind(this, &TF_DetailGrid5::FormShow);
    OnActivate = forms::Bind(this, &TF_DetailGrid5::FormActivate);
    OnClose = forms::Bind(this, &TF_DetailGrid5::FormClose);
    OnKeyPress = forms::Bind(this, &TF_DetailGrid5::FormKeyPress);
}

// ---------------------------------------------------------------- entry operations

void TF_DetailGrid5::LeDireitos() {
    const TDireitosTela direitos = LeDireitosTela();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::RestauraObjetos() {
    OnShow = SavedObjects_.at(0).Handler;
    for (int i = 1; i < SavedObjectsCount_; ++i) {
        TSavedObject& salvo = SavedObjects_[static_cast<std::size_t>(i)];
        if (salvo.ClassName == "TSpeedButton")
            static_cast<forms::TSpeedButton*>(salvo.Component)->SetEnabled(salvo.Enabled);
        else if (salvo.ClassName == "TMenuItem")
            static_cast<forms::TMenuItem*>(salvo.Component)->Enabled = salvo.Enabled;
        else if (salvo.ClassName == "TDBGrid")
            static_cast<forms::TDBGrid*>(salvo.Component)->ReadOnly = salvo.ReadOnly;
    }
    SavedObjectsCount_ = 0;
    SaveObjectsNow_ = false;
}

void TF_DetailGrid5::MostraEditando() {
    FimDaEdicao fim(MainTable);
    ShowModal();
}

void TF_DetailGrid5::NovoRegistro(data::TQuery& MTable) {
    MainTable = &MTable;
    LeDireitos();
    if (SavedObjectsCount_ > 0) RestauraObjetos();
    Novo();
    MostraEditando();
}

void TF_DetailGrid5::AlteraRegistro(data::TQuery& MTable) {
    MainTable = &MTable;
    LeDireitos();
    if (!OnShow && !SavedObjects_.empty()) OnShow = SavedObjects_[0].Handler;
    SaveObjectsNow_ = NO_Update;
    Altera();
    MostraEditando();
}

void TF_DetailGrid5::ConsultaRegistro(data::TQuery& MTable) {
    MainTable = &MTable;
    const bool gravaHabilitado = Grava1->Enabled;
    const bool novoHabilitado = Novo1->Enabled;
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->Enabled = false;
    Novo1->Enabled = false;
    try {
        ShowModal();
    } catch (...) {
        B_Grava->SetEnabled(gravaHabilitado), Grava1->Enabled = gravaHabilitado;
        B_Novo->SetEnabled(novoHabilitado), Novo1->Enabled = novoHabilitado;
        throw;
    }
    B_Grava->SetEnabled(gravaHabilitado), Grava1->Enabled = gravaHabilitado;
    B_Novo->SetEnabled(novoHabilitado), Novo1->Enabled = novoHabilitado;
}

void TF_DetailGrid5::ExcluiRegistro(data::TQuery& MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = forms::MessageDlg(siLang_F_DetailGrid5->Text("IDS_0"), forms::mtConfirmation, forms::mbYesNo);
    if (Retorno != forms::mrYes) return;
    MainTable = &MTable;
    ExcluiRegistroAtual(*MainTable, OnCommit);
}

// ---------------------------------------------------------------- working operations

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Grava() { GravaRegistro(*MainTable, OnCommit); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit() {
    auto* edit = dynamic_cast<forms::TDBEdit*>(ActiveControl());
    if (!edit) {
        SetActiveControl(nullptr);
        return;
    }
    forms::TNotifyEvent saida = edit->OnExit;
    edit->OnExit = nullptr;
    try {
        SetActiveControl(nullptr);  // the typed text reaches the field
        if (saida) saida(edit);
    } catch (...) {
        edit->OnExit = saida;
        if (edit->CanFocus()) edit->SetFocus();
        throw;
    }
    edit->OnExit = saida;
    if (edit->CanFocus()) edit->SetFocus();
}

// ---------------------------------------------------------------- buttons and menu

void TF_DetailGrid5::B_NovoClick(forms::TObject*) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(forms::TObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(forms::TObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(forms::TObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(forms::TObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(forms::TObject*) { B_Sair->Click(); }

// ---------------------------------------------------------------- form events

void TF_DetailGrid5::FormCreate(forms::TObject*) {
    OnCommit = [](bool) {};
    OnCancel = [](bool) {};
    // The kit keeps no design-time active control on a hidden form: a
    // descendant names its first field in FirstTabField instead.
    if (ActiveControl()) FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(forms::TObject*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(forms::TObject*) {
    if (!SaveObjectsNow_) return;
    // Every speed button but the exit, every menu item but its mirror and
    // every data grid is switched off; edit boxes stay as they are, since
    // nothing typed there can be saved any more.
    SavedObjects_.assign(1, TSavedObject{this, ClassName(), false, false, OnShow});
    OnShow = nullptr;
    SavedObjectsCount_ = 1;
    for (forms::TComponent* c : Components()) {
        const std::string classe = c->ClassName();
        TSavedObject salvo{c, classe, false, false, nullptr};
        if (classe == "TSpeedButton" && c != B_Sair) {
            auto* botao = static_cast<forms::TSpeedButton*>(c);
            salvo.Enabled = botao->Enabled();
            botao->SetEnabled(false);
        } else if (classe == "TMenuItem" && c != Sair1) {
            auto* item = static_cast<forms::TMenuItem*>(c);
            salvo.Enabled = item->Enabled;
            item->Enabled = false;
        } else if (classe == "TDBGrid") {
            auto* grade = static_cast<forms::TDBGrid*>(c);
            salvo.ReadOnly = grade->ReadOnly;
            grade->ReadOnly = true;
        } else {
            continue;
        }
        SavedObjects_.push_back(std::move(salvo));
        ++SavedObjectsCount_;
    }
    SaveObjectsNow_ = false;
}

void TF_DetailGrid5::FormClose(forms::TObject*, forms::TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (data::IsEditing(MainTable->State())) ExecutaOnExit();
    if (!MainTable->CachedUpdates()) return;
    if (!MainTable->UpdatesPending() && !U_ZAVRO::RegistroAlterado(MainTable)) return;
    switch (forms::MessageDlg(siLang_F_DetailGrid5->Text("IDS_1"), forms::mtConfirmation, forms::mbYesNoCancel)) {
        case forms::mrYes: Grava(); break;
        case forms::mrNo: Cancela(); break;
        default: Action = forms::caNone; break;
    }
}

void TF_DetailGrid5::FormKeyPress(forms::TObject*, char32_t& Key) { AvancaComEnter(*this, Key); }

void TF_DetailGrid5::CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    OrdenaPeloTitulo(Sender, Column);
}

}  // namespace formularios
