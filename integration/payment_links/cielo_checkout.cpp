/*
 * Runs the payment operations of one order against the checkout API. A public method picks a
 * constant row and Executa carries it out: it reads the order and hands it to ChamaEAplica, which
 * checks the order, renews the token, sends the request and applies the answer. Creation takes
 * ExecutaCriacao instead, which holds a per-order lock and tries to reuse a known link before
 * asking for a new one. An attempt record is written just before that request leaves, and
 * LiberarNovoLinkPagamento removes it under the same lock. Failures come back as the result text.
 */
#include "integration/payment_links/cielo_checkout.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/host/diario.hpp"
#include "integration/payment_links/bloco_conexao.hpp"
#include "integration/payment_links/campos_json.hpp"
#include "integration/payment_links/pedido_cartao.hpp"
#include "integration/payment_links/redacao.hpp"
#include "integration/payment_links/retornos_cielo.hpp"
#include "integration/payment_links/tentativa_link.hpp"
#include "platform/data/query.hpp"
#include "platform/net/http_client.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace links_pagamento {

enum class Documento { LinkComDescricao, LinkSemDescricao, Vazio };
enum class Verificacao { Nenhuma, IdLink, OrderNumber, Valores, NaoCanceladaEValores };
enum class Passo { LinkPagamento, PagamentoIDLink, PagamentoOrderNumber, Transacao };

// One operation described as data, so that ChamaEAplica takes them all through the same steps. The
// switches there and in VerificaEMontaParametro act on passo and verificacao.
struct TCieloCheckout::Operacao {
    const char* nome;  // also the resource the operation is configured and logged under
    // Passed to RequestJson both as the request's operation and as the one to log. In the
    // LinkPagamento step it also tells the answer handler what was done.
    char letra;
    Verificacao verificacao;
    Documento documento;
    Passo passo;
    // Appended as it stands after the escaped key, so it brings its own slash: id 77 with
    // "/payments" gives 77/payments.
    const char* depoisDaChave;  // path after the link id or order number
    // When true, an empty 404 for an order whose authorisation is no longer in force becomes an
    // expired-payment answer instead of an error.
    bool verificaVigencia;
};

namespace {

using Operacao = TCieloCheckout::Operacao;

// Used by ExecutaCriacao, not by Executa. Its name also selects the log rows RetornoNaoAplicado
// searches, so renaming it would lose sight of answers logged under the old name.
const Operacao kCriar{
    "CriarLinkPagamento", 'I', Verificacao::Nenhuma, Documento::LinkComDescricao, Passo::LinkPagamento, "", false};
const Operacao kAtualizar{
    "AtualizarLinkPagamento", 'U', Verificacao::IdLink, Documento::LinkSemDescricao, Passo::LinkPagamento, "", false};
const Operacao kConsultarLink{
    "ConsultarLinkPagamento", 'G', Verificacao::IdLink, Documento::Vazio, Passo::LinkPagamento, "", false};
const Operacao kExcluir{
    "ExcluirLinkPagamento", 'D', Verificacao::IdLink, Documento::Vazio, Passo::LinkPagamento, "", false};
const Operacao kPagamentoIDLink{
    "ConsultarPagamentoIDLink", 'G', Verificacao::IdLink, Documento::Vazio, Passo::PagamentoIDLink, "/payments", true};
const Operacao kPagamentoOrderNumber{"ConsultarPagamentoCheckoutOrderNumber",
                                     'G',
                                     Verificacao::OrderNumber,
                                     Documento::Vazio,
                                     Passo::PagamentoOrderNumber,
                                     "",
                                     false};
const Operacao kCapturar{"CapturarTransacao", 'U',  Verificacao::Valores, Documento::Vazio, Passo::Transacao,
                         "/capture",          false};
const Operacao kCancelar{
    "CancelarTransacao", 'U', Verificacao::NaoCanceladaEValores, Documento::Vazio, Passo::Transacao, "/void", false};

constexpr const char* kPedidoNaoEncontrado = "Pedido não foi encontrado, Verifique.";
constexpr const char* kEspecieNaoConfigurada = "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";
constexpr const char* kSemIdLink = "ID Link Checkout Cielo não localizado, Verifique.";
constexpr const char* kSemOrderNumber = "Order Number Link não gerado para o pedido, Verifique.";
constexpr const char* kJaCancelada = "A Transação já está cancelado no sistema Cielo, Verifique.";
constexpr const char* kValorNotaMaior =
    "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.";
constexpr const char* kFalhaToken = "Falha ao gerar o Token de Autenticação.";
constexpr const char* kFalhaNovoToken = "Falha ao gerar novo token.";
constexpr const char* kTransacaoAberta =
    "O link de pagamento não pode ser gerado com uma transação aberta na conexão; grave o pedido antes.";

// A refusal of the operation's checks: its text is the operation's result.
class ERecusa : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class EFalhaToken : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The order key: the text read as a number, 0 when it is not one.
double ChaveDoPedido(const std::string& AIdPedido) {
    const std::string texto = rtl::Trim(AIdPedido);
    double chave = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end is
    // compared too: "1234" is taken whole, while "12,5" stops at the comma and goes on to
    // StrToFloatDef.
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), chave);
    if (erro == std::errc() && fim == texto.data() + texto.size()) return chave;
    return rtl::StrToFloatDef(texto, 0);
}

