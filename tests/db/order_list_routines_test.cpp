// Server routines of the order list: the derived order situation, the
// per-order value and weight, the customer name per company, the mix count
// of an item and the count of items waiting for a price release.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

auto& db() { return testsupport::database(); }

// Runs fn over every row of a VALUES table in one statement and returns the
// results in row order ("<null>" for NULL).
std::vector<std::string> over_rows(const std::string& call, const std::string& columns,
                                   const std::vector<std::string>& rows) {
    std::string values;
    for (std::size_t i = 0; i < rows.size(); ++i)
        values += (i ? ",\n" : "") + std::string("(") + std::to_string(i) + ", " + rows[i] + ")";
    return db().column("SELECT COALESCE(CAST(" + call + " AS text), '<null>') FROM (VALUES " + values +
                       ") AS v(ordem, " + columns + ") ORDER BY ordem");
}

struct CasoSituacao {
    const char* caso;
    // fechado, situacao, quantia_itens, pedido_mix, valor_total, pedido_minimo,
    // corte_automatico_pedido, espcob_cliente, situacao_sintegra,
    // count_expedido, quantidade_expedido, quantidade_peso
    const char* entrada;
    const char* esperado;
};

TEST(OrderSituation, FirstMatchingRuleWinsAndNullNeverMatches) {
    const std::vector<CasoSituacao> casos = {
        {"closed, waiting, minimum reached", "1, 'E', 2, 0, 600, 500, 0, 0, 'S', 0, 0, 0", "Pendente"},
        {"closed, waiting, mix 1, minimum reached", "1, 'E', 2, 1, 500, 500, 0, 0, 'S', 0, 0, 0", "Pendente"},
        {"closed, waiting, below minimum but cut automatically", "1, 'E', 2, 0, 100, 500, 1, 0, 'S', 0, 0, 0",
         "Pendente"},
        {"pending even when the registry was not checked", "1, 'E', 2, 0, 600, 500, 0, 0, 'N', 0, 0, 0",
         "Pendente"},
        {"mix value unknown: not pending, nothing incomplete", "1, 'E', 2, NULL, 600, 500, 0, 0, 'S', 0, 0, 0",
         "<null>"},
        {"open", "0, 'E', 2, 0, 600, 500, 0, 0, 'S', 0, 0, 0", "Incompleto"},
        {"closed without items", "1, 'E', 0, 0, 0, 0, 0, 0, 'S', 0, 0, 0", "Incompleto"},
        {"approved without items", "1, 'A', 0, 0, 0, 0, 0, 0, 'S', 0, 0, 0", "Incompleto"},
        {"below minimum, no cut, customer without own kind", "1, 'E', 2, 0, 100, 500, 0, 0, 'S', 0, 0, 0",
         "Incompleto"},
        {"below minimum, no cut, customer with exactly one own kind", "1, 'E', 2, 0, 100, 500, 0, 1, 'S', 0, 0, 0",
         "<null>"},
        {"approved below minimum, no cut", "1, 'A', 2, 0, 100, 500, 0, 2, 'S', 2, 5, 0", "Incompleto"},
        {"approved, registry not checked", "1, 'A', 2, 0, 600, 500, 0, 0, 'N', 2, 5, 0", "Incompleto"},
        {"approved, every item shipped", "1, 'A', 2, 0, 600, 500, 0, 0, 'S', 2, 0, 0", "Expedido"},
        {"approved below minimum but cut, every item shipped", "1, 'A', 2, 0, 100, 500, 1, 0, 'S', 2, 0, 0",
         "Expedido"},
        {"approved, some units shipped", "1, 'A', 2, 0, 600, 500, 0, 0, 'S', 1, 3, 0", "Em Expedição"},
        {"approved, some weight weighed", "1, 'A', 2, 0, 600, 500, 0, 0, 'S', 0, 0, 12.5", "Em Expedição"},
        {"approved, shipped flag without quantity", "1, 'A', 2, 0, 600, 500, 0, 0, 'S', 1, 0, 0", "Aprovado"},
        {"approved, counts unknown", "1, 'A', 2, 0, 600, 500, 0, 0, 'S', NULL, NULL, NULL", "Aprovado"},
        {"cancelled, even open and empty", "0, 'C', 0, 0, 0, 0, 0, 0, 'N', 0, 0, 0", "Cancelado"},
        {"invoiced, even open", "0, 'F', 2, 0, 0, 500, 0, 0, 'S', 0, 0, 0", "Faturado"},
        {"rejected, even open", "0, 'R', 2, 0, 0, 500, 0, 0, 'S', 0, 0, 0", "Reprovado"},
        {"unknown situation", "1, NULL, 2, 0, 600, 500, 0, 0, 'S', 2, 0, 0", "<null>"},
        {"closed flag unknown, waiting", "NULL, 'E', 2, 0, 600, 500, 0, 0, 'S', 0, 0, 0", "<null>"},
        {"minimum unknown, no cut", "1, 'E', 2, 0, 600, NULL, 0, 0, 'S', 0, 0, 0", "<null>"},
    };
    std::vector<std::string> linhas;
    for (const auto& c : casos) linhas.push_back(c.entrada);
    const auto obtido = over_rows(
        "zavro_ven.pkg_pedido_situacao__situacao_ped(f::numeric, s::varchar, q::numeric, mix::numeric, "
        "vt::numeric, pm::numeric, corte::numeric, esp::numeric, sint::varchar, ce::numeric, qe::numeric, qp::numeric)",
        "f, s, q, mix, vt, pm, corte, esp, sint, ce, qe, qp", linhas);
    ASSERT_EQ(obtido.size(), casos.size());
    for (std::size_t i = 0; i < casos.size(); ++i) EXPECT_EQ(obtido[i], casos[i].esperado) << casos[i].caso;
}

