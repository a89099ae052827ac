/*
 * Simulates a payment-link provider by answering HTTP requests from in-memory maps guarded by
 * mutex_. The constructor registers the token and link-creation routes; the routes of a single
 * link or checkout order are added once its id or number is known, through RotasDoLink and
 * RotasDoPedidoCheckout. Test setters change the state that the handlers read on each request, so
 * a change also affects routes already registered. Handlers and test code share one non-recursive
 * mutex, so helpers that lock it must be called while it is free.
 */
#include "tests/integration/payment_links/provedor_cielo_simulado.hpp"

#include <nlohmann/json.hpp>

namespace testlinks {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::RecordedRequest;
using testsupport::StandInReply;

constexpr const char* kTipoJson = "application/json";

StandInReply RespostaJson(int status, const Json& documento) {
    return StandInReply(status, documento.dump(), kTipoJson);
}

// Accepts the price as a JSON number or as text: 1500 and "1500" both give 1500. Malformed JSON, a
// missing price, an empty string or another type gives 0. Parsing runs with exceptions off, so a
// bad body is reported through is_discarded().
long long PrecoDoCorpo(const std::string& corpo) {
    const Json documento = Json::parse(corpo, nullptr, false);
    if (documento.is_discarded() || !documento.contains("price")) return 0;
    const Json& preco = documento.at("price");
    if (preco.is_number()) return preco.get<long long>();
    return preco.is_string() && !preco.get<std::string>().empty() ? std::stoll(preco.get<std::string>()) : 0;
}

// Strips a leading "Pedido" if there is one: "Pedido123" and "123" both give "123". Malformed JSON
// or a missing field gives an empty string, which then becomes the key for the counters.
std::string NumeroDoPedido(const std::string& corpo) {
    const Json documento = Json::parse(corpo, nullptr, false);
    if (documento.is_discarded() || !documento.contains("SoftDescriptor")) return {};
    const std::string descritor = documento.at("SoftDescriptor").get<std::string>();
    return descritor.rfind("Pedido", 0) == 0 ? descritor.substr(6) : descritor;
}

}  // namespace

ProvedorCieloSimulado::ProvedorCieloSimulado() {
    servidor_.Route("POST", "/api/oauth2/token", [this](const RecordedRequest& r) {
        if (r.BasicCredentials() != std::make_pair(std::string(kUsuario), std::string(kSenha)))
            return RespostaJson(401, Json{{"error", "invalid_client"}});
        std::lock_guard trava(mutex_);
        ++tokens_;
        // The counter makes every issued token different, so a client still holding the previous
        // one fails the comparison in Autorizado.
        token_ = "tok-" + std::to_string(tokens_) + "-c9f1a7e3b2";
        Json resposta = Json::object();
        resposta["access_token"] = token_;
        resposta["token_type"] = "bearer";
        if (!semExpiresIn_) resposta["expires_in"] = expiresIn_;
        return RespostaJson(200, resposta);
    });
    servidor_.Route("POST", "/api/paymentlinks", [this](const RecordedRequest& r) {
        // A status of 0 means accepted; anything else is the refusal to send back. This runs
        // before the lock below because Autorizado takes mutex_ itself. A refused creation returns
        // here, so it is not counted for its order number.
        if (StandInReply recusa = Autorizado(r); recusa.status != 0) return recusa;
        std::string id;
        std::chrono::milliseconds atraso{0};
        {
            // The scope releases mutex_ before DocumentoDoLink, which locks it again and would
            // otherwise deadlock. The delay is copied out so that it can be used after the lock is
            // gone.
            std::lock_guard trava(mutex_);
            atraso = atrasoCriacao_;
            id = "lnk-" + std::to_string(proximoLink_++) + "-5e0d";
            Link link;
            link.numeroPedido = NumeroDoPedido(r.body);
            link.preco = PrecoDoCorpo(r.body);
            links_[id] = link;
            ++criacoes_[link.numeroPedido];
            ++requisicoes_[link.numeroPedido];
            ultimoLink_[link.numeroPedido] = id;
        }
        // The link's own routes are registered before the reply is returned, so a client can use
        // the new id as soon as it receives it.
        RotasDoLink(id);
        return StandInReply(201, DocumentoDoLink(id), kTipoJson).Delay(atraso);
    });
}

