#pragma once
// IKPLCep: the postal-code web service (SOAP 1.1, remote-procedure style with
// encoded parameters, namespace "urn:U_KPL-IKPLCep", SOAPAction
// "urn:U_KPL-IKPLCep#<operation>"). Its address and the authentication value
// pHashAut are settings of each installation, never held by the program.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_client.hpp"

namespace aprovacoes {

inline constexpr const char* kNamespaceIKPLCep = "urn:U_KPL-IKPLCep";
inline constexpr const char* kCaminhoSoapIKPLCep = "/WS/ConsultaCepWS.dll/soap/IKPLCep";

// XML type "CepStruct" of "urn:ActionWebService".
struct CepStruct {
    std::string cod_munic;
    std::string cep;
    std::string endereco;
    std::string uf;
    std::string nome_munic;
    std::string bairro;
};
using CepStructArray = std::vector<CepStruct>;

class IKPLCep {
public:
    virtual ~IKPLCep() = default;
    // The addresses of a postal code (eight digits); empty when unknown.
    virtual CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                       const std::string& pInfo) = 0;
    // The postal codes matching the address parts, at most limit.
    virtual CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                            const std::string& bairro, const std::string& nome_munic,
                                            const std::string& uf, int limit, const std::string& pInfo) = 0;
};

struct ConfiguracaoServicoCep {
    // Scheme, host and port of the service ("https://cep.example:8443"); the
    // SOAP path is appended.
    std::string servidor;
    std::string hashAut;  // pHashAut
    std::chrono::milliseconds tempoLimite{30000};
    net::TlsSettings tls;

    // DOVR_CEP_SERVIDOR, and pHashAut from the first line of the file named by
    // DOVR_CEP_HASH_FILE; unset values stay empty (every call then fails).
    static ConfiguracaoServicoCep DoAmbiente();
};

// A client bound to Addr, or when it is empty to the service's SOAP address
// on the configured server. One per call; nothing is kept between calls.
// Failures raise the errors of platform/net (ESoapFault for a fault,
// ESoapBadAnswer for an answer without the operation's return element).
std::unique_ptr<IKPLCep> GetIKPLCep(const ConfiguracaoServicoCep& Configuracao, const std::string& Addr = "");

}  // namespace aprovacoes
