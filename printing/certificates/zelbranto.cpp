/*
 * Resolves one special sender name into the two parties to print, reading only the legal name from
 * the database.
 */
#include "printing/certificates/zelbranto.hpp"

#include "platform/data/query.hpp"

namespace certificados {

namespace {
constexpr int kEmpresaZelbranto = 3;
}

std::optional<PartesZelbranto> RemetenteZelbranto(const std::string& remetente) {
    if (remetente != "ZELBRANTO") return std::nullopt;
    data::TQuery q("Data_Base");
    q.SQL.Add("Select Razao_Social");
    q.SQL.Add("  from zavro_fis.empresa");
    q.SQL.Add(" where codigo_empresa = :CODIGO_EMPRESA");
    q.ParamByName("CODIGO_EMPRESA").AsInteger(kEmpresaZelbranto);
    q.Open();
    // A missing company row still gives a value, with the sender empty and the shipper filled, so
    // the optional alone does not reveal it.
    return PartesZelbranto{q.IsEmpty() ? std::string() : q.FieldByName("Razao_Social").AsString(),
                           "FRIGORIFICO PELLARDO LTDA"};
}

}  // namespace certificados
