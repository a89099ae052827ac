// Reading one pair out of a provider's answer, and the provider's status
// texts as codes.
#include "integration/payment_links/campos_json.hpp"

#include <gtest/gtest.h>

#include "integration/payment_links/retornos_cielo.hpp"

namespace links_pagamento {
namespace {

// The search goes depth first and returns the first value that has text: names match without
// regard to case or surrounding blanks, and a null or empty value is passed over. An array is
// entered through its first object, while an empty array or one of plain texts ends the whole
// search, even when the wanted pair follows it. Input that can't be searched gives "" instead of
// an exception.
TEST(CamposJson, OPrimeiroParDoNomeEmProfundidade) {
    struct Caso {
        const char* nome;
        const char* json;
        const char* par;
        const char* esperado;
    };
    // In "valor vazio nao encerra" the pair inside "a" is found first but is empty, so the search
    // goes on to the outer one and gives ON-9.
    const Caso casos[] = {
        {"no primeiro objeto de orders", R"({"$id":"1","orders":[{"orderNumber":"ON-77"},{"orderNumber":"ON-78"}]})",
         "orderNumber", "ON-77"},
        {"nome em maiusculas", R"({"orders":[{"payment":{"x":1},"orderNumber":"ON-77"}]})", "ORDERNUMBER", "ON-77"},
        {"nome do par com brancos", R"({" orderNumber ":"ON-1"})", "orderNumber", "ON-1"},
        {"lista vazia antes encerra a busca", R"({"itens":[],"orderNumber":"ON-77"})", "orderNumber", ""},
        {"lista de textos encerra a busca", R"({"tags":["a"],"orderNumber":"ON-77"})", "orderNumber", ""},
        {"valor vazio nao encerra", R"({"a":{"orderNumber":""},"orderNumber":"ON-9"})", "orderNumber", "ON-9"},
        {"numero", R"({"payment":{"price":123456}})", "price", "123456"},
        {"booleano", R"({"ok":true})", "ok", "true"},
        {"nulo nao tem texto", R"({"orderNumber":null,"b":{"orderNumber":"ON-2"}})", "orderNumber", "ON-2"},
        {"acentos viram interrogacao", R"({"nome":"Não"})", "nome", "N?o"},
        {"ausente", R"({"a":1})", "orderNumber", ""},
        {"raiz que nao e objeto", R"([{"orderNumber":"ON-1"}])", "orderNumber", ""},
        {"texto que nao e JSON", "orderNumber=ON-1", "orderNumber", ""},
        {"documento de pagamento expirado", R"({"$id":"1","productId":"","orders":[{"$id":"2","orderNumber":""}]})",
         "orderNumber", ""},
    };
    for (const Caso& caso : casos) EXPECT_EQ(getCamposJsonString(caso.json, caso.par), caso.esperado) << caso.nome;
}

// The Portuguese and English words share one code, and cancelled and voided both give 5. The whole
// text must match, so the trailing blank in "PAID " is enough to give 0, the code for a text not
// recognised.
TEST(StatusTransacao, TextosDoProvedorComoCodigos) {
    struct Caso {
        const char* texto;
        int codigo;
    };
    const Caso casos[] = {
        {"PENDENTE", 1},
        {"pending", 1},
        {"Pago", 2},
        {"PaId", 2},
        {"NEGADO", 3},
        {"denied", 3},
        {"Expirado", 4},
        {"EXPIRED", 4},
        {"cancelado", 5},
        {"Canceled", 5},
        {"anulado", 5},
        {"voided", 5},
        {"nÃo FINALIZADO", 6},
        {"not finished", 6},
        {"autorizado", 7},
        {"Authorized", 7},
        {"chargeback", 8},
        // Only ASCII letters change case: "ã" stays small and matches nothing.
        {"não finalizado", 0},
        {"Não Finalizado", 0},
        {"PAID ", 0},
        {"", 0},
        {"refunded", 0},
    };
    // The failing text is added to the message, since a code alone would not tell which of several
    // synonyms broke.
    for (const Caso& caso : casos) EXPECT_EQ(RetornaStatusTransacao(caso.texto), caso.codigo) << caso.texto;
}

}  // namespace
}  // namespace links_pagamento
