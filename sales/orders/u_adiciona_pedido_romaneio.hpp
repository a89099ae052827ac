#pragma once
// Load list builder. Shell: the variable the order list creates it into and
// the members the list and the load-list picker touch; the builder itself
// replaces this file. Its two candidate templates end their conditions with
// "/*FILTRO_PEDIDOS*/", which the list replaces when it hands over orders.
#include <string>

#include "platform/data/query.hpp"
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_AdicionaPedidoRomaneio : public forms::TForm {
    FORMS_CLASS(TF_AdicionaPedidoRomaneio, forms::TForm)
public:
    explicit TF_AdicionaPedidoRomaneio(forms::TComponent* owner);

    std::string vFiltro_digitacao_pedido;  // "R" sales regions, otherwise sales teams
    data::TQuery Q_PedidosRegiao;
    data::TQuery Q_PedidosEquipe;
    std::string sequencial_romaneio;  // written by the load-list picker
    bool existe_romaneio = false;     // set by the load-list picker
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;

}  // namespace pedidos
