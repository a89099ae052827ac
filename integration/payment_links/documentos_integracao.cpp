/*
 * Holds the conversions between the integration's values and its texts: operation letters to HTTP
 * verbs and log words, status codes to log outcomes, the fixed JSON documents for errors and
 * expired payments, and ISO 8601 dates in both directions. The functions keep no state and can be
 * called in any order. Most answer unknown input with a default; the date reader raises
 * EConvertError instead. It walks the text with two small helpers that share one position.
 */
#include "integration/payment_links/documentos_integracao.hpp"

#include <cstdio>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"

namespace links_pagamento {

// Only the first letter counts and it must be upper case. Empty text, lower case and unlisted
// letters all end in PATCH.
std::string RetornaMetodoRequisicao(std::string_view operacao) {
    const char letra = operacao.empty() ? '\0' : operacao.front();
    switch (letra) {
    case 'I':
        return "POST";
    case 'U':
        return "PUT";
    case 'G':
        return "GET";
    case 'D':
        return "DELETE";
    default:
        return "PATCH";
    }
}

// Takes the verb, not the operation letter, so it fits the results of RetornaMetodoRequisicao. Any
// other text is logged as PATCH.
std::string PalavraOperacaoLog(std::string_view verbo) {
    if (verbo == "POST") return "INCLUSÃO";
    if (verbo == "PUT") return "ALTERAÇÃO";
    if (verbo == "GET") return "CONSULTA";
    if (verbo == "DELETE") return "EXCLUSÃO";
    return "PATCH";
}

// Knows only D and I; everything else, including G and empty text, becomes "update".
std::string RetornaOperacao(std::string_view operacao) {
    const char letra = operacao.empty() ? '\0' : operacao.front();
    if (letra == 'D') return "delete";
    if (letra == 'I') return "insert";
    return "update";
}

// The last value is 0 only for 200 to 299 and 1 for every other status. 10061 is the socket error
// for a refused connection, not an HTTP status. Codes outside the listed ranges, such as 0 or 415,
// reach the final line.
FaixaStatus FaixaDoStatus(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == 10061) return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

std::string RetornaJsonErro(const std::string& mensagem) {
    Json erro = Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = mensagem;
    // The replace handler swaps invalid UTF-8 in the message for a replacement character; the
    // default handler would throw while an error is being reported.
    return erro.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes the fields as they stand and adds the Z without shifting the time, for example
// 2024-05-10T21:30:00.000Z for 21:30 on that day.
std::string DataIsoComoUtc(rtl::TDateTime valor) {
    int ano, mes, dia, hora, minuto, segundo, milissegundo;
    rtl::DecodeDate(valor, ano, mes, dia);
    rtl::DecodeTime(valor, hora, minuto, segundo, milissegundo);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", ano, mes, dia, hora, minuto, segundo,
                  milissegundo);
    return texto;
}

std::string RetornaJsonPagamentoExpirado(rtl::TDateTime agora) {
    // Formatted once, so the three createdDate values in the document are identical.
    const std::string data = DataIsoComoUtc(agora);
    Json pagamento = Json::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = data;
    pagamento["status"] = "EXPIRED";
    Json pedido = Json::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = data;
    // Json assignment copies, so the document is built from the inside out: payment, then order,
    // then product. A change to pagamento after this line would not reach the result.
    pedido["payment"] = pagamento;
    Json documento = Json::object();
    documento["$id"] = "1";
    documento["productId"] = "";
    documento["createdDate"] = data;
    documento["orders"] = Json::array({pedido});
    return documento.dump();
}

Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao, const std::string& Aid_integracao) {
    Json cabecalho = Json::object();
    cabecalho["documento"] = ADocumento;
    cabecalho["operacao"] = AOperacao;
    // Goes out as a JSON number, so the text must hold an integer.
    cabecalho["id_integracao"] = rtl::StrToInt(Aid_integracao);
    return cabecalho;
}

namespace {

// Reads exactly `n` ASCII digits at `pos` and steps over them; -1 (and
// `pos` untouched) when they are not there.
int LeDigitos(std::string_view texto, std::size_t& pos, std::size_t n) {
    if (pos + n > texto.size()) return -1;
    int valor = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const char c = texto[pos + k];
        if (c < '0' || c > '9') return -1;
        valor = valor * 10 + (c - '0');
    }
    // Moves only after all n digits were read, which is what leaves pos untouched on failure.
    pos += n;
    return valor;
}

