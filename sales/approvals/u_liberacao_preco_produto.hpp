#pragma once
// TF_LiberacaoPrecoProduto ("Planilha de Liberação"): the prices of many
// products released at once for one header (company, client,
// representative, table, payment term, chain, validity). Each grid row is a
// product; posting a row runs the grouped range check and writes or updates
// its release at once (liberacao_preco_produto). The release list opens it
// modally from its button "Planilha de Liberação".
//
// The header codes are lookup fields: leaving each resolves it into the
// private keys and proposes the next (client → representative → table →
// payment term), ending in a reload of the grid.
#include "core/forms/c_form5.hpp"
#include "core/forms/num_edit.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "sales/approvals/liberacao_preco_produto.hpp"

namespace aprovacoes {

class TF_LiberacaoPrecoProduto : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_LiberacaoPrecoProduto, formularios::TF_Single_Form5)
public:
    explicit TF_LiberacaoPrecoProduto(forms::TComponent* owner);
    ~TF_LiberacaoPrecoProduto() override;

    // header
    forms::TPanel* PanelCabecalho = nullptr;
    forms::TDBLookupComboBox* dblEmpresa = nullptr;
    formularios::TNumEdit* NumEdit2 = nullptr;  // client entity code
    forms::TLabel* Label5 = nullptr;
    forms::TSpeedButton* SpeedButton8 = nullptr;
    formularios::TNumEdit* NumEdit1 = nullptr;  // representative entity code
    forms::TLabel* Label2 = nullptr;
    forms::TSpeedButton* SpeedButton2 = nullptr;
    forms::TEdit* NumEdit3 = nullptr;  // table number
    forms::TLabel* Label6 = nullptr;
    forms::TSpeedButton* SpeedButton3 = nullptr;
    forms::TEdit* NumEdit4 = nullptr;  // payment-term code
    forms::TLabel* Label9 = nullptr;
    forms::TSpeedButton* SpeedButton4 = nullptr;
    forms::TCheckBox* CheckBox1 = nullptr;  // "Rede"
    forms::TDateEdit* AdrockDateTimeEdit1 = nullptr;
    forms::TDateEdit* AdrockDateTimeEdit2 = nullptr;
    forms::TButton* b_execute = nullptr;
    forms::TMenuItem* Execute1 = nullptr;
    // grid
    forms::TGroupBox* GroupBox1 = nullptr;
    forms::TPanel* Panel2 = nullptr;
    forms::TButton* B_Adiciona = nullptr;
    forms::TButton* B_Exclui = nullptr;
    forms::TButton* b_produtos = nullptr;
    grid::TcxGrid* cxGrid3 = nullptr;
    grid::TableView* DTVProduto = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TPopupMenu* PopupMenu1 = nullptr;

    data::TQuery QEmpresa;
    data::TDataSource dsEmpresa;
    data::TQuery Q_Parametros;
    data::TQuery Q_Produtos;
    data::TDataSource DataSource1;

    forms::LookupField Cliente;
    forms::LookupField Representante;
    forms::LookupField Tabela;
    forms::LookupField Condicao;

    // The resolved header as the rows and writes see it.
    CabecalhoLiberacaoProduto Cabecalho() const;
    double LiberarPrecoAcordoQtdeNeg() const;

    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormKeyUp(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void B_SairClick(forms::TObject* Sender);
    void b_executeClick(forms::TObject* Sender);
    void dblEmpresaClick(forms::TObject* Sender);
    void AdrockDateTimeEdit2Exit(forms::TObject* Sender);
    void CheckBox1Click(forms::TObject* Sender);
    void B_AdicionaClick(forms::TObject* Sender);
    void B_ExcluiClick(forms::TObject* Sender);
    void b_produtosClick(forms::TObject* Sender);
    void SpeedButton8Click(forms::TObject*) { Cliente.Search(); }

    void Q_ProdutosBeforeOpen(data::TDataSet& DataSet);
    void Q_ProdutosAfterOpen(data::TDataSet& DataSet);
    void Q_ProdutosAfterInsert(data::TDataSet& DataSet);
    void Q_ProdutosBeforePost(data::TDataSet& DataSet);
    void Q_ProdutosAfterScroll(data::TDataSet& DataSet);

    // The product search of the code column (its button, or F3 there).
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    // A typed product: its description, key and minimum price; false (and
    // nothing changed) when the code is unknown.
    bool CarregaProdutoGrade(const std::string& codigo);

private:
    void MontaGrade();
    void LigaPesquisas();
    void PostaLinha();
    void Recarrega();
    void EstadoBotoes();
    grid::Column& Coluna(const char* campo) const;
    forms::rules::Outcome ClienteAchado(const std::string& codigo);
    forms::rules::Outcome RepresentanteAchado(const std::string& codigo);
    forms::rules::Outcome TabelaAchada(const std::string& numero);
    forms::rules::Outcome SemTabela();
    forms::rules::Outcome ComTabela(const data::TDataSet& tabela);
    forms::rules::Outcome CondicaoAchada(const std::string& codigo);

    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_codigo_empresa = 0;
    double v_variacao_unidade_vendida = 0;
};

extern TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto;

}  // namespace aprovacoes
