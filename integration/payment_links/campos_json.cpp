#include "integration/payment_links/campos_json.hpp"

#include <nlohmann/json.hpp>

#include "platform/rtl/strutils.hpp"

namespace links_pagamento {

namespace {

using Json = nlohmann::ordered_json;

// Every character outside 7-bit ASCII becomes one "?", as does every byte
// that is not part of a well-formed UTF-8 character.
std::string SomenteAscii(const std::string& texto) {
    std::string saida;
    saida.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c < 0x80) {
            saida += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t tamanho = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        std::size_t continuacoes = 1;
        while (continuacoes < tamanho && i + continuacoes < texto.size() &&
               (static_cast<unsigned char>(texto[i + continuacoes]) & 0xC0) == 0x80)
            ++continuacoes;
        saida += '?';
        i += continuacoes == tamanho ? tamanho : 1;
    }
    return saida;
}

// A leaf's text: a string's content, a number or Boolean as written; null
// has no text.
std::string TextoDaFolha(const Json& valor) {
    if (valor.is_string()) return valor.get<std::string>();
    if (valor.is_null()) return {};
    return valor.dump();
}

// False when the search must stop with nothing (an array whose first element
// is not an object).
bool BuscaCampoJson(const Json& objeto, const std::string& nome, std::string& resultado) {
    for (const auto& [chave, valor] : objeto.items()) {
        if (valor.is_object()) {
            if (!BuscaCampoJson(valor, nome, resultado)) return false;
        } else if (valor.is_array()) {
            if (valor.empty() || !valor.front().is_object()) return false;
            if (!BuscaCampoJson(valor.front(), nome, resultado)) return false;
        } else if (rtl::SameText(rtl::Trim(chave), nome)) {
            resultado = TextoDaFolha(valor);
        }
        if (!resultado.empty()) return true;
    }
    return true;
}

}  // namespace

std::string getCamposJsonString(const std::string& json, const std::string& value) {
    const Json documento = Json::parse(SomenteAscii(json), nullptr, false);
    if (documento.is_discarded() || !documento.is_object()) return {};
    std::string resultado;
    if (!BuscaCampoJson(documento, value, resultado)) return {};
    return resultado;
}

}  // namespace links_pagamento
