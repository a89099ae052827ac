#pragma once
// Base of every record editor. An editor never owns its data: the list
// screen hands over its own query (cached updates on the shared connection)
// and the editor inserts, edits or deletes that query's current record in
// place, saving header, cached rows and the commit hook's writes in one
// transaction.
//
// Calling protocol: create with the list as owner, call NovoRegistro,
// AlteraRegistro or ExcluiRegistro with the list's query (the call returns
// when the editor has closed or the deletion is done), refresh the list,
// free the editor.
#include <string>
#include <vector>

#include "core/forms/gravacao_registro.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/i18n/form_translation.hpp"

namespace formularios {

// A control switched off by the read-only display, with what it had before.
struct TSavedObject {
    forms::TComponent* Component = nullptr;
    std::string ClassName;
    bool Enabled = false;
    bool ReadOnly = false;
    forms::TNotifyEvent Handler;  // entry 0: the form's show handler
};

class TF_DetailGrid5 : public forms::TForm {
    FORMS_CLASS(TF_DetailGrid5, forms::TForm)
public:
    explicit TF_DetailGrid5(forms::TComponent* owner);

    // The base's translations; a descendant inherits them and adds its own.
    static i18n::FormTranslations Traducoes();

    // ---- entry operations ----
    void NovoRegistro(data::TQuery& MTable);
    void AlteraRegistro(data::TQuery& MTable);
    void ConsultaRegistro(data::TQuery& MTable);
    void ExcluiRegistro(data::TQuery& MTable, bool Pergunta, int Retorno);

    // ---- working operations ----
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    // ---- handlers ----
    void B_NovoClick(forms::TObject* Sender);
    void B_GravaClick(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);
    void Novo1Click(forms::TObject* Sender);
    void Grava1Click(forms::TObject* Sender);
    void Sair1Click(forms::TObject* Sender);
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormActivate(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void FormKeyPress(forms::TObject* Sender, char32_t& Key);
    // Title click of a descendant's data grid (Sender: the grid).
    void CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column);

    // ---- components ----
    forms::TPanel* Panel_ToolBar;
    forms::TPanel* Panel_TopToolBar;
    forms::TBevel* Bevel_Panel;
    forms::TToolBar* ToolBar1;
    forms::TSpeedButton* B_Novo;
    forms::TToolButton* Template_Separator1;
    forms::TSpeedButton* B_Grava;
    forms::TToolButton* Template_Separator2;
    forms::TSpeedButton* B_Sair;
    forms::TPopupMenu* PopupMenu1;
    forms::TMenuItem* Novo1;
    forms::TMenuItem* Grava1;
    forms::TMenuItem* N1;
    forms::TMenuItem* Sair1;
    forms::TPopupMenu* PopupMenu2;
    forms::TMenuItem* Adiciona1;
    forms::TMenuItem* Modifica1;
    forms::TMenuItem* Exclui1;
    i18n::TsiLang* siLang_F_DetailGrid5;

    // ---- fields ----
    data::TQuery* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TProcCommit OnCommit;
    TProcCommit OnCancel;
    forms::TControl* FirstTabField = nullptr;

    // The read-only display's saved states (entry 0: the show handler).
    const std::vector<TSavedObject>& SavedObjects() const { return SavedObjects_; }
    int SavedObjectsCount() const { return SavedObjectsCount_; }
    bool SaveObjectsNow() const { return SaveObjectsNow_; }

private:
    void LeDireitos();
    void RestauraObjetos();
    void MostraEditando();

    std::vector<TSavedObject> SavedObjects_;
    int SavedObjectsCount_ = 0;
    bool SaveObjectsNow_ = false;
};

}  // namespace formularios
