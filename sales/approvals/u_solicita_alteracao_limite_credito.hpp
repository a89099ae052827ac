#pragma once
// The credit-limit change requests of a period, of one client or of all: a
// list screen on the list base, whose query (MainTable, cached updates) is
// also the record source of the request editor it creates.
//
// The order detail does not show the list: it creates it, files a request
// for the order's client straight into the editor and releases the list
// (SolicitaLimiteCreditoCliente). Shown, the list checks that credit
// analysis is in use and that the session user may request credit.
#include <string>

#include "core/forms/c_entrygrid5.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"

namespace aprovacoes {

class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

class TF_Solicita_Alteracao_Limite_Credito : public formularios::TF_EntryGrid5 {
    FORMS_CLASS(TF_Solicita_Alteracao_Limite_Credito, formularios::TF_EntryGrid5)
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(forms::TComponent* owner);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    // ---- handlers ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void FormDestroy(forms::TObject* Sender);
    void B_LocalizaClick(forms::TObject* Sender);
    void B_NovoClick(forms::TObject* Sender);
    void B_AlteraClick(forms::TObject* Sender);
    void B_ExcluiClick(forms::TObject* Sender);
    void MainTableAfterInsert(data::TDataSet& DataSet);
    void MainTableAfterOpen(data::TDataSet& DataSet);
    void gridManutencaoCreditoDBBandedTableView1CustomDrawCell(grid::TableView& Sender, grid::CustomDrawCell& Cell);

    // Credit analysis in use and the user allowed to request; otherwise the
    // error, and the screen closes once the show has completed.
    void VerificaPermissaoCredito();
    // The list query for the filter: client (0 every client) and period.
    void AbreSolicitacoes();

    // ---- datasets ----
    data::TQuery Q_PermissaoCredito;

    // ---- controls ----
    forms::TPanel* pnFiltro = nullptr;
    forms::TLabel* lbTituloCliente = nullptr;
    forms::TEdit* edtCliente = nullptr;
    forms::TSpeedButton* B_ClienteSolicitaLimite = nullptr;
    forms::TLabel* lbCliente = nullptr;
    forms::TLabel* lbPeriodo = nullptr;
    forms::TDateTimePicker* DataInicio = nullptr;
    forms::TLabel* lbAte = nullptr;
    forms::TDateTimePicker* DataFinal = nullptr;
    forms::TMenuItem* Localiza1 = nullptr;
    grid::TcxGrid* gridManutencaoCredito = nullptr;
    grid::BandedTableView* gridManutencaoCreditoDBBandedTableView1 = nullptr;
    i18n::TsiLang* siLang_F_Solicita_Alteracao_Limite_Credito = nullptr;

    // The client of the filter: "< Todos >" for 0, else its corporate name.
    forms::LookupField ClienteFiltro;

    // The editor this list made (also in F_Solicita_Alteracao_Limite_Credito_Detalhe).
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* Detalhe() const { return detalhe_.get(); }

private:
    void MontaGrade();
    // Weak: the application, which owns the editor, may free it first when
    // it ends.
    forms::WeakRef<TF_Solicita_Alteracao_Limite_Credito_Detalhe> detalhe_;
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

// The order detail's credit request: the list made (not shown) into
// F_Solicita_Alteracao_Limite_Credito, a new request for the client with
// that origin filed in its editor (DadosCliente), and the list released
// when the editor has closed, also when filing failed.
void SolicitaLimiteCreditoCliente(double CodigoCliente, const std::string& Origem);

}  // namespace aprovacoes