void ProvedorCieloSimulado::AtrasoNaCriacao(std::chrono::milliseconds atraso) {
    std::lock_guard trava(mutex_);
    atrasoCriacao_ = atraso;
}

StandInReply ProvedorCieloSimulado::Autorizado(const RecordedRequest& requisicao) const {
    std::lock_guard trava(mutex_);
    // Without the empty check, a header of "Bearer " with nothing after it would match before the
    // first token is issued.
    if (token_.empty() || requisicao.Header("authorization") != "Bearer " + token_)
        return RespostaJson(401, Json{{"message", "Authorization has been denied for this request."}});
    StandInReply aceita;
    aceita.status = 0;
    return aceita;
}

std::vector<RecordedRequest> ProvedorCieloSimulado::RequisicoesDeOperacao() const {
    std::vector<RecordedRequest> operacoes;
    for (const RecordedRequest& r : servidor_.Requests())
        if (r.path != "/api/oauth2/token") operacoes.push_back(r);
    return operacoes;
}

std::string ProvedorCieloSimulado::TokenAtual() const {
    std::lock_guard trava(mutex_);
    return token_;
}

// TokensEmitidos does not change, so a test can tell a reused token from a newly requested one.
void ProvedorCieloSimulado::AceitaToken(const std::string& token) {
    std::lock_guard trava(mutex_);
    token_ = token;
}

int ProvedorCieloSimulado::TokensEmitidos() const {
    std::lock_guard trava(mutex_);
    return tokens_;
}

void ProvedorCieloSimulado::TokenSemExpiresIn(bool sem) {
    std::lock_guard trava(mutex_);
    semExpiresIn_ = sem;
}

// The lifetime is only reported in later token answers. Autorizado does not measure time, so a
// token stays accepted until another replaces it.
void ProvedorCieloSimulado::ExpiresIn(long long segundos) {
    std::lock_guard trava(mutex_);
    expiresIn_ = segundos;
}

void ProvedorCieloSimulado::ValidadeDosLinks(const std::string& iso) {
    std::lock_guard trava(mutex_);
    validadeLinks_ = iso;
}

int ProvedorCieloSimulado::CriacoesDoPedido(const std::string& numeroPedido) const {
    std::lock_guard trava(mutex_);
    // Looking up with find keeps the method const and adds no entry for an unknown order number.
    const auto encontrado = criacoes_.find(numeroPedido);
    return encontrado == criacoes_.end() ? 0 : encontrado->second;
}

int ProvedorCieloSimulado::RequisicoesDoPedido(const std::string& numeroPedido) const {
    std::lock_guard trava(mutex_);
    const auto encontrado = requisicoes_.find(numeroPedido);
    return encontrado == requisicoes_.end() ? 0 : encontrado->second;
}

std::string ProvedorCieloSimulado::UltimoLink(const std::string& numeroPedido) const {
    std::lock_guard trava(mutex_);
    const auto encontrado = ultimoLink_.find(numeroPedido);
    return encontrado == ultimoLink_.end() ? std::string() : encontrado->second;
}

void ProvedorCieloSimulado::Conta(const std::string& numeroPedido) {
    std::lock_guard trava(mutex_);
    ++requisicoes_[numeroPedido];
}

std::string ProvedorCieloSimulado::DocumentoDoLink(const std::string& id) const {
    std::lock_guard trava(mutex_);
    // The id must already be in links_, since at() throws for an unknown one.
    const Link& link = links_.at(id);
    Json documento = Json::object();
    documento["id"] = id;
    documento["shortUrl"] = "https://cielo.invalid/" + id;
    documento["link"] = "https://cielo.invalid/checkout/" + id;
    documento["type"] = "Asset";
    documento["name"] = "Pedido (" + link.numeroPedido + ")";
    documento["price"] = link.preco;
    documento["weight"] = 0;
    if (!validadeLinks_.empty()) documento["expirationDate"] = validadeLinks_;
    return documento.dump();
}