// Whole keys are written without a decimal part, 1234.0 as 1234. Log rows and the lock name are
// matched by this text, so its form must not vary between calls. Below 1e15 a double still holds
// whole numbers exactly and fits a long long.
std::string TextoDaChave(double chave) {
    if (chave == std::floor(chave) && std::fabs(chave) < 1e15) return std::to_string(static_cast<long long>(chave));
    return rtl::FloatToStr(chave);
}

// Reads the leading whole number and ignores the rest: "1500" and "1500,75" both give 1500. Empty,
// non-numeric or overflowing text leaves the initial 0 and raises nothing.
long long Centavos(const std::string& texto) {
    const std::string valor = rtl::Trim(texto);
    long long centavos = 0;
    std::from_chars(valor.data(), valor.data() + valor.size(), centavos);
    return centavos;
}

// A situation of "C" (cancelled) makes a stored id count as dead, so ExecutaCriacao may ask for
// another link while the old id is still on the order.
bool LinkVivo(const DadosPedido& pedido) { return !rtl::Trim(pedido.ID_LINK).empty() && pedido.CARTAO_SITUACAO != "C"; }

Json DocumentoDoLink(const DadosPedido& pedido, bool comDescricao) {
    Json documento = Json::object();
    documento["Type"] = "Asset";
    documento["name"] = "Pedido (" + pedido.NUMERO_PEDIDO + ")";
    documento["description"] = pedido.DESCRICAO_PRODUTOS;
    if (comDescricao) documento["showDescription"] = "true";
    documento["price"] = pedido.VALOR_TOTAL;
    documento["weight"] = pedido.PESO;
    Json envio = Json::object();
    envio["type"] = "Free";
    documento["shipping"] = envio;
    documento["SoftDescriptor"] = "Pedido" + pedido.NUMERO_PEDIDO;
    return documento;
}

// The operation's checks and the path after its resource (without the
// leading "/"). A stored link id or order number is one path segment, so a
// character that would end the segment or start a query is escaped.
std::string VerificaEMontaParametro(const Operacao& operacao, const DadosPedido& pedido) {
    switch (operacao.verificacao) {
    case Verificacao::Nenhuma:
        return {};
    case Verificacao::IdLink:
        if (rtl::Trim(pedido.ID_LINK).empty()) throw ERecusa(kSemIdLink);
        return net::PercentEncode(pedido.ID_LINK) + operacao.depoisDaChave;
    case Verificacao::OrderNumber:
        if (pedido.ORDER_NUMBER_LINK.empty()) throw ERecusa(kSemOrderNumber);
        return net::PercentEncode(pedido.ORDER_NUMBER_LINK) + operacao.depoisDaChave;
    case Verificacao::NaoCanceladaEValores:
        if (pedido.CARTAO_SITUACAO == "C") throw ERecusa(kJaCancelada);
        [[fallthrough]];
    case Verificacao::Valores: {
        const long long enviado = Centavos(pedido.VALOR_ENVIADO);
        const long long nota = Centavos(pedido.VALOR_TOTAL_NOTA);
        // The invoice may be below the amount sent for the card but not above it: 10000 sent
        // against an invoice of 12000 is refused.
        if (enviado < nota) throw ERecusa(kValorNotaMaior);
        std::string parametro = net::PercentEncode(pedido.ORDER_NUMBER_LINK) + operacao.depoisDaChave;
        // Equal values leave the query out. With 10000 sent and an invoice of 8000 the path ends
        // in "?amount=8000", taken from the stored text and not from the parsed number.
        if (enviado != nota) parametro += "?amount=" + pedido.VALOR_TOTAL_NOTA;
        return parametro;
    }
    }
    return {};
}

