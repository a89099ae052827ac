// Single-value and single-row lookups, and the active flags of categories
// and entities.
#include "core/shared/server_text.hpp"
#include "core/shared/sql_names.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/strutils.hpp"

namespace U_ZAVRO {
namespace {

// "SELECT Campos FROM Tabela WHERE Chave = :1" and, with a condition, a
// second line "AND (Condicao)"; the condition's own values are bound.
void MontaBusca(data::TQuery& q, std::string_view Tabela, std::string_view Campos, std::string_view Chave,
                std::string_view Condicao, const ParametrosCondicao& Parametros) {
    // All the checks come before the first change to q, so a refused name or condition throws with
    // the query still untouched.
    sqlnames::RequireQualifiedIdentifier(Tabela);
    sqlnames::RequireColumnList(Campos);
    sqlnames::RequireQualifiedIdentifier(Chave);
    const bool com_condicao = !Condicao.empty();
    if (com_condicao) sqlnames::RequireCondition(Condicao);
    q.SQL.BeginUpdate();
    q.SQL.Add("SELECT " + std::string(Campos) + " FROM " + rtl::Trim(Tabela) + " WHERE " + rtl::Trim(Chave) +
              " = :1");
    // The parentheses keep an OR inside the condition: without them "A = 1 OR B = 2" would also
    // bring rows whose key does not match.
    if (com_condicao) q.SQL.Add("AND (" + std::string(Condicao) + ")");
    q.SQL.EndUpdate();
    // Parameters can be found by name only once the text is in place. The key, :1, is left unbound
    // here because the two callers bind it differently, so a condition must not use that name for
    // a value of its own.
    for (const auto& [nome, valor] : Parametros) q.ParamByName(nome).Value(valor);
}

}  // namespace

rtl::Variant BuscaCampo(std::string_view Tabela, std::string_view Campos, std::string_view Chave,
                        const rtl::Variant& Valor, std::string_view Condicao,
                        const ParametrosCondicao& Parametros) {
    data::TQuery q;
    MontaBusca(q, Tabela, Campos, Chave, Condicao, Parametros);
    // A Null key becomes an empty text, bound as NULL, and "= NULL" is true for no row, so the
    // search then finds nothing.
    q.ParamByName("1").AsString(detail::TextoParaServidor(Valor));
    q.Open();
    // Further rows are ignored without an error. A Null result can mean either no row or a null
    // column, so a caller that must tell them apart needs BuscaRegistro, whose nullptr means only
    // the missing row.
    return q.IsEmpty() ? rtl::Variant::Null() : q.Fields(0).Value();
}

std::unique_ptr<data::TParams> BuscaRegistro(std::string_view Tabela, std::string_view Campos,
                                             std::string_view Chave, const rtl::Variant& Valor,
                                             std::string_view Condicao, const ParametrosCondicao& Parametros) {
    data::TQuery q;
    MontaBusca(q, Tabela, Campos, Chave, Condicao, Parametros);
    q.ParamByName("1").Value(Valor);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    // The values are copied into parameters the caller owns, since q and its fields end with this
    // function.
    auto registro = std::make_unique<data::TParams>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const data::TField& campo = q.Fields(i);
        data::TParam& p = registro->CreateParam(campo.FieldName(), data::ParamType::InputOutput, campo.DataType());
        p.Value(rtl::Variant(campo.AsString()));
        p.DataType = campo.DataType();  // the value is text, the parameter keeps the column's type
    }
    return registro;
}

bool CategoriaPedidoAtiva(double Categoria) {
    if (Categoria == 0) return true;
    data::TQuery q;
    q.SQL.Add("SELECT Ativa FROM ZAVRO_VEN.CATEGORIA_PEDIDO WHERE sequencial_categoria_pedido = :Categoria");
    q.ParamByName("Categoria").AsFloat(Categoria);
    q.Open();
    // The missing row is handled before the flag is read, because Ativa has a value only on a row.
    // Both refusals show their own message box, so the caller only has to stop on false.
    if (q.IsEmpty()) {
        forms::Application().MessageBox("Categoria não cadastrada!", "Atenção", forms::MB_ICONWARNING);
        return false;
    }
    if (q.FieldByName("Ativa").AsInteger() == 0) {
        forms::Application().MessageBox("Atenção! Esta categoria está desativada!", "Atenção",
                                        forms::MB_ICONERROR);
        return false;
    }
    return true;
}

std::int64_t EntidadeAtiva(double IdEntidade) {
    data::TQuery q;
    q.SQL.Add("SELECT ativa FROM ZAVRO_VEN.ENTIDADE WHERE id_entidade = :id_entidade");
    q.ParamByName("id_entidade").AsFloat(IdEntidade);
    q.Open();
    // An unknown entity and an inactive one both give 0, and unlike CategoriaPedidoAtiva nothing
    // is shown to the user, so any message is up to the caller.
    return q.IsEmpty() ? 0 : q.FieldByName("ativa").AsInteger();
}

}  // namespace U_ZAVRO
