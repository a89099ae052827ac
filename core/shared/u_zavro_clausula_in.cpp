// Key lists in ZAVRO.CLAUSULA_IN: a writer clears its key, then adds one row
// per value; readers filter with a sub-select on the key. The rows are
// private to the database session and are never committed here.
#include "core/shared/server_text.hpp"
#include "core/shared/u_zavro.hpp"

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

}  // namespace

void LimpaClausulaIn(std::int64_t Chave) {
    data::TQuery q;
    q.SQL.Add("DELETE FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.ParamByName("Chave").AsInteger(Chave);
    q.ExecSQL();
}

void InsereClausulaIn(std::int64_t Chave, const rtl::Variant& Valor) {
    const char* coluna = ColunaDoValor(Valor.type());
    if (!coluna) throw rtl::Exception("Tipo de dado inválido!");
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

}  // namespace U_ZAVRO
