// The product query: the same rows as its reference port in every mode,
// quota form, campaign and filter, the figures of a few rows worked out by
// hand, and the mode's columns.
#include <optional>

#include "consultas_fixture.hpp"

using namespace teste_estoque;
using consulta_estoque::ParametrosConsulta;

namespace {

struct CasoConsulta {
    const char* caso;
    std::vector<int> almoxarifados;    // key 1
    std::string ajuste;                // run as superuser before the search
    std::string desfaz;                // and undone after it
    std::optional<int> entrega_em;     // days from today; empty: no date
    std::string base;
    std::int64_t campanha, regiao, setor;
    std::size_t linhas;                // rows of the reference, so no case is empty by mistake
};

class ConsultaProdutos : public ConsultasEstoqueDb {
protected:
    Resultado Consulta(const std::string& sql, const CasoConsulta& c) {
        ParametrosConsulta p;
        if (c.entrega_em) p.data_entrega = DaquiA(*c.entrega_em);
        p.base_estoque_comercial = c.base;
        p.id_campanha_fifo = c.campanha;
        p.sequencial_regiao_venda = c.regiao;
        p.sequencial_setor_venda = c.setor;
        return Abre(sql, [&](data::TQuery& q) { consulta_estoque::VinculaConsulta(q, p); });
    }
};

TEST_F(ConsultaProdutos, GivesTheRowsOfTheReferencePortInEveryForm) {
    const CasoConsulta casos[] = {
        {"physical, warehouse 11", {11}, "", "", 30, "F", 0, 0, 0, 4},
        {"physical, no date: reservations due up to today", {11}, "", "", std::nullopt, "F", 0, 0, 0, 4},
        {"physical, blank warehouse filter: reserved products only", {0}, "", "", 30, "F", 0, 0, 0, 4},
        {"physical, products of both companies", {11, 21}, "", "", 30, "F", 0, 0, 0, 4},
        {"daily quota held per product, campaign reservations added", {11}, "", "", 30, "C", 0, 0, 0, 2},
        {"daily quota of campaign 7", {11}, "", "", 30, "C", 7, 0, 0, 1},
        {"daily quota, sector 1", {11}, "", "", 30, "C", 0, 0, 1, 1},
        {"daily quota, campaign reservations not discounted", {11},
         "UPDATE zavro_ven.parametros SET fifo_descontar_qtd_reservada = 0 WHERE codigo_empresa = 1",
         "UPDATE zavro_ven.parametros SET fifo_descontar_qtd_reservada = 1 WHERE codigo_empresa = 1", 30, "C", 0, 0,
         0, 2},
        {"latest quota split by region", {21}, "", "", 30, "C", 0, 0, 0, 1},
        {"latest quota, region 1", {21}, "", "", 30, "C", 0, 1, 0, 1},
        {"latest quota, region 2, no date", {21}, "", "", std::nullopt, "C", 0, 2, 0, 1},
        {"latest quota of campaign 9", {21}, "", "", 30, "C", 9, 0, 0, 1},
        {"latest quota without any quota up to today", {21},
         "UPDATE zavro_ven.disponibilidade_venda SET data = data + interval '30 days' WHERE codigo_empresa = 2",
         "UPDATE zavro_ven.disponibilidade_venda SET data = data - interval '30 days' WHERE codigo_empresa = 2", 30,
         "C", 0, 0, 0, 0},
        {"both companies: the latest date is company 1's today", {11, 21}, "", "", 30, "C", 0, 0, 0, 2},
        {"quotas split by sector", {21},
         "UPDATE zavro_ven.parametros SET cota_estoque_segmentar = 'S' WHERE codigo_empresa = 2;"
         "INSERT INTO zavro_ven.disponibilidade_setor VALUES (6013, 2)",
         "UPDATE zavro_ven.parametros SET cota_estoque_segmentar = 'R' WHERE codigo_empresa = 2;"
         "DELETE FROM zavro_ven.disponibilidade_setor WHERE id_disponibilidade_produto = 6013",
         30, "C", 0, 0, 2, 1},
        {"any other mode", {11, 21}, "", "", 30, "X", 0, 0, 0, 0},
    };
    const std::string referencia = Referencia("consulta");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.ajuste.empty()) exec(c.ajuste);
        Almoxarifados(c.almoxarifados);
        const Resultado esperado = Consulta(referencia, c);
        EXPECT_EQ(esperado.linhas.size(), c.linhas);
        EXPECT_EQ(Consulta(std::string(consulta_estoque::kSqlConsulta), c), esperado);
        if (!c.desfaz.empty()) exec(c.desfaz);
    }
}

