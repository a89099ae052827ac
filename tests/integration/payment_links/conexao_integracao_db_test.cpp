// The integration-API layer against the stand-in provider: what one call
// sends, how its outcome is logged, the expired-payment rule, calls without
// an answer, and the layer's own connection.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "integration/payment_links/conexao_integracao.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/exceptions.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::Json;
using links_pagamento::TAutenticacao;
using links_pagamento::TVarnellaCheckoutConn;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::StandInReply;

class ConexaoIntegracaoTest : public LinksDbTest {
protected:
    // The status starts at 0 and is handed to RequestJson by reference, so a 0 left after the call
    // shows that nothing was written to it.
    struct Chamada {
        std::string resultado;
        int status = 0;
        std::string retorno;
    };
    // One call logged under CriarLinkPagamento with the key "55".
    Chamada Chama(TVarnellaCheckoutConn& conexao, const std::string& operacao, const std::string& servico,
                  const std::string& parametro = "", TAutenticacao autenticacao = TAutenticacao::OAUTH2,
                  const std::string& metodoLog = "", bool verificaVigencia = false, bool vigente = false,
                  const std::string& recurso = "CriarLinkPagamento") {
        // The same body is passed for every verb, GET included, which lets a test tell what is
        // sent apart from what is logged.
        const Json documento = {{"a", 1}};
        Chamada c;
        c.resultado =
            conexao.RequestJson(kApi, operacao, servico, recurso, "55", &documento, parametro, c.status, c.retorno,
                                metodoLog.empty() ? operacao : metodoLog, autenticacao, verificaVigencia, vigente);
        return c;
    }
    // Uses the library's own error builder, so these expectations check which message is wrapped.
    // The exact JSON of such an error is spelled out in the test for an API without an address.
    static std::string Erro(const std::string& mensagem) { return links_pagamento::RetornaJsonErro(mensagem); }
};

// The operation letter picks the HTTP verb and the log letter picks the word in the log, each on
// its own: the third and fourth rows cross G and D to prove it. A leading slash in the service
// name must not be doubled in the address.
TEST_F(ConexaoIntegracaoTest, VerboEnderecoEPalavraDoLogVemDasPrimeirasLetras) {
    struct Caso {
        const char* operacao;
        const char* metodoLog;
        const char* servico;
        const char* parametro;
        const char* metodo;
        const char* alvo;
        const char* palavra;
    };
    const Caso casos[] = {
        {"I", "I", "paymentlinks", "", "POST", "/api/paymentlinks", "INCLUSÃO"},
        {"U", "U", "/paymentlinks", "lnk-9", "PUT", "/api/paymentlinks/lnk-9", "ALTERAÇÃO"},
        {"G", "D", "paymentlinks", "lnk-9/payments", "GET", "/api/paymentlinks/lnk-9/payments", "EXCLUSÃO"},
        {"D", "G", "paymentlinks", "lnk-9", "DELETE", "/api/paymentlinks/lnk-9", "CONSULTA"},
        {"X", "P", "orders", "77/capture?amount=8000", "PATCH", "/api/orders/77/capture?amount=8000", "PATCH"},
    };
    TVarnellaCheckoutConn conexao(Opcoes());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.alvo);
        // The reply is registered without the leading slash and the query:
        // "/api/orders/77/capture?amount=8000" becomes "api/orders/77/capture". When there is no
        // '?', find gives npos, and the huge count that results makes substr run to the end of the
        // text.
        const std::string caminho = std::string(caso.alvo).substr(1, std::string(caso.alvo).find('?') - 1);
        provedor_.Responde(caso.metodo, caminho, StandInReply(200, "{\"ok\":true}", "application/json"));
        const Chamada c =
            Chama(conexao, caso.operacao, caso.servico, caso.parametro, TAutenticacao::OAUTH2, caso.metodoLog);
        EXPECT_EQ(c.resultado, "OK");
        EXPECT_EQ(c.status, 200);
        EXPECT_EQ(c.retorno, "{\"ok\":true}");
        const auto enviada = provedor_.Requisicoes().back();
        EXPECT_EQ(enviada.method, caso.metodo);
        EXPECT_EQ(enviada.target, caso.alvo);
        // A GET goes out with neither body nor content type, yet json_envio below still records
        // the document that was passed in.
        const bool temCorpo = std::string(caso.metodo) != "GET";
        EXPECT_EQ(enviada.body, temCorpo ? "{\"a\":1}" : "");
        EXPECT_EQ(enviada.Header("content-type"), temCorpo ? "application/json" : "");
        EXPECT_EQ(UltimoLog(), std::string(caso.palavra) + "|Integração Concluida|0");
        EXPECT_EQ(Valor("SELECT chave || ' ' || json_envio FROM zavro_mat.integracao_log ORDER BY id_integracao_log"
                        " DESC LIMIT 1"),
                  "55 {\"a\":1}");
    }
}

