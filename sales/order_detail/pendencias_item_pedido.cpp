// The item editor's pricing, stock, commission and campaign, and its
// shipping criteria, export notes and reservations, with their final
// names. Until they are written the editor keeps what the user typed: no
// price is worked out (the current one stays), no stock is read, every
// price table lets the price be typed only when the order's rules say so.
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double) { return true; }
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() { return true; }
double TF_DigitacaoPedidoDetalheProduto::CalculaPrecoUnitario(const std::string&) {
    return campos_item::Numero(*MainTable, "VALOR_UNITARIO");
}
void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {}
void TF_DigitacaoPedidoDetalheProduto::AtualizaMedia() {}
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const std::string&) {}
bool TF_DigitacaoPedidoDetalheProduto::TabelaPermiteAlterarPreco(double) { return false; }
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {}
void TF_DigitacaoPedidoDetalheProduto::AtualizaComissao() {}
void TF_DigitacaoPedidoDetalheProduto::RecalculaPrecoCampanha() {}
bool TF_DigitacaoPedidoDetalheProduto::ExisteCampanhaFIFO() { return false; }

}  // namespace pedidos
