#pragma once
// Load list builder without loading order ("Adiciona Pedido ao Romaneio"):
// the order list opens it when the company's utiliza_ordem_carregamento is
// 0, into F_AdicionaPedidoRomaneio, shows it modally and releases it. The
// screen and its moves are TF_MontagemRomaneio's.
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
