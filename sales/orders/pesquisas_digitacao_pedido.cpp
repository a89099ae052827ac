/*
 * Builds the SQL behind the order list's search fields, without running any of it. The name
 * lookups go through one helper that turns the typed text into a bound number, or into a query
 * without rows when it is not a number. The dialog lists share one set of column settings, so
 * their selects must keep the same column order. Teams, and regions unless all are allowed, are
 * limited to the session user by a join on the user tables.
 */
#include "sales/orders/pesquisas_digitacao_pedido.hpp"

#include <cmath>

#include "platform/rtl/convert.hpp"

namespace pedidos::pesquisas {

namespace {

// A key that is no number cannot name a customer, team or region; asking the
// server would only raise a conversion error.
constexpr const char* kNada = "SELECT CAST(NULL AS varchar) FROM public.dual WHERE 1 = 0";

// The typed text never enters the SQL: "12" binds CODIGO as the number 12, while "abc" selects the
// empty query. The finite check also turns away text that parses as infinity or as not-a-number.
forms::BoundSql PorCodigo(const char* sql, const std::string& codigo) {
    double numero = 0;
    if (!rtl::TryStrToFloat(codigo, numero) || !std::isfinite(numero)) return {kNada, {}};
    return {sql, {{"CODIGO", rtl::Variant(numero)}}};
}

// The settings address columns by position, so each select passed in has to put the returned code
// first and the searched name second.
forms::LookupSearch Lista(std::string sql) { return {{std::move(sql), {}}, 1, 2, 1, true, {}}; }

}  // namespace

forms::BoundSql NomeCliente(const std::string& codigo, const std::string& tipo_nome_cliente) {
    return PorCodigo(tipo_nome_cliente == "R"
                         ? "SELECT RAZAO_SOCIAL FROM ZAVRO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO"
                         : "SELECT NOME_FANTAZIA FROM ZAVRO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO",
                     codigo);
}

// The user join runs on ID_EQUIPE_VENDA, but the typed value is compared with CODIGO_EQUIPE_VENDA,
// a different column. A team the user does not belong to gives no row, just like a code that does
// not exist.
forms::BoundSql DescricaoEquipeVenda(const std::string& codigo) {
    return PorCodigo(
        "SELECT EV.DESCRICAO FROM ZAVRO_VEN.EQUIPE_VENDA EV"
        "  JOIN ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
        " WHERE EVU.USERNAME = CAST(session_user AS text) AND EV.CODIGO_EQUIPE_VENDA = :CODIGO",
        codigo);
}

forms::BoundSql NomeRegiaoVenda(const std::string& codigo, bool todas_regioes) {
    return PorCodigo(todas_regioes
                         ? "SELECT NOME FROM ZAVRO_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :CODIGO"
                         : "SELECT RV.NOME FROM ZAVRO_FIN.REGIAO_VENDA RV"
                           "  JOIN ZAVRO_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA"
                           " WHERE RU.USERNAME = CAST(session_user AS text) AND RV.SEQUENCIAL_REGIAO_VENDA = :CODIGO",
                     codigo);
}

forms::LookupSearch ListaClientes(const std::string& tipo_nome_cliente) {
    return Lista(tipo_nome_cliente == "R"
                     ? "SELECT DISTINCT CODIGO_CLIENTE AS \"Código\", RAZAO_SOCIAL AS \"Razão Social\""
                       "  FROM ZAVRO_FIN.CLIENTE ORDER BY 2"
                     : "SELECT DISTINCT CODIGO_CLIENTE AS \"Código\", NOME_FANTAZIA AS \"Nome Fantasia\""
                       "  FROM ZAVRO_FIN.CLIENTE ORDER BY 2");
}

forms::LookupSearch ListaEquipesVenda() {
    return Lista(
        "SELECT DISTINCT EV.CODIGO_EQUIPE_VENDA AS \"Código\", EV.DESCRICAO AS \"Descrição\""
        "  FROM ZAVRO_VEN.EQUIPE_VENDA EV"
        "  JOIN ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
        " WHERE EVU.USERNAME = CAST(session_user AS text) ORDER BY 1");
}

forms::LookupSearch ListaRegioesVenda(bool todas_regioes) {
    // DISTINCT keeps a region to one row even if REGIAO_USUARIO links the user to it more than
    // once.
    std::string regioes = todas_regioes
                              ? "SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM ZAVRO_FIN.REGIAO_VENDA RV"
                              : "SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM ZAVRO_FIN.REGIAO_VENDA RV"
                                "  JOIN ZAVRO_FIN.REGIAO_USUARIO RU"
                                "    ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA"
                                " WHERE RU.USERNAME = CAST(session_user AS text)";
    // ORDEM exists only for sorting: 0 for the "< Todas >" row and 1 for the regions, so that row
    // stays on top whatever the region keys are. The outer select leaves it out, which keeps the
    // code as first column and the name as second.
    return Lista("SELECT L.\"Código\", L.\"Nome\" FROM ("
                 "SELECT 0 AS ORDEM, CAST(0 AS numeric) AS \"Código\", CAST('< Todas >' AS varchar) AS \"Nome\""
                 "  FROM public.dual"
                 " UNION ALL "
                 "SELECT 1, R.SEQUENCIAL_REGIAO_VENDA, R.NOME FROM (" + regioes + ") R"
                 ") L ORDER BY L.ORDEM, L.\"Código\"");
}

}  // namespace pedidos::pesquisas
