// How the statements run, read from the server's plans and call counters:
// the part of the mode not chosen never runs, even in a plan kept for any
// values; the stock function runs once per material; the average weight is
// read once per quota row; the key lists are found through their index under
// the session policy.
#include <libpq-fe.h>

#include <map>
#include <sstream>

#include "consultas_fixture.hpp"
#include "platform/data/sql_params.hpp"

using namespace teste_estoque;

namespace {

// Values of the statements' parameters as SQL literals, with the type the
// data kit sends each with (text goes untyped).
std::map<std::string, std::pair<std::string, std::string>> Valores(const std::string& base) {
    return {
        {"data_entrega", {"timestamp", "date_trunc('day', localtimestamp(0)) + interval '30 days'"}},
        {"base_estoque_comercial", {"unknown", "'" + base + "'"}},
        {"id_campanha_fifo", {"bigint", "0"}},
        {"sequencial_regiao_venda", {"bigint", "0"}},
        {"sequencial_setor_venda", {"bigint", "0"}},
        {"sequencial_pedido", {"bigint", "0"}},
        {"codigo_produto", {"unknown", base == "C" ? "'1003'" : "'1001'"}},
        {"id_disponibilidade_produto", {"numeric", "6013"}},
        {"desconsidera_producao_dia", {"bigint", "0"}},
    };
}

std::string Lista(const std::vector<std::string>& partes) {
    std::string s;
    for (const auto& p : partes) s += (s.empty() ? "" : ", ") + p;
    return s;
}

class Planos : public ConsultasEstoqueDb {
protected:
    std::string Executa(PGconn* c, const std::string& sql) {
        testsupport::PgResultPtr r(PQexec(c, sql.c_str()));
        const auto st = PQresultStatus(r.get());
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << PQerrorMessage(c) << sql;
        std::string texto;
        for (int i = 0; i < PQntuples(r.get()); ++i) texto += std::string(PQgetvalue(r.get(), i, 0)) + '\n';
        return texto;
    }

    // The statement prepared once with the kit's parameter types and run with
    // the mode's values, on connection c. generico: the plan made for any
    // values, as a connection keeps after a few runs.
    std::string Plano(PGconn* c, std::string_view sql, const std::string& base, bool generico) {
        const data::ParsedSql p = data::ParseSqlParams(sql);
        std::vector<std::string> tipos, valores;
        for (const auto& nome : p.names) {
            const auto v = Valores(base).at(nome);
            tipos.push_back(v.first);
            valores.push_back(v.second);
        }
        const std::string nome = "plano_" + std::to_string(++preparados_);
        Executa(c, std::string("SET plan_cache_mode = ") + (generico ? "force_generic_plan" : "force_custom_plan"));
        Executa(c, "PREPARE " + nome + " (" + Lista(tipos) + ") AS " + p.text);
        return Executa(c, "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF, SUMMARY OFF) EXECUTE " + nome + " (" +
                              Lista(valores) + ")");
    }

    // Loops of every plan node on the table with a condition the test accepts.
    static std::vector<int> Voltas(const std::string& plano, const std::string& tabela,
                                   const std::function<bool(const std::string&)>& condicao) {
        std::vector<int> voltas;
        std::istringstream in(plano);
        std::string linha, no;
        while (std::getline(in, linha)) {
            if (linha.find("Scan") != std::string::npos || linha.find("->") != std::string::npos) no = linha;
            if (condicao(linha) && no.find(" on " + tabela + " ") != std::string::npos) {
                const auto pos = no.find("loops=");
                voltas.push_back(pos == std::string::npos ? 0 : std::stoi(no.substr(pos + 6)));
            }
        }
        return voltas;
    }

    int preparados_ = 0;
};

TEST_F(Planos, ThePartOfTheOtherModeNeverRunsEvenInAGenericPlan) {
    struct Caso { const char* caso; std::string_view sql; const char* base; std::vector<std::string> intocadas; };
    const Caso casos[] = {
        {"products, physical", consulta_estoque::kSqlConsulta, "F",
         {"disponibilidade_venda", "disponibilidade_produto", "campanha_fifo_item", "item_pedido"}},
        {"products, quota", consulta_estoque::kSqlConsulta, "C",
         {"movimento_estoque", "saldo_estoque", "estoque_reservado"}},
        {"open orders, physical", consulta_estoque::kSqlConsultaDetalhe, "F", {"disponibilidade_vendida"}},
        {"open orders, quota", consulta_estoque::kSqlConsultaDetalhe, "C", {"estoque_reservado"}},
    };
    Almoxarifados({11, 21});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string plano = Plano(sessao_.get(), c.sql, c.base, true);
        EXPECT_NE(plano.find("One-Time Filter: ($"), std::string::npos) << plano;  // decided at run time
        std::istringstream in(plano);
        std::string linha;
        int vistas = 0;
        while (std::getline(in, linha))
            for (const auto& tabela : c.intocadas)
                if (linha.find(" on " + tabela + " ") != std::string::npos) {
                    ++vistas;
                    EXPECT_NE(linha.find("never executed"), std::string::npos) << linha << '\n' << plano;
                }
        EXPECT_GT(vistas, 0) << plano;
    }
}