// Exception text goes through RedigeTexto before it becomes a result or a journal line, so the
// catch blocks here call this instead of what().
std::string MensagemDe(const std::exception& e) { return RedigeTexto(e.what()); }

// Holds the order's link lock on the layer's connection: a second close of
// the same order, from this workstation or another, waits here until the
// first one has stored its answer.
class TravaDoLink {
public:
    // pg_advisory_lock belongs to the database session, not to a transaction, and blocks until it
    // is granted. The text is hashed to 64 bits; two orders with the same hash would merely wait
    // for each other.
    TravaDoLink(TVarnellaCheckoutConn& conexao, const std::string& chave)
        : conexao_(conexao), chave_("zavro_ven.pedido.link_pagamento:" + chave) {
        data::TQuery trava(conexao_.FDConnection());
        trava.SQL.SetText("SELECT pg_advisory_lock(hashtextextended(:CHAVE, 0))");
        trava.ParamByName("CHAVE").AsString(chave_);
        trava.Open();
    }
    ~TravaDoLink() {
        try {
            data::TQuery libera(conexao_.FDConnection());
            libera.SQL.SetText("SELECT pg_advisory_unlock(hashtextextended(:CHAVE, 0))");
            libera.ParamByName("CHAVE").AsString(chave_);
            libera.Open();
        } catch (const std::exception&) {
            // Closing the layer's connection right after releases it anyway.
        }
    }
    TravaDoLink(const TravaDoLink&) = delete;
    TravaDoLink& operator=(const TravaDoLink&) = delete;

private:
    TVarnellaCheckoutConn& conexao_;
    std::string chave_;
};

// The answer of a link the provider created for the order but that never
// reached the order (its short address is in no history row), still valid;
// read from the log of the create calls.
std::optional<std::string> RetornoNaoAplicado(TVarnellaCheckoutConn& conexao, data::TDatabase& chamador,
                                              const DadosPedido& pedido, double chave, const std::string& chaveTexto) {
    // Looks at just the newest matching row: if that answer was already used, is malformed or has
    // expired, older ones are not tried. CHAVE must be in the form TextoDaChave gives, since the
    // create call was logged with it.
    data::TQuery log(conexao.FDConnection());
    log.SQL.SetText(
        "SELECT l.json_retorno, l.timestamp_log FROM zavro_mat.integracao_log l"
        "  JOIN zavro_mat.integracao_recurso r ON r.id_integracao_recurso = l.id_integracao_recurso"
        " WHERE UPPER(r.nome_recurso) = UPPER(:NOME_RECURSO) AND r.id_integracao_api = :ID_INTEGRACAO_API"
        "   AND l.chave = :CHAVE AND l.resolve_integracao = 0"
        " ORDER BY l.id_integracao_log DESC LIMIT 1");
    log.ParamByName("NOME_RECURSO").AsString(kCriar.nome);
    log.ParamByName("ID_INTEGRACAO_API").AsString(pedido.ID_INTEGRACAO_API);
    log.ParamByName("CHAVE").AsString(chaveTexto);
    log.Open();
    if (log.IsEmpty()) return std::nullopt;
    const std::string texto = log.FieldByName("JSON_RETORNO").AsString();
    const rtl::TDateTime registrado = log.FieldByName("TIMESTAMP_LOG").AsDateTime();
    const Json retorno = Json::parse(texto, nullptr, false);
    if (retorno.is_discarded() || !retorno.is_object() || !retorno.contains("id") || !retorno.contains("shortUrl") ||
        !retorno.at("shortUrl").is_string())
        return std::nullopt;
    if (LinkRegistradoNoHistorico(chamador, chave, retorno.at("shortUrl").get<std::string>())) return std::nullopt;
    // Dates count in days, so an answer without expirationDate is taken as valid for 15 days from
    // its log time: logged on the 1st at noon, it lapses on the 16th at noon.
    rtl::TDateTime vigencia = registrado + 15.0;
    if (retorno.contains("expirationDate")) {
        try {
            vigencia =
                LeDataIsoUtc(retorno.at("expirationDate").is_string() ? retorno.at("expirationDate").get<std::string>()
                                                                      : std::string());
        } catch (const rtl::EConvertError&) {
            // An expiry that cannot be read rules the link out; it does not fall back to the 15
            // days.
            return std::nullopt;
        }
    }
    if (vigencia <= rtl::Now()) return std::nullopt;
    return texto;
}

