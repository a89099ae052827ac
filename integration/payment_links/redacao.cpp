#include "integration/payment_links/redacao.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

namespace links_pagamento {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMascara = "***";

enum class Sensivel { Nao, Mascara, NumeroCartao };

// Pair names compared in lower case without blanks, '_' or '-', so
// "card_number", "CardNumber" and "card-number" are one name.
std::string Normaliza(std::string_view chave) {
    std::string n;
    for (unsigned char c : chave)
        if (std::isalnum(c)) n += static_cast<char>(std::tolower(c));
    return n;
}

template <std::size_t N>
bool ContemAlgum(const std::string& n, const std::array<const char*, N>& partes) {
    return std::any_of(partes.begin(), partes.end(), [&](const char* p) { return n.find(p) != std::string::npos; });
}

template <std::size_t N>
bool EhUm(const std::string& n, const std::array<const char*, N>& nomes) {
    return std::any_of(nomes.begin(), nomes.end(), [&](const char* p) { return n == p; });
}

bool ContextoCartao(const std::string& n) { return n.find("card") != std::string::npos || n.find("cartao") != std::string::npos; }

bool ContextoPessoa(const std::string& n) {
    static constexpr std::array partes{"customer", "payer", "buyer", "holder", "consumer", "shopper",
                                       "cliente",  "comprador", "pagador", "titular", "sacado"};
    return ContemAlgum(n, partes);
}

Sensivel Classifica(const std::string& n, bool cartao, bool pessoa) {
    static constexpr std::array segredos{"token", "password", "passwd", "senha", "secret", "apikey", "merchantkey",
                                         "privatekey"};
    static constexpr std::array credenciais{"authorization", "clientid"};
    if (ContemAlgum(n, segredos) || EhUm(n, credenciais)) return Sensivel::Mascara;

    static constexpr std::array numeros{"cardnumber", "numerocartao", "maskedcreditcard", "cardmaskednumber",
                                        "maskedcardnumber", "creditcardnumber"};
    static constexpr std::array numerosCurtos{"pan", "cardnum"};
    static constexpr std::array numerosNoCartao{"number", "numero"};
    if (ContemAlgum(n, numeros) || EhUm(n, numerosCurtos) || (cartao && EhUm(n, numerosNoCartao)))
        return Sensivel::NumeroCartao;

    static constexpr std::array codigos{"securitycode", "cvv", "cvc", "codigoseguranca", "cardverification"};
    if (ContemAlgum(n, codigos)) return Sensivel::Mascara;

    static constexpr std::array validades{"cardexpir", "validadecartao"};
    static constexpr std::array validadesNoCartao{"expir", "validade"};
    static constexpr std::array mesAno{"expmonth", "expyear"};
    if (ContemAlgum(n, validades) || (cartao && (ContemAlgum(n, validadesNoCartao) || EhUm(n, mesAno))))
        return Sensivel::Mascara;

    static constexpr std::array nomes{"holder",       "holdername",  "cardholder",   "cardholdername",
                                      "payername",    "customername", "buyername",   "fullname",
                                      "nomecliente",  "nometitular", "nomepagador", "nomecomprador"};
    static constexpr std::array nomesNoContexto{"name", "nome", "firstname", "lastname", "surname", "socialname",
                                                "razaosocial"};
    if (EhUm(n, nomes) || ((cartao || pessoa) && EhUm(n, nomesNoContexto))) return Sensivel::Mascara;

    static constexpr std::array documentos{"cpf", "cnpj", "document", "identity", "identidade", "taxid"};
    if (ContemAlgum(n, documentos) || n == "rg") return Sensivel::Mascara;

    static constexpr std::array contatos{"email", "mail", "phone", "telefone", "celular", "fone", "mobile", "whatsapp"};
    if (ContemAlgum(n, contatos)) return Sensivel::Mascara;
    return Sensivel::Nao;
}

// Pairs whose values are what a log row is for: they are never scanned.
bool Legivel(const std::string& n) {
    static constexpr std::array nomes{"id",        "shorturl",    "url",         "ordernumber", "price",
                                      "amount",    "unitprice",   "status",      "createddate", "expirationdate",
                                      "finisheddate", "productid", "paymentid",  "tid",         "nsu",
                                      "authorizationcode", "brand", "type",      "quantity",    "weight"};
    return EhUm(n, nomes);
}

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
        if (!std::isdigit(static_cast<unsigned char>(texto[i])) || (i > 0 && Alnum(texto[i - 1]))) {
            saida += texto[i++];
            continue;
        }
        std::size_t fim = i;
        std::size_t digitos = 0;
        std::size_t grupo = 0;
        while (fim < texto.size()) {
            const char c = texto[fim];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++digitos;
                ++grupo;
                ++fim;
                continue;
            }
            const bool separador = c == '-' || c == '.' || c == '/' || (c == ' ' && grupo == 4);
            if (separador && fim + 1 < texto.size() && std::isdigit(static_cast<unsigned char>(texto[fim + 1]))) {
                grupo = 0;
                ++fim;
                continue;
            }
            break;
        }
        const std::string_view corrida = texto.substr(i, fim - i);
        const bool sozinha = fim >= texto.size() || !Alnum(texto[fim]);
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

