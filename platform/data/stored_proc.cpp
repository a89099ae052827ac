/*
 * Calls a server routine by building SQL text and bound values from the declared parameters, then
 * copying the answer's first row back into them. The catalogue is asked first whether the name is
 * a procedure or a function, since that decides the call syntax and whether pure outputs take a
 * place in the argument list. Names are lower-cased both for that lookup and for the call, so the
 * two agree.
 */
#include "platform/data/stored_proc.hpp"

#include "platform/data/errors.hpp"
#include "platform/data/pg_values.hpp"
#include "platform/data/sql_params.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

TDatabase& TStoredProc::Database() const {
    if (database_) return *database_;
    return DatabaseByName(DatabaseName);
}

namespace {
std::string quoted_name(PGconn* conn, const std::string& dotted) {
    std::string out;
    size_t start = 0;
    // The <= lets a trailing dot yield an empty part instead of being dropped. Sales.Calc is
    // quoted part by part, giving "sales"."calc", so the dot stays a separator.
    while (start <= dotted.size()) {
        size_t end = dotted.find('.', start);
        if (end == std::string::npos) end = dotted.size();
        std::string part = rtl::LowerCase(rtl::Trim(std::string_view(dotted).substr(start, end - start)));
        char* q = PQescapeIdentifier(conn, part.c_str(), part.size());
        if (!q) throw EDatabaseError("Nome de procedimento inválido: " + dotted);
        if (!out.empty()) out += '.';
        out += q;
        PQfreemem(q);
        start = end + 1;
    }
    return out;
}
}  // namespace

void TStoredProc::ExecProc() {
    TDatabase& db = Database();
    if (!db.Connected()) throw EDatabaseError("Banco de dados não conectado");
    std::string name = rtl::Trim(StoredProcName);
    if (name.empty()) throw EDatabaseError("Nome do procedimento não informado");
    std::string schema, routine = name;
    if (auto dot = name.rfind('.'); dot != std::string::npos) {
        schema = name.substr(0, dot);
        routine = name.substr(dot + 1);
    }
    TParams lookup_params;
    // A dash stands for no schema given and makes the query search the current schema path. The
    // order of the two Add calls below fixes $1 as the schema and $2 as the routine.
    lookup_params.CreateParam("s").AsString(rtl::LowerCase(schema.empty() ? std::string("-") : schema));
    lookup_params.CreateParam("r").AsString(rtl::LowerCase(routine));
    PgParamValues lv;
    lv.Add(lookup_params[0]);
    lv.Add(lookup_params[1]);
    lv.Finish();
    PgResultPtr kind = db.Execute(
        "SELECT p.prokind FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "WHERE p.proname = $2::text AND (n.nspname = $1::text OR ($1::text = '-' AND "
        "n.nspname = ANY(current_schemas(true)))) LIMIT 1",
        &lv);
    if (PQntuples(kind.get()) == 0)
        throw EDatabaseError("Procedimento '" + name + "' não encontrado");
    const bool procedure = PQgetvalue(kind.get(), 0, 0)[0] == 'p';

    std::string sql = procedure ? "CALL " : "SELECT * FROM ";
    sql += quoted_name(db.Handle(), name) + "(";
    PgParamValues values;
    int n = 0;
    for (int i = 0; i < Params.Count(); ++i) {
        TParam& p = Params[i];
        if (p.Kind == ParamType::Result) continue;
        if (p.Kind == ParamType::Output) {
            // A function's pure outputs are no part of its call arguments, whereas CALL needs
            // something in their place.
            if (!procedure) continue;
            sql += std::string(n ? ", " : "") + "NULL";
            ++n;
            continue;
        }
        values.Add(p);
        // Placeholder numbers follow the bound values, while n only decides the commas: Input,
        // Output, Input on a procedure gives ($1, NULL, $2).
        sql += std::string(n ? ", " : "") + "$" + std::to_string(values.Count());
        ++n;
    }
    sql += ")";
    values.Finish();
    PgResultPtr r = db.Execute(sql, &values);
    // Without a row the parameters keep the values they had, outputs included.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) return;
    for (int i = 0; i < Params.Count(); ++i) {
        TParam& p = Params[i];
        if (p.Kind == ParamType::Input || p.Kind == ParamType::Unknown) continue;
        int col = -1;
        for (int c = 0; c < PQnfields(r.get()); ++c)
            if (SameName(PQfname(r.get(), c), p.Name)) { col = c; break; }
        // Only a Result parameter falls back on the first column; an output with no column of its
        // name is left unchanged.
        if (col < 0 && p.Kind == ParamType::Result) col = 0;
        if (col < 0) continue;
        FieldType declared = p.DataType;
        if (PQgetisnull(r.get(), 0, col)) {
            p.Clear();
        } else {
            p.Value(PgTextToVariant(FieldTypeForOid(PQftype(r.get(), col)), PQgetvalue(r.get(), 0, col),
                                    PQgetlength(r.get(), 0, col)));
        }
        // The declared type is put back after the value is set, while a parameter declared Unknown
        // keeps whatever type it then has.
        if (declared != FieldType::Unknown) p.DataType = declared;
    }
}

}  // namespace data
