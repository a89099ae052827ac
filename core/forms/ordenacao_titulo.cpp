/*
 * A title click passes through two casts, sender to grid and dataset to query, before
 * OrdenaConsulta rewrites the SQL and opens it.
 */
#include "core/forms/ordenacao_titulo.hpp"

#include "platform/forms/application.hpp"

namespace formularios {

void OrdenaConsulta(data::TQuery& consulta, std::string_view campo, const TRegraOrdenacao& regra) {
    forms::TCursorSaver ampulheta(forms::crHourGlass);
    // Resolved before the SQL changes, so the lookup uses the dataset as it was when clicked.
    const std::string nome = CampoComoOServidorNomeia(&consulta, campo);
    consulta.SQL.Assign(regra(consulta.SQL.List(), nome));
    consulta.Open();
}

void OrdenaPeloTitulo(forms::TObject* Sender, const forms::TColumn& Column, const TRegraOrdenacao& regra) {
    auto* grade = dynamic_cast<forms::TDBGrid*>(Sender);
    if (!grade) return;
    auto* consulta = dynamic_cast<data::TQuery*>(grade->DataSet());
    if (!consulta) return;
    OrdenaConsulta(*consulta, Column.FieldName, regra);
}

}  // namespace formularios
