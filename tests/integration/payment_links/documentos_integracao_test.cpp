// The fixed pieces of the integration layer: verbs, log words, status bands,
// the documents it writes and the ISO dates it reads.
#include "integration/payment_links/documentos_integracao.hpp"

#include <gmock/gmock.h>

#include "integration/payment_links/conexao_integracao.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"

namespace links_pagamento {
namespace {

TEST(DocumentosIntegracao, VerbosPalavrasEOperacoesPelaPrimeiraLetra) {
    struct Caso {
        const char* operacao;
        const char* verbo;
        const char* palavra;
        const char* operacaoHead;
    };
    // The choice rests on the first letter and is case-sensitive: "Incluir" acts like "I", while
    // "i" falls to the PATCH default together with the empty text and "P".
    const Caso casos[] = {{"I", "POST", "INCLUSÃO", "insert"},   {"Incluir", "POST", "INCLUSÃO", "insert"},
                          {"U", "PUT", "ALTERAÇÃO", "update"},   {"G", "GET", "CONSULTA", "update"},
                          {"D", "DELETE", "EXCLUSÃO", "delete"}, {"P", "PATCH", "PATCH", "update"},
                          {"", "PATCH", "PATCH", "update"},      {"i", "PATCH", "PATCH", "update"}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(RetornaMetodoRequisicao(caso.operacao), caso.verbo) << caso.operacao;
        // The log word is derived from the verb, not from the operation letter, so the two
        // functions are chained: "U" gives PUT, and PUT gives "ALTERAÇÃO". PATCH has no word of
        // its own and is logged as it stands.
        EXPECT_EQ(PalavraOperacaoLog(RetornaMetodoRequisicao(caso.operacao)), caso.palavra) << caso.operacao;
        // The head knows three operations. What is neither "I" nor "D" becomes "update", so even
        // the query "G" is sent under that name.
        EXPECT_EQ(TVarnellaCheckoutConn::RetornaOperacao(caso.operacao), caso.operacaoHead) << caso.operacao;
    }
}

TEST(DocumentosIntegracao, FaixasDeStatus) {
    struct Caso {
        int status;
        const char* situacao;
        const char* ultima;
        int resolve;
    };
    // Both sides of the band edges are tried: 200 to 299 is success, 300 to 414 the client's side
    // and 500 to 511 the server's. 415 and 499 lie in the gap between bands and count as unknown,
    // as do 199, 512 and 0. 10061 is a socket error rather than an HTTP status and has its own
    // text. Just the success band gives resolve 0.
    const Caso casos[] = {
        {199, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {200, "Integração Concluida", "Integração OK", 0},
        {299, "Integração Concluida", "Integração OK", 0},
        {300, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {499, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {512, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {0, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
    };
    for (const Caso& caso : casos) {
        const FaixaStatus faixa = FaixaDoStatus(caso.status);
        // The texts are C strings, so STREQ compares their characters; EXPECT_EQ would compare
        // addresses.
        EXPECT_STREQ(faixa.situacao, caso.situacao) << caso.status;
        EXPECT_STREQ(faixa.ultima_mensagem, caso.ultima) << caso.status;
        EXPECT_EQ(faixa.resolve_integracao, caso.resolve) << caso.status;
    }
}

TEST(DocumentosIntegracao, DocumentosDeErroExpiradoECabecalho) {
    EXPECT_EQ(RetornaJsonErro("URL API não informado."),
              R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    // One instant fills all three dates. The milliseconds are padded to three digits, so 42
    // becomes ".042", and the time gets its "Z" without being shifted.
    EXPECT_EQ(RetornaJsonPagamentoExpirado(rtl::EncodeDateTime(2024, 3, 11, 10, 5, 7, 42)),
              R"({"$id":"1","productId":"","createdDate":"2024-03-11T10:05:07.042Z","orders":[{"$id":"2",)"
              R"("orderNumber":"","createdDate":"2024-03-11T10:05:07.042Z","payment":{"$id":"3","price":"0",)"
              R"("numberOfPayments":"1","createdDate":"2024-03-11T10:05:07.042Z","status":"EXPIRED"}}]})");
    // The document travels as a quoted string, not as a nested object, while the id turns from the
    // text "42" into a JSON number. That conversion is why a non-numeric id throws below.
    EXPECT_EQ(TVarnellaCheckoutConn::RetornaHeadJson("{}", "insert", "42").dump(),
              R"({"documento":"{}","operacao":"insert","id_integracao":42})");
    EXPECT_THROW(TVarnellaCheckoutConn::RetornaHeadJson("{}", "insert", "x"), rtl::EConvertError);
}

TEST(DocumentosIntegracao, DatasIsoDoProvedorComoUtc) {
    struct Caso {
        const char* texto;
        const char* utc;
    };
    // A text without an offset is taken as UTC. An offset is subtracted, with or without its
    // colon, and may change the day: 10:15 at -03:00 is 13:15, and 01:00 at +02:00 is 23:00 of the
    // day before. Seconds, or the whole time, may be absent.
    const Caso casos[] = {
        {"2024-03-11T10:15:00", "2024-03-11 10:15:00"},       {"2024-03-11T10:15:00Z", "2024-03-11 10:15:00"},
        {"2024-03-11T10:15:00-03:00", "2024-03-11 13:15:00"}, {"2024-03-11T23:30:00.123-0300", "2024-03-12 02:30:00"},
        {"2024-03-11T01:00:00+02:00", "2024-03-10 23:00:00"}, {"2024-03-11", "2024-03-11 00:00:00"},
        {"2024-03-11 10:15", "2024-03-11 10:15:00"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", LeDataIsoUtc(caso.texto)), caso.utc) << caso.texto;
    // Empty text, another date order, month 13, hour 25 and plain words must raise the error
    // instead of yielding some default date.
    for (const char* invalida : {"", "11/03/2024", "2024-13-01", "2024-03-11T25:00:00", "ontem"})
        EXPECT_THROW(LeDataIsoUtc(invalida), rtl::EConvertError) << invalida;
}

}  // namespace
}  // namespace links_pagamento