void ProvedorCieloSimulado::RegistraLink(const std::string& id, const std::string& numeroPedido, long long preco) {
    {
        std::lock_guard trava(mutex_);
        // An id already present keeps its payment data and only changes order number and price.
        // The creation counters and ultimoLink_ are left alone, so CriacoesDoPedido and UltimoLink
        // do not reflect this link.
        Link& link = links_[id];
        link.numeroPedido = numeroPedido;
        link.preco = preco;
    }
    RotasDoLink(id);
}

void ProvedorCieloSimulado::RotasDoLink(const std::string& id) {
    const std::string caminho = "/api/paymentlinks/" + id;
    // Common path of the link's routes: find the order number, count the request, check the token,
    // then run the specific answer. The id is captured by value because the handlers outlive this
    // call.
    const auto doLink = [this, id](const RecordedRequest& r, auto&& resposta) -> StandInReply {
        std::string numero;
        {
            std::lock_guard trava(mutex_);
            numero = links_.at(id).numeroPedido;
        }
        // Counting comes before the token check, so requests refused with 401 also appear in
        // RequisicoesDoPedido.
        Conta(numero);
        if (StandInReply recusa = Autorizado(r); recusa.status != 0) return recusa;
        return resposta(r);
    };
    servidor_.Route("GET", caminho, [this, id, doLink](const RecordedRequest& r) {
        return doLink(r, [&](const RecordedRequest&) { return StandInReply(200, DocumentoDoLink(id), kTipoJson); });
    });
    servidor_.Route("PUT", caminho, [this, id, doLink](const RecordedRequest& r) {
        return doLink(r, [&](const RecordedRequest& pedido) {
            {
                // Only the price is updated, and a body without one sets it to 0. The lock ends
                // before DocumentoDoLink takes it again.
                std::lock_guard trava(mutex_);
                links_.at(id).preco = PrecoDoCorpo(pedido.body);
            }
            return StandInReply(200, DocumentoDoLink(id), kTipoJson);
        });
    });
    servidor_.Route("DELETE", caminho, [this, id, doLink](const RecordedRequest& r) {
        return doLink(r, [&](const RecordedRequest&) {
            std::lock_guard trava(mutex_);
            // The entry is marked rather than erased because the link's routes still look it up
            // with at(), which would throw.
            links_.at(id).excluido = true;
            return StandInReply(204, "", kTipoJson);
        });
    });
    servidor_.Route("GET", caminho + "/payments", [this, id, doLink](const RecordedRequest& r) {
        return doLink(r, [&](const RecordedRequest&) {
            std::lock_guard trava(mutex_);
            const Link& link = links_.at(id);
            Json documento = Json::object();
            documento["$id"] = "1";
            documento["productId"] = id;
            documento["createdDate"] = "2024-03-11T09:00:00";
            documento["orders"] = Json::array();
            // Until Pagamento sets a status, the link answers with an empty "orders" array.
            if (!link.status.empty()) {
                Json pagamento = Json::object();
                pagamento["$id"] = "3";
                pagamento["price"] = link.preco;
                pagamento["numberOfPayments"] = 1;
                pagamento["createdDate"] = "2024-03-11T10:15:00-03:00";
                pagamento["status"] = link.status;
                Json pedido = Json::object();
                pedido["$id"] = "2";
                pedido["orderNumber"] = link.orderNumber;
                pedido["createdDate"] = "2024-03-11T10:15:00-03:00";
                pedido["payment"] = pagamento;
                documento["orders"].push_back(pedido);
            }
            return StandInReply(200, documento.dump(), kTipoJson);
        });
    });
}

void ProvedorCieloSimulado::Pagamento(const std::string& idLink, const std::string& orderNumber,
                                      const std::string& status, long long preco) {
    {
        std::lock_guard trava(mutex_);
        // An unknown id creates a link with an empty order number, and its requests are then
        // counted under that empty key. Create or register the link first when the counts matter.
        // A second call for the same link replaces its payment.
        Link& link = links_[idLink];
        link.orderNumber = orderNumber;
        link.status = status;
        link.preco = preco;
        // The mapping must exist before the routes are registered, since their handlers use it to
        // get from the checkout order number to the link.
        linkDoOrderNumber_[orderNumber] = idLink;
    }
    RotasDoPedidoCheckout(orderNumber);
}

void ProvedorCieloSimulado::StatusTransacao(const std::string& orderNumber, int status) {
    std::lock_guard trava(mutex_);
    statusTransacao_[orderNumber] = status;
}

