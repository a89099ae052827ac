// The link client's operations against the stand-in provider: what each one
// sends and what it leaves on the order, its card history and the log; the
// checks that refuse before any call; resources left unconfigured; capture
// and void amounts and statuses; the payments' status texts.
#include <gmock/gmock.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/data/query.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::Json;
using links_pagamento::TCieloCheckout;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testsupport::StandInReply;

using Operacao = std::function<std::string(TCieloCheckout&, const std::string&, std::string&)>;

// Lets the tables below run an operation by value and compare what it left behind. Each run uses a
// new client, so results carry over through the database and the provider alone.
class OperacoesTest : public LinksDbTest {
protected:
    // retorno is a copy: its text goes into the operation as the caller's, and what the operation
    // writes to it is dropped. Tests that check retorno call the client directly.
    std::string Executa(const Operacao& operacao, int pedido, std::string retorno = "") {
        TCieloCheckout cliente = Cliente();
        return operacao(cliente, std::to_string(pedido), retorno);
    }
    // The order with a link the provider knows and a history row "A" of 1234.56.
    void PedidoComLink(int sequencial, const std::string& idLink, const std::string& orderNumber = "",
                       const std::string& cartao = "P") {
        // The link has to exist on both sides, at the provider and on the order. The 123456 cents
        // match the 1234.56 of the history row and the total of the default item, so a difference
        // in amount appears just where a test makes one. The validity of 10 days keeps the
        // authorisation from counting as lapsed.
        Pedido(sequencial);
        provedor_.RegistraLink(idLink, std::to_string(1000 + sequencial), 123456);
        ComLink(sequencial, idLink, orderNumber, cartao);
        Historico(sequencial, "A", 1234.56, "LOCALTIMESTAMP(0) + interval '10 days'");
    }
    // Reads the last operation sent, so at least one must have gone out before.
    std::string Corpo() { return provedor_.RequisicoesDeOperacao().back().body; }
};

// The operations are wrapped as values with one signature, so that a table row can name the one it
// runs.
const Operacao kCriar = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.CriarLinkPagamento(p, r);
};
const Operacao kAtualizar = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.AtualizarLinkPagamento(p, r);
};
const Operacao kConsultarLink = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.ConsultarLinkPagamento(p, r);
};
const Operacao kExcluir = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.ExcluirLinkPagamento(p, r);
};
const Operacao kPagamentoIDLink = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.ConsultarPagamentoIDLink(p, r);
};
const Operacao kPagamentoOrderNumber = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.ConsultarPagamentoCheckoutOrderNumber(p, r);
};
const Operacao kCapturar = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.CapturarTransacao(p, r);
};
const Operacao kCancelar = [](TCieloCheckout& c, const std::string& p, std::string& r) {
    return c.CancelarTransacao(p, r);
};

