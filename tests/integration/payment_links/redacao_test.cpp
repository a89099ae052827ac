// What of a provider's document may be written down: tables of documents and
// texts with what must go and what must stay.
#include "integration/payment_links/redacao.hpp"

#include <gmock/gmock.h>

namespace links_pagamento {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each result is compared as a whole string, so key order, nesting and the values that may stay
// must come through unchanged. Whether expirationDate is masked depends on its surroundings:
// inside card or beside cardMaskedNumber it becomes ***, while in the link document the same key
// keeps its date.
TEST(Redacao, DocumentosJsonPerdemOsDadosSensiveisEGuardamOResto) {
    struct Caso {
        const char* nome;
        const char* documento;
        const char* esperado;
    };
    // Card numbers keep their last four digits behind twelve asterisks, and the spaces or hyphens
    // between groups go. A bare JSON number cannot hold asterisks, so 5105105105105100 comes back
    // as a quoted string ending in 5100.
    const Caso casos[] = {
        {"token e credenciais", R"({"access_token":"abc.def","token_type":"bearer","expires_in":1200,"password":"x"})",
         R"({"access_token":"***","token_type":"***","expires_in":1200,"password":"***"})"},
        {"cartao",
         R"({"card":{"number":"4111111111111111","holder":"ANA B","expirationDate":"12/2031","cvv":"737","brand":"Visa"}})",
         R"({"card":{"number":"************1111","holder":"***","expirationDate":"***","cvv":"***","brand":"Visa"}})"},
        {"cartao ao lado do pagamento",
         R"({"payment":{"status":"Paid","cardMaskedNumber":"4111 1111 1111 1111","expirationDate":"12/2031","price":100}})",
         R"({"payment":{"status":"Paid","cardMaskedNumber":"************1111","expirationDate":"***","price":100}})"},
        {"pagador",
         R"({"customer":{"fullName":"ANA B","identity":"123.456.789-09","email":"a@b.com","phone":"11912345678","address":{"city":"Lins"}}})",
         R"({"customer":{"fullName":"***","identity":"***","email":"***","phone":"***","address":{"city":"Lins"}}})"},
        {"link continua legivel",
         R"j({"id":"9f1c-41d4","shortUrl":"https://c.invalid/x","price":123456,"expirationDate":"2099-01-01T00:00:00","name":"Pedido (1001)"})j",
         R"j({"id":"9f1c-41d4","shortUrl":"https://c.invalid/x","price":123456,"expirationDate":"2099-01-01T00:00:00","name":"Pedido (1001)"})j"},
        {"numero de cartao solto num texto", R"({"obs":"cartao 4111-1111-1111-1111 ok","n":5105105105105100})",
         R"({"obs":"cartao ************1111 ok","n":"************5100"})"},
        {"documento citado num texto", R"({"message":"Erro {\"holder\":\"ANA B\",\"cvv\":\"737\"}"})",
         R"({"message":"Erro {\"holder\":\"***\",\"cvv\":\"***\"}"})"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(RedigeDocumento(caso.documento), caso.esperado) << caso.nome;
}

TEST(Redacao, TextosQueNaoSaoJsonPassamPeloFiltroDeTexto) {
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    // The punctuated CNPJ has 14 digits and is masked like a card number, ten asterisks and then
    // 0190, whereas the CPF vanishes whole. The last row guards the other side: a timestamp, an
    // amount and an id with a 12-digit run must not be touched.
    const Caso casos[] = {
        {"Authorization: Bearer eyJhbGciOi.x-y_z", "Authorization: Bearer ***"},
        {"basic dXNlcjpzZW5oYQ== recusado", "basic *** recusado"},
        {"contato joao.sauro@example.com.br hoje", "contato ***@*** hoje"},
        {"fone (11) 91234-5678 ou +55 (11) 3456-7890", "fone *** ou ***"},
        {"cpf 123.456.789-09 cnpj 12.345.678/0001-90", "cpf *** cnpj **********0190"},
        {R"({"holder":"ANA B","number":"4111111111111111","expirationDate":"12/20)",
         R"({"holder":"***","number":"************1111","expirationDate":"***)"},
        {"em 2024-03-11 10:00:00 valor 123456 pedido lnk-9f1c-446655440000",
         "em 2024-03-11 10:00:00 valor 123456 pedido lnk-9f1c-446655440000"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(RedigeTexto(caso.texto), caso.esperado) << caso.texto;
    // Input that does not parse is accepted here too: the value is masked up to the end of the
    // text and no closing quote is added.
    EXPECT_EQ(RedigeDocumento("{\"holder\":\"ANA"), "{\"holder\":\"***");
}

TEST(Redacao, CorteRespeitaOsCaracteresEDizQuantoFicouDeFora) {
    EXPECT_EQ(Corta("curto", 10), "curto");
    // The text has six bytes, two each for ç and ã. A limit of 2 falls inside ç, so the cut backs
    // up to 1 byte and 5 are reported.
    EXPECT_EQ(Corta("ação", 2), "a [texto cortado: 5 bytes omitidos]") << "never half a character";
    const std::string longo(50000, 'x');
    // 50000 bytes less the 18000 omitted leaves 32000 kept for the log.
    EXPECT_THAT(DocumentoParaLog(longo), HasSubstr("[texto cortado: 18000 bytes omitidos]"));
    // The extra 50 leaves room for the cut notice, about 38 characters with a five-digit count.
    EXPECT_LT(DocumentoParaMensagem(longo).size(), kLimiteTextoMensagem + 50);
}

}  // namespace
}  // namespace links_pagamento
