#pragma once
// A dot-matrix printout as pages of the report preview: each printed row at
// its place on paper (10 characters per inch, 6 lines per inch inside 10 mm
// margins) in a fixed-pitch font, so the preview shows the sheets the
// printer would put out.
#include <string>

#include "platform/charprint/page.hpp"
#include "platform/report/document.hpp"

namespace pedidos {

report::Document PaginasMatriciais(const charprint::Documento& documento, const std::string& titulo);

}  // namespace pedidos
