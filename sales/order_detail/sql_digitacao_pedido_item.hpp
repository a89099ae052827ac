#pragma once
// The statements of the order item editor. Every value is a bound
// parameter; the optional conditions of the product statements are fixed
// texts chosen by the order's price kind and return invoice.
#include <string>

namespace pedidos::sql_digitacao_pedido_item {

// Which optional conditions a product statement carries.
struct FiltroProduto {
    bool condicao_pagamento = false;  // price kind "CO": :SEQUENCIAL_CONDICAO_PAGAMENTO
    bool nota_devolucao = false;      // return order: the materials of :NOTA_DEVOLUCAO
};

// The lookup of products the representative sells from the table:
// "Descrição", "Código"; :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO.
std::string PesquisaProdutos(FiltroProduto filtro);
// The product's description when :CODIGO_PRODUTO is in :SEQUENCIAL_TABELA_PRECO.
std::string ProdutoNaTabela(FiltroProduto filtro);

// First company parameter row whose default warehouse is one of :CODIGO_EMPRESA.
const std::string& AlmoxarifadoPadrao();
// A row when :SEQUENCIAL_PEDIDO re-invoices a return.
const std::string& PedidoRefaturamento();
// The user's commission and sales-order switches (:USUARIO).
const std::string& ParametroFuncionario();
// A row when :USUARIO may change the shipping mode in :CODIGO_EMPRESA.
const std::string& UsuarioFormaExpedicao();
// What the item :SEQUENCIAL_ITEM_PEDIDO has shipped: weighed quantity when
// :TIPO_UNIDADE_MEDIDA is not "U", units otherwise (0 without a row).
const std::string& QuantidadeExpedida();

// The product :CODIGO_PRODUTO: shipping unit type, unit description, default
// shipping mode, weight unit (else unit) and material type.
const std::string& PropriedadesProduto();
// A row when the product's line is released to :CODIGO_REPRESENTANTE.
const std::string& LinhaLiberadaAgente();
// The product's loading switch and classification.
const std::string& ClassificacaoProduto();
// The latest block record of the product's material.
const std::string& BloqueioMaterial();
// A row when the product's line gives :CODIGO_REPRESENTANTE a discount.
const std::string& DescontoLinhaAgente();
// The product's line (Q_Linha).
const std::string& Q_Linha();
// The product's key and its weight unit (else unit).
const std::string& ChaveProduto();
// The customer's code for the product in its other orders of the company,
// newest first (Q_CodigoProdutoClienteAnterior).
const std::string& Q_CodigoProdutoClienteAnterior();

}  // namespace pedidos::sql_digitacao_pedido_item