TEST_F(Planos, TheStockFunctionRunsOncePerMaterial) {
    // Key 1 lists products of four materials, 1001 and 1002 sharing one; key 99
    // lists three products of two materials.
    Almoxarifados({11});
    Chave(99, {1001, 1002, 1004});
    struct Caso { const char* caso; std::string sql; int materiais; };
    const Caso casos[] = {
        {"product query", std::string(consulta_estoque::kSqlConsulta), 4},
        {"print query", std::string(consulta_estoque::kSqlConsultaRel), 2},
    };
    // The products of the material the function is called with: a condition
    // "(codigo_material = <outer>.codigo_material)" whose outer row is not the
    // material m the product list itself joins.
    const auto do_material = [](const std::string& linha) {
        const std::string inicio = "(codigo_material = ", fim = ".codigo_material)";
        const auto a = linha.find(inicio);
        if (a == std::string::npos) return false;
        const auto b = linha.find(')', a);
        if (b == std::string::npos) return false;
        const std::string operando = linha.substr(a + inicio.size(), b + 1 - a - inicio.size());
        if (operando.size() <= fim.size() || operando.compare(operando.size() - fim.size(), fim.size(), fim) != 0)
            return false;
        const std::string rel = operando.substr(0, operando.size() - fim.size());
        return !(rel == "m" || (rel.rfind("m_", 0) == 0 && rel.find_first_not_of("0123456789", 2) == std::string::npos));
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string plano = Plano(sessao_.get(), c.sql, "F", false);
        const auto voltas = Voltas(plano, "produto", do_material);
        ASSERT_FALSE(voltas.empty()) << plano;
        for (int v : voltas) EXPECT_EQ(v, c.materiais) << plano;
    }
    // The reference port calls it per product.
    const auto voltas = Voltas(Plano(sessao_.get(), Referencia("consulta"), "F", false), "produto", do_material);
    ASSERT_FALSE(voltas.empty());
    for (int v : voltas) EXPECT_EQ(v, 5);
}

TEST_F(Planos, KeyListsAreFoundThroughTheirIndexUnderTheSessionPolicy) {
    Chave(99, {1001, 1002, 1004});
    Almoxarifados({11});
    Executa(sessao_.get(), "SET enable_seqscan = off");
    for (const int chave : {1, 3, 99}) {
        SCOPED_TRACE(chave);
        const std::string plano = Executa(
            sessao_.get(), "EXPLAIN (COSTS OFF) SELECT numero FROM zavro.clausula_in WHERE chave = " + std::to_string(chave));
        EXPECT_NE(plano.find("Index Cond: ((sessao = zavro.sessao_atual()) AND (chave = " + std::to_string(chave) + "))"),
                  std::string::npos)
            << plano;
    }
}

// Counted by the server (function statistics, a superuser setting) while the
// superuser, given the user's companies, runs both forms: one quota row of
// company 2, whose quotas are not held per product.
TEST_F(Planos, TheAverageWeightIsReadOncePerQuotaRow) {
    exec("INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES (current_user, 1), (current_user, 2);"
         "INSERT INTO zavro.clausula_in (chave, numero) VALUES (1, 21)");
    auto su = testsupport::database().connect_superuser();
    auto chamadas = [&](const std::string& sql) {
        Executa(su.get(), "BEGIN");
        Executa(su.get(), "SET LOCAL track_functions = 'all'");
        Plano(su.get(), sql, "C", false);
        const std::string n = Executa(su.get(), "SELECT coalesce(pg_stat_get_xact_function_calls("
                                                "'zavro_ven.pkg_item_pedido__peso_medio(numeric, numeric, timestamp, "
                                                "numeric)'::regprocedure), 0)");
        Executa(su.get(), "ROLLBACK");
        return std::stoi(n);
    };
    EXPECT_EQ(chamadas(std::string(consulta_estoque::kSqlConsulta)), 1);
    EXPECT_GE(chamadas(Referencia("consulta")), 2);
}

}  // namespace
