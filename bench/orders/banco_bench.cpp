/*
 * Opens the one session the order list is measured on, taking one of two roads. A connection
 * string in the environment leads straight to an existing database; otherwise a database is
 * dropped, recreated and filled as superuser, and a second login is made as the ERP user. Either
 * way the session must prove the application's secret before it is handed over, and the
 * supplementary rows are added in a later, separate call. Errors are not returned: they end in one
 * exit routine, so callers receive a usable session or nothing.
 */
#include "bench/orders/banco_bench.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace benchpedidos {

namespace {

// An unset variable and one set to nothing both come back as an empty string, so callers need only
// test empty().
std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

// Exits with status 2 through std::exit, which does not unwind the stack: a Conexao still open in
// a caller is not closed by its deleter. Pass nullptr when the failure has nothing to do with a
// connection.
[[noreturn]] void Falha(const std::string& o_que, PGconn* conexao) {
    std::fprintf(stderr, "%s\n%s", o_que.c_str(), conexao ? PQerrorMessage(conexao) : "");
    std::exit(2);
}

Conexao Conecta(const std::string& conninfo) {
    // libpq hands back a connection object even when the attempt fails, and it must be finished
    // all the same. Owning it at once also keeps it alive for Falha to read its message.
    Conexao c(PQconnectdb(conninfo.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) Falha("no connection", c.get());
    return c;
}

// The first line of a file, without its line break.
std::string PrimeiraLinha(const std::string& caminho) {
    std::ifstream in(caminho);
    std::string linha;
    // An empty file fails here, while a blank first line passes and gives an empty string. With
    // "abc\r\n", getline drops the \n and the loop below drops the \r.
    if (!in || !std::getline(in, linha)) Falha("cannot read " + caminho, nullptr);
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
    return linha;
}

// An ERP login holds no right of its own: the session proves the
// application's secret (bound, never in the statement's text) and becomes the
// application role, as the host and the libraries do.
void HabilitaAplicacao(PGconn* c, const std::string& arquivo_segredo) {
    const std::string segredo = PrimeiraLinha(arquivo_segredo);
    const char* valores[] = {segredo.c_str()};
    PGresult* r = PQexecParams(c, "SELECT zavro_acesso.habilita_aplicacao($1)", 1, nullptr, valores, nullptr,
                               nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    // The error text belongs to the connection, not to the result, so Falha can still print it
    // after this.
    PQclear(r);
    if (!ok) Falha("the application's secret was refused", c);
}

// A value as a libpq connection string wants it.
std::string Valor(const std::string& v) {
    std::string s = "'";
    for (char c : v) {
        // A quote or backslash gets a backslash before it: a'b becomes 'a\'b'. This is the
        // conninfo rule, not SQL quoting, which is why the ALTER ROLE below has the server quote
        // instead.
        if (c == '\'' || c == '\\') s += '\\';
        s += c;
    }
    return s + "'";
}

std::string SenhaAleatoria() {
    static const char kLetras[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device aleatorio;
    std::string senha;
    // The - 1 leaves out the array's closing NUL, which would otherwise cut the password short as
    // a C string.
    for (int i = 0; i < 24; ++i) senha += kLetras[aleatorio() % (sizeof kLetras - 1)];
    return senha;
}

std::string Arquivo(const std::string& caminho) {
    std::ifstream in(caminho);
    if (!in) Falha("cannot read " + caminho, nullptr);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A database of the throwaway cluster filled by the scale generator, and a
// session of its ERP user.
Conexao GeraBanco(const Contagens& n) {
    std::string senha_super;
    // Extraction stops at whitespace, so the file's line break does not end up in the password.
    std::ifstream(Ambiente("DOVR_PG_PASSWORD_FILE")) >> senha_super;
    const std::string servidor = "host=" + Ambiente("DOVR_PG_HOST") + " port=" + Ambiente("DOVR_PG_PORT");
    const std::string super = " user=" + Ambiente("DOVR_PG_SUPERUSER") + " password=" + Valor(senha_super);
    const std::string banco = "orders_bench";
    {
        Conexao postgres = Conecta(servidor + " dbname=postgres" + super);
        // DROP and CREATE DATABASE refuse to run in a transaction block, and several statements in
        // one PQexec form one implicitly; hence two calls, from a session on another database.
        Executa(postgres.get(), "DROP DATABASE IF EXISTS " + banco);
        Executa(postgres.get(), "CREATE DATABASE " + banco + " TEMPLATE " + Ambiente("DOVR_PG_TEMPLATE"));
    }
    Conexao dono = Conecta(servidor + " dbname=" + banco + super);
    Executa(dono.get(), Arquivo(std::string(DOVR_SOURCE_DIR) + "/db/bench/scale_fill.sql"));
    // Roles belong to the whole cluster and outlive the dropped database, so BENCH may already
    // exist from an earlier run; it is then kept and given this run's password.
    const std::string senha = SenhaAleatoria();
    // The password is a value of the server's own quoting, never typed by anybody.
    Executa(dono.get(), "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'BENCH') THEN "
                        "CREATE ROLE \"BENCH\" LOGIN IN ROLE zavro_login; END IF; END $$");
    {
        const char* valores[] = {senha.c_str()};
        // ALTER ROLE takes no bound parameters. The password is bound to a SELECT instead, whose
        // %L returns the finished statement with the literal quoted.
        PGresult* r = PQexecParams(dono.get(), "SELECT format('ALTER ROLE \"BENCH\" PASSWORD %L', $1::text)", 1,
                                   nullptr, valores, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) Falha("password statement", dono.get());
        // Copied into a string because PQclear frees the memory PQgetvalue points to.
        const std::string alter = PQgetvalue(r, 0, 0);
        PQclear(r);
        Executa(dono.get(), alter);
    }
    Executa(dono.get(),
            "INSERT INTO zavro_rh.funcionario (username, nome, visualizar_pedidos, visualiza_pedidos_usuario,"
            " permite_liberar_preco_venda) VALUES ('BENCH', 'USUÁRIO DE BENCHMARK', 1, 0, 1)"
            " ON CONFLICT (username) DO NOTHING;"
            "INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('BENCH', 1), ('BENCH', 2)");
    std::fprintf(stderr, "generating %ld orders x %ld items ...\n", n.pedidos, n.itens);
    Executa(dono.get(), "SELECT * FROM zavro.demo_scale_fill(" + std::to_string(n.pedidos) + ", " +
                            std::to_string(n.itens) + ", " + std::to_string(n.clientes) + ", " +
                            std::to_string(n.produtos) + ", " + std::to_string(n.anos) + ")");
    // Sent alone, since VACUUM cannot run inside a transaction block, and after the fill, so that
    // the planner's statistics describe the generated rows.
    Executa(dono.get(), "VACUUM ANALYZE");
    // Needs the role, its password and its rows from above. The superuser session closes on
    // return; only this one is handed out.
    Conexao c = Conecta(servidor + " dbname=" + banco + " user=BENCH password=" + Valor(senha));
    HabilitaAplicacao(c.get(), Ambiente("DOVR_APP_SECRET_FILE"));
    return c;
}

}  // namespace

void Executa(PGconn* conexao, const std::string& sql) {
    PGresult* r = PQexec(conexao, sql.c_str());
    const ExecStatusType s = PQresultStatus(r);
    PQclear(r);
    // With several statements in one string, PQexec stops at the first error and returns the last
    // result, so one check covers them all. The message keeps 200 bytes because the SQL may be a
    // whole file.
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) Falha(sql.substr(0, 200), conexao);
}

void HabilitaAplicacaoDoBanco(PGconn* conexao) {
    // the secret of the bench cluster (scripts/bench-db), not of a test cluster around the run
    std::string segredo = Ambiente("DOVR_BENCH_APP_SECRET_FILE");
    if (segredo.empty()) segredo = std::string(DOVR_SOURCE_DIR) + "/var/bench-pg/app-secret";
    HabilitaAplicacao(conexao, segredo);
}

Conexao ConectaBanco(const Contagens& contagens, bool& gerado) {
    const std::string direta = Ambiente("DOVR_BENCH_CONNINFO");
    // Set before connecting; true means the counts are used, false that they are ignored.
    gerado = direta.empty();
    if (!direta.empty()) {
        Conexao c = Conecta(direta);
        HabilitaAplicacaoDoBanco(c.get());
        return c;
    }
    if (Ambiente("DOVR_PG_HOST").empty()) {
        std::fprintf(stderr, "set DOVR_BENCH_CONNINFO (scripts/bench-db) or run under scripts/with-test-cluster\n");
        std::exit(2);
    }
    return GeraBanco(contagens);
}

void PreparaBanco(PGconn* conexao) {
    // Each INSERT skips what is already there, so a second run adds nothing. The membership uses
    // session_user, which stays the login name even after a SET ROLE. If a statement fails, COMMIT
    // is not reached and the program's exit drops the open transaction.
    Executa(conexao,
            "BEGIN;"
            "INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento,"
            "                                          descricao)"
            " SELECT k.sequencial_condicao_pagamento, k.sequencial_condicao_pagamento, 'CONDIÇÃO DE BENCHMARK'"
            "   FROM (SELECT DISTINCT p.sequencial_condicao_pagamento FROM zavro_ven.pedido p) k"
            "  WHERE k.sequencial_condicao_pagamento IS NOT NULL AND NOT EXISTS (SELECT 1"
            "        FROM zavro_ven.condicao_pagamento c"
            "        WHERE c.sequencial_condicao_pagamento = k.sequencial_condicao_pagamento);"
            "INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao)"
            " SELECT DISTINCT c.sequencial_situacao_cliente, 'NORMAL' FROM zavro_fin.cliente c"
            "  WHERE c.sequencial_situacao_cliente IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zavro_fin.situacao_cliente s"
            "        WHERE s.sequencial_situacao_cliente = c.sequencial_situacao_cliente);"
            "INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username, visualiza_pedido_equipe)"
            " SELECT e.id_equipe_venda, CAST(session_user AS text), 1 FROM zavro_ven.equipe_venda e"
            "  WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.equipe_venda_usuario u"
            "        WHERE u.id_equipe_venda = e.id_equipe_venda AND u.username = CAST(session_user AS text));"
            "COMMIT");
}

}  // namespace benchpedidos
