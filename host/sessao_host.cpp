/*
 * Opens the host's PostgreSQL connection and passes its parameters to the libraries through rows
 * of a session table. Conecta logs in, then presents the application's secret and sets the
 * company, and hands back the connection only when all of that succeeded. Every statement goes
 * through Executa, which turns a server error into an exception. The parameter rows are written
 * and deleted over the same connection, under a shared name prefix.
 */
#include "host/sessao_host.hpp"

#include <stdexcept>

#include "platform/data/database.hpp"

namespace host {

namespace {
// libpq ends its messages with a newline, trimmed here so the text can close a longer sentence. A
// null connection means libpq could not allocate one.
std::string MensagemErro(PGconn* conexao) {
    std::string texto = conexao ? PQerrorMessage(conexao) : "sem memória";
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
    return texto;
}
}  // namespace

Conexao Conecta(const Configuracao& c) {
    std::vector<std::string> chaves, valores;
    data::AppendServerKeywords(c.servidor, chaves, valores);
    for (auto [chave, valor] : {std::pair<const char*, const std::string*>{"user", &c.usuario}, {"password", &c.senha}}) {
        chaves.push_back(chave);
        valores.push_back(*valor);
    }
    chaves.push_back("application_name");
    valores.push_back("dovrantis-host");
    // The pointers are gathered only once both string vectors are complete: a later push_back
    // could move the strings and leave these pointing nowhere.
    std::vector<const char*> k, v;
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        k.push_back(chaves[i].c_str());
        v.push_back(valores[i].c_str());
    }
    // libpq finds the end of the arrays by this null keyword.
    k.push_back(nullptr);
    v.push_back(nullptr);
    Conexao conexao(PQconnectdbParams(k.data(), v.data(), 1));
    // A failed login still yields a connection object, which holds the reason; Conexao frees it as
    // the exception leaves.
    if (!conexao || PQstatus(conexao.get()) != CONNECTION_OK)
        throw std::runtime_error("não foi possível conectar como " + c.usuario + ": " + MensagemErro(conexao.get()));
    // The login alone holds nothing of the ERP: the application's secret,
    // bound, makes the session the application role's.
    Executa(conexao.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {c.segredo});
    Executa(conexao.get(), "SELECT zavro.pkg_zavro__set_empresa($1::numeric)", {c.empresa});
    return conexao;
}

void Executa(PGconn* conexao, const std::string& sql, const std::vector<std::string>& parametros) {
    std::vector<const char*> valores;
    // An empty text is NULL, as the database holds it (its text columns refuse '').
    for (const auto& p : parametros) valores.push_back(p.empty() ? nullptr : p.c_str());
    PGresult* r = PQexecParams(conexao, sql.c_str(), static_cast<int>(valores.size()), nullptr, valores.data(),
                               nullptr, nullptr, 0);
    ExecStatusType estado = PQresultStatus(r);
    // The message is copied and the result cleared before the throw, so a failing statement
    // doesn't leak its result.
    std::string erro = (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) ? "" : MensagemErro(conexao);
    PQclear(r);
    if (!erro.empty()) throw std::runtime_error(erro);
}

std::vector<std::pair<std::string, std::string>> ParametrosSessao(const Configuracao& c) {
    return {{"SERVER NAME", c.servidor},
            {"USER NAME", c.usuario},
            {"PASSWORD", c.senha},
            {"LANGUAGE", c.idioma},
            {"DEFAULT COMPANY", c.empresa}};
}

// The position counts from 1: "*BDE*SERVER NAME" gets 1 and "*BDE*DEFAULT COMPANY" gets 5, so
// reordering ParametrosSessao changes the stored numbers.
void GravaParametrosSessao(PGconn* conexao, const Configuracao& c) {
    int ordem = 0;
    for (const auto& [nome, valor] : ParametrosSessao(c))
        Executa(conexao, "INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                {"*BDE*" + nome, valor, std::to_string(++ordem)});
}

void ApagaParametrosSessao(PGconn* conexao) {
    // In LIKE only the percent sign is a wildcard here; the asterisks match themselves.
    Executa(conexao, "DELETE FROM zavro.zavro_session WHERE name LIKE '*BDE*%'");
}

}  // namespace host
