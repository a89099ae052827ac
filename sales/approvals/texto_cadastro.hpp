#pragma once
// Text rules of the registry answer. The gateway's answer is read by plain
// text search, as the registry lookup always did: tags are found as written,
// attributes are not recognised, and a nested search passes the text of an
// outer element (the cSit of a registration is searched inside its infCad).
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.hpp"

namespace aprovacoes {

// A character reference that HTML decoding does not know.
class EReferenciaHTML : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Whether sSubString occurs in sString (exact, case-sensitive).
bool FindString(std::string_view sSubString, std::string_view sString);

// The text between the end of the first "<sTag>" and the start of the first
// "</sTag>"; empty unless both occur.
std::string GetValueTag(std::string_view sTag, std::string_view sXML);

// Replaces &amp; &lt; &gt; &quot; and decimal references (&#233;) by their
// characters; any other reference raises EReferenciaHTML.
std::string DecodificaHTML(std::string_view Texto);

// A gateway error answer: it holds "EXCEPTION" or "EspdManNFeException".
bool RespostaErroGateway(std::string_view Texto);
// The error answer without "EspdManNFeException", "EXCEPTION", "|" and ";"
// (each removal ignoring case, in that order).
std::string LimpaErroGateway(std::string_view Texto);

// "http://" + host + ":" + port, or host + ":" + port when the trimmed host
// starts with "http" (case-sensitive: the host then carries its scheme).
std::string EnderecoBase(std::string_view Host, std::string_view Porta);

// "-" inserted before the sixth character ("78000000" -> "78000-000"); a
// shorter text gets it at its end, an empty one stays empty.
std::string CepComHifen(std::string_view CEP);

// Every "<infCad>" is closed by a "</infCad>" before the next one opens.
bool InfCadFechados(std::string_view Texto);

}  // namespace aprovacoes
