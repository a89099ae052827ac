// The order detail's "Incluir Produto do Boletim Ocorrência": the order is
// saved and attached to the bulletin's re-invoicing load list, then gets the
// bulletin's products it lacks, each with what is still to re-invoice, its
// shipping mode by traceability, and the customer's limits checked per item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cortes_produto_fixture.hpp"
#include "platform/data/query.hpp"
#include "sales/order_detail/itens_boletim_refaturamento.hpp"
#include "tests/sales/orders/telas_boletim_dubles.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// The bulletin list positioned on one bulletin.
class BoletimListaDuble : public pedidos::TelaBoletimOcorrencia {
public:
    // The query opens in the constructor, so `MainTable()` hands out a data set that already
    // stands on its row. Bulletin 40 must therefore be in the database before the double is made;
    // an unknown number leaves the set open but empty.
    explicit BoletimListaDuble(double boletim) : boletim_("Data_Base") {
        boletim_.SQL.SetText("SELECT id_boletim_ocorrencia_dev FROM zavro_ven.boletim_ocorrencia_dev "
                             "WHERE id_boletim_ocorrencia_dev = :ID");
        boletim_.ParamByName("ID").AsFloat(boletim);
        boletim_.Open();
    }
    // The reference points into this object, so the double has to outlive the screens that read
    // through it.
    data::TDataSet& MainTable() override { return boletim_; }

private:
    data::TQuery boletim_;
};

TEST(ValorItemRefaturado, RoundsToCentsWithTiesToEven) {
    // 0.125 and 0.375 are exact in binary, so both are real ties. 12.5 cents goes to the even 12,
    // where rounding half up would give 13; 37.5 goes to the even 38, where truncation would give
    // 37.
    EXPECT_DOUBLE_EQ(pedidos::ValorItemRefaturado(0.125, 1), 0.12);
    EXPECT_DOUBLE_EQ(pedidos::ValorItemRefaturado(0.375, 1), 0.38);
    EXPECT_DOUBLE_EQ(pedidos::ValorItemRefaturado(20, 10.5), 210);
}

// Bulletin 40 (company 1) returned, from order 502: 10 kg (4 boxes) of P1
// shipped by hand (item 21) and 3 units (6 kg) of PICANHA read by barcode
// (item 22); 1 ALCATRA without an order item; COSTELA for customer 399 and,
// for anybody, nothing of it. Order 501 already holds ALCATRA.
class ItensBoletimDb : public DetalhePedidoDb {
protected:
    // The base fixture runs first because the script below only extends its data: it replaces the
    // items of order 501 and hangs items on order 502.
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        detalhepedido::CarregaCortes();
        // Products 1 and 2 are the ones order 501 can gain. Product 3 is already there as item 5,
        // and product 4 has one line meant for customer 399 and one with zero quantity and weight.
        // The unit of the original item decides which figure counts: item 21 is sold by weight
        // ('P'), so its 10 kg matter and not its 4 boxes.
        Executa(R"SQL(
DELETE FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501;
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   quantidade, valor_unitario, modo_embarque)
VALUES (5, 501, 3, 'P', 1, 30, 'B'),
       (21, 502, 1, 'P', 10, 20, 'B'), (22, 502, 2, 'U', 3, 18, 'L');
INSERT INTO zavro_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, codigo_empresa, pendente_refaturamento,
                                              refaturamento) VALUES (40, 1, 1, 1);
INSERT INTO zavro_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev, sequencial_produto,
    sequencial_item_pedido, quantidade, peso, codigo_unidade_medida, cliente_destino_refaturamento)