// The record goes once the outcome is known; when it cannot, the next close
// finds the link on the order (or the answer in the log) and drops it then.
void EncerraSemFalhar(TVarnellaCheckoutConn& conexao, double chave) {
    try {
        EncerraTentativa(conexao, chave);
    } catch (const std::exception& e) {
        biblioteca::Anota("link de pagamento: registro da tentativa não encerrado: " + MensagemDe(e));
    }
}

// Groups what ChamaEAplica needs from the running operation. It holds references, so both
// connections must outlive it. conexao serves the API tables and the log, chamador the order;
// chave goes to the order's handlers and chaveTexto to the log.
struct Quadro {
    TVarnellaCheckoutConn& conexao;
    data::TDatabase& chamador;
    double chave;
    std::string chaveTexto;
};

}  // namespace

TCieloCheckout::TCieloCheckout(OpcoesChamada opcoes) : opcoes_(std::move(opcoes)) {}

TCieloCheckout::TCieloCheckout(data::TDatabase& conexaoChamador, OpcoesChamada opcoes)
    : chamador_(&conexaoChamador), opcoes_(std::move(opcoes)) {}

data::TDatabase& TCieloCheckout::Chamador() const { return chamador_ ? *chamador_ : data::DatabaseByName("Data_Base"); }

void TCieloCheckout::AtualizaToken(const std::string& chave, const std::string& idApi, TVarnellaCheckoutConn& conexao) {
    data::TQuery dados(conexao.FDConnection());
    dados.SQL.SetText(
        "SELECT id_integracao_api, nome, TRIM(usuario) AS usuario, validade_token"
        "  FROM zavro_mat.integracao_api WHERE id_integracao_api = :ID_INTEGRACAO_API");
    dados.ParamByName("ID_INTEGRACAO_API").AsString(idApi);
    dados.Open();
    // A missing row or a null validity leads to a renewal, just like a validity that has passed.
    if (!dados.IsEmpty() && !dados.FieldByName("VALIDADE_TOKEN").IsNull() &&
        rtl::Now() < dados.FieldByName("VALIDADE_TOKEN").AsDateTime())
        return;
    dados.Close();
    // From here on the cause goes to the journal and the caller gets kFalhaNovoToken, whatever
    // failed. Errors of the query above lie outside this try and keep their own text.
    try {
        if (!conexao.RecursoHabilitado(idApi, "Token")) throw EFalhaToken(kFalhaToken);
        const std::string servico = conexao.RetornaNomeServico(idApi, "Token");
        const Json vazio = Json::object();
        int status = 0;
        std::string retorno;
        // The token request is never logged: no resource name.
        const std::string resultado = conexao.RequestJson(idApi, "I", servico, "", chave, &vazio, "", status, retorno,
                                                          "I", TAutenticacao::BASIC, false, false);
        // RequestJson reports statuses above 299 as an error but lets those below 200 pass as
        // "OK", so the range is tested here as well.
        if (resultado != "OK" || status < 200 || status > 299) throw EFalhaToken(kFalhaToken);
        const Json resposta = Json::parse(retorno, nullptr, false);
        if (resposta.is_discarded() || !resposta.is_object() || !resposta.contains("access_token") ||
            !resposta.at("access_token").is_string() || !resposta.contains("expires_in") ||
            !resposta.at("expires_in").is_number_integer())
            throw EFalhaToken(kFalhaToken);
        const std::string token = resposta.at("access_token").get<std::string>();
        const auto segundos = resposta.at("expires_in").get<long long>();
        // Seconds become a fraction of a day: 7200 s is 7200000 / 86400000, about 0.0833 day or
        // two hours. The time runs from when the answer was read.
        const rtl::TDateTime validade = rtl::Now() + static_cast<double>(segundos) * 1000.0 / 86400000.0;

        data::TQuery grava(conexao.FDConnection());
        // RequestJson loads the token from the database while building an OAUTH2 request, so
        // storing it here is what hands it to the call that follows.
        grava.SQL.SetText(
            "UPDATE zavro_mat.integracao_api SET token = :TOKEN, validade_token = :VALIDADE_TOKEN"
            " WHERE id_integracao_api = :ID_INTEGRACAO_API");
        grava.ParamByName("TOKEN").AsString(token);
        grava.ParamByName("VALIDADE_TOKEN").AsDateTime(validade);
        grava.ParamByName("ID_INTEGRACAO_API").AsString(idApi);
        grava.ExecSQL();
    } catch (const std::exception& e) {
        biblioteca::Anota("link de pagamento: token não renovado: " + MensagemDe(e));
        throw EFalhaToken(kFalhaNovoToken);
    }
}

