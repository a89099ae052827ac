/*
 * Turns the user's criteria into the lines of a WHERE section and the parameters that carry their
 * values. MontaFiltro cuts an earlier filter from a copy of the query and sets the ORDER BY lines
 * aside, then looks up the field and operator of each criterion and lets Comparacao write the
 * condition. Comparacao asks Montador for the parameters, which gathers them as the text grows, so
 * each name in the text has its entry in the result. Two texts share those parameters: one to run
 * and one that fetches no rows. A bad criterion throws, so no partial filter is returned.
 */
#include "core/forms/filtro_criterios.hpp"

#include <algorithm>

#include "core/forms/ordenacao_sql.hpp"
#include "core/forms/pesquisa_condicao.hpp"
#include "platform/data/params.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

namespace {

// How many values an operator reads from the criterion; Comparacao picks the shape of the
// condition by it.
enum class Valores { Um, Dois, Lista, Nenhum };

struct Operador {
    const char* nome;
    const char* comparacao;  // before the value(s)
    Valores valores;
    const char* antes = "";  // pattern around a text value
    const char* depois = "";
};

// No escape character in the patterns: a typed backslash is a backslash.
constexpr const char* kSemEscape = " ESCAPE ''";

// OperadoresFiltro hands out the names in this order, so a new row belongs at its sorted place.
// The patterns wrap the bound value, not the SQL: "abc" is bound as "%abc%" for CONTENDO and as
// "abc%" for INICIADO.
const Operador kOperadores[] = {
    {"CONTENDO", "LIKE", Valores::Um, "%", "%"},
    {"DENTRO", "= ANY", Valores::Lista},
    {"DIFERENTE", "<>", Valores::Um},
    {"ENTRE", "BETWEEN", Valores::Dois},
    {"FINALIZADO", "LIKE", Valores::Um, "%", ""},
    {"IGUAL", "=", Valores::Um},
    {"INICIADO", "LIKE", Valores::Um, "", "%"},
    {"MAIOR", ">", Valores::Um},
    {"MAIOR IGUAL", ">=", Valores::Um},
    {"MENOR", "<", Valores::Um},
    {"MENOR IGUAL", "<=", Valores::Um},
    {"NULO", "IS NULL", Valores::Nenhum},
};

// The whole name has to match, without regard to case, so "MAIOR" is never taken for "MAIOR
// IGUAL". The pointer leads into the constant table and stays valid.
const Operador* AchaOperador(const std::string& texto) {
    const std::string nome = rtl::Trim(texto);
    for (const auto& op : kOperadores)
        if (rtl::SameText(nome, op.nome)) return &op;
    return nullptr;
}

// The pointer leads into campos and is good only while that vector is unchanged. Of two fields
// with the same name the first wins.
const TCampoFiltro* AchaCampo(const std::vector<TCampoFiltro>& campos, const std::string& texto) {
    const std::string nome = rtl::Trim(texto);
    for (const auto& campo : campos)
        if (rtl::SameText(nome, campo.nome)) return &campo;
    return nullptr;
}

bool EhTexto(data::FieldType tipo) { return tipo == data::FieldType::String || tipo == data::FieldType::Memo; }

bool EhNumero(data::FieldType tipo) {
    return tipo == data::FieldType::Float || tipo == data::FieldType::Integer || tipo == data::FieldType::Currency;
}

// The array type a DENTRO list is read as; empty: the column's own, which
// the server takes from the comparison.
std::string TipoDaLista(data::FieldType tipo) {
    // The list is bound as text, so the SQL has to name the array type. One numeric type serves
    // integers and decimals alike.
    if (EhTexto(tipo)) return "text[]";
    if (EhNumero(tipo)) return "numeric[]";
    if (tipo == data::FieldType::DateTime) return "timestamp[]";
    return "";
}

// One element of an array literal, always quoted: inside the quotes only a
// quote and a backslash need one, and nothing an element holds (a blank, a
// brace, the word NULL) means anything else. Only an unquoted NULL is null.
void AcrescentaElemento(std::string& literal, std::string_view elemento) {
    literal += '"';
    for (char c : elemento) {
        // The element a"b is written as "a\"b".
        if (c == '"' || c == '\\') literal += '\\';
        literal += c;
    }
    literal += '"';
}

// Empty parts count too: "a,,b" has three elements and an empty text has one.
std::size_t ContaElementos(std::string_view lista) {
    return static_cast<std::size_t>(std::count(lista.begin(), lista.end(), ',')) + 1;
}

// Numbers and collects the parameters of one filter. It keeps only a reference to the existing
// names, so that vector must outlive it.
class Montador {
public:
    explicit Montador(const std::vector<std::string>& existentes) : existentes_(existentes) {}