TEST_F(OperacoesTest, CriarPedeOLinkEGravaNoPedidoNoHistoricoENoLog) {
    Pedido(1);
    std::string retorno;
    TCieloCheckout cliente = Cliente();
    EXPECT_EQ(cliente.CriarLinkPagamento("1", retorno), "OK");

    const auto enviadas = provedor_.RequisicoesDeOperacao();
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].method, "POST");
    EXPECT_EQ(enviadas[0].target, "/api/paymentlinks");
    // The stored token is used as it is.
    EXPECT_EQ(enviadas[0].Header("authorization"), std::string("Bearer ") + kTokenGuardado);
    const Json documento = Json::parse(enviadas[0].body);
    // The order of the names is checked too. It is not alphabetical, so Json must keep insertion
    // order, which the default nlohmann type does not do.
    std::vector<std::string> pares;
    for (const auto& [nome, valor] : documento.items()) pares.push_back(nome);
    EXPECT_THAT(pares, ElementsAre("Type", "name", "description", "showDescription", "price", "weight", "shipping",
                                   "SoftDescriptor"));
    EXPECT_EQ(documento["Type"], "Asset");
    EXPECT_EQ(documento["name"], "Pedido (1001)");
    EXPECT_EQ(documento["showDescription"], "true");
    // Amounts travel as text without a separator: 12.5 x 98.7648 = 1234.56 becomes "123456" in
    // cents, and 12.5 kg becomes "12500" in grams.
    EXPECT_EQ(documento["price"], "123456");
    EXPECT_EQ(documento["weight"], "12500");
    EXPECT_EQ(documento["shipping"].dump(), R"({"type":"Free"})");
    EXPECT_EQ(documento["SoftDescriptor"], "Pedido1001");
    // The product name is cut to 20 characters, so "PICANHA BOVINA RESFRIADA" ends at "RESFR".
    EXPECT_THAT(documento["description"].get<std::string>(), StartsWith("PICANHA BOVINA RESFR - "));
    EXPECT_THAT(documento["description"].get<std::string>(), HasSubstr("(KG) - "));

    const std::string link = provedor_.UltimoLink("1001");
    EXPECT_EQ(Json::parse(retorno)["id"], link);
    // The order moves from situation 'A' to 'E' and gets card status 'P', together with the id and
    // URL from the provider's answer.
    EXPECT_EQ(CampoPedido(1, "id_link || ' ' || url_link || ' ' || situacao || cartao_situacao"),
              link + " https://cielo.invalid/" + link + " EP");
    EXPECT_EQ(UltimoHistorico(1), "A/1/1234.56");
    EXPECT_EQ(Valor("SELECT link_preautorizacao || ' ' || vigencia_autorizacao FROM"
                    " zavro_ven.historico_transacao_cartao WHERE sequencial_pedido = 1"),
              "https://cielo.invalid/" + link + " 2099-12-31 23:59:59");
    EXPECT_EQ(Valor("SELECT url_link FROM zavro_ven.notificacao_link_pgto WHERE sequencial_pedido = 1"),
              "https://cielo.invalid/" + link);
    // The log speaks the words of the fixed tables: POST is "INCLUSÃO", and a status in the
    // success band gives "Integração Concluida" with resolve 0.
    EXPECT_EQ(UltimoLog(), "INCLUSÃO|Integração Concluida|0");
    EXPECT_EQ(Valor("SELECT chave FROM zavro_mat.integracao_log"), "1");
    EXPECT_EQ(UltimaMensagem("CriarLinkPagamento"), "Integração OK");
}

TEST_F(OperacoesTest, ValorEPesoSaoTextosDeCentesimosEMilesimos) {
    struct Caso {
        const char* nome;
        std::vector<ItemPedido> itens;
        const char* preco;
        const char* peso;
    };
    // The values follow the field order of ItemPedido: product, quantity, unit type, unit price,
    // shipped, shipped weight, shipped quantity.
    ItemPedido caixa{501, 2, "U", 300};
    ItemPedido pesadoExpedido{500, 3, "U", 10, 1, 31.2};
    ItemPedido caixaExpedida{501, 2, "U", 100, 1, 0, 3};
    ItemPedido centavos{500, 1, "P", 0.05};
    // Two boxes at 300.00 cost 600.00, "60000", and weigh 2 x 20 kg, "40000". The shipped item is
    // priced by its 31.2 kg at 10.00, "31200", and the shipped box by the 3 shipped at 100.00,
    // "30000". Small values are padded and not left as one digit: 5 cents become "05", and an
    // order without items gives "00" and "000".
    const Caso casos[] = {
        {"quilos", {ItemPedido{}}, "123456", "12500"},
        {"caixas pelo peso medio", {caixa}, "60000", "40000"},
        {"expedido pesado pelo peso", {pesadoExpedido}, "31200", "31200"},
        {"caixa expedida pela quantidade expedida", {caixaExpedida}, "30000", "2000"},
        {"abaixo de um real", {centavos}, "05", "1000"},
        {"sem itens", {}, "00", "000"},
    };
    // The six cases take orders 11 to 16, clear of the orders 20 and 21 used further down.
    int sequencial = 10;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Pedido(++sequencial, kEspecieCartao, caso.itens);
        EXPECT_EQ(Executa(kCriar, sequencial), "OK");
        const Json documento = Json::parse(Corpo());
        EXPECT_EQ(documento["price"], caso.preco);
        EXPECT_EQ(documento["weight"], caso.peso);
    }
    // The company's pre-authorisation share goes on top of the items' value.
    exec("UPDATE zavro_ven.parametros SET perc_pre_autorizacao = 10");
    Pedido(20);
    EXPECT_EQ(Executa(kCriar, 20), "OK");
    // 1234.56 plus 10 % is 1358.016, rounded to 1358.02 and sent as "135802".
    EXPECT_EQ(Json::parse(Corpo())["price"], "135802");
    // The share in force is copied to the order, so a later change of the company's parameter does
    // not hide what was applied.
    EXPECT_EQ(CampoPedido(20, "perc_pre_autorizacao"), "10");
    // Many items: the description is cut to 512 characters.
    Pedido(21, kEspecieCartao, std::vector<ItemPedido>(30, ItemPedido{}));
    EXPECT_EQ(Executa(kCriar, 21), "OK");
    // Thirty items exceed the limit by far: the cut name and its separator alone take 23
    // characters, 690 in all. size() counts bytes.
    EXPECT_EQ(Json::parse(Corpo())["description"].get<std::string>().size(), 512u);
}

