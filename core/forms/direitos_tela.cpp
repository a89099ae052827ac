/*
 * Reads three flags from the server in a single one-row query and turns each into a denial.
 */
#include "core/forms/direitos_tela.hpp"

#include "platform/data/query.hpp"

namespace formularios {

TDireitosTela LeDireitosTela() {
    data::TQuery consulta("Data_Base");
    consulta.SQL.SetText(
        "SELECT COALESCE(zavro.pkg_zavro__get_no_insert(), 0) AS NO_INSERT,\n"
        "       COALESCE(zavro.pkg_zavro__get_no_update(), 0) AS NO_UPDATE,\n"
        "       COALESCE(zavro.pkg_zavro__get_no_delete(), 0) AS NO_DELETE\n"
        "  FROM dual");
    consulta.Open();
    TDireitosTela direitos;
    // Compared with exactly 1, so a value of 2 would leave the right allowed just as 0 does.
    direitos.NO_Insert = consulta.FieldByName("NO_INSERT").AsFloat() == 1;
    direitos.NO_Update = consulta.FieldByName("NO_UPDATE").AsFloat() == 1;
    direitos.NO_Delete = consulta.FieldByName("NO_DELETE").AsFloat() == 1;
    return direitos;
}

}  // namespace formularios
