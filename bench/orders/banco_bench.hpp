#pragma once
// The database the order list's benchmark measures against, and what the
// benchmark itself puts there.
//
// Either the bench database of scripts/bench-db (DOVR_BENCH_CONNINFO, a
// session of its ERP user BENCH, which proves that cluster's application
// secret: DOVR_BENCH_APP_SECRET_FILE, else var/bench-pg/app-secret of the
// source tree), or, under scripts/with-test-cluster, a database generated
// here by the scale generator with the counts given on the command line.
#include <libpq-fe.h>

#include <memory>
#include <string>

namespace benchpedidos {

struct ConexaoDeleter {
    void operator()(PGconn* c) const noexcept {
        if (c) PQfinish(c);
    }
};
using Conexao = std::unique_ptr<PGconn, ConexaoDeleter>;

// What the scale generator is asked for.
struct Contagens {
    long pedidos = 20000;
    long itens = 5;
    long clientes = 5000;
    long produtos = 2000;
    long anos = 3;
};

// A session of the ERP user the list runs as; exits the program with a
// message when there is no database to measure.
Conexao ConectaBanco(const Contagens& contagens, bool& gerado);

// Proves the application's secret of the bench cluster (scripts/bench-db:
// DOVR_BENCH_APP_SECRET_FILE, else var/bench-pg/app-secret) on a session of
// DOVR_BENCH_CONNINFO's ERP user, which holds no right before; exits on
// refusal.
void HabilitaAplicacaoDoBanco(PGconn* conexao);

// What the generator leaves out and the list joins: the customers'
// situation rows and the payment terms the orders name but the generator
// does not make; and the user's membership of every sales team, seeing the
// team's orders. Idempotent; committed in its own transaction.
void PreparaBanco(PGconn* conexao);

// Runs a statement that returns nothing worth reading; exits on error.
void Executa(PGconn* conexao, const std::string& sql);

}  // namespace benchpedidos
