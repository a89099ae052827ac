// The item editor's pricing, stock, commission and campaign, and its
// shipping criteria, export notes and reservations, with their final
// names. Until they are written the editor keeps what the user typed: no
// price is worked out (the current one stays), no stock is read, every
// price table lets the price be typed only when the order's rules say so.
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {}
void TF_DigitacaoPedidoDetalheProduto::AbreCriteriosExpedicao() {}
void TF_DigitacaoPedidoDetalheProduto::AtualizaTipoCriterio() {}
void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao() {}

}  // namespace pedidos