VALUES (40, 1, 21, 4, 10, 'KG', NULL), (40, 2, 22, 3, 6, 'UN', 300), (40, 3, NULL, 1, 2, NULL, NULL),
       (40, 4, NULL, 5, 5, NULL, 399), (40, 4, NULL, 0, 0, NULL, NULL);
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo) VALUES (500, 1, 'ABC1234');
)SQL");
    }
    void TearDown() override {
        // The doubles go before the base fixture is torn down, because the list double holds an
        // open query.
        FechaBoletim();
        DetalhePedidoDb::TearDown();
    }
    void FechaBoletim() {
        // The global pointers only borrow the doubles, so they are cleared before the owners
        // destroy them. Calling this twice does no harm, which lets a test call it between cases
        // and `TearDown` again at the end.
        pedidos::F_BoletimOcorrencia = nullptr;
        pedidos::F_BoletimOcorrenciaDetalhe = nullptr;
        detalhe_boletim_.reset();
        lista_boletim_.reset();
    }

    // olha closes the screen itself when fecha is false.
    void AlteraRefaturamento(ScriptedUser& user, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha,
                             bool fecha = true) {
        Entra();
        // The bulletin module's screens, open on bulletin 40 and order 501.
        lista_boletim_ = std::make_unique<BoletimListaDuble>(40);
        // 500 matches the load list row that `SetUp` inserts. The doubles are built anew on each
        // call, so a test that loops over cases releases the previous pair first.
        detalhe_boletim_ = std::make_unique<testespedidos::BoletimDetalheDuble>(40, 500, 501);
        pedidos::F_BoletimOcorrencia = lista_boletim_.get();
        pedidos::F_BoletimOcorrenciaDetalhe = detalhe_boletim_.get();
        Abre(user);
        // The origin is set on the list before the detail opens, so the detail runs as a
        // re-invoicing order from its start.
        lista->origem = "BO";
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            olha(f);
            // The items' value went into the header's total.
            if (fecha) SaiSemGravar(user, f, true);
        });
    }

    // The order's items: product:quantity:mode:lock:shipped units:shipped kg:shipped.
    static std::string Itens() {
        // Each nullable column becomes '-' because one NULL would turn the item's whole text into
        // NULL, and `string_agg` would then silently drop the item. `trim_scale` removes trailing
        // zeros, so a stored 10.000 reads as 10.
        return Valor("SELECT string_agg(trim_scale(sequencial_produto) || ':' || trim_scale(quantidade) || ':' || "
                     "modo_embarque || ':' || COALESCE(CAST(trim_scale(trava_qtde_item_refaturado) AS text), '-') || "
                     "':' || COALESCE(CAST(trim_scale(quantidade_expedido) AS text), '-') || ':' || "
                     "COALESCE(CAST(trim_scale(quantidade_peso) AS text), '-') || ':' || "
                     "COALESCE(CAST(trim_scale(expedido) AS text), '-'), ',' ORDER BY sequencial_produto) "
                     "FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501");
    }

    std::unique_ptr<BoletimListaDuble> lista_boletim_;
    std::unique_ptr<testespedidos::BoletimDetalheDuble> detalhe_boletim_;
};

TEST_F(ItensBoletimDb, TheOrderIsAttachedAndTakesTheProductsItLacksByTraceability) {
    struct Caso {
        int rastreabilidade;
        const char* itens;
        const char* pedido_expedido;
    };
    // With traceability on, the barcode-read product 2 comes in with mode 'L', its quantity locked
    // and nothing shipped, so the order stays unshipped. With it off, product 2 is taken like
    // product 1, as 3 units and 6 kg already shipped, and the order is marked shipped too,
    // although the old item 5 carries no shipped mark.
    for (const Caso& c :
         {Caso{1, "1:10:B:0:4:10:1,2:3:L:1:0:0:1,3:1:B:-:-:-:-", "-"},
          Caso{0, "1:10:B:0:4:10:1,2:3:B:0:3:6:1,3:1:B:-:-:-:-", "1"}}) {
        SCOPED_TRACE(c.rastreabilidade);
        // Item 5 survives the reset because it is the product the order must not receive twice.
        // The items added by the previous case have to go, or the order would lack nothing and the
        // click would add nothing.
        Executa("UPDATE zavro_ven.parametros SET rastreabilidade_refaturamento = " +
                std::to_string(c.rastreabilidade) +
                "; DELETE FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501 AND sequencial_item_pedido <> 5;"
                "DELETE FROM zavro_ven.boletim_pedido_refaturado;"
                // the case before closed the order and put it on a load list
                "UPDATE zavro_ven.pedido SET expedido = NULL, fechado = 0, sequencial_romaneio = NULL;");
        ScriptedUser user;
        AlteraRefaturamento(user, [&](TF_DigitacaoPedidoDetalhe& f) {
            ASSERT_TRUE(f.B_AdicionaItens->Enabled());
            user.Click(*f.B_AdicionaItens);
            // Three is item 5 plus products 1 and 2; neither line of product 4 produces an item.
            EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 3) << "the items were read again";
        });
        FechaBoletim();
        Sai();
        EXPECT_EQ(Itens(), c.itens);
        EXPECT_EQ(Valor("SELECT COALESCE(CAST(expedido AS text), '-') FROM zavro_ven.pedido "
                        "WHERE sequencial_pedido = 501"),
                  c.pedido_expedido);
        // A missing link yields no row, and a NULL load list on either side makes the whole text
        // NULL, so '1:true' needs both rows to name the same load list.
        EXPECT_EQ(Valor("SELECT p.fechado || ':' || (p.sequencial_romaneio = r.sequencial_romaneio) FROM zavro_ven.pedido "
                        "p JOIN zavro_ven.boletim_pedido_refaturado r USING (sequencial_pedido) "
                        "WHERE p.sequencial_pedido = 501 AND r.id_boletim_ocorrencia_dev = 40"),
                  "1:true")
            << "closed and on the bulletin's re-invoicing load list";
    }
}