// The status alone decides the log's situation, while the resource keeps only a plain OK or
// pending message. A status outside the known bands is logged as an unknown error but still leaves
// the resource pending.
TEST_F(ConexaoIntegracaoTest, CadaStatusCaiNaSuaFaixaDoLogEDoRecurso) {
    struct Caso {
        int status;
        const char* situacao;
        const char* ultimaMensagem;
        int resolve;
    };
    // The pairs 414/415 and 511/512 stand on either side of a band's upper end, so a limit moved
    // by one fails here.
    const Caso casos[] = {
        {200, "Integração Concluida", "Integração OK", 0},
        {201, "Integração Concluida", "Integração OK", 0},
        {404, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {512, "ERRO DESCONHECIDO", "Integração com pendências", 1},
    };
    TVarnellaCheckoutConn conexao(Opcoes());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.status);
        // The body repeats the status, so an answer left over from the previous round can't pass
        // for this one.
        const std::string corpo = "{\"codigo\":" + std::to_string(caso.status) + "}";
        provedor_.Responde("POST", "api/paymentlinks", StandInReply(caso.status, corpo, "application/json"));
        const Chamada c = Chama(conexao, "I", "paymentlinks");
        const bool sucesso = caso.status < 300;
        const std::string esperado = sucesso ? "OK" : Erro("Erro ao executar " + corpo);
        EXPECT_EQ(c.resultado, esperado);
        EXPECT_EQ(c.status, caso.status);
        EXPECT_EQ(c.retorno, corpo) << "the answer as received";
        EXPECT_EQ(UltimoLog(), std::string("INCLUSÃO|") + caso.situacao + "|" + std::to_string(caso.resolve));
        // On success the log stores the provider's body. On failure it stores the wrapped error,
        // although the caller's retorno still holds the raw body.
        EXPECT_EQ(Valor("SELECT json_retorno FROM zavro_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1"),
                  sucesso ? corpo : esperado);
        EXPECT_EQ(UltimaMensagem("CriarLinkPagamento"), caso.ultimaMensagem);
    }
    EXPECT_EQ(Valor("SELECT ponteiro_integracao IS NOT NULL FROM zavro_mat.integracao_recurso"
                    " WHERE nome_recurso = 'CriarLinkPagamento'"),
              "true");
}

