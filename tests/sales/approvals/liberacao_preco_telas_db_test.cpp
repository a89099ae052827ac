// The price-release list and its record editor through the scripted user, as
// the order detail drives the hidden list: the company's releases, a new
// release filled from an order item (proposals, locks, the range warning,
// the release stored by the save), the release already made for the item
// changed in its price only, a save the rule refuses, and the shown list
// that will not let a release of an order item be changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using aprovacoes::TF_LiberacaoPreco;
using aprovacoes::TF_LiberacaoPrecoDetalhe;
using forms::testing::ScriptedUser;
namespace c = aprovacoes::campos_liberacao;

// Fixture for the tests of the list and its editor. A test calls Lista() first, since Libera() and
// the editor are reached through the form it creates, then queues its modal scripts and at last
// presses a button. The handler returns once the editor has closed, so the checks on the stored
// rows stand after that call and the checks on the open editor stand inside the script.
class TelasLiberacaoDb : public liberacaopreco::LiberacaoPrecoDb {
protected:
    // The list goes before the session it was opened on.
    void TearDown() override {
        lista.reset();
        liberacaopreco::LiberacaoPrecoDb::TearDown();
    }

    // The list as the order detail keeps it: hidden, on company 1.
    TF_LiberacaoPreco& Lista(const std::string& usuario = liberacaopreco::kGerente) {
        // The login comes before the form is created, so that the companies, ranges and rights the
        // form works with are those of usuario. Most tests keep the manager; the staff-right test
        // passes the director.
        Entra(usuario);
        lista = forms::CreateOwned<TF_LiberacaoPreco>(nullptr);
        lista->DBLookupComboBox1->SetKeyValue(1.0);
        lista->B_LocalizaClick(nullptr);
        // The reference is good until the next Lista() call or TearDown, as both replace or drop
        // the form it points to.
        return *lista;
    }

    // The order item 88 of client 9100, representative 7000, table 10,
    // product 101, condition 28, issued 2026-03-10, at this unit price.
    static aprovacoes::TLiberacaoTelaPedido Item(double preco) {
        // The element carries codes a person would type next to internal keys. The release is
        // stored with keys: in the new-release test client 9100 ends up as 300, representative
        // 7000 as 7 and product 101 as 1, while condition code "28" travels together with its key
        // 2.
        aprovacoes::TLiberacaoTelaPedido e;
        e.CODIGO_CLIENTE = 9100;
        e.CODIGO_EMPRESA = 1;
        e.CODIGO_REPRESENTANTE = 7000;
        e.SEQUENCIAL_TABELA_PRECO = 1;
        e.NUMERO_TABELA = 10;
        e.CODIGO_PRODUTO = 101;
        e.PRECO_LIBERADO = preco;
        e.DATA = rtl::EncodeDate(2026, 3, 10);
        e.SEQUENCIAL_CONDICAO_PAGAMENTO = 2;
        e.CODIGO_CONDICAO_PAGAMENTO = "28";
        e.SEQUENCIAL_ITEM_PEDIDO = 88;
        return e;
    }

    // The order detail's hand-off: one element, the editor opened with the
    // button given, the element cleared when it has closed.
    void Libera(ScriptedUser& user, forms::TObject* botao, const aprovacoes::TLiberacaoTelaPedido& e) {
        // assign replaces whatever the vector held, so the editor finds exactly one element
        // whatever ran before.
        lista->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.assign(1, e);
        // B_NovoClick serves both buttons and tells them apart by its sender. With B_Novo the
        // table goes into Insert, with B_Altera the current record goes into Edit, so a caller
        // that passes B_Altera must first position the list.
        user.Do(botao, [&] { lista->B_NovoClick(botao); });
        lista->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
    }

    // Reads the record being edited straight from the list's table, not the text of an edit.
    // AsString leaves the display format out, hence "105" and "52,5" in the tests where the grid
    // would show four decimals.
    static std::string Campo(TF_LiberacaoPrecoDetalhe& f, const char* nome) {
        return f.Lista().MainTable.FieldByName(nome).AsString();
    }