TEST_F(OperacoesTest, CadaOperacaoChamaSeuCaminhoEAplicaSeuRetorno) {
    struct Caso {
        const char* nome;
        Operacao operacao;
        std::function<void()> prepara;
        const char* metodo;
        const char* alvo;
        const char* pedido;     // id_link|order_number_link|situacao|cartao_situacao after
        const char* historico;  // latest history row after
        const char* log;
    };
    // Registered once, ahead of the cases: the last four use this link or its order number.
    provedor_.Pagamento("lnk-p", "ON-77", "PAID", 123456);
    // Each prepara runs in the loop, after the tables are emptied, so all cases can build order 1.
    // Updating or reading the link leaves situation 'E'. Deleting it empties both link columns,
    // returns the order to 'A' with card status 'C' and adds a history row without amount, hence
    // "C/5/-". The payment queries store the order number and turn the card status to 'A'.
    const Caso casos[] = {
        {"atualizar", kAtualizar, [&] { PedidoComLink(1, "lnk-a"); }, "PUT", "/api/paymentlinks/lnk-a", "lnk-a|-|E|P",
         "A/1/1234.56", "ALTERAÇÃO|Integração Concluida|0"},
        {"consultar link", kConsultarLink, [&] { PedidoComLink(1, "lnk-c"); }, "GET", "/api/paymentlinks/lnk-c",
         "lnk-c|-|E|P", "A/1/1234.56", "CONSULTA|Integração Concluida|0"},
        {"excluir", kExcluir, [&] { PedidoComLink(1, "lnk-e"); }, "DELETE", "/api/paymentlinks/lnk-e", "-|-|A|C",
         "C/5/-", "EXCLUSÃO|Integração Concluida|0"},
        {"pagamentos do link", kPagamentoIDLink, [&] { PedidoComLink(1, "lnk-p"); }, "GET",
         "/api/paymentlinks/lnk-p/payments", "lnk-p|ON-77|A|A", "P/2/1234.56", "CONSULTA|Integração Concluida|0"},
        {"pagamento do order number", kPagamentoOrderNumber, [&] { PedidoComLink(1, "lnk-p", "ON-77"); }, "GET",
         "/api/orders/ON-77", "lnk-p|ON-77|A|A", "F/2/1234.56", "CONSULTA|Integração Concluida|0"},
        {"capturar", kCapturar, [&] { PedidoComLink(1, "lnk-p", "ON-77", "A"); }, "PUT", "/api/orders/ON-77/capture",
         "lnk-p|ON-77|A|A", "V/2/1234.56", "ALTERAÇÃO|Integração Concluida|0"},
        {"cancelar", kCancelar, [&] { PedidoComLink(1, "lnk-p", "ON-77", "A"); }, "PUT", "/api/orders/ON-77/void",
         "lnk-p|ON-77|A|C", "C/5/1234.56", "ALTERAÇÃO|Integração Concluida|0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Removes what the previous case left, the dependent rows before the order they refer to,
        // since order 1 is inserted again.
        exec(
            "DELETE FROM zavro_ven.historico_transacao_cartao; DELETE FROM zavro_ven.item_pedido;"
            " DELETE FROM zavro_ven.pedido");
        caso.prepara();
        // The provider's list grows through the whole test, so a case is judged by the one request
        // it adds.
        const std::size_t antes = provedor_.RequisicoesDeOperacao().size();
        EXPECT_EQ(Executa(caso.operacao, 1), "OK");
        const auto enviadas = provedor_.RequisicoesDeOperacao();
        // Stops before back() is used if nothing was sent.
        ASSERT_EQ(enviadas.size(), antes + 1);
        EXPECT_EQ(enviadas.back().method, caso.metodo);
        EXPECT_EQ(enviadas.back().target, caso.alvo);
        EXPECT_EQ(CampoPedido(1,
                              "COALESCE(id_link, '-') || '|' || COALESCE(order_number_link, '-') || '|' ||"
                              " situacao || '|' || cartao_situacao"),
                  caso.pedido);
        EXPECT_EQ(UltimoHistorico(1), caso.historico);
        EXPECT_EQ(UltimoLog(), caso.log);
    }
    // The update's document has no "showDescription".
    PedidoComLink(2, "lnk-u");
    EXPECT_EQ(Executa(kAtualizar, 2), "OK");
    EXPECT_FALSE(Json::parse(Corpo()).contains("showDescription"));
}

TEST_F(OperacoesTest, PagamentosComDatasDoEventoEmUtcMarcaEBandeira) {
    provedor_.Pagamento("lnk-p", "ON-77", "Authorized", 123456);
    PedidoComLink(1, "lnk-p");
    // The query by link finds the order number at the provider and stores it on the order. The
    // query by order number further down depends on that, since the order was built without one.
    EXPECT_EQ(Executa(kPagamentoIDLink, 1), "OK");
    EXPECT_EQ(Valor("SELECT data_evento FROM zavro_ven.historico_transacao_cartao WHERE operacao = 'P'"),
              "2024-03-11 13:15:00");
    EXPECT_EQ(CampoPedido(1, "data_alteracao IS NOT NULL"), "true");
    // Valor reads on another session. The second argument of current_setting makes an unknown
    // setting NULL instead of an error, which shows that the client did not change it for the
    // whole database.
    EXPECT_EQ(Valor("SELECT current_setting('zavro.modo_replicacao', true)"), "(nulo)")
        << "a setting of the caller's session only";
    // A custom setting belongs to its session, so it has to be read through Database1, the
    // connection that the client was given.
    data::TQuery modo(modulo_->Database1);
    modo.SQL.SetText("SELECT current_setting('zavro.modo_replicacao', true) AS MODO");
    modo.Open();
    EXPECT_EQ(modo.FieldByName("MODO").AsString(), "0") << "the replication mode was left";

    EXPECT_EQ(Executa(kPagamentoOrderNumber, 1), "OK");
    // Brand, authorisation code and validity are checked on the 'F' row, the one written by the
    // query by order number.
    EXPECT_EQ(Valor("SELECT bandeira || '|' || codigo_autorizacao || '|' || data_evento || '|' || vigencia_autorizacao"
                    "  FROM zavro_ven.historico_transacao_cartao WHERE operacao = 'F'"),
              "Visa|A1B2C3|2024-03-11 13:15:00|2024-03-26 13:16:00");
}

TEST_F(OperacoesTest, StatusDosPagamentosDoLinkDecidemOPedido) {
    struct Caso {
        const char* status;
        const char* esperado;  // situacao|cartao_situacao|latest history, or unchanged
    };
    // The status word is matched without regard to case, as "pAiD" shows. Paid and authorised
    // approve the order, with history status 2 and 7. Denied cancels it with card status 'R',
    // while expired, voided and chargeback cancel it with 'C'. The last three words decide
    // nothing: the order stays 'A' and 'P', and the latest row is still the one from
    // PedidoComLink.
    const Caso casos[] = {
        {"PAID", "A|A|P/2/1234.56"},       {"pAiD", "A|A|P/2/1234.56"},    {"Authorized", "A|A|P/7/1234.56"},
        {"Denied", "C|R|C/3/1234.56"},     {"Expired", "C|C|C/4/1234.56"}, {"Voided", "C|C|C/5/1234.56"},
        {"Chargeback", "C|C|C/8/1234.56"}, {"Pending", "A|P|A/1/1234.56"}, {"Not Finished", "A|P|A/1/1234.56"},
        {"Refunded", "A|P|A/1/1234.56"},
    };
    int sequencial = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.status);
        // Nothing is deleted between cases here, so each one has its own order, link and order
        // number.
        const std::string link = "lnk-s" + std::to_string(++sequencial);
        PedidoComLink(sequencial, link);
        provedor_.Pagamento(link, "ON-" + std::to_string(sequencial), caso.status, 123456);
        EXPECT_EQ(Executa(kPagamentoIDLink, sequencial), "OK");
        EXPECT_EQ(CampoPedido(sequencial, "situacao || '|' || cartao_situacao") + "|" + UltimoHistorico(sequencial),
                  caso.esperado);
    }
    // A link without payments writes nothing.
    PedidoComLink(50, "lnk-vazio");
    EXPECT_EQ(Executa(kPagamentoIDLink, 50), "OK");
    // The one row is the 'A' row that PedidoComLink wrote.
    EXPECT_EQ(LinhasHistorico(50), 1);
}

