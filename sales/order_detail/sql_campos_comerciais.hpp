#pragma once
// The statements of the order detail's commercial header fields (price
// table, payment terms, payment kind), its discount ceilings and its
// registry-check release. Every value travels as a bound parameter.
#include <string>

namespace pedidos::sql_campos_comerciais {

// SITUACAO of the latest occurrence of the price tables numbered
// :NUMERO_TABELA (one row per table; a blocked one shows 'B').
const std::string& SituacaoTabelaPreco();
// The tables numbered :NUMERO_TABELA the order may use: the representative's
// (:CODIGO_REPRESENTANTE) only for a customer (:CODIGO_CLIENTE) without
// tables of his own, then the customer's; with :DESCENTRALIZADA = 1 only
// those of company :CODIGO_EMPRESA.
const std::string& TabelaPermitida();
// The price index of table :NUMERO_TABELA of company :CODIGO_EMPRESA.
const std::string& IndiceTabelaPreco();

// The lookup of the payment terms of customer :CODIGO_CLIENTE for company
// :CODIGO_EMPRESA allowed by price table :NUMERO_TABELA.
const std::string& PesquisaCondicoes();
// The terms :SEQUENCIAL_CONDICAO_PAGAMENTO authorised for :CODIGO_CLIENTE in
// :CODIGO_EMPRESA, with instalments.
const std::string& CondicaoAutorizada();
// The instalments of the terms coded :CODIGO_CONDICAO_PAGAMENTO.
const std::string& ParcelasCondicao();
// The terms :SEQUENCIAL_CONDICAO_PAGAMENTO allowed by price table
// :NUMERO_TABELA ('CA' lists them, 'CO' prices them, 'UN' takes any).
const std::string& CondicaoDaTabela();

// The payment kinds allowed for terms :SEQUENCIAL_CONDICAO_PAGAMENTO that
// are customer :CODIGO_CLIENTE's own (cliente) or representative
// :CODIGO_REPRESENTANTE's.
std::string PesquisaEspecies(bool cliente);
// Kind :ID_ESPECIE_COBRANCA when allowed for :SEQUENCIAL_CONDICAO_PAGAMENTO.
// (The customer's and the representative's own kinds are the detail's
// EspecieDoCliente and EspecieDoRepresentante.)
const std::string& EspeciePermitida();
// The customer's kinds allowed for the terms, the default one first.
const std::string& EspeciesPadraoCliente();
// The kind of the customer's latest invoiced order of the category and
// company.
const std::string& EspecieUltimoPedidoFaturado();

// The rows of order :SEQUENCIAL_PEDIDO's items.
const std::string& QuantidadeItensPedido();

// The discount flags, conditions and the SUFRAMA rate of one order.
const std::string& Descontos();

// Whether category :SEQUENCIAL_CATEGORIA_PEDIDO consults the tax registry.
const std::string& ConsultaSefazCategoria();
// LIBERA_PEDIDO_SEM_SINTEGRA of the connected user.
const std::string& LiberaPedidoSemSintegra();
// One occurrence of customer :CODIGO_CLIENTE with reason :HISTORICO.
const std::string& RegistraOcorrenciaCliente();

// The connected user's sales teams, by description (lookup: "Código").
const std::string& EquipesDoUsuario();
// The user's team coded :CODIGO_EQUIPE_VENDA.
const std::string& EquipeDoUsuario();
// The distinct codes of the user's teams with representative
// :CODIGO_REPRESENTANTE (or any, 0) as member.
const std::string& EquipesDoRepresentante();
// The commercial sections of customer :CODIGO_CLIENTE (lookup: "Código").
const std::string& SecoesDoCliente();
// Section :ID_SECAO_COMERCIAL of customer :CODIGO_CLIENTE with its price table.
const std::string& SecaoDoCliente();

// The representatives of customer :CODIGO_CLIENTE (links not deleted) that
// serve region :SEQUENCIAL_REGIAO_VENDA, one of the user's regions: the
// customer's and the representative's entity codes and how many there are.
const std::string& RepresentantesDaRegiao();

}  // namespace pedidos::sql_campos_comerciais
