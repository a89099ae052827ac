#pragma once
// Session and database helpers every screen uses: who the user is, the
// current company, single-value and single-row lookups, configuration,
// sequences, the server clock, the key lists of ZAVRO.CLAUSULA_IN, SQL marker
// replacement, the record-changed test, enabling of entry controls, per-user
// screen preferences and the export of a grid to a spreadsheet.
//
// Each routine runs its statement on a query of its own over "Data_Base" and
// frees it; none starts a transaction or commits. Names of tables, columns,
// keys, conditions and sequences are the program's own constants: each is
// checked to be a plain SQL name before it enters a statement (see
// sql_names.hpp), and data values are always bound.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/report/image_data.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/variant.hpp"

namespace forms {
class TControl;
}
namespace grid {
class TableView;
class TcxGrid;
}

namespace U_ZAVRO {

// ---- session -----------------------------------------------------------
std::string UsuarioAtual();
std::int64_t CodigoUsuarioAtual();
// The session's current company as an Integer, Null while none is set.
rtl::Variant EmpresaAtual();
// "<Todas>" for Empresa <= 0 (no query); the company name in upper case;
// empty when there is no such company.
std::string RazaoSocialEmpresa(double Empresa);
// The current company's logo; nullptr when there is none, the server refuses
// it or it is no picture. A lost connection propagates.
std::shared_ptr<const report::ImageData> LogotipoEmpresa();
// RAMO_ATIVIDADE of a company; empty when there is no such company.
std::string RamoAtividadeEmpresa(double Empresa);
rtl::TDateTime DataHoraServidor();

// ---- lookups -----------------------------------------------------------
// Values a condition refers to as :NAME, bound like any other parameter.
using ParametrosCondicao = std::vector<std::pair<std::string, rtl::Variant>>;

// First column of the first row of "SELECT Campos FROM Tabela WHERE Chave =
// :1 [AND (Condicao)]", Null when there is no row. The key travels as text
// and the server converts it to the key column's type.
rtl::Variant BuscaCampo(std::string_view Tabela, std::string_view Campos, std::string_view Chave,
                        const rtl::Variant& Valor, std::string_view Condicao = {},
                        const ParametrosCondicao& Parametros = {});
// The same statement with the key bound with its own type. With a row: one
// input-output parameter per column, named after it, of its data type,
// holding its value as text (empty for null). Without a row: nullptr.
std::unique_ptr<data::TParams> BuscaRegistro(std::string_view Tabela, std::string_view Campos,
                                             std::string_view Chave, const rtl::Variant& Valor,
                                             std::string_view Condicao = {},
                                             const ParametrosCondicao& Parametros = {});
// A column of ZAVRO.CONFIG_ZAVRO; Null when the table is empty.
rtl::Variant LeConfiguracao(std::string_view Coluna);
// Next value of a sequence. A missing sequence gives "Sequence <name> não
// existe!"; any other failure keeps its own error.
double ProximoSequencial(std::string_view Sequencia);
// True for 0; otherwise tells the user why a missing or inactive category is
// refused and returns false.
bool CategoriaPedidoAtiva(double Categoria);
// ATIVA of a business entity; 0 when there is no such entity.
std::int64_t EntidadeAtiva(double IdEntidade);

// ---- key lists (ZAVRO.CLAUSULA_IN) -------------------------------------
void LimpaClausulaIn(std::int64_t Chave);
// Integer, Float, Currency -> NUMERO; DateTime -> DATA; String -> CARACTER;
// any other type raises "Tipo de dado inválido!" before anything is written.
void InsereClausulaIn(std::int64_t Chave, const rtl::Variant& Valor);
// Every value of a list in one statement (the list bound as arrays), each to
// its column as above; a refused type raises before anything is written.
void InsereClausulaIn(std::int64_t Chave, const std::vector<rtl::Variant>& Valores);

// ---- text --------------------------------------------------------------
// Every occurrence, left to right, no overlaps, case-sensitive; an empty
// Antigo changes nothing.
std::string SubstituiTexto(std::string_view Texto, std::string_view Antigo, std::string_view Novo);
// Line by line, so a marker must lie within one line; changing the text
// closes the query. Antigo must be a marker ("/*…*/", "#NAME#") or a plain
// name, Novo nothing, a marker or a condition of names, numbers, operators
// and :PARAMS (see sql_names.hpp); anything else raises rtl::Exception and
// leaves the query as it was.
void SubstituiTextoSQL(data::TQuery& Consulta, std::string_view Antigo, std::string_view Novo);
std::string JuntaLinhas(std::string_view Texto);
rtl::Variant SeVariant(const rtl::Variant& Condicao, const rtl::Variant& SeVerdadeiro,
                       const rtl::Variant& SeFalso);
// Integer part plus one when the four-decimal fraction reaches 0.5; negative
// values are cut toward zero (-1.5 and -1.7 both give -1). A value outside
// the currency range (|Valor| >= 9.2e14, NaN, infinite) raises EConvertError.
std::int64_t ArredondaInteiro(double Valor);

// ---- records and controls ----------------------------------------------
bool RegistroAlterado(const data::TDataSet* Consulta);
void HabilitaControles(forms::TControl& Container, bool Habilita);

// ---- preferences -------------------------------------------------------
// The temporary folder, with its trailing separator.
std::string DiretorioTemporario();
void GravaPreferenciasUsuario(std::string_view Formulario, forms::TControl& Container);
void LePreferenciasUsuario(std::string_view Formulario, forms::TControl& Container);

// ---- grid export -------------------------------------------------------
std::string EscolheArquivoExportacao();
void ExportaGrid(const grid::TableView& Grade);
// The grid control's focused view (its top level's when none has the focus).
void ExportaGrid(const grid::TcxGrid& Grade);

}  // namespace U_ZAVRO
