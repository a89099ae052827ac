// The batch price sheet through the scripted user, opened from the release
// list's button: the header resolved from the client alone (representative,
// table and payment term proposed in turn), a released price typed in the
// grid and stored when the row is left, a product typed in the new-item row,
// a refused row that stays in edit, the default products dialog, and the
// delete button that spares default products.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/grid/grid_control.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_produto.hpp"
#include "sales/approvals/u_liberacao_preco_produto_padrao.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using aprovacoes::TF_LiberacaoPreco;
using aprovacoes::TF_LiberacaoPrecoProduto;
using aprovacoes::TF_LiberacaoPrecoProdutoPadrao;
using forms::testing::ScriptedUser;
using ::testing::ElementsAre;

// These tests drive the modal sheet through a scripted user and then read the database back. SetUp
// seeds products and opens the release list on company 1, and Planilha clicks the list's button
// and runs the test's script while the sheet is shown. Inside the script, Cabecalho has to come
// before any grid work, because the grid stays disabled until the header is resolved. Digita then
// edits cells and Linhas reads the rows back as text. What the sheet wrote is checked through
// Valor, in most tests after the sheet has closed.
class PlanilhaLiberacaoDb : public liberacaopreco::LiberacaoPrecoDb {
protected:
    void SetUp() override {
        LiberacaoPrecoDb::SetUp();
        // Product 103 gets a price of 30 in table 1 but is left out of the default products, so
        // the sheet starts with 101 and 102 and the tests can bring 103 in themselves. The ids 1
        // and 2 are inserted by hand, so the sequence is moved to 10 and the next id drawn is 11,
        // clear of both.
        Executa(R"SQL(
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (3, '103', 'FRALDINHA');
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 3, 30);
INSERT INTO zavro_ven.liberacao_preco_produto (id_liberacao_preco_produto, sequencial_produto) VALUES (1, 1), (2, 2);
SELECT setval('zavro_ven.sq_liberacao_preco_produto', 10);
)SQL");
        Entra();
        lista = forms::CreateOwned<TF_LiberacaoPreco>(nullptr);
        // The key is the company code, given as a double. It must be set before the search runs,
        // since the search lists the releases of the chosen company.
        lista->DBLookupComboBox1->SetKeyValue(1.0);
        lista->B_LocalizaClick(nullptr);
    }
    void TearDown() override {
        // The list goes first, while the session and database it was opened on still exist.
        lista.reset();
        LiberacaoPrecoDb::TearDown();
    }

    // Opens the sheet from the list's button; the script runs while it shows.
    void Planilha(ScriptedUser& user, std::function<void(TF_LiberacaoPrecoProduto&)> script) {
        // The handler has to be registered before the click below, because the click does not
        // return until the modal sheet is closed. That blocking is also why capturing the user by
        // reference is sound here.
        user.OnModal<TF_LiberacaoPrecoProduto>([&user, script](TF_LiberacaoPrecoProduto& f) {
            script(f);
            // A script may close the sheet itself. If it has not, it is closed here, otherwise the
            // click that opened it would never return.
            if (f.Visible()) user.Click(*f.B_Sair);
        });
        user.Do(lista->SpeedButton1, [&] { lista->SpeedButton1->Click(); });
    }

    // The header of client 9100 for 2026-03-06, resolved by leaving the client.
    static void Cabecalho(ScriptedUser& user, TF_LiberacaoPrecoProduto& f) {
        // The dates go in before the client, because leaving the client field resolves the header
        // and loads the rows for those dates.
        user.Fill(*f.AdrockDateTimeEdit1, "06/03/2026");
        user.Fill(*f.AdrockDateTimeEdit2, "06/03/2026");
        // 9100 is the client's entity code. The releases are stored under the client code it
        // resolves to, 300, just as representative 7000 is stored as 7.
        user.Fill(*f.NumEdit2, "9100");
    }

    // One text per row: code, description, previous price and released price. A null price shows
    // as nothing between two spaces. The loop moves the form's own cursor and leaves it at the
    // end, so a test that needs a certain row must position the query again afterwards.
    static std::vector<std::string> Linhas(TF_LiberacaoPrecoProduto& f) {
        std::vector<std::string> linhas;
        data::TQuery& q = f.Q_Produtos;
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("CODIGO_PRODUTO").AsString() + " " + q.FieldByName("DESCRICAO").AsString() +
                             " " + q.FieldByName("PRECO_ANTERIOR").AsString() + " " +
                             q.FieldByName("PRECO_LIBERADO").AsString());
        return linhas;
    }

    // Types a value into a cell of the view (row index, field) and takes it.
    static void Digita(ScriptedUser& user, TF_LiberacaoPrecoProduto& f, int linha, const char* campo,
                       const std::string& texto) {
        // The column is found by its field, so the tests do not depend on column order. The field
        // must have a column in the view, as the result is dereferenced unchecked. Row numbers
        // start at 0: with the two default products, row 1 is 102 and a newly added row is 2.
        grid::Column& coluna = *f.DTVProduto->column_by_field(campo);
        user.Do(f.cxGrid3, [&] { f.cxGrid3->UserClickCell(linha, coluna); });
        user.Type(*f.cxGrid3, texto);
        // Return takes the cell's value but does not store the row; that happens when the row is
        // left.
        user.PressKey(*f.cxGrid3, forms::VK_RETURN);
    }

    forms::Owned<TF_LiberacaoPreco> lista;
};

