/*
 * Asks the server for a company's billing date and falls back to the local date whenever no usable
 * answer comes.
 */
#include "printing/certificates/data_faturamento.hpp"

#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"

namespace certificados {

rtl::TDateTime DataFaturamentoOuHoje(std::optional<std::int64_t> codigo_empresa) {
    if (!codigo_empresa) return rtl::Date();
    try {
        data::TQuery q;
        q.SQL.Add("SELECT ZAVRO_VEN.PKG_NOTA_SAIDA__DATA_FATURAMENTO(:CODIGO_EMPRESA) AS DATA_FATURAMENTO");
        q.SQL.Add("  FROM DUAL");
        q.ParamByName("CODIGO_EMPRESA").AsInteger(*codigo_empresa);
        q.Open();
        // A function selected from DUAL yields one row even without a date, so the NULL test
        // catches what IsEmpty cannot.
        if (q.IsEmpty() || q.FieldByName("DATA_FATURAMENTO").IsNull()) return rtl::Date();
        return q.FieldByName("DATA_FATURAMENTO").AsDateTime();
    } catch (const data::EDBEngineError& e) {
        // the kit ran the statement under its own savepoint: the host's
        // transaction goes on
        if (e.ConnectionLost()) throw;
        // Reached only while the connection still stands.
        return rtl::Date();
    }
}

}  // namespace certificados
