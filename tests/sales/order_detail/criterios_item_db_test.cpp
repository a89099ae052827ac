// The item editor's shipping criteria, export notes and reservations under
// the scripted user, on item 70 of order 501: a criterion added through its
// dialog and stored at once, the quantity limit, the FIFO and automatic
// refusals, a lot criterion; an indirect-export item kept open until its
// notes add up, and the invoices the lookup offers; pallets reserved up to
// what is missing, boxes without a limit, and a reservation released.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "detalhe_pedido_fixture.hpp"
#include "reservas_item_fixture.hpp"
#include "platform/data/query.hpp"
#include "platform/grid/filter.hpp"
#include "sales/order_detail/sql_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_criterio.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_exportacao.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_reserva.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;
using pedidos::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
using pedidos::TF_DigitacaoPedidoDetalheProdutoExportacao;
using pedidos::TF_DigitacaoPedidoDetalheReservaCaixa;
using pedidos::TF_DigitacaoPedidoDetalheReservaPallet;

// Shared ground for the three groups of tests: item 70 is written straight to the database, the
// editor is opened on it by NoEditor, and the outcome is read back with SQL, so that what the
// screen shows and what was stored are checked apart.
class CriteriosItemDb : public DetalhePedidoDb {
protected:
    // The base set-up has to run first, because the updates here change rows that must already
    // exist. Derived fixtures call this one in the same way and then adjust its settings.
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa("UPDATE zavro_rh.funcionario SET visualiza_criterio_expedicao = 1;"
                "UPDATE zavro.config_zavro SET utiliza_exportacao = 1;");
        // P1 sells to representative 7 at 10 in table 1, so item 70 passes
        // the checks whenever a step here saves it.
        Executa("UPDATE zavro_ven.produto SET sequencial_linha = 1, peso_liquido = 1 WHERE sequencial_produto = 1;"
                "INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) "
                "VALUES (1, 7, 0);"
                "INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);");
    }

    // Item 70 of order 501 (product P1, 'U' units or 'P' kilograms).
    static void Item(const std::string& tipo, double quantidade) {
        // Call this before NoEditor, which looks for item 70 in the order's list. The price of 10
        // equals the one in table 1, and the original quantity starts equal to the current one.
        // Shipping mode 'L' is the starting point that the export test later sees changed.
        Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque) VALUES (70, 501, "
                "1, '" + tipo + "', " + std::to_string(quantidade) + ", " + std::to_string(quantidade) + ", 10, 'L')");
    }

    // The editor opened on item 70 from the detail of order 501; the script
    // must close the editor.
    void NoEditor(std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalheProduto&)> script) {
        // The steps nest: log in, open the list, open the order's detail, then open the editor
        // from it. The script runs inside the innermost one, so expectations placed after NoEditor
        // in a test see the database once all of these windows have closed.
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            // The change button works on the current row, so the item must be found before the
            // click.
            ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
            // The handler has to be in place before the click, since the click returns only after
            // the editor has closed.
            user.OnModal<TF_DigitacaoPedidoDetalheProduto>(
                [&](TF_DigitacaoPedidoDetalheProduto& e) { script(user, e); });
            user.Click(*f.B_Altera);
            // The global pointer must be empty again after the editor closes; a leftover value
            // would point to a form that is gone.
            EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
            SaiSemGravar(user, f, false);
        });
    }

    // Gives one text per criterion in id order, joined by semicolons: kind, quantity, lot or '-',
    // and whether both dates are set. A production-date criterion of 3 units reads P|3|-|true. The
    // COALESCE is needed because a null lot would turn the whole text null, and string_agg would
    // then drop that row without notice.
    static std::string Criterios() {
        return Valor("SELECT string_agg(criterio || '|' || trim_scale(quantidade) || '|' || COALESCE(numero_lote, '-') "
                     "|| '|' || (data_inicial IS NOT NULL AND data_final IS NOT NULL)::text, ';' "
                     "ORDER BY id_criterio_expedicao) FROM zavro_ven.criterio_expedicao "
                     "WHERE sequencial_item_pedido = 70");
    }

    // The column is counted from zero. In these tests column 0 shows for criteria by date and
    // column 2 for criteria by lot.
    static bool Visivel(const forms::TDBGrid& grade, int coluna) {
        return grade.Columns().at(static_cast<std::size_t>(coluna)).Visible;
    }
};

