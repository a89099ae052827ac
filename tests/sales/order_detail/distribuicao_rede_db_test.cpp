// The order detail's store-chain distribution: the check box, the grid's
// store columns and cell checks, the store picker's ticks and what its
// confirmation writes, and the grid laid out again after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distribuicao_rede_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/order_detail/distribuicao_rede.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using detalhepedido::LinhaDistribuicao;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalhesRedeLojas;

// Opens order 501 in the detail screen and works its distribution tab and the modal store picker
// through a scripted user. Each distribution row belongs to one item and holds numbered pairs of
// store code and quantity; a grid column shows the pair with its own number. Rows are seeded by
// SQL before Altera opens the screen, and the checks run in the lambda while it is up. Checks by
// SQL show what was written, while those on the grid or dataset show what the screen holds.
class DistribuicaoRedeDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        // The base loads company, customer 300 and order 501 first, because CarregaRede updates
        // those rows and adds items to that order.
        DetalhePedidoDb::SetUp();
        detalhepedido::CarregaRede();
    }

    // Order 501 opened for a change as the manager; olha runs on the screen.
    void Altera(ScriptedUser& user, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        Entra();
        // The list must exist before AbreDetalhe, which makes it the detail's owner and passes its
        // MainTable on.
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            olha(f);
            // Runs even when an ASSERT fails in olha, since that returns from olha alone, so the
            // modal screen still closes. No answer is queued for the "Deseja gravar" question, so
            // olha must leave no unsaved header change.
            SaiSemGravar(user, f, false);
        });
    }

    // Names of the visible store columns, left to right.
    static std::vector<std::string> ColunasLoja(TF_DigitacaoPedidoDetalhe& f) {
        std::vector<std::string> nomes;
        // Band 1 holds the store columns. The names collected are fields such as QUANTIDADE_3, so
        // a gap in the numbering stays visible to the caller.
        for (grid::Column* c : f.cxGridDistribuicaoRedeDBBTV->visible_columns())
            if (c->band_index == 1) nomes.push_back(c->field_name);
        return nomes;
    }

    // n is the number in the column's name, not its place on screen: with columns 1 and 7 showing,
    // the second one is Loja(f, 7).
    static grid::Column& Loja(TF_DigitacaoPedidoDetalhe& f, int n) {
        return *f.cxGridDistribuicaoRedeDBBTV->find_column(pedidos::NomeColunaLoja(n));
    }

    // The picker's stores in display order.
    static std::vector<std::string> Lojas(TF_DigitacaoPedidoDetalhesRedeLojas& d) {
        std::vector<std::string> codigos;
        grid::TableView& v = *d.cxGridRedesLojasDBTV;
        // r counts displayed rows while value() wants a record index, so each row is translated
        // first. A ticked store gets a "*" after its code, as in "302*".
        for (int r = 0; r < v.row_count(); ++r)
            codigos.push_back(rtl::VarToStr(v.value(v.row(r).record_index, "CODIGO_CLIENTE")) +
                              (rtl::VarToStr(v.value(v.row(r).record_index, "SELECIONADO")) == "1" ? "*" : ""));
        return codigos;
    }

    // Clicks the tick cell of the store's row, so a second call on the same store unticks it. A
    // dialog the click brings up must have its answer queued before the call.
    static void Marca(ScriptedUser& user, TF_DigitacaoPedidoDetalhesRedeLojas& d, const std::string& codigo) {
        grid::TableView& v = *d.cxGridRedesLojasDBTV;
        for (int r = 0; r < v.row_count(); ++r)
            if (rtl::VarToStr(v.value(v.row(r).record_index, "CODIGO_CLIENTE")) == codigo) {
                user.Do(d.cxGridRedesLojas,
                        [&] { d.cxGridRedesLojas->UserClickCell(r, *d.cxGridRedesLojasDBTVSELECIONADO); });
                return;
            }
        // Adds a failure without stopping, so the rest of the picker script still runs and closes
        // the modal screen.
        ADD_FAILURE() << "store " << codigo << " not listed";
    }

    // Store codes of columns 1 to n of item `item`'s row ("-" for none).
    static std::string LojasDoItem(int item, int n) {
        // For n = 2 this builds the two codes joined by ','. COALESCE is needed because joining a
        // null with || would make the whole text null; trim_scale drops trailing zeros from the
        // code.
        std::string colunas;
        for (int k = 1; k <= n; ++k)
            colunas += (k == 1 ? "" : " || ',' || ") + std::string("COALESCE(CAST(trim_scale(codigo_cliente_") +
                       std::to_string(k) + ") AS text), '-')";
        // An item without a row gives "<no row>" from Valor, which keeps it apart from a row
        // without stores, "-".
        return Valor("SELECT " + colunas + " FROM zavro_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido = " +
                     std::to_string(item));
    }
};