// Two different numbers are expected here: the error text says 404, but the status handed back is
// 500, and it is the 500 that puts the log entry in the server band. The error also fills retorno,
// so a caller reading either one sees it.
TEST_F(ConexaoIntegracaoTest, ApiSemEnderecoRespondeOErroSemChamarELogaComoServidor) {
    exec("UPDATE zavro_mat.integracao_api SET url = NULL");
    TVarnellaCheckoutConn conexao(Opcoes());
    const Chamada c = Chama(conexao, "I", "paymentlinks");
    EXPECT_EQ(c.resultado, R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(c.retorno, c.resultado);
    EXPECT_EQ(c.status, 500);
    EXPECT_EQ(UltimoLog(), "INCLUSÃO|Integração Pendente (Servidor)|1");
    EXPECT_EQ(provedor_.Requisicoes().size(), 0u);
    EXPECT_FALSE(conexao.RecursoHabilitado(kApi, "CriarLinkPagamento"));
}

// The rule needs four things at once: it is asked for, no authorisation is in force, the status is
// 404 and the body is empty. The first row meets them all and each later row breaks exactly one.
TEST_F(ConexaoIntegracaoTest, RegraDoPagamentoExpiradoSoParaUm404VazioSemAutorizacaoVigente) {
    struct Caso {
        const char* nome;
        bool verifica;
        bool vigente;
        int status;
        const char* corpo;
        bool expirado;
    };
    const Caso casos[] = {
        {"vazio sem vigencia", true, false, 404, "", true},
        {"autorizacao vigente", true, true, 404, "", false},
        {"corpo nao vazio", true, false, 404, "{\"m\":\"x\"}", false},
        {"sem a regra", false, false, 404, "", false},
        {"outro status", true, false, 410, "", false},
    };
    TVarnellaCheckoutConn conexao(Opcoes());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        provedor_.Responde("GET", "api/paymentlinks/lnk-1/payments",
                           StandInReply(caso.status, caso.corpo, "application/json"));
        const Chamada c = Chama(conexao, "G", "paymentlinks", "lnk-1/payments", TAutenticacao::OAUTH2, "G",
                                caso.verifica, caso.vigente, "ConsultarPagamentoIDLink");
        EXPECT_EQ(c.status, caso.status);
        // When the rule applies, the caller gets "OK" and a made-up document with one expired
        // order, while the status stays 404. Its order number is empty, so a search for
        // orderNumber in it finds nothing.
        if (caso.expirado) {
            EXPECT_EQ(c.resultado, "OK");
            const Json documento = Json::parse(c.retorno);
            EXPECT_EQ(documento.at("orders").at(0).at("payment").at("status"), "EXPIRED");
            EXPECT_EQ(documento.at("orders").at(0).at("orderNumber"), "");
            EXPECT_EQ(documento.begin().key(), "$id");
        } else {
            // With an empty body the message is just the prefix, including its trailing blank.
            EXPECT_EQ(c.resultado, Erro(std::string("Erro ao executar ") + caso.corpo));
        }
        // The log keeps the real answer.
        EXPECT_EQ(UltimoLog(), "CONSULTA|Integração Pendente (Cliente)|1");
        if (caso.expirado) {
            // COALESCE lets an empty answer be stored either as NULL or as an empty text.
            EXPECT_EQ(Valor("SELECT COALESCE(json_retorno, '') FROM zavro_mat.integracao_log ORDER BY"
                            " id_integracao_log DESC LIMIT 1"),
                      "");
        }
    }
}

