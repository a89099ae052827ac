// One live link per order: closing twice, two closes at once from two
// connections and a retry after the answer failed to reach the order all
// leave one link created at the provider; a changed amount updates it.
#include <gmock/gmock.h>

#include <thread>

#include "platform/data/database.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::TCieloCheckout;

// Counts links from two sides, the provider's creations and the 'A' rows of the order's history,
// so that a link made twice or stored twice shows up in one of them.
class IdempotenciaTest : public LinksDbTest {
protected:
    // Builds a new client for each call, so whatever stops a second link must come from the
    // database and not from the client object. Without a connection it uses the module's; the
    // threaded test passes its own for the second close.
    std::string Cria(int pedido, data::TDatabase* conexao = nullptr) {
        std::string retorno;
        TCieloCheckout cliente(conexao ? *conexao : modulo_->Database1, Opcoes());
        return cliente.CriarLinkPagamento(std::to_string(pedido), retorno);
    }
    // The provider knows an order by its number, 1000 plus the key, so key 1 is looked up as
    // "1001".
    int LinksCriados(int pedido) { return provedor_.CriacoesDoPedido(std::to_string(1000 + pedido)); }
    int LinhasDeLink(int pedido) {
        return Conta(
            "SELECT 1 FROM zavro_ven.historico_transacao_cartao WHERE operacao = 'A' AND sequencial_pedido = " +
            std::to_string(pedido));
    }
};

TEST_F(IdempotenciaTest, FecharDuasVezesPedeUmLinkEUmValorNovoAtualizaOMesmo) {
    Pedido(1);
    EXPECT_EQ(Cria(1), "OK");
    const std::string link = CampoPedido(1, "id_link");
    EXPECT_EQ(Cria(1), "OK");
    EXPECT_EQ(LinksCriados(1), 1);
    EXPECT_EQ(provedor_.RequisicoesDeOperacao().size(), 1u) << "the second close asks nothing";
    EXPECT_EQ(LinhasDeLink(1), 1);

    // The total moves from 12.5 x 98.7648 = 1234.56 to 12.5 x 100 = 1250.00. The first close after
    // this must send one PUT for the existing link, and the next one nothing, as the amount is
    // then up to date: two requests in all.
    exec("UPDATE zavro_ven.item_pedido SET valor_unitario = 100 WHERE sequencial_pedido = 1");
    EXPECT_EQ(Cria(1), "OK");
    EXPECT_EQ(Cria(1), "OK");
    EXPECT_EQ(LinksCriados(1), 1);
    const auto enviadas = provedor_.RequisicoesDeOperacao();
    // Stops here if the count is wrong, since enviadas[1] is read next.
    ASSERT_EQ(enviadas.size(), 2u);
    EXPECT_EQ(enviadas[1].method, "PUT");
    EXPECT_EQ(enviadas[1].target, "/api/paymentlinks/" + link);
    EXPECT_EQ(CampoPedido(1, "id_link"), link);
    EXPECT_EQ(UltimoHistorico(1), "A/1/1250.00");
}

TEST_F(IdempotenciaTest, DuasConexoesAoMesmoTempoPedemUmLinkSo) {
    Pedido(1);
    // The slow answer keeps the first creation pending for 300 ms, long enough for the second
    // close to arrive in the meantime.
    provedor_.AtrasoNaCriacao(300ms);
    // Each thread needs its own database session, because one PostgreSQL connection cannot serve
    // two threads at once. segundaSessao owns the connection; segunda just borrows its handle.
    auto segundaSessao = testcore::ConectaPapel(kUsuario);
    data::TDatabase segunda;
    segunda.SetHandle(segundaSessao.get());
    std::string resultadoA, resultadoB;
    std::thread a([&] { resultadoA = Cria(1); });
    std::thread b([&] { resultadoB = Cria(1, &segunda); });
    // Both threads are joined before the result strings are read, and the checks run on the main
    // thread.
    a.join();
    b.join();
    EXPECT_EQ(resultadoA, "OK");
    EXPECT_EQ(resultadoB, "OK");
    EXPECT_EQ(LinksCriados(1), 1);
    EXPECT_EQ(LinhasDeLink(1), 1);
    EXPECT_EQ(CampoPedido(1, "id_link"), provedor_.UltimoLink("1001"));
    // Detaches the borrowed handle before the two objects go out of scope, so the database object
    // no longer refers to the connection that segundaSessao closes.
    segunda.SetHandle(nullptr);
}

