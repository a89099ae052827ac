/*
 * Keeps filter criteria as rows of a query that selects nothing and lives on its cache.
 * PreparaConsultaCriterios has to run first, as it defines the columns that the other two
 * functions use by name. CopiaCriterios moves rows between two such sets, and LeCriterios turns
 * them into plain structures.
 */
#include "core/forms/consulta_criterios.hpp"

namespace formularios {

namespace {

// The same columns as the SELECT aliases and the fields read in LeCriterios; a change to one needs
// the others changed too.
const char* const kColunas[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};

}  // namespace

void PreparaConsultaCriterios(data::TQuery& consulta, data::TUpdateSQL& atualizacao) {
    // The values have no length limit: they are bound, never pasted, and a
    // DENTRO list of many codes is bounded by its count instead.
    consulta.SQL.SetText(
        "SELECT CAST(NULL AS varchar(2)) AS conector, CAST(NULL AS varchar(30)) AS campo,\n"
        "       CAST(NULL AS varchar(15)) AS operador, CAST(NULL AS text) AS valor1,\n"
        "       CAST(NULL AS text) AS valor2\n"
        "  FROM dual\n"
        " WHERE 1 = 0");
    for (const char* coluna : kColunas) consulta.AddField(coluna, data::FieldType::String);
    atualizacao.InsertSQL.SetText("/* os critérios ficam só no cache */");
    atualizacao.ModifySQL.SetText("/* os critérios ficam só no cache */");
    atualizacao.DeleteSQL.SetText("/* os critérios ficam só no cache */");
    consulta.UpdateObject = &atualizacao;
    consulta.SetCachedUpdates(true);
}

void CopiaCriterios(data::TDataSet& origem, data::TQuery& destino) {
    // Reopening discards the earlier rows, because the query itself returns none. If origem is
    // closed, destino stays open and empty.
    destino.Close();
    destino.Open();
    if (!origem.Active()) return;
    // Settles a row still being edited, so that it is copied as well.
    origem.CheckBrowseMode();
    origem.First();
    while (!origem.Eof()) {
        destino.Append();
        for (const char* coluna : kColunas) destino.FieldByName(coluna).Value(origem.FieldByName(coluna).Value());
        destino.Post();
        origem.Next();
    }
    destino.First();
}

std::vector<TCriterio> LeCriterios(data::TDataSet& consulta) {
    std::vector<TCriterio> criterios;
    // A closed query counts as having no criteria.
    if (!consulta.Active()) return criterios;
    consulta.CheckBrowseMode();
    consulta.First();
    while (!consulta.Eof()) {
        criterios.push_back({consulta.FieldByName("CONECTOR").AsString(), consulta.FieldByName("CAMPO").AsString(),
                             consulta.FieldByName("OPERADOR").AsString(), consulta.FieldByName("VALOR1").AsString(),
                             consulta.FieldByName("VALOR2").AsString()});
        consulta.Next();
    }
    return criterios;
}

}  // namespace formularios
