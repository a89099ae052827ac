#pragma once
// What of a provider's document may be written down. The integration log, the
// journal and every message carry documents only through these functions:
// credentials and tokens, card numbers (all but the last four digits),
// security codes, card expiry, holder and payer names, documents, e-mails
// and phones are masked; link ids, short addresses, order numbers, amounts,
// statuses and dates stay readable, so a log row still tells what happened
// and still holds a created link's answer.
#include <cstddef>
#include <string>
#include <string_view>

namespace links_pagamento {

// Longest text a log column keeps, and longest document quoted in a message.
inline constexpr std::size_t kLimiteTextoLog = 32000;
inline constexpr std::size_t kLimiteTextoMensagem = 1000;

// A JSON document with its sensitive values masked (pairs kept in order); a
// text that is not JSON gets the text pass.
std::string RedigeDocumento(std::string_view texto);

// Free text: sensitive "name": value pairs, bearer tokens, card-like digit
// runs, long digit runs (documents, phones), e-mail addresses and formatted
// phones are masked.
std::string RedigeTexto(std::string_view texto);

// At most limite bytes, cut on a character boundary, with a marker saying how
// much was left out.
std::string Corta(std::string_view texto, std::size_t limite);

inline std::string DocumentoParaLog(std::string_view texto) { return Corta(RedigeDocumento(texto), kLimiteTextoLog); }
inline std::string DocumentoParaMensagem(std::string_view texto) {
    return Corta(RedigeDocumento(texto), kLimiteTextoMensagem);
}

}  // namespace links_pagamento
