#pragma once
// Operations of the order list that no screen of the libraries calls, kept
// for callers outside them. Each works in a block of its own that commits,
// unless the caller already holds a transaction on the connection: then the
// block joins it and the caller's commit or rollback decides.
#include <string>

namespace data {
class TDatabase;
}

namespace pedidos {

// With ativa_log_auditoria = 1 in ZAVRO.CONFIG_ZAVRO: the audit row (user,
// now, form, action, log) in ZAVRO.LOG_ZAVRO, a refusal of the server
// ignored (a lost connection is not), and log emptied.
void Registra_Log_Zavro(data::TDatabase& banco, std::string& log, const std::string& action, const std::string& form);

// The route-planner link row of the company.
void excluiPedidoRoteirizador(data::TDatabase& banco, double codigoEmpresa, double idRoteirizadorPedido);

// The order's items, its integration rows and its header (by key and
// company), each in its own block.
void excluiPedido(data::TDatabase& banco, double codigoEmpresa, double sequencialPedido);

// The order's integration rows.
void excluiIntegracao(data::TDatabase& banco, double codigoEmpresa, double sequencialPedido);

}  // namespace pedidos