TEST_F(DistribuicaoRedeDb, ThePickerTicksTheChosenStoresRefusesABlockedOneAndTheGridShowsTheirColumnsAfterIt) {
    // Turns off the flag the fixture set, so the tab starts hidden and the tick has to bring it
    // out. Store 302 sits in column 3 of both rows, with columns 1 and 2 free.
    Executa("UPDATE zavro_ven.pedido SET distribuicao_rede = 0;" +
            LinhaDistribuicao(9001, 1, "codigo_cliente_3, quantidade_3", "302, 4") +
            LinhaDistribuicao(9002, 2, "codigo_cliente_3", "302"));
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_FALSE(f.tabDistribuicaoRede->TabVisible.get());
        user.Tick(*f.ckbDistribuicaoRede);
        EXPECT_TRUE(f.tabDistribuicaoRede->TabVisible.get());
        EXPECT_EQ(f.MainTable->FieldByName("DISTRIBUICAO_REDE").AsFloat(), 1.0);

        user.SelectPage(*f.PageControl1, *f.tabDistribuicaoRede);
        EXPECT_EQ(ColunasLoja(f), std::vector<std::string>{"QUANTIDADE_3"});
        EXPECT_EQ(Loja(f, 3).caption, "302\rNORTE");
        EXPECT_EQ(f.cxGridDistribuicaoRedeDBBTV->band(1).width, 80);

        user.OnModal<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& d) {
            // The placed store comes first. Customer 300, the head of the chain, is listed as a
            // store too, while 399 of the other chain is not.
            EXPECT_EQ(Lojas(d), (std::vector<std::string>{"302*", "301", "303", "300"}));
            EXPECT_EQ(d.QtdeAdicionada(), 1);
            user.AnswerDialog(forms::mrOk, "Bloqueado");
            // Store 303 has an older 'D' and a later 'B' in its history, and the later one
            // decides.
            Marca(user, d, "303");
            EXPECT_EQ(user.LastDialog().text, pedidos::kLojaBloqueada);
            EXPECT_EQ(Lojas(d), (std::vector<std::string>{"302*", "301", "303", "300"})) << "tick undone";
            Marca(user, d, "301");
            Marca(user, d, "300");
            EXPECT_EQ(d.QtdeAdicionada(), 3);
            user.Click(*d.B_Adicionar);
        });
        user.Click(*f.btnDestinos);

        // 301 and 300 fill the free columns 1 and 2, and 302 stays in 3 so that its quantity stays
        // under its own store. Both items get the same layout.
        EXPECT_EQ(LojasDoItem(1, 4), "301,300,302,-");
        EXPECT_EQ(LojasDoItem(2, 4), "301,300,302,-");
        EXPECT_EQ(Valor("SELECT trim_scale(quantidade_3) FROM zavro_ven.pedido_distribuicao_rede "
                        "WHERE sequencial_item_pedido = 1"),
                  "4")
            << "a store kept keeps its quantities";
        EXPECT_EQ(ColunasLoja(f), (std::vector<std::string>{"QUANTIDADE_1", "QUANTIDADE_2", "QUANTIDADE_3"}));
        EXPECT_EQ(Loja(f, 1).caption, "301\rBOI GORDO C") << "the short name's first 11 characters";
        // Three store columns of 80 each.
        EXPECT_EQ(f.cxGridDistribuicaoRedeDBBTV->band(1).width, 240);
        EXPECT_TRUE(f.cxGridDistribuicaoRedeDBBTV->band(1).visible);
        EXPECT_EQ(Valor("SELECT distribuicao_rede FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "1")
            << "the header was saved before the picker";
    });
}

