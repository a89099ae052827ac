/*
 * Turns a search choice into a SQL condition and the word to bind to it. CondicaoPesquisa builds
 * the text, PalavraDaPesquisa prepares the word and VerificaPalavraDaPesquisa throws on a word the
 * comparison cannot read. All three branch on the same operator table and type tests, so they must
 * be called with the same type and operator. The check belongs before the query is opened, since
 * the casts in the condition fail on the server for an unreadable word.
 */
#include "core/forms/pesquisa_condicao.hpp"

#include <array>

#include "platform/data/params.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

namespace {

struct OperadorInfo {
    TOperadorPesquisa op;
    const char* texto;
    // Being null is what marks a pattern operator throughout this code, so a new comparison needs
    // its SQL text here to be treated as one.
    const char* sql;  // comparison operator; nullptr for the patterns
};

constexpr std::array<OperadorInfo, 9> kOperadores{{
    {TOperadorPesquisa::Iniciado, "Iniciado", nullptr},
    {TOperadorPesquisa::Finalizado, "Finalizado", nullptr},
    {TOperadorPesquisa::Contendo, "Contendo", nullptr},
    {TOperadorPesquisa::Igual, "=", "="},
    {TOperadorPesquisa::Menor, "<", "<"},
    {TOperadorPesquisa::MenorIgual, "<=", "<="},
    {TOperadorPesquisa::Maior, ">", ">"},
    {TOperadorPesquisa::MaiorIgual, ">=", ">="},
    {TOperadorPesquisa::Diferente, "<>", "<>"},
}};

const OperadorInfo& Info(TOperadorPesquisa op) {
    for (const auto& info : kOperadores)
        if (info.op == op) return info;
    // A value outside the table is handled as Iniciado, so callers get a valid entry for any
    // input.
    return kOperadores[0];
}

bool EhNumero(data::FieldType tipo) {
    return tipo == data::FieldType::Float || tipo == data::FieldType::Integer || tipo == data::FieldType::Currency;
}

bool EhData(data::FieldType tipo) { return tipo == data::FieldType::DateTime; }

// The column as the user reads it in the grid.
std::string ColunaComoTexto(const std::string& coluna, data::FieldType tipo) {
    // 1234.50 reads as "1234,5": trim_scale drops the trailing zeros before the point becomes a
    // comma.
    if (EhNumero(tipo)) return "replace(trim_scale((" + coluna + ")::numeric)::text, '.', ',')";
    if (EhData(tipo)) return "to_char(" + coluna + ", 'DD/MM/YYYY')";
    if (tipo == data::FieldType::String || tipo == data::FieldType::Memo) return coluna;
    return "(" + coluna + ")::text";
}

// How many ASCII digits run from `pos` on.
std::size_t Digitos(std::string_view texto, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < texto.size() && texto[pos + n] >= '0' && texto[pos + n] <= '9') ++n;
    return n;
}

// A number as the user types it here: an optional minus, the whole part
// plain or grouped by thousands with dots ("1.234.567"), and an optional
// comma with decimals.
bool EhNumeroBrasileiro(std::string_view texto) {
    std::size_t pos = texto.starts_with('-') ? 1 : 0;
    const std::size_t inteiro = Digitos(texto, pos);
    if (inteiro == 0) return false;
    pos += inteiro;
    if (pos < texto.size() && texto[pos] == '.') {
        // Grouping dots allow at most three digits before the first one, so "1234.567" is refused
        // here.
        if (inteiro > 3) return false;
        while (pos < texto.size() && texto[pos] == '.') {
            if (Digitos(texto, pos + 1) != 3) return false;
            // Skips the dot and its three digits. In "1.234,56" pos goes from 1 to 5, the comma
            // part takes it to 8, and that equals the length, so the number is accepted.
            pos += 4;
        }
    }
    if (pos < texto.size() && texto[pos] == ',') {
        const std::size_t decimais = Digitos(texto, pos + 1);
        if (decimais == 0) return false;
        pos += 1 + decimais;
    }
    return pos == texto.size();
}

// A number as the server writes it: optional sign, digits with an optional
// point (either side may be empty, not both) and an optional exponent.
bool EhNumeroDoServidor(std::string_view texto) {
    std::size_t pos = texto.starts_with('+') || texto.starts_with('-') ? 1 : 0;
    const std::size_t inteiro = Digitos(texto, pos);
    pos += inteiro;
    std::size_t fracao = 0;
    if (pos < texto.size() && texto[pos] == '.') {
        fracao = Digitos(texto, pos + 1);
        pos += 1 + fracao;
    }
    // ".5" and "5." pass, a lone "." or a bare sign does not.
    if (inteiro == 0 && fracao == 0) return false;
    if (pos < texto.size() && (texto[pos] == 'e' || texto[pos] == 'E')) {
        ++pos;
        if (pos < texto.size() && (texto[pos] == '+' || texto[pos] == '-')) ++pos;
        const std::size_t expoente = Digitos(texto, pos);
        if (expoente == 0) return false;
        pos += expoente;
    }
    return pos == texto.size();
}