TEST_F(PlanilhaLiberacaoDb, TheClientResolvesTheHeaderAndATypedPriceIsStoredWhenTheRowIsLeft) {
    ScriptedUser user;
    // Counted before the sheet opens, so the check at the end measures just what this sheet added.
    const int antes = lista->MainTable.RecordCount();
    Planilha(user, [&](TF_LiberacaoPrecoProduto& f) {
        EXPECT_EQ(f.Caption(), "Planilha de Liberação");
        EXPECT_FALSE(f.B_Adiciona->Enabled()) << "no header yet";
        EXPECT_FALSE(f.cxGrid3->Enabled());
        EXPECT_EQ(f.DTVProduto->new_item_row_info_text(), "Clique aqui para incluir um novo registro");
        Cabecalho(user, f);
        EXPECT_EQ(f.Label5->Caption(), "BOI GORDO");
        EXPECT_EQ(f.NumEdit1->Text(), "7000");
        EXPECT_EQ(f.Label2->Caption(), "SETE");
        EXPECT_EQ(f.NumEdit3->Text(), "10");
        EXPECT_EQ(f.Label6->Caption(), "TABELA CA");
        EXPECT_EQ(f.NumEdit4->Text(), "1");
        EXPECT_EQ(f.Label9->Caption(), "A VISTA");
        EXPECT_TRUE(f.B_Adiciona->Enabled());
        EXPECT_TRUE(f.cxGrid3->Enabled());
        // 101 shows 95 from a release the fixture already holds. 102 has none, which the sheet
        // shows as 0 and not as an empty price.
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 100 95", "102 ALCATRA 50 0"));
        Digita(user, f, 1, "PRECO_LIBERADO", "41");
        user.Click(*f.b_execute);  // leaves the row: posted and written
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 100 95", "102 ALCATRA 50 41"));
    });
    // The header fields show entity codes and the table's number, but the row stores the internal
    // keys: 9100 became 300, 7000 became 7, and table number 10 became sequential 1.
    EXPECT_EQ(Valor("SELECT concat_ws(' ', codigo_cliente, codigo_representante, sequencial_tabela_preco, "
                    "sequencial_condicao_pagamento, preco_anterior, preco_liberado) FROM zavro_ven.liberacao_preco "
                    "WHERE sequencial_produto = 2"),
              "300 7 1 1 50 41");
    EXPECT_EQ(lista->MainTable.RecordCount(), antes + 1) << "the list reads the releases again";
}

TEST_F(PlanilhaLiberacaoDb, AProductTypedInTheNewRowIsLoadedAndAnUnknownOneRefused) {
    ScriptedUser user;
    Planilha(user, [&](TF_LiberacaoPrecoProduto& f) {
        Cabecalho(user, f);
        user.Click(*f.B_Adiciona);
        // An assertion, because typing below would change an existing row if the insert had not
        // started.
        ASSERT_EQ(f.Q_Produtos.State(), data::DataSetState::Insert);
        // Answers are queued before the action that raises the dialog, since the action blocks
        // until the dialog is answered.
        user.AnswerDialog(forms::mrOk, "Produto não encontrado!");
        Digita(user, f, 2, "CODIGO_PRODUTO", "999");
        EXPECT_TRUE(f.Q_Produtos.FieldByName("DESCRICAO").IsNull());
        // The refused code left the row in insert, so the same row 2 can be typed again. This time
        // the description and the table price of 30 seeded in SetUp are loaded.
        Digita(user, f, 2, "CODIGO_PRODUTO", "103");
        EXPECT_EQ(f.Q_Produtos.FieldByName("DESCRICAO").AsString(), "FRALDINHA");
        EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsString(), "30");
        // 2.00 off 30 is inside the manager's percentage span only: refused, the row stays.
        Digita(user, f, 2, "PRECO_LIBERADO", "28");
        // The message carries the price with four decimals and a decimal comma, so 28 must be
        // expected as 28,0000.
        user.AnswerDialog(forms::mrOk, "Usuário não tem permissão de liberação de preço de R$ 28,0000");
        user.Do(f.b_execute, [&] { f.b_executeClick(f.b_execute); });
        EXPECT_TRUE(data::IsEditing(f.Q_Produtos.State())) << "a refused row stays in edit";
        // 25 is 5.00 off the table price of 30, which the manager may release, so leaving the row
        // now stores it.
        Digita(user, f, 2, "PRECO_LIBERADO", "25");
        user.Click(*f.b_execute);
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 100 95", "102 ALCATRA 50 0", "103 FRALDINHA 30 25"));
    });
    EXPECT_EQ(Valor("SELECT preco_liberado FROM zavro_ven.liberacao_preco WHERE sequencial_produto = 3"), "25");
}