    // Empty until Lista() has run; reset() on an empty owner does nothing, so TearDown also works
    // when a test stops early.
    forms::Owned<TF_LiberacaoPreco> lista;
};

// Expects the one release the fixture stores, number 900, with names joined in from client,
// representative and product.
TEST_F(TelasLiberacaoDb, TheListLoadsTheSelectedCompanysReleasesWithTheirNames) {
    TF_LiberacaoPreco& l = Lista();
    ASSERT_TRUE(l.MainTable.Active());
    ASSERT_EQ(l.MainTable.RecordCount(), 1);
    EXPECT_EQ(l.MainTable.FieldByName("Cliente").AsString(), "BOI GORDO");
    EXPECT_EQ(l.MainTable.FieldByName("Representante").AsString(), "SETE");
    EXPECT_EQ(l.MainTable.FieldByName("Produto").AsString(), "PICANHA");
    // DisplayText applies the field's format, here four decimals with a comma.
    EXPECT_EQ(l.MainTable.FieldByName(c::kPrecoLiberado).DisplayText(), "95,0000");
    EXPECT_EQ(l.MainTable.FieldByName(c::kUsuario).AsString(), liberacaopreco::kGerente);
    EXPECT_EQ(l.Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString(), "( 01) EMPRESA UM");

    // Setting the key from code goes past what the drop-down would offer. The search must then
    // still work on company 1, so a forced key gives no way into another company's releases.
    l.DBLookupComboBox1->SetKeyValue(2.0);
    l.B_LocalizaClick(nullptr);
    EXPECT_EQ(l.EmpresaSelecionada(), 1) << "a company the user may not use is not offered";
}

// Follows one order item from the hand-off to the stored row: the script looks at what the editor
// proposed and locked, saves, and the query then reads the row back.
TEST_F(TelasLiberacaoDb, AnOrderItemBecomesANewReleaseWithTheTablePriceAndItsOwnPrice) {
    TF_LiberacaoPreco& l = Lista();
    ScriptedUser user;
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(Campo(f, "Representante"), "SETE");
        EXPECT_EQ(Campo(f, "Cliente"), "BOI GORDO");
        EXPECT_EQ(Campo(f, c::kTabelaPreco), "TABELA CA");
        EXPECT_EQ(Campo(f, c::kCondicao), "28 DIAS") << "the order's condition replaces the proposed one";
        EXPECT_EQ(Campo(f, "Produto"), "PICANHA");
        EXPECT_EQ(Campo(f, c::kPrecoAnterior), "105") << "table price under condition 28";
        EXPECT_EQ(Campo(f, c::kPrecoLiberado), "97");
        EXPECT_EQ(Campo(f, "PRECO_CUSTO_ANTERIOR"), "60");
        EXPECT_EQ(Campo(f, "VENDA_LIBERADA"), "1");
        // With an element handed over, the fields that identify the release and their search
        // buttons are locked, so that the stored release cannot drift away from the order item it
        // was opened for.
        for (forms::TControl* e : std::vector<forms::TControl*>{f.DBEdit3, f.DBEdit1, f.DBEdit5, f.DBEdit6, f.DBEdit2,
                                                                f.DBEdit9, f.AdrockDBDateTimeEdit1, f.SpeedButton1,
                                                                f.SpeedButton2, f.SpeedButton3, f.SpeedButton4,
                                                                f.SpeedButton8, f.B_Novo})
            EXPECT_FALSE(e->Enabled()) << e->Name();
        // The edit for the price and the sale switch stay open, the two things a user may still
        // decide here.
        EXPECT_TRUE(f.DBEdit4->Enabled());
        EXPECT_TRUE(f.DBChk_VendaLiberada->Enabled());
        EXPECT_FALSE(f.Panel2->Visible()) << "the table's price does not vary with the quantity";
        user.Click(*f.B_Grava);
    });
    Libera(user, l.B_Novo, Item(97));
    // The discount is the table price less the released one, 105 - 97 = 8.00.
    EXPECT_TRUE(user.Dialogs().empty()) << "8.00 lies in the user's value range";
    // concat_ws leaves out nulls, so a column that was not filled shortens the text and the
    // comparison fails. Read in order: key 1001, client 300, representative 7, table 1, condition
    // 2, product 1, prices 105 and 97, due on the item's own date, cost 60, sale released, within
    // the ranges (0), order item 88. The WHERE keeps the fixture's release 900 out.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', id_liberacao_preco, codigo_cliente, codigo_representante, "
                     "sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, preco_anterior, "
                     "preco_liberado, to_char(data_vencimento, 'YYYY-MM-DD'), preco_custo_anterior, venda_liberada, "
                     "liberado_preco_fora_alcada, sequencial_item_pedido) FROM zavro_ven.liberacao_preco "
                     "WHERE id_liberacao_preco <> 900"),
              std::vector<std::string>{"1001|300|7|1|2|1|105|97|2026-03-10|60|1|0|88"});
    EXPECT_TRUE(l.F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty());
}

