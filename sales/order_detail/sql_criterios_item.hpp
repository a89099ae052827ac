#pragma once
// The statements of the item editor's shipping criteria, export notes and
// reservations. Every value is a bound parameter.
#include <string>

namespace pedidos::sql_criterios_item {

// The criteria of :SEQUENCIAL_ITEM_PEDIDO, and how the cached rows are written.
const std::string& Q_CriterioExpedicao();
const std::string& Upd_CriterioExpedicao_Insert();
const std::string& Upd_CriterioExpedicao_Modify();
const std::string& Upd_CriterioExpedicao_Delete();
// The item's quantity in units, spread over its product's composition
// (QUANTIDADE_PEDIDO); :SEQUENCIAL_ITEM_PEDIDO.
const std::string& Q_Peso();
// The stored criteria's quantity of :SEQUENCIAL_ITEM_PEDIDO when it is in units.
const std::string& QuantidadeCriterios();

// The referenced inbound invoices of :SEQUENCIAL_ITEM_PEDIDO and their writes.
const std::string& Q_ItemPedidoExportacao();
const std::string& Upd_ItemPedidoExportacao_Insert();
const std::string& Upd_ItemPedidoExportacao_Modify();
const std::string& Upd_ItemPedidoExportacao_Delete();
// The material of :SEQUENCIAL_PRODUTO.
const std::string& MaterialProduto();
// Inbound invoice lines of the material of :CODIGO_PRODUTO with a balance
// left, not yet referenced by :SEQUENCIAL_ITEM_PEDIDO (the lookup).
const std::string& PesquisaNotaEntrada();
// The inbound invoice :SEQUENCIAL_NOTA_ENTRADA with an export line.
const std::string& NotaEntrada();
// The export switches of the order category :SEQUENCIAL_CATEGORIA_PEDIDO.
const std::string& CategoriaExportacao();
// The stored exported total of :SEQUENCIAL_ITEM_PEDIDO (3 decimals, 0 when none).
const std::string& TotalExportado();
// The weight of one unit of the stored item :SEQUENCIAL_ITEM_PEDIDO (its
// stock average, else its product's net weight); no row when not stored.
const std::string& PesoUnidadeItem();

// The item's reservations, and their total in units.
const std::string& Q_ReservaPallet();
const std::string& Q_ReservaCaixa();
const std::string& Q_Reserva();
const std::string& ExcluiReservaPallet();  // :ID_ITEM_RESERVA_PALLET
const std::string& ExcluiReservaCaixa();   // :ID_ITEM_RESERVA_CAIXA
// The pallets and single boxes of :SEQUENCIAL_PRODUTO free to reserve, the
// oldest production first; a search appends a condition on the outer select
// (:PESQUISA).
const std::string& SelecaoPallet();
const std::string& SelecaoCaixa();
const std::string& InsereReservaPallet();
const std::string& InsereReservaCaixa();

}  // namespace pedidos::sql_criterios_item
