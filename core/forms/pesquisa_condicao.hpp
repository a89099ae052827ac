#pragma once
// The condition of the lookups' word search: which column, compared how, with
// which word. The column is written as a quoted identifier; the word never
// enters the SQL text, it travels as the text parameter :WordSearch.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/field_type.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

// The case options of the search panel.
enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

enum class TOperadorPesquisa { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
std::string TextoDoOperador(TOperadorPesquisa op);
std::optional<TOperadorPesquisa> OperadorDoTexto(std::string_view text);

// Name of the bound parameter that holds the search word.
inline constexpr const char* kParametroPalavra = "WordSearch";

// "name" with inner quotes doubled.
std::string IdentificadorSql(std::string_view name);

// The condition for a column of this type. Text columns follow the case
// option for every operator. Number and date columns are matched in their
// displayed text form (numbers with a decimal comma, dates day/month/year)
// by the pattern operators, and as numbers and dates by the comparisons,
// where upper or lower case means nothing. A date is compared as a
// timestamp without time zone: no session time zone can move it.
std::string CondicaoPesquisa(std::string_view coluna, data::FieldType tipo, TCaixaPesquisa caixa,
                             TOperadorPesquisa op);

// The word as it is bound: trimmed; for a number comparison a Brazilian
// number ("1.234,56") is rewritten the way the server reads numbers; for a
// date comparison a readable day/month/year (time optional) is rewritten in
// the ISO form, which the server reads alike under any date style.
std::string PalavraDaPesquisa(std::string_view palavra, data::FieldType tipo, TOperadorPesquisa op);

// A word a number or date comparison cannot take. The message names the
// column and what the word should have been.
class EPalavraInvalida : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Refuses, before anything reaches the server, a word that is no number for
// a number comparison or no date for a date comparison. The patterns take
// any word.
void VerificaPalavraDaPesquisa(std::string_view palavra, std::string_view coluna, data::FieldType tipo,
                               TOperadorPesquisa op);

}  // namespace formularios
