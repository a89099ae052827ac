#include "integration/payment_links/documentos_integracao.hpp"

#include <cstdio>
#include <regex>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"

namespace links_pagamento {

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

std::string PalavraOperacaoLog(std::string_view verbo) {
    if (verbo == "POST") return "INCLUSÃO";
    if (verbo == "PUT") return "ALTERAÇÃO";
    if (verbo == "GET") return "CONSULTA";
    if (verbo == "DELETE") return "EXCLUSÃO";
    return "PATCH";
}

std::string RetornaOperacao(std::string_view operacao) {
    const char letra = operacao.empty() ? '\0' : operacao.front();
    if (letra == 'D') return "delete";
    if (letra == 'I') return "insert";
    return "update";
}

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
    return erro.dump(-1, ' ', false, Json::error_handler_t::replace);
}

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
    cabecalho["id_integracao"] = rtl::StrToInt(Aid_integracao);
    return cabecalho;
}

rtl::TDateTime LeDataIsoUtc(std::string_view texto) {
    static const std::regex formato(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?(Z|[+-]\d{2}(?::?\d{2})?)?$)");
    const std::string valor(texto);
    if (valor.size() > 40) throw rtl::EConvertError("Data inválida no retorno da API.");
    std::smatch m;
    rtl::TDateTime data = 0;
    if (!std::regex_match(valor, m, formato) ||
        !rtl::TryEncodeDate(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), data))
        throw rtl::EConvertError("Data inválida no retorno da API: " + valor);
    rtl::TDateTime hora = 0;
    if (m[4].matched) {
        const int segundos = m[6].matched ? std::stoi(m[6]) : 0;
        const int milissegundos = m[7].matched ? std::stoi((m[7].str() + "00").substr(0, 3)) : 0;
        if (!rtl::TryEncodeTime(std::stoi(m[4]), std::stoi(m[5]), segundos, milissegundos, hora))
            throw rtl::EConvertError("Data inválida no retorno da API: " + valor);
    }
    rtl::TDateTime resultado = data + hora;
    if (m[8].matched && m[8].str() != "Z") {
        const std::string deslocamento = m[8].str();
        const int sinal = deslocamento[0] == '-' ? -1 : 1;
        const int horas = std::stoi(deslocamento.substr(1, 2));
        std::string resto = deslocamento.substr(3);
        if (!resto.empty() && resto[0] == ':') resto.erase(0, 1);
        const int minutos = resto.empty() ? 0 : std::stoi(resto);
        // Local time minus its offset is UTC.
        resultado -= sinal * (horas * 60 + minutos) / (24.0 * 60.0);
    }
    return resultado;
}

}  // namespace links_pagamento
