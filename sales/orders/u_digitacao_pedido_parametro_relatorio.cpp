#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"

namespace pedidos {

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(forms::TComponent* owner)
    : forms::TForm(owner) {
    SetCaption("Impressão de Pedidos");
    Q_Pedidos.Name = "Q_Pedidos";
    Q_Pedidos.SQL.SetText(
        "SELECT PEDIDO.SEQUENCIAL_PEDIDO FROM ZAVRO_VEN.PEDIDO PEDIDO\n"
        " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
        "/*FILTRO*/\n"
        " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO");
}

}  // namespace pedidos
