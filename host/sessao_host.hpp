#pragma once
// The host's side of the session: its connection as an ERP user and the
// "*BDE*" rows through which the libraries learn its connection parameters.
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/configuracao.hpp"

namespace host {

struct FechaConexao {
    void operator()(PGconn* c) const noexcept { if (c) PQfinish(c); }
};
using Conexao = std::unique_ptr<PGconn, FechaConexao>;

// Connects as the configured user, proves the application's secret and sets
// the session's company, as the ERP host does on its own connection. Throws std::runtime_error with libpq's
// reason (which never holds the password).
Conexao Conecta(const Configuracao& c);

// Runs one statement with bound text parameters (an empty one as NULL);
// throws on a server error.
void Executa(PGconn* conexao, const std::string& sql, const std::vector<std::string>& parametros = {});

// The connection parameters as the libraries read them, in this order.
std::vector<std::pair<std::string, std::string>> ParametrosSessao(const Configuracao& c);
// Writes them as "*BDE*" rows of zavro.zavro_session (n_value = position).
void GravaParametrosSessao(PGconn* conexao, const Configuracao& c);

}  // namespace host
