#pragma once
// Order move dialog ("Mover Pedido"): moves the order list's current order,
// a closed one, to another company the user may use. The server copies the
// order and its items into the chosen company under new keys and cancels the
// origin (ZAVRO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA), refusing there again
// what the list refuses before opening the dialog.
//
// The order list creates it with itself as owner, shows it modally and
// releases it; the list is not refreshed afterwards.
#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedidoMover : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoMover, formularios::TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoMover(forms::TComponent* owner);

    // The companies the user may use other than :CODIGO_EMPRESA_ORIGEM, as
    // "(NN) RAZAO_SOCIAL", in that order.
    data::TQuery Q_Empresa;
    data::TDataSource DsQ_Empresa;

    forms::TToolButton* ToolButton1 = nullptr;  // divider
    forms::TToolButton* B_Confirmar = nullptr;
    forms::TGroupBox* gbPedidoOrigem = nullptr;
    forms::TEdit* txtEmpresa = nullptr;
    forms::TEdit* txtPedido = nullptr;
    forms::TEdit* txtAgente = nullptr;
    forms::TEdit* txtCliente = nullptr;
    forms::TEdit* txtCategoria = nullptr;
    forms::TEdit* txtTotalPedido = nullptr;
    forms::TLabel* lbEmpresaDestino = nullptr;
    forms::TDBLookupComboBox* ComboEmpresa = nullptr;

    void FormShow(forms::TObject* Sender);
    void B_ConfirmarClick(forms::TObject* Sender);
    // The origin labels, from the list's current order and company.
    void PreencheDadosOrigem();
};

}  // namespace pedidos
