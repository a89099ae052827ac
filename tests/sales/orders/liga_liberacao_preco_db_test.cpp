// The order entry's price-release wiring: the order detail's factory makes
// the approvals' release list, which answers the detail's calls on the
// company's releases and edits the located release with the item's price.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/field.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "sales/order_detail/liberacao_preco.hpp"
#include "sales/order_entry/liga_liberacao_preco.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using liberacaopreco::LiberacaoPrecoDb;

TEST_F(LiberacaoPrecoDb, TheOrderDetailsFactoryMakesTheApprovalsReleaseList) {
    Entra();
    // FabricaLiberacaoPreco() gives access to the stored factory itself, so its present value is
    // copied first and put back as soon as the list is made. Without that, later tests in the same
    // process would go on getting the approvals' list.
    const pedidos::FabricaListaLiberacaoPreco anterior = pedidos::FabricaLiberacaoPreco();
    pedidos::LigaListaLiberacaoPreco();
    std::unique_ptr<pedidos::ListaLiberacaoPreco> lista = pedidos::FabricaLiberacaoPreco()(nullptr);
    pedidos::FabricaLiberacaoPreco() = anterior;
    ASSERT_EQ(dynamic_cast<pedidos::ListaLiberacaoPrecoRegistrada*>(lista.get()), nullptr);

    lista->SelecionaEmpresa(1);
    lista->B_LocalizaClick(nullptr);
    // The search that fails comes first and 900 last, because the release located last is the one
    // the detail dialog edits below.
    EXPECT_FALSE(lista->LocalizaLiberacao(5));
    ASSERT_TRUE(lista->LocalizaLiberacao(900));
    EXPECT_TRUE(lista->vLiberacaoTelaPedido().empty());

    forms::testing::ScriptedUser user;
    // The answer to the dialog has to be registered before B_NovoClick, which opens it modally.
    // Nothing is typed in it: the price 96 comes from the item put into vLiberacaoTelaPedido
    // before the click, and B_Grava stores it.
    user.OnModal<aprovacoes::TF_LiberacaoPrecoDetalhe>([&](aprovacoes::TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(f.Lista().MainTable.FieldByName("ID_LIBERACAO_PRECO").AsString(), "900");
        user.Click(*f.B_Grava);
    });
    pedidos::TLiberacaoTelaPedido item;
    item.PRECO_LIBERADO = 96;
    lista->vLiberacaoTelaPedido().assign(1, item);
    user.Do(nullptr, [&] { lista->B_NovoClick(pedidos::BotaoLiberacaoPreco::B_Altera); });
    lista->vLiberacaoTelaPedido().clear();
    EXPECT_EQ(Valor("SELECT preco_liberado FROM zavro_ven.liberacao_preco WHERE id_liberacao_preco = 900"), "96");
}

}  // namespace
