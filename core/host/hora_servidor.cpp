/*
 * Asks the database for its own clock through a one-row query on "Data_Base", read to the whole
 * second.
 */
#include "core/host/hora_servidor.hpp"

#include "platform/data/query.hpp"

namespace biblioteca {

rtl::TDateTime DataHoraServidor() {
    data::TQuery query("Data_Base");
    query.SQL.SetText("SELECT LOCALTIMESTAMP(0) AS AGORA FROM dual");
    query.Open();
    rtl::TDateTime agora = query.FieldByName("AGORA").AsDateTime();
    query.Close();
    return agora;
}

}  // namespace biblioteca
