#pragma once
// The lookup dialog of the screens: lists the rows of the caller's select,
// narrows them with a word search on a chosen column and operator, sorts by
// a clicked column title, and returns one column of the chosen row.
//
// One instance lives for the whole library (F_PesquisaGlobal5); between
// lookups its query is closed and the search panel keeps its word and case
// option.
#include <string>
#include <utility>
#include <vector>

#include "core/forms/pesquisa_condicao.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/variant.hpp"

namespace formularios {

enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };
using enum pgStyle;

class TF_PesquisaGlobal5 : public forms::TForm {
    FORMS_CLASS(TF_PesquisaGlobal5, forms::TForm)
public:
    explicit TF_PesquisaGlobal5(forms::TComponent* owner);

    // Lists the rows of SQL (a select without a final semicolon) and returns
    // column ResultField (from 1) of the row the user confirms, with its own
    // type, or Null when the user cancels. DefaultField and DefaultOperator
    // (from 1) preselect the search column and operator; OrderField, when
    // not empty, is the column of the first sort. An error in SQL propagates
    // before the dialog shows.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style, const std::string& OrderField);
    // The same over a select with :NAME parameters, bound to the values of
    // Parametros (which the word search keeps); a value whose name the
    // select lacks raises data::EDatabaseError.
    rtl::Variant Open(const std::string& SQL, const data::TParams& Parametros, int ResultField, int DefaultField,
                      int DefaultOperator, pgStyle Style, const std::string& OrderField);

    // ---- components ----
    data::TQuery Query;
    data::TDataSource DataSource1;
    forms::TDBGrid* DBGrid1;
    forms::TPanel* Panel1;
    forms::TEdit* Word_Search;
    forms::TComboBox* ComboBox1;
    forms::TComboBox* ComboBox2;
    forms::TRadioButton* RadioMaiuscula;
    forms::TRadioButton* RadioMinuscula;
    forms::TRadioButton* RadioIdentico;
    forms::TPanel* Panel_ToolBar;
    forms::TPanel* Panel_TopToolBar;
    forms::TToolBar* ToolBar2;
    forms::TBevel* Bevel_Panel;
    forms::TPanel* Panel2;
    forms::TToolButton* ToolButton2;
    forms::TButton* B_OK;
    forms::TButton* B_Cancela;
    forms::TButton* B_Localiza;
    forms::TButton* B_Tabela;
    forms::TPopupMenu* PopupMenu1;
    forms::TMenuItem* Pesquisar1;
    forms::TMenuItem* N1;
    forms::TMenuItem* OK1;
    forms::TMenuItem* Cancela1;
    forms::TPopupMenu* PopupMenu2;
    forms::TMenuItem* Localizar1;

    // ---- handlers ----
    void FormShow(forms::TObject* sender);
    void QueryAfterOpen(data::TDataSet& dataset);
    void B_LocalizaClick(forms::TObject* sender);
    void Pesquisar1Click(forms::TObject* sender);
    void Localizar1Click(forms::TObject* sender);
    void OK1Click(forms::TObject* sender);
    void Cancela1Click(forms::TObject* sender);
    void DBGrid1DblClick(forms::TObject* sender);
    void DBGrid1TitleClick(forms::TObject* sender, const forms::TColumn& column);
    void Word_SearchChange(forms::TObject* sender);

protected:
    // What the relatives of this dialog do differently.
    struct Variante {
        std::vector<TOperadorPesquisa> operadores;  // ComboBox2, in order
        bool oculta_rowid = true;                    // hide and never offer ROWID
        bool confirma_unico = true;                  // one row found: confirm it
    };
    void AplicaVariante(Variante variante);
    // The search button of this dialog (B_Localiza, or a relative's own).
    forms::TButton* BotaoPesquisa() const { return botao_pesquisa_; }
    void SetBotaoPesquisa(forms::TButton* button) { botao_pesquisa_ = button; }

private:
    TCaixaPesquisa Caixa() const;
    // The query column chosen in ComboBox1 and its type.
    std::pair<std::string, data::FieldType> ColunaEscolhida() const;

    Variante variante_;
    forms::TButton* botao_pesquisa_ = nullptr;
    bool foco_na_busca_ = false;  // the search box takes the focus on showing
    // Columns of the listed select, as the server named them.
    std::vector<std::pair<std::string, data::FieldType>> colunas_;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace formularios