// ---------------------------------------------------------------- shipping criteria

TEST_F(CriteriosItemDb, ACriterionAddedThroughItsDialogIsStoredAtOnceAndLocksTheKind) {
    Item("U", 5);
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        // Without criteria the production date is preselected and the choice is still open; the
        // same two buttons are checked again once a criterion exists.
        EXPECT_TRUE(e.RBDataProducao->Checked());
        EXPECT_TRUE(e.RBDataProducao->Enabled());
        user.OnModal<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
            [&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d) {
                // The global pointer is already set while the dialog runs, and the check after the
                // click expects it to be empty again.
                EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProdutoCriterioExpedicao, &d);
                EXPECT_TRUE(d.pnlData->Visible());
                EXPECT_FALSE(d.pnlNumeroLote->Visible());
                // The dialog proposes a period instead of leaving it blank, starting and ending on
                // the same day, so that a quantity is all that has to be typed.
                EXPECT_NE(d.AdrockDBDateTimeEdit1->Date(), 0);
                EXPECT_EQ(d.AdrockDBDateTimeEdit1->Date(), d.AdrockDBDateTimeEdit2->Date());
                user.Fill(*d.DBEdit4, "3");
                user.Click(*d.B_Grava);
            });
        user.Click(*e.B_Adiciona);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProdutoCriterioExpedicao, nullptr);
        // Stored before the item is saved or left.
        EXPECT_EQ(Criterios(), "P|3|-|true");
        EXPECT_EQ(e.Q_CriterioExpedicao.RecordCount(), 1);
        EXPECT_TRUE(e.RBDataProducao->Checked());
        // Once one criterion is stored both kinds are locked, which keeps an item from mixing
        // production and expiry dates.
        EXPECT_FALSE(e.RBDataProducao->Enabled());
        EXPECT_FALSE(e.RbDataValidade->Enabled());
        EXPECT_TRUE(Visivel(*e.DBGrid1, 0));
        EXPECT_FALSE(Visivel(*e.DBGrid1, 2));
        user.Click(*e.B_Sair);
    });
    // The editor was left without saving the item, and the criterion is still there: it does not
    // depend on the item's own save.
    EXPECT_EQ(Criterios(), "P|3|-|true");
    // The row is stamped with the logged-in user.
    EXPECT_EQ(Valor("SELECT usuario_criacao FROM zavro_ven.criterio_expedicao"), "DETALHE_GERENTE");
}

TEST_F(CriteriosItemDb, CriteriaBeyondTheItemsUnitsAreRefusedAndTheDialogStays) {
    Item("U", 5);
    // Four of the item's five units are already taken, by a criterion of kind 'V'.
    Executa("INSERT INTO zavro_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, quantidade, "
            "criterio, data_inicial, data_final) VALUES (101, 70, 4, 'V', '2026-01-01', '2026-01-31')");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        // The kind shown comes from the stored criterion, not from the default of an item that has
        // none.
        EXPECT_TRUE(e.RbDataValidade->Checked());
        user.OnModal<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
            [&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d) {
                // The check adds the new quantity to what is stored: 4 + 2 = 6 against 5 units,
                // which are the two numbers quoted in the message.
                user.Fill(*d.DBEdit4, "2");
                user.AnswerDialog(forms::mrOk, "Quantidade do critério(6) deve ser menor ou igual a quantidade do "
                                               "Pedido(5)!!\r\rObs: Aqui é considerado a quantidade da composição");
                user.Click(*d.B_Grava);
                // Still open: one unit fits.
                user.Fill(*d.DBEdit4, "1");
                // 4 + 1 = 5 reaches the limit exactly and is accepted, which closes the dialog.
                user.Click(*d.B_Grava);
            });
        user.Click(*e.B_Adiciona);
        user.Click(*e.B_Sair);
    });
    // The new criterion comes first because its generated id is lower than the 101 inserted by
    // hand.
    EXPECT_EQ(Criterios(), "V|1|-|true;V|4|-|true");
}

