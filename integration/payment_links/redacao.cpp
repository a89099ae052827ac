/*
 * Masks credentials, card data and personal data in JSON documents and loose text. A document is
 * parsed and walked: each pair's name is classified first, and values the name does not settle are
 * searched for telltale shapes such as card numbers, e-mails and phones. Whether the walk is
 * inside a card or a person is passed down as two flags, since "number" or "name" is sensitive
 * only there. Text that does not parse gets a scan for quoted pairs followed by the same shape
 * search. Cutting long text to a byte limit is a separate step.
 */
#include "integration/payment_links/redacao.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

namespace links_pagamento {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMascara = "***";

// What a pair's name says of its value: keep it, hide it whole, or keep the last four digits.
enum class Sensivel { Nao, Mascara, NumeroCartao };

// Pair names compared in lower case without blanks, '_' or '-', so
// "card_number", "CardNumber" and "card-number" are one name.
std::string Normaliza(std::string_view chave) {
    std::string n;
    // The loop variable is unsigned because std::isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (unsigned char c : chave)
        if (std::isalnum(c)) n += static_cast<char>(std::tolower(c));
    return n;
}

// Matches fragments, so "token" also catches "accesstoken". Use it for words distinctive enough
// not to turn up inside harmless names.
template <std::size_t N>
bool ContemAlgum(const std::string& n, const std::array<const char*, N>& partes) {
    return std::any_of(partes.begin(), partes.end(), [&](const char* p) { return n.find(p) != std::string::npos; });
}

// Matches whole names, for words too short or common to search as fragments: "pan" would be found
// in "company".
template <std::size_t N>
bool EhUm(const std::string& n, const std::array<const char*, N>& nomes) {
    return std::any_of(nomes.begin(), nomes.end(), [&](const char* p) { return n == p; });
}

bool ContextoCartao(const std::string& n) {
    return n.find("card") != std::string::npos || n.find("cartao") != std::string::npos;
}

bool ContextoPessoa(const std::string& n) {
    static constexpr std::array partes{"customer", "payer",     "buyer",   "holder",  "consumer", "shopper",
                                       "cliente",  "comprador", "pagador", "titular", "sacado"};
    return ContemAlgum(n, partes);
}

// Expects a name already passed through Normaliza. The first group that matches wins, so the order
// matters: secrets come before card numbers, and "cardNumberToken" is hidden whole instead of
// keeping four digits.
Sensivel Classifica(const std::string& n, bool cartao, bool pessoa) {
    static constexpr std::array segredos{"token",  "password", "passwd",      "senha",
                                         "secret", "apikey",   "merchantkey", "privatekey"};
    static constexpr std::array credenciais{"authorization", "clientid"};
    if (ContemAlgum(n, segredos) || EhUm(n, credenciais)) return Sensivel::Mascara;

    static constexpr std::array numeros{"cardnumber",       "numerocartao",     "maskedcreditcard",
                                        "cardmaskednumber", "maskedcardnumber", "creditcardnumber"};
    static constexpr std::array numerosCurtos{"pan", "cardnum"};
    static constexpr std::array numerosNoCartao{"number", "numero"};
    // A bare "number" is a card number only inside a card, and it is matched whole so that
    // "ordernumber" stays readable even there.
    if (ContemAlgum(n, numeros) || EhUm(n, numerosCurtos) || (cartao && EhUm(n, numerosNoCartao)))
        return Sensivel::NumeroCartao;

    static constexpr std::array codigos{"securitycode", "cvv", "cvc", "codigoseguranca", "cardverification"};
    if (ContemAlgum(n, codigos)) return Sensivel::Mascara;

    static constexpr std::array validades{"cardexpir", "validadecartao"};
    static constexpr std::array validadesNoCartao{"expir", "validade"};
    static constexpr std::array mesAno{"expmonth", "expyear"};
    // Inside a card "expirationdate" is hidden through the fragment "expir"; outside one it falls
    // through, and Legivel then keeps it.
    if (ContemAlgum(n, validades) || (cartao && (ContemAlgum(n, validadesNoCartao) || EhUm(n, mesAno))))
        return Sensivel::Mascara;

    static constexpr std::array nomes{"holder",      "holdername",   "cardholder",  "cardholdername",
                                      "payername",   "customername", "buyername",   "fullname",
                                      "nomecliente", "nometitular",  "nomepagador", "nomecomprador"};
    static constexpr std::array nomesNoContexto{"name",    "nome",       "firstname",  "lastname",
                                                "surname", "socialname", "razaosocial"};
    // A plain "name" outside a card or person, such as a product's, is left alone.
    if (EhUm(n, nomes) || ((cartao || pessoa) && EhUm(n, nomesNoContexto))) return Sensivel::Mascara;

    static constexpr std::array documentos{"cpf", "cnpj", "document", "identity", "identidade", "taxid"};
    // "rg" is compared whole because as a fragment it would match "charge".
    if (ContemAlgum(n, documentos) || n == "rg") return Sensivel::Mascara;

    static constexpr std::array contatos{"email", "mail", "phone", "telefone", "celular", "fone", "mobile", "whatsapp"};
    if (ContemAlgum(n, contatos)) return Sensivel::Mascara;
    return Sensivel::Nao;
}

// Pairs whose values are what a log row is for: they are never scanned.
bool Legivel(const std::string& n) {
    // Consulted only after Classifica has found nothing, so a card's expiry is still hidden.
    // Without this list a transaction or order number of 13 digits would be starred as if it were
    // a card.
    static constexpr std::array nomes{
        "id",        "shorturl", "url",         "ordernumber",       "price",        "amount",
        "unitprice", "status",   "createddate", "expirationdate",    "finisheddate", "productid",
        "paymentid", "tid",      "nsu",         "authorizationcode", "brand",        "type",
        "quantity",  "weight"};
    return EhUm(n, nomes);
}

// Separators are dropped and each hidden digit becomes one star: "4111-1111-1111-1111" gives
// twelve stars and "1111". With fewer than four digits the plain mask is returned.
std::string UltimosQuatro(std::string_view valor) {
    std::string digitos;
    for (unsigned char c : valor)
        if (std::isdigit(c)) digitos += static_cast<char>(c);
    if (digitos.size() < 4) return kMascara;
    return std::string(digitos.size() - 4, '*') + digitos.substr(digitos.size() - 4);
}

bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Digit runs standing alone (not part of a word), with single '-', '.' or
// '/' between groups, or blanks between groups of four as card numbers are
// written: 13 to 19 digits keep their last four, 10 to 12 (documents,
// phones with area code) are masked whole. Dates and amounts are shorter.
std::string MascaraSequencias(std::string_view texto) {
    std::string saida;
    std::size_t i = 0;
    while (i < texto.size()) {
        // A run joined to letters, directly or through a separator, is part
        // of an identifier ("lnk-9f1c-446655440000"), not a number.
        const auto separador = [](char c) { return c == '-' || c == '.' || c == '/' || c == '_'; };
        // Looks back at the source text, not the output. Once the first digit of a run is refused,
        // the digits after it are refused too, because their left neighbour is then alphanumeric;
        // the whole run is copied one character at a time.
        const bool colada = i > 0 && (Alnum(texto[i - 1]) || (separador(texto[i - 1]) && i > 1 && Alnum(texto[i - 2])));
        if (!std::isdigit(static_cast<unsigned char>(texto[i])) || colada) {
            saida += texto[i++];
            continue;
        }
        std::size_t fim = i;
        std::size_t digitos = 0;
        std::size_t grupo = 0;
        // Extends the run over digits and single separators, counting all digits in digitos and
        // those since the last separator in grupo. "4111 1111 1111 1111" passes its three blanks
        // with grupo at 4 and ends with 16 digits. "2024-03-11 10:00" stops at the blank, where
        // grupo is 2, with only 8.
        while (fim < texto.size()) {
            const char c = texto[fim];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++digitos;
                ++grupo;
                ++fim;
                continue;
            }
            const bool separador = c == '-' || c == '.' || c == '/' || (c == ' ' && grupo == 4);
            // A separator joins the run only when a digit follows, so the full stop after a number
            // stays outside and is copied unchanged.
            if (separador && fim + 1 < texto.size() && std::isdigit(static_cast<unsigned char>(texto[fim + 1]))) {
                grupo = 0;
                ++fim;
                continue;
            }
            break;
        }
        const std::string_view corrida = texto.substr(i, fim - i);
        // The same identifier test on the right side: a run followed by a letter, or by a
        // separator and a letter, is copied as it is.
        const bool sozinha =
            fim >= texto.size() || (!Alnum(texto[fim]) && !(separador(texto[fim]) && fim + 1 < texto.size() &&
                                                            std::isalpha(static_cast<unsigned char>(texto[fim + 1]))));
        // "123.456.789-09" has 11 digits and becomes the plain mask; "12.345.678/0001-95" has 14
        // and keeps "0195".
        if (sozinha && digitos >= 13 && digitos <= 19)
            saida += UltimosQuatro(corrida);
        else if (sozinha && digitos >= 10 && digitos <= 12)
            saida += kMascara;
        else
            saida += corrida;
        i = fim;
    }
    return saida;
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

bool LetraAscii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "Bearer <token>" and "Basic <credentials>" (any case) keep only the word.
std::string MascaraPortadores(const std::string& texto) {
    std::string saida;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t palavra = 0;
        for (const char* esquema : {"bearer", "basic"}) {
            const std::size_t n = std::char_traits<char>::length(esquema);
            // The strict bound makes texto[i + n] readable and requires something after the word.
            // Checking the character before it keeps the end of a longer word from matching.
            if (i + n < texto.size() && (i == 0 || !Alnum(texto[i - 1])) &&
                Normaliza(std::string_view(texto).substr(i, n)) == esquema &&
                (texto[i + n] == ' ' || texto[i + n] == '\t'))
                palavra = n;
        }
        if (palavra == 0) {
            saida += texto[i++];
            continue;
        }
        std::size_t fim = i + palavra;
        while (fim < texto.size() && (texto[fim] == ' ' || texto[fim] == '\t')) ++fim;
        const std::size_t inicioToken = fim;
        // These characters cover Base64, its URL form and dotted tokens, so the whole credential
        // is consumed.
        while (fim < texto.size() &&
               (Alnum(texto[fim]) || std::string_view("._~+/=-").find(texto[fim]) != std::string_view::npos))
            ++fim;
        if (fim == inicioToken) {
            saida += texto[i++];
            continue;
        }
        // The word keeps its original case and the blanks after it shrink to one: "BEARER
        // abc.def" becomes "BEARER ***".
        saida += texto.substr(i, palavra) + " " + kMascara;
        i = fim;
    }
    return saida;
}

