#pragma once
// Load list builder. Shell: the variable the order list creates it into and
// the members the list and the load-list picker touch; the builder itself
// replaces this file. Its two candidate templates end their conditions with
// "/*FILTRO_PEDIDOS*/", which the list replaces when it hands over orders.
#include "platform/forms/form.hpp"
#include "sales/orders/montagem_romaneio.hpp"

namespace pedidos {

class TF_AdicionaPedidoRomaneio : public TF_MontagemRomaneio {
    FORMS_CLASS(TF_AdicionaPedidoRomaneio, TF_MontagemRomaneio)
public:
    explicit TF_AdicionaPedidoRomaneio(forms::TComponent* owner);
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;

}  // namespace pedidos
