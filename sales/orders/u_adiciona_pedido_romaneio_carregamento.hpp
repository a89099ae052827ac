#pragma once
// Load list builder with loading order: the order list opens it instead of
// TF_AdicionaPedidoRomaneio when the company's utiliza_ordem_carregamento is
// not 0, into F_AdicionaPedidoRomaneioCarregamento. For now it is the same
// screen and moves (TF_MontagemRomaneio) under the caption "-", except that
// its candidates are never restricted to the orders the order list hands
// over: its templates hold no "/*FILTRO_PEDIDOS*/".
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
