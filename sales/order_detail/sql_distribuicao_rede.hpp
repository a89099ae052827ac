#pragma once
// The statements of the store-chain distribution: the grid's rows, its
// update, the column lookup, the chain's stores and the server routines that
// write the rows. The fifty store columns are written out by the code, never
// taken from data; every value is a bound parameter.
#include <string>

namespace pedidos::sql_distribuicao_rede {

// Stores one order can be distributed to: the pairs of store and quantity
// columns of a distribution row.
inline constexpr int kColunasLoja = 50;

// Every item of :SEQUENCIAL_PEDIDO with its distribution row (all null for
// an item without one), its stores' names, the row's total and the item's
// quantity, weight and unit.
const std::string& Q_ItemDistribuicaoRede();
// The grid's only writer: the row's fifty quantities.
const std::string& UPD_ItemDistribuicaoRede_Modify();
// One row (CODIGO_CLIENTE, COLUNA) per store column that holds a store on
// some row of :SEQUENCIAL_PEDIDO, in column order.
const std::string& Q_LocalizaColuna();
// The same narrowed to the store :CODIGO_CLIENTE.
const std::string& Q_LocalizaColunaLoja();
// The stores of the chain of the customer of :SEQUENCIAL_PEDIDO, those
// already placed first by column.
const std::string& Q_RedesLojas();

// The routines (zavro_ven.pkg_distribuicao_rede), each one statement.
const std::string& GeraLinhas();    // :SEQUENCIAL_PEDIDO
const std::string& ExcluiLinhas();  // :SEQUENCIAL_PEDIDO
const std::string& GravaColuna();   // :SEQUENCIAL_PEDIDO, :COLUNA, :CODIGO_CLIENTE
const std::string& AdicionaLoja();  // :SEQUENCIAL_PEDIDO, :CODIGO_CLIENTE

}  // namespace pedidos::sql_distribuicao_rede