// A reply that comes too late, one cut off midway and a provider that is down must look alike to
// the caller: an error with no detail, and a status still at the 0 that Chamada began with.
TEST_F(ConexaoIntegracaoTest, ChamadaSemRespostaMantemOStatusDoChamadorELogaErroDesconhecido) {
    struct Caso {
        const char* nome;
        StandInReply resposta;
        bool desliga;
    };
    const Caso casos[] = {
        {"lenta", StandInReply(200, "{}", "application/json").Delay(5s), false},
        {"interrompida", StandInReply(200, std::string(4000, 'x'), "application/json").DropConnection(), false},
        {"fora do ar", StandInReply(200, "{}"), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        provedor_.Responde("POST", "api/paymentlinks", caso.resposta);
        // Nothing turns the provider on again within the loop, so the case that switches it off
        // has to stay last.
        if (caso.desliga) provedor_.Desliga();
        // The limit of 300 ms is far below the 5 s the slow reply is held back, so that case ends
        // by timeout without making the test wait.
        TVarnellaCheckoutConn conexao(Opcoes(300ms));
        const Chamada c = Chama(conexao, "I", "paymentlinks");
        EXPECT_EQ(c.resultado, Erro("Erro ao executar "));
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(UltimoLog(), "INCLUSÃO|ERRO DESCONHECIDO|1");
    }
}

// Both calls share one connection object, with BASIC first, so credentials kept from the first
// call would show up in the second one's authorization header.
TEST_F(ConexaoIntegracaoTest, CadaChamadaComecaDoZeroSemAsCredenciaisDaAnterior) {
    provedor_.Responde("POST", "api/x", StandInReply(200, "{}", "application/json"));
    TVarnellaCheckoutConn conexao(Opcoes());
    EXPECT_EQ(Chama(conexao, "I", "x", "", TAutenticacao::BASIC).resultado, "OK");
    EXPECT_EQ(Chama(conexao, "I", "x", "", TAutenticacao::OAUTH2).resultado, "OK");
    const auto enviadas = provedor_.Requisicoes();
    ASSERT_EQ(enviadas.size(), 2u);
    EXPECT_EQ(enviadas[0].BasicCredentials(),
              std::make_pair(std::string(ProvedorCieloSimulado::kUsuario), std::string(ProvedorCieloSimulado::kSenha)))
        << "user and password are read trimmed";
    EXPECT_EQ(enviadas[1].Header("authorization"), std::string("Bearer ") + kTokenGuardado);
    // Looks for the password and the stored token in the JSON of both directions, since neither
    // may end up in the log.
    EXPECT_EQ(Conta("SELECT 1 FROM zavro_mat.integracao_log WHERE json_envio || json_retorno LIKE '%" +
                    std::string(ProvedorCieloSimulado::kSenha) + "%' OR json_envio || json_retorno LIKE '%" +
                    kTokenGuardado + "%'"),
              0);
}

// An empty or unknown resource name does not stop the call, which still goes out and returns "OK";
// only the log row is left out.
TEST_F(ConexaoIntegracaoTest, SoSeLogaUmaChamadaDeRecursoConfigurado) {
    provedor_.Responde("POST", "api/paymentlinks", StandInReply(200, "{}", "application/json"));
    TVarnellaCheckoutConn conexao(Opcoes());
    for (const char* recurso : {"", "RecursoQueNaoExiste"}) {
        const Chamada c = Chama(conexao, "I", "paymentlinks", "", TAutenticacao::OAUTH2, "", false, false, recurso);
        EXPECT_EQ(c.resultado, "OK");
    }
    EXPECT_EQ(LinhasLog(), 0);
    EXPECT_EQ(Chama(conexao, "I", "paymentlinks", "", TAutenticacao::OAUTH2, "", false, false, "criarlinkpagamento")
                  .resultado,
              "OK");
    EXPECT_EQ(LinhasLog(), 1) << "the resource name is matched without regard to case";
}

// A resource is looked up by API and name together, so the right name under API 8 is not enabled.
// For the service name, a configured resource without a path gives "", whereas an unknown resource
// gives back the name that was asked for. An API code that is not a number raises a conversion
// error.
TEST_F(ConexaoIntegracaoTest, RecursosEServicosDaConfiguracao) {
    Recurso("SemCaminho", "");
    TVarnellaCheckoutConn conexao(Opcoes());
    EXPECT_TRUE(conexao.RecursoHabilitado(kApi, "criarLINKpagamento"));
    EXPECT_FALSE(conexao.RecursoHabilitado(kApi, "Inexistente"));
    EXPECT_FALSE(conexao.RecursoHabilitado("8", "CriarLinkPagamento"));
    EXPECT_EQ(conexao.RetornaNomeServico(kApi, "CRIARLINKPAGAMENTO"), "paymentlinks");
    EXPECT_EQ(conexao.RetornaNomeServico(kApi, "SemCaminho"), "");
    EXPECT_EQ(conexao.RetornaNomeServico(kApi, "Inexistente"), "Inexistente");
    EXPECT_THROW(conexao.RetornaNomeServico("sete", "Token"), rtl::EConvertError);
    // Blanks around the sequence name are ignored. The next value must be exactly one higher,
    // which holds because nothing is logged between the two draws.
    const double primeiro = conexao.RetornaProximaSequencia(" zavro_mat.sq_integracao_log ");
    EXPECT_EQ(conexao.RetornaProximaSequencia("zavro_mat.sq_integracao_log"), primeiro + 1);
    // A try block rather than EXPECT_THROW, because the message is checked as well; FAIL covers
    // the case where nothing is thrown.
    try {
        conexao.RetornaProximaSequencia("zavro_mat.sq_que_nao_existe");
        FAIL() << "an unknown sequence is refused";
    } catch (const data::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Sequence zavro_mat.sq_que_nao_existe não existe!");
    }
}

// The layer works in a session of its own, which is what lets its log survive a rollback by the
// caller. The price is that rows the caller has not committed are invisible to it.
TEST_F(ConexaoIntegracaoTest, AConexaoPropriaNaoVeOQueOChamadorNaoConfirmou) {
    TVarnellaCheckoutConn conexao(Opcoes());
    modulo_->Database1.StartTransaction();
    data::TQuery insere(modulo_->Database1);
    insere.SQL.SetText("INSERT INTO zavro_mat.integracao_recurso (id_integracao_api, nome_recurso) VALUES (7, 'Novo')");
    insere.ExecSQL();
    EXPECT_FALSE(conexao.RecursoHabilitado(kApi, "Novo"));
    modulo_->Database1.Commit();
    // The same object now answers true, so the earlier "not found" was not remembered.
    EXPECT_TRUE(conexao.RecursoHabilitado(kApi, "Novo"));
    // Two sessions under this login are expected: the caller's Database1 and the layer's own.
    EXPECT_EQ(Valor("SELECT count(*) FROM pg_stat_activity WHERE usename = 'LINKS_PAGAMENTO'"
                    " AND datname = current_database()"),
              "2");
}

// Covers the two ways of having no connection: no main module to take the login from, and a login
// that connects but lacks the required role.
TEST_F(ConexaoIntegracaoTest, SemModuloPrincipalOuSemOPapelNaoHaConexao) {
    biblioteca::DataModule_Library = nullptr;
    {
        TVarnellaCheckoutConn conexao(Opcoes());
        // The same failure surfaces in two ways: RequestJson turns it into an error text, while
        // FDConnection throws.
        EXPECT_EQ(Chama(conexao, "I", "paymentlinks").resultado, Erro("Não foi possível conectar ao banco de dados."));
        EXPECT_THROW(conexao.FDConnection(), data::EDatabaseError);
    }
    // The module has to be back before the second half, which takes its login from it.
    biblioteca::DataModule_Library = modulo_;
    const std::string forasteiro = "LINKS_FORA_DO_PAPEL";
    const std::string senha = "Fora-Do-Papel-3";
    // Roles belong to the whole database server, not to one database, so this one may remain from
    // an earlier run. It is therefore created only if absent, and its password is set each time.
    testcore::RepeteNaCorridaDePapeis([&] {
        exec("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + forasteiro +
             "') THEN CREATE ROLE \"" + forasteiro +
             "\" LOGIN; END IF; END $$;"
             "ALTER ROLE \"" +
             forasteiro + "\" PASSWORD '" + senha + "'");
        return 0;
    });
    // The login is changed before the connection object below is built, so that its first
    // connection already uses the outsider's name and password.
    modulo_->Database1.Params.SetValues("USER NAME", forasteiro);
    modulo_->Database1.Params.SetValues("PASSWORD", senha);
    TVarnellaCheckoutConn conexao(Opcoes());
    try {
        conexao.FDConnection();
        FAIL() << "a login role outside zavro_user is refused";
    } catch (const data::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "O usuário LINKS_FORA_DO_PAPEL não tem o papel zavro_user.");
    }
    // Asking a second time must fail again instead of handing out the session opened by the first
    // attempt.
    EXPECT_THROW(conexao.FDConnection(), data::EDatabaseError) << "a refused connection is never used";
}

}  // namespace
}  // namespace testlinks
