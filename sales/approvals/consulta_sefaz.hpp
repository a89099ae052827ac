#pragma once
// The state tax-registry lookup behind TF_SEFAZ, without its screen: one CNPJ
// of one state is looked up through the company's e-invoice gateway (Manager
// eDoc), its answer cached for a day in ZAVRO.CACHE_CADASTRO, read, and turned
// into a result code.
//
// Results: 0 enabled, 1 found and not enabled, -1 the registry rejected the
// CNPJ/IE itself (retorno_cadastro.hpp), 9 no usable answer was read. 9 covers
// every outage (refused, unknown host, TLS, time-out, a status outside 2xx, a
// gateway error answer, missing gateway parameters, a failing parameter or
// cache read, an answer without cStat, a text that is no registry answer, a
// service status or refusal such as 108, 109 or 656, a "111" without a
// complete infCad and cSit, an unclosed infCad, an unknown character
// reference): a customer nobody could consult is never taken as enabled. Only
// usable answers are cached; MotivoRetorno says why an answer was not usable.
//
// Reads the gateway parameters of the session's current company and the cache
// on the shared connection "Data_Base"; the cache write has no commit of its
// own. The gateway password travels only in the request's Basic
// authentication: no text, progress line or row ever holds it.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/http_client.hpp"
#include "sales/approvals/consulta_cadastro.hpp"
#include "sales/approvals/xml_cadastro.hpp"

namespace aprovacoes {

inline constexpr std::chrono::milliseconds kTempoLimiteConsultaSefaz{12000};
// Answers longer than this (in characters) are used but not cached.
inline constexpr std::size_t kTamanhoMaximoCache = 4000;

class ConsultaSefaz : public IConsultaCadastro {
public:
    // tls: the roots trusted besides the system's (tests only).
    explicit ConsultaSefaz(net::TlsSettings tls = net::TlsSettings::FromEnvironment());

    // Each progress step of a lookup, in order ("Incializando variáveis de
    // ambiente", "Manager eDoc Consultando Sefaz", "Analisando retorno",
    // "Retorno: " + cStat + " - " + reason, or "Conexão com eDoc falhou").
    std::function<void(const std::string&)> OnProgresso;

    TXMLCadastro XMLCadastro;
    TPainelCadastro Painel;

    // One lookup with the registry's own time-out (12,000 ms).
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                     std::chrono::milliseconds TempoLimite);

    RespostaConsultaCadastro Consulta(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                      std::chrono::milliseconds TempoLimite) override;

    // Empties XMLCadastro; the company is not used.
    void Inicializa(double CodigoEmpresa);

private:
    // The gateway step: fills Cadastro from the cache or the gateway. Returns
    // true when Cadastro.XML is a fresh gateway answer. Reading the parameters
    // or the cache raises; every later failure is left in Cadastro.
    bool ConsultaCadastroSefaz(const std::string& CNPJ, const std::string& UF, TXMLCadastro& Cadastro,
                               std::chrono::milliseconds TempoLimite);
    // Result of the answer in Cadastro, filling XMLCadastro as it reads.
    int AvaliaRetorno(const TXMLCadastro& Cadastro, const std::string& CNPJ);
    int CaminhaRegistros(const std::string& CNPJ);
    int NaoConsultado(const std::string& Motivo);
    void Progresso(const std::string& Texto);

    net::HttpClient cliente_;
};

}  // namespace aprovacoes
