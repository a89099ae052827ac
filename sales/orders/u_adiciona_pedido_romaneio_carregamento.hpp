#pragma once
// Load list builder with loading order. Shell: the variable the order list
// creates it into and the members the list and the load-list picker touch;
// the builder itself replaces this file. Its candidate templates hold no
// "/*FILTRO_PEDIDOS*/": the list's replacement leaves them as they are.
#include "platform/forms/form.hpp"
#include "sales/orders/montagem_romaneio.hpp"

namespace pedidos {

class TF_AdicionaPedidoRomaneioCarregamento : public TF_MontagemRomaneio {
    FORMS_CLASS(TF_AdicionaPedidoRomaneioCarregamento, TF_MontagemRomaneio)
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(forms::TComponent* owner);
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;

}  // namespace pedidos
