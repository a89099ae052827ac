/*
 * Looks up postal codes and addresses over SOAP. GetIKPLCep settles the service address and hands
 * out a client; both lookups only name their operation and parameters and pass them to Chama,
 * which sends the request, checks the answer and has LeCepStructArray turn it into records. The
 * settings come from the environment through DoAmbiente. The client does not keep the
 * authentication value from those settings, so the caller passes it with every lookup.
 */
#include "sales/approvals/ws_cep.hpp"

#include <cstdlib>
#include <fstream>

#include "platform/net/errors.hpp"
#include "platform/net/soap_call.hpp"
#include "platform/rtl/strutils.hpp"

namespace aprovacoes {

namespace {

// A return element without child elements gives an empty list, which means the lookup found no
// address. Chama has to rule out a failed answer before this runs.
CepStructArray LeCepStructArray(pugi::xml_node retorno) {
    CepStructArray enderecos;
    for (pugi::xml_node item : net::soap::Elements(retorno)) {
        using net::soap::ChildText;
        // The braces fill CepStruct by position, so this order must follow the struct's
        // declaration; all six members are strings and a swap would still compile.
        enderecos.push_back({ChildText(item, "cod_munic"), ChildText(item, "cep"), ChildText(item, "endereco"),
                             ChildText(item, "uf"), ChildText(item, "nome_munic"), ChildText(item, "bairro")});
    }
    return enderecos;
}

class ClienteKPLCep : public IKPLCep {
public:
    ClienteKPLCep(const ConfiguracaoServicoCep& configuracao, std::string endereco)
        : cliente_(configuracao.tls), endereco_(std::move(endereco)), tempo_(configuracao.tempoLimite) {}

    CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep, const std::string& pInfo) override {
        return Chama("ConsultaCep", {net::soap::String("pHashAut", pHashAut), net::soap::String("cep", cep),
                                     net::soap::String("pInfo", pInfo)});
    }

    CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco, const std::string& bairro,
                                    const std::string& nome_munic, const std::string& uf, int limit,
                                    const std::string& pInfo) override {
        return Chama("ConsultaEndereco",
                     {net::soap::String("pHashAut", pHashAut), net::soap::String("endereco", endereco),
                      net::soap::String("bairro", bairro), net::soap::String("nome_munic", nome_munic),
                      net::soap::String("uf", uf), net::soap::Int("limit", limit), net::soap::String("pInfo", pInfo)});
    }

private:
    // The operation name is used twice, to build the request and to recognise the answer:
    // "ConsultaCep" is accepted only under an element named "ConsultaCepResponse".
    CepStructArray Chama(const std::string& operacao, std::vector<net::soap::Parameter> parametros) {
        net::soap::Call chamada;
        chamada.endpoint = endereco_;
        chamada.ns = kNamespaceIKPLCep;
        chamada.operation = operacao;
        chamada.parameters = std::move(parametros);
        // One setting feeds both limits, so time spent connecting also counts against the limit of
        // the whole call.
        chamada.connect_timeout = tempo_;
        chamada.total_timeout = tempo_;
        const net::soap::Answer resposta = net::soap::Invoke(cliente_, chamada);
        // Only the operation's own answer with its return element lists the
        // addresses: anything else is a failure of the service, never an
        // empty list (which would read as "not found").
        if (!resposta.result || net::soap::LocalName(resposta.result.parent()) != operacao + "Response")
            throw net::ESoapBadAnswer("Resposta do serviço de CEP sem o elemento de retorno de " + operacao);
        return LeCepStructArray(resposta.result);
    }

    net::HttpClient cliente_;
    std::string endereco_;
    std::chrono::milliseconds tempo_;
};

}  // namespace

ConfiguracaoServicoCep ConfiguracaoServicoCep::DoAmbiente() {
    ConfiguracaoServicoCep configuracao;
    if (const char* servidor = std::getenv("DOVR_CEP_SERVIDOR")) configuracao.servidor = servidor;
    // An unset variable and one set to an empty text are treated alike: no file is opened and
    // hashAut stays empty. A file that cannot be read ends the same way, without an error.
    if (const char* arquivo = std::getenv("DOVR_CEP_HASH_FILE"); arquivo && *arquivo) {
        std::ifstream entrada(arquivo);
        std::string linha;
        if (std::getline(entrada, linha)) configuracao.hashAut = rtl::Trim(linha);
    }
    configuracao.tls = net::TlsSettings::FromEnvironment();
    return configuracao;
}

std::unique_ptr<IKPLCep> GetIKPLCep(const ConfiguracaoServicoCep& Configuracao, const std::string& Addr) {
    // Addr is used whole, with no SOAP path added, whereas the configured server gets the path
    // appended as plain text.
    const std::string endereco = Addr.empty() ? Configuracao.servidor + kCaminhoSoapIKPLCep : Addr;
    return std::make_unique<ClienteKPLCep>(Configuracao, endereco);
}

}  // namespace aprovacoes
