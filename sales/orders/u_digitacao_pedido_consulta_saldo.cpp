#include "sales/orders/u_digitacao_pedido_consulta_saldo.hpp"

namespace pedidos {

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Consulta Saldo Estoque");
}

}  // namespace pedidos
