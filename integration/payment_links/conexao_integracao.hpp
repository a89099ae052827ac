#pragma once
// TVarnellaCheckoutConn: one call of an outside REST API per request, with
// the address, credentials and resource paths of the ERP's integration
// configuration (zavro_mat.integracao_api, integracao_recurso), and one row
// of the integration log (zavro_mat.integracao_log) per call.
//
// It owns a database connection of its own, opened on its first statement
// with the main data module's server, user and password, on which it proves
// the application's secret; every statement on it commits by itself, so the log,
// the resource's last outcome and the token survive whatever the screens'
// transaction does. One instance serves one operation of the link client.
#include <chrono>
#include <string>

#include "integration/payment_links/documentos_integracao.hpp"
#include "platform/data/database.hpp"
#include "platform/net/http_client.hpp"

namespace links_pagamento {

// Time limits of the outside calls and the roots trusted besides the system's.
struct OpcoesChamada {
    std::chrono::milliseconds tempoConexao{10000};
    std::chrono::milliseconds tempoTotal{30000};
    net::TlsSettings tls = net::TlsSettings::FromEnvironment();
};

// What the last call's request did at the provider, as far as the client can
// know: never reached it (no address, nobody accepted the connection, the TLS
// handshake failed), was answered (a status below 400) or refused (400 to
// 499, which creates nothing), or is unknown (the time ran out or the
// connection broke after the request may have left, or the provider failed
// with 500 or another status).
enum class Entrega { NaoEnviada, Respondida, Recusada, Incerta };

class TVarnellaCheckoutConn {
public:
    explicit TVarnellaCheckoutConn(OpcoesChamada opcoes = {});
    ~TVarnellaCheckoutConn();
    TVarnellaCheckoutConn(const TVarnellaCheckoutConn&) = delete;
    TVarnellaCheckoutConn& operator=(const TVarnellaCheckoutConn&) = delete;

    // The module's connection, opened on first use (and again after it was lost).
    data::TDatabase& FDConnection();
    void Fecha();

    // Takes the main data module's "SERVER NAME", "USER NAME" and "PASSWORD";
    // without a main data module: "Não foi possível conectar ao banco de dados.".
    void FDConnectionBeforeConnect();
    // The application's secret and the session's formats; no company.
    void FDConnectionAfterConnect(data::TDatabase& conexao);

    // One call. AOperacao's first letter gives the verb, AMetodoLog's the
    // log's word; the call goes to the API's address, "/", AServico and, when
    // AParametro is not empty, "/" AParametro. The call is logged under the
    // resource ARecurso (never when it is empty) with the key Aid_integracao.
    // AStatusCode gets the HTTP status (it keeps the caller's value when no
    // answer arrives), AJsonRetorno the answer. With AVerificaVigencia, an
    // empty 404 for a payment whose authorisation is no longer in force
    // (ADataVigente false) answers the expired-payment document. Result: "OK"
    // or the error document; it never raises.
    std::string RequestJson(const std::string& AIdAPI, const std::string& AOperacao, const std::string& AServico,
                            const std::string& ARecurso, const std::string& Aid_integracao, const Json* AJson,
                            const std::string& AParametro, int& AStatusCode, std::string& AJsonRetorno,
                            const std::string& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                            bool ADataVigente);

    // What became of the request of the last RequestJson.
    Entrega UltimaEntrega() const { return entrega_; }

    // A resource of that name (case ignored) exists for the API and the API
    // has an address.
    bool RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso);
    // The resource's path (empty when its column is), or ANomeRecurso itself
    // when there is no such resource. AIdAPI must hold an integer.
    std::string RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso);
    static Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                const std::string& Aid_integracao) {
        return links_pagamento::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
    }
    static std::string RetornaOperacao(const std::string& AOperacao) {
        return links_pagamento::RetornaOperacao(AOperacao);
    }
    // Next value of a sequence; "Sequence <name> não existe!" when there is none.
    double RetornaProximaSequencia(const std::string& ANomeSequencia);

private:
    // One log row and the resource's last outcome; never raises.
    void GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso, const std::string& AJsonEnvio,
                            const std::string& AJsonRetorno, const std::string& Aid_integracao, int AStatusCode,
                            const std::string& AVerbo) noexcept;

    OpcoesChamada opcoes_;
    net::HttpClient cliente_;
    data::TDatabase conexao_;
    Entrega entrega_ = Entrega::NaoEnviada;
};

}  // namespace links_pagamento
