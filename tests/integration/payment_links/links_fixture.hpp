/*
 * Sets up what a link client needs to run for real except the provider, which
 * ProvedorCieloSimulado plays over HTTP. SetUp opens the caller's session, hands it to a data
 * module, stores the API row and its resources with exec, and tells the provider which token to
 * accept. A test then builds orders with Pedido, ComLink, Historico and TituloDoPedido, runs a
 * client from Cliente, and reads the outcome through Valor and the helpers above it. Preparation
 * and checks use the test database's own connection, separate from the caller's. TearDown frees
 * the module before the session closes.
 */
#pragma once
// The link client over the test cluster against the stand-in provider: the
// main data module with "Data_Base" adopting a connection of an ERP login
// role (the caller's connection) and the parameters the layer's own
// connection copies; the provider's API row with its resources; card payment
// kinds, products and an order builder.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/datamodule_library.hpp"
#include "integration/payment_links/cielo_checkout.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"
#include "tests/integration/payment_links/provedor_cielo_simulado.hpp"

namespace testlinks {

using namespace std::chrono_literals;

// The database login role of the caller's session. ProvedorCieloSimulado has a kUsuario of its
// own, the API user, so that one needs its class name in front.
inline constexpr const char* kUsuario = "LINKS_PAGAMENTO";
inline constexpr const char* kApi = "7";
// Stored in the API row with a day of validity and accepted by the provider, so a client can start
// with this token instead of asking for one.
inline constexpr const char* kTokenGuardado = "tok-guardado-8d2e41";
// These keys must match the rows that SetUp writes as literals: 30 is a card kind tied to API 7,
// 31 a card kind without integration and 32 a boleto.
inline constexpr int kEspecieCartao = 30;
inline constexpr int kEspecieCartaoSemIntegracao = 31;
inline constexpr int kEspecieBoleto = 32;

// Pairs a resource name with its path below the provider's URL. Several operations share a path
// and differ by verb or by what the client appends: a link's payments are read at
// "paymentlinks/<id>/payments", a capture goes to "orders/<number>/capture".
inline const std::vector<std::pair<std::string, std::string>>& RecursosDoProvedor() {
    static const std::vector<std::pair<std::string, std::string>> recursos{
        {"Token", "oauth2/token"},
        {"CriarLinkPagamento", "paymentlinks"},
        {"AtualizarLinkPagamento", "paymentlinks"},
        {"ConsultarLinkPagamento", "paymentlinks"},
        {"ExcluirLinkPagamento", "paymentlinks"},
        {"ConsultarPagamentoIDLink", "paymentlinks"},
        {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
        {"CapturarTransacao", "orders"},
        {"CancelarTransacao", "orders"}};
    return recursos;
}

// One item of a fixture order.
struct ItemPedido {
    int produto = 500;  // 500: sold by the kilogram; 501: box of about 20 kg
    // With the unit price below, the default item totals 12.5 x 98.7648 = 1234.56, the amount
    // expected all over the tests. Changing either default breaks those checks.
    double quantidade = 12.5;
    // "P" means the quantity is a weight, "U" that it counts pieces or boxes.
    const char* tipoUnidade = "P";
    double valorUnitario = 98.7648;
    // 1 marks the item as shipped. The price then follows the shipped figures: 31.2 kg at 10.00
    // gives 312.00 even if 3 units were ordered.
    int expedido = 0;
    double quantidadePeso = 0;
    double quantidadeExpedido = 0;
    const char* embalagem = nullptr;
};

class LinksDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        using testsupport::quote_literal;
        // The password made with the role serves twice: for the session opened here and for the
        // parameters set on Database1 below.
        auto& banco = testsupport::database();
        const std::string senha = testcore::RepeteNaCorridaDePapeis([&] { return banco.login_role(kUsuario); });
        sessao_ = banco.connect_as(kUsuario, senha);
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, which is
        // why TearDown checks modulo_ for null.
        ASSERT_TRUE(sessao_);
        modulo_ = new biblioteca::TDataModule_Library(nullptr);
        biblioteca::DataModule_Library = modulo_;
        const auto* servidor = testsupport::PgServer::get();
        // These values do not open the caller's connection, which is adopted as a handle further
        // down. They must still be right, because the layer's own connection is made from them.
        modulo_->Database1.Params.SetValues(
            "SERVER NAME", "host=" + servidor->host + " port=" + servidor->port + " dbname=" + banco.name());
        modulo_->Database1.Params.SetValues("USER NAME", kUsuario);
        modulo_->Database1.Params.SetValues("PASSWORD", senha);
        // The module borrows the handle and sessao_ keeps the ownership, so the module must be
        // freed before sessao_ is destroyed.
        modulo_->Database1.SetHandle(sessao_.get());

        // The API user is stored with blanks on both sides, so the column does not equal the
        // provider's user name until it is trimmed. The id 7 must stay equal to kApi.
        std::string sql =
            "INSERT INTO zavro_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token)"
            " VALUES (7, 'CIELO CHECKOUT', " +
            quote_literal(provedor_.Url()) + ", " +
            quote_literal(std::string("  ") + ProvedorCieloSimulado::kUsuario + " ") + ", " +
            quote_literal(ProvedorCieloSimulado::kSenha) + ", " + quote_literal(kTokenGuardado) +
            ", LOCALTIMESTAMP(0) + interval '1 day');";
        for (const auto& [nome, caminho] : RecursosDoProvedor())
            sql +=
                "INSERT INTO zavro_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure)"
                " VALUES (7, " +
                quote_literal(nome) + ", " + quote_literal(caminho) + ");";
        // The net weights, 1 kg for product 500 and 20 kg for product 501, feed the link's weight.
        // A pre-authorisation share of 0 keeps the price equal to the items' total until a test
        // raises it.
        sql +=
            "INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api,"
            " id_integracao_api) VALUES (30, 'CARTÃO LINK', 'CT', 1, 7), (31, 'CARTÃO MAQUININHA', 'CT', 0, NULL),"
            " (32, 'BOLETO', 'BO', NULL, NULL);"
            "INSERT INTO zavro_ven.produto (sequencial_produto, descricao, codigo_unidade_medida, peso_liquido)"
            " VALUES (500, 'PICANHA BOVINA RESFRIADA', 'KG', 1), (501, 'COSTELA BOVINA CAIXA', 'CX', 20);"
            "INSERT INTO zavro_ven.parametros (codigo_empresa, perc_pre_autorizacao) VALUES (1, 0);";
        exec(sql);
        // Without this the provider would not know the token that the API row hands to the client.
        provedor_.AceitaToken(kTokenGuardado);
    }

