#pragma once
// The company's billing date, which some layouts print as the issue date
// when none is typed on the form.
#include <cstdint>
#include <optional>

#include "platform/rtl/datetime.hpp"

namespace certificados {

// ZAVRO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO of the company, asked in a query
// of its own on "Data_Base". Today's date of the local clock when there is no
// company, the server knows no billing date for it, or the server refuses
// the statement: a refusal shows nothing and, inside the host's transaction,
// undoes only this statement. A lost connection is no refusal: it
// propagates.
rtl::TDateTime DataFaturamentoOuHoje(std::optional<std::int64_t> codigo_empresa);

}  // namespace certificados
