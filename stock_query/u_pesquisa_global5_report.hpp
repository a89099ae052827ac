#pragma once
// Multi-select search dialog: lists the rows of the caller's select, narrows
// them with a word on a chosen field and operator (and by an active flag when
// the rows have one), and returns one column of the chosen row or, in
// multiple-selection mode, of every ticked row.
//
// One instance lives from library load to LibExit (F_PesquisaGlobal5Report);
// the caller fills parametrosPesquisa and calls Open. Ticks live in the
// dialog's cache only and never reach the server.
#include <optional>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/style.hpp"

namespace consulta_estoque {

struct TParametrosPesquisa {
    std::string Sql;            // the caller's select; its values travel in Parametros
    data::TParams Parametros;   // values of the select's :NAME parameters
    int ResultField = 1;        // single mode: from 1; multiple mode: from 0 over all columns
    int DefaultField = 2;       // search field preselected, from 1
    int DefaultOperator = 3;    // operator preselected, from 1 (3 = "Contendo")
    std::string nomeCampoAtivo; // a 0/1 active-flag column; empty: none
    formularios::pgStyle Style = formularios::pgWordSearch;  // the search strip always shows here
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public forms::TForm {
    FORMS_CLASS(TF_PesquisaGlobal5Report, forms::TForm)
public:
    explicit TF_PesquisaGlobal5Report(forms::TComponent* owner);

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros();

    // The chosen values as texts; nothing when the user cancelled. Errors on
    // the way end the call with what was built (parameters reset).
    std::optional<std::vector<std::string>> Open();
    // The condition for one operator of ComboBox2 over a field, its value
    // bound as the parameter WordSearch.
    static std::string Predicado(const std::string& campo, const std::string& operador);

    // ---- components ----
    data::TQuery Query;
    data::TUpdateSQL UpdateQuery;
    data::TDataSource DataSource1;
    forms::TPanel* pnlBotoes = nullptr;
    forms::TButton* B_OK = nullptr;
    forms::TButton* B_Cancela = nullptr;
    forms::TButton* B_Localiza = nullptr;
    forms::TButton* B_Tabela = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TComboBox* ComboBox1 = nullptr;
    forms::TComboBox* ComboBox2 = nullptr;
    forms::TEdit* Word_Search = nullptr;
    forms::TRadioButton* RadioMaiuscula = nullptr;
    forms::TRadioButton* RadioMinuscula = nullptr;
    forms::TRadioButton* RadioIdentico = nullptr;
    forms::TPanel* pnlAtivo = nullptr;
    forms::TCheckBox* chkAtivos = nullptr;
    forms::TCheckBox* chkInativos = nullptr;
    grid::TcxGrid* cxGrid1 = nullptr;
    grid::TableView* cxGrid1DBTableView1 = nullptr;
    grid::Column* grdColunSelecionado = nullptr;
    grid::Column* grdAtivo = nullptr;
    std::vector<grid::Column*> ColunasTexto;  // the nine read-only text columns
    forms::TPanel* pnlMultiplasSelecao = nullptr;
    forms::TButton* b_SelecionarTodos = nullptr;
    forms::TButton* b_DesmarcarTodos = nullptr;
    forms::TButton* b_InverterSelecao = nullptr;
    forms::TPopupMenu* PopupMenu1 = nullptr;
    forms::TMenuItem* Pesquisar1 = nullptr;
    forms::TMenuItem* OK1 = nullptr;
    forms::TMenuItem* Cancela1 = nullptr;
    forms::TPopupMenu* PopupMenu2 = nullptr;
    forms::TMenuItem* Localizar1 = nullptr;

    // ---- handlers ----
    void FormShow(forms::TObject* Sender);
    void FormCloseQuery(forms::TObject* Sender, bool& CanClose);
    void B_LocalizaClick(forms::TObject* Sender);
    void Word_SearchChange(forms::TObject* Sender);
    void Localizar1Click(forms::TObject* Sender);
    void Pesquisar1Click(forms::TObject* Sender);
    void OK1Click(forms::TObject* Sender);
    void Cancela1Click(forms::TObject* Sender);
    void chkAtivosClick(forms::TObject* Sender);
    void chkInativosClick(forms::TObject* Sender);
    void b_SelecionarTodosClick(forms::TObject* Sender);
    void b_DesmarcarTodosClick(forms::TObject* Sender);
    void b_InverterSelecaoClick(forms::TObject* Sender);
    void cxGrid1DBTableView1DblClick(grid::TableView& Sender, int Record, grid::Column& Column, bool& Handled);
    void cxGrid1DBTableView1CustomDrawCell(grid::TableView& Sender, grid::CustomDrawCell& Cell);

private:
    void MontaConsulta();
    // Sets SEL on every row of the grid's order: the value the function gives
    // for the row's current one.
    template <class F>
    void MarcaTodos(F novo_valor);

    std::vector<std::string> campos_;  // the query's fields, as named
    int posicao_sel_ = -1;
    int posicao_ativo_ = -1;
    grid::StyleRepository estilos_;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace consulta_estoque