// Figures worked out from the fixture by hand: the stock of 1001 (today's
// balance of two lots, an entry and an exit after it, the day's production of
// 14 volumes before and after it, 2 volumes blocked, orders 1 and 12 reserving
// 16 volumes), the quota of 1001 (campaign 7 reserves 3 more volumes), the
// average price of today's sales of 1001 (orders 1, 2 and 6) and of 1004, the
// quota of 1003 split by region with the average weight of its stock and no
// sale today.
TEST_F(ConsultaProdutos, FiguresOfTheRowsMatchTheFixture) {
    struct Valor { const char* base; int almoxarifado; const char* produto; const char* coluna; double valor; };
    const Valor valores[] = {
        {"F", 11, "1001", "estoque_caixa", 116},
        {"F", 11, "1001", "estoque_peso", 2330},
        {"F", 11, "1001", "producao_dia_caixa", 14},
        {"F", 11, "1001", "pedido_caixa", 16},
        {"F", 11, "1001", "pedido_peso", 315},
        {"F", 11, "1001", "quantidade_bloqueada", 2},
        {"F", 11, "1001", "disponivel_caixa_producao", 98},
        {"F", 11, "1001", "disponivel_caixa", 84},
        {"F", 11, "1001", "disponivel_peso", 1694},
        {"F", 11, "1001", "cota_caixa", 0},
        {"C", 11, "1001", "cota_caixa", 100},
        {"C", 11, "1001", "cota_caixa_campanha", 13},
        {"C", 11, "1001", "cota_caixa_venda", 16},
        {"C", 11, "1001", "cota_peso_venda", 315},
        {"C", 11, "1001", "cota_caixa_disponivel", 71},
        {"C", 11, "1001", "cota_peso", 2000},
        {"C", 11, "1001", "cota_peso_disponivel", 1685},
        {"C", 11, "1001", "preco_medio", 13269.0 / 439.0},
        {"C", 11, "1001", "estoque_caixa", 0},
        {"C", 11, "1004", "preco_medio", 22},
        {"C", 11, "1004", "cota_caixa_campanha", 5},
        {"C", 21, "1003", "cota_peso", 18},
        {"C", 21, "1003", "cota_caixa_venda", 10},
        {"C", 21, "1003", "cota_caixa_campanha", 12},
        {"C", 21, "1003", "cota_caixa_disponivel", 70},
        {"C", 21, "1003", "preco_medio", 0},
    };
    for (const auto& v : valores) {
        SCOPED_TRACE(std::string(v.base) + " " + v.produto + " " + v.coluna);
        Almoxarifados({v.almoxarifado});
        ParametrosConsulta p;
        p.data_entrega = DaquiA(30);
        p.base_estoque_comercial = v.base;
        data::TQuery q;
        consulta_estoque::DefineSql(q, consulta_estoque::kSqlConsulta);
        consulta_estoque::VinculaConsulta(q, p);
        q.Open();
        ASSERT_TRUE(q.Locate("codigo_produto", v.produto));
        EXPECT_NEAR(q.FieldByName(v.coluna).AsFloat(), v.valor, 1e-9);
    }
}

}  // namespace
