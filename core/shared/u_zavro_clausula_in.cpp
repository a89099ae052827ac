// Key lists in ZAVRO.CLAUSULA_IN: a writer clears its key, then adds one row
// per value; readers filter with a sub-select on the key. The rows are
// private to the database session and are never committed here.
#include <cmath>
#include <optional>

#include "core/shared/server_text.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"

namespace U_ZAVRO {
namespace {

// The column a value of this type goes to; nullptr for the refused types.
const char* ColunaDoValor(rtl::VarType tipo) {
    switch (tipo) {
        case rtl::VarType::Integer:
        case rtl::VarType::Float:
        case rtl::VarType::Currency: return "NUMERO";
        case rtl::VarType::DateTime: return "DATA";
        case rtl::VarType::String: return "CARACTER";
        default: return nullptr;  // Boolean, Null, Empty, Blob
    }
}

// The column of the value, refusing a type the table cannot hold and a number
// or date that is not one (NaN, infinity): the server would store NaN and
// every later comparison with it would silently miss.
const char* ColunaValidada(const rtl::Variant& valor) {
    const char* coluna = ColunaDoValor(valor.type());
    if (!coluna) throw rtl::Exception("Tipo de dado inválido!");
    if (std::string_view(coluna) != "CARACTER" && !std::isfinite(valor.as_float()))
        throw rtl::Exception("Valor numérico inválido!");
    return coluna;
}

}  // namespace

void LimpaClausulaIn(std::int64_t Chave) {
    data::TQuery q;
    q.SQL.Add("DELETE FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").AsInteger(Chave);
    q.ExecSQL();
}

void InsereClausulaIn(std::int64_t Chave, const rtl::Variant& Valor) {
    const char* coluna = ColunaValidada(Valor);
    data::TQuery q;
    q.SQL.BeginUpdate();
    q.SQL.Add("INSERT INTO ZAVRO.CLAUSULA_IN ( CHAVE , ");
    q.SQL.Add(std::string(coluna) + " )");
    q.SQL.Add("VALUES ( :CHAVE , :DADOS )");
    q.SQL.EndUpdate();
    q.ParamByName("CHAVE").AsInteger(Chave);
    q.ParamByName("DADOS").AsString(detail::TextoParaServidor(Valor));
    q.ExecSQL();
}

void InsereClausulaIn(std::int64_t Chave, const std::vector<rtl::Variant>& Valores) {
    // One array per column, side by side: element i of each is value i (NULL
    // in the columns it does not go to), so unnest gives one row per value.
    std::vector<std::optional<std::string>> numeros, datas, caracteres;
    for (const rtl::Variant& valor : Valores) {
        const char* coluna = ColunaValidada(valor);
        const std::string texto = detail::TextoParaServidor(valor);
        const std::string_view nome(coluna);
        numeros.push_back(nome == "NUMERO" ? std::optional<std::string>(texto) : std::nullopt);
        datas.push_back(nome == "DATA" ? std::optional<std::string>(texto) : std::nullopt);
        caracteres.push_back(nome == "CARACTER" ? std::optional<std::string>(texto) : std::nullopt);
    }
    if (Valores.empty()) return;
    data::TQuery q;
    q.SQL.BeginUpdate();
    q.SQL.Add("INSERT INTO ZAVRO.CLAUSULA_IN ( CHAVE , NUMERO , DATA , CARACTER )");
    q.SQL.Add("SELECT :CHAVE , V.NUMERO , V.DATA , V.CARACTER");
    q.SQL.Add("  FROM unnest( :NUMEROS::numeric[] , :DATAS::timestamp(0)[] , :CARACTERES::varchar[] )");
    q.SQL.Add("       AS V ( NUMERO , DATA , CARACTER )");
    q.SQL.EndUpdate();
    q.ParamByName("CHAVE").AsInteger(Chave);
    q.ParamByName("NUMEROS").AsString(data::SqlArrayText(numeros));
    q.ParamByName("DATAS").AsString(data::SqlArrayText(datas));
    q.ParamByName("CARACTERES").AsString(data::SqlArrayText(caracteres));
    q.ExecSQL();
}

}  // namespace U_ZAVRO
