// The order entry's hook: the list's "Novo" and "Altera" get the real order
// detail, made with the list as owner into its form variable and ready for
// the list's hand-over, and freed with its variable cleared.
#include <gtest/gtest.h>

#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_entry/liga_detalhe_pedido.hpp"
#include "tela_acoes_fixture.hpp"

namespace {

using telaacoes::TelaAcoesDb;

TEST_F(TelaAcoesDb, TheOrderEntryHandsTheListTheRealDetail) {
    Entra(telaacoes::kTudo);
    forms::testing::ScriptedUser user;
    pedidos::TF_DigitacaoPedido& f = Abre(user);
    pedidos::LigaDetalhePedido();

    forms::WeakRef<pedidos::TF_DigitacaoPedidoDetalhe> feito;
    {
        const std::unique_ptr<pedidos::DetalhePedidoAberto> aberto = pedidos::DetalhePedido()(f);
        auto* detalhe = dynamic_cast<pedidos::TF_DigitacaoPedidoDetalhe*>(&aberto->Editor());
        ASSERT_NE(detalhe, nullptr);
        feito = detalhe;
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalhe, detalhe);
        EXPECT_EQ(detalhe->Owner(), &f);
        EXPECT_EQ(detalhe->realiza_consulta, 1);
        EXPECT_FALSE(detalhe->btnHabilitaPedido->Enabled());
        EXPECT_FALSE(detalhe->Visible());
    }
    EXPECT_FALSE(feito);
    EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalhe, nullptr);
}

}  // namespace
