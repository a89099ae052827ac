// The bearer token (kept while valid, replaced once its validity is reached,
// never logged) and the operations' failures: refused token, server error,
// malformed answer, slow, dropped and absent service. A failed call writes
// nothing on the order; the log keeps it.
#include <gmock/gmock.h>

#include "platform/rtl/datetime.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::TCieloCheckout;
using ::testing::HasSubstr;
using testsupport::StandInReply;

class TokenEFalhasTest : public LinksDbTest {
protected:
    // Builds a new client on each call, so no client object carries over between cases. Callers
    // judge by the returned text, OK or an error message; retorno is dropped.
    std::string Cria(int pedido, std::chrono::milliseconds total = 3000ms) {
        std::string retorno;
        TCieloCheckout cliente = Cliente(total);
        return cliente.CriarLinkPagamento(std::to_string(pedido), retorno);
    }
    // The expression goes into the SQL as it is, so a timestamp must bring its own quotes while
    // NULL goes bare.
    void Validade(const std::string& expressao) {
        exec("UPDATE zavro_mat.integracao_api SET validade_token = " + expressao);
    }
    std::string TokenGuardado() { return Valor("SELECT token FROM zavro_mat.integracao_api"); }
};

TEST_F(TokenEFalhasTest, TokenValidoEMantidoOVencidoOuSemValidadeETrocadoAntesDaChamada) {
    // The validity is the client's clock plus "expires_in": compared on the client's clock.
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDateTime(2026, 1, 10, 12, 0, 0, 0)));
    struct Caso {
        const char* nome;
        const char* validade;
        bool renova;
    };
    // The clock stands at 12:00:00. A validity one second ahead still counts, and one equal to the
    // clock has already expired, which pins the boundary; NULL is treated as expired.
    const Caso casos[] = {
        {"valido", "'2026-01-10 12:00:01'", false},
        {"vencido", "'2026-01-10 12:00:00'", true},
        {"sem validade", "NULL", true},
    };
    int pedido = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A renewal in an earlier case overwrites the stored token, so each case puts the known
        // one back and has the provider accept it.
        exec("UPDATE zavro_mat.integracao_api SET token = '" + std::string(kTokenGuardado) + "'");
        provedor_.AceitaToken(kTokenGuardado);
        Validade(caso.validade);
        const int emitidos = provedor_.TokensEmitidos();
        Pedido(++pedido);
        EXPECT_EQ(Cria(pedido), "OK");
        EXPECT_EQ(provedor_.TokensEmitidos(), emitidos + (caso.renova ? 1 : 0));
        const std::string token = caso.renova ? provedor_.TokenAtual() : kTokenGuardado;
        EXPECT_EQ(TokenGuardado(), token);
        // The operation itself must carry the token now in the table, so a renewal done after the
        // call would fail here.
        EXPECT_EQ(provedor_.RequisicoesDeOperacao().back().Header("authorization"), "Bearer " + token);
    }
    // The token request went with the API's user and password, and the new
    // validity is now plus "expires_in" seconds.
    const auto pedidoDeToken = provedor_.Requisicoes();
    const auto token = std::find_if(pedidoDeToken.begin(), pedidoDeToken.end(),
                                    [](const auto& r) { return r.path == "/api/oauth2/token"; });
    ASSERT_NE(token, pedidoDeToken.end());
    EXPECT_EQ(token->method, "POST");
    EXPECT_EQ(token->BasicCredentials().first, ProvedorCieloSimulado::kUsuario);
    // Twenty minutes past the fixed clock, that is 1200 seconds. The clock does not move, so the
    // value can be compared exactly.
    EXPECT_EQ(Valor("SELECT validade_token FROM zavro_mat.integracao_api"), "2026-01-10 12:20:00");
    // Tokens are never logged: only the operations have log rows.
    EXPECT_EQ(LinhasLog(), 3);
    EXPECT_EQ(Conta("SELECT 1 FROM zavro_mat.integracao_log WHERE json_retorno LIKE '%tok-%'"
                    " OR json_envio LIKE '%tok-%'"),
              0);
}

