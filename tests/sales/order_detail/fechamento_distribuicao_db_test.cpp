// Closing a chain order distributed over its stores: the close of an
// approved order generates one order per store and cancels the chain order;
// the reopen removes them and the chain order can be saved again as it was
// before the distribution.
#include <gtest/gtest.h>

#include <string>

#include "distribuicao_rede_fixture.hpp"
#include "platform/data/field.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using detalhepedido::LinhaDistribuicao;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

constexpr const char* kGerada = "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.";
constexpr const char* kAprovar =
    "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da aprovação a "
    "distribuição será gerada automativamente!";

// Stores 301 and 302 in columns 1 and 2 of both items of order 501: 301 gets
// 5 kg of item 1 and 2 units of item 2, 302 gets 7.5 kg of item 1 and
// nothing of item 2; store 303 in column 3 gets nothing at all.
class FechamentoDistribuicaoDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        detalhepedido::CarregaRede();
        Executa(LinhaDistribuicao(1, 1,
                                  "codigo_cliente_1, quantidade_1, codigo_cliente_2, quantidade_2, codigo_cliente_3",
                                  "301, 5, 302, 7.5, 303") +
                LinhaDistribuicao(2, 2,
                                  "codigo_cliente_1, quantidade_1, codigo_cliente_2, quantidade_2, codigo_cliente_3, "
                                  "quantidade_3",
                                  "301, 2, 302, NULL, 303, 0") +
                "UPDATE zavro_rh.funcionario SET permite_reabrir_pedido = 1 WHERE username = 'DETALHE_GERENTE';"
                "SELECT setval('zavro_ven.sq_item_pedido', 1000);"
                // The tests' own session generates some distributions itself.
                "INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES (session_user, 1)");
    }

    // The per-store orders: number:customer:origin:closed:situation, then
    // each item product:quantity:unit price, by store.
    static std::string PedidosDasLojas() {
        return Valor(R"SQL(
SELECT COALESCE(string_agg(d.linha, ' ; ' ORDER BY d.codigo_cliente), '-')
  FROM (SELECT p.codigo_cliente,
               (p.numero_pedido = p.sequencial_pedido)::text || ':' || trim_scale(p.codigo_cliente) || ':' ||
               trim_scale(p.sequencial_pedido_origem) || ':' || trim_scale(p.fechado) || ':' || p.situacao || ':' ||
               trim_scale(p.distribuicao_rede) || ' ' ||
               (SELECT string_agg(trim_scale(i.sequencial_produto) || ':' || i.tipo_unidade_medida || ':' ||
                                  trim_scale(i.quantidade) || ':' || trim_scale(i.valor_unitario), ','
                                  ORDER BY i.tipo_unidade_medida DESC)
                  FROM zavro_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido) AS linha
          FROM zavro_ven.pedido p
         WHERE p.sequencial_pedido_origem = 501) d)SQL");
    }

    static std::string PedidoRede() {
        return Valor("SELECT fechado || '|' || situacao || '|' || (data_cancelamento IS NOT NULL) "
                     "FROM zavro_ven.pedido WHERE sequencial_pedido = 501");
    }
};

// Closing: an approved chain order becomes its stores' orders, at its own
// prices, and is cancelled; one still waiting for approval generates nothing
// and the user is told it will be generated at the approval. The clerk needs
// no right to cancel orders: the close cancels the chain order, not the
// clerk.
TEST_F(FechamentoDistribuicaoDb, FecharGeraOsPedidosDasLojasDoPedidoAprovado) {
    Executa("UPDATE zavro_rh.funcionario SET cancelar_pedido = 0");
    struct Caso {
        const char* situacao;
        const char* mensagem;
        forms::TMsgDlgType tipo;
        const char* lojas;
        const char* rede;
        const char* ocorrencias;  // order-number occurrences of the stores' orders
    };
    const Caso casos[] = {
        {"E", kAprovar, forms::mtWarning, "-", "1|E|false", "0"},
        {"A", kGerada, forms::mtInformation,
         "true:301:501:1:A:0 1:U:2:18,1:P:5:21.9 ; true:302:501:1:A:0 1:P:7.5:21.9", "1|C|true", "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        Executa(std::string("UPDATE zavro_ven.pedido SET situacao = '") + c.situacao +
                "', fechado = 0 WHERE sequencial_pedido = 501");
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            user.AnswerDialog(forms::mrOk, c.mensagem);
            user.Click(*f.B_FecharPedido);
        });
        ASSERT_FALSE(user.Dialogs().empty());
        EXPECT_EQ(user.Dialogs().back().kind, c.tipo);
        EXPECT_EQ(user.Dialogs().back().text, c.mensagem);
        EXPECT_EQ(PedidosDasLojas(), c.lojas);
        EXPECT_EQ(PedidoRede(), c.rede);
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.ocorrencia_pedido o JOIN zavro_ven.pedido p "
                        "USING (sequencial_pedido) WHERE p.sequencial_pedido_origem = 501"),
                  c.ocorrencias);
        Sai();
    }
}