TEST_F(CriteriosItemDb, FifoItemsAndAutomaticCriteriaAreNotEditedByHand) {
    Item("U", 5);
    // Two separate obstacles are set up: the campaign on the item stops additions, and the
    // automatic mark on the criterion stops changes and deletions.
    Executa("UPDATE zavro_ven.item_pedido SET id_campanha_fifo = 9 WHERE sequencial_item_pedido = 70;"
            "INSERT INTO zavro_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, quantidade, "
            "criterio, data_inicial, data_final, automatico) VALUES (101, 70, 5, 'P', '2026-01-01', '2026-01-31', 1)");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        // No handler is registered for the criterion dialog in this test: each of the three
        // actions must end at its message. The answers are queued before the action that raises
        // them.
        user.AnswerDialog(forms::mrYes, "Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
        user.Click(*e.B_Adiciona);
        // The message is a notice with a single button, not a question, so Yes is the only answer
        // it offers.
        EXPECT_EQ(user.LastDialog().buttons, forms::TMsgDlgButtons{forms::mbYes});
        user.AnswerDialog(forms::mrYes, "Critério de Expedição incluido automaticamente, não será possível Alterar !");
        // A double click on the grid is the gesture that edits a criterion.
        user.DoubleClick(*e.DBGrid1);
        user.AnswerDialog(forms::mrYes, "Critério de Expedição incluido automaticamente, não será possível Excluir !");
        user.Click(*e.B_Exclui);
        user.Click(*e.B_Sair);
    });
    EXPECT_EQ(Criterios(), "P|5|-|true");
}

TEST_F(CriteriosItemDb, ALotCriterionLeavesBothKindsOffAndANewOneIsALotWithoutDates) {
    Item("P", 50);
    // The criterion has a lot and no dates, so neither of the two date kinds can describe it.
    Executa("INSERT INTO zavro_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, quantidade, "
            "criterio, numero_lote) VALUES (101, 70, 20, 'L', 'L-1')");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        // Neither button is checked and they are disabled as well, so a lot criterion locks the
        // choice just as a dated one does.
        EXPECT_FALSE(e.RBDataProducao->Checked());
        EXPECT_FALSE(e.RbDataValidade->Checked());
        EXPECT_FALSE(e.RBDataProducao->Enabled());
        EXPECT_FALSE(Visivel(*e.DBGrid1, 0));
        EXPECT_TRUE(Visivel(*e.DBGrid1, 2));
        user.OnModal<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(
            [&](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d) {
                // The dialog follows the kind already on the item: it asks for a lot and hides the
                // period.
                EXPECT_FALSE(d.pnlData->Visible());
                EXPECT_TRUE(d.pnlNumeroLote->Visible());
                user.Fill(*d.DBEdit4, "90");  // kilograms: no limit
                // The 90 passes although the item has only 50, and the refusal is about the empty
                // lot alone. The dialog stays open, so the lot can be typed and saved again.
                user.AnswerDialog(forms::mrOk, "Número do Lote dev ser Preenchido.");
                user.Click(*d.B_Grava);
                user.Fill(*d.DBEdit1, "L-2");
                user.Click(*d.B_Grava);
            });
        user.Click(*e.B_Adiciona);
        // Deletion acts on the current row, so the older criterion is selected explicitly after
        // the new one was added.
        ASSERT_TRUE(e.Q_CriterioExpedicao.Locate("ID_CRITERIO_EXPEDICAO", 101));
        user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
        user.Click(*e.B_Exclui);
        EXPECT_EQ(e.Q_CriterioExpedicao.RecordCount(), 1);
        user.Click(*e.B_Sair);
    });
    // The last part is false because a lot criterion is stored without dates.
    EXPECT_EQ(Criterios(), "L|90|L-2|false");
}