std::string MascaraValorLivre(std::string_view texto) {
    static const std::regex email(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})");
    static const std::regex telefone(R"((\+\d{2}\s?)?(\(\d{2}\)\s?)?9?\d{4}-\d{4}(?![0-9]))");
    static const std::regex portador(R"((Bearer|Basic)\s+[A-Za-z0-9._~+/=-]+)", std::regex::icase);
    std::string s = std::regex_replace(std::string(texto), portador, "$1 ***");
    s = std::regex_replace(s, email, "***@***");
    s = std::regex_replace(s, telefone, kMascara);
    return MascaraSequencias(s);
}

Json Mascarado(const Json& valor, Sensivel tipo) {
    if (tipo == Sensivel::NumeroCartao) return UltimosQuatro(valor.is_string() ? valor.get<std::string>() : valor.dump());
    return kMascara;
}

void RedigeValor(Json& valor, bool cartao, bool pessoa);

void RedigeObjeto(Json& objeto, bool cartao, bool pessoa) {
    for (auto& [chave, valor] : objeto.items()) {
        const std::string n = Normaliza(chave);
        const Sensivel tipo = Classifica(n, cartao, pessoa);
        if (valor.is_structured()) {
            if (tipo == Sensivel::Mascara && !ContextoCartao(n) && !ContextoPessoa(n)) {
                valor = kMascara;
                continue;
            }
            RedigeValor(valor, cartao || ContextoCartao(n), pessoa || ContextoPessoa(n));
            continue;
        }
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
        valor = MascaraValorLivre(valor.get<std::string>());
    } else if (valor.is_number()) {
        const std::string texto = valor.dump();
        const std::string mascarado = MascaraSequencias(texto);
        if (mascarado != texto) valor = mascarado;
    }
}

// "name": value pairs of a text that is not a JSON document; without the
// document's structure every pair is read as if it were inside a card and a
// payer.
std::string RedigePares(const std::string& texto) {
    static const std::regex par(R"re("([^"\\]{1,64})"(\s*:\s*)("(?:[^"\\]|\\.)*"|-?[0-9][0-9.eE+-]*))re");
    std::string saida;
    auto fim_anterior = texto.cbegin();
    for (std::sregex_iterator it(texto.begin(), texto.end(), par), fim; it != fim; ++it) {
        const std::smatch& m = *it;
        saida.append(fim_anterior, m[0].first);
        const Sensivel tipo = Classifica(Normaliza(m[1].str()), true, true);
        if (tipo == Sensivel::Nao) {
            saida += m[0].str();
        } else {
            std::string valor = m[3].str();
            if (!valor.empty() && valor.front() == '"') valor = valor.substr(1, valor.size() - 2);
            saida += "\"" + m[1].str() + "\"" + m[2].str() + "\"" +
                     (tipo == Sensivel::NumeroCartao ? UltimosQuatro(valor) : std::string(kMascara)) + "\"";
        }
        fim_anterior = m[0].second;
    }
    saida.append(fim_anterior, texto.cend());
    return saida;
}

}  // namespace

std::string RedigeTexto(std::string_view texto) { return MascaraValorLivre(RedigePares(std::string(texto))); }

std::string RedigeDocumento(std::string_view texto) {
    Json documento = Json::parse(texto.begin(), texto.end(), nullptr, false);
    if (documento.is_discarded()) return RedigeTexto(texto);
    RedigeValor(documento, false, false);
    return documento.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Corta(std::string_view texto, std::size_t limite) {
    if (texto.size() <= limite) return std::string(texto);
    std::size_t corte = limite;
    while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
    return std::string(texto.substr(0, corte)) + " [texto cortado: " + std::to_string(texto.size() - corte) +
           " bytes omitidos]";
}

}  // namespace links_pagamento
