// The order list's search without a database: the period from an injected
// server date, the refused choices, and what the header query text receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"

namespace {

using pedidos::CalculaPeriodo;
using rtl::EncodeDate;

// The time of day is lost in this text, which is why the period test checks separately that the
// start falls on midnight.
std::string dia(rtl::TDateTime d) {
    int a, m, di;
    rtl::DecodeDate(d, a, m, di);
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", a, m, di);
    return s;
}

TEST(PeriodoBusca, FromTheServerDate) {
    struct Caso {
        const char* periodo;
        rtl::TDateTime hoje;
        const char* data;
        const char* data_final;
    };
    // The fraction is part of a day, 0.75 being 18 hours. It proves that a server time does not
    // leak into the start of the period.
    const rtl::TDateTime quarta = EncodeDate(2026, 3, 11) + 0.75;  // Wednesday, 18:00
    const rtl::TDateTime segunda = EncodeDate(2026, 3, 9);
    const rtl::TDateTime domingo = EncodeDate(2026, 3, 15);
    const rtl::TDateTime janeiro = EncodeDate(2026, 1, 5);
    // Weeks run from Monday to Sunday, so Sunday the 15th still belongs to the week of the 9th.
    // Current periods end today, while past ones are complete. From 31 March 2024 the previous
    // month must end on 29 February, a day number that cannot be carried over, and 5 January has
    // to step back into 2025.
    const std::vector<Caso> casos = {
        {"Hoje", quarta, "2026-03-11", "2026-03-11"},
        {"Ontem", quarta, "2026-03-10", "2026-03-10"},
        {"Ontem", EncodeDate(2026, 3, 1), "2026-02-28", "2026-02-28"},
        {"Esta Semana", quarta, "2026-03-09", "2026-03-11"},
        {"Esta Semana", segunda, "2026-03-09", "2026-03-09"},
        {"Esta Semana", domingo, "2026-03-09", "2026-03-15"},
        {"Semana Passada", quarta, "2026-03-02", "2026-03-08"},
        {"Semana Passada", segunda, "2026-03-02", "2026-03-08"},
        {"Semana Passada", domingo, "2026-03-02", "2026-03-08"},
        {"Semana Passada", janeiro, "2025-12-29", "2026-01-04"},
        {"Este Mês", quarta, "2026-03-01", "2026-03-11"},
        {"Mês Passado", quarta, "2026-02-01", "2026-02-28"},
        {"Mês Passado", EncodeDate(2024, 3, 31), "2024-02-01", "2024-02-29"},
        {"Mês Passado", janeiro, "2025-12-01", "2025-12-31"},
        {"Periodo Personalizado", quarta, "2025-07-01", "2025-07-31"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " on " + dia(c.hoje));
        // The custom dates are passed in every case but must come back just for "Periodo
        // Personalizado". July 2025 lies outside all the other expected periods, so a mix-up
        // shows.
        const auto p = CalculaPeriodo(c.periodo, c.hoje, EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 31));
        EXPECT_EQ(dia(p.data), c.data);
        EXPECT_EQ(dia(p.data_final), c.data_final);
        EXPECT_EQ(p.data, rtl::DateOf(p.data));
    }
    EXPECT_THROW(CalculaPeriodo("Amanhã", quarta, 0, 0), pedidos::EParametroBusca);
}

// Two kinds of refusal are kept apart: EParametroBusca for a choice outside the known lists,
// EValorBusca for typed text that does not suit the field. Each step puts the previous setting
// back to a valid one, so a single cause is left for the exception.
TEST(BuscaDigitacaoPedido, RefusesWhatItDoesNotKnow) {
    pedidos::FiltrosBusca f;
    f.texto = "1";
    // Operators must match a known one exactly: "contendo" fails although "Contendo" is accepted,
    // and a valid "=" followed by more text fails too.
    for (const char* operador : {"LIKE", "", "= 1 OR 1=1 --", "contendo", "=="}) {
        SCOPED_TRACE(operador);
        f.operador = operador;
        // The braces matter: with parentheses this statement would declare a new variable named f
        // instead of building a search from the filters.
        EXPECT_THROW(pedidos::BuscaDigitacaoPedido{f}, pedidos::EParametroBusca);
    }
    f.operador = "=";
    for (int campo : {-1, 7}) {
        f.campo = campo;
        EXPECT_THROW(pedidos::BuscaDigitacaoPedido{f}, pedidos::EParametroBusca);
    }
    f.campo = pedidos::cbCliente;
    f.tipo_data = 2;
    EXPECT_THROW(pedidos::BuscaDigitacaoPedido{f}, pedidos::EParametroBusca);
    f.tipo_data = 0;
    // A number field with a text that is no number (the order number, typed
    // as text, included); the team with no digit.
    for (auto [campo, texto] : {std::pair{pedidos::cbCliente, "12a"}, {pedidos::cbRegiaoVenda, "1;2"},
                                {pedidos::cbCategoria, "inf"}, {pedidos::cbEquipeVenda, "abc"},
                                {pedidos::cbNumeroPedido, "900' OR ''='"}}) {
        SCOPED_TRACE(texto);
        f.campo = campo;
        f.texto = texto;
        // The constructor itself throws, so a bad value never gets as far as a query. A numeric
        // start such as "12a" is not enough, and "inf" is refused though many number parsers take
        // it.
        EXPECT_THROW(pedidos::BuscaDigitacaoPedido{f}, pedidos::EValorBusca);
    }
}