// A new item in units has no average weight: switching pages stores it, so
// that its criteria and reservations refer to a stored item.
TEST_F(CriteriosItemDb, SwitchingPagesStoresANewItemInUnits) {
    // Table 1 does not let the price be typed, so leaving the product prices
    // the item and the save of the page change passes its price floor.
    Executa("UPDATE zavro_ven.produto SET forma_expedicao_padrao = 'L', tipo_unidade_expedicao = 'U' "
            "WHERE sequencial_produto = 1;"
            "INSERT INTO zavro_ven.tipo_tabela (id_tipo_tabela, descricao, permitir_alterar_preco) "
            "VALUES (1, 'FECHADA', 0);"
            "UPDATE zavro_ven.tabela_preco SET id_tipo_tabela = 1;");
    // NoEditor is not used here because it opens a stored item, while this test needs the editor
    // on a new one.
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Fill(*e.Codigo_Produto, "P1");
            // The quantity keeps the focus: leaving the price of a priced new
            // item would save it and start the next one on its own.
            user.Type(*e.DBEdit2, "4");
            // Typing product and quantity stores nothing yet, so the row found at the end must
            // come from the change of page.
            EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"), "0");
            // The unit of measure comes from the product's default set above. The test stops here
            // if it is not units, since the rest would then examine another case.
            ASSERT_EQ(e.dbRgTipoUnidadeMedida->ItemIndex(), 0);
            user.SelectPage(*e.PageControl1, *e.TabSheet2);
            // The dataset is in edit state, not insert: the row has been posted and reopened, so a
            // later save updates it and does not add a second one.
            EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Edit);
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
        // The stored item raised the order's total.
        SaiSemGravar(user, f, true);
    });
    // The item survives leaving the editor and the detail without saving, with the quantity as
    // typed.
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade) || '|' || tipo_unidade_medida FROM zavro_ven.item_pedido "
                    "WHERE sequencial_pedido = 501"),
              "4|U");
}

// The limit of a unit item's criteria is its quantity spread over its
// product's composition; an item in kilograms has none in units.
TEST_F(CriteriosItemDb, TheItemsUnitsCountItsComposition) {
    Item("U", 5);
    // Item 71 is in kilograms. Item 72 is five units of a kit made of two of product 1 and three
    // of product 3, so that the query has to add up two composition rows.
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade) VALUES (71, 501, 1, 'P', 40);"
            "INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (2, 'P2', 'KIT');"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade) VALUES (72, 501, 2, 'U', 5);"
            "INSERT INTO zavro_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) VALUES "
            "(2, 1, 2), (2, 3, 3);");
    Entra();
    // Runs the editor's own query for one item, without opening a form, and returns the unit count
    // against which the criteria are checked.
    const auto unidades = [](double item) {
        data::TQuery q;
        q.SQL.SetText(pedidos::sql_criterios_item::Q_Peso());
        q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(item);
        q.Open();
        return q.FieldByName("QUANTIDADE_PEDIDO").AsFloat();
    };
    // A product without a composition counts as itself, so five stay five.
    EXPECT_DOUBLE_EQ(unidades(70), 5);
    // The 40 kilograms do not turn into units; the query answers zero.
    EXPECT_DOUBLE_EQ(unidades(71), 0);
    // Each kit holds 2 + 3 pieces, and 5 kits make 25. A limit taken from the item's quantity
    // alone would be 5.
    EXPECT_DOUBLE_EQ(unidades(72), 25);
}

// ---------------------------------------------------------------- export notes

class ExportacaoItemDb : public CriteriosItemDb {
protected:
    // The general export setting that the parent fixture turns on is turned off again, so the
    // export page seen in these tests comes with the indirect export sale of the order's category.
    void SetUp() override {
        CriteriosItemDb::SetUp();
        // The four invoices share material 40, the one given to P1, and differ in nature of
        // operation and quantity. The lookup leaves out the line with 5101 and still takes the one
        // with 2501.99, so the decimals do not exclude it.
        Executa(R"SQL(
UPDATE zavro.config_zavro SET utiliza_exportacao = 0;
UPDATE zavro_ven.categoria_pedido SET sub_operacao = 'EXP', venda_exportacao_indireta = 1;
UPDATE zavro_ven.produto SET codigo_material = 40 WHERE sequencial_produto = 1;
INSERT INTO zavro_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (55, 'FRIGORIFICO SUL');
INSERT INTO zavro_nfe.nota_fiscal (id_nota_fiscal) VALUES (1), (2), (3), (4);
INSERT INTO zavro_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, serie, especie, data_entrada,
                                    codigo_fornecedor, id_nota_fiscal) VALUES
  (900, 1234, '1', 'NFE', '2026-02-01', 55, 1), (901, 1235, '1', 'NFE', '2026-02-02', 55, 2),
  (902, 1236, '1', 'NFE', '2026-02-03', 55, 3), (903, 1237, '1', 'NFE', '2026-02-04', 55, 4);
INSERT INTO zavro_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, unidade_medida,
                                    natureza_operacao) VALUES
  (900, 40, 500, 'KG', 1501), (901, 40, 500, 'KG', 5101), (902, 40, 80, 'KG', 2501), (903, 40, 80, 'KG', 2501.99);
)SQL");
    }
};