// Each case fails exactly one check and expects its message. The checks cover more than creation:
// a boleto order is refused when cancelling too, and a key that is not a number gets the same
// answer as an order that does not exist.
TEST_F(OperacoesTest, VerificacoesRecusamAntesDeQualquerChamada) {
    struct Caso {
        const char* nome;
        Operacao operacao;
        std::string pedido;
        std::function<void()> prepara;
        const char* mensagem;
    };
    const char* semLink = "ID Link Checkout Cielo não localizado, Verifique.";
    const Caso casos[] = {
        {"pedido inexistente", kCriar, "99", [] {}, "Pedido não foi encontrado, Verifique."},
        {"chave que nao e numero", kExcluir, "abc", [] {}, "Pedido não foi encontrado, Verifique."},
        {"cartao sem integracao", kCriar, "2", [&] { Pedido(2, kEspecieCartaoSemIntegracao); },
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {"boleto", kCancelar, "3", [&] { Pedido(3, kEspecieBoleto); },
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {"atualizar sem link", kAtualizar, "4", [&] { Pedido(4); }, semLink},
        {"consultar sem link", kConsultarLink, "5",
         [&] {
             // An id made of blanks must count as no link, just like NULL.
             Pedido(5);
             ComLink(5, "   ");
         },
         semLink},
        {"excluir sem link", kExcluir, "6", [&] { Pedido(6); }, semLink},
        {"pagamentos sem link", kPagamentoIDLink, "7", [&] { Pedido(7); }, semLink},
        {"sem order number", kPagamentoOrderNumber, "8", [&] { PedidoComLink(8, "lnk-8"); },
         "Order Number Link não gerado para o pedido, Verifique."},
        {"ja cancelada", kCancelar, "9", [&] { PedidoComLink(9, "lnk-9", "ON-9", "C"); },
         "A Transação já está cancelado no sistema Cielo, Verifique."},
        {"nota maior que o enviado", kCapturar, "10",
         [&] {
             // The invoice title of 1500.00 exceeds the 1234.56 in the order's 'A' row, so the
             // capture is refused.
             PedidoComLink(10, "lnk-10", "ON-10", "A");
             TituloDoPedido(10, 1500);
         },
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        // A refused operation must leave the caller's text as it was, so it starts with a
        // recognisable value.
        std::string retorno = "do chamador";
        TCieloCheckout cliente = Cliente();
        EXPECT_EQ(caso.operacao(cliente, caso.pedido, retorno), caso.mensagem);
        EXPECT_EQ(retorno, "do chamador");
    }
    // The full list is checked, so a token request ahead of the refusal would show as well.
    EXPECT_EQ(provedor_.Requisicoes().size(), 0u);
    EXPECT_EQ(LinhasLog(), 0);
}

TEST_F(OperacoesTest, RecursoNaoConfiguradoNaoChamaERodaOPassoNoTextoDoChamador) {
    // Without a resource the client sends nothing but still runs the step that applies an answer,
    // taking the caller's retorno as that answer. The three operations react differently to it, as
    // the cases below show.
    SemRecurso("CriarLinkPagamento");
    SemRecurso("ExcluirLinkPagamento");
    SemRecurso("ConsultarPagamentoIDLink");
    Pedido(1);
    // Executa passes an empty text by default, and creation cannot do without an answer, so it
    // reports the empty one and writes no history.
    EXPECT_EQ(Executa(kCriar, 1), "Retorno da API vazio. Por favor verifique.");
    EXPECT_EQ(LinhasHistorico(1), 0);

    PedidoComLink(2, "lnk-2");
    // Deleting needs nothing from the answer, so it succeeds on an empty text and clears the link
    // columns.
    EXPECT_EQ(Executa(kExcluir, 2), "OK");
    EXPECT_EQ(CampoPedido(2, "COALESCE(id_link, '-') || COALESCE(url_link, '-') || cartao_situacao"), "--C");
    EXPECT_EQ(UltimoHistorico(2), "C/5/-");

    PedidoComLink(3, "lnk-3");
    // The text given here is applied like a provider's answer: its order number and its "Paid"
    // status reach the order.
    EXPECT_EQ(Executa(kPagamentoIDLink, 3,
                      R"({"orders":[{"orderNumber":"ON-3","payment":{"createdDate":"2024-03-11T10:00:00",)"
                      R"("status":"Paid","price":5000}}]})"),
              "OK");
    EXPECT_EQ(CampoPedido(3, "order_number_link || cartao_situacao"), "ON-3A");
    EXPECT_EQ(provedor_.Requisicoes().size(), 0u);
    EXPECT_EQ(LinhasLog(), 0);
}

TEST_F(OperacoesTest, CapturaECancelamentoLevamOValorDaNotaQuandoDifere) {
    struct Caso {
        const char* nome;
        Operacao operacao;
        double nota;  // 0: no receivable title
        const char* alvo;
        const char* historico;
    };
    // The amount is added to the address in cents when the invoice differs from the amount sent:
    // 800.00 gives "?amount=80000" and 1000.01 gives "?amount=100001". With an equal invoice, or
    // none, the call has no amount and the history gets the full 1234.56.
    const Caso casos[] = {
        {"cancelar parcial", kCancelar, 800.00, "/api/orders/ON-1/void?amount=80000", "C/5/800.00"},
        {"cancelar total", kCancelar, 1234.56, "/api/orders/ON-1/void", "C/5/1234.56"},
        {"cancelar sem nota", kCancelar, 0, "/api/orders/ON-1/void", "C/5/1234.56"},
        {"capturar parcial", kCapturar, 1000.01, "/api/orders/ON-1/capture?amount=100001", "V/2/1000.01"},
        {"capturar total", kCapturar, 1234.56, "/api/orders/ON-1/capture", "V/2/1234.56"},
    };
    provedor_.Pagamento("lnk-1", "ON-1", "Authorized", 123456);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The relation rows go before the titles and orders that they join. A title left from the
        // previous case would decide the amount of the next one.
        exec(
            "DELETE FROM zavro_ven.historico_transacao_cartao; DELETE FROM zavro_fin.relacionamento_titulo_receber;"
            " DELETE FROM zavro_fin.titulo_receber; DELETE FROM zavro_ven.item_pedido; DELETE FROM zavro_ven.pedido");
        PedidoComLink(1, "lnk-1", "ON-1", "A");
        if (caso.nota > 0) TituloDoPedido(1, caso.nota);
        EXPECT_EQ(Executa(caso.operacao, 1), "OK");
        EXPECT_EQ(provedor_.RequisicoesDeOperacao().back().target, caso.alvo);
        EXPECT_EQ(UltimoHistorico(1), caso.historico);
    }
}

TEST_F(OperacoesTest, StatusDaCapturaEDoCancelamento) {
    struct Caso {
        Operacao operacao;
        int status;
        const char* resultado;
        const char* cartao;     // after
        const char* historico;  // latest row after
    };
    // The row written by PedidoComLink; finding it as the latest means that the operation added
    // none.
    const char* semEscrita = "A/1/1234.56";
    // The status in the answer decides, not the HTTP status. A capture is written for 2 and 7,
    // with that number in the history; 1, 3, 4, 5, 6 and 8 return an error text and leave order
    // and history alone. A cancellation is written for 5 and 3. Capture status 9 and cancellation
    // status 0 match none of these: they return "OK" and write nothing.
    const Caso casos[] = {
        {kCapturar, 2, "OK", "A", "V/2/1234.56"},
        {kCapturar, 7, "OK", "A", "V/7/1234.56"},
        {kCapturar, 1, "Erro ao capturar a transação: Transação em processamento", "P", semEscrita},
        {kCapturar, 6, "Erro ao capturar a transação: Transação em processamento", "P", semEscrita},
        {kCapturar, 3, "Erro ao capturar a transação: Transação não autorizada", "P", semEscrita},
        {kCapturar, 4, "Erro ao capturar a transação: Transação expirada", "P", semEscrita},
        {kCapturar, 5, "Erro ao capturar a transação: Transação cancelada pelo logista", "P", semEscrita},
        {kCapturar, 8, "Erro ao capturar a transação: Transação cancelada pelo cliente", "P", semEscrita},
        {kCapturar, 9, "OK", "P", semEscrita},
        {kCancelar, 5, "OK", "C", "C/5/1234.56"},
        {kCancelar, 3, "OK", "C", "C/3/1234.56"},
        {kCancelar, 0, "OK", "P", semEscrita},
    };
    int sequencial = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.status) + " " + caso.resultado);
        const std::string orderNumber = "ON-" + std::to_string(++sequencial);
        const std::string link = "lnk-" + std::to_string(sequencial);
        // The order starts with card status 'P', so an 'A' or 'C' afterwards can only come from
        // the operation.
        PedidoComLink(sequencial, link, orderNumber, "P");
        provedor_.Pagamento(link, orderNumber, "Authorized", 123456);
        provedor_.StatusTransacao(orderNumber, caso.status);
        EXPECT_EQ(Executa(caso.operacao, sequencial), caso.resultado);
        EXPECT_EQ(CampoPedido(sequencial, "cartao_situacao"), caso.cartao);
        EXPECT_EQ(UltimoHistorico(sequencial), caso.historico);
    }
}

