#pragma once
// A stand-in for the card-payment provider's checkout API on loopback, over
// the tests' stand-in server. It issues tokens against Basic credentials,
// checks the bearer token on every other route, creates, updates, reads and
// deletes links, answers the payments of a link and of a checkout order
// number, and captures and voids; a test can put any answer (401, empty 404,
// 500, malformed, slow, dropped) on a route, or take the service down. It
// counts the links created and the requests made for each order number.
//
// Paths under its address: "api/oauth2/token", "api/paymentlinks[/id[/payments]]",
// "api/orders/<order number>[/capture|/void]".
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/stand_in_server.hpp"

namespace testlinks {

class ProvedorCieloSimulado {
public:
    static constexpr const char* kUsuario = "checkout-cliente-01";
    static constexpr const char* kSenha = "S3nha-Do-Cliente-Checkout";

    ProvedorCieloSimulado();

    // The API's address as configured ("http://127.0.0.1:PORT/api/").
    std::string Url() const { return servidor_.BaseUrl() + "/api/"; }
    testsupport::StandInServer& Servidor() { return servidor_; }
    std::vector<testsupport::RecordedRequest> Requisicoes() const { return servidor_.Requests(); }
    // Requests other than the token's.
    std::vector<testsupport::RecordedRequest> RequisicoesDeOperacao() const;
    // Stops answering: every later call is refused.
    void Desliga() { servidor_.Stop(); }

    // Tokens: each issued token replaces the previous one, which is refused.
    std::string TokenAtual() const;
    // Makes an issued token current without a token request (as if stored earlier).
    void AceitaToken(const std::string& token);
    int TokensEmitidos() const;
    void TokenSemExpiresIn(bool sem);
    void ExpiresIn(long long segundos);

    // Creations answer after this wait (two closes at once overlap).
    void AtrasoNaCriacao(std::chrono::milliseconds atraso);
    // Link answers carry this validity ("" leaves "expirationDate" out).
    void ValidadeDosLinks(const std::string& iso);
    // Links created for an order number (from "SoftDescriptor").
    int CriacoesDoPedido(const std::string& numeroPedido) const;
    // Every request that concerned that order number (its links and its
    // checkout orders).
    int RequisicoesDoPedido(const std::string& numeroPedido) const;
    // Id of the last link created for the order number ("" when none).
    std::string UltimoLink(const std::string& numeroPedido) const;

    // A link the provider knows without having created it in this run.
    void RegistraLink(const std::string& id, const std::string& numeroPedido, long long preco);
    // The payments of a link: one payment with that status, under that
    // checkout order number; also makes the order number's routes answer.
    void Pagamento(const std::string& idLink, const std::string& orderNumber, const std::string& status,
                   long long preco);
    // Numeric status a capture or a void of that order number answers.
    void StatusTransacao(const std::string& orderNumber, int status);

    // Any answer on one route (exact path under the address, e.g.
    // "api/paymentlinks"); the request is still recorded.
    void Responde(const std::string& metodo, const std::string& caminho, testsupport::StandInReply resposta);

private:
    testsupport::StandInReply Autorizado(const testsupport::RecordedRequest& requisicao) const;
    void RotasDoLink(const std::string& id);
    void RotasDoPedidoCheckout(const std::string& orderNumber);
    std::string DocumentoDoLink(const std::string& id) const;
    void Conta(const std::string& numeroPedido);

    struct Link {
        std::string numeroPedido;
        long long preco = 0;
        std::string orderNumber;
        std::string status;
        bool excluido = false;
    };

    testsupport::StandInServer servidor_;
    mutable std::mutex mutex_;
    std::string token_;
    int tokens_ = 0;
    bool semExpiresIn_ = false;
    long long expiresIn_ = 1200;
    std::string validadeLinks_ = "2099-12-31T23:59:59";
    std::map<std::string, Link> links_;
    std::map<std::string, std::string> linkDoOrderNumber_;
    std::map<std::string, int> statusTransacao_;
    std::map<std::string, int> criacoes_;
    std::map<std::string, int> requisicoes_;
    std::map<std::string, std::string> ultimoLink_;
    int proximoLink_ = 1;
    std::chrono::milliseconds atrasoCriacao_{0};
};

}  // namespace testlinks