TEST_F(ExportacaoItemDb, AnIndirectExportItemStaysOpenUntilItsNotesAddUp) {
    Item("P", 100);
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        EXPECT_TRUE(e.TabSheetExport->TabVisible);
        EXPECT_TRUE(e.GroupBoxExp->Visible());
        EXPECT_EQ(e.AdrockDBRadioGroup2->ItemIndex(), 1);
        // The expected text starts in the middle of a sentence: it is a fragment of the message,
        // not the whole of it. With no notes yet, 0 is compared with the item's 100.
        user.AnswerDialog(forms::mrOk, "está menor que a quantidade do item do Pedido! Quantidade exportada:0, "
                                       "Quantidade do pedido:100.  Por Favor verifique!");
        user.Click(*e.B_Grava);
        // The refusal is shown as an error and the editor remains open, which lets the script go
        // on to the export page.
        EXPECT_EQ(user.LastDialog().kind, forms::mtError);
        user.SelectPage(*e.PageControl1, *e.TabSheetExport);
        EXPECT_EQ(e.lblpesoexpr->Caption(), "Quilos");
        EXPECT_EQ(e.lblQuantExpt->Caption(), "100");
        user.OnModal<TF_DigitacaoPedidoDetalheProdutoExportacao>([&](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
            // Invoice 901 exists but is not an export line, so the field refuses it when it is
            // left. The answer must be queued before the value is filled in, because the message
            // appears during that call.
            user.AnswerDialog(forms::mrOk, "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo");
            user.Fill(*d.DBEditnota, "901");
            // F3 looks the export lines of P1's material up; the chosen
            // invoice goes through the field's exit.
            std::vector<std::string> notas;
            // The lookup's handler is registered before F3 is pressed. It collects each invoice
            // offered and remembers the row of 900, since the order of the rows is not known in
            // advance.
            user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& p) {
                int escolhida = 0;
                for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) {
                    notas.push_back(p.Query.Fields(0).AsString());
                    if (p.Query.Fields(0).AsString() == "900") escolhida = p.Query.RecNo();
                }
                // The record number found in the loop serves as the grid row to click, so the
                // choice does not depend on how the lookup is sorted.
                user.ClickCell(*p.DBGrid1, escolhida, 0);
                user.Click(*p.B_OK);
            });
            user.PressKey(*d.DBEditnota, forms::VK_F3);
            // Sorted so that only the set of invoices is compared, not the order in which the
            // lookup lists them.
            std::sort(notas.begin(), notas.end());
            EXPECT_EQ(notas, (std::vector<std::string>{"900", "902", "903"}));
            // 1234 is the number printed on the invoice whose key is 900; seeing it together with
            // the supplier shows that the chosen key was looked up and not just copied into the
            // field.
            EXPECT_EQ(d.DBTextnfe->Caption(), "1234");
            EXPECT_EQ(d.DBTextForn->Caption(), "55-FRIGORIFICO SUL");
            user.Fill(*d.DBEditqtd, "60");
            // The export registration number is mandatory: the first save is refused with the
            // dialog still open, and the second one succeeds once RE-1 is typed.
            user.AnswerDialog(forms::mrOk, "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)!");
            user.Click(*d.B_Grava);
            user.Fill(*d.DBEditRE, "RE-1");
            user.Click(*d.B_Grava);
        });
        user.Click(*e.btnincluiNEEXP);
        ASSERT_EQ(e.Q_ItemPedidoExportacao.RecordCount(), 1);
        // 60 of 100: still refused, now with what is referenced.
        user.AnswerDialog(forms::mrOk, "Quantidade exportada:60, Quantidade do pedido:100.");
        user.Click(*e.B_Grava);
        // The same note is changed from 60 to 100 and no second one is added, so the total becomes
        // 100 and not 160.
        user.OnModal<TF_DigitacaoPedidoDetalheProdutoExportacao>([&](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
            user.Fill(*d.DBEditqtd, "100");
            user.Click(*d.B_Grava);
        });
        user.Click(*e.btnAlteraItemExp);
        // The notes now equal the item's quantity, so this save is accepted and closes the editor;
        // that is why the script has no click on B_Sair.
        user.Click(*e.B_Grava);
    });
    // The material was not typed in the dialog: 40 arrives with the invoice line that was chosen.
    EXPECT_EQ(Valor("SELECT trim_scale(sequencial_nota_entrada) || '|' || trim_scale(codigo_material) || '|' || "
                    "trim_scale(quantidade_exportada) || '|' || numero_re FROM zavro_ven.item_pedido_exportacao "
                    "WHERE sequencial_item_pedido = 70"),
              "900|40|100|RE-1");
    // The item was inserted with 'L', so saving it as an indirect export also changed its shipping
    // mode.
    EXPECT_EQ(Valor("SELECT modo_embarque FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = 70"), "B");
}

