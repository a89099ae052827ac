// Re-invoicing of a return bulletin: the orders of a bulletin share its
// re-invoicing load list while it is open, a failed attaching leaves nothing
// behind, and undoing removes the order with its items and links.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "acoes_lista_fixture.hpp"
#include "platform/data/database.hpp"
#include "platform/data/transaction_scope.hpp"
#include "sales/orders/refaturamento_boletim.hpp"
#include "telas_boletim_dubles.hpp"

namespace {

using acoeslista::AcoesListaDb;
using testespedidos::BoletimDetalheDuble;

// Bulletin 40 (re-invoicing pending) returned goods that travelled on load
// list 500; orders 10, 11 and 12 re-invoice them, order 10 with two items.
class RefaturamentoBoletimDb : public AcoesListaDb {
protected:
    // The values are chosen to show what generating changes. Order 10 starts open with loading
    // order 3, so closing it and resetting that to 0 are both visible. One plate has a leading
    // blank and small letters, another is already in its final form, and the third is null. Order
    // 12 has a different sales region from the other two, and bulletin 41 is there to show that
    // the work on 40 does not touch it.
    void SetUp() override {
        AcoesListaDb::SetUp();
        Executa(R"SQL(
INSERT INTO zavro_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, pendente_refaturamento, refaturamento)
  VALUES (40, 1, 1), (41, 1, 1);
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, uf_placa, codigo_veiculo, placa_veiculo,
                                placa_carreta, placa_carreta2, numero_lacre, sequencial_transportadora)
  VALUES (500, 1, 'SC', 33, ' abc1234', 'DEF 5678', NULL, 'L-998', 77);
INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, data_emissao, sequencial_regiao_venda, situacao,
                              fechado, ordem_carregamento)
  VALUES (10, 1, '2026-03-10', 5, 'A', 0, 3), (11, 1, '2026-03-11', 5, 'A', 0, 0),
         (12, 1, '2026-03-12', 6, 'A', 0, 0);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, expedido, quantidade_expedido,
                                   quantidade_peso)
  VALUES (1, 10, 1, 4, 80), (2, 10, 1, 2, 40), (3, 11, 0, 0, 0);
)SQL");
    }

    // Generates for the order as the order screen does, on the bulletin 40.
    static void Gera(double pedido, double boletim = 40) {
        // The double stands in for the bulletin screen and is built for the bulletin, the returned
        // goods' load list 500 and the order. It lives only for this call, so later checks read
        // the database and not the screen.
        BoletimDetalheDuble detalhe(boletim, 500, pedido);
        pedidos::geraRomaneioRefaturamento(detalhe, boletim, pedido);
    }

    static std::string Pedido(int pedido) {
        // Closed flag, loading order and load list. concat_ws skips a null load list, so "0|3" is
        // an open order on no list and "1|0|" followed by a number is an attached one.
        return Valor("SELECT concat_ws('|', fechado, ordem_carregamento, sequencial_romaneio)"
                     "  FROM zavro_ven.pedido WHERE sequencial_pedido = " + std::to_string(pedido));
    }
    // The newest load list made here (the returned goods' one is 500).
    static std::string UltimoRomaneio() {
        return Valor("SELECT max(sequencial_romaneio) FROM zavro_ven.romaneio WHERE sequencial_romaneio <> 500");
    }
    // Ordered by the link's own key, so that several links compare in a fixed order.
    static std::vector<std::string> Vinculos() {
        return Coluna("SELECT concat_ws('|', id_boletim_ocorrencia_dev, sequencial_romaneio, sequencial_pedido)"
                      "  FROM zavro_ven.boletim_pedido_refaturado ORDER BY id_boletim_pedido_refaturado");
    }
};