    // Clears the global before freeing the module, so nothing can reach it through a dangling
    // pointer. The session closes later, when the fixture's members are destroyed.
    void TearDown() override {
        biblioteca::DataModule_Library = nullptr;
        if (modulo_) modulo_->Free();
    }

    // A client on the caller's connection with short time limits.
    links_pagamento::TCieloCheckout Cliente(std::chrono::milliseconds total = 3000ms) {
        return links_pagamento::TCieloCheckout(modulo_->Database1, Opcoes(total));
    }
    // Static, so tests can pass the same limits to a client that they build on another connection.
    // The connect limit is fixed at 2 seconds, whatever total is asked for.
    static links_pagamento::OpcoesChamada Opcoes(std::chrono::milliseconds total = 3000ms) {
        links_pagamento::OpcoesChamada opcoes;
        opcoes.tempoConexao = 2000ms;
        opcoes.tempoTotal = total;
        opcoes.tls = net::TlsSettings{};
        return opcoes;
    }

    // A resource without a path holds NULL, as the database stores an empty text.
    void Recurso(const std::string& nome, const std::string& caminho) {
        using testsupport::quote_literal;
        // Adds a row and replaces none. For a name that SetUp has already stored, call SemRecurso
        // first, or the table holds the name twice.
        exec(
            "INSERT INTO zavro_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure) VALUES (7, " +
            quote_literal(nome) + ", " + (caminho.empty() ? std::string("NULL") : quote_literal(caminho)) + ")");
    }
    // Deletes by name, which makes the operation an unconfigured one for the client.
    void SemRecurso(const std::string& nome) {
        exec("DELETE FROM zavro_mat.integracao_recurso WHERE nome_recurso = " + testsupport::quote_literal(nome));
    }

