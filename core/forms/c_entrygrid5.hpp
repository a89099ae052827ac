#pragma once
// Base of the list screens: owns the screen's main query, reads the user's
// rights when shown, keeps the toolbar in step with the rights and with
// whether the list has a row, sorts by a clicked column title, runs the
// ad-hoc filter dialog (keeping its criteria while the screen is open) and
// prints a quick listing of the grid the screen shows.
//
// Descendants give MainTable its SQL and update statements, set one of Grid,
// cxGridTV or cxGridBandTV, and handle new, edit and delete by opening a
// record editor (TF_DetailGrid5).
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/i18n/form_translation.hpp"

namespace formularios {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public forms::TForm {
    FORMS_CLASS(TF_EntryGrid5, forms::TForm)
public:
    explicit TF_EntryGrid5(forms::TComponent* owner);
    ~TF_EntryGrid5() override;

    static i18n::FormTranslations Traducoes();

    // ---- handlers descendants call as inherited ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void FormDestroy(forms::TObject* Sender);
    void B_LocalizaClick(forms::TObject* Sender);
    void B_AlteraClick(forms::TObject* Sender);
    void B_ExcluiClick(forms::TObject* Sender);
    void B_FiltroClick(forms::TObject* Sender);
    void B_PrintClick(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);
    void Novo1Click(forms::TObject* Sender);
    void Altera1Click(forms::TObject* Sender);
    void Exclui1Click(forms::TObject* Sender);
    void Filtro1Click(forms::TObject* Sender);
    void Imprime1Click(forms::TObject* Sender);
    void Sair1Click(forms::TObject* Sender);
    void FormKeyPress(forms::TObject* Sender, char32_t& Key);
    void MainTableAfterOpen(data::TDataSet& DataSet);
    void MainTableAfterPost(data::TDataSet& DataSet);
    void MainTableAfterDelete(data::TDataSet& DataSet);
    void Ativa_Desativa_Botoes();
    // Title click of a data grid (Sender: the grid).
    void CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column);
    // Header click of a grid kit view: sorts by the view's focused column.
    void CliqueTituloCxGrid(grid::TableView& pGrid, grid::Column& Column);

    // ---- components ----
    data::TQuery MainTable;
    data::TUpdateSQL UPD_MainTable;
    data::TDataSource DS_MainTable;
    data::TQuery Q_Criterio_Filtro2;
    data::TUpdateSQL Upd_Criterio;
    forms::TPanel* Template_Panel1;
    forms::TPanel* Panel_ToolBar;
    forms::TPanel* Panel_TopToolBar;
    forms::TToolBar* ToolBar1;
    forms::TBevel* Bevel_Panel;
    forms::TSpeedButton* B_Novo;
    forms::TSpeedButton* B_Altera;
    forms::TSpeedButton* B_Exclui;
    forms::TToolButton* Template_Separator1;
    forms::TSpeedButton* B_Localiza;
    forms::TSpeedButton* B_Pesquisa_Principal;
    forms::TSpeedButton* B_Filtro;
    forms::TToolButton* Template_Separator2;
    forms::TSpeedButton* B_Print;
    forms::TToolButton* Template_Separator3;
    forms::TSpeedButton* B_Sair;
    forms::TPopupMenu* PopupMenu1;
    forms::TMenuItem* Novo1;
    forms::TMenuItem* Altera1;
    forms::TMenuItem* Exclui1;
    forms::TMenuItem* N1;
    forms::TMenuItem* Filtro1;
    forms::TMenuItem* Imprime1;
    forms::TMenuItem* N2;
    forms::TMenuItem* Sair1;
    i18n::TsiLang* siLang_F_EntryGrid5;

    // The grid the listing prints; a descendant sets one of them.
    forms::TDBGrid* Grid = nullptr;
    grid::TableView* cxGridTV = nullptr;
    grid::BandedTableView* cxGridBandTV = nullptr;

    bool NO_Insert() const { return NO_Insert_; }
    bool NO_Update() const { return NO_Update_; }
    bool NO_Delete() const { return NO_Delete_; }

private:
    bool NO_Insert_ = false;
    bool NO_Update_ = false;
    bool NO_Delete_ = false;
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
};

}  // namespace formularios