TEST_F(RefaturamentoBoletimDb, FirstOrderMakesTheLoadListFromTheReturnedGoodsOne) {
    data::TDatabase& banco = ComoUsuario();
    // Zero means that the bulletin has no open re-invoicing load list.
    EXPECT_EQ(pedidos::retornaRomaneioRefaturamento(40), 0);

    Gera(10);

    // Called outside a transaction, generating opens its own and must have ended it on return.
    EXPECT_FALSE(banco.InTransaction());
    const std::string romaneio = UltimoRomaneio();
    // Stops the test here, because the number is pasted into the next query and an empty one would
    // break its syntax.
    ASSERT_NE(romaneio, "");
    // The departure date and region 5 come from order 10, while vehicle, plates, seal and carrier
    // come from load list 500. The first plate turns from " abc1234" into "abc 1234"; the brackets
    // make stray blanks visible. The null plate is spelled out, because concat_ws would drop it
    // and shift the rest.
    EXPECT_EQ(Valor("SELECT concat_ws('|', codigo_empresa, data_saida, sequencial_regiao_venda, usuario_visto,"
                    "  uf_placa, codigo_veiculo, '[' || placa_veiculo || ']', '[' || placa_carreta || ']',"
                    "  coalesce(placa_carreta2, 'null'), numero_lacre, sequencial_transportadora, liberado, expedido,"
                    "  data::date = current_date)"
                    "  FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio),
              "1|2026-03-10 00:00:00|5|ACOES_VENDEDOR|SC|33|[abc 1234]|[DEF 5678]|null|L-998|77|1|1|t");
    EXPECT_EQ(Vinculos(), std::vector<std::string>{"40|" + romaneio + "|10"});
    EXPECT_EQ(Pedido(10), "1|0|" + romaneio);
    // The number comes back as a double, and to_string on a double would add decimals, so it is
    // cast to a whole number first.
    EXPECT_EQ(std::to_string(static_cast<long long>(pedidos::retornaRomaneioRefaturamento(40))), romaneio);
}

TEST_F(RefaturamentoBoletimDb, OrdersShareTheLoadListUntilEveryOrderOnItIsInvoiced) {
    ComoUsuario();
    Gera(10);
    Gera(11);
    const std::string primeiro = UltimoRomaneio();
    // Load list 500 and a single new one.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio"), "2") << "the second order joins the first's";
    EXPECT_EQ(Pedido(11), "1|0|" + primeiro);

    // Linking again changes nothing.
    pedidos::relacionaPedidoBoletim(40, 11, std::stod(primeiro));
    // Still two links, although order 11 was linked once by generating and once more by hand.
    EXPECT_EQ(Vinculos(), (std::vector<std::string>{"40|" + primeiro + "|10", "40|" + primeiro + "|11"}));

    // One order invoiced, the other with a cancelled invoice: the load list is
    // closed, the next order gets a new one.
    Executa("UPDATE zavro_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 10;"
            "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao)"
            "  VALUES (900, 11, 'C')");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio"), "2");
    // The load list counts as finished although order 11's only invoice is cancelled: an invoice
    // row is enough here, while cancelling an order looks at whether the invoice is live.
    EXPECT_EQ(pedidos::retornaRomaneioRefaturamento(40), 0);
    Gera(12);
    const std::string segundo = UltimoRomaneio();
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(Pedido(12), "1|0|" + segundo);
    // Region 6 is order 12's, so a new load list takes its region from the order that opens it.
    EXPECT_EQ(Valor("SELECT sequencial_regiao_venda FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + segundo),
              "6");

    // Another bulletin has load lists of its own.
    EXPECT_EQ(pedidos::retornaRomaneioRefaturamento(41), 0);
}

// A second session generating for the same bulletin waits until the first
// has finished, and then finds its load list. Inside a caller's transaction
// generating joins it: the lock and the rows last as long as it does.
TEST_F(RefaturamentoBoletimDb, GeneratingHoldsTheBulletinUntilItsTransactionEnds) {
    data::TDatabase& banco = ComoUsuario();
    // Tries to lock a bulletin from the session that Executa uses, apart from the user's. NOWAIT
    // turns a held lock into an immediate error; a plain FOR UPDATE would wait for the transaction
    // this same test keeps open, and hang.
    const auto trava = [](int boletim) {
        Executa("SELECT 1 FROM zavro_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = " +
                std::to_string(boletim) + " FOR UPDATE NOWAIT");
    };
    {
        // Never committed, so the end of the block rolls back the load list, the link and the
        // order's update, and lets go of the bulletin.
        data::TransactionScope chamador(banco);
        Gera(10);
        EXPECT_TRUE(banco.InTransaction());
        EXPECT_THROW(trava(40), std::runtime_error) << "another session cannot take the bulletin";
        // Bulletin 41 can still be locked, so generating holds one row and not the table.
        EXPECT_NO_THROW(trava(41));
        EXPECT_TRUE(Vinculos().empty()) << "nothing committed inside the caller's transaction";
    }
    // The lock went with the transaction, though nobody released it explicitly.
    EXPECT_NO_THROW(trava(40));
    EXPECT_EQ(Pedido(10), "0|3") << "the caller's rollback undid it";
}

// Each step that fails leaves no load list, no link and the order untouched,
// and says which step it was.
TEST_F(RefaturamentoBoletimDb, AFailedStepLeavesNothingWritten) {
    // Describes one failing step: what makes it fail, the text that must open the message and a
    // piece of the cause that must follow.
    struct Caso {
        const char* nome;
        std::string preparo;  // as superuser, before generating
        bool semCabecalho;
        std::string passo;
        std::string motivo;
    };
    // The cases go through the steps in the order they run: making the load list, linking,
    // updating the order. They depend on that order, because a trigger stays after its case. The
    // third case has to drop the second one's trigger first, or linking would fail again before
    // the order was reached.
    const std::vector<Caso> casos = {
        {"no order header", "", true, "Problemas ao Gerar o Romaneio! ", "cabeçalho do pedido"},
        {"link refused",
         "CREATE OR REPLACE FUNCTION public.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS"
         "  $$ BEGIN RAISE EXCEPTION 'vinculo recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE INSERT ON zavro_ven.boletim_pedido_refaturado"
         "  FOR EACH ROW EXECUTE FUNCTION public.recusa_teste();",
         false, "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", "vinculo recusado"},
        {"order refused",
         "DROP TRIGGER IF EXISTS recusa ON zavro_ven.boletim_pedido_refaturado;"
         "CREATE OR REPLACE FUNCTION public.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS"
         "  $$ BEGIN RAISE EXCEPTION 'pedido recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE UPDATE ON zavro_ven.pedido"
         "  FOR EACH ROW EXECUTE FUNCTION public.recusa_teste();",
         false, "Problemas ao Relacionar o Pedido com o Romaneio! ", "pedido recusado"},
    };
    data::TDatabase& banco = ComoUsuario();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (!caso.preparo.empty()) Executa(caso.preparo);
        BoletimDetalheDuble detalhe(40, 500, 10);
        // Takes the order header away from the screen, so the failure comes before the server is
        // asked to write the load list.
        if (caso.semCabecalho) detalhe.PedidoRefaturamento = nullptr;
        try {
            pedidos::geraRomaneioRefaturamento(detalhe, 40, 10);
            ADD_FAILURE() << "no error";
        } catch (const pedidos::ERefaturamentoBoletim& erro) {
            // rfind with position 0 finds the text only at the very start, so this checks that the
            // message begins with the step and a carriage return. The cause may stand anywhere
            // after it.
            EXPECT_EQ(erro.Message().rfind(caso.passo + "\r", 0), 0u) << erro.Message();
            EXPECT_NE(erro.Message().find(caso.motivo), std::string::npos) << erro.Message();
        }
        // The failed call must have ended its own transaction, or the next case would run inside
        // it.
        EXPECT_FALSE(banco.InTransaction());
        // Only load list 500 is left, even in the cases where the new one had been written before
        // a later step failed.
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio"), "1");
        EXPECT_TRUE(Vinculos().empty());
        EXPECT_EQ(Pedido(10), "0|3") << "not on a load list";
    }

    // An order that is not there is not linked either.
    Executa("DROP TRIGGER recusa ON zavro_ven.pedido");
    // The double carries order 10, so its header is present and only the call names the missing
    // order 99.
    BoletimDetalheDuble detalhe(40, 500, 10);
    EXPECT_THROW(pedidos::geraRomaneioRefaturamento(detalhe, 40, 99), pedidos::ERefaturamentoBoletim);
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio"), "1");
    EXPECT_TRUE(Vinculos().empty());
}

TEST_F(RefaturamentoBoletimDb, UndoingRemovesTheOrderWithItsItemsAndLinks) {
    ComoUsuario();
    // Both orders go on one load list, so undoing one can be seen to leave the other's link in
    // place.
    Gera(10);
    Gera(11);
    const std::string romaneio = UltimoRomaneio();

    // Marker shown: the bulletin stays pending.
    {
        BoletimDetalheDuble detalhe(40, 500, 10);
        // The screen's fields are refreshed only while its table is being edited, so without this
        // the description checked below would not be written.
        detalhe.MainTable().Edit();
        pedidos::desfazPedidoRefaturamento(detalhe, 10);
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 10"), "0");
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 10"), "0");
        EXPECT_EQ(Vinculos(), std::vector<std::string>{"40|" + romaneio + "|11"});
        EXPECT_EQ(Valor("SELECT pendente_refaturamento FROM zavro_ven.boletim_ocorrencia_dev"
                        " WHERE id_boletim_ocorrencia_dev = 40"), "1");
        // The bulletin is marked for re-invoicing and still pending, which the screen shows as
        // "NÃO".
        EXPECT_EQ(detalhe.MainTable().FieldByName("DESC_RAFATURAMENTO").AsString(), "NÃO");
    }
    // Marker hidden: the bulletin is no longer pending, and the screen shows it.
    {
        BoletimDetalheDuble detalhe(40, 500, 11);
        // With the marker hidden, the undo also clears the bulletin's pending flag, in the table
        // and on the screen.
        detalhe.marcadorVisivel = false;
        detalhe.MainTable().Edit();
        pedidos::desfazPedidoRefaturamento(detalhe, 11);
        EXPECT_TRUE(Vinculos().empty());
        // None are left: items 1 and 2 went with order 10, item 3 with order 11, and order 12
        // never had one.
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido"), "0");
        EXPECT_EQ(Valor("SELECT string_agg(sequencial_pedido::text, ',') FROM zavro_ven.pedido"), "12");
        // Valor gives a single value, and the ordering makes it bulletin 40's row.
        EXPECT_EQ(Valor("SELECT concat_ws('|', id_boletim_ocorrencia_dev, pendente_refaturamento)"
                        "  FROM zavro_ven.boletim_ocorrencia_dev ORDER BY 1"), "40|0");
        // The flag is cleared for the bulletin being undone and for no other.
        EXPECT_EQ(Valor("SELECT pendente_refaturamento FROM zavro_ven.boletim_ocorrencia_dev"
                        " WHERE id_boletim_ocorrencia_dev = 41"), "1");
        EXPECT_EQ(detalhe.MainTable().FieldByName("PENDENTE_REFATURAMENTO").AsFloat(), 0);
        EXPECT_EQ(detalhe.MainTable().FieldByName("DESC_RAFATURAMENTO").AsString(), "SIM");
    }
    // The load list itself stays, empty, for whoever looks at it later.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
}

// An undo that fails half way changes nothing.
TEST_F(RefaturamentoBoletimDb, AFailedUndoChangesNothing) {
    data::TDatabase& banco = ComoUsuario();
    Gera(10);
    // The trigger refuses the deletion of the order itself, so anything the undo did to links or
    // items before that point has to be rolled back.
    Executa("CREATE OR REPLACE FUNCTION public.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS"
            "  $$ BEGIN RAISE EXCEPTION 'exclusão recusada'; END $$;"
            "CREATE TRIGGER recusa BEFORE DELETE ON zavro_ven.pedido"
            "  FOR EACH ROW EXECUTE FUNCTION public.recusa_teste();");
    BoletimDetalheDuble detalhe(40, 500, 10);
    // Hidden, so that a successful undo would also clear the pending flag; the last check needs
    // this to mean anything.
    detalhe.marcadorVisivel = false;
    // The server's own error comes through here, whereas generating wraps its failures in
    // ERefaturamentoBoletim.
    EXPECT_THROW(pedidos::desfazPedidoRefaturamento(detalhe, 10), data::EDBEngineError);
    EXPECT_FALSE(banco.InTransaction());
    EXPECT_EQ(Vinculos().size(), 1u);
    // Compares the dispatched quantities and weights and not just the number of items, because a
    // count would miss figures changed before the failure.
    EXPECT_EQ(Valor("SELECT string_agg(concat_ws('|', expedido, quantidade_expedido, quantidade_peso), ','"
                    "  ORDER BY sequencial_item_pedido)"
                    "  FROM zavro_ven.item_pedido WHERE sequencial_pedido = 10"), "1|4|80,1|2|40");
    EXPECT_EQ(Valor("SELECT pendente_refaturamento FROM zavro_ven.boletim_ocorrencia_dev"
                    " WHERE id_boletim_ocorrencia_dev = 40"), "1");
}

TEST_F(RefaturamentoBoletimDb, TheScreenShowsTheBulletinsReinvoicingAsStored) {
    // The two flags are SQL text, so that NULL can be pasted into the update like a number.
    struct Caso {
        const char* refaturamento;
        const char* pendente;
        std::optional<std::string> descricao;  // nullopt: null
    };
    // "SIM" needs re-invoicing 1 and pending 0. A null pending flag counts as not done, and a
    // re-invoicing value other than 0 or 1, null included, gives a null description.
    const std::vector<Caso> casos = {
        {"1", "0", "SIM"}, {"1", "1", "NÃO"}, {"1", "NULL", "NÃO"},
        {"0", "0", "NÃO"}, {"NULL", "0", std::nullopt}, {"2", "0", std::nullopt},
    };
    ComoUsuario();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.refaturamento) + "/" + caso.pendente);
        Executa(std::string("UPDATE zavro_ven.boletim_ocorrencia_dev SET refaturamento = ") + caso.refaturamento +
                ", pendente_refaturamento = " + caso.pendente + " WHERE id_boletim_ocorrencia_dev = 40");
        BoletimDetalheDuble detalhe(40, 500, 10);
        data::TDataSet& boletim = detalhe.MainTable();
        boletim.Edit();
        // A value no case expects, so a null result proves that the field was cleared and not just
        // left alone.
        boletim.FieldByName("DESC_RAFATURAMENTO").AsString("antes");
        pedidos::atualizaSituacaoRefaturamento(detalhe);
        const data::TField& descricao = boletim.FieldByName("DESC_RAFATURAMENTO");
        // Null is checked on its own, because AsString could not tell it from an empty text.
        if (caso.descricao) {
            EXPECT_EQ(descricao.AsString(), *caso.descricao);
        } else {
            EXPECT_TRUE(descricao.IsNull());
        }
    }

    // Not being edited: the screen is left as it is.
    BoletimDetalheDuble detalhe(40, 500, 10);
    pedidos::atualizaSituacaoRefaturamento(detalhe);
    EXPECT_TRUE(detalhe.MainTable().FieldByName("DESC_RAFATURAMENTO").IsNull());
}

}  // namespace