// Addresses "local@domain.tld" become "***@***".
std::string MascaraEmails(const std::string& texto) {
    auto local = [](char c) { return Alnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-'; };
    auto dominio = [](char c) { return Alnum(c) || c == '.' || c == '-'; };
    std::string saida;
    // End of the source already written out. The search to the left stops here, so text that was
    // replaced is never copied again.
    std::size_t copiado = 0;
    for (std::size_t arroba = texto.find('@'); arroba != std::string::npos; arroba = texto.find('@', arroba + 1)) {
        if (arroba < copiado) continue;
        std::size_t inicio = arroba;
        while (inicio > copiado && local(texto[inicio - 1])) --inicio;
        std::size_t fim = arroba + 1;
        while (fim < texto.size() && dominio(texto[fim])) ++fim;
        const std::string_view nome = std::string_view(texto).substr(arroba + 1, fim - arroba - 1);
        const std::size_t ponto = nome.rfind('.');
        const bool valido = inicio < arroba && ponto != std::string_view::npos && nome.size() - ponto > 2 &&
                            LetraAscii(nome[ponto + 1]) && LetraAscii(nome[ponto + 2]);
        if (!valido) continue;
        saida.append(texto, copiado, inicio - copiado);
        saida += "***@***";
        copiado = fim;
    }
    saida.append(texto, copiado, std::string::npos);
    return saida;
}

// Phones written "9999-9999" or "99999-9999", with an area code "(99) " and
// a country code "+99 " before them when present.
std::string MascaraTelefones(const std::string& texto) {
    std::string saida;
    std::size_t copiado = 0;
    for (std::size_t hifen = texto.find('-'); hifen != std::string::npos; hifen = texto.find('-', hifen + 1)) {
        std::size_t depois = hifen + 1;
        while (depois < texto.size() && Digito(texto[depois])) ++depois;
        std::size_t inicio = hifen;
        while (inicio > copiado && Digito(texto[inicio - 1])) --inicio;
        const std::size_t antes = hifen - inicio;
        // Exactly four digits must follow the hyphen and four or five precede it, with no letter
        // or digit touching either end.
        if (depois - hifen - 1 != 4 || (antes != 4 && antes != 5) || (depois < texto.size() && Alnum(texto[depois])) ||
            (inicio > 0 && Alnum(texto[inicio - 1])))
            continue;
        std::size_t comeco = inicio;
        std::size_t k = comeco;
        // k probes to the left while comeco moves only when a complete prefix is found. In "+55
        // (11) 98765-4321" it moves to "(" and then to "+", and the whole becomes one mask; in
        // "tel 98765-4321" no prefix matches, so the blank survives.
        if (k > copiado && texto[k - 1] == ' ') --k;
        if (k >= copiado + 4 && texto[k - 1] == ')' && Digito(texto[k - 2]) && Digito(texto[k - 3]) &&
            texto[k - 4] == '(') {
            comeco = k - 4;
            k = comeco;
            if (k > copiado && texto[k - 1] == ' ') --k;
        }
        if (k >= copiado + 3 && Digito(texto[k - 1]) && Digito(texto[k - 2]) && texto[k - 3] == '+') comeco = k - 3;
        saida.append(texto, copiado, comeco - copiado);
        saida += kMascara;
        copiado = depois;
    }
    saida.append(texto, copiado, std::string::npos);
    return saida;
}

std::string MascaraValorLivre(std::string_view texto) {
    return MascaraTelefones(MascaraSequencias(MascaraEmails(MascaraPortadores(std::string(texto)))));
}

// The result is always a string, even for a number or boolean; a numeric card number is written
// out first so its digits can be counted.
Json Mascarado(const Json& valor, Sensivel tipo) {
    if (tipo == Sensivel::NumeroCartao)
        return UltimosQuatro(valor.is_string() ? valor.get<std::string>() : valor.dump());
    return kMascara;
}

void RedigeValor(Json& valor, bool cartao, bool pessoa);
std::string RedigePares(const std::string& texto);

// An object that holds card data (a masked number, a security code, a
// holder) is a card: its expiry and names are the card's.
bool ObjetoDeCartao(const Json& objeto) {
    // Only plain values count, so an object that merely contains a nested card is not taken for
    // one itself. In {"number": ..., "cvv": ...} the "cvv" makes the object a card, and so
    // "number" is treated as a card number.
    for (const auto& [chave, valor] : objeto.items()) {
        const std::string n = Normaliza(chave);
        if (!valor.is_structured() && (ContextoCartao(n) || Classifica(n, false, false) == Sensivel::NumeroCartao ||
                                       n.find("securitycode") != std::string::npos ||
                                       n.find("cvv") != std::string::npos || n.find("holder") != std::string::npos))
            return true;
    }
    return false;
}

void RedigeObjeto(Json& objeto, bool cartao, bool pessoa) {
    // Decided before the loop so that it also covers pairs standing ahead of the telltale one: an
    // expiry written before "cvv" is still hidden. The parameter is a local copy, so sibling
    // objects are unaffected.
    cartao = cartao || ObjetoDeCartao(objeto);
    for (auto& [chave, valor] : objeto.items()) {
        const std::string n = Normaliza(chave);
        const Sensivel tipo = Classifica(n, cartao, pessoa);
        if (valor.is_structured()) {
            // A sensitive name over an object or array, such as "phones", hides it whole. Names
            // that speak of a card or a person are walked instead, with the matching flag set, so
            // that their harmless pairs stay readable.
            if (tipo == Sensivel::Mascara && !ContextoCartao(n) && !ContextoPessoa(n)) {
                valor = kMascara;
                continue;
            }
            RedigeValor(valor, cartao || ContextoCartao(n), pessoa || ContextoPessoa(n));
            continue;
        }
        // A null stays null, so the output still shows that no value was given.
        if (valor.is_null()) continue;
        if (tipo != Sensivel::Nao) {
            valor = Mascarado(valor, tipo);
            continue;
        }
        if (Legivel(n)) continue;
        RedigeValor(valor, cartao, pessoa);
    }
}

void RedigeValor(Json& valor, bool cartao, bool pessoa) {
    if (valor.is_object()) {
        RedigeObjeto(valor, cartao, pessoa);
    } else if (valor.is_array()) {
        for (auto& elemento : valor) RedigeValor(elemento, cartao, pessoa);
    } else if (valor.is_string()) {
        // The parser has already unescaped the string, so a document quoted inside it shows plain
        // quotes to the pair scan. Names go first because they catch values with no shape of their
        // own, such as a security code; the shape search then leaves the four digits kept behind
        // the stars alone.
        valor = MascaraValorLivre(RedigePares(valor.get<std::string>()));
    } else if (valor.is_number()) {
        const std::string texto = valor.dump();
        const std::string mascarado = MascaraSequencias(texto);
        // Replaced only when something was masked, so other numbers keep their JSON type instead
        // of turning into strings.
        if (mascarado != texto) valor = mascarado;
    }
}

// "name": value pairs of a text that is not a JSON document (or a document
// quoted inside a text); without the document's structure every pair is read
// as if it were inside a card and a payer. A value cut short by the end of
// the text is masked all the same.
std::string RedigePares(const std::string& texto) {
    std::string saida;
    std::size_t copiado = 0;
    std::size_t i = 0;
    // The end of a quoted text starting after position aspas, or npos.
    auto fimDoTexto = [&](std::size_t aspas) {
        // A backslash skips the character after it, so an escaped quote does not end the text.
        for (std::size_t k = aspas + 1; k < texto.size(); ++k) {
            if (texto[k] == '\\') {
                ++k;
                continue;
            }
            if (texto[k] == '"') return k;
        }
        return std::string::npos;
    };
    while ((i = texto.find('"', i)) != std::string::npos) {
        const std::size_t fimNome = fimDoTexto(i);
        if (fimNome == std::string::npos) break;
        const std::string_view nome = std::string_view(texto).substr(i + 1, fimNome - i - 1);
        std::size_t k = fimNome + 1;
        while (k < texto.size() && (texto[k] == ' ' || texto[k] == '\t' || texto[k] == '\r' || texto[k] == '\n')) ++k;
        // Quoted text with no colon after it is not a pair's name; the scan resumes past its
        // closing quote. Names over 64 characters are passed over too.
        if (k >= texto.size() || texto[k] != ':' || nome.size() > 64) {
            i = fimNome + 1;
            continue;
        }
        ++k;
        while (k < texto.size() && (texto[k] == ' ' || texto[k] == '\t' || texto[k] == '\r' || texto[k] == '\n')) ++k;
        std::size_t inicioValor = k;
        std::size_t fimValor = k;  // one past the value's last character
        bool entreAspas = false;
        if (k < texto.size() && texto[k] == '"') {
            entreAspas = true;
            const std::size_t fecha = fimDoTexto(k);
            inicioValor = k + 1;
            fimValor = fecha == std::string::npos ? texto.size() : fecha;
        } else {
            // An unquoted value is read only as a number. For true, null, '{' or '[' it stays
            // empty and nothing is replaced, and the scan goes on from there, which is how pairs
            // of a nested object are reached.
            while (
                fimValor < texto.size() &&
                (Digito(texto[fimValor]) || std::string_view(".eE+-").find(texto[fimValor]) != std::string_view::npos))
                ++fimValor;
        }
        const Sensivel tipo = Classifica(Normaliza(nome), true, true);
        if (tipo != Sensivel::Nao && fimValor > inicioValor) {
            const std::string_view valor = std::string_view(texto).substr(inicioValor, fimValor - inicioValor);
            // Copies up to the value's first character and resumes at its end, so the quotes
            // survive: "cvv": "123" becomes "cvv": "***".
            saida.append(texto, copiado, inicioValor - copiado);
            saida += tipo == Sensivel::NumeroCartao ? UltimosQuatro(valor) : std::string(kMascara);
            copiado = fimValor;
        }
        // Steps past the closing quote, which would otherwise be taken for the start of the next
        // name. The min covers a value cut off by the end of the text.
        i = entreAspas ? std::min(fimValor + 1, texto.size()) : std::max(fimValor, fimNome + 1);
        if (i >= texto.size()) break;
    }
    saida.append(texto, copiado, std::string::npos);
    return saida;
}

}  // namespace

std::string RedigeTexto(std::string_view texto) { return MascaraValorLivre(RedigePares(std::string(texto))); }

std::string RedigeDocumento(std::string_view texto) {
    // With exceptions turned off, a parse failure gives a discarded value, and the input is then
    // treated as loose text.
    Json documento = Json::parse(texto.begin(), texto.end(), nullptr, false);
    if (documento.is_discarded()) return RedigeTexto(texto);
    RedigeValor(documento, false, false);
    // Written compactly, so the original spacing is lost but the pair order stays. The replace
    // handler substitutes invalid UTF-8 where the default would throw.
    return documento.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Corta(std::string_view texto, std::size_t limite) {
    if (texto.size() <= limite) return std::string(texto);
    // The limit counts bytes, and the notice is added on top of it. If the first dropped byte
    // continues a UTF-8 character, the cut moves back to that character's start: "ação" with limit
    // 2 would split "ç", so only "a" is kept and 5 bytes are reported omitted.
    std::size_t corte = limite;
    while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
    return std::string(texto.substr(0, corte)) + " [texto cortado: " + std::to_string(texto.size() - corte) +
           " bytes omitidos]";
}

}  // namespace links_pagamento