// The limit is tried at two levels: in the grid, as a cell is left, and in the dataset, by a Post
// that bypasses the grid.
TEST_F(DistribuicaoRedeDb, CellsAreCheckedAgainstTheItemQuantityAndAPostedRowReachesTheDatabase) {
    // Item 3 came after the stores were chosen; item 4 weighs 0.3 kg.
    Executa(LinhaDistribuicao(9001, 1, "codigo_cliente_1, codigo_cliente_7, quantidade_7", "301, 302, 2.5") +
            LinhaDistribuicao(9002, 2, "codigo_cliente_1, codigo_cliente_7", "301, 302") +
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, expedido, quantidade) VALUES (3, 501, 1, 'P', 0, 5), (4, 501, 1, 'P', 0, 0.3);");
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.SelectPage(*f.PageControl1, *f.tabDistribuicaoRede);
        EXPECT_EQ(ColunasLoja(f), (std::vector<std::string>{"QUANTIDADE_1", "QUANTIDADE_7"}));
        EXPECT_EQ(f.cxGridDistribuicaoRedeDBBTV->band(1).width, 160);
        // Items 3 and 4 were seeded without rows; showing the tab adds them, which also gives the
        // four records counted below.
        EXPECT_EQ(LojasDoItem(3, 7), "301,-,-,-,-,-,302") << "a new item's row carries the order's stores";
        ASSERT_EQ(f.Q_ItemDistribuicaoRede.RecordCount(), 4);
        EXPECT_EQ(f.Q_ItemDistribuicaoRede.FieldByName("TOTAL_DISTRIBUIDO").DisplayText(), "2,500");

        grid::TcxGrid& grade = *f.cxGridDistribuicaoRede;
        // Types into a cell, then clicks the other store column of the same row. That ends the
        // cell's edit and runs its check without leaving the row, so nothing is posted yet. linha
        // counts from 0, and coluna must be 1 or 7.
        const auto digita = [&](int linha, int coluna, const std::string& texto) {
            user.Do(&grade, [&] { grade.UserClickCell(linha, Loja(f, coluna)); });
            user.Type(grade, texto);
            user.Do(&grade, [&] { grade.UserClickCell(linha, Loja(f, coluna == 1 ? 7 : 1)); });
        };
        user.AnswerDialog(forms::mrOk, "ultrapassar a quantidade do pedido");
        // Item 1 has 12.5 and column 7 already holds 2.5, so column 1 can take 10 at most: 10.001
        // would make 12.501 and is refused, while 10 lands exactly on the limit.
        digita(0, 1, "10,001");
        EXPECT_EQ(user.LastDialog().text, pedidos::kTotalDistribuidoExcedido);
        EXPECT_TRUE(f.Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_1").IsNull()) << "old value kept";
        digita(0, 1, "10");
        // The value passed stands in for column 1's own, so the 10 just typed is left out: 0 + 2.5
        // = 2.5.
        EXPECT_DOUBLE_EQ(f.calculaTotalDistribuido(rtl::Variant(""), 1), 2.5) << "an empty cell counts as 0";
        digita(3, 1, "0,1");  // leaving row 1 posts it
        EXPECT_EQ(Valor("SELECT trim_scale(quantidade_1) FROM zavro_ven.pedido_distribuicao_rede "
                        "WHERE sequencial_item_pedido = 1"),
                  "10");
        digita(3, 7, "0,2");
        // In binary floating point 0.1 + 0.2 comes out slightly above 0.3, so a bare comparison
        // with the item's quantity would refuse this cell.
        EXPECT_EQ(f.cxGridDistribuicaoRedeDBBTV->last_validation_error(), "") << "0.1 + 0.2 reaches 0.3, no more";
        user.Focus(*f.btnDestinos);
        EXPECT_EQ(Valor("SELECT trim_scale(quantidade_1) || '+' || trim_scale(quantidade_7) FROM "
                        "zavro_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido = 4"),
                  "0.1+0.2")
            << "leaving the grid posts the row";
        f.Q_ItemDistribuicaoRede.First();
        EXPECT_DOUBLE_EQ(f.Q_ItemDistribuicaoRede.FieldByName("TOTAL_DISTRIBUIDO").AsFloat(), 12.5);

        // A row whose total passes the quantity is never posted.
        f.Q_ItemDistribuicaoRede.Edit();
        // 10 + 3 = 13 passes the 12.5 of item 1. Setting the field directly skips the grid's cell
        // check and leaves the refusal to Post.
        f.Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_7").Value(rtl::Variant(3.0));
        user.AnswerDialog(forms::mrOk, "ultrapassar a quantidade do pedido");
        EXPECT_THROW(f.Q_ItemDistribuicaoRede.Post(), forms::rules::ERefused);
        EXPECT_EQ(f.Q_ItemDistribuicaoRede.State(), data::DataSetState::Edit);
        EXPECT_EQ(Valor("SELECT trim_scale(quantidade_7) FROM zavro_ven.pedido_distribuicao_rede "
                        "WHERE sequencial_item_pedido = 1"),
                  "2.5");
        // The refused row is still in Edit, so the change is dropped before the screen closes.
        f.Q_ItemDistribuicaoRede.Cancel();
    });
}