    // ":NAME" of a new parameter holding the value as the field's type wants it.
    std::string Parametro(const TCampoFiltro& campo, const Operador& op, const std::string& texto) {
        TParametroFiltro p;
        p.nome = NovoNome();
        const std::string valor = rtl::Trim(texto);
        if (campo.tipo == data::FieldType::DateTime) {
            rtl::TDateTime dia = 0;
            if (!rtl::TryStrToDate(valor, dia)) throw EDataInvalida();
            p.valor = rtl::Variant::FromDateTime(dia);
            p.data = true;
        } else if (EhTexto(campo.tipo)) {
            // Only text values get the operator's pattern; dates and numbers are bound without it.
            p.valor = std::string(op.antes) + valor + op.depois;
        } else {
            // Numbers as the user writes them ("1.234,56") reach the server
            // in its own notation; anything else the server judges.
            p.valor = PalavraDaPesquisa(valor, campo.tipo, TOperadorPesquisa::Igual);
        }
        // p is moved from here, so the name is read back from the stored entry.
        parametros.push_back(std::move(p));
        return ":" + parametros.back().nome;
    }

    // ":NAME" of one new parameter holding the whole comma-separated list as
    // an array literal, each element read as Parametro reads a value.
    std::string Lista(const TCampoFiltro& campo, const std::string& texto) {
        // Counted before anything is built, so a list that is too long is refused without the cost
        // of converting it.
        const std::size_t quantos = ContaElementos(texto);
        if (quantos > kMaximoValoresDentro) throw EListaDentroLonga(quantos);
        std::string literal = "{";
        // Room for two quotes and a comma per element plus the braces: "a,b" reserves 3 + 6 + 2 =
        // 11 characters and {"a","b"} takes 9. Escapes may still make it grow.
        literal.reserve(texto.size() + 3 * quantos + 2);
        std::size_t inicio = 0;
        for (std::size_t i = 0; i < quantos; ++i) {
            // The last element has no comma after it, so the end of the text stands in for the
            // failed search. For "a,b" the ends are 1 and 3; for "a," the second element is empty.
            const std::size_t fim = std::min(texto.find(',', inicio), texto.size());
            const std::string valor = rtl::Trim(std::string_view(texto).substr(inicio, fim - inicio));
            inicio = fim + 1;
            if (i > 0) literal += ',';
            // An empty date is not turned into NULL: it goes through the date reading below, as a
            // single date value does.
            if (valor.empty() && campo.tipo != data::FieldType::DateTime) {
                literal += "NULL";  // an empty value is NULL, as a single one is bound
            } else if (campo.tipo == data::FieldType::DateTime) {
                rtl::TDateTime dia = 0;
                if (!rtl::TryStrToDate(valor, dia)) throw EDataInvalida();
                // Inside the array a date has to be text, unlike a single date, which is bound
                // typed.
                AcrescentaElemento(literal, data::DateTimeToSqlText(dia));
            } else if (EhTexto(campo.tipo)) {
                AcrescentaElemento(literal, valor);
            } else {
                AcrescentaElemento(literal, PalavraDaPesquisa(valor, campo.tipo, TOperadorPesquisa::Igual));
            }
        }
        literal += '}';
        // The data flag stays false even for a list of dates, since the value bound is the
        // literal's text.
        TParametroFiltro p;
        p.nome = NovoNome();
        p.valor = std::move(literal);
        parametros.push_back(std::move(p));
        return ":" + parametros.back().nome;
    }

    std::vector<TParametroFiltro> parametros;

private:
    // The counter never goes back, so names do not repeat within one filter. If CRITERIO_FILTRO_1
    // already exists in any case, the first name given is CRITERIO_FILTRO_2.
    std::string NovoNome() {
        for (;;) {
            std::string nome = "CRITERIO_FILTRO_" + std::to_string(++contador_);
            auto igual = [&](const std::string& e) { return rtl::SameText(e, nome); };
            if (std::none_of(existentes_.begin(), existentes_.end(), igual)) return nome;
        }
    }
    const std::vector<std::string>& existentes_;
    int contador_ = 0;
};

// Writes one condition without its connector. INICIADO with "Jo" on a text field gives the quoted
// field followed by LIKE :CRITERIO_FILTRO_1 ESCAPE '', with "Jo%" in the parameter.
std::string Comparacao(Montador& montador, const TCampoFiltro& campo, const Operador& op, const TCriterio& c) {
    std::string texto = IdentificadorSql(campo.nome) + " " + op.comparacao;
    switch (op.valores) {
        case Valores::Nenhum: break;
        case Valores::Um:
            texto += " " + montador.Parametro(campo, op, c.valor1);
            if (*op.antes || *op.depois) texto += kSemEscape;
            break;
        case Valores::Dois:
            texto += " " + montador.Parametro(campo, op, c.valor1);
            // The values keep the order they were given in, and BETWEEN matches nothing when the
            // first is the greater.
            texto += " AND " + montador.Parametro(campo, op, c.valor2);
            break;
        case Valores::Lista: {
            // The whole list is one array parameter: one statement text
            // whatever its length.
            const std::string parametro = montador.Lista(campo, c.valor1);
            const std::string tipo = TipoDaLista(campo.tipo);
            // A numeric field gives = ANY(CAST(:CRITERIO_FILTRO_1 AS numeric[])).
            texto += tipo.empty() ? "(" + parametro + ")" : "(CAST(" + parametro + " AS " + tipo + "))";
            break;
        }
    }
    return texto;
}

// The first criterion's connector is not even checked, so it may hold anything.
std::string Conector(const TCriterio& c, bool primeiro) {
    if (primeiro) return "";
    const std::string conector = rtl::Trim(c.conector);
    if (rtl::SameText(conector, "E")) return "AND ";
    if (rtl::SameText(conector, "OU")) return "OR ";
    throw ECriterioInvalido("conector desconhecido: " + conector);
}

// Deletes from the end, so the lines before inicio keep their indexes.
void CortaAPartirDe(rtl::TStringList& linhas, int inicio) {
    while (static_cast<int>(linhas.Count()) > inicio) linhas.Delete(linhas.Count() - 1);
}

}  // namespace