namespace {

// Steps 4 to 7 of every operation: checks, request document, the call (when
// its resource is configured) and the answer step. Refusals raise ERecusa.
// antesDaChamada runs right before the request leaves (after the token
// refresh); when it raises, nothing is sent.
std::string ChamaEAplica(
    const Operacao& operacao, const Quadro& quadro, const DadosPedido& pedido, std::string& AJsonRetorno,
    const std::function<void(const std::string&, const std::string&, TVarnellaCheckoutConn&)>& atualizaToken,
    const std::function<void()>& antesDaChamada = {}) {
    // Runs before any token or network work and outside the try blocks, so a refusal leaves this
    // function as ERecusa and the calling method turns it into the result.
    const std::string parametro = VerificaEMontaParametro(operacao, pedido);
    const Json documento = operacao.documento == Documento::Vazio
                               ? Json::object()
                               : DocumentoDoLink(pedido, operacao.documento == Documento::LinkComDescricao);
    // Stays "OK" when the resource is not configured: no request goes out, and the answer step
    // below runs on AJsonRetorno as it was passed in.
    std::string resultado = "OK";
    const std::string& api = pedido.ID_INTEGRACAO_API;
    if (quadro.conexao.RecursoHabilitado(api, operacao.nome)) {
        try {
            atualizaToken(quadro.chaveTexto, api, quadro.conexao);
            const std::string servico = quadro.conexao.RetornaNomeServico(api, operacao.nome);
            const bool vigente = operacao.verificaVigencia && AutorizacaoVigente(quadro.chamador, quadro.chave);
            int status = 0;
            const std::string letra(1, operacao.letra);
            // Kept as the last act before sending: a failure in the token or service lookup above
            // leaves no attempt record, and a failure to write the record stops the request.
            if (antesDaChamada) antesDaChamada();
            resultado = quadro.conexao.RequestJson(api, letra, servico, operacao.nome, quadro.chaveTexto, &documento,
                                                   parametro, status, AJsonRetorno, letra, TAutenticacao::OAUTH2,
                                                   operacao.verificaVigencia, vigente);
        } catch (const std::exception& e) {
            resultado = MensagemDe(e);
        }
    }
    if (resultado != "OK") return resultado;
    // If a request was sent, the provider has already answered it. A failure while applying the
    // answer becomes the result but undoes nothing on the provider's side.
    try {
        switch (operacao.passo) {
        case Passo::LinkPagamento:
            ProcessaRetornoLinkPagamento(quadro.chamador, quadro.chave, AJsonRetorno, operacao.letra);
            break;
        case Passo::PagamentoIDLink:
            ProcessaRetornoPagamentoIDLink(quadro.chamador, quadro.chave, AJsonRetorno);
            break;
        case Passo::PagamentoOrderNumber:
            ProcessaRetornoPagamentoOrderNumber(quadro.chamador, quadro.chave, AJsonRetorno);
            break;
        case Passo::Transacao:
            // Capture and cancel both carry the letter 'U', so the handler is given 'U' or 'D' by
            // name. One side is a std::string so that the text is compared, not the pointers.
            ProcessaRetornoTransacao(quadro.chamador, quadro.chave, AJsonRetorno,
                                     operacao.nome == std::string(kCapturar.nome) ? 'U' : 'D', pedido.VALOR_TOTAL_NOTA);
            break;
        }
    } catch (const std::exception& e) {
        return MensagemDe(e);
    }
    return resultado;
}

// The order of the operation, or the refusal of step 3.
DadosPedido PedidoIntegrado(data::TDatabase& chamador, double chave) {
    std::optional<DadosPedido> pedido = LePedido(chamador, chave);
    if (!pedido) throw ERecusa(kPedidoNaoEncontrado);
    if (!pedido->integradoCielo) throw ERecusa(kEspecieNaoConfigurada);
    return *pedido;
}

void Anota(const Operacao& operacao, const std::string& chave, const std::string& resultado) {
    biblioteca::Anota("link de pagamento: " + std::string(operacao.nome) + " pedido " + chave + ": " +
                      DocumentoParaMensagem(resultado));
}

}  // namespace

