#pragma once
// Order cancel dialog ("Motivo Cancelamento Pedido"): asks the reason, cancels
// the order on the server and voids the card payment made through its
// payment link. The order list creates it without owner into
// F_DigitacaoPedidoCancelamento, sets pedido, shows it modally and frees it.
//
// The cancellation and the link step are one transaction: the server cancels
// first (a refused cancellation reaches no payment provider), then the link
// step runs, and both are committed together; a failure of the link step
// rolls the cancellation back, so an order is never left active with its
// payment voided by us. The link client writes the order's link columns and
// card history on "Data_Base", inside that same transaction.
#include <string>

#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/exceptions.hpp"

namespace pedidos {

// A payment-link operation raised instead of answering: its name and message.
class ECancelamentoLinkPagamento : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TF_DigitacaoPedidoCancelamento : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoCancelamento, formularios::TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoCancelamento(forms::TComponent* owner);

    double pedido = 0;  // SEQUENCIAL_PEDIDO of the order to cancel, set before showing

    // Every reason but 1, after a row 0 whose description is one blank.
    data::TQuery Q_Motivo;
    data::TDataSource dsMotivo;
    // The order's payment link and the kind of its payment.
    data::TQuery Q_Pedido;

    forms::TToolButton* btnConfirmar = nullptr;
    forms::TLabel* lbMotivo = nullptr;
    forms::TDBLookupComboBox* cmbMotivo = nullptr;

    void FormShow(forms::TObject* Sender);
    void btnConfirmarClick(forms::TObject* Sender);

    // The card-link step for the order (its key as text); false when the
    // order must not be cancelled (a card payment not integrated with the
    // payment provider). An operation that raises ends it with
    // ECancelamentoLinkPagamento.
    //
    // Run again after a cancellation that was rolled back, it is harmless:
    // a deleted link leaves no ID_LINK (nothing is called), and the client
    // answers an already voided transaction with a refusal text, which this
    // step does not examine.
    bool CancelaLinkPagamento(const std::string& AIdPedido);
};

extern TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento;

}  // namespace pedidos