TEST_F(IdempotenciaTest, RespostaQueNaoChegouAoPedidoERetomadaDoLog) {
    Pedido(1);
    // The order refuses the link once: the provider created it, the answer
    // was logged, the order never got it.
    exec(
        "CREATE FUNCTION public.recusa_link() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN RAISE EXCEPTION 'falha simulada ao gravar o link'; END $$;"
        "CREATE TRIGGER recusa_link BEFORE UPDATE OF id_link ON zavro_ven.pedido FOR EACH ROW"
        " WHEN (NEW.id_link IS NOT NULL) EXECUTE FUNCTION public.recusa_link()");
    // The text raised by the trigger comes back as the result of the call. The order and its
    // history stay without the link, although the provider has already created it.
    EXPECT_EQ(Cria(1), "falha simulada ao gravar o link");
    EXPECT_EQ(CampoPedido(1, "COALESCE(id_link, '-')"), "-");
    EXPECT_EQ(LinhasDeLink(1), 0);
    EXPECT_EQ(LinksCriados(1), 1);
    exec("DROP TRIGGER recusa_link ON zavro_ven.pedido");

    // With the trigger gone, the retry takes the link from the logged answer and writes it to the
    // order. The request count stays at the single one sent by the failed call, and the second
    // close finds nothing left to do.
    EXPECT_EQ(Cria(1), "OK");
    EXPECT_EQ(Cria(1), "OK");
    EXPECT_EQ(LinksCriados(1), 1);
    EXPECT_EQ(provedor_.RequisicoesDeOperacao().size(), 1u);
    const std::string link = provedor_.UltimoLink("1001");
    EXPECT_EQ(CampoPedido(1, "id_link || ' ' || url_link || ' ' || cartao_situacao"),
              link + " https://cielo.invalid/" + link + " P");
    EXPECT_EQ(LinhasDeLink(1), 1);
}

TEST_F(IdempotenciaTest, LinkExcluidoNaoVoltaUmNovoFechamentoPedeOutro) {
    Pedido(1);
    EXPECT_EQ(Cria(1), "OK");
    const std::string primeiro = CampoPedido(1, "id_link");
    std::string retorno;
    TCieloCheckout cliente = Cliente();
    EXPECT_EQ(cliente.ExcluirLinkPagamento("1", retorno), "OK");
    EXPECT_EQ(Cria(1), "OK");
    // The answer to the first creation must not bring the deleted link back as it does in a retry:
    // a close after the deletion asks for a new link, with a different id.
    EXPECT_EQ(LinksCriados(1), 2);
    EXPECT_NE(CampoPedido(1, "id_link"), primeiro);
    EXPECT_EQ(CampoPedido(1, "cartao_situacao"), "P");
}

TEST_F(IdempotenciaTest, CriarDentroDeUmaTransacaoAbertaERecusado) {
    Pedido(1);
    // The open transaction alone causes the refusal, as the order itself is valid. PostgreSQL
    // hides uncommitted rows from other connections, so an order must be committed before another
    // connection can read it.
    modulo_->Database1.StartTransaction();
    EXPECT_EQ(Cria(1),
              "O link de pagamento não pode ser gerado com uma transação aberta na conexão; grave o pedido antes.");
    modulo_->Database1.Rollback();
    // Looks at the whole request list, not just the operations, so a token request would fail the
    // test too.
    EXPECT_EQ(provedor_.Requisicoes().size(), 0u);
}

}  // namespace
}  // namespace testlinks