// Changing takes the new price from the element and leaves the rest of the stored release as it
// was.
TEST_F(TelasLiberacaoDb, TheReleaseAlreadyMadeForTheItemChangesItsPriceOnly) {
    TF_LiberacaoPreco& l = Lista();
    // B_Altera works on the current record, so release 900 has to be made current before the
    // hand-off.
    ASSERT_TRUE(l.MainTable.Locate("ID_LIBERACAO_PRECO", 900.0));
    ScriptedUser user;
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_EQ(l.MainTable.State(), data::DataSetState::Edit);
        EXPECT_EQ(Campo(f, c::kPrecoLiberado), "93");
        // A new release would get 105 here, as the test before shows. Replacing the stored 100
        // would alter the basis on which the release was granted.
        EXPECT_EQ(Campo(f, c::kPrecoAnterior), "100") << "a stored release keeps its previous price";
        EXPECT_TRUE(f.DBEdit1->ReadOnly);
        EXPECT_FALSE(f.SpeedButton8->Enabled());
        EXPECT_TRUE(f.Panel1->Enabled()) << "the hidden list is the order's own road";
        user.Click(*f.B_Grava);
    });
    Libera(user, l.B_Altera, Item(93));
    // The element names order item 88, yet the row keeps 77: of the three columns read, the price
    // alone moved, from 95 to 93.
    EXPECT_EQ(Valor("SELECT concat_ws('|', preco_anterior, preco_liberado, sequencial_item_pedido) "
                    "FROM zavro_ven.liberacao_preco WHERE id_liberacao_preco = 900"),
              "100|93|77");
    // Still one row, so the change did not add a second release.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.liberacao_preco"), "1");
}

// The same price of 80 is judged twice, when the editor opens and again on save, and it stays a
// warning the first time. With a table price of 105 the discount is 25.00.
TEST_F(TelasLiberacaoDb, ADiscountOutsideTheUsersRangesIsWarnedAtOnceAndRefusedOnSave) {
    TF_LiberacaoPreco& l = Lista();
    ScriptedUser user;
    const std::string aviso = "Usuário não tem permissão de liberação de preço de R$ 80,0000";
    // This answer is for the warning raised while the editor opens, so it is queued before the
    // button is pressed. The one queued inside the script serves the save.
    user.AnswerDialog(forms::mrOk, aviso);
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, aviso);
        user.Click(*f.B_Grava);
        EXPECT_TRUE(f.Visible()) << "the refused save keeps the editor open";
        EXPECT_EQ(l.MainTable.State(), data::DataSetState::Insert);
        // The refused record is still pending in Insert, so leaving asks whether to store it. The
        // answer No drops it and lets the editor close.
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
        user.Click(*f.B_Sair);
    });
    Libera(user, l.B_Novo, Item(80));
    // Two warnings and the question on leaving. One dialog fewer would mean that a check was
    // skipped.
    ASSERT_EQ(user.Dialogs().size(), 3u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtWarning);
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.liberacao_preco"), "1") << "nothing stored";
}

