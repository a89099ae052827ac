#pragma once
// Pages as plain UTF-8 text for golden files and quick looks: each row up to
// the last printed one without trailing blanks, pages separated by form feeds.
#include "platform/charprint/page.hpp"

#include <string>

namespace charprint {

std::string texto_simples(const Pagina& pagina);
std::string texto_simples(const Documento& documento);

}  // namespace charprint