EListaDentroLonga::EListaDentroLonga(std::size_t valores)
    : rtl::Exception("A lista do operador DENTRO tem " + rtl::FormatFloat("#,##0", static_cast<double>(valores)) +
                     " valores; o filtro aceita até " +
                     rtl::FormatFloat("#,##0", static_cast<double>(kMaximoValoresDentro)) +
                     ". Divida a lista em mais de um critério.") {}

const std::vector<std::string>& OperadoresFiltro() {
    static const std::vector<std::string> nomes = [] {
        std::vector<std::string> v;
        for (const auto& op : kOperadores) v.emplace_back(op.nome);
        return v;
    }();
    return nomes;
}

// Conector accepts these same two words; a new one has to be added in both places.
const std::vector<std::string>& ConectoresFiltro() {
    static const std::vector<std::string> conectores{"E", "OU"};
    return conectores;
}

TFiltroMontado MontaFiltro(const rtl::TStringList& sql, const std::vector<TCriterio>& criterios,
                           const std::vector<TCampoFiltro>& campos,
                           const std::vector<std::string>& parametrosExistentes) {
    rtl::TStringList base;
    base.Assign(sql);
    rtl::TStringList ordem;
    if (int linha = UltimaLinhaComMarca(base, kClausulaOrderBy); linha > 0) {
        for (std::size_t i = static_cast<std::size_t>(linha); i < base.Count(); ++i) ordem.Add(base.Strings(i));
        CortaAPartirDe(base, linha);
    }
    if (int linha = UltimaLinhaComMarca(base, kClausulaWhere); linha > 0) CortaAPartirDe(base, linha);

    Montador montador(parametrosExistentes);
    std::vector<std::string> condicoes;
    for (std::size_t i = 0; i < criterios.size(); ++i) {
        const TCriterio& c = criterios[i];
        // The name written into the SQL is the one from campos, not the text of the criterion.
        const TCampoFiltro* campo = AchaCampo(campos, c.campo);
        if (!campo) throw ECriterioInvalido("campo desconhecido: " + c.campo);
        const Operador* op = AchaOperador(c.operador);
        if (!op) throw ECriterioInvalido("operador desconhecido: " + c.operador);
        const std::string conector = Conector(c, i == 0);
        condicoes.push_back(conector + Comparacao(montador, *campo, *op, c));
    }

    TFiltroMontado filtro;
    filtro.linhas.Assign(base);
    filtro.linhasTeste.Assign(base);
    // With no criteria the query simply loses its earlier filter, and the test text gets a false
    // condition of its own.
    if (condicoes.empty()) {
        filtro.linhasTeste.Add("WHERE 1 = 0");
    } else {
        filtro.linhas.Add(kClausulaWhere);
        // WHERE stands on its own line, so each criterion takes exactly one line and the first one
        // follows without a connector.
        filtro.linhas.Add("WHERE ");
        filtro.linhasTeste.Add(kClausulaWhere);
        // Grouped so that no OR among the criteria can make the test fetch rows.
        filtro.linhasTeste.Add("WHERE (");
        for (const auto& condicao : condicoes) {
            filtro.linhas.Add(condicao);
            filtro.linhasTeste.Add(condicao);
        }
        filtro.linhasTeste.Add(") AND 1 = 0");
    }
    // The ordering goes back after the new conditions, where SQL requires it; the test text does
    // without it.
    filtro.linhas.AddStrings(ordem);
    filtro.parametros = std::move(montador.parametros);
    return filtro;
}

}  // namespace formularios
