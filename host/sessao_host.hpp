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
// Deletes the session's "*BDE*" rows (what DBSync does once it has read them).
void ApagaParametrosSessao(PGconn* conexao);

// The "*BDE*" rows, password included, written for one DBSync: a library
// that read them has deleted them; on any way out before it did, they are
// deleted here, so a refused or failed start leaves no password behind.
class ParametrosSessaoGravados {
public:
    ParametrosSessaoGravados(PGconn* conexao, const Configuracao& c) : conexao_(conexao) {
        try {
            GravaParametrosSessao(conexao, c);
        } catch (...) {
            Apaga();
            throw;
        }
    }
    ~ParametrosSessaoGravados() {
        if (!entregues_) Apaga();
    }
    ParametrosSessaoGravados(const ParametrosSessaoGravados&) = delete;
    ParametrosSessaoGravados& operator=(const ParametrosSessaoGravados&) = delete;

    // DBSync has taken (and deleted) them.
    void Entregues() { entregues_ = true; }

private:
    // Best effort: with the connection lost the rows die with the session
    // (no later session ever sees them).
    void Apaga() noexcept {
        try {
            ApagaParametrosSessao(conexao_);
        } catch (...) {
        }
    }
    PGconn* conexao_;
    bool entregues_ = false;
};

}  // namespace host