std::string TCieloCheckout::Executa(const Operacao& operacao, const std::string& AIdPedido, std::string& AJsonRetorno) {
    const double chave = ChaveDoPedido(AIdPedido);
    const std::string chaveTexto = TextoDaChave(chave);
    std::string resultado;
    try {
        // Constructing the layer does not connect; its session opens at the first FDConnection
        // call, after the order has been read and accepted. It closes when the try block ends,
        // before the journal line.
        TVarnellaCheckoutConn conexao(opcoes_);
        data::TDatabase& chamador = Chamador();
        const Quadro quadro{conexao, chamador, chave, chaveTexto};
        const DadosPedido pedido = PedidoIntegrado(chamador, chave);
        resultado = ChamaEAplica(
            operacao, quadro, pedido, AJsonRetorno,
            [this](const std::string& c, const std::string& a, TVarnellaCheckoutConn& l) { AtualizaToken(c, a, l); });
    } catch (const std::exception& e) {
        // No operation raises: its first failure is its result.
        resultado = MensagemDe(e);
    }
    Anota(operacao, chaveTexto, resultado);
    return resultado;
}

// Tries four ways in turn: a live link is kept or updated, an unapplied answer in the log is
// adopted, an open attempt blocks, and a new link is requested when none of these holds. Testing
// the open attempt before the log would block orders whose link could still be recovered.
std::string TCieloCheckout::ExecutaCriacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    const double chave = ChaveDoPedido(AIdPedido);
    const std::string chaveTexto = TextoDaChave(chave);
    std::string resultado;
    try {
        data::TDatabase& chamador = Chamador();
        // The stored answer must be visible to the next close as soon as the
        // lock is released, so it cannot wait for a transaction to end.
        if (TransacaoAberta(chamador)) throw ERecusa(kTransacaoAberta);
        TVarnellaCheckoutConn conexao(opcoes_);
        const Quadro quadro{conexao, chamador, chave, chaveTexto};
        const auto atualizaToken = [this](const std::string& c, const std::string& a, TVarnellaCheckoutConn& l) {
            AtualizaToken(c, a, l);
        };
        // Runs before the order is read, so that read sees its effect. Blank text and "0" skip it.
        if (!rtl::Trim(AIdPedido).empty() && rtl::Trim(AIdPedido) != "0") {
            data::TQuery percentual(chamador);
            percentual.SQL.SetText("SELECT zavro_ven.pkg_pedido__atualiza_perc_pre_autorizacao(:p_sequencial_pedido)");
            percentual.ParamByName("p_sequencial_pedido").AsFloat(chave);
            percentual.ExecSQL();
        }
        // Declared after conexao, so it is destroyed first and the unlock still has a session to
        // run on.
        TravaDoLink trava(conexao, chaveTexto);
        // Read under the lock: a close that had to wait then sees the link the first one stored,
        // instead of asking for another.
        DadosPedido pedido = PedidoIntegrado(chamador, chave);
        const long long valorAtual = Centavos(pedido.VALOR_TOTAL);
        const auto atualizaSeMudou = [&](DadosPedido& atual) -> std::string {
            // An unknown link value counts as changed. With a link at 15000, an order at 15000
            // returns "OK" without a call, and one at 18000 sends kAtualizar.
            const std::optional<long long> doLink = CentavosDoUltimoLink(chamador, chave);
            if (doLink && *doLink == valorAtual) return "OK";
            return ChamaEAplica(kAtualizar, quadro, atual, AJsonRetorno, atualizaToken);
        };
        if (LinkVivo(pedido)) {
            // A record left beside a live link is one whose answer reached
            // the order before the record could go.
            EncerraSemFalhar(conexao, chave);
            resultado = atualizaSeMudou(pedido);
        } else if (std::optional<std::string> anterior =
                       RetornoNaoAplicado(conexao, chamador, pedido, chave, chaveTexto)) {
            AJsonRetorno = *anterior;
            ProcessaRetornoLinkPagamento(chamador, chave, AJsonRetorno, 'I');
            EncerraSemFalhar(conexao, chave);
            // Reloaded because the earlier copy predates this link, whose id kAtualizar puts in
            // its path.
            pedido = PedidoIntegrado(chamador, chave);
            resultado = atualizaSeMudou(pedido);
        } else if (std::optional<std::string> quando = TentativaEmAberto(conexao, chave)) {
            // The provider may hold a link this order does not know: asking
            // again could make a second one.
            resultado = MensagemLinkPodeExistir(*quando);
        } else {
            // Stays false when ChamaEAplica stops before sending, for example on a token failure;
            // this call then has no record to drop.
            bool registrada = false;
            resultado = ChamaEAplica(kCriar, quadro, pedido, AJsonRetorno, atualizaToken, [&] {
                // Written before the request leaves, so a crash while waiting still leaves a trace
                // that stops the next close from asking blindly again.
                RegistraTentativa(conexao, chave);
                registrada = true;
            });
            // Describes the layer's last request, and the token request goes through the same
            // layer, hence the test of registrada beside it. A 400 (Recusada) drops the record; a
            // timeout or a 503 (Incerta) keeps it, and the next close then gets
            // MensagemLinkPodeExistir unless a usable answer is in the log.
            const Entrega entrega = conexao.UltimaEntrega();
            // A link answered but not stored is taken from the log by the
            // next close, which then drops the record.
            if (registrada && (resultado == "OK" || entrega == Entrega::NaoEnviada || entrega == Entrega::Recusada))
                EncerraSemFalhar(conexao, chave);
        }
    } catch (const std::exception& e) {
        resultado = MensagemDe(e);
    }
    Anota(kCriar, chaveTexto, resultado);
    return resultado;
}