// Repeats the refused price of 80 under a user with the staff right: no warning, the row is
// stored, and its last column is 1 where the release within the ranges has 0. That mark is how
// such releases can be told apart later.
TEST_F(TelasLiberacaoDb, TheStaffRightStoresADiscountOutsideTheRangesMarkedAsSuch) {
    TF_LiberacaoPreco& l = Lista(liberacaopreco::kDiretor);
    ScriptedUser user;
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) { user.Click(*f.B_Grava); });
    Libera(user, l.B_Novo, Item(80));
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(Valor("SELECT concat_ws('|', preco_liberado, liberado_preco_fora_alcada) FROM zavro_ven.liberacao_preco "
                    "WHERE id_liberacao_preco <> 900"),
              "80|1");
}

// Here no element is handed over, so the editor starts open and the codes are typed in. The order
// matters: representative, client, table, condition, product and quantity, since the later values
// are proposed or priced from the earlier ones.
TEST_F(TelasLiberacaoDb, TheTablesKindAndQuantityVariationSwitchTheConditionAndTheQuantity) {
    TF_LiberacaoPreco& l = Lista();
    ScriptedUser user;
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) {
        user.Fill(*f.DBEdit3, "7000");
        user.Fill(*f.DBEdit1, "9100");
        EXPECT_EQ(Campo(f, c::kNumeroTabela), "10") << "the client's preferred table";
        EXPECT_EQ(Campo(f, "CODIGO_CONDICAO_PAGAMENTO"), "1") << "the main condition of his situation";
        // Table 20 takes no condition. Besides locking the edit, the key proposed before must be
        // emptied, or the release would carry a condition its table does not use.
        user.Fill(*f.DBEdit5, "20");
        EXPECT_TRUE(f.DBEdit6->ReadOnly);
        EXPECT_FALSE(f.SpeedButton4->Enabled());
        EXPECT_TRUE(Campo(f, "SEQUENCIAL_CONDICAO_PAGAMENTO").empty());
        // Table 30 takes a condition again and prices by quantity, so both locks are undone and
        // the quantity panel appears.
        user.Fill(*f.DBEdit5, "30");
        EXPECT_FALSE(f.DBEdit6->ReadOnly);
        EXPECT_TRUE(f.Panel2->Visible());
        user.Fill(*f.DBEdit6, "1");
        user.Fill(*f.DBEdit2, "101");
        user.Fill(*f.DBEdit9, "15");
        EXPECT_EQ(Campo(f, c::kPrecoAnterior), "98") << "priced for the typed quantity";
        user.Fill(*f.DBEdit4, "97");
        // The answer is queued before the code is typed, because the message comes up while the
        // edit is being left.
        user.AnswerDialog(forms::mrOk, "Tabela de preço não cadastrada!");
        user.Fill(*f.DBEdit5, "99");
        EXPECT_TRUE(f.DBEdit5->Focused()) << "the refused code keeps the focus";
        // A code that exists is put back first, since the refused one holds the focus in the edit.
        user.Fill(*f.DBEdit5, "30");
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
        user.Click(*f.B_Sair);
    });
    user.Do(l.B_Novo, [&] { l.B_NovoClick(l.B_Novo); });
}