TEST_F(ItensBoletimDb, ALimitRefusalKeepsTheProductsAddedBeforeItAndAddsNoMore) {
    detalhepedido::LimitesDeTeste limites;
    std::vector<double> valores;
    // Returning true means the limit is exceeded. The value is recorded before the count is
    // tested, so the first item passes and the second is refused.
    pedidos::RespostasLimites().UltrapassouLimitePedido = [&](TF_DigitacaoPedidoDetalhe&, double valor) {
        valores.push_back(valor);
        return valores.size() == 2;
    };
    ScriptedUser user;
    AlteraRefaturamento(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        // The answer is queued before the click because the dialog opens and closes inside it.
        user.AnswerDialog(forms::mrOk, pedidos::kLimitePedidoUltrapassado);
        user.Click(*f.B_AdicionaItens);
        EXPECT_EQ(user.LastDialog().caption, ".:: Advertência ::.");
    });
    EXPECT_EQ(valores, (std::vector<double>{200, 54})) << "10 kg at 20, 3 units at 18";
    // Product 3 was there from the start and product 1 passed its check; only the refused product
    // 2 is missing.
    EXPECT_EQ(Valor("SELECT string_agg(CAST(trim_scale(sequencial_produto) AS text), ',' ORDER BY sequencial_produto) "
                    "FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"),
              "1,3");
}

TEST_F(ItensBoletimDb, TheRegistryBlocksOrAsksBeforeAnyProductIsAdded) {
    struct Caso {
        const char* situacao;
        forms::TModalResult resposta;  // to the question, for "N"
        const char* sintegra_depois;
        const char* produtos;
    };
    // 'B' refuses outright, so its `mrOk` merely dismisses the message. 'N' asks: No leaves both
    // the status and the items as they were, while Yes changes the status to 'F' and lets products
    // 1 and 2 in.
    for (const Caso& c : {Caso{"B", forms::mrOk, "B", "3"}, Caso{"N", forms::mrNo, "N", "3"},
                          Caso{"N", forms::mrYes, "F", "1,2,3"}}) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(static_cast<int>(c.resposta)));
        Executa(std::string("UPDATE zavro_ven.pedido SET situacao_sintegra = '") + c.situacao +
                "' WHERE sequencial_pedido = 501;"
                "DELETE FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501 AND sequencial_item_pedido <> 5;"
                // the case before closed the order on the bulletin's load list
                // before the registry refused or asked
                "DELETE FROM zavro_ven.boletim_pedido_refaturado;"
                "UPDATE zavro_ven.pedido SET expedido = NULL, fechado = 0, sequencial_romaneio = NULL "
                "WHERE sequencial_pedido = 501;");
        ScriptedUser user;
        // The screen is left inside the lambda, since whether leaving asks about saving differs
        // from case to case.
        AlteraRefaturamento(user, [&](TF_DigitacaoPedidoDetalhe& f) {
            user.AnswerDialog(c.resposta, std::string(c.situacao) == "B" ? pedidos::kClienteBloqueadoSefaz
                                                                         : "Deseja continuar a digitação do pedido?");
            user.Click(*f.B_AdicionaItens);
            EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), c.sintegra_depois);
            // Only added products change the header (its total).
            SaiSemGravar(user, f, std::string(c.produtos) != "3");
        }, false);
        FechaBoletim();
        Sai();
        EXPECT_EQ(Valor("SELECT string_agg(CAST(trim_scale(sequencial_produto) AS text), ',' ORDER BY "
                        "sequencial_produto) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"),
                  c.produtos);
    }
}