TEST(OrderSituation, ConditionAndCompleteness) {
    // situacao, nota_saida, v_pedido_plataforma, desconto_especial, sequencial_romaneio
    const std::vector<std::pair<std::string, std::string>> condicao = {
        {"'C', 1, 1, 100, 5", "CANCELADO"},
        {"'A', 1, 0, 0, NULL", "FATURADO"},
        {"'A', 0, 1, 0, NULL", "FATURADO"},
        {"'F', 0, 0, 100, 5", "FATURADO"},
        {"'A', 0, 0, 100, 5", "EXPEDIDO"},
        {"'F', 0, 0, 99, NULL", "ABERTO"},
        {"NULL, NULL, NULL, NULL, NULL", "ABERTO"},
        {"'A', 0, 0, 0, 7", "EXPEDIDO"},
    };
    std::vector<std::string> linhas;
    for (const auto& c : condicao) linhas.push_back(c.first);
    auto obtido = over_rows(
        "zavro_ven.pkg_pedido_situacao__condicao_pedido(s::varchar, ns::numeric, pl::numeric, de::numeric, rom::numeric)",
        "s, ns, pl, de, rom", linhas);
    for (std::size_t i = 0; i < condicao.size(); ++i) EXPECT_EQ(obtido[i], condicao[i].second) << condicao[i].first;

    // situacao, quantia_itens, valor_total, pedido_minimo
    const std::vector<std::pair<std::string, std::string>> completo = {
        {"'C', 2, 600, 500", "CA"}, {"'A', 2, 500, 500", "C"}, {"'E', 2, 499.99, 500", "E"},
        {"'E', 0, 600, 0", "E"},    {"'E', 2, 600, NULL", "E"},
    };
    linhas.clear();
    for (const auto& c : completo) linhas.push_back(c.first);
    obtido = over_rows("zavro_ven.pkg_pedido_situacao__situacao_pedido(s::varchar, q::numeric, vt::numeric, pm::numeric)",
                       "s, q, vt, pm", linhas);
    for (std::size_t i = 0; i < completo.size(); ++i) EXPECT_EQ(obtido[i], completo[i].second) << completo[i].first;
}

// Bare order rows for the items to belong to.
void pedidos(int ate) {
    db().exec("INSERT INTO zavro_ven.pedido (sequencial_pedido) SELECT g FROM generate_series(1, " +
              std::to_string(ate) + ") g");
}

// Products: 1 a box weighed in kilograms (net 20 kg), 2 sold by the kilogram,
// 3 a box of a non-weighed unit (net 1.5 kg each).
void produtos() {
    db().exec(
        "INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, codigo_unidade_medida, "
        "                               codigo_unidade_peso, peso_liquido) VALUES "
        "  (1, 'CX-KG', 'CX', 'KG', 20), (2, 'KG', 'KG', NULL, 1), (3, 'CX-UN', 'UN', NULL, 1.5)");
}

struct CasoTotais {
    const char* caso;
    // sequencial_produto, tipo_unidade_medida, expedido, quantidade, quantidade_peso,
    // quantidade_expedido, peso_medio_estoque, valor_unitario, modo_embarque
    std::vector<const char*> itens;
    const char* esperado;  // valor_total|peso|quantia|count_expedido|qpeso|qexpedido|modo_b
};