// Generation leaves alone an order that is not distributed, not closed, or
// whose stores' orders exist already.
TEST_F(FechamentoDistribuicaoDb, AGeracaoNaoMexeEmPedidoQueNaoEParaGerar) {
    const char* const preparos[] = {
        "UPDATE zavro_ven.pedido SET fechado = 1, distribuicao_rede = 0 WHERE sequencial_pedido = 501",
        "UPDATE zavro_ven.pedido SET fechado = 0 WHERE sequencial_pedido = 501",
    };
    for (const char* preparo : preparos) {
        SCOPED_TRACE(preparo);
        Executa(preparo);
        Executa("SELECT zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(501)");
        EXPECT_EQ(PedidosDasLojas(), "-");
        EXPECT_EQ(Valor("SELECT situacao FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "A");
        Executa("UPDATE zavro_ven.pedido SET distribuicao_rede = 1, fechado = 0 WHERE sequencial_pedido = 501");
    }
    Executa("UPDATE zavro_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 501;"
            "SELECT zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(501);"
            "UPDATE zavro_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 501;"
            "SELECT zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(501)");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido_origem = 501"), "2");
}

// Reopening a distributed chain order removes its stores' orders and gives
// the order back open and approved; saving it afterwards keeps it so (the
// screen's header does not write back the cancellation it had read).
TEST_F(FechamentoDistribuicaoDb, ReabrirRemoveOsPedidosDasLojasEOPedidoVoltaAoQueEra) {
    Executa("UPDATE zavro_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 501;"
            "SELECT zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(501)");
    ASSERT_EQ(PedidoRede(), "1|C|true");
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string antes, depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        antes = f.B_FecharPedido->Caption();
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        f.MainTable->FieldByName("OBS_CONT").AsString("REABERTO");
        user.AnswerDialog(forms::mrNo, "Fechar o pedido?");
        user.Click(*f.B_Grava);
    });
    EXPECT_EQ(antes, "&Reabrir");
    EXPECT_EQ(depois, "&Fechar");
    EXPECT_EQ(PedidosDasLojas(), "-");
    EXPECT_EQ(Valor("SELECT fechado || '|' || situacao || '|' || (data_cancelamento IS NOT NULL) || '|' || obs_cont "
                    "FROM zavro_ven.pedido WHERE sequencial_pedido = 501"),
              "0|A|false|REABERTO");
}

// A store's order already on a load list cannot be taken back: the reopen
// is refused and everything stays as the distribution left it.
TEST_F(FechamentoDistribuicaoDb, ReabrirRecusaQuandoUmPedidoDeLojaJaSeguiu) {
    Executa("UPDATE zavro_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 501;"
            "SELECT zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(501);"
            "INSERT INTO zavro_ven.romaneio (sequencial_romaneio) VALUES (77);"
            "UPDATE zavro_ven.pedido SET sequencial_romaneio = 77 WHERE codigo_cliente = 302");
    const std::string numero = Valor("SELECT numero_pedido FROM zavro_ven.pedido WHERE codigo_cliente = 302");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "já está em romaneio");
        user.Click(*f.B_FecharPedido);
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        if (data::IsEditing(f.MainTable->State())) f.MainTable->Cancel();
        SaiSemGravar(user, f, false);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().kind, forms::mtError);
    EXPECT_EQ(user.Dialogs().front().text,
              "Operação não permitida! O Pedido " + numero +
                  ", gerado pela Distribuição Rede deste pedido, já está em romaneio, expedição ou faturamento.");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido_origem = 501"), "2");
    EXPECT_EQ(PedidoRede(), "1|C|true");
}

}  // namespace
