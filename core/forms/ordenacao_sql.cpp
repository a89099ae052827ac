/*
 * Both sorts work on a copy of the query: they cut it at the last ORDER BY marker and append a new
 * section, so a later sort replaces the earlier one. The field is written quoted, so it must
 * already have the server's spelling, which CampoComoOServidorNomeia supplies.
 */
#include "core/forms/ordenacao_sql.hpp"

#include <algorithm>
#include <cctype>

#include "core/forms/pesquisa_condicao.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

namespace {

// Deletes from the end, so the indexes of the lines still to be examined do not shift.
void CortaAPartirDe(rtl::TStringList& linhas, int inicio) {
    while (static_cast<int>(linhas.Count()) > inicio) linhas.Delete(linhas.Count() - 1);
}

void AcrescentaOrderBy(rtl::TStringList& linhas, std::string_view campo, std::string_view direcao) {
    linhas.Add(kClausulaOrderBy);
    std::string ordem = "ORDER BY " + IdentificadorSql(campo);
    if (!direcao.empty()) ordem += " " + std::string(direcao);
    linhas.Add(ordem);
}

}  // namespace

int UltimaLinhaComMarca(const rtl::TStringList& linhas, std::string_view marca) {
    for (int i = static_cast<int>(linhas.Count()) - 1; i > 0; --i)
        if (linhas.Strings(static_cast<std::size_t>(i)).find(marca) != std::string::npos) return i;
    return -1;
}

std::string CampoComoOServidorNomeia(const data::TDataSet* dataset, std::string_view campo) {
    if (dataset) {
        if (const data::TField* field = dataset->FindField(campo)) return field->FieldName();
    }
    // An unquoted name written all in capitals is the server's lower-case name.
    std::string nome(campo);
    bool minuscula = std::any_of(nome.begin(), nome.end(), [](unsigned char c) { return std::islower(c); });
    // "COD_CLI" becomes "cod_cli", while "CodCli" stays as it is, because quoted names are matched
    // with their case.
    return minuscula ? nome : rtl::LowerCase(nome);
}

rtl::TStringList OrdenacaoDoEditor(const rtl::TStringList& sql, std::string_view campo) {
    rtl::TStringList linhas;
    linhas.Assign(sql);
    const int ordem = UltimaLinhaComMarca(linhas, kClausulaOrderBy);
    // Two plain lines grow to five: WHERE marker at 2, ORDER BY marker at 3, clause at 4. Sorting
    // again cuts at 3 and returns to five.
    if (ordem > 0)
        CortaAPartirDe(linhas, ordem);
    else
        linhas.Add(kClausulaWhere);
    AcrescentaOrderBy(linhas, campo, {});
    return linhas;
}

rtl::TStringList OrdenacaoDaLista(const rtl::TStringList& sql, std::string_view campo, std::string_view direcao) {
    rtl::TStringList linhas;
    linhas.Assign(sql);
    const int ordem = UltimaLinhaComMarca(linhas, kClausulaOrderBy);
    if (ordem > 0) CortaAPartirDe(linhas, ordem);
    // Tested after the cut, so a WHERE marker that stood below the ORDER BY marker is put back.
    if (linhas.Text().find(kClausulaWhere) == std::string::npos) linhas.Add(kClausulaWhere);
    AcrescentaOrderBy(linhas, campo, direcao);
    return linhas;
}

}  // namespace formularios
