#pragma once
// Which of the list's buttons the focused order allows: load lists, cancel
// and change.
#include <string>

#include "platform/rtl/variant.hpp"

namespace data {
class TDataSet;
class TQuery;
}  // namespace data

namespace pedidos {

// The columns of the focused order the buttons follow.
struct LinhaEstadoBotoes {
    rtl::Variant SEQUENCIAL_ROMANEIO;
    rtl::Variant ROM_EXPEDIDO;
    std::string SITUACAO;
    std::string SITUACAO_PEDIDO;
    std::string CONDICAO_PEDIDO;
    rtl::Variant ID_CONTRATO;
};

struct EstadoBotoesPedido {
    bool B_Carregamento = true;
    bool B_Cancela = false;
    bool B_Altera = true;
    bool operator==(const EstadoBotoesPedido&) const = default;
};

// B_Carregamento: off for an order on a load list already sent (ROM_EXPEDIDO
// not 0). A cancelled order (SITUACAO "C", SITUACAO_PEDIDO "CA" and
// CONDICAO_PEDIDO "CANCELADO") turns B_Cancela and B_Carregamento off;
// otherwise B_Cancela follows the right CANCELAR_PEDIDO. B_Altera: off for an
// order that comes from a contract.
EstadoBotoesPedido CalculaEstadoBotoes(const LinhaEstadoBotoes& linha, bool podeCancelar);

LinhaEstadoBotoes LinhaDoPedido(const data::TDataSet& MainTable);

// As the list does on every focus change: the rights query (a query with
// :USUARIO, as the list's Q_VerificaPermissao) reopened for the session user
// first, then the focused order of MainTable.
EstadoBotoesPedido EstadoBotoesDoPedidoFocado(const data::TDataSet& MainTable, data::TQuery& Q_VerificaPermissao);
// The same with the rights as the open rights query holds them, running no
// statement.
EstadoBotoesPedido EstadoBotoesComDireitos(const data::TDataSet& MainTable, const data::TDataSet& Q_VerificaPermissao);

}  // namespace pedidos
