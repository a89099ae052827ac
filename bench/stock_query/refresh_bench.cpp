// A refresh of the stock and sales query as the screen runs it - the
// warehouse filter written under key 1, the product query, the open orders
// of the first product - through the data kit, beside plain libpq running the
// same statements with the same values on a connection of its own, in
// alternating order. Every value read is converted to its C++ type on both
// sides. Prints the median times, their ratio (goal: kit at most 1.2 x libpq)
// and the refresh time against the screen's 45-second timer, in physical and
// in quota mode; then the plans of the statements with the stock routines'
// reads inlined, and fails when a refresh reads zavro_mat.movimento_estoque
// sequentially or a stock routine hides its reads from the plan.
//
// Runs on the bench database of scripts/bench-db, as the ERP user it creates:
// DOVR_BENCH_CONNINFO. Measure a Release build (scripts/bench).
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/orders/banco_bench.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/data/sql_params.hpp"
#include "platform/rtl/datetime.hpp"
#include "stock_query/consultas_estoque.hpp"

namespace {

// Odd, so Mediana finds a true middle value (index 9 / 2 = 4) without averaging two.
constexpr int kPares = 9;
// Only printed beside the measured ratio: a slower kit does not change the exit code, which
// depends on the plans.
constexpr double kMetaRazao = 1.2;
constexpr double kTimerMs = 45000;

using Relogio = std::chrono::steady_clock;

// Relogio is a steady clock, so a change of the system time during a run cannot bend or negate an
// interval.
double Ms(Relogio::time_point a, Relogio::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Takes a copy, so sorting leaves the caller's samples in run order. Needs at least one value; an
// even count would give the upper of the two middle ones: {1, 2, 3, 4} gives index 2, which is 3.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Exit code 2 sets a failed connection or statement apart from the 1 that main returns for a bad
// plan. libpq ends its messages with a newline, so the format adds none.
[[noreturn]] void Falha(const std::string& o_que, PGconn* c) {
    std::fprintf(stderr, "refresh_bench: %s: %s", o_que.c_str(), c ? PQerrorMessage(c) : "\n");
    std::exit(2);
}

// ---- plain libpq --------------------------------------------------------------

// A bound value as libpq takes it: text with a type (0 lets the server infer
// it, as the kit sends text).
struct Valor {
    Oid tipo;
    std::string texto;
    // When set, NULL is sent and texto is ignored.
    bool nulo = false;
};

class Libpq {
public:
    // Borrows the connection; main opens and finishes it.
    explicit Libpq(PGconn* c) : c_(c) {}

    // Runs the statement; every value is converted as the kit converts it.
    // Returns the result for the caller to read keys from (caller clears).
    PGresult* Executa(const data::ParsedSql& sql, const std::map<std::string, Valor>& valores) {
        // The arrays follow the order of sql.names, since libpq binds by position. The map may
        // hold values the statement does not use, but a name without a value makes at() throw. The
        // text pointers reach into valores, which outlives the call.
        std::vector<Oid> tipos;
        std::vector<const char*> textos;
        for (const auto& nome : sql.names) {
            const Valor& v = valores.at(nome);
            tipos.push_back(v.tipo);
            textos.push_back(v.nulo ? nullptr : v.texto.c_str());
        }
        // The null lengths and formats mean text parameters, and the final 0 asks for text
        // results, which LeTudo parses.
        PGresult* r = PQexecParams(c_, sql.text.c_str(), static_cast<int>(tipos.size()), tipos.data(), textos.data(),
                                   nullptr, nullptr, 0);
        const auto st = PQresultStatus(r);
        // A query answers with tuples, the DELETE and INSERT of the filter with a plain command
        // status; both count as success.
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) Falha(sql.text.substr(0, 60), c_);
        // Done here so that conversion falls inside the caller's timed span, as it does in
        // RefreshKit.
        LeTudo(r);
        return r;
    }

    // Walks column by column, so the type is looked up once per column. A command result has no
    // rows and falls straight through.
    static void LeTudo(PGresult* r) {
        double soma = 0;
        std::size_t bytes = 0;
        const int linhas = PQntuples(r), colunas = PQnfields(r);
        for (int j = 0; j < colunas; ++j) {
            const Oid tipo = PQftype(r, j);
            for (int i = 0; i < linhas; ++i) {
                // libpq returns an empty string for NULL, so without this test a NULL would be
                // converted as if it were a value.
                if (PQgetisnull(r, i, j)) continue;
                const char* v = PQgetvalue(r, i, j);
                switch (tipo) {
                    case 20: case 21: case 23: case 700: case 701: case 1700: soma += std::strtod(v, nullptr); break;
                    case 1114: case 1082: {
                        // The zeros matter for a value without a time: sscanf then fills only
                        // year, month and day, and the rest stays at midnight. Fractions of a
                        // second are dropped, as %d stops at the point.
                        int a = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
                        std::sscanf(v, "%d-%d-%d %d:%d:%d", &a, &m, &d, &h, &mi, &s);
                        soma += rtl::EncodeDateTime(a, m, d, h, mi, s, 0);
                        break;
                    }
                    // Builds a string on purpose, to match the AsString call of the kit side.
                    default: bytes += std::string(v).size(); break;
                }
            }
        }
        // Written as a plain assignment because C++20 deprecates += on a volatile.
        g_descarte = g_descarte + soma + static_cast<double>(bytes);
    }

    // Takes the sums of both LeTudo functions. Being volatile, it has to be written, which keeps
    // the optimizer from dropping the conversions under measurement.
    static inline volatile double g_descarte = 0;

private:
    PGconn* c_;
};

// ---- the data kit -------------------------------------------------------------

void LeTudo(data::TQuery& q) {
    double soma = 0;
    std::size_t bytes = 0;
    // The field pointers are gathered once, so the row loop does no lookup by index.
    std::vector<data::TField*> campos;
    for (int c = 0; c < q.FieldCount(); ++c) campos.push_back(&q.Fields(c));
    // Leaves the query at Eof; a caller that needs a current row must call First again, as
    // RefreshKit does.
    for (q.First(); !q.Eof(); q.Next())
        for (data::TField* f : campos) {
            if (f->IsNull()) continue;
            switch (f->DataType()) {
                case data::FieldType::Float: soma += f->AsFloat(); break;
                case data::FieldType::DateTime: soma += f->AsDateTime(); break;
                default: bytes += f->AsString().size(); break;
            }
        }
    Libpq::g_descarte = Libpq::g_descarte + soma + static_cast<double>(bytes);
}

// ---- one refresh, both ways ---------------------------------------------------------

struct Refresh {
    // "F" for physical mode, "C" for quota mode.
    std::string base;
    std::vector<std::string> almoxarifados;
    std::string entrega;  // "YYYY-MM-DD 00:00:00"
    // The same day as entrega in the kit's own type. The two must agree, or the two sides would
    // query different data.
    rtl::TDateTime entrega_kit = 0;
    // filled by the runs
    int produtos = 0, pedidos = 0;
    // Set by RefreshLibpq alone; main binds them again when it explains the open orders query.
    std::string primeiro_produto, primeira_disponibilidade;
};

double RefreshKit(Refresh& r) {
    // The clock starts before the filter is written and the queries are built, so their setup
    // counts as part of the kit's refresh.
    const auto t0 = Relogio::now();
    U_ZAVRO::LimpaClausulaIn(1);
    // stoll throws if a warehouse code is not a number.
    for (const auto& a : r.almoxarifados) U_ZAVRO::InsereClausulaIn(1, std::stoll(a));

    data::TQuery produtos, pedidos;
    data::TDataSource ds_produtos(&produtos);
    consulta_estoque::DefineSql(produtos, consulta_estoque::kSqlConsulta);
    consulta_estoque::ParametrosConsulta p;
    p.data_entrega = r.entrega_kit;
    p.base_estoque_comercial = r.base;
    consulta_estoque::VinculaConsulta(produtos, p);
    produtos.Open();
    LeTudo(produtos);
    // LeTudo ran to Eof. The orders query takes its keys from the current row, and RefreshLibpq
    // takes them from row 0, so both sides must stand on the first product.
    produtos.First();

    consulta_estoque::DefineSql(pedidos, consulta_estoque::kSqlConsultaDetalhe);
    consulta_estoque::ParametrosPedidos pp;
    pp.data_entrega = r.entrega_kit;
    pp.base_estoque_comercial = r.base;
    consulta_estoque::VinculaConsultaDetalhe(pedidos, pp);
    pedidos.SetDataSource(&ds_produtos);  // product and quota key of the focused row
    pedidos.Open();
    LeTudo(pedidos);
    // Stops before the counts are read and the queries are torn down, so neither is timed.
    const auto t1 = Relogio::now();
    r.produtos = produtos.RecordCount();
    r.pedidos = pedidos.RecordCount();
    // ds_produtos is declared after pedidos and therefore destroyed before it; the link is cut
    // while both still exist.
    pedidos.SetDataSource(nullptr);
    return Ms(t0, t1);
}

double RefreshLibpq(Libpq& pg, Refresh& r) {
    // The four statements are parsed on the first call and kept. That happens before t0, so
    // parsing does not enter the libpq time.
    static const data::ParsedSql limpa = data::ParseSqlParams("DELETE FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = :Chave");
    static const data::ParsedSql insere =
        data::ParseSqlParams("INSERT INTO ZAVRO.CLAUSULA_IN ( CHAVE , \nNUMERO )\nVALUES ( :CHAVE , :DADOS )");
    static const data::ParsedSql consulta = data::ParseSqlParams(consulta_estoque::kSqlConsulta);
    static const data::ParsedSql detalhe = data::ParseSqlParams(consulta_estoque::kSqlConsultaDetalhe);
    const auto t0 = Relogio::now();
    // Key 1 is emptied first; otherwise each refresh would add the same warehouses again to those
    // of the one before.
    PQclear(pg.Executa(limpa, {{"Chave", {20, "1"}}}));
    for (const auto& a : r.almoxarifados) PQclear(pg.Executa(insere, {{"CHAVE", {20, "1"}}, {"DADOS", {0, a}}}));
    std::map<std::string, Valor> v = {
        {"data_entrega", {1114, r.entrega}},
        {"base_estoque_comercial", {0, r.base}},
        {"id_campanha_fifo", {20, "0"}},
        {"sequencial_regiao_venda", {20, "0"}},
        {"sequencial_setor_venda", {20, "0"}},
        {"sequencial_pedido", {20, "0"}},
    };
    PGresult* produtos = pg.Executa(consulta, v);
    const int n = PQntuples(produtos);
    // The string in Valor copies the text out of the result, which is cleared just below. With no
    // product rows the value becomes {0, "", true}: NULL is bound and the orders query still runs.
    v["codigo_produto"] = {0, n ? PQgetvalue(produtos, 0, PQfnumber(produtos, "codigo_produto")) : "", n == 0};
    v["id_disponibilidade_produto"] = {1700, n ? PQgetvalue(produtos, 0, PQfnumber(produtos, "id_disponibilidade_produto")) : "", n == 0};
    PQclear(produtos);
    PGresult* pedidos = pg.Executa(detalhe, v);
    const auto t1 = Relogio::now();
    // Kept for the plans in main; both stay empty when there was no product.
    r.primeiro_produto = v["codigo_produto"].texto;
    r.primeira_disponibilidade = v["id_disponibilidade_produto"].texto;
    PQclear(pedidos);
    return Ms(t0, t1);
}

// ---- plans ------------------------------------------------------------------------

// EXPLAIN ANALYZE of a statement with the refresh's values; prints it and
// tells whether it breaks a rule.
bool PlanoCorreto(PGconn* c, const char* titulo, std::string_view sql, const std::map<std::string, Valor>& valores) {
    const data::ParsedSql p = data::ParseSqlParams(sql);
    std::vector<Oid> tipos;
    std::vector<const char*> textos;
    for (const auto& nome : p.names) {
        const Valor& v = valores.at(nome);
        tipos.push_back(v.tipo);
        textos.push_back(v.nulo ? nullptr : v.texto.c_str());
    }
    // ANALYZE really executes the statement, so only reads belong here. The values are bound as in
    // the refresh, so the plan is made for the same parameter types.
    const std::string explain = "EXPLAIN (ANALYZE, BUFFERS, COSTS OFF) " + p.text;
    PGresult* r = PQexecParams(c, explain.c_str(), static_cast<int>(tipos.size()), tipos.data(), textos.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) Falha(std::string("EXPLAIN ") + titulo, c);
    std::string plano;
    // EXPLAIN returns one row per line of the plan.
    for (int i = 0; i < PQntuples(r); ++i) plano += std::string(PQgetvalue(r, i, 0)) + '\n';
    PQclear(r);
    std::printf("\n---- plan: %s ----\n%s", titulo, plano.c_str());
    bool correto = true;
    // Compares the node text. Without VERBOSE the plan prints the table without its schema, and a
    // "Parallel Seq Scan on movimento_estoque" matches too, while an index scan does not.
    if (plano.find("Seq Scan on movimento_estoque") != std::string::npos) {
        std::printf("FAIL: %s reads zavro_mat.movimento_estoque sequentially\n", titulo);
        correto = false;
    }
    // An inlined routine leaves the scans of its own tables in the plan; one that stays a call
    // shows up as a single Function Scan. The text is a prefix, so it covers
    // pkg_saldo_estoque__estoque_fisico and its siblings.
    if (plano.find("Function Scan on pkg_saldo_estoque") != std::string::npos) {
        std::printf("FAIL: %s calls a stock routine whose reads the plan does not show\n", titulo);
        correto = false;
    }
    return correto;
}

// First column of the first row as text. No row and a NULL both give an empty string.
std::string Escalar(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) Falha(sql, c);
    std::string v = PQntuples(r) ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

// First column of every row, in the order of the query.
std::vector<std::string> Coluna(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) Falha(sql, c);
    std::vector<std::string> v;
    for (int i = 0; i < PQntuples(r); ++i) v.push_back(PQgetvalue(r, i, 0));
    PQclear(r);
    return v;
}

}  // namespace

