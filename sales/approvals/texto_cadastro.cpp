/*
 * Cuts, decodes and checks the text of registry answers, and formats the gateway address and the
 * postal code. The functions keep no state and return new strings, so the caller chooses the order
 * in which they run. Malformed input mostly gives an empty text or false; only the decoding
 * throws.
 */
#include "sales/approvals/texto_cadastro.hpp"

#include <cstdint>

#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace aprovacoes {

namespace {

constexpr std::string_view kAbreInfCad = "<infCad>";
constexpr std::string_view kFechaInfCad = "</infCad>";

// The reference as the message shows it: at most a few characters, since an
// ampersand without its semicolon runs into the rest of the answer.
std::string ReferenciaMostrada(std::string_view referencia) {
    return referencia.size() <= 12 ? std::string(referencia) : std::string(referencia.substr(0, 12)) + "...";
}

[[noreturn]] void Desconhecida(std::string_view referencia) {
    throw EReferenciaHTML("Referência de caractere HTML desconhecida: " + ReferenciaMostrada(referencia));
}

}  // namespace

bool FindString(std::string_view sSubString, std::string_view sString) {
    return sString.find(sSubString) != std::string_view::npos;
}

std::string GetValueTag(std::string_view sTag, std::string_view sXML) {
    const std::string abre = "<" + std::string(sTag) + ">";
    const std::string fecha = "</" + std::string(sTag) + ">";
    const auto inicio = sXML.find(abre);
    const auto fim = sXML.find(fecha);
    if (inicio == std::string_view::npos || fim == std::string_view::npos) return {};
    const auto conteudo = inicio + abre.size();
    // In "</a>x<a>y</a>" the first closing tag is at 0 and the content starts at 8: the result is
    // empty, where the unsigned subtraction below would wrap.
    if (fim < conteudo) return {};
    return std::string(sXML.substr(conteudo, fim - conteudo));
}

std::string DecodificaHTML(std::string_view Texto) {
    std::string decodificado;
    decodificado.reserve(Texto.size());
    // One pass, and decoded characters are not read again: "&amp;lt;" becomes "&lt;", not "<".
    for (std::size_t i = 0; i < Texto.size();) {
        if (Texto[i] != '&') {
            decodificado += Texto[i++];
            continue;
        }
        const auto fim = Texto.find(';', i);
        if (fim == std::string_view::npos) Desconhecida(Texto.substr(i));
        const std::string_view nome = Texto.substr(i + 1, fim - i - 1);
        if (nome == "amp")
            decodificado += '&';
        else if (nome == "lt")
            decodificado += '<';
        else if (nome == "gt")
            decodificado += '>';
        else if (nome == "quot")
            decodificado += '"';
        else if (nome.size() >= 2 && nome.size() <= 8 && nome[0] == '#' &&
                 nome.find_first_not_of("0123456789", 1) == std::string_view::npos) {
            // At most seven digits get here, so stoul cannot overflow; a hexadecimal reference
            // such as "&#xE9;" fails the digit test and is refused.
            const std::uint32_t codigo = static_cast<std::uint32_t>(std::stoul(std::string(nome.substr(1))));
            // Zero, values above the Unicode range and surrogates are refused, for example 55296
            // (0xD800).
            if (codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
                Desconhecida(Texto.substr(i, fim - i + 1));
            decodificado += rtl::utf8::encode(static_cast<char32_t>(codigo));
        } else {
            Desconhecida(Texto.substr(i, fim - i + 1));
        }
        i = fim + 1;
    }
    return decodificado;
}

bool RespostaErroGateway(std::string_view Texto) {
    // Case matters here, unlike in LimpaErroGateway: "Exception" alone does not mark an error.
    return FindString("EXCEPTION", Texto) || FindString("EspdManNFeException", Texto);
}

std::string LimpaErroGateway(std::string_view Texto) {
    std::string limpo(Texto);
    // The longer name goes first: removing "EXCEPTION" without regard to case would otherwise
    // leave "EspdManNFe" behind. "EXCEPTION|timeout;" becomes "timeout".
    for (std::string_view retirar : {"EspdManNFeException", "EXCEPTION", "|", ";"})
        limpo = rtl::StringReplace(limpo, retirar, "", true, true);
    return limpo;
}

std::string EnderecoBase(std::string_view Host, std::string_view Porta) {
    const std::string host(Host);
    // Four characters are compared, so "https" counts as a scheme too.
    if (rtl::Trim(Host).substr(0, 4) != "http") return "http://" + host + ":" + std::string(Porta);
    return host + ":" + std::string(Porta);
}

std::string CepComHifen(std::string_view CEP) {
    std::string cep(CEP);
    if (cep.empty()) return cep;
    // Inserting at 5 throws on a shorter text, hence the separate return: "780" gives "780-", and
    // "78000" gives "78000-".
    if (cep.size() >= 5) return cep.insert(5, "-");
    return cep + "-";
}

bool InfCadFechados(std::string_view Texto) {
    std::size_t posicao = 0;
    while ((posicao = Texto.find(kAbreInfCad, posicao)) != std::string_view::npos) {
        const auto fecha = Texto.find(kFechaInfCad, posicao);
        if (fecha == std::string_view::npos) return false;
        const auto proxima = Texto.find(kAbreInfCad, posicao + kAbreInfCad.size());
        // In "<infCad>A<infCad>B</infCad>" the second opening, at 9, precedes the closing at 18,
        // so the answer is false.
        if (proxima != std::string_view::npos && proxima < fecha) return false;
        // The search resumes after the closed element; a text without any "<infCad>" never enters
        // the loop and counts as closed.
        posicao = fecha + kFechaInfCad.size();
    }
    return true;
}

}  // namespace aprovacoes