// Steps over one character of `algum` at `pos`; the character read, or '\0'.
char LeUm(std::string_view texto, std::size_t& pos, std::string_view algum) {
    // The '\0' result doubles as false, so callers can use this both as a test for an optional
    // separator and to learn which character was there.
    if (pos >= texto.size() || algum.find(texto[pos]) == std::string_view::npos) return '\0';
    return texto[pos++];
}

}  // namespace

rtl::TDateTime LeDataIsoUtc(std::string_view texto) {
    // Limits the length before the text is parsed or quoted in a message; this error leaves the
    // text out.
    if (texto.size() > 40) throw rtl::EConvertError("Data inválida no retorno da API.");
    const auto invalida = [texto] { return rtl::EConvertError("Data inválida no retorno da API: " + std::string(texto)); };

    std::size_t pos = 0;
    const int ano = LeDigitos(texto, pos, 4);
    const int mes = LeUm(texto, pos, "-") ? LeDigitos(texto, pos, 2) : -1;
    // Each part is read only if the one before it succeeded, so dia is -1 when the month or a
    // hyphen is missing, and the check below need not test mes.
    const int dia = mes >= 0 && LeUm(texto, pos, "-") ? LeDigitos(texto, pos, 2) : -1;
    rtl::TDateTime data = 0;
    if (ano < 0 || dia < 0) throw invalida();

    rtl::TDateTime hora = 0;
    // The time is optional: "2024-05-10" alone means midnight. Once the separator is there, hours
    // and minutes are required and seconds stay optional.
    if (LeUm(texto, pos, "T ")) {
        const int horas = LeDigitos(texto, pos, 2);
        const int minutos = horas >= 0 && LeUm(texto, pos, ":") ? LeDigitos(texto, pos, 2) : -1;
        if (minutos < 0) throw invalida();
        int segundos = 0;
        int milissegundos = 0;
        if (LeUm(texto, pos, ":")) {
            segundos = LeDigitos(texto, pos, 2);
            if (segundos < 0) throw invalida();
            if (LeUm(texto, pos, ".,")) {
                // Any number of decimals; the first three are the milliseconds.
                std::string fracao;
                while (pos < texto.size() && texto[pos] >= '0' && texto[pos] <= '9') fracao += texto[pos++];
                if (fracao.empty()) throw invalida();
                // Pads on the right and then cuts to three digits: "5" becomes "500" and "1234567"
                // becomes "123". Cutting before stoi also keeps a long fraction from overflowing.
                fracao = (fracao + "00").substr(0, 3);
                milissegundos = std::stoi(fracao);
            }
        }
        if (!rtl::TryEncodeTime(horas, minutos, segundos, milissegundos, hora)) throw invalida();
    }

    int deslocamento_minutos = 0;
    if (const char sinal = LeUm(texto, pos, "+-")) {
        const int horas = LeDigitos(texto, pos, 2);
        if (horas < 0) throw invalida();
        int minutos = 0;
        // Accepts "-03", "-0300" and "-03:00"; the colon is skipped if present.
        if (pos < texto.size()) {
            LeUm(texto, pos, ":");
            minutos = LeDigitos(texto, pos, 2);
            if (minutos < 0) throw invalida();
        }
        // The sign covers hours and minutes together. For 2024-05-10T21:30-03:00 the offset is
        // -180 minutes; subtracting it adds 0.125 day and gives 00:30 UTC on May 11.
        deslocamento_minutos = (sinal == '-' ? -1 : 1) * (horas * 60 + minutos);
    } else {
        // The Z may be absent; a text without zone or offset is taken as UTC.
        LeUm(texto, pos, "Z");
    }
    // Leftover characters reject the whole text, so a valid date followed by anything unread does
    // not pass. The day is checked against the calendar only here, after the full parse.
    if (pos != texto.size() || !rtl::TryEncodeDate(ano, mes, dia, data)) throw invalida();
    // Local time minus its offset is UTC.
    return data + hora - deslocamento_minutos / (24.0 * 60.0);
}

}  // namespace links_pagamento
