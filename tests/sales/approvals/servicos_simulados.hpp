/*
 * Builds SOAP answers and request handlers that tests register as routes on a StandInServer. For
 * the postal-code service, Servico reads a recorded request into a Chamada, checks its action and
 * key, and passes it to the test's function only if both are right. That function answers with a
 * body made by Enderecos, Falha or Envelope and chooses the HTTP status itself. The gateway
 * handler simply looks its answer up by the CNPJ in the query.
 */
#pragma once
// Stand-in services the approvals tests talk to: the IKPLCep postal-code
// service (which, like the real one, refuses a call without the right
// SOAPAction or pHashAut) and the gateway answering registry lookups per
// CNPJ.
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/net/soap_call.hpp"
#include "sales/approvals/ws_cep.hpp"
#include "support/stand_in_server.hpp"

namespace servicos {

using aprovacoes::CepStruct;
using testsupport::RecordedRequest;
using testsupport::StandInReply;
using testsupport::StandInServer;

// The code under test has to be configured with this same value, or Servico answers with a fault.
inline constexpr const char* kHash = "hash-da-instalacao-7f3a";
inline constexpr const char* kCaminhoCep = "/WS/ConsultaCepWS.dll/soap/IKPLCep";

// Declares the env, xsd and xsi prefixes that the bodies below use without declaring them. corpo
// is inserted as raw XML, so it must already be well formed.
inline std::string Envelope(const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><env:Envelope xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><env:Body>" +
           corpo + "</env:Body></env:Envelope>";
}

// Builds the body alone; callers send it with status 500.
inline std::string Falha(const std::string& texto) {
    return Envelope("<env:Fault><faultcode>env:Server</faultcode><faultstring>" + texto + "</faultstring></env:Fault>");
}

// The array type carries the item count, as in CepStruct[2] for two addresses. An empty list still
// produces the return element, with CepStruct[0], and that is how "not found" differs from an
// answer without a result. Field values are not escaped, so they must not contain & or <.
inline std::string Enderecos(const std::string& operacao, const std::vector<CepStruct>& itens) {
    std::string corpo = "<n1:" + operacao +
                        "Response xmlns:n1=\"urn:U_KPL-IKPLCep\" "
                        "env:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><return "
                        "xmlns:n2=\"http://schemas.xmlsoap.org/soap/encoding/\" xsi:type=\"n2:Array\" "
                        "n2:arrayType=\"n3:CepStruct[" +
                        std::to_string(itens.size()) + "]\" xmlns:n3=\"urn:ActionWebService\">";
    for (const CepStruct& e : itens) {
        auto campo = [](const char* nome, const std::string& valor) {
            return std::string("<") + nome + " xsi:type=\"xsd:string\">" + valor + "</" + nome + ">";
        };
        corpo += "<item xsi:type=\"n3:CepStruct\">" + campo("cod_munic", e.cod_munic) + campo("cep", e.cep) +
                 campo("endereco", e.endereco) + campo("uf", e.uf) + campo("nome_munic", e.nome_munic) +
                 campo("bairro", e.bairro) + "</item>";
    }
    return Envelope(corpo + "</return></n1:" + operacao + "Response>");
}

// The operation element of a request and its parameters by name.
struct Chamada {
    std::string operacao;
    // The SOAPAction header as received, with its double quotes.
    std::string acao;
    std::map<std::string, std::string> parametros;
};

// The action is stored before parsing, so a body that is not XML still yields a Chamada, with no
// operation and no parameters. Names are taken without their namespace prefix, so the client may
// use prefixes of its own. If a parameter is repeated, the last value stays.
inline Chamada LeChamada(const RecordedRequest& pedido) {
    Chamada chamada;
    chamada.acao = pedido.Header("SOAPAction");
    pugi::xml_document documento;
    if (!documento.load_string(pedido.body.c_str())) return chamada;
    pugi::xml_node operacao = net::soap::Elements(net::soap::Child(documento.document_element(), "Body")).at(0);
    chamada.operacao = std::string(net::soap::LocalName(operacao));
    for (pugi::xml_node parametro : net::soap::Elements(operacao))
        chamada.parametros[std::string(net::soap::LocalName(parametro))] = parametro.text().get();
    return chamada;
}

// The service: a wrong SOAPAction or pHashAut is a fault, whatever the test wants answered.
inline StandInServer::Handler Servico(std::function<StandInReply(const Chamada&)> responde) {
    return [responde](const RecordedRequest& pedido) {
        const Chamada chamada = LeChamada(pedido);
        // The header must name the operation found in the body: for ConsultaCep it is
        // "urn:U_KPL-IKPLCep#ConsultaCep", quotes included.
        if (chamada.acao != "\"urn:U_KPL-IKPLCep#" + chamada.operacao + "\"")
            return StandInReply(500, Falha("SOAPAction inválida"));
        const auto hash = chamada.parametros.find("pHashAut");
        if (hash == chamada.parametros.end() || hash->second != kHash)
            return StandInReply(500, Falha("Autenticação recusada"));
        // Reached after both checks, so calls that a test records or counts in its function are
        // accepted ones.
        return responde(chamada);
    };
}

// Both addresses are in the same city and state; postal code, street and district tell them apart.
inline const CepStruct kCuiaba{"5103403", "78000000", "AV. GETÚLIO VARGAS", "MT", "CUIABÁ", "CENTRO"};
inline const CepStruct kOutro{"5103403", "78000001", "RUA DE BAIXO", "MT", "CUIABÁ", "PORTO"};

inline constexpr const char* kCaminhoGateway = "/ManagerAPIWeb/nfe/conscad";

// The gateway: each CNPJ looked up gets its own answer; any other is not found.
inline StandInServer::Handler GatewayPorCnpj(std::map<std::string, StandInReply> respostas) {
    // The map is moved into the handler, so the answers live as long as the route does.
    return [respostas = std::move(respostas)](const RecordedRequest& pedido) {
        const auto resposta = respostas.find(pedido.Query("CNPJConsCad"));
        return resposta == respostas.end() ? StandInReply(404, "", "text/plain") : resposta->second;
    };
}

}  // namespace servicos