TEST_F(ItensBoletimDb, AnOrderThatCannotBeAttachedIsUndoneAndTheUserToldWhy) {
    // The trigger makes the insert of the link row fail, which forces the error at the step that
    // ties the order to the bulletin.
    Executa(R"SQL(
CREATE FUNCTION public.recusa_vinculo() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'vinculo recusado'; END $$;
CREATE TRIGGER recusa BEFORE INSERT ON zavro_ven.boletim_pedido_refaturado
  FOR EACH ROW EXECUTE FUNCTION public.recusa_vinculo();
)SQL");
    ScriptedUser user;
    AlteraRefaturamento(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, pedidos::kPedidoNaoIncluido);
        user.Click(*f.B_AdicionaItens);
        const std::string texto = user.LastDialog().text;
        // `rfind` with position 0 is a starts-with test. Whatever follows the fixed prefix is left
        // unchecked, and the full text is printed on failure.
        EXPECT_EQ(texto.rfind(std::string(pedidos::kPedidoNaoIncluido) + "\r" +
                                  "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ",
                              0),
                  0u)
            << texto;
        // The order and item 5 existed before the click, so the undo removes the whole order and
        // not just what the click added. The counts are read while the screen is still open.
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0");
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"), "0");
        SaiSemGravar(user, f, false);
    }, false);
}

}  // namespace

namespace {

// Order 501 re-invoices bulletin 40 (no longer pending) and holds item 5,
// shipped from the bulletin's stock ('B'), at `preco`.
void OrdemDoBoletim(const char* preco) {
    // `preco` is pasted into the SQL as it stands, so it must be a numeric literal. `SetUp` leaves
    // the bulletin pending; clearing that here lets a later 1 prove that closing the order set it
    // again.
    testsupport::database().exec(
        std::string("UPDATE zavro_ven.boletim_ocorrencia_dev SET pendente_refaturamento = 0;"
                    "INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, "
                    "id_boletim_ocorrencia_dev, sequencial_pedido) VALUES (1, 40, 501);"
                    "UPDATE zavro_ven.item_pedido SET valor_unitario = ") +
        preco + " WHERE sequencial_item_pedido = 5");
}

// Closing an order that re-invoices a bulletin with an item shipped from the
// bulletin's stock leaves the bulletin pending re-invoicing.
TEST_F(ItensBoletimDb, ClosingTheOrderLeavesItsBulletinPendingReinvoicing) {
    OrdemDoBoletim("30");
    ScriptedUser user;
    // A successful close also shuts the screen, so the helper is told not to leave it a second
    // time.
    AlteraRefaturamento(
        user, [&](TF_DigitacaoPedidoDetalhe& f) { user.Click(*f.B_FecharPedido); }, false);
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "1");
    EXPECT_EQ(Valor("SELECT pendente_refaturamento FROM zavro_ven.boletim_ocorrencia_dev "
                    "WHERE id_boletim_ocorrencia_dev = 40"),
              "1");
}

// Leaving a bulletin order with an unpriced item asks, even when the
// representative has a minimum-order rule for the payment kind (which passed);
// Yes gives up the order, its items and its bulletin link, No stays.
TEST_F(ItensBoletimDb, LeavingWithAnUnpricedItemAsksAndYesGivesTheOrderUp) {
    OrdemDoBoletim("0");
    // This guards the premise: without the representative's rule for this payment kind, the test
    // would pass without covering the case it is about.
    ASSERT_EQ(Valor("SELECT count(*) FROM zavro_fin.especie_cobranca_repres "
                    "WHERE codigo_representante = 7 AND id_especie_cobranca = 1"),
              "1");
    const std::string pergunta =
        "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";
    ScriptedUser user;
    // The visibility is copied out between the two clicks, because the second one closes the
    // screen and the form should not be read after that.
    bool aberta_apos_nao = false;
    AlteraRefaturamento(
        user,
        [&](TF_DigitacaoPedidoDetalhe& f) {
            user.AnswerDialog(forms::mrNo, pergunta);
            user.Click(*f.B_Sair);
            aberta_apos_nao = f.Visible();
            user.AnswerDialog(forms::mrYes, pergunta);
            user.Click(*f.B_Sair);
        },
        false);
    // The count is asserted, not just expected, because the next line indexes the first dialog.
    // Two dialogs also show that each click asked exactly once.
    ASSERT_EQ(user.Dialogs().size(), 2u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtConfirmation);
    EXPECT_TRUE(aberta_apos_nao);
    EXPECT_EQ(Valor("SELECT (SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 501) || '|' || "
                    "(SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501) || '|' || "
                    "(SELECT count(*) FROM zavro_ven.boletim_pedido_refaturado WHERE sequencial_pedido = 501)"),
              "0|0|0");
}

}  // namespace