TEST_F(TokenEFalhasTest, TokenQueNaoSeObtemFalhaAOperacaoSemChamala) {
    struct Caso {
        const char* nome;
        // Held as a function so that each setup runs inside the loop, just before its own case,
        // and not while the table is built.
        std::function<void()> prepara;
    };
    // The loop undoes the missing expires_in and the wrong password but does not put the Token
    // resource back, so that case belongs at the end.
    const Caso casos[] = {
        {"resposta sem expires_in", [&] { provedor_.TokenSemExpiresIn(true); }},
        {"credenciais recusadas", [&] { exec("UPDATE zavro_mat.integracao_api SET senha = 'errada'"); }},
        {"servico do token com erro",
         [&] { provedor_.Responde("POST", "api/oauth2/token", StandInReply(500, "{}", "application/json")); }},
        {"recurso Token nao configurado", [&] { SemRecurso("Token"); }},
    };
    int pedido = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Forces a renewal; with a valid stored token the token service would not be consulted and
        // the prepared failure would go unnoticed.
        Validade("NULL");
        caso.prepara();
        Pedido(++pedido);
        EXPECT_EQ(Cria(pedido), "Falha ao gerar novo token.");
        EXPECT_EQ(TokenGuardado(), kTokenGuardado);
        EXPECT_EQ(LinhasHistorico(pedido), 0);
        // Each case fails for its own reason only.
        provedor_.TokenSemExpiresIn(false);
        exec("UPDATE zavro_mat.integracao_api SET senha = " +
             testsupport::quote_literal(ProvedorCieloSimulado::kSenha));
    }
    EXPECT_EQ(provedor_.RequisicoesDeOperacao().size(), 0u);
    EXPECT_EQ(LinhasLog(), 0);
}

TEST_F(TokenEFalhasTest, FalhaDaChamadaNaoEscreveNoPedidoEFicaNoLog) {
    struct Caso {
        const char* nome;
        StandInReply resposta;
        const char* mensagem;  // part of the result
        const char* log;
    };
    // The log describes the HTTP exchange, not the use made of the answer: the two 201 bodies that
    // arrive but cannot be used still log as Concluida with 0, while a refusal, a timeout or a cut
    // connection logs 1. The backslashes in the first message are expected in the result, because
    // the provider's text is embedded in a JSON string.
    const Caso casos[] = {
        {"token recusado", StandInReply(401, R"({"message":"Authorization has been denied"})", "application/json"),
         "Erro ao executar {\\\"message\\\":\\\"Authorization has been denied\\\"}",
         "INCLUSÃO|Integração Pendente (Cliente)|1"},
        {"erro do servidor", StandInReply(500, "", "application/json"), "Erro ao executar \"",
         "INCLUSÃO|Integração Pendente (Servidor)|1"},
        {"documento malformado", StandInReply(201, "{\"id\": \"lnk-x\", ", "application/json"),
         "Retorno da API não é um documento JSON válido.", "INCLUSÃO|Integração Concluida|0"},
        {"sem o par id", StandInReply(201, R"({"shortUrl":"https://cielo.invalid/x","price":1})", "application/json"),
         "Par \"id\" ausente no retorno da API.", "INCLUSÃO|Integração Concluida|0"},
        {"lenta", StandInReply(201, "{}", "application/json").Delay(5s), "Erro ao executar \"",
         "INCLUSÃO|ERRO DESCONHECIDO|1"},
        {"interrompida", StandInReply(201, std::string(3000, ' '), "application/json").DropConnection(),
         "Erro ao executar \"", "INCLUSÃO|ERRO DESCONHECIDO|1"},
    };
    int pedido = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        provedor_.Responde("POST", "api/paymentlinks", caso.resposta);
        Pedido(++pedido);
        // The 400 ms limit is what turns the reply delayed by 5 s into a timeout.
        EXPECT_THAT(Cria(pedido, 400ms), HasSubstr(caso.mensagem));
        // Two dashes mean that both columns are still NULL.
        EXPECT_EQ(CampoPedido(pedido, "COALESCE(id_link, '-') || COALESCE(cartao_situacao, '-')"), "--");
        EXPECT_EQ(LinhasHistorico(pedido), 0);
        EXPECT_EQ(UltimoLog(), caso.log);
    }
    // Comes after the loop, whose cases need a provider that answers. The result carries errorCode
    // 404 although no server replied, and nothing follows the fixed text.
    provedor_.Desliga();
    Pedido(++pedido);
    EXPECT_EQ(Cria(pedido, 400ms), R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})");
    EXPECT_EQ(UltimoLog(), "INCLUSÃO|ERRO DESCONHECIDO|1");
    EXPECT_EQ(LinhasHistorico(pedido), 0);
}

}  // namespace
}  // namespace testlinks