    // An order of company 1 with the payment kind and items given; the
    // number is 1000 + the key.
    void Pedido(int sequencial, int especie = kEspecieCartao, const std::vector<ItemPedido>& itens = {ItemPedido{}}) {
        // The order starts with situation 'A' and open, and without link columns. An 'E' or 'C'
        // seen later therefore comes from the client.
        const std::string s = std::to_string(sequencial);
        exec(
            "INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, id_especie_cobranca,"
            " situacao, fechado, data_entrega) VALUES (" +
            s + ", " + std::to_string(1000 + sequencial) + ", 1, " + std::to_string(especie) +
            ", 'A', 0, LOCALTIMESTAMP(0) + interval '2 days')");
        // Item keys are the order's key times 100 plus a running number, so order 21 with 30 items
        // uses 2101 to 2130. More than 99 items would run into the next order's keys.
        int n = 0;
        for (const ItemPedido& item : itens) {
            exec(
                "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                " quantidade, tipo_unidade_medida, valor_unitario, expedido, quantidade_peso, quantidade_expedido,"
                " embalagem) VALUES (" +
                std::to_string(sequencial * 100 + ++n) + ", " + s + ", " + std::to_string(item.produto) + ", " +
                Numero(item.quantidade) + ", '" + item.tipoUnidade + "', " + Numero(item.valorUnitario) + ", " +
                std::to_string(item.expedido) + ", " + Numero(item.quantidadePeso) + ", " +
                Numero(item.quantidadeExpedido) + ", " +
                (item.embalagem ? testsupport::quote_literal(item.embalagem) : std::string("NULL")) + ")");
        }
    }
    // Link columns of an order, as a close would have left them.
    void ComLink(int sequencial, const std::string& idLink, const std::string& orderNumber = "",
                 const std::string& cartaoSituacao = "P") {
        using testsupport::quote_literal;
        // An empty argument is written as NULL. Blanks are not empty: "   " is stored as it is,
        // which lets a test check that the client treats such an id as no link. The URL follows
        // from the id.
        exec("UPDATE zavro_ven.pedido SET id_link = " + (idLink.empty() ? "NULL" : quote_literal(idLink)) +
             ", url_link = " + (idLink.empty() ? "NULL" : quote_literal("https://cielo.invalid/" + idLink)) +
             ", order_number_link = " + (orderNumber.empty() ? "NULL" : quote_literal(orderNumber)) +
             ", cartao_situacao = " + (cartaoSituacao.empty() ? "NULL" : quote_literal(cartaoSituacao)) +
             " WHERE sequencial_pedido = " + std::to_string(sequencial));
    }
    // A history row of the order (amount in currency units).
    void Historico(int sequencial, const std::string& operacao, double valor, const std::string& vigencia = "NULL") {
        // vigencia is pasted in as an SQL expression, not quoted, so a caller can pass
        // "LOCALTIMESTAMP(0) + interval '10 days'". The status is fixed at 1, and the key comes
        // from the sequence because UltimoHistorico takes the highest key as the latest row.
        exec(
            "INSERT INTO zavro_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
            " operacao, data, data_evento, vigencia_autorizacao, valor, status) VALUES"
            " (nextval('zavro_ven.sq_historico_transacao_cartao'), " +
            std::to_string(sequencial) + ", " + testsupport::quote_literal(operacao) +
            ", LOCALTIMESTAMP(0), LOCALTIMESTAMP(0), " + vigencia + ", " + Numero(valor) + ", 1)");
    }
    // Receivable titles of the order, summing to valor.
    void TituloDoPedido(int sequencial, double valor) {
        // Writes one title whose key derives from the order's: order 10 gets title 101. A second
        // call for the same order would produce the same key.
        const std::string titulo = std::to_string(sequencial * 10 + 1);
        exec("INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, valor) VALUES (" + titulo + ", " +
             Numero(valor) + ")");
        exec(
            "INSERT INTO zavro_fin.relacionamento_titulo_receber (sequencial_pedido, sequencial_titulo_receber)"
            " VALUES (" +
            std::to_string(sequencial) + ", " + titulo + ")");
    }