TEST_F(ExportacaoItemDb, TheInvoiceLookupOffersWhatIsLeftOfEachInvoice) {
    Item("P", 100);
    // The rows cover each way in which an invoice can be used: by an open order (502), by a
    // cancelled one (503), by the item being edited (70), and by outgoing notes in situation 'I'
    // and 'C'. Invoice 902 is consumed in full, 80 of 80.
    Executa(R"SQL(
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao) VALUES
  (502, 502, 1, 'A'), (503, 503, 1, 'C');
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES
  (71, 502, 1), (72, 503, 1);
INSERT INTO zavro_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido,
                                              sequencial_nota_entrada, codigo_material, quantidade_exportada) VALUES
  (1, 71, 900, 40, 50), (2, 72, 900, 40, 30), (3, 71, 902, 40, 80), (4, 70, 903, 40, 10);
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, situacao) VALUES (1, 'I'), (2, 'C');
INSERT INTO zavro_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida) VALUES (1, 1), (2, 2);
INSERT INTO zavro_mat.item_nota_exportacao (id_item_nota_servico, sequencial_nota_entrada, codigo_material,
                                            quantidade_exportada) VALUES (1, 900, 40, 100), (2, 900, 40, 20);
)SQL");
    Entra();
    data::TQuery q;
    q.SQL.SetText(pedidos::sql_criterios_item::PesquisaNotaEntrada());
    q.ParamByName("CODIGO_PRODUTO").AsString("P1");
    // The item is passed so that the query can leave out invoices already referenced by it: 903
    // would still have 70 of its 80 left.
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(70);
    q.Open();
    // 901 is no export line, 902 is used up, 903 is this item's already;
    // 900 keeps 500 - 100 issued - 50 of an open order (the cancelled
    // order's 30 and the unissued 20 do not count).
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName("Código").AsFloat(), 900);
    // Only two of the four uses of invoice 900 reduce it: 500 - 100 - 50 = 350. Counting the other
    // two as well would give 300.
    EXPECT_DOUBLE_EQ(q.FieldByName("Saldo").AsFloat(), 350);
    EXPECT_EQ(q.FieldByName("Fornecedor").AsString(), "55-FRIGORIFICO SUL");
}

// ---------------------------------------------------------------- reservations

class ReservasItemDb : public CriteriosItemDb {
protected:
    // The pallets and boxes belong to product P1, the product of item 70, so they can be offered
    // for reservation to it.
    void SetUp() override {
        CriteriosItemDb::SetUp();
        Executa(detalhepedido::kPalletsDeP1);
    }

    // The columns argument is an SQL expression that must yield text, since string_agg joins text.
    // A single numeric column therefore needs a cast, as in the box test, while an expression
    // built with || is text already.
    static std::string Reservas(const std::string& tabela, const std::string& colunas) {
        return Valor("SELECT string_agg(" + colunas + ", ';' ORDER BY 1) FROM zavro_ven." + tabela +
                     " WHERE sequencial_item_pedido = 70");
    }
};