// A day in the short date format, with or without a time; a time alone is
// no date.
bool LeData(const std::string& texto, rtl::TDateTime& momento) {
    rtl::TDateTime so_hora = 0;
    // The time test comes first and stops the evaluation, so momento is not written for a lone
    // time such as "10:30".
    return !rtl::TryStrToTime(texto, so_hora) && rtl::TryStrToDateTime(texto, momento);
}

}  // namespace

std::string TextoDoOperador(TOperadorPesquisa op) { return Info(op).texto; }

std::optional<TOperadorPesquisa> OperadorDoTexto(std::string_view text) {
    for (const auto& info : kOperadores)
        if (text == info.texto) return info.op;
    return std::nullopt;
}

std::string IdentificadorSql(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        // The quote is added once here and once below, so a"b comes out as "a""b" and cannot end
        // the identifier early.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CondicaoPesquisa(std::string_view coluna, data::FieldType tipo, TCaixaPesquisa caixa,
                             TOperadorPesquisa op) {
    const std::string nome = IdentificadorSql(coluna);
    const std::string palavra = std::string("CAST(:") + kParametroPalavra + " AS text)";
    const OperadorInfo& info = Info(op);

    // Comparing as numbers keeps 10 above 9, which a text comparison would reverse. The column
    // stays bare, without the conversion to text that the patterns need.
    if (info.sql && EhNumero(tipo)) return nome + " " + info.sql + " CAST(:" + kParametroPalavra + " AS numeric)";
    if (info.sql && EhData(tipo)) return nome + " " + info.sql + " CAST(:" + kParametroPalavra + " AS timestamp)";

    // Reached by every pattern and by comparisons on the remaining types. Both sides get the same
    // case function, since folding only one would make equal words differ.
    std::string lado_coluna = ColunaComoTexto(nome, tipo);
    std::string lado_palavra = palavra;
    if (caixa == TCaixaPesquisa::Maiusculas) {
        lado_coluna = "upper(" + lado_coluna + ")";
        lado_palavra = "upper(" + lado_palavra + ")";
    } else if (caixa == TCaixaPesquisa::Minusculas) {
        lado_coluna = "lower(" + lado_coluna + ")";
        lado_palavra = "lower(" + lado_palavra + ")";
    }
    if (info.sql) return lado_coluna + " " + info.sql + " " + lado_palavra;

    // No escape character: the word's backslashes are plain characters.
    switch (op) {
        // For a text column nome with Maiusculas this gives upper("nome") LIKE
        // upper(CAST(:WordSearch AS text)) || '%' ESCAPE ''. The percent sign is joined in SQL, so
        // the bound word stays as the user gave it.
        case TOperadorPesquisa::Iniciado: return lado_coluna + " LIKE " + lado_palavra + " || '%' ESCAPE ''";
        case TOperadorPesquisa::Finalizado: return lado_coluna + " LIKE '%' || " + lado_palavra + " ESCAPE ''";
        default: return lado_coluna + " LIKE '%' || " + lado_palavra + " || '%' ESCAPE ''";
    }
}

std::string PalavraDaPesquisa(std::string_view palavra, data::FieldType tipo, TOperadorPesquisa op) {
    std::string word = rtl::Trim(std::string(palavra));
    // A pattern compares with displayed text, so the word is only trimmed and keeps its commas and
    // dots.
    if (!Info(op).sql) return word;
    if (EhData(tipo)) {
        rtl::TDateTime momento = 0;
        // An unreadable date is passed on unchanged; refusing it is left to
        // VerificaPalavraDaPesquisa.
        return LeData(word, momento) ? data::DateTimeToSqlText(momento) : word;
    }
    if (!EhNumero(tipo) || !EhNumeroBrasileiro(word)) return word;  // the server judges the rest
    std::string plain;
    // "1.234,56" becomes "1234.56". "1.234" counts as grouped and becomes "1234", while "12.5"
    // fails the Brazilian test above and is bound unchanged, as twelve and a half.
    for (char c : word) {
        if (c == '.') continue;
        plain += c == ',' ? '.' : c;
    }
    return plain;
}

void VerificaPalavraDaPesquisa(std::string_view palavra, std::string_view coluna, data::FieldType tipo,
                               TOperadorPesquisa op) {
    if (!Info(op).sql) return;
    const std::string word = rtl::Trim(std::string(palavra));
    const std::string inicio = "Valor inválido para a coluna \"" + std::string(coluna) + "\": \"" + word + "\"";
    if (EhNumero(tipo)) {
        // Either notation will do, because PalavraDaPesquisa rewrites the Brazilian one and passes
        // the server's own through. An empty word satisfies neither and is refused.
        if (!EhNumeroBrasileiro(word) && !EhNumeroDoServidor(word))
            throw EPalavraInvalida(inicio + " não é um número (numeric).");
    } else if (EhData(tipo)) {
        rtl::TDateTime momento = 0;
        if (!LeData(word, momento)) throw EPalavraInvalida(inicio + " não é uma data (DD/MM/AAAA).");
    }
}

}  // namespace formularios