    // One value read as superuser ("(nulo)" for NULL).
    std::string Valor(const std::string& sql) {
        // The query is used as a scalar subselect, so it must give one column and at most one row.
        // No row at all also reads as "(nulo)", because an empty subselect is NULL.
        const auto valores = column("SELECT COALESCE((" + sql + ")::text, '(nulo)')");
        return valores.empty() ? "(sem linha)" : valores.front();
    }
    // coluna goes into the SELECT as text, so it may be a whole expression that joins several
    // columns, as many tests do.
    std::string CampoPedido(int sequencial, const std::string& coluna) {
        return Valor("SELECT " + coluna +
                     " FROM zavro_ven.pedido WHERE sequencial_pedido = " + std::to_string(sequencial));
    }
    // Wraps the query as a subselect and counts its rows, so the query must not end with a
    // semicolon.
    int Conta(const std::string& sql) { return std::stoi(Valor("SELECT count(*) FROM (" + sql + ") c")); }
    int LinhasHistorico(int sequencial) {
        return Conta("SELECT 1 FROM zavro_ven.historico_transacao_cartao WHERE sequencial_pedido = " +
                     std::to_string(sequencial));
    }
    // "operacao/status/valor" of the order's latest history row.
    std::string UltimoHistorico(int sequencial) {
        // Only the amount has a replacement for NULL, "-". A NULL in operation or status makes the
        // whole concatenation NULL, and the result "(nulo)". An amount of zero still prints as
        // "0.00".
        return Valor(
            "SELECT operacao || '/' || status || '/' || COALESCE(to_char(valor, 'FM999990.00'), '-')"
            "  FROM zavro_ven.historico_transacao_cartao WHERE sequencial_pedido = " +
            std::to_string(sequencial) + " ORDER BY id_historico_transacao_cartao DESC LIMIT 1");
    }
    // Counts the whole log table, without regard to order or resource.
    int LinhasLog() { return Conta("SELECT 1 FROM zavro_mat.integracao_log"); }
    // "identificador|situacao|resolve" of the latest log row.
    std::string UltimoLog() {
        return Valor(
            "SELECT identificador || '|' || situacao || '|' || resolve_integracao"
            "  FROM zavro_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1");
    }
    std::string UltimaMensagem(const std::string& recurso) {
        return Valor("SELECT ultima_mensagem FROM zavro_mat.integracao_recurso WHERE nome_recurso = " +
                     testsupport::quote_literal(recurso));
    }

    // The classic locale guarantees a decimal point whatever the process locale is, as SQL
    // requires. The stream's default of 6 digits would turn 12345.67 into 12345.7, hence the 15.
    static std::string Numero(double valor) {
        std::ostringstream texto;
        texto.imbue(std::locale::classic());
        texto.precision(15);
        texto << valor;
        return texto.str();
    }
    void exec(const std::string& sql) { testsupport::database().exec(sql); }
    std::vector<std::string> column(const std::string& sql) { return testsupport::database().column(sql); }

    // Built before SetUp runs, so its URL is ready when the API row is written.
    ProvedorCieloSimulado provedor_;
    testsupport::PgConnPtr sessao_;
    // Owned by hand: SetUp creates it and TearDown calls Free on it.
    biblioteca::TDataModule_Library* modulo_ = nullptr;
};

}  // namespace testlinks