TEST_F(ReservasItemDb, PalletsAreReservedUpToWhatIsMissingAndOneIsReleased) {
    Item("U", 10);
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        EXPECT_EQ(e.lblTotalDoITemValor->Caption(), "10");
        // With nothing reserved yet, what is missing equals the item's total.
        EXPECT_EQ(e.lblFaltamValor->Caption(), "10");
        user.OnModal<TF_DigitacaoPedidoDetalheReservaPallet>([&](TF_DigitacaoPedidoDetalheReservaPallet& p) {
            // Three pallets are offered and all of them get selected, more than the ten units
            // need.
            EXPECT_EQ(p.Q_Selecao.RecordCount(), 3);
            user.Click(*p.b_SelecionarTodos);
            user.AnswerDialog(forms::mrYes, "Deseja incluir os Pallet's selecionados na reserva?");
            user.Click(*p.B_Grava);
        });
        user.Click(*e.btnReservaPallet);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheReservaPallet, nullptr);
        // The editor refreshes its totals when the dialog closes, without a save of the item.
        EXPECT_EQ(e.lblFaltamValor->Caption(), "0");
        // Saving stops once nothing is missing: 6 units from pallet 11 and 4 from pallet 12 make
        // 10, so the third selected pallet gets no reservation.
        EXPECT_EQ(e.Q_ReservaPallet.RecordCount(), 2);
        EXPECT_EQ(e.Q_ReservaPallet.FieldByName("CAMARA_DESCRICAO").AsString(), "CAMARA FRIA");
        // The release acts on the current row, so pallet 11 is located first. Its 6 units become
        // missing again while the 4 of pallet 12 stay reserved.
        ASSERT_TRUE(e.Q_ReservaPallet.Locate("ID_PALLET", 11));
        user.AnswerDialog(forms::mrYes, "Deseja excluir o Pallet da reserva?");
        user.Click(*e.btnExcluiReservaPallet);
        EXPECT_EQ(e.lblFaltamValor->Caption(), "06");
        user.Click(*e.B_Sair);
    });
    // The reservation and the release both last although the editor was left without saving, and
    // the remaining row names the user who made it.
    EXPECT_EQ(Reservas("item_reserva_pallet", "trim_scale(id_pallet) || '|' || trim_scale(quantidade_reservada) || "
                                              "'|' || usuario_reserva"),
              "12|4|DETALHE_GERENTE");
}

TEST_F(ReservasItemDb, BoxesHaveNoLimitAndSelectAllTakesOnlyWhatTheGridShows) {
    // Only two units, fewer than the boxes about to be reserved, so a limit like the one for
    // pallets would show.
    Item("U", 2);
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalheProduto& e) {
        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        user.OnModal<TF_DigitacaoPedidoDetalheReservaCaixa>([&](TF_DigitacaoPedidoDetalheReservaCaixa& c) {
            EXPECT_EQ(c.Q_Selecao.RecordCount(), 15);
            user.Fill(*c.Word_Search, "101");
            // The search text is applied by the Return key, not while typing.
            user.PressKey(*c.Word_Search, forms::VK_RETURN);
            EXPECT_EQ(c.Q_Selecao.RecordCount(), 6);  // boxes 1010 to 1015
            // A second narrowing, this time in the grid itself: of the six boxes found by the
            // search only those on pallet 12 remain in view.
            c.view_Selecao->filter().add("view_SelecaoID_PALLET", grid::FilterOperator::Equal, 12);
            c.view_Selecao->refresh();
            // Select all has to respect both the search and the grid's filter; taking the whole
            // query would reserve six boxes instead of four.
            user.Click(*c.b_SelecionarTodos);
            user.AnswerDialog(forms::mrYes, "Deseja incluir as Caixas selecionados na reserva?");
            user.Click(*c.B_Grava);
        });
        user.Click(*e.btnReservaCaixa);
        // Four boxes are reserved for an item of two units, so the quantity does not cap boxes as
        // it does pallets.
        EXPECT_EQ(e.Q_ReservaCaixa.RecordCount(), 4);
        // Reserving more than the item asks for leaves zero missing, not a negative number.
        EXPECT_EQ(e.lblFaltamValor->Caption(), "0");
        user.Click(*e.B_Sair);
    });
    // The stored ids confirm which boxes were taken, not only how many.
    EXPECT_EQ(Reservas("item_reserva_caixa", "trim_scale(id_lote_entrada)::text"), "10;11;12;13");
}

}  // namespace
