#include "sales/orders/busca_digitacao_pedido.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "core/shared/u_zavro.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sql = sql_digitacao_pedido;

// How a search field is compared: the column, the marker whose level can see
// it, and whether the column holds a number. A number column compares as a
// number with =, <, <=, >, >= and <>, however the value was typed (the order
// number's text included, as the server converts a text compared with a
// number); only the pattern operators read its text.
struct ColunaBusca {
    std::string_view coluna;
    std::string_view marcador;
    bool coluna_numerica;
};

constexpr std::array<ColunaBusca, 7> kColunas = {{
    {"PEDIDO.NUMERO_PEDIDO", sql::FILTRO_PEDIDO, true},
    {"P.SEQUENCIAL_CATEGORIA_PEDIDO", sql::FILTRO, true},
    {"ROMANEIO.SEQUENCIAL_ROMANEIO", sql::FILTRO_ROMANEIO, true},
    {"P.CODIGO_CLIENTE", sql::FILTRO, true},
    {"P.CGC_CLIENTE", sql::FILTRO, false},
    {"P.CODIGO_EQUIPE_VENDA", sql::FILTRO, true},
    {"P.SEQUENCIAL_REGIAO_VENDA", sql::FILTRO, true},
}};

// The date each date type filters, at the level of the two branches.
constexpr std::array<std::string_view, 2> kColunasData = {"PEDIDO.DATA_EMISSAO", "PEDIDO.DATA_FATURAMENTO"};

bool e_like(std::string_view operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}

// A number column matched by a pattern is read as the user sees it: without
// a trailing decimal zero.
std::string como_texto(std::string_view coluna) {
    return "CAST(trim_scale(" + std::string(coluna) + ") AS text)";
}

std::string so_digitos(std::string_view texto) {
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9') digitos += c;
    return digitos;
}

}  // namespace

BuscaDigitacaoPedido::BuscaDigitacaoPedido(FiltrosBusca filtros) : filtros_(std::move(filtros)) {
    if (filtros_.campo < 0 || filtros_.campo >= static_cast<int>(CAMPOS_BUSCA.size()))
        throw EParametroBusca("Campo de pesquisa desconhecido.");
    if (std::find(OPERADORES_BUSCA.begin(), OPERADORES_BUSCA.end(), filtros_.operador) == OPERADORES_BUSCA.end())
        throw EParametroBusca("Operador de pesquisa desconhecido: \"" + filtros_.operador + "\".");
    if (filtros_.tipo_data < 0 || filtros_.tipo_data >= static_cast<int>(TIPOS_DATA.size()))
        throw EParametroBusca("Tipo de data desconhecido.");

    texto_ = rtl::Trim(filtros_.texto);
    if (texto_.empty()) return;  // no condition from the text
    if (filtros_.campo == cbEquipeVenda) texto_ = so_digitos(texto_);

    const ColunaBusca& alvo = kColunas[static_cast<std::size_t>(filtros_.campo)];
    marcador_ = std::string(alvo.marcador);
    const std::string_view op = filtros_.operador;
    if (e_like(op)) {
        const std::string coluna = alvo.coluna_numerica ? como_texto(alvo.coluna) : std::string(alvo.coluna);
        // The text's wildcards are the user's own; only the server's escape
        // character is doubled, so a typed backslash matches itself.
        const std::string texto = rtl::StringReplace(texto_, "\\", "\\\\");
        const std::string padrao = op == "Contendo"   ? "%" + texto + "%"
                                   : op == "Iniciado" ? texto + "%"
                                                      : "%" + texto;
        condicao_ = " AND " + coluna + " LIKE :VALOR_BUSCA ";
        valor_ = rtl::Variant(padrao);
        return;
    }
    if (!alvo.coluna_numerica) {
        condicao_ = " AND " + std::string(alvo.coluna) + " " + std::string(op) + " :VALOR_BUSCA ";
        valor_ = rtl::Variant(texto_);
        return;
    }
    double numero = 0;
    if (texto_.empty() || !rtl::TryStrToFloat(texto_, numero) || !std::isfinite(numero))
        throw EValorBusca("\"" + rtl::Trim(filtros_.texto) + "\" não é um número válido para pesquisar por " +
                          std::string(CAMPOS_BUSCA[static_cast<std::size_t>(filtros_.campo)]) + ".");
    condicao_ = " AND " + std::string(alvo.coluna) + " " + std::string(op) + " :VALOR_BUSCA ";
    valor_ = rtl::Variant(numero);
}