TEST_F(DistribuicaoRedeDb, FiftyStoresAtMostAndANewStoreTakesTheColumnOfOneTakenOff) {
    // Stores 1001 to 1051 join the chain of customer 300. The first 50 take every column, which
    // leaves 1051 as the one too many.
    std::string lojas = "INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, cgc_matriz, razao_social, nome_fantazia) "
                        "SELECT 1000 + n, '33' || n, '11111111000191', 'REDE LOJA ' || (1000 + n), 'L' || n "
                        "FROM generate_series(1, 51) n;";
    std::string colunas, valores;
    for (int n = 1; n <= 50; ++n) {
        // Column n gets store 1000 + n, so store 1005 is in column 5.
        colunas += (n == 1 ? "" : ", ") + std::string("codigo_cliente_") + std::to_string(n);
        valores += (n == 1 ? "" : ", ") + std::to_string(1000 + n);
    }
    // Column 5 is the one to change hands and column 6 the control: its 2 must survive.
    Executa(lojas + LinhaDistribuicao(9001, 1, colunas + ", quantidade_5, quantidade_6", valores + ", 1, 2") +
            LinhaDistribuicao(9002, 2, colunas, valores));
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.SelectPage(*f.PageControl1, *f.tabDistribuicaoRede);
        user.OnModal<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& d) {
            EXPECT_EQ(d.QtdeAdicionada(), 50);
            EXPECT_EQ(Lojas(d)[4], "1005*") << "placed stores first, by column";
            user.AnswerDialog(forms::mrOk, "apenas 50 Lojas");
            Marca(user, d, "1051");
            EXPECT_EQ(user.LastDialog().text, pedidos::kMaximoLojas);
            EXPECT_EQ(d.QtdeAdicionada(), 50);
            // Unticking 1005 brings the count to 49, so 1051 now fits and the count is 50 again.
            Marca(user, d, "1005");
            Marca(user, d, "1051");
            EXPECT_EQ(d.QtdeAdicionada(), 50);
            user.Click(*d.B_Adicionar);
        });
        user.Click(*f.btnDestinos);
        // 1051 takes the freed column 5, and the other stores keep their places.
        EXPECT_EQ(LojasDoItem(1, 6), "1001,1002,1003,1004,1051,1006");
        EXPECT_EQ(Valor("SELECT COALESCE(CAST(quantidade_5 AS text), 'null') || ' ' || trim_scale(quantidade_6) "
                        "FROM zavro_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido = 1"),
                  "null 2")
            << "the column's quantities were the store taken off's";
        EXPECT_EQ(ColunasLoja(f).size(), 50u);
    });
}

TEST_F(DistribuicaoRedeDb, UntickingKeepsTheColumnsQuantitiesAndUntickingEveryStoreDeletesTheRows) {
    Executa(LinhaDistribuicao(9001, 1, "codigo_cliente_1, codigo_cliente_2, quantidade_1, quantidade_2",
                              "301, 302, 3, 4") +
            LinhaDistribuicao(9002, 2, "codigo_cliente_1, codigo_cliente_2", "301, 302"));
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.SelectPage(*f.PageControl1, *f.tabDistribuicaoRede);
        user.OnModal<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& d) {
            Marca(user, d, "301");
            user.Click(*d.B_Adicionar);
        });
        user.Click(*f.btnDestinos);
        // Only the code in column 1 is cleared; 302 is not moved up into it.
        EXPECT_EQ(LojasDoItem(1, 3), "-,302,-");
        EXPECT_EQ(ColunasLoja(f), std::vector<std::string>{"QUANTIDADE_2"});
        f.Q_ItemDistribuicaoRede.First();
        // Column 2 is given its own 4 again, and the 3 left in column 1 makes 7. A column's
        // quantity outlives its store until another store takes the column.
        EXPECT_DOUBLE_EQ(f.calculaTotalDistribuido(rtl::Variant(4.0), 2), 7.0)
            << "the store taken off still counts in the row's total";

        user.OnModal<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& d) {
            user.Click(*d.B_Sair);  // leaving writes nothing
        });
        user.Click(*f.btnDestinos);
        EXPECT_EQ(LojasDoItem(1, 3), "-,302,-");

        user.OnModal<TF_DigitacaoPedidoDetalhesRedeLojas>([&](TF_DigitacaoPedidoDetalhesRedeLojas& d) {
            Marca(user, d, "302");
            EXPECT_EQ(d.QtdeAdicionada(), 0);
            user.Click(*d.B_Adicionar);
        });
        user.Click(*f.btnDestinos);
        // The grid completes the rows again, with no store in them.
        EXPECT_EQ(LojasDoItem(1, 3), "-,-,-");
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido_distribuicao_rede WHERE quantidade_1 IS NOT NULL"),
                  "0");
        EXPECT_TRUE(ColunasLoja(f).empty());
        EXPECT_FALSE(f.cxGridDistribuicaoRedeDBBTV->band(1).visible);
    });
}

TEST_F(DistribuicaoRedeDb, ACancelledOrderGetsItsMissingRowsButNoStores) {
    // Only item 1 gets a row, so that of item 2 has to come from showing the tab.
    Executa("UPDATE zavro_ven.pedido SET situacao = 'C';" +
            LinhaDistribuicao(9001, 1, "codigo_cliente_1", "301"));
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.SelectPage(*f.PageControl1, *f.tabDistribuicaoRede);
        // On the open order a completed row carried the order's stores; here it stays without 301.
        EXPECT_EQ(LojasDoItem(2, 1), "-");
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido_distribuicao_rede"), "2");
    });
}

}  // namespace
