/*
 * Calls the provider over HTTP and records the call in the integration log, on a database
 * connection the class opens by itself. Callers ask RecursoHabilitado and RetornaNomeServico
 * first, then RequestJson, which loads address and credentials, sends the request, turns a failure
 * into an error document and passes the outcome to GravaLogIntegracao. Queries reach the database
 * through FDConnection, which opens or reopens the session on demand with the main connection's
 * login. RequestJson also leaves in entrega_ how far the last request got, so the caller can judge
 * whether repeating it could duplicate something.
 */
#include "integration/payment_links/conexao_integracao.hpp"

#include <libpq-fe.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/host/datamodule_library.hpp"
#include "core/host/diario.hpp"
#include "core/host/papel_aplicacao.hpp"
#include "integration/payment_links/redacao.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/net/errors.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"

namespace links_pagamento {

namespace {

// A failure of the call itself; its message goes into the error document.
class EFalhaChamada : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Invalid UTF-8 is replaced instead of raising. RequestJson serialises before its try block, so an
// exception here would escape a method that reports failures as text.
std::string TextoDoDocumento(const Json& documento) {
    return documento.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The resource goes under the base address after exactly one "/".
std::string JuntaEndereco(const std::string& base, const std::string& recurso) {
    // With base B, both "x" and "//x" give B/x. The base must come without a final slash, which
    // RequestJson strips.
    std::size_t inicio = 0;
    while (inicio < recurso.size() && recurso[inicio] == '/') ++inicio;
    return base + "/" + recurso.substr(inicio);
}

// The API's resource rows of that name (case ignored), while the API has an
// address: the columns asked for, then the statement's end.
void AbreRecurso(data::TQuery& consulta, std::string_view colunas, std::string_view fim,
                 const std::string& ANomeRecurso, const rtl::Variant& AIdAPI) {
    // colunas and fim are pasted into the statement, so they must be fixed text from the code; the
    // name and id travel as parameters. The query is left open for the caller to read.
    std::string sql = "SELECT ";
    sql += colunas;
    sql += " FROM zavro_mat.integracao_recurso r"
           "  JOIN zavro_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api"
           " WHERE UPPER(r.nome_recurso) = UPPER(:NomeRecurso) AND r.id_integracao_api = :IDIntegracaoAPI"
           "   AND a.url IS NOT NULL ";
    sql += fim;
    consulta.SQL.SetText(sql);
    consulta.ParamByName("NomeRecurso").AsString(ANomeRecurso);
    consulta.ParamByName("IDIntegracaoAPI").Value(AIdAPI);
    consulta.Open();
}

}  // namespace

// Opens no connection. cliente_ is built from opcoes_ and not from the parameter, which has been
// moved from by then; that relies on opcoes_ being declared before cliente_.
TVarnellaCheckoutConn::TVarnellaCheckoutConn(OpcoesChamada opcoes) : opcoes_(std::move(opcoes)), cliente_(opcoes_.tls) {
    // The hook belongs to the connection object, so a reopened session is set up like the first.
    // It captures this, which ties it to this instance.
    conexao_.AfterConnect = [this](data::TDatabase& conexao) { FDConnectionAfterConnect(conexao); };
}

TVarnellaCheckoutConn::~TVarnellaCheckoutConn() { Fecha(); }

// Ending the session also releases the advisory locks taken on it.
void TVarnellaCheckoutConn::Fecha() { conexao_.Close(); }

data::TDatabase& TVarnellaCheckoutConn::FDConnection() {
    // libpq's own status is asked besides Connected(). PQstatus sends nothing, so it shows a break
    // after some command has run into it. The session opened next is a new one and holds none of
    // the old one's advisory locks.
    if (conexao_.Connected() && PQstatus(conexao_.Handle()) != CONNECTION_OK) conexao_.Close();
    if (!conexao_.Connected()) {
        FDConnectionBeforeConnect();
        try {
            conexao_.Open();
        } catch (...) {
            // A connection that failed its checks is never used.
            conexao_.Close();
            throw;
        }
    }
    return conexao_;
}

void TVarnellaCheckoutConn::FDConnectionBeforeConnect() {
    const biblioteca::TDataModule_Library* principal = biblioteca::DataModule_Library;
    if (!principal) throw data::EDatabaseError("Não foi possível conectar ao banco de dados.");
    const rtl::TStringList& origem = principal->Database1.Params;
    // Copied again at each opening, so changed login data is picked up. Clear drops all other
    // parameters, and just these three are carried over.
    conexao_.Params.Clear();
    for (const char* nome : {"SERVER NAME", "USER NAME", "PASSWORD"})
        conexao_.Params.SetValues(nome, origem.Values(nome));
}

void TVarnellaCheckoutConn::FDConnectionAfterConnect(data::TDatabase& conexao) {
    biblioteca::HabilitaPapelAplicacao(conexao);
    data::TQuery formatos(conexao);
    formatos.SQL.SetText("SELECT zavro.set_nls_parameters()");
    formatos.Open();
    formatos.Close();
}

std::string TVarnellaCheckoutConn::RequestJson(const std::string& AIdAPI, const std::string& AOperacao,
                                               const std::string& AServico, const std::string& ARecurso,
                                               const std::string& Aid_integracao, const Json* AJson,
                                               const std::string& AParametro, int& AStatusCode,
                                               std::string& AJsonRetorno, const std::string& AMetodoLog,
                                               TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente) {
    AJsonRetorno.clear();
    // Stays NaoEnviada through the database reads below, so a failure there tells the caller that
    // nothing left.
    entrega_ = Entrega::NaoEnviada;
    std::string resultado = "OK";
    const std::string verbo = RetornaMetodoRequisicao(AOperacao);
    const std::string verboLog = RetornaMetodoRequisicao(AMetodoLog);
    // A null document returns before the log is reached, so no row is written for it.
    if (!AJson) return RetornaJsonErro("Documento da requisição não informado.");
    const std::string envio = TextoDoDocumento(*AJson);

    std::string respostaDoLog;
    try {
        data::TQuery dados(FDConnection());
        dados.SQL.SetText(
            "SELECT url, TRIM(usuario) AS usuario,"
            "       TRIM(zavro_mat.senha_integracao_api(id_integracao_api)) AS senha,"
            "       TRIM(zavro_mat.token_integracao_api(id_integracao_api)) AS token"
            "  FROM zavro_mat.integracao_api WHERE id_integracao_api = :ID_INTEGRACAO_API");
        dados.ParamByName("ID_INTEGRACAO_API").AsString(AIdAPI);
        dados.Open();
        if (dados.IsEmpty() || dados.FieldByName("URL").IsNull()) {
            // No HTTP answer exists at this point; 500 is the status the log row is then
            // classified by.
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro("URL API não informado.");
            throw EFalhaChamada("URL API não informado.");
        }
        std::string base = dados.FieldByName("URL").AsString();
        // One final slash is dropped because JuntaEndereco adds its own. Service "links" with
        // parameter "77/payments" then becomes base/links/77/payments.
        if (!base.empty() && base.back() == '/') base.pop_back();

        // Every call starts from a request of its own: nothing of the
        // previous call (credentials, headers) is carried over.
        net::HttpRequest pedido;
        pedido.method = verbo;
        pedido.url = JuntaEndereco(base, AParametro.empty() ? AServico : AServico + "/" + AParametro);
        pedido.connect_timeout = opcoes_.tempoConexao;
        pedido.total_timeout = opcoes_.tempoTotal;
        pedido.headers.emplace_back("Accept", "application/json");
        // A GET carries no body; every other verb sends the document as JSON
        // (an operation without fields sends an empty object).
        if (verbo != "GET") {
            pedido.headers.emplace_back("Content-Type", "application/json");
            pedido.body = envio;
        }
        // The token request itself uses BASIC, since it is the call that obtains the token; OAUTH2
        // calls send the one stored in the database.
        if (AAutenticacao == TAutenticacao::BASIC)
            pedido.credentials =
                net::BasicCredentials{dados.FieldByName("USUARIO").AsString(), dados.FieldByName("SENHA").AsString()};
        else
            pedido.headers.emplace_back("Authorization", "Bearer " + dados.FieldByName("TOKEN").AsString());
        dados.Close();

        net::HttpResponse resposta;
        try {
            // From here on the provider may have received the request.
            entrega_ = Entrega::Incerta;
            resposta = cliente_.Send(pedido);
        } catch (const net::ENetConnectFailed& e) {
            // Without a connection nothing was sent, so the caller may drop its attempt record and
            // ask again. The timeout and transfer failures below leave Incerta, because the
            // provider may have acted before the answer was lost.
            entrega_ = Entrega::NaoEnviada;
            biblioteca::Anota("integração: " + verbo + " " + AServico + " sem resposta: " + e.what());
            throw EFalhaChamada("Erro ao executar " + AJsonRetorno);
        } catch (const net::ENetTimeout& e) {
            biblioteca::Anota("integração: " + verbo + " " + AServico + " sem resposta: " + e.what());
            throw EFalhaChamada("Erro ao executar " + AJsonRetorno);
        } catch (const net::ENetTransferFailed& e) {
            biblioteca::Anota("integração: " + verbo + " " + AServico + " sem resposta: " + e.what());
            throw EFalhaChamada("Erro ao executar " + AJsonRetorno);
        } catch (const net::ENetTlsFailure& e) {
            entrega_ = Entrega::NaoEnviada;
            biblioteca::Anota("integração: " + verbo + " " + AServico + " sem resposta: " + e.what());
            throw EFalhaChamada("Erro ao executar " + AJsonRetorno);
        }
        AJsonRetorno = resposta.body;
        AStatusCode = resposta.status;
        // 201 gives Respondida and 404 Recusada, while 302 and 503 give Incerta: a redirect or a
        // server error does not tell whether the request took effect.
        entrega_ = resposta.status < 300   ? Entrega::Respondida
                   : resposta.status < 400 ? Entrega::Incerta
                   : resposta.status < 500 ? Entrega::Recusada
                                           : Entrega::Incerta;
        // Kept apart from AJsonRetorno because the log gets the provider's body on success and the
        // error document on failure.
        respostaDoLog = resposta.body;
        if (resposta.status > 299) {
            // An empty 404 with no authorisation in force is answered as an expired payment and
            // the result stays "OK", so the caller applies it like a normal answer. The log still
            // gets status 404 and the empty body.
            if (AVerificaVigencia && resposta.body.empty() && resposta.status == 404 && !ADataVigente)
                AJsonRetorno = RetornaJsonPagamentoExpirado(rtl::Now());
            else
                throw EFalhaChamada("Erro ao executar " + DocumentoParaMensagem(resposta.body));
        }
    } catch (const std::exception& e) {
        // The layer answers every failure as a document, never as an exception.
        resultado = RetornaJsonErro(RedigeTexto(e.what()));
        respostaDoLog = resultado;
    }
    // Placed after the catch so that successful and failed calls alike are logged. When Send
    // raised, AStatusCode still holds what the caller passed in.
    GravaLogIntegracao(AIdAPI, ARecurso, envio, respostaDoLog, Aid_integracao, AStatusCode, verboLog);
    return resultado;
}

void TVarnellaCheckoutConn::GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso,
                                               const std::string& AJsonEnvio, const std::string& AJsonRetorno,
                                               const std::string& Aid_integracao, int AStatusCode,
                                               const std::string& AVerbo) noexcept {
    // An empty resource name is how a caller keeps a call out of the log, as the token request
    // does.
    if (ARecurso.empty()) return;
    try {
        const FaixaStatus faixa = FaixaDoStatus(AStatusCode);
        data::TQuery recurso(FDConnection());
        recurso.SQL.SetText(
            "SELECT id_integracao_recurso FROM zavro_mat.integracao_recurso"
            " WHERE UPPER(nome_recurso) = UPPER(:NOME_RECURSO) AND id_integracao_api = :ID_INTEGRACAO_API"
            " ORDER BY id_integracao_recurso LIMIT 1");
        recurso.ParamByName("NOME_RECURSO").AsString(ARecurso);
        recurso.ParamByName("ID_INTEGRACAO_API").AsString(AIdAPI);
        recurso.Open();
        // A resource that is not registered has no row to attach an entry to, so nothing is
        // written.
        if (recurso.IsEmpty()) return;
        const double idRecurso = recurso.FieldByName("ID_INTEGRACAO_RECURSO").AsFloat();
        recurso.Close();

        const double idLog = RetornaProximaSequencia("zavro_mat.sq_integracao_log");
        const std::string retorno = DocumentoParaLog(AJsonRetorno);
        data::TQuery log(FDConnection());
        log.SQL.SetText(
            "INSERT INTO zavro_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,"
            " identificador, chave, situacao, resolve_integracao, json_envio, json_retorno, mensagem_retorno)"
            " VALUES (:ID_INTEGRACAO_LOG, :ID_INTEGRACAO_RECURSO, :TIMESTAMP_LOG, :IDENTIFICADOR, :CHAVE,"
            " :SITUACAO, :RESOLVE_INTEGRACAO, :JSON_ENVIO, :JSON_RETORNO, :MENSAGEM_RETORNO)");
        log.ParamByName("ID_INTEGRACAO_LOG").AsFloat(idLog);
        log.ParamByName("ID_INTEGRACAO_RECURSO").AsFloat(idRecurso);
        log.ParamByName("TIMESTAMP_LOG").AsDateTime(rtl::Now());
        log.ParamByName("IDENTIFICADOR").AsString(PalavraOperacaoLog(AVerbo));
        log.ParamByName("CHAVE").AsString(Aid_integracao);
        log.ParamByName("SITUACAO").AsString(faixa.situacao);
        log.ParamByName("RESOLVE_INTEGRACAO").AsInteger(faixa.resolve_integracao);
        log.ParamByName("JSON_ENVIO").AsString(DocumentoParaLog(AJsonEnvio));
        log.ParamByName("JSON_RETORNO").AsString(retorno);
        log.ParamByName("MENSAGEM_RETORNO").AsString(retorno);
        log.ExecSQL();

        // The resource row also gets the time and outcome of its latest call, readable without
        // searching the log.
        data::TQuery ultimo(FDConnection());
        ultimo.SQL.SetText(
            "UPDATE zavro_mat.integracao_recurso SET ponteiro_integracao = :PONTEIRO_INTEGRACAO,"
            " ultima_mensagem = :ULTIMA_MENSAGEM WHERE id_integracao_recurso = :ID_INTEGRACAO_RECURSO");
        ultimo.ParamByName("PONTEIRO_INTEGRACAO").AsDateTime(rtl::Now());
        ultimo.ParamByName("ULTIMA_MENSAGEM").AsString(faixa.ultima_mensagem);
        ultimo.ParamByName("ID_INTEGRACAO_RECURSO").AsFloat(idRecurso);
        ultimo.ExecSQL();
    } catch (const std::exception& e) {
        // A log that cannot be written never changes the call's outcome; the
        // journal keeps the reason.
        biblioteca::Anota("integração: registro da chamada " + ARecurso + " não gravado: " + RedigeTexto(e.what()));
    }
}

bool TVarnellaCheckoutConn::RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    data::TQuery consulta(FDConnection());
    AbreRecurso(consulta, "1", "LIMIT 1", ANomeRecurso, rtl::Variant(AIdAPI));
    return !consulta.IsEmpty();
}

