#include "core/forms/filtro_criterios.hpp"

#include <algorithm>

#include "core/forms/ordenacao_sql.hpp"
#include "core/forms/pesquisa_condicao.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

namespace {

enum class Valores { Um, Dois, Lista, Nenhum };

struct Operador {
    const char* nome;
    const char* comparacao;  // before the value(s)
    Valores valores;
    const char* antes = "";  // pattern around a text value
    const char* depois = "";
};

const Operador kOperadores[] = {
    {"CONTENDO", "LIKE", Valores::Um, "%", "%"},
    {"DENTRO", "IN", Valores::Lista},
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

const Operador* AchaOperador(const std::string& texto) {
    const std::string nome = rtl::Trim(texto);
    for (const auto& op : kOperadores)
        if (rtl::SameText(nome, op.nome)) return &op;
    return nullptr;
}

const TCampoFiltro* AchaCampo(const std::vector<TCampoFiltro>& campos, const std::string& texto) {
    const std::string nome = rtl::Trim(texto);
    for (const auto& campo : campos)
        if (rtl::SameText(nome, campo.nome)) return &campo;
    return nullptr;
}

bool EhTexto(data::FieldType tipo) { return tipo == data::FieldType::String || tipo == data::FieldType::Memo; }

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
            p.valor = std::string(op.antes) + valor + op.depois;
        } else {
            // Numbers as the user writes them ("1.234,56") reach the server
            // in its own notation; anything else the server judges.
            p.valor = PalavraDaPesquisa(valor, campo.tipo, TOperadorPesquisa::Igual);
        }
        parametros.push_back(std::move(p));
        return ":" + parametros.back().nome;
    }

    std::vector<TParametroFiltro> parametros;

private:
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

std::string Comparacao(Montador& montador, const TCampoFiltro& campo, const Operador& op, const TCriterio& c) {
    std::string texto = IdentificadorSql(campo.nome) + " " + op.comparacao;
    switch (op.valores) {
        case Valores::Nenhum: break;
        case Valores::Um: texto += " " + montador.Parametro(campo, op, c.valor1); break;
        case Valores::Dois:
            texto += " " + montador.Parametro(campo, op, c.valor1);
            texto += " AND " + montador.Parametro(campo, op, c.valor2);
            break;
        case Valores::Lista: {
            std::string lista;
            for (const auto& elemento : rtl::SplitString(c.valor1, ',')) {
                if (!lista.empty()) lista += ", ";
                lista += montador.Parametro(campo, op, elemento);
            }
            texto += " (" + lista + ")";
            break;
        }
    }
    return texto;
}

std::string Conector(const TCriterio& c, bool primeiro) {
    if (primeiro) return "";
    const std::string conector = rtl::Trim(c.conector);
    if (rtl::SameText(conector, "E")) return "AND ";
    if (rtl::SameText(conector, "OU")) return "OR ";
    throw ECriterioInvalido("conector desconhecido: " + conector);
}

void CortaAPartirDe(rtl::TStringList& linhas, int inicio) {
    while (static_cast<int>(linhas.Count()) > inicio) linhas.Delete(linhas.Count() - 1);
}

}  // namespace

const std::vector<std::string>& OperadoresFiltro() {
    static const std::vector<std::string> nomes = [] {
        std::vector<std::string> v;
        for (const auto& op : kOperadores) v.emplace_back(op.nome);
        return v;
    }();
    return nomes;
}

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
    if (condicoes.empty()) {
        filtro.linhasTeste.Add("WHERE 1 = 0");
    } else {
        filtro.linhas.Add(kClausulaWhere);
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
    filtro.linhas.AddStrings(ordem);
    filtro.parametros = std::move(montador.parametros);
    return filtro;
}

}  // namespace formularios