bool BuscaDigitacaoPedido::FiltraPeriodoESituacao() const {
    return texto_.empty() || (filtros_.campo != cbNumeroPedido && filtros_.campo != cbRomaneio);
}

void BuscaDigitacaoPedido::Aplica(data::TQuery& main_table, std::string_view sql_original) const {
    main_table.Close();
    main_table.SQL.SetText(sql_original);

    if (!condicao_.empty()) U_ZAVRO::SubstituiTextoSQL(main_table, marcador_, condicao_);

    std::vector<std::string_view> situacoes;
    if (FiltraPeriodoESituacao()) {
        const std::string coluna(kColunasData[static_cast<std::size_t>(filtros_.tipo_data)]);
        // The column stays bare so its index serves the period.
        U_ZAVRO::SubstituiTextoSQL(
            main_table, sql::FILTRO_DATA,
            " AND " + coluna + " >= CAST(:DATA AS date) AND " + coluna + " < CAST(:DATA_FINAL AS date) + 1 ");
        for (std::size_t i = 0; i < SITUACOES_BUSCA.size(); ++i)
            if (filtros_.situacoes[i]) situacoes.push_back(SITUACOES_BUSCA[i]);
        // None or all ticked: every situation is listed.
        if (situacoes.size() == SITUACOES_BUSCA.size()) situacoes.clear();
        if (!situacoes.empty()) {
            std::string lista;
            for (std::size_t i = 0; i < situacoes.size(); ++i)
                lista += (i ? ", :SITUACAO_" : ":SITUACAO_") + std::to_string(i + 1);
            U_ZAVRO::SubstituiTextoSQL(main_table, sql::FILTRO_SITUACAO, " AND P.SITUACAO_PED IN (" + lista + ") ");
        }
    }

    if (filtros_.codigo_empresa.is_clear())
        main_table.ParamByName("CODIGO_EMPRESA").Clear();
    else
        main_table.ParamByName("CODIGO_EMPRESA").AsFloat(filtros_.codigo_empresa.as_float());
    main_table.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").AsFloat(filtros_.somente_aguardando_liberacao ? 1 : 0);
    main_table.ParamByName("CONSULTA").AsFloat(filtros_.consulta ? 1 : 0);
    main_table.ParamByName("REGIAO_VENDA").AsFloat(0);
    main_table.ParamByName("CODIGO_EQUIPE_VENDA").AsFloat(0);
    main_table.ParamByName("DATA").AsDateTime(filtros_.data);
    main_table.ParamByName("DATA_FINAL").AsDateTime(filtros_.data_final);
    if (!condicao_.empty()) {
        if (valor_.type() == rtl::VarType::String) main_table.ParamByName("VALOR_BUSCA").AsString(valor_.as_string());
        else main_table.ParamByName("VALOR_BUSCA").AsFloat(valor_.as_float());
    }
    for (std::size_t i = 0; i < situacoes.size(); ++i)
        main_table.ParamByName("SITUACAO_" + std::to_string(i + 1)).AsString(situacoes[i]);
}

PeriodoBusca CalculaPeriodo(std::string_view periodo, rtl::TDateTime hoje, rtl::TDateTime data,
                            rtl::TDateTime data_final) {
    const rtl::TDateTime t = rtl::DateOf(hoje);
    // DayOfWeek counts from Sunday (1); a week here starts on Monday.
    const rtl::TDateTime segunda = t - ((rtl::DayOfWeek(t) + 5) % 7);
    const rtl::TDateTime inicio_mes = rtl::StartOfTheMonth(t);
    if (periodo == "Hoje") return {t, t};
    if (periodo == "Ontem") return {t - 1, t - 1};
    if (periodo == "Esta Semana") return {segunda, t};
    if (periodo == "Semana Passada") return {segunda - 7, segunda - 1};
    if (periodo == "Este Mês") return {inicio_mes, t};
    if (periodo == "Mês Passado") return {rtl::StartOfTheMonth(inicio_mes - 1), inicio_mes - 1};
    if (periodo == "Periodo Personalizado") return {data, data_final};
    throw EParametroBusca("Período de pesquisa desconhecido: \"" + std::string(periodo) + "\".");
}

}  // namespace pedidos
