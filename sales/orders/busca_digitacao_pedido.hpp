#pragma once
// The order list's search: the typed text, the period and the situation boxes
// turned into conditions of the header query (MainTable), every value bound.
//
// The whole search is checked when it is built, before the query is touched:
// an unknown field, operator or date type is refused, and a text that must be
// a number and is not gives a clear error, so a refused search leaves the
// listed orders as they were.
#include <array>
#include <string>
#include <string_view>

#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/variant.hpp"

namespace data {
class TQuery;
}

namespace pedidos {

// Items of the search field combo, in order.
inline constexpr std::array<std::string_view, 7> CAMPOS_BUSCA = {
    "Número Pedido", "Categoria", "Romaneio", "Cliente", "CNPJ/CPF Cliente", "Equipe de Venda", "Região de Venda"};
enum CampoBusca : int {
    cbNumeroPedido = 0,
    cbCategoria = 1,
    cbRomaneio = 2,
    cbCliente = 3,
    cbCnpjCpfCliente = 4,
    cbEquipeVenda = 5,
    cbRegiaoVenda = 6,
};

// The only operators a search accepts.
inline constexpr std::array<std::string_view, 9> OPERADORES_BUSCA = {
    "=", "<", "<=", ">", ">=", "<>", "Contendo", "Iniciado", "Finalizado"};

// Items of the date type combo: "Emitidos" (emission date), "Faturados"
// (invoicing date).
inline constexpr std::array<std::string_view, 2> TIPOS_DATA = {"Emitidos", "Faturados"};

// The situation boxes in the order the list reads them, and the situation
// each one selects.
inline constexpr std::array<std::string_view, 8> SITUACOES_BUSCA = {
    "Incompleto", "Pendente", "Expedido", "Em Expedição", "Aprovado", "Cancelado", "Faturado", "Reprovado"};

// A field, operator, date type or period the search does not know.
class EParametroBusca : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// A search text that must be a number and is not.
class EValorBusca : public rtl::EConvertError {
public:
    using rtl::EConvertError::EConvertError;
};

// What the user chose on the list's search controls.
struct FiltrosBusca {
    int campo = cbNumeroPedido;       // item of the field combo
    std::string operador = "=";       // one of OPERADORES_BUSCA
    std::string texto;                // the typed search text
    int tipo_data = 0;                // item of TIPOS_DATA
    rtl::TDateTime data = 0;          // first day of the period
    rtl::TDateTime data_final = 0;    // last day of the period
    std::array<bool, 8> situacoes{};  // ticked boxes, in SITUACOES_BUSCA order
    bool somente_aguardando_liberacao = false;
    bool consulta = false;            // the list was opened for consultation
    rtl::Variant codigo_empresa;      // the company of the company combo
};

class BuscaDigitacaoPedido {
public:
    // Checks every choice; throws EParametroBusca or EValorBusca.
    explicit BuscaDigitacaoPedido(FiltrosBusca filtros);

    // The marker the search text's condition replaces, and the condition
    // (empty when the text is blank).
    const std::string& Marcador() const { return marcador_; }
    const std::string& Condicao() const { return condicao_; }
    // The value the condition binds as :VALOR_BUSCA.
    const rtl::Variant& Valor() const { return valor_; }
    // False when the order number or the load list was typed: that search
    // reaches the order whatever its date and situation.
    bool FiltraPeriodoESituacao() const;

    // Puts the header query back to its pristine text (closing it), writes
    // every condition at its markers and binds every parameter. Does not
    // open the query.
    void Aplica(data::TQuery& main_table, std::string_view sql_original) const;

private:
    FiltrosBusca filtros_;
    std::string texto_;  // the text as searched (trimmed; digits only for the sales team)
    std::string marcador_;
    std::string condicao_;
    rtl::Variant valor_;
};

// A period of the period combo, from the server's date (today): the first and
// the last day. Weeks start on Monday. "Periodo Personalizado" takes the
// typed dates. Throws EParametroBusca for any other text.
inline constexpr std::array<std::string_view, 7> PERIODOS_BUSCA = {
    "Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado", "Periodo Personalizado"};
struct PeriodoBusca {
    rtl::TDateTime data;
    rtl::TDateTime data_final;
};
PeriodoBusca CalculaPeriodo(std::string_view periodo, rtl::TDateTime hoje, rtl::TDateTime data,
                            rtl::TDateTime data_final);

}  // namespace pedidos
