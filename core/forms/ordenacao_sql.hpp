#pragma once
// Sorting a screen's query by a clicked column title: the SQL text of the
// query carries marker comments, and the sort replaces everything from the
// ORDER BY marker on.
//
// The record editor and the list screen differ in one point: the editor adds
// the WHERE marker whenever it finds no ORDER BY section, the list only when
// the whole text lacks the WHERE marker.
#include <string>
#include <string_view>

#include "platform/data/dataset.hpp"
#include "platform/rtl/string_list.hpp"

namespace formularios {

inline constexpr const char* kClausulaWhere = "/* Clausula WHERE */";
inline constexpr const char* kClausulaOrderBy = "/* Clausula ORDER BY */";

// Index of the last line containing the marker; -1 when none does or when
// only the first line does (a marker there is part of the screen's own text).
int UltimaLinhaComMarca(const rtl::TStringList& linhas, std::string_view marca);

// The field name as the server spells it: the dataset's own field when it
// has one of that name (matched without case), otherwise the name folded as
// the server folds an unquoted name.
std::string CampoComoOServidorNomeia(const data::TDataSet* dataset, std::string_view campo);

// Record editor: SQL sorted ascending by campo.
rtl::TStringList OrdenacaoDoEditor(const rtl::TStringList& sql, std::string_view campo);

// List screen: SQL sorted by campo; direcao is appended after a blank when
// not empty ("ASC" / "DESC" for the grid kit, nothing for the data grid).
rtl::TStringList OrdenacaoDaLista(const rtl::TStringList& sql, std::string_view campo,
                                  std::string_view direcao = {});

}  // namespace formularios