TEST(OrderAggregates, ValueAndWeightOverShippedAndUnshippedItems) {
    produtos();
    pedidos(20);
    const std::vector<CasoTotais> casos = {
        {"unit item of a kilogram product, not shipped: quantity x average weight x price",
         {"1, 'U', 0, 10, 0, 0, 18.5, 10, 'C'"}, "1850.00|185.0|1|0|0|0|0"},
        {"the same without average weight: the net weight",
         {"1, 'U', 0, 10, 0, 0, NULL, 10, 'C'"}, "2000.00|200|1|0|0|0|0"},
        {"unit item of a kilogram product, shipped and weighed: weighed quantity x price",
         {"1, 'U', 1, 10, 190.25, 10, 18.5, 10, 'B'"}, "1902.50|190.25|1|1|190.25|10|1"},
        {"unit item of a kilogram product, shipped, nothing weighed: quantity x average weight",
         {"1, 'U', 1, 10, 0, 10, 18.5, 10, 'C'"}, "1850.00|185.0|1|1|0|10|0"},
        {"unit item of a non-weighed unit, not shipped: quantity x price",
         {"3, 'U', 0, 4, 0, 0, NULL, 2.5, 'C'"}, "10.00|6.0|1|0|0|0|0"},
        {"unit item of a non-weighed unit, shipped: shipped units x price",
         {"3, 'U', 1, 4, 0, 3, NULL, 2.5, 'C'"}, "7.50|6.0|1|1|0|3|0"},
        {"unit item of a non-weighed unit, shipped, no unit counted: quantity",
         {"3, 'U', 1, 4, 0, 0, NULL, 2.5, 'C'"}, "10.00|6.0|1|1|0|0|0"},
        {"weight item, not shipped: quantity x price", {"2, 'P', 0, 12.5, 0, 0, NULL, 4, 'C'"},
         "50.00|12.5|1|0|0|0|0"},
        {"weight item, shipped and weighed: weighed quantity", {"2, 'P', 1, 12.5, 12.3, 0, NULL, 4, 'C'"},
         "49.20|12.3|1|1|12.3|0|0"},
        {"weight item, shipped, weighed quantity unknown: quantity", {"2, 'P', 1, 12.5, NULL, 0, NULL, 4, 'C'"},
         "50.00|12.5|1|1|0|0|0"},
        {"each item rounded to cents, halves away from zero",
         {"2, 'P', 0, 1, 0, 0, NULL, 0.125, 'C'", "2, 'P', 0, 1, 0, 0, NULL, 0.125, 'C'",
          "2, 'P', 0, 1, 0, 0, NULL, 2.675, 'C'"},
         "2.94|3|3|0|0|0|0"},
        {"an order without items", {}, "0|0|0|0|0|0|0"},
    };
    int pedido = 0;
    for (const auto& c : casos) {
        ++pedido;
        int item = 0;
        for (const char* i : c.itens)
            db().exec("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                      "  tipo_unidade_medida, expedido, quantidade, quantidade_peso, quantidade_expedido, "
                      "  peso_medio_estoque, valor_unitario, modo_embarque) VALUES (" +
                      std::to_string(pedido * 10 + ++item) + ", " + std::to_string(pedido) + ", " + i + ")");
        const auto r = db().column(
            "SELECT concat_ws('|', valor_total, peso, quantia_itens, count_expedido, quantidade_peso, "
            "                 quantidade_expedido, modo_embarque) "
            "  FROM zavro_ven.pkg_pedido_situacao__totais_pedido(" + std::to_string(pedido) + ", NULL)");
        ASSERT_EQ(r.size(), 1u) << c.caso;
        EXPECT_EQ(r[0], c.esperado) << c.caso;
    }
}

