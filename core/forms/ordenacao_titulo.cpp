#include "core/forms/ordenacao_titulo.hpp"

#include "core/forms/ordenacao_sql.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"

namespace formularios {

void OrdenaPeloTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    auto* grade = dynamic_cast<forms::TDBGrid*>(Sender);
    if (!grade) return;
    auto* consulta = dynamic_cast<data::TQuery*>(grade->DataSet());
    if (!consulta) return;
    forms::TCursorSaver ampulheta(forms::crHourGlass);
    const std::string campo = CampoComoOServidorNomeia(consulta, Column.FieldName);
    consulta->SQL.Assign(OrdenacaoDoEditor(consulta->SQL.List(), campo));
    consulta->Open();
}

}  // namespace formularios
