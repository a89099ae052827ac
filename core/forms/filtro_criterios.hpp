#pragma once
// The ad-hoc filter of the list screens: criteria (connector, field,
// operator, values) turned into a WHERE section of the screen's SQL.
//
// A field is accepted only when it is one of the query's own fields and is
// written as a quoted identifier in the server's spelling; every value
// travels as a bound parameter, never inside the SQL text.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/data/field_type.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/string_list.hpp"
#include "platform/rtl/variant.hpp"

namespace formularios {

struct TCriterio {
    std::string conector;  // "E" or "OU"; ignored on the first criterion
    std::string campo;
    std::string operador;
    std::string valor1;
    std::string valor2;
};

struct TCampoFiltro {
    std::string nome;
    data::FieldType tipo = data::FieldType::String;
};

// A value for the built SQL: a date goes typed, anything else as text the
// server converts to the column's type.
struct TParametroFiltro {
    std::string nome;
    rtl::Variant valor;
    bool data = false;
};

struct TFiltroMontado {
    rtl::TStringList linhas;       // the query's new SQL, ORDER BY section included
    rtl::TStringList linhasTeste;  // the same criteria with an always-false condition, no ORDER BY
    std::vector<TParametroFiltro> parametros;
};

// The twelve operators in the order the dialog lists them (sorted).
const std::vector<std::string>& OperadoresFiltro();
const std::vector<std::string>& ConectoresFiltro();  // "E", "OU"

inline constexpr const char* kMensagemDataInvalida = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
inline constexpr const char* kMensagemErroCriterio = "Erro no Critério de Seleção!";

// A date value that cannot be read.
class EDataInvalida : public rtl::Exception {
public:
    EDataInvalida() : rtl::Exception(kMensagemDataInvalida) {}
};
// The most values a DENTRO list takes: bound as one array, a longer list
// costs the server little, but no one checks ten thousand codes by eye.
inline constexpr std::size_t kMaximoValoresDentro = 10000;

// A DENTRO list longer than kMaximoValoresDentro.
class EListaDentroLonga : public rtl::Exception {
public:
    explicit EListaDentroLonga(std::size_t valores);
};

// A criterion that names no field of the query, an unknown operator or
// connector.
class ECriterioInvalido : public rtl::Exception {
public:
    explicit ECriterioInvalido(const std::string& detalhe)
        : rtl::Exception(kMensagemErroCriterio), detalhe_(detalhe) {}
    const std::string& Detalhe() const { return detalhe_; }

private:
    std::string detalhe_;
};

// Builds the filter over sql (the query's current lines): removes a previous
// filter (from the last WHERE marker on), keeps the ORDER BY section at the
// end, adds one line per criterion. Parameter names avoid the names in
// parametrosExistentes. The pattern operators take a typed backslash
// literally; a DENTRO list is one array parameter compared with "= ANY".
// Throws EDataInvalida, EListaDentroLonga or ECriterioInvalido.
TFiltroMontado MontaFiltro(const rtl::TStringList& sql, const std::vector<TCriterio>& criterios,
                           const std::vector<TCampoFiltro>& campos,
                           const std::vector<std::string>& parametrosExistentes);

}  // namespace formularios