TEST(OrderAggregates, MixPlacesOfTheItems) {
    produtos();
    pedidos(50);
    // Whole units, a part unit taking a place; a weight item counts its
    // weight in units of the average stock weight; no weight per unit, no place.
    const std::vector<std::pair<std::string, std::string>> fator = {
        {"NULL", "0"}, {"0", "0"}, {"-2", "0"}, {"0.2", "1"}, {"2.5", "3"}, {"2.49", "2"}, {"8.13", "8"}, {"40", "40"},
    };
    std::vector<std::string> linhas;
    for (const auto& f : fator) linhas.push_back(f.first);
    const auto obtido =
        over_rows("zavro_ven.pkg_item_preco__calcula_fator(1, 1, q::numeric)", "q", linhas);
    for (std::size_t i = 0; i < fator.size(); ++i) EXPECT_EQ(obtido[i], fator[i].second) << fator[i].first;

    db().exec(
        "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
        "  tipo_unidade_medida, expedido, quantidade, quantidade_expedido, peso_medio_estoque, valor_unitario) VALUES "
        "  (1, 50, 1, 'U', 0, 6, 0, 18, 1),"      // 6 units
        "  (2, 50, 2, 'P', 0, 37, 0, 18.5, 1),"   // 37 kg / 18.5 = 2 units
        "  (3, 50, 3, 'U', 1, 10, 4, NULL, 1),"   // shipped: 4 units
        "  (4, 50, 2, 'P', 0, 5, 0, 0, 1)");      // an average weight of 0: no place
    EXPECT_EQ(db().column("SELECT quantidade_fator FROM zavro_ven.pkg_pedido_situacao__totais_pedido(50, 1)"),
              std::vector<std::string>{"12"});
}

TEST(OrderRoutines, CustomerNameFollowsTheCompany) {
    db().exec(
        "INSERT INTO zavro_fis.empresa (codigo_empresa, tipo_nome_cliente) VALUES (1, 'R'), (2, 'F'), (3, NULL);"
        "INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, nome_fantazia) VALUES "
        "  (10, 'CARNES DO SUL LTDA', 'CARNES SUL')");
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"10, 1", "CARNES DO SUL LTDA"}, {"10, 2", "CARNES SUL"}, {"10, 3", "CARNES SUL"},
        {"10, 99", "CARNES SUL"},        {"11, 1", "<null>"},
    };
    std::vector<std::string> linhas;
    for (const auto& c : casos) linhas.push_back(c.first);
    const auto obtido =
        over_rows("zavro_fin.pkg_cliente__retorna_nome_cliente(c::numeric, e::numeric)", "c, e", linhas);
    for (std::size_t i = 0; i < casos.size(); ++i) EXPECT_EQ(obtido[i], casos[i].second) << casos[i].first;
}

// Price table 1 lists product 1 at 100 (its permitted 5 % discount applies
// only to tables priced by quantity); term 2 adds 2 % and allows a 10 %
// discount limit (2 decimals): its minimum is 100 + 2.00 - 10.00 = 92.00.
// Table 2 prices by quantity, negotiated per order: product 3 from 50 in
// steps up to 100 (-1.00) and up to 200 (-3.00), product 1 in one step.
class PriceRelease : public ::testing::Test {
protected:
    void SetUp() override {
        produtos();
        pedidos(1);
        db().exec(
            "INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, variacao_unidade_vendida, tipo_qtde_negociada) "
            "  VALUES (1, 0, NULL), (2, 1, 'P');"
            "INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto, "
            "                                  permite_desconto, faixa1, faixa2, vlr_desconto_faixa, vlr_desconto_faixa2) "
            "  VALUES (1, 1, 100, 5, 1, NULL, NULL, NULL, NULL), (2, 1, 50, 0, 0, 100, NULL, -1, NULL),"
            "         (2, 3, 50, 0, 0, 100, 200, -1, -3);"
            "INSERT INTO zavro_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento, "
            "                                             acrescimo, precisao, limite_desconto) "
            "  VALUES (1, 2, 2, 2, 10)");
    }
    void item(int id, int produto, const char* preco, const char* extra = "NULL, NULL") {
        db().exec("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                  "  tipo_unidade_medida, expedido, quantidade, valor_unitario, sequencial_tabela_preco, "
                  "  id_campanha_fifo) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(produto) +
                  ", 'U', 0, 1, " + preco + ", " + extra + ")");
    }
    void liberacao(int id, const std::string& colunas_valores) {
        db().exec("INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
                  "  codigo_representante, sequencial_tabela_preco, sequencial_produto, data_vencimento, "
                  "  preco_liberado, sequencial_item_pedido, sequencial_condicao_pagamento, data_vencimento_final, "
                  "  peso_minimo_liberacao) VALUES (" + std::to_string(id) + ", " + colunas_valores + ")");
    }
    std::string aguardando(int tabela = 1, int condicao = 2, const char* prevista = "0") {
        // order 1, company 1, customer 10, term, emitted 2026-03-10 09:30, region 5,
        // representative 7, payment kind 3, section NULL, planned quantity
        return db().column("SELECT zavro_ven.pkg_item_pedido__aguardando_liberacao_preco(1, " + std::to_string(tabela) +
                           ", 1, 10, " + std::to_string(condicao) +
                           ", '2026-03-10 09:30', 5, 7, 3, NULL, " + prevista + ")")[0];
    }
    std::string minimo(const std::string& args) {
        return db().column("SELECT COALESCE(zavro_ven.pkg_item_pedido__preco_minimo(" + args +
                           ")::text, '<null>')")[0];
    }
};

