#pragma once
// The credit-limit request editor: one request of the list's query (the
// client, the requested limit and the reason), what is known of the request
// (situation, who asked, who approved, where it was filed) and the client's
// credit situation beside it.
//
// The editor owns no request data: it edits the current row of the list's
// MainTable through the list's DS_MainTable, and its changes reach the
// database through that query's cached updates (NovoRegistro,
// AlteraRegistro, ExcluiRegistro and Grava of the record editor base).
// DadosCliente files a new request for a given client, the way the order
// detail asks for credit.
#include <string>

#include "core/forms/c_detailgrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace aprovacoes {

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_Solicita_Alteracao_Limite_Credito_Detalhe, formularios::TF_DetailGrid5)
public:
    // DS_MainTable: the list's source, which must outlive the editor.
    TF_Solicita_Alteracao_Limite_Credito_Detalhe(forms::TComponent* owner, data::TDataSource& DS_MainTable);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    // A new request for the client with that origin, shown modally; returns
    // when the editor has closed. The list's query is reopened first.
    void DadosCliente(double ACodigoCliente, const std::string& AOrigem);

    // ---- handlers ----
    void FormShow(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void DBE_CodigoExit(forms::TObject* Sender);
    void DBE_CodigoKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void B_ProcuraClienteClick(forms::TObject* Sender);
    void Q_Situacao_ClienteAfterOpen(data::TDataSet& DataSet);
    void ConfiguraMascaraValorSolicitado();
    void ConfiguraTipoPessoa(const std::string& TipoPessoa);
    void ExibeColunaRede();

    // ---- datasets ----
    data::TQuery Q_Situacao_Cliente;
    data::TDataSource DS_Situacao_Cliente;
    data::TQuery Q_Cliente;

    // ---- controls ----
    forms::TPanel* pnCliente = nullptr;
    forms::TLabel* lbCodigo = nullptr;
    forms::TDBEdit* DBE_Codigo = nullptr;
    forms::TSpeedButton* B_ProcuraCliente = nullptr;
    forms::TLabel* lbCGC = nullptr;
    forms::TLabel* L_CGC = nullptr;  // the tax id under its mask
    forms::TLabel* lbRazaoSocial = nullptr;
    forms::TDBText* DBT_RazaoSocial = nullptr;
    forms::TLabel* lbNomeFantasia = nullptr;
    forms::TDBText* DBT_NomeFantasia = nullptr;
    forms::TLabel* lbLimiteSolicitado = nullptr;
    forms::TDBEdit* DBE_LimiteSolicitado = nullptr;
    forms::TLabel* lbMotivo = nullptr;
    forms::TDBMemo* DBM_Motivo = nullptr;
    forms::TPanel* pnSituacao = nullptr;
    forms::TGroupBox* gbSolicitacao = nullptr;
    forms::TDBText* DBT_Situacao = nullptr;
    forms::TDBText* DBT_UsuarioSolicitacao = nullptr;
    forms::TDBText* DBT_DataSolicitacao = nullptr;
    forms::TDBText* DBT_UsuarioAprovacao = nullptr;
    forms::TDBText* DBT_DataAprovacao = nullptr;
    forms::TDBText* DBT_Origem = nullptr;
    forms::TGroupBox* gbSituacaoCliente = nullptr;
    forms::TLabel* lbCliente = nullptr;
    forms::TLabel* lbRede = nullptr;
    forms::TDBText* dbLimitePedidoC = nullptr;
    forms::TDBText* dbLimiteCreditoC = nullptr;
    forms::TDBText* dbTolLimiteCreditoC = nullptr;
    forms::TDBText* dbDebitoC = nullptr;
    forms::TDBText* dbPedPendenteC = nullptr;
    forms::TDBText* dbSaldoC = nullptr;
    forms::TDBText* dbLimitePedidoR = nullptr;
    forms::TDBText* dbLimiteCreditoR = nullptr;
    forms::TDBText* dbTolLimiteCreditoR = nullptr;
    forms::TDBText* dbDebitoR = nullptr;
    forms::TDBText* dbPedPendenteR = nullptr;
    forms::TDBText* dbSaldoR = nullptr;
    forms::TDBText* DBT_DescricaoSituacao = nullptr;
    i18n::TsiLang* siLang_F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

    // The mask the tax id shows under (by the client's kind of person).
    const std::string& MascaraDocumento() const { return mascaraDocumento_; }

private:
    void MostraDocumento();
    void HabilitaEdicao(bool cliente, bool valores);

    data::TDataSource& DS_MainTable_;
    std::string mascaraDocumento_;
};

// The editor the request list made, alive while that list lives.
extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;

}  // namespace aprovacoes
