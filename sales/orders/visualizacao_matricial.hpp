#pragma once
// A dot-matrix printout as pages of the report preview: each printed word at
// its place on paper (its row and column at the sheet's pitch and line
// spacing, inside 10 mm margins) in a fixed-pitch font, so the preview shows
// the sheets the printer would put out (accents transliterated when the
// printer gets them so). The words of row n are named "Linha<n>".
#include <string>

#include "platform/charprint/page.hpp"
#include "platform/report/document.hpp"

namespace pedidos {

report::Document PaginasMatriciais(const charprint::Documento& documento, const std::string& titulo);

}  // namespace pedidos