// Returns 0 when the plans pass and also when no bench database is configured, so a machine
// without one does not fail; 1 means a plan broke a rule.
int main() {
    const char* info = std::getenv("DOVR_BENCH_CONNINFO");
    if (!info || !*info) {
        std::printf("refresh_bench: no bench database (DOVR_BENCH_CONNINFO); build one with scripts/bench-db\n");
        return 0;
    }
    PGconn* kit = PQconnectdb(info);
    PGconn* cru = PQconnectdb(info);
    // A failed PQconnectdb still returns a handle, which carries the error message.
    if (PQstatus(kit) != CONNECTION_OK) Falha("connecting", kit);
    if (PQstatus(cru) != CONNECTION_OK) Falha("connecting", cru);
    benchpedidos::HabilitaAplicacaoDoBanco(kit);
    benchpedidos::HabilitaAplicacaoDoBanco(cru);
    data::TDatabase base("Data_Base");
    base.SetHandle(kit);
    Libpq pg(cru);

    const std::string volume = Escalar(cru,
        "SELECT (SELECT count(*) FROM zavro_ven.produto) || ' products, ' || (SELECT count(*) FROM zavro_ven.pedido) || "
        "' orders, ' || (SELECT count(*) FROM zavro_mat.movimento_estoque) || ' stock movements, ' || "
        "(SELECT count(*) FROM zavro_ven.estoque_reservado) || ' reservations, ' || "
        "(SELECT count(*) FROM zavro_ven.disponibilidade_produto) || ' product quotas'");
    // Computed by the server once, so every run and both sides use the same delivery limit. libpq
    // sends this text as it is; the kit gets the date parsed from it below.
    const std::string entrega = Escalar(cru, "SELECT date_trunc('day', localtimestamp(0)) + interval '30 days'");
    const std::vector<std::string> almoxarifados =
        Coluna(cru, "SELECT codigo_almoxarifado FROM zavro_mat.almoxarifado ORDER BY 1");
    int a, m, d;
    std::sscanf(entrega.c_str(), "%d-%d-%d", &a, &m, &d);
    std::printf("stock query refresh on %s\nkey 1: %zu warehouses; delivery up to %s\n", volume.c_str(),
                almoxarifados.size(), entrega.substr(0, 10).c_str());
#ifndef NDEBUG
    std::printf("note: this is an unoptimized build; run scripts/bench for figures that count\n");
#endif

    bool correto = true;
    for (const char* base_estoque : {"F", "C"}) {
        Refresh r;
        r.base = base_estoque;
        r.almoxarifados = almoxarifados;
        r.entrega = entrega;
        r.entrega_kit = rtl::EncodeDate(a, m, d);
        // These two times are thrown away.
        RefreshKit(r);  // warms both sides' caches
        RefreshLibpq(pg, r);
        std::vector<double> kit_ms, libpq_ms, razao;
        for (int i = 0; i < kPares; ++i) {
            double k, l;
            // Whoever runs second may profit from pages the first one loaded, so the order flips:
            // of nine pairs the kit goes first in five (i = 0, 2, 4, 6, 8) and libpq in four.
            if (i % 2 == 0) { k = RefreshKit(r); l = RefreshLibpq(pg, r); }
            else { l = RefreshLibpq(pg, r); k = RefreshKit(r); }
            kit_ms.push_back(k);
            libpq_ms.push_back(l);
            // The ratio is taken within each pair, so a slow spell of the machine hits both
            // halves. It can differ from the ratio of the medians: pairs 10/10, 30/20 and 12/15
            // give a median ratio of 1.0, but medians of 12 and 15.
            razao.push_back(k / l);
        }
        std::printf("\n%s mode: %d product rows, %d open orders of product %s\n",
                    std::string(base_estoque) == "F" ? "physical" : "quota", r.produtos, r.pedidos,
                    r.primeiro_produto.c_str());
        std::printf("  %d alternating pairs (medians): data kit %.1f ms   plain libpq %.1f ms   ratio %.3f (goal <= %.1f)\n",
                    kPares, Mediana(kit_ms), Mediana(libpq_ms), Mediana(razao), kMetaRazao);
        // A median of 90 ms prints as 0.2%.
        std::printf("  refresh %.0f ms, %.1f%% of the 45 s timer tick\n", Mediana(kit_ms),
                    100 * Mediana(kit_ms) / kTimerMs);

        // The values RefreshLibpq binds, completed with the product keys its last run left in r.
        const std::map<std::string, Valor> valores = {
            {"data_entrega", {1114, entrega}},
            {"base_estoque_comercial", {0, base_estoque}},
            {"id_campanha_fifo", {20, "0"}},
            {"sequencial_regiao_venda", {20, "0"}},
            {"sequencial_setor_venda", {20, "0"}},
            {"sequencial_pedido", {20, "0"}},
            {"codigo_produto", {0, r.primeiro_produto}},
            {"id_disponibilidade_produto", {1700, r.primeira_disponibilidade}},
        };
        const std::string modo = std::string(base_estoque) == "F" ? "physical" : "quota";
        // &= does not short-circuit, so the later plans are printed even after one has failed. It
        // runs on cru, where the last RefreshLibpq has written the warehouse filter.
        correto &= PlanoCorreto(cru, (modo + " product query").c_str(), consulta_estoque::kSqlConsulta, valores);
        correto &= PlanoCorreto(cru, (modo + " open orders").c_str(), consulta_estoque::kSqlConsultaDetalhe, valores);
    }
    // The quota rows read the average weight through a routine that stays a
    // call: its reads, for the first product of a company with such quotas.
    const std::string exemplo = Escalar(cru,
        "SELECT p.sequencial_produto || ',' || pr.codigo_empresa || ',' || m.codigo_almoxarifado"
        "  FROM zavro_ven.parametros pr, zavro_ven.produto p JOIN zavro_mat.material m USING (codigo_material)"
        " WHERE coalesce(pr.cota_estoque_segmentar, ' ') <> 'P' ORDER BY 1 LIMIT 1");
    if (!exemplo.empty()) {
        // For "15,1,3" the commas are at 2 and 4: the product is "15", the company substr(3, 1) =
        // "1" and the warehouse substr(5) = "3".
        const auto v1 = exemplo.find(','), v2 = exemplo.rfind(',');
        correto &= PlanoCorreto(cru, "average weight of one quota row",
                                "SELECT * FROM zavro_mat.pkg_saldo_estoque__estoque_fisico(:produto, :empresa, :almoxarifado, :data)",
                                {{"produto", {1700, exemplo.substr(0, v1)}},
                                 {"empresa", {1700, exemplo.substr(v1 + 1, v2 - v1 - 1)}},
                                 {"almoxarifado", {1700, exemplo.substr(v2 + 1)}},
                                 {"data", {1114, entrega}}});
    }

    // base lives until main returns, so it must let go of the connection before PQfinish frees it.
    base.SetHandle(nullptr);
    PQfinish(kit);
    PQfinish(cru);
    if (!correto) {
        std::printf("\nrefresh_bench: FAILED\n");
        return 1;
    }
    return 0;
}