// One query object is filled twice, first by order number and then by customer, so the second half
// also shows that Aplica starts again from the given statement. No connection is used: the checks
// read the text and the parameters.
TEST(BuscaDigitacaoPedido, ConditionsReachEveryMarkerAndBindTheirValues) {
    pedidos::FiltrosBusca f;
    f.campo = pedidos::cbNumeroPedido;
    f.operador = "Contendo";
    f.texto = " 12' -- ";
    data::TQuery main_table;
    pedidos::BuscaDigitacaoPedido(f).Aplica(main_table, pedidos::sql_digitacao_pedido::MainTable());
    const std::string texto = main_table.SQL.Text();

    const auto conta_em = [](const std::string& em, const std::string& s) {
        std::size_t n = 0;
        for (auto p = em.find(s); p != std::string::npos; p = em.find(s, p + 1)) ++n;
        return n;
    };
    const auto conta = [&](const std::string& s) { return conta_em(texto, s); };
    const std::string& original = pedidos::sql_digitacao_pedido::MainTable();
    // Markers are counted in the untouched statement, so the test still holds when a visibility
    // branch is added. At least one is required, otherwise the equalities below could pass with
    // zero on both sides.
    const std::size_t marcadores_pedido = conta_em(original, "/*FILTRO_PEDIDO*/");
    const std::size_t marcadores_data = conta_em(original, "/*FILTRO_DATA*/");
    ASSERT_GE(marcadores_pedido, 1u);
    ASSERT_GE(marcadores_data, 1u);
    // The number condition wherever the statement carries its marker (each
    // visibility branch sees it); the typed text nowhere.
    EXPECT_EQ(conta("LIKE :VALOR_BUSCA"), marcadores_pedido);
    EXPECT_EQ(conta("/*FILTRO_PEDIDO*/"), 0u);
    EXPECT_EQ(conta("12'"), 0u);
    // Outer spaces are trimmed before the wildcards go on, while the quote and the dashes stay,
    // being plain data inside a bound value.
    EXPECT_EQ(main_table.ParamByName("VALOR_BUSCA").AsString(), "%12' --%");
    // A typed order number skips the period and the situations.
    EXPECT_EQ(conta("/*FILTRO_DATA*/"), marcadores_data);
    EXPECT_EQ(conta("CAST(:DATA AS date)"), 0u);

    f.campo = pedidos::cbCliente;
    f.operador = ">=";
    f.texto = "300";
    // Parameters are numbered by the situations chosen, not by their index: index 3 alone becomes
    // SITUACAO_1.
    f.situacoes[3] = true;
    pedidos::BuscaDigitacaoPedido(f).Aplica(main_table, pedidos::sql_digitacao_pedido::MainTable());
    const std::string outro = main_table.SQL.Text();
    EXPECT_NE(outro.find(" AND P.CODIGO_CLIENTE >= :VALOR_BUSCA "), std::string::npos);
    EXPECT_EQ(outro.find("/*FILTRO_DATA*/"), std::string::npos);
    // The period leaves the date column bare, so its index serves.
    EXPECT_NE(outro.find("PEDIDO.DATA_EMISSAO >= CAST(:DATA AS date) AND PEDIDO.DATA_EMISSAO < CAST(:DATA_FINAL AS date) + 1"),
              std::string::npos);
    EXPECT_NE(outro.find(" AND P.SITUACAO_PED IN (:SITUACAO_1) "), std::string::npos);
    EXPECT_EQ(main_table.ParamByName("SITUACAO_1").AsString(), "Em Expedição");
    // For a number field the typed "300" is bound as a number, without trimming marks or wildcards
    // around it.
    EXPECT_EQ(main_table.ParamByName("VALOR_BUSCA").AsFloat(), 300);
}

}  // namespace
