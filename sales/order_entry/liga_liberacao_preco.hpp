#pragma once
// Sets the order detail's price-release factory (pedidos::FabricaLiberacaoPreco)
// to the approvals' release list: each order detail gets its own hidden
// TF_LiberacaoPreco, owned by the detail and freed with it. LigaDetalhePedido
// calls it when a library loads.

namespace pedidos {

void LigaListaLiberacaoPreco();

}  // namespace pedidos
