#pragma once
// ESC/P byte stream for Epson-compatible dot-matrix printers, the form a
// printer of this kind takes raw (lp -o raw): line spacing and form length
// per page geometry, each run of text placed at its absolute position in the
// pitch and style of its font, a form feed after every page.
#include "platform/charprint/page.hpp"

#include <string>

namespace charprint {

std::string escp(const Documento& documento);

}  // namespace charprint