TEST_F(OperacoesTest, LinkVencidoSemPagamentoViraPagamentoExpiradoSoSemAutorizacaoVigente) {
    struct Caso {
        const char* nome;
        const char* vigencia;  // of the order's link row
        const char* resultado;
        const char* pedido;  // situacao|cartao_situacao after
        const char* historico;
    };
    // The provider answers 404 in both cases, and the validity of the 'A' row decides. Once it has
    // passed, the answer is replaced by the document for an expired payment, with status "EXPIRED"
    // and price "0", which cancels the order and gives "C/4/0.00". While it still runs, the error
    // document is returned and the order stays as it was.
    const Caso casos[] = {
        {"autorizacao vencida", "LOCALTIMESTAMP(0) - interval '1 day'", "OK", "C|C", "C/4/0.00"},
        {"autorizacao vigente", "LOCALTIMESTAMP(0) + interval '1 day'",
         R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})", "A|P", "A/1/1234.56"},
    };
    int sequencial = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string link = "lnk-v" + std::to_string(++sequencial);
        // Built step by step because PedidoComLink fixes the validity at 10 days, and here it is
        // the value under test.
        Pedido(sequencial);
        provedor_.RegistraLink(link, std::to_string(1000 + sequencial), 123456);
        ComLink(sequencial, link);
        Historico(sequencial, "A", 1234.56, caso.vigencia);
        provedor_.Responde("GET", "api/paymentlinks/" + link + "/payments", StandInReply(404, "", "application/json"));
        EXPECT_EQ(Executa(kPagamentoIDLink, sequencial), caso.resultado);
        EXPECT_EQ(CampoPedido(sequencial, "situacao || '|' || cartao_situacao"), caso.pedido);
        // The document for an expired payment has an empty order number, which must not end up on
        // the order.
        EXPECT_EQ(CampoPedido(sequencial, "COALESCE(order_number_link, '-')"), "-");
        EXPECT_EQ(UltimoHistorico(sequencial), caso.historico);
        // 404 lies in the band from 300 to 414, hence the client's pending text and resolve 1,
        // even when the operation itself returned "OK".
        EXPECT_EQ(UltimoLog(), "CONSULTA|Integração Pendente (Cliente)|1") << "the log keeps the real 404";
    }
}

TEST_F(OperacoesTest, PagamentoDoOrderNumberNaoDaSituacaoDeCartaoAQuemNaoTem) {
    provedor_.Pagamento("lnk-1", "ON-1", "Paid", 123456);
    // The empty last argument makes ComLink store NULL as the card status.
    PedidoComLink(1, "lnk-1", "ON-1", "");
    EXPECT_EQ(Executa(kPagamentoOrderNumber, 1), "OK");
    // The paid answer adds its history row, but the card status stays NULL. An order that starts
    // with 'P' would change to 'A' on the same call.
    EXPECT_EQ(CampoPedido(1, "cartao_situacao"), "(nulo)");
    EXPECT_EQ(UltimoHistorico(1), "F/2/1234.56");
}

}  // namespace
}  // namespace testlinks
