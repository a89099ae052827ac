#pragma once
// TF_HistoricoTransacaoPagamento ("Histórico Transação Pagamento"): the card
// transaction history of one order, oldest first, with the operation and the
// status in words and the meaning of the operator's answer code. The order
// detail's payment-situation button creates it into
// F_HistoricoTransacaoPagamento, gives it the order key, shows it modally
// and releases it. It reads the history once, when shown, on the screens'
// connection; nothing in it is editable.
#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"

namespace pedidos {

class TF_HistoricoTransacaoPagamento : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_HistoricoTransacaoPagamento, formularios::TF_Single_Form5)
public:
    explicit TF_HistoricoTransacaoPagamento(forms::TComponent* owner);
    ~TF_HistoricoTransacaoPagamento() override;

    grid::TableView* cxGridTransacaoDBTV = nullptr;
    grid::GridLevel* cxGridTransacaoLevel1 = nullptr;
    grid::TcxGrid* cxGridTransacao = nullptr;
    data::TQuery Q_HistoricoTransacaoPagamento;
    data::TDataSource DS_HistoricoTransacaoPagamento;
    grid::Column* cxGridTransacaoDBTVOPERACAO = nullptr;
    grid::Column* cxGridTransacaoDBTVDATA = nullptr;
    grid::Column* cxGridTransacaoDBTVVIGENCIA_AUTORIZACAO = nullptr;
    grid::Column* cxGridTransacaoDBTVVALOR = nullptr;
    grid::Column* cxGridTransacaoDBTVSTATUS = nullptr;
    grid::Column* cxGridTransacaoDBTVMOTIVO = nullptr;
    grid::Column* cxGridTransacaoDBTVDATA_EVENTO = nullptr;

    // The order whose history the next showing reads.
    void SetSequencialPedido(double ASequencialPedido);

    void FormShow(forms::TObject* Sender);
    void Q_HistoricoTransacaoPagamentoAfterOpen(data::TDataSet& DataSet);

private:
    void MontaGrade();

    double VSequencialPedido = 0;
};

extern TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento;

}  // namespace pedidos
