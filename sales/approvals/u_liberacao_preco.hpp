#pragma once
// The price releases of one company: TCF_LiberacaoPreco is the declared
// list (grid and company drop-down over the list base), TF_LiberacaoPreco
// adds its queries and handlers. It holds the release dataset MainTable,
// creates the record editor TF_LiberacaoPrecoDetalhe that edits it, and
// runs the release rule (liberacao_preco_regras) on every post.
//
// The order detail keeps one instance hidden and drives it: company,
// B_LocalizaClick, LocalizaLiberacao, B_NovoClick with B_Novo or B_Altera
// (see sales/order_entry: liga_liberacao_preco).
#include "core/forms/c_entrygrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace aprovacoes {

class TF_LiberacaoPrecoDetalhe;

class TCF_LiberacaoPreco : public formularios::TF_EntryGrid5 {
    FORMS_CLASS(TCF_LiberacaoPreco, formularios::TF_EntryGrid5)
public:
    explicit TCF_LiberacaoPreco(forms::TComponent* owner);

    forms::TDBGrid* DBGrid1 = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TLabel* Label1 = nullptr;
    forms::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
};

class TF_LiberacaoPreco : public TCF_LiberacaoPreco {
    FORMS_CLASS(TF_LiberacaoPreco, TCF_LiberacaoPreco)
public:
    explicit TF_LiberacaoPreco(forms::TComponent* owner);
    ~TF_LiberacaoPreco() override;

    data::TQuery Q_Empresa;
    data::TDataSource DS_Empresa;
    data::TQuery Q_Parametros;
    forms::TPanel* Panel2 = nullptr;
    forms::TSpeedButton* SpeedButton1 = nullptr;  // "Planilha de Liberação"

    // The record editor, made by FormCreate and released by FormDestroy.
    TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

    // CODIGO_EMPRESA of the current row of Q_Empresa (0 when none).
    double EmpresaSelecionada() const;
    // tabela_preco_descentralizada of the selected company's parameters.
    double TabelaPrecoDescentralizada() const;

    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormDestroy(forms::TObject* Sender);
    void B_LocalizaClick(forms::TObject* Sender);
    void DBLookupComboBox1CloseUp(forms::TObject* Sender);
    void B_NovoClick(forms::TObject* Sender);
    void B_PrintClick(forms::TObject* Sender);
    // The batch sheet, modally; the releases are read again afterwards.
    void SpeedButton1Click(forms::TObject* Sender);
    void DBGrid1TitleClick(forms::TObject* Sender, const forms::TColumn& Column);
    void MainTableAfterInsert(data::TDataSet& DataSet);
    void MainTableAfterOpen(data::TDataSet& DataSet);
    void MainTableBeforePost(data::TDataSet& DataSet);

private:
    void AbreParametros();
    bool main_table_preparada_ = false;
};

extern TF_LiberacaoPreco* F_LiberacaoPreco;

}  // namespace aprovacoes
