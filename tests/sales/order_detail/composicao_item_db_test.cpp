// The order detail's "Incluir Produto Composição" (re-invoicing orders): the
// current item replaced by its product's children at quantity and price 0,
// and a product without composition left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cortes_produto_fixture.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

class ComposicaoItemDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        detalhepedido::CarregaCortes();
        // Product 1 (P1) is made of PICANHA and ALCATRA; ALCATRA loads from
        // the day's production.
        Executa("INSERT INTO zavro_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) "
                "VALUES (1, 3, 4), (1, 2, 7);"
                "UPDATE zavro_ven.produto SET permite_carregar_producao_dia = 1 WHERE sequencial_produto = 3;");
    }

    // Order 501 opened for a change from the bulletin screens ("BO").
    void AlteraRefaturamento(ScriptedUser& user, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        Entra();
        Abre(user);
        lista->origem = "BO";
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            olha(f);
            SaiSemGravar(user, f, false);
        });
    }

    static std::string Itens() {
        return Valor("SELECT string_agg(trim_scale(sequencial_produto) || ':' || trim_scale(quantidade) || ':' || "
                     "trim_scale(COALESCE(valor_unitario, -1)) || ':' || COALESCE(tipo_unidade_medida, '-') || ':' || "
                     "COALESCE(modo_embarque, '-') || ':' || "
                     "COALESCE(CAST(trim_scale(permite_carregar_producao_dia) AS text), '-'), ',' "
                     "ORDER BY sequencial_item_pedido) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501");
    }
};

TEST_F(ComposicaoItemDb, TheItemIsReplacedByItsChildrenAtNothingAndAProductWithoutCompositionStays) {
    ScriptedUser user;
    AlteraRefaturamento(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.gbAdicionaItensBO->Visible());
        ASSERT_TRUE(f.b_Composicao->Enabled());

        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(2.0)));
        user.AnswerDialog(forms::mrOk, "Este produto não possui composição!");
        user.Click(*f.b_Composicao);
        EXPECT_EQ(Itens(), "1:12.5:20:P:B:-,2:3:18:U:B:-");

        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(1.0)));
        user.Click(*f.b_Composicao);
        EXPECT_EQ(Itens(), "2:3:18:U:B:-,2:0:0:P:B:-,3:0:0:P:B:1")
            << "the weight item's unit; the children's own quantities are not used";
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 3) << "the items were read again";
        // The children at price 0 make leaving the bulletin order ask first.
        user.AnswerDialog(forms::mrYes, "Há produto(s) com valor unitário zerado!");
    });
}

// A child that cannot be stored undoes the whole replacement: the order keeps
// its item and gets none of the children, and the screen lists what the
// order holds.
TEST_F(ComposicaoItemDb, AReplacementFailingMidwayLeavesTheItemAsItWas) {
    Executa(R"SQL(
CREATE FUNCTION public.recusa_filho() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.sequencial_produto = 3 THEN RAISE EXCEPTION 'filho recusado'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa_filho BEFORE INSERT ON zavro_ven.item_pedido
  FOR EACH ROW EXECUTE FUNCTION public.recusa_filho();
)SQL");
    ScriptedUser user;
    AlteraRefaturamento(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(1.0)));
        user.AnswerDialog(forms::mrOk, "filho recusado");
        user.Click(*f.b_Composicao);
        EXPECT_EQ(Itens(), "1:12.5:20:P:B:-,2:3:18:U:B:-") << "the first child (2) went back with the failure";
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 2) << "the screen lists the item it kept";
        EXPECT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(1.0)));
    });
}

}  // namespace