// Lets a new link be requested after an attempt that got no answer. It neither reads the order nor
// contacts the provider, and returns "OK" even when no attempt was open.
std::string TCieloCheckout::LiberarNovoLinkPagamento(const std::string& AIdPedido) {
    const double chave = ChaveDoPedido(AIdPedido);
    const std::string chaveTexto = TextoDaChave(chave);
    std::string resultado = "OK";
    try {
        TVarnellaCheckoutConn conexao(opcoes_);
        // Not while a close of the same order is waiting for its answer.
        TravaDoLink trava(conexao, chaveTexto);
        const std::optional<std::string> quando = TentativaEmAberto(conexao, chave);
        EncerraTentativa(conexao, chave);
        if (quando)
            biblioteca::Anota("link de pagamento: pedido " + chaveTexto + ": tentativa sem resposta de " + *quando +
                              " liberada pelo usuário para um novo link");
    } catch (const std::exception& e) {
        resultado = MensagemDe(e);
    }
    return resultado;
}

// Executa with kCriar would skip the lock and the search for an existing link.
std::string TCieloCheckout::CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return ExecutaCriacao(AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(kAtualizar, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(kConsultarLink, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(kExcluir, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(kPagamentoIDLink, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                                  std::string& AJsonRetorno) {
    return Executa(kPagamentoOrderNumber, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(kCapturar, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(kCancelar, AIdPedido, AJsonRetorno);
}

// The namespace is spelled out because the member hides the free function of the same name;
// without it the method would call itself.
std::string TCieloCheckout::getCamposJsonString(const std::string& json, const std::string& value) {
    return links_pagamento::getCamposJsonString(json, value);
}

// With no try here, an exception from the read reaches the caller, unlike in the operations.
bool TCieloCheckout::AutorizacaoVigente(const std::string& AIdPedido) {
    return links_pagamento::AutorizacaoVigente(Chamador(), ChaveDoPedido(AIdPedido));
}

}  // namespace links_pagamento
