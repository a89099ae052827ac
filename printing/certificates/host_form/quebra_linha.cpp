/*
 * Swaps line breaks for blanks one for one on decoded code points, so a multi-byte character
 * counts once and the length stays the same.
 */
#include "printing/certificates/host_form/quebra_linha.hpp"

#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace certificados {

std::string SemQuebrasDeLinha(const std::string& texto) {
    const std::size_t n = rtl::Length(rtl::Trim(texto));
    std::u32string cps = rtl::utf8::decode(texto);
    for (std::size_t i = 0; i < n && i < cps.size(); ++i)
        if (cps[i] == U'\r' || cps[i] == U'\n') cps[i] = U' ';
    return rtl::utf8::encode(cps);
}

}  // namespace certificados
