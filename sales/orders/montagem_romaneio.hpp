#pragma once
// What the two load list builders (with and without loading order) are in
// this shell: the members the order list and the load-list picker touch, and
// the candidate templates of both sales-region and sales-team queries.
#include <string>
#include <string_view>

#include "platform/data/query.hpp"
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_MontagemRomaneio : public forms::TForm {
    FORMS_CLASS(TF_MontagemRomaneio, forms::TForm)
public:
    std::string vFiltro_digitacao_pedido;  // "R" sales regions, otherwise sales teams
    data::TQuery Q_PedidosRegiao;
    data::TQuery Q_PedidosEquipe;
    std::string sequencial_romaneio;  // written by the load-list picker
    bool existe_romaneio = false;     // set by the load-list picker

protected:
    // Both candidate queries start from the same template.
    TF_MontagemRomaneio(forms::TComponent* owner, std::string_view titulo, std::string_view candidatos);
};

}  // namespace pedidos