std::string TVarnellaCheckoutConn::RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    const std::int64_t api = rtl::StrToInt(rtl::Trim(AIdAPI));
    data::TQuery consulta(FDConnection());
    // With duplicate names the lowest id wins, the same choice GravaLogIntegracao makes, so a call
    // and its log entry refer to one row.
    AbreRecurso(consulta, "r.stored_procedure AS Servico", "ORDER BY r.id_integracao_recurso LIMIT 1", ANomeRecurso,
                rtl::Variant(static_cast<long long>(api)));
    // Without a row, the resource's own name serves as the service path.
    if (consulta.IsEmpty()) return ANomeRecurso;
    return consulta.FieldByName("SERVICO").AsString();
}

double TVarnellaCheckoutConn::RetornaProximaSequencia(const std::string& ANomeSequencia) {
    const std::string nome = rtl::Trim(ANomeSequencia);
    data::TQuery consulta(FDConnection());
    // The cast lets the name travel as a parameter. A missing sequence fails with 42P01, a missing
    // schema with 3F000 and an object of another kind with 42809; these three become one message
    // below.
    consulta.SQL.SetText("SELECT nextval(CAST(:NOME AS regclass)) AS SEQUENCIAL");
    consulta.ParamByName("NOME").AsString(nome);
    try {
        consulta.Open();
    } catch (const data::EDBEngineError& e) {
        // Only "there is no such sequence" is that; a lost connection or a
        // refused right keeps its own message.
        if (e.SqlState() == "42P01" || e.SqlState() == "3F000" || e.SqlState() == "42809")
            throw data::EDatabaseError("Sequence " + nome + " não existe!");
        throw;
    }
    return consulta.FieldByName("SEQUENCIAL").AsFloat();
}

}  // namespace links_pagamento
