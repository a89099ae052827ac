#pragma once
// The statements of the item editor's pricing, stock, commission, campaign
// and criteria tabs. Every value is a bound parameter.
#include <string>

namespace pedidos::sql_preco_item {

// PERMITIR_ALTERAR_PRECO (null as 1) of the type of :SEQUENCIAL_TABELA_PRECO.
const std::string& TabelaPermiteAlterarPreco();
// PESO and QUANTIDADE shipped by :SEQUENCIAL_ITEM_PEDIDO (0 without a row).
const std::string& ExpedidoItem();
// PESO of one unit of :CODIGO_PRODUTO in the stock of :CODIGO_EMPRESA and
// :CODIGO_ALMOXARIFADO now.
const std::string& PesoMedioEstoque();
// PESO: the net weight of :CODIGO_PRODUTO.
const std::string& PesoLiquido();

// Q_Estoque_venda: the commercial stock of :CODIGO_PRODUTO in
// :CODIGO_ALMOXARIFADO of :CODIGO_EMPRESA up to :DATA_EMBARQUE, by the
// configuration's stock version.
const std::string& Q_Estoque_venda();
// Q_Disponibilidade: the sales quota of a product (:p_ parameters).
const std::string& Q_Disponibilidade();
// Q_Comissao: the commission switches of the order :SEQUENCIAL_PEDIDO.
const std::string& Q_Comissao();
// COMISSAO of :CODIGO_PRODUTO in the order :SEQUENCIAL_PEDIDO under
// :SEQUENCIAL_TABELA_PRECO.
const std::string& ComissaoProduto();

// A row when :SEQUENCIAL_CONDICAO_PAGAMENTO may be used with the tables
// numbered :NUMERO_TABELA.
const std::string& CondicaoDaTabela();
// SITUACAO of the latest occurrence of the table :SEQUENCIAL_TABELA_PRECO.
const std::string& SituacaoDaTabela();
// A row when the tables numbered :NUMERO_TABELA are :CODIGO_CLIENTE's, or
// :CODIGO_REPRESENTANTE's for a customer without tables of its own; with
// por_empresa, of :CODIGO_EMPRESA only.
std::string TabelaDoClienteOuRepresentante(bool por_empresa);

// A row when a campaign of :CODIGO_EMPRESA valid on :DATA_EMISSAO holds
// :SEQUENCIAL_PRODUTO and is linked to the tables numbered :NUMERO_TABELA and
// to the representative of entity :CODIGO_ENTIDADE_REPRESENTANTE.
const std::string& ExisteCampanha();
// The campaigns of :CODIGO_EMPRESA holding :CODIGO_PRODUTO valid on
// :DATA_EMISSAO, newest start first (the campaign lookup).
const std::string& PesquisaCampanha();
// A row when :ID_CAMPANHA_FIFO is such a campaign.
const std::string& CampanhaVigente();

// The billing product lookup; the description of :CODIGO_PRODUTO.
const std::string& PesquisaProdutoFaturamento();
const std::string& DescricaoProduto();
// The units :CODIGO_PRODUTO's material converts into; the description of
// :CODIGO_UNIDADE_FATURAMENTO among them.
const std::string& PesquisaUnidadeFaturamento();
const std::string& UnidadeFaturamento();
// The sales orders holding :SEQUENCIAL_PRODUTO; the description of
// :ID_ORDEM_VENDA.
const std::string& PesquisaOrdemVenda();
const std::string& DescricaoOrdemVenda();
// The active slaughter destinations; the description of an active
// :ID_DESTINO_ABATE.
const std::string& PesquisaDestinoAbate();
const std::string& DescricaoDestinoAbate();

}  // namespace pedidos::sql_preco_item
