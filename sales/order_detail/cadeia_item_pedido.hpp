#pragma once
// The checks and pricing of an order item before it is stored: one ordered
// chain, "Q_Item_PedidoBeforePost", whose first refusal shows its message
// and aborts the item's post, so the item editor stays open on the item.
// Later steps read what earlier ones derived (the item's price table, its
// product, the price rule, the value it adds to the order).
//
// The arithmetic of the steps is in plain functions of values (regras_item,
// regras_validacao_item.hpp),
// tested as tables; each step is a function of ItemEmValidacao (the item,
// the open detail, the item editor when there is one), run alone by the
// tests and in order by ValidacaoItemPedido(). Every statement runs on the
// item query's connection, inside the item's save transaction.
#include <optional>
#include <string>

#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/order_detail/regras_validacao_item.hpp"

namespace data {
class TDataSet;
}

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;
class TF_DigitacaoPedidoDetalheProduto;


struct ItemEmValidacao {
    TF_DigitacaoPedidoDetalhe& tela;
    data::TDataSet& item;
    // The item editor saving the item (nullptr: no editor).
    TF_DigitacaoPedidoDetalheProduto* editor = nullptr;

    // Derived by the steps, in their order.
    double tabela = 0;  // the price table the item is priced by
    regras_item::QuantidadePeso quantidade_peso{};
    double peso_liquido = 0;      // the product's net weight
    double quantidade_regra = 0;  // the quantity the rule is asked for
    std::optional<regras_item::RegraDoItem> regra{};
    double preco_fifo = 0;
    double minimo_tabela = 0;
    double acrescimo = 0;  // the value added to the order
};

namespace validacao_item {
using forms::rules::Outcome;
using I = ItemEmValidacao;

Outcome TabelaDoItem(I& c);
Outcome LegendaDaMedia(I& c);
Outcome MarcaAtualizacaoDeCredito(I& c);
Outcome LimiteDeItens(I& c);
Outcome FormaDeExpedicaoExpedida(I& c);
Outcome QuantidadePositiva(I& c);
Outcome LinhaDoRepresentante(I& c);
Outcome QuantidadeEPesoDoItem(I& c);
Outcome ProdutoCadastrado(I& c);
Outcome QuantidadeDaRegra(I& c);
Outcome AbreRegra(I& c);
Outcome VendaLiberada(I& c);
Outcome CampanhaFifo(I& c);
Outcome PisoDePreco(I& c);
Outcome PrecoPorTipoDeComissao(I& c);
Outcome ValorAcrescido(I& c);
Outcome CreditoELimites(I& c);
Outcome TotalDoCabecalho(I& c);
Outcome ProdutoNaTabela(I& c);
Outcome Expedicao(I& c);
Outcome PrecoUnitario(I& c);
Outcome PrecoNaoZerado(I& c);
Outcome ProdutoDeFaturamento(I& c);
Outcome UnidadeDeFaturamento(I& c);
Outcome UnidadeDoCriterio(I& c);
Outcome ExpedicaoDoEditor(I& c);
Outcome PermissaoDoUsuario(I& c);
Outcome AgrupamentoDePedidos(I& c);
Outcome PedidoFaturado(I& c);
Outcome Refaturamento(I& c);
Outcome ItensPorNota(I& c);
Outcome ReferenciasDoCliente(I& c);
Outcome QuantidadeAuxiliar(I& c);
Outcome PesoMedio(I& c);
Outcome QuantidadeEPesoGravados(I& c);
Outcome TipoDeUnidadeGravado(I& c);
}  // namespace validacao_item

// The whole chain, its steps in order.
const forms::rules::Chain<ItemEmValidacao>& ValidacaoItemPedido();

// Gives the item checks' queries their statements and binds the item
// query's before-post and after-post events to the detail's handlers.
void LigaValidacaoItemPedido(TF_DigitacaoPedidoDetalhe& tela);

}  // namespace pedidos