TEST_F(PlanilhaLiberacaoDb, ARowIsStoredUnderTheCompanyTheSheetShows) {
    // Company 2 is given its parameters and the session user's permission, but no price table and
    // no release.
    Executa("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'EMPRESA DOIS');"
            "INSERT INTO zavro_ven.parametros (codigo_empresa, tabela_preco_descentralizada) VALUES (2, 0);"
            "INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('LIBERA_GERENTE', 2);");
    ScriptedUser user;
    Planilha(user, [&](TF_LiberacaoPrecoProduto& f) {
        // The company is chosen before the client, so that the header and the rows are resolved
        // for company 2 from the start.
        user.Pick(*f.dblEmpresa, "( 02) EMPRESA DOIS");
        Cabecalho(user, f);
        EXPECT_EQ(f.NumEdit3->Text(), "10") << "no table of company 2: the client's own";
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 100 0", "102 ALCATRA 50 0")) << "release 900 is company 1's";
        Digita(user, f, 1, "PRECO_LIBERADO", "44");
        user.Click(*f.b_execute);
    });
    EXPECT_EQ(Valor("SELECT codigo_empresa FROM zavro_ven.liberacao_preco WHERE sequencial_produto = 2"), "2");
}

TEST_F(PlanilhaLiberacaoDb, TheTablesKindDecidesTheTermAndTheQuantityColumn) {
    // Changed before the sheet opens. With this switch the quantity column can be edited even for
    // table 10, whose caption is then the minimum weight.
    Executa("UPDATE zavro_ven.parametros SET liberar_preco_acordo_qtde_neg = 1");
    ScriptedUser user;
    Planilha(user, [&](TF_LiberacaoPrecoProduto& f) {
        Cabecalho(user, f);
        // Kept by reference on purpose: the sheet changes the caption and the read-only state of
        // this same column, so the later checks see each change.
        grid::Column& peso = *f.DTVProduto->column_by_field("PESO_MINIMO_LIBERACAO");
        EXPECT_FALSE(peso.properties.read_only) << "the company releases prices for a negotiated quantity";
        EXPECT_EQ(peso.caption, "Peso Mínimo");
        user.Tick(*f.CheckBox1, true);
        EXPECT_TRUE(peso.properties.read_only) << "a chain release takes no quantity";
        user.Tick(*f.CheckBox1, false);
        EXPECT_FALSE(peso.properties.read_only);
        // Table 30 prices by the quantity sold: its column takes the expected quantity.
        user.Fill(*f.NumEdit3, "30");
        EXPECT_EQ(f.Label6->Caption(), "TABELA QTDE");
        EXPECT_EQ(f.Label9->Caption(), "A VISTA");
        EXPECT_EQ(peso.caption, "Qtde Prevista");
        EXPECT_FALSE(peso.properties.read_only);
        // Row 0 is product 101. Table 30 gives 99 up to a quantity of 10 and 98 for the next step,
        // so 15 replaces the previous price with 98.
        Digita(user, f, 0, "PESO_MINIMO_LIBERACAO", "15");
        EXPECT_EQ(f.Q_Produtos.FieldByName("PRECO_ANTERIOR").AsString(), "98") << "the second step of table 30";
        EXPECT_EQ(f.Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").AsString(), "15");
        // Drops the typed quantity, so that changing the table below does not meet a row still in
        // edit.
        user.Do(f.b_execute, [&] { f.Q_Produtos.Cancel(); });
        // Focusing the forced-sale column explains it below the grid.
        user.Do(f.cxGrid3, [&] { f.DTVProduto->focus_column(f.DTVProduto->column_by_field("VENDA_LIBERADA")); });
        EXPECT_THAT(f.Panel1->Caption(), ::testing::StartsWith("* Forçar Venda Liberada:"));
        user.Do(f.cxGrid3, [&] { f.DTVProduto->focus_column(f.DTVProduto->column_by_field("COMISSAO")); });
        EXPECT_EQ(f.Panel1->Caption(), "");
        // Table 20 prices by unit: no payment term.
        user.Fill(*f.NumEdit3, "20");
        EXPECT_EQ(f.NumEdit4->Text(), "");
        EXPECT_FALSE(f.NumEdit4->Enabled());
        EXPECT_FALSE(f.SpeedButton4->Enabled());
        // This is the form's own header, not the helper of the same name in the fixture. A
        // condition of 0 stands for none.
        EXPECT_EQ(f.Cabecalho().condicao, 0);
        // Table 20 prices 101 at 70 and does not price 102. The default product stays listed all
        // the same, with a null previous price, hence the two spaces.
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 70 0", "102 ALCATRA  0"));
        // A term the client has but the table does not admit clears the table.
        user.Fill(*f.NumEdit3, "10");
        user.AnswerDialog(forms::mrOk, "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        user.Fill(*f.NumEdit4, "90");
        // The refusal clears the table in the header but leaves the focus on the term. The grid is
        // not touched yet; it is disabled when F9 reloads with the incomplete header.
        EXPECT_EQ(f.Cabecalho().tabela, 0);
        EXPECT_TRUE(f.NumEdit4->Focused());
        user.PressKey(forms::VK_F9);  // the menu item "Execute"
        EXPECT_FALSE(f.cxGrid3->Enabled()) << "disabled at the next reload";
        EXPECT_FALSE(f.B_Adiciona->Enabled());
    });
}

TEST_F(PlanilhaLiberacaoDb, DefaultProductsAreKeptInTheirDialogAndOnlyOtherProductsAreDeleted) {
    // The release carries the keys and the date that the header of client 9100 resolves to. That
    // is why the sheet lists product 103 although it is no default product.
    Executa("INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
            "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
            "preco_anterior, preco_liberado, data_vencimento) VALUES (901, 1, 300, 7, 1, 1, 3, 30, 26, '2026-03-06')");
    ScriptedUser user;
    Planilha(user, [&](TF_LiberacaoPrecoProduto& f) {
        Cabecalho(user, f);
        // Deleting a new row drops it and nothing else.
        user.Click(*f.B_Adiciona);
        EXPECT_TRUE(f.B_Exclui->Enabled());
        user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
        user.Click(*f.B_Exclui);
        EXPECT_EQ(f.Q_Produtos.RecordCount(), 3);
        // The discarded row had no product yet, so the stored release of 103 must survive the
        // deletion.
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.liberacao_preco WHERE sequencial_produto = 3"), "1");
        // The delete button follows the current row: the first is 101, a default product, and the
        // last is 103.
        f.Q_Produtos.First();
        EXPECT_FALSE(f.B_Exclui->Enabled()) << "a default product";
        f.Q_Produtos.Last();
        EXPECT_TRUE(f.B_Exclui->Enabled()) << "product 103 is released, not default";
        user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
        // For a stored release the same button removes the row from the sheet and from the
        // database.
        user.Click(*f.B_Exclui);
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 100 95", "102 ALCATRA 50 0"));
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.liberacao_preco WHERE sequencial_produto = 3"), "0");

        // The dialog: 103 added through the search, 101 removed.
        user.OnModal<TF_LiberacaoPrecoProdutoPadrao>([&](TF_LiberacaoPrecoProdutoPadrao& d) {
            EXPECT_EQ(d.Caption(), "Produtos Padrão");
            EXPECT_EQ(d.Q_ProdutosPadrao.RecordCount(), 2);
            // The search opens from within this dialog, so its handler is nested here and
            // registered before the button that shows it is clicked.
            user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& p) {
                ASSERT_EQ(p.Query.RecordCount(), 1) << "only products that are no default product";
                user.ClickCell(*p.DBGrid1, 1, 0);
                user.Click(*p.B_OK);
            });
            user.Click(*d.B_Adiciona);
            EXPECT_EQ(d.Q_ProdutosPadrao.RecordCount(), 3);
            // Back to 101, since adding a product may have moved the cursor. After the deletion
            // the cursor stands on 102.
            d.Q_ProdutosPadrao.First();
            user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
            user.Click(*d.B_Exclui);
            EXPECT_EQ(d.Q_ProdutosPadrao.FieldByName("CODIGO_PRODUTO").AsString(), "102");
            user.Click(*d.B_Sair);
        });
        user.Click(*f.b_produtos);
        // A row is listed when its product is a default one or has a release for this header. 101
        // stays through its release at 95, while 103 returns with 0 because its release was
        // deleted above.
        EXPECT_THAT(Linhas(f), ElementsAre("101 PICANHA 100 95", "102 ALCATRA 50 0", "103 FRALDINHA 30 0"))
            << "101 keeps its release; 103 is listed as a default product";
        f.Q_Produtos.First();
        EXPECT_TRUE(f.B_Exclui->Enabled()) << "101 is no default product any more";
    });
}

}  // namespace