// Choosing in a lookup dialog has to set the same fields as typing the code does, including those
// that follow from it, such as the client's table.
TEST_F(TelasLiberacaoDb, TheSearchesOfTheCodesFillTheReleaseAsLeavingTheEditWould) {
    TF_LiberacaoPreco& l = Lista();
    ScriptedUser user;
    // Picks the row of the lookup dialog whose column shows texto.
    const auto escolhe = [&user](const char* coluna, const char* texto, std::vector<std::string>* linhas = nullptr) {
        // Queues the script for one lookup, so escolhe must run before the key or click that opens
        // the dialog. The parameters are captured by value because the script runs after escolhe
        // has returned; the vector behind linhas must live until then.
        user.OnModal<formularios::TF_PesquisaGlobal5>([&user, coluna, texto, linhas](formularios::TF_PesquisaGlobal5& d) {
            // Collecting the rows leaves the cursor at the end, which is why Locate comes after
            // it.
            if (linhas != nullptr)
                for (d.Query.First(); !d.Query.Eof(); d.Query.Next()) linhas->push_back(d.Query.Fields(0).AsString());
            ASSERT_TRUE(d.Query.Locate(coluna, std::string(texto)));
            // Locate has made the wanted row current, so RecNo gives the row to click.
            user.ClickCell(*d.DBGrid1, d.Query.RecNo(), 0);
            user.Click(*d.B_OK);
        });
    };
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) {
        escolhe("Nome Fantasia", "SETE");
        user.PressKey(*f.DBEdit3, forms::VK_F3);
        // The field holds the internal key 7, although a user types 7000 for the same
        // representative.
        EXPECT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "7");
        escolhe("Fantasia", "BOI GORDO");
        user.Click(*f.SpeedButton8);
        EXPECT_EQ(Campo(f, "CODIGO_CLIENTE"), "300");
        EXPECT_EQ(Campo(f, c::kNumeroTabela), "10");
        std::vector<std::string> condicoes;
        escolhe("Descrição", "28 DIAS", &condicoes);
        user.Click(*f.SpeedButton4);
        EXPECT_EQ(condicoes, (std::vector<std::string>{"28 DIAS", "A VISTA"})) << "those table 10 admits";
        EXPECT_EQ(Campo(f, "SEQUENCIAL_CONDICAO_PAGAMENTO"), "2") << "the code column is the result";
        escolhe("Código", "102");
        user.Click(*f.SpeedButton1);
        EXPECT_EQ(Campo(f, "Produto"), "ALCATRA");
        // The expected value nets the two percentages before applying them: 50 * 1.05 = 52.5. One
        // after the other they would give 50 * 1.10 * 0.95 = 52.25.
        EXPECT_EQ(Campo(f, c::kPrecoAnterior), "52,5") << "50 with 10 % surcharge and 5 % discount limit";
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
        user.Click(*f.B_Sair);
    });
    user.Do(l.B_Novo, [&] { l.B_NovoClick(l.B_Novo); });
}

TEST_F(TelasLiberacaoDb, TheShownListSortsByATitleAndDeletesTheCurrentReleaseWhenConfirmed) {
    // Stored before Lista() runs, because the list loads its rows while it opens.
    Executa("INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
            "codigo_representante, sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, "
            "data_vencimento) VALUES (901, 1, 300, 7, 1, 2, 50, 48, '2026-03-09')");
    TF_LiberacaoPreco& l = Lista();
    ScriptedUser user;
    l.Show();
    // Reads the numbers in the order the list has at that moment. The walk ends past the last row,
    // so a test must position the list again before acting on a record.
    const auto ids = [&l] {
        std::vector<std::string> lidos;
        for (l.MainTable.First(); !l.MainTable.Eof(); l.MainTable.Next())
            lidos.push_back(l.MainTable.FieldByName("ID_LIBERACAO_PRECO").AsString());
        return lidos;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"901", "900"})) << "newest first";
    user.ClickTitle(*l.DBGrid1, 0);
    EXPECT_EQ(ids(), (std::vector<std::string>{"900", "901"})) << "by date, oldest first";

    // The delete button takes the current release, and ids() has moved the cursor away from it.
    ASSERT_TRUE(l.MainTable.Locate("ID_LIBERACAO_PRECO", 901.0));
    user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
    user.Click(*l.B_Exclui);
    EXPECT_EQ(Coluna("SELECT id_liberacao_preco FROM zavro_ven.liberacao_preco"), std::vector<std::string>{"900"});
}

// The counterpart of the change through the hidden list. Release 900 belongs to order item 77;
// opened from a shown list both panels are locked, whereas the hidden list leaves Panel1 enabled
// for the same release.
TEST_F(TelasLiberacaoDb, TheShownListWillNotLetAReleaseOfAnOrderItemChange) {
    TF_LiberacaoPreco& l = Lista();
    ScriptedUser user;
    l.Show();
    ASSERT_EQ(l.MainTable.RecordCount(), 1);
    user.OnModal<TF_LiberacaoPrecoDetalhe>([&](TF_LiberacaoPrecoDetalhe& f) {
        EXPECT_FALSE(f.Panel1->Enabled());
        EXPECT_FALSE(f.Panel3->Enabled());
        // Showing an unticked cost switch puts 0 into the empty released
        // cost, which counts as a change.
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
        user.Click(*f.B_Sair);
    });
    user.DoubleClick(*l.DBGrid1);
}

}  // namespace
