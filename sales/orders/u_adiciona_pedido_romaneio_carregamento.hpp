#pragma once
// Load list builder with loading order. Shell: the variable the order list
// creates it into and the members the list and the load-list picker touch;
// the builder itself replaces this file. Its candidate templates hold no
// "/*FILTRO_PEDIDOS*/": the list's replacement leaves them as they are.
#include <string>

#include "platform/data/query.hpp"
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_AdicionaPedidoRomaneioCarregamento : public forms::TForm {
    FORMS_CLASS(TF_AdicionaPedidoRomaneioCarregamento, forms::TForm)
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(forms::TComponent* owner);

    std::string vFiltro_digitacao_pedido;  // "R" sales regions, otherwise sales teams
    data::TQuery Q_PedidosRegiao;
    data::TQuery Q_PedidosEquipe;
    std::string sequencial_romaneio;  // written by the load-list picker
    bool existe_romaneio = false;     // set by the load-list picker
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;

}  // namespace pedidos