void ProvedorCieloSimulado::RotasDoPedidoCheckout(const std::string& orderNumber) {
    const std::string caminho = "/api/orders/" + orderNumber;
    const auto doPedido = [this, orderNumber](const RecordedRequest& r, auto&& resposta) -> StandInReply {
        std::string numero;
        {
            std::lock_guard trava(mutex_);
            // Resolved on each request in two steps, checkout order number to link id to
            // numeroPedido, so the request counts towards the same order as the link's own
            // requests.
            numero = links_[linkDoOrderNumber_[orderNumber]].numeroPedido;
        }
        Conta(numero);
        if (StandInReply recusa = Autorizado(r); recusa.status != 0) return recusa;
        return resposta(r);
    };
    servidor_.Route("GET", caminho, [this, orderNumber, doPedido](const RecordedRequest& r) {
        return doPedido(r, [&](const RecordedRequest&) {
            std::lock_guard trava(mutex_);
            const Link& link = links_[linkDoOrderNumber_[orderNumber]];
            // The checkout order as the provider tells it: cart, payer and card.
            Json documento = Json::object();
            documento["merchantId"] = "0f3c5a1e-merchant";
            documento["orderNumber"] = orderNumber;
            // Inverse of NumeroDoPedido: order "123" is sent as "Pedido123".
            documento["softDescriptor"] = "Pedido" + link.numeroPedido;
            Json item = Json::object();
            item["name"] = "Pedido (" + link.numeroPedido + ")";
            item["unitPrice"] = link.preco;
            item["quantity"] = 1;
            // Json::array makes the one-item list explicit, while the outer name and value pair
            // becomes an object.
            documento["cart"] = Json{{"items", Json::array({item})}};
            Json cliente = Json::object();
            cliente["fullName"] = "JOAO DA SILVA SAURO";
            cliente["identity"] = "123.456.789-09";
            cliente["email"] = "joao.sauro@example.com";
            cliente["phone"] = "(11) 91234-5678";
            documento["customer"] = cliente;
            Json pagamento = Json::object();
            pagamento["status"] = link.status;
            pagamento["createdDate"] = "2024-03-11T10:15:00-03:00";
            pagamento["finishedDate"] = "2024-03-11T10:16:00-03:00";
            pagamento["authorizationCode"] = "A1B2C3";
            pagamento["brand"] = "Visa";
            pagamento["cardMaskedNumber"] = "4111 1111 1111 1111";
            pagamento["holder"] = "JOAO DA SILVA SAURO";
            pagamento["securityCode"] = "737";
            pagamento["expirationDate"] = "12/2031";
            documento["payment"] = pagamento;
            return StandInReply(200, documento.dump(), kTipoJson);
        });
    });
    for (const char* acao : {"capture", "void"}) {
        const bool captura = std::string(acao) == "capture";
        servidor_.Route("PUT", caminho + "/" + acao, [this, orderNumber, doPedido, captura](const RecordedRequest& r) {
            return doPedido(r, [&](const RecordedRequest&) {
                std::lock_guard trava(mutex_);
                const auto configurado = statusTransacao_.find(orderNumber);
                // A configured status applies to both actions: after StatusTransacao("9001", 7),
                // capture and void of 9001 both answer 7. Otherwise capture answers 2 and void 5.
                // The link's stored status is not touched, so a later GET still shows the one
                // given to Pagamento.
                const int status = configurado != statusTransacao_.end() ? configurado->second : captura ? 2 : 5;
                Json resposta = Json::object();
                resposta["success"] = true;
                resposta["status"] = status;
                resposta["returnCode"] = "6";
                return StandInReply(200, resposta.dump(), kTipoJson);
            });
        });
    }
}

void ProvedorCieloSimulado::Responde(const std::string& metodo, const std::string& caminho, StandInReply resposta) {
    // Adds the leading slash that callers omit: "api/paymentlinks" becomes "/api/paymentlinks".
    // The fixed reply does not go through Conta, so requests it answers do not raise
    // RequisicoesDoPedido.
    servidor_.Route(metodo, "/" + caminho, std::move(resposta));
}

}  // namespace testlinks
