#pragma once
// A statement given its text and its values by name, then opened or run: the
// steps every one-off statement of the sales screens takes. Every value is a
// parameter, never pasted into the text. A value travels as the typed setter
// of its variant's type sends it: text, integer, number, date
// (rtl::Variant::FromDateTime), bytes (rtl::Variant::FromBlob) or null
// (rtl::Variant::Null()).
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/variant.hpp"

namespace vendas {

struct ValorSql {
    std::string_view nome;
    rtl::Variant valor;
};

inline void Prepara(data::TQuery& consulta, std::string_view sql, std::initializer_list<ValorSql> valores) {
    consulta.SQL.SetText(sql);
    for (const ValorSql& v : valores) consulta.ParamByName(v.nome).Value(v.valor);
}

// Opens the statement: the query holds its rows.
inline data::TQuery& Abre(data::TQuery& consulta, std::string_view sql, std::initializer_list<ValorSql> valores) {
    Prepara(consulta, sql, valores);
    consulta.Open();
    return consulta;
}

// Runs the statement; the number of rows it touched.
inline long long Executa(data::TQuery& comando, std::string_view sql, std::initializer_list<ValorSql> valores) {
    Prepara(comando, sql, valores);
    return comando.ExecSQL();
}

// Numbers bound together as one parameter that the statement reads as
// CAST(:X AS numeric[]): the array's text, "{1,2,3}" ("{}" for none).
template <class Numeros>
std::string ArrayDeNumeros(const Numeros& numeros) {
    std::string texto = "{";
    for (double numero : numeros) {
        if (texto.size() > 1) texto += ',';
        texto += data::NumberToSqlText(numero);
    }
    texto += '}';
    return texto;
}

}  // namespace vendas