TEST_F(PriceRelease, MinimumPriceOfTheTable) {
    EXPECT_EQ(minimo("1, 1, 2, 0"), "92.00");
    EXPECT_EQ(minimo("1, 1, 1, 0"), "100");  // a term the table does not list: the plain price
    EXPECT_EQ(minimo("2, 3, NULL, 100"), "49");
    EXPECT_EQ(minimo("2, 3, NULL, 150"), "47");
    EXPECT_EQ(minimo("2, 3, NULL, 900"), "47");  // the last step holds above it
    EXPECT_EQ(minimo("2, 1, NULL, 900"), "49");  // one step only
    EXPECT_EQ(minimo("1, 2, 2, 0"), "<null>");   // a product the table does not list
}

TEST_F(PriceRelease, ItemsBelowTheMinimumWithoutAValidRelease) {
    EXPECT_EQ(aguardando(), "0");
    item(1, 1, "92");  // at the minimum
    item(2, 1, "91.9999", "NULL, 4");  // below, but a FIFO campaign's price
    item(3, 3, "1");  // a product the table does not list
    EXPECT_EQ(aguardando(), "0");

    item(4, 1, "80");
    item(5, 1, "86");
    EXPECT_EQ(aguardando(), "2");

    // Releases that hold for neither item 4 (80) nor item 5 (86): another
    // customer, a price above the item's, expired, not yet valid, another
    // term, another item, another representative, another company, a larger
    // negotiated quantity.
    liberacao(1, "1, 11, 7, 1, 1, '2026-03-10', 80, NULL, NULL, NULL, NULL");
    liberacao(2, "1, 10, 7, 1, 1, '2026-03-10', 80.01, 4, NULL, NULL, NULL");
    liberacao(3, "1, 10, 7, 1, 1, '2026-03-01', 70, NULL, NULL, '2026-03-09', NULL");
    liberacao(4, "1, 10, 7, 1, 1, '2026-03-11', 70, NULL, NULL, NULL, NULL");
    liberacao(5, "1, 10, 7, 1, 1, '2026-03-10', 70, NULL, 3, NULL, NULL");
    liberacao(6, "1, 10, 7, 1, 1, '2026-03-10', 70, 99, NULL, NULL, NULL");
    liberacao(7, "1, 10, 8, 1, 1, '2026-03-10', 70, NULL, NULL, NULL, NULL");
    liberacao(8, "2, 10, 7, 1, 1, '2026-03-10', 70, NULL, NULL, NULL, NULL");
    liberacao(9, "1, 10, 7, 1, 1, '2026-03-10', 70, NULL, NULL, NULL, 10");
    EXPECT_EQ(aguardando(), "2");

    // A release for item 4 alone, over a period that holds the emission day,
    // for the order's term, at exactly its price.
    liberacao(10, "1, 10, 7, 1, 1, '2026-03-01', 80, 4, 2, '2026-03-31', 0");
    EXPECT_EQ(aguardando(), "1");
    // A release for any item covers item 5.
    liberacao(11, "1, 10, 7, 1, 1, '2026-03-10 17:00', 85.5, NULL, NULL, NULL, NULL");
    EXPECT_EQ(aguardando(), "0");
}

TEST_F(PriceRelease, AnOrderNegotiatedQuantityPicksTheStep) {
    item(1, 3, "48", "2, NULL");  // table 2 of its own: 49 up to 100, 47 above
    EXPECT_EQ(aguardando(1, 2, "100"), "1");
    EXPECT_EQ(aguardando(1, 2, "150"), "0");
    // A release recorded for 100 holds at 100 and above.
    liberacao(1, "1, 10, 7, 2, 3, '2026-03-10', 48, NULL, NULL, NULL, 100");
    EXPECT_EQ(aguardando(1, 2, "100"), "0");
    EXPECT_EQ(aguardando(1, 2, "99"), "1");
}

}  // namespace
