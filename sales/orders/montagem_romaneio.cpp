#include "sales/orders/montagem_romaneio.hpp"

namespace pedidos {

TF_MontagemRomaneio::TF_MontagemRomaneio(forms::TComponent* owner, std::string_view titulo,
                                         std::string_view candidatos)
    : forms::TForm(owner) {
    SetCaption(std::string(titulo));
    Q_PedidosRegiao.Name = "Q_PedidosRegiao";
    Q_PedidosRegiao.SQL.SetText(candidatos);
    Q_PedidosEquipe.Name = "Q_PedidosEquipe";
    Q_PedidosEquipe.SQL.SetText(candidatos);
}

}  // namespace pedidos
