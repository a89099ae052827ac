// Item cuts from the order detail: the cut dialog (its refusals, what a cut
// writes, units and weights), the lots check before it, and the customer's
// cut list (what it lists, the filter, ticking, discarding and reclaiming
// into the open order, the limits before a reclaim).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cortes_produto_fixture.hpp"
#include "platform/forms/blocks/rule_chain.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using detalhepedido::ItemCortado;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoCorteProduto;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoListaCortesProdutos;

// Runs item cuts end to end: a test opens order 501, scripts the cut dialog or the cut list
// through OnModal, clicks the button that opens it, and then compares rows read straight from the
// database. Handlers and dialog answers are queued before the click that needs them, because the
// modal runs inside that click. Cutting moves quantity from an item into its cut; reclaiming
// brings back what is pending, as far as stock allows. The text helpers turn an item or a grid
// into one comparable value.
class CortesProdutoDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        detalhepedido::CarregaCortes();
    }

    // Order 501 opened for a change as the manager; olha runs on the screen.
    void Altera(ScriptedUser& user, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        Entra();
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            olha(f);
            // The order is left without being saved, so what a test reads after Altera was written
            // by the cut dialogs themselves and not by the order's own save.
            SaiSemGravar(user, f, false);
        });
    }

    // Item `item`: quantity|cut|reclaimed|shipped|who|why|cut today.
    static std::string Corte(int item) {
        // In SQL a null operand makes the whole concatenation null, hence the COALESCE on the
        // nullable columns. The "-" also keeps null apart from 0: an item never cut reads
        // "3|-|-|0|-|-|-". trim_scale drops trailing zeros, so 12.500 reads 12.5.
        return Valor("SELECT trim_scale(quantidade) || '|' || "
                     "COALESCE(CAST(trim_scale(quantidade_corte) AS text), '-') || '|' || "
                     "COALESCE(CAST(trim_scale(quantidade_resgatada) AS text), '-') || '|' || "
                     "COALESCE(CAST(expedido AS text), '-') || '|' || COALESCE(usuario_corte, '-') || '|' || "
                     "COALESCE(justificativa_corte, '-') || '|' || "
                     "COALESCE(CAST(date_trunc('day', data_corte) = date_trunc('day', localtimestamp(0)) AS text), '-') "
                     "FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = " +
                     std::to_string(item));
    }

    // Fills both fields again on each call, so it can be repeated in the same open dialog after a
    // refusal. A caller expecting a refusal must queue its answer first, since the message comes
    // up during the click.
    static void Corta(ScriptedUser& user, TF_DigitacaoPedidoCorteProduto& d, const std::string& quantidade,
                      const std::string& justificativa) {
        user.Fill(*d.nedtQtdeCortar, quantidade);
        user.Fill(*d.mmJustificativa, justificativa);
        user.Click(*d.btnCortarProduto);
    }

    // The pending list's items in display order, "*" after a ticked one.
    static std::vector<std::string> Itens(grid::TableView& v) {
        std::vector<std::string> itens;
        for (int r = 0; r < v.row_count(); ++r) {
            // The row's position on screen is not its record number: the view sorts, and
            // record_index leads back to the data.
            const int rec = v.row(r).record_index;
            // A view without a FLAG field gives an empty flag and so no "*", which lets the same
            // helper read the discarded list. Asking for the field's index first avoids reading a
            // value that is not there.
            const rtl::Variant flag = v.field_index("FLAG") >= 0 ? v.value(rec, "FLAG") : rtl::Variant();
            itens.push_back(rtl::VarToStr(v.value(rec, "SEQUENCIAL_ITEM_PEDIDO")) +
                            (rtl::VarToStr(flag) == "1" ? "*" : ""));
        }
        return itens;
    }

    static void Marca(ScriptedUser& user, TF_DigitacaoPedidoListaCortesProdutos& d, const std::string& item) {
        grid::TableView& v = *d.cxGridPendentesDBBTV;
        for (int r = 0; r < v.row_count(); ++r)
            if (rtl::VarToStr(v.value(v.row(r).record_index, "SEQUENCIAL_ITEM_PEDIDO")) == item) {
                // The click takes the display row r, while the comparison above needed the record
                // index. Returning right after it keeps the tick to a single click.
                user.Do(d.cxGridPendentes, [&] { d.cxGridPendentes->UserClickCell(r, *d.cxGridPendentesDBBTVFLAG); });
                return;
            }
        // This failure is not fatal, so the modal's script goes on and still reaches the click
        // that closes the list.
        ADD_FAILURE() << "item " << item << " not listed";
    }

    // Cuts of the customer 300 and of another customer (see the fixture):
    // 11 (order 502, 5.1 kg of P1), 12 (order 501, 6 units of PICANHA),
    // 13 (order 502, ALCATRA, no stock), 14 (product without a balance),
    // 15 (customer 399), 16 (discarded), 17 (wholly reclaimed).
    static void CarregaLista() {
        // The arguments after the item are order, product, unit, quantity cut, average weight per
        // box and price; the last two, where given, add columns and their values. Item 12 becomes
        // a third item of order 501 beside 1 and 2. Items 16 and 17 carry a reclaimed quantity
        // from the start, which the limits test counts on.
        Executa(ItemCortado(11, 502, 1, "P", "5.1", "2.5", "20") + ItemCortado(12, 501, 2, "U", "6", "2", "18") +
                ItemCortado(13, 502, 3, "P", "1", "1", "30") + ItemCortado(14, 502, 4, "P", "1", "1", "30") +
                ItemCortado(15, 503, 1, "P", "1", "2.5", "20") +
                ItemCortado(16, 502, 1, "P", "2", "2.5", "20", ", data_descarte, usuario_descarte",
                            ", '2026-03-04 09:00', 'OUTRO'") +
                "UPDATE zavro_ven.item_pedido SET quantidade_resgatada = 2 WHERE sequencial_item_pedido = 16;" +
                ItemCortado(17, 502, 2, "U", "2", "2", "18") +
                "UPDATE zavro_ven.item_pedido SET quantidade_resgatada = 2 WHERE sequencial_item_pedido = 17;");
    }
};

// ---------------------------------------------------------------- the cut dialog

TEST(CortaProdutoRegras, EachStepRefusesItsCaseAndAnExactRemainderIsAllowed) {
    using pedidos::CorteItem;
    struct Caso {
        CorteItem corte;
        // A pointer to one step of the rule chain. Running a step alone shows that the refusal is
        // its own and not that of an earlier step.
        forms::rules::Outcome (*passo)(CorteItem&);
        bool recusa;
    };
    // The values after the null pointer are the quantity to cut, the reason, the quantity ordered
    // and the quantity already cut. The pointer is null in all rows, so these three steps must
    // decide from the values alone. Refusing 0.201 of 0.3 - 0.1 keeps the rounding tolerance below
    // 0.001, the finest step a weight can be typed in.
    const Caso casos[] = {
        {{nullptr, 0, "X", 3, 0}, pedidos::QuantidadePositiva, true},
        {{nullptr, -1, "X", 3, 0}, pedidos::QuantidadePositiva, true},
        {{nullptr, 0.001, "X", 3, 0}, pedidos::QuantidadePositiva, false},
        {{nullptr, 1, "", 3, 0}, pedidos::JustificativaPreenchida, true},
        {{nullptr, 1, "   ", 3, 0}, pedidos::JustificativaPreenchida, true},
        {{nullptr, 1, "FALTA", 3, 0}, pedidos::JustificativaPreenchida, false},
        {{nullptr, 0.2, "X", 0.3, 0.1}, pedidos::CabeNoOriginal, false},  // 0.3 - 0.1 is below 0.2 in binary
        {{nullptr, 0.201, "X", 0.3, 0.1}, pedidos::CabeNoOriginal, true},
        {{nullptr, 3, "X", 3, 0}, pedidos::CabeNoOriginal, false},
        {{nullptr, 4, "X", 3, 0}, pedidos::CabeNoOriginal, true},
    };
    for (const Caso& c : casos) {
        // The steps take a non-const reference, so each row is copied before it is passed.
        CorteItem corte = c.corte;
        EXPECT_EQ(c.passo(corte).stops(), c.recusa) << corte.valor << " of " << corte.pedida << " - " << corte.cortada
                                                    << " '" << corte.justificativa << "'";
    }
}

TEST_F(CortesProdutoDb, AUnitItemIsCutAfterTheRefusalsAndTheCutRecordsWhoWhenAndWhy) {
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.btnCortarProdutoPedido->Enabled());
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(2.0)));
        // Registered before the button is clicked below: the click opens the dialog and this
        // script runs while it is open.
        user.OnModal<TF_DigitacaoPedidoCorteProduto>([&](TF_DigitacaoPedidoCorteProduto& d) {
            EXPECT_EQ(d.nedtQtdeCortar->Decimals(), 0);
            EXPECT_EQ(d.lblUnidadeOriginal->Text(), "UNIDADE");
            EXPECT_EQ(d.dbtNome->Text(), "PICANHA");
            struct Recusa {
                const char* quantidade;
                const char* justificativa;
                const char* mensagem;
            };
            // Each row breaks one rule and keeps the other two, so its message can come only from
            // that rule. The last asks for 4 of an item with 3.
            for (const Recusa& r : {Recusa{"0", "FALTA", pedidos::kQuantidadeCortarZero},
                                    Recusa{"1", "", pedidos::kJustificativaVazia},
                                    Recusa{"4", "FALTA", pedidos::kCorteMaiorQueOriginal}}) {
                user.AnswerDialog(forms::mrOk, r.mensagem);
                Corta(user, d, r.quantidade, r.justificativa);
                EXPECT_EQ(user.LastDialog().text, r.mensagem);
            }
            EXPECT_EQ(Corte(2), "3|-|-|0|-|-|-") << "a refusal writes nothing";
            // No exit click follows: the accepted cut has to end the dialog by itself, unlike the
            // three refusals before it.
            Corta(user, d, "3", "FALTA DE PICANHA");
        });
        user.Click(*f.btnCortarProdutoPedido);
        // The reclaimed quantity turns from null into 0 with the first cut, and the shipped mark
        // is set because nothing of the item is left to ship.
        EXPECT_EQ(Corte(2), "0|3|0|1|DETALHE_GERENTE|FALTA DE PICANHA|true")
            << "the whole remainder cut: nothing left, shipped";
        // The items were read again after the cut, so the record is located anew before its fields
        // are checked.
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(2.0)));
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("QUANTIDADE_CORTE").AsFloat(), 3) << "the items were read again";
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("QUANTIDADE").DisplayFormat, "") << "the detail's formats given back";
    });
}

TEST_F(CortesProdutoDb, AWeightItemTakesKilogramsAndAFurtherCutAddsUpAndStartsTheReclaimAgain) {
    // The quantity was lowered below the ordered one; part of an earlier cut
    // came back.
    Executa("UPDATE zavro_ven.item_pedido SET quantidade = 2, quantidade_corte = 5, quantidade_resgatada = 2 "
            "WHERE sequencial_item_pedido = 1");
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(1.0)));
        user.OnModal<TF_DigitacaoPedidoCorteProduto>([&](TF_DigitacaoPedidoCorteProduto& d) {
            EXPECT_EQ(d.nedtQtdeCortar->Decimals(), 3);
            EXPECT_EQ(d.lblUnidadeCorte->Text(), "QUILOS");
            EXPECT_EQ(d.dbtQuantidadeOriginal->Text(), "12,500");
            // The limit is the ordered quantity less what was already cut, 12.5 - 5 = 7.5, and not
            // the 2 still on the item. So 7.501 is refused and 7.5 accepted; decimals are typed
            // with a comma, as the dialog shows them.
            user.AnswerDialog(forms::mrOk, pedidos::kCorteMaiorQueOriginal);
            Corta(user, d, "7,501", "PESO");
            Corta(user, d, "7,5", "PESO");
        });
        user.Click(*f.btnCortarProdutoPedido);
    });
    // The cut becomes 5 + 7.5 = 12.5. The quantity would be 2 - 7.5 = -5.5 and is held at 0, and
    // the 2 reclaimed earlier goes back to 0.
    EXPECT_EQ(Corte(1), "0|12.5|0|1|DETALHE_GERENTE|PESO|true")
        << "a cut above the quantity left leaves 0; the reclaim starts again";
}

TEST_F(CortesProdutoDb, AnItemWithAnyLotIsNotCut) {
    // The lot is not marked as shipped (expedido 0), yet its mere existence is enough to block the
    // cut.
    Executa("INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, expedido) "
            "VALUES (1, 2, 0);");
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(2.0)));
        // The item's buttons already follow its lots; the check itself
        // refuses whatever reaches it.
        EXPECT_FALSE(f.btnCortarProdutoPedido->Enabled());
        user.AnswerDialog(forms::mrOk, "encontra-se em expedição");
        // Called directly because the disabled button cannot be clicked. The argument is the item
        // number, 2, while the message names the product by its code, 10.
        EXPECT_FALSE(f.VerificaItemEmExpedicao(2));
        EXPECT_EQ(user.LastDialog().text,
                  "ATENÇÃO: O produto 10 - PICANHA encontra-se em expedição! Não será possível realizar o corte de "
                  "produtos.");
    });
    // back() on an empty list is undefined, so empty() has to be tested first. The check proves
    // that the last form opened was not the cut dialog.
    EXPECT_TRUE(user.ModalForms().empty() ||
                user.ModalForms().back() != TF_DigitacaoPedidoCorteProduto::StaticClassName);
    EXPECT_EQ(Corte(2), "3|-|-|0|-|-|-");
}

// ---------------------------------------------------------------- the cut list

TEST_F(CortesProdutoDb, TheListShowsTheCustomersPendingAndDiscardedCutsInBothUnitsAndTheFilterNarrowsThem) {
    CarregaLista();
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            // Sorted as text, code 10 (item 12) would come before code 2 (item 13); the numeric
            // order puts it last.
            EXPECT_EQ(Itens(*d.cxGridPendentesDBBTV), (std::vector<std::string>{"11", "13", "12"}))
                << "by product code as a number (P1, 2, 10); no stock row, other customer, discarded and "
                   "reclaimed cuts left out";
            ASSERT_TRUE(d.Q_Pendentes.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(11.0)));
            // Reads the text as displayed, so the expectations below cover the number formats as
            // well as the values.
            const auto campo = [&](const char* nome) { return d.Q_Pendentes.FieldByName(nome).DisplayText(); };
            // A weight item is priced by the kilogram and not by its boxes: 5.1 x 20 = 102.
            EXPECT_EQ(campo("QTDE_CORTE") + "|" + campo("PESO_CORTE") + "|" + campo("CODIGO_UNIDADE_MEDIDO") + "|" +
                          campo("VALOR_TOTAL_ITEM") + "|" + campo("DISPONIVEL_CAIXA") + "|" + campo("DISPONIVEL_PESO"),
                      "3|5,100|KG|102,00|10|25,000")
                << "5.1 kg at 2.5 kg a box is 3 boxes (rounded up)";
            ASSERT_TRUE(d.Q_Pendentes.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(12.0)));
            // A unit item is worked out the other way round: 6 units at 2 kg each give 12 kg, and
            // the price counts units, 6 x 18 = 108.
            EXPECT_EQ(campo("QTDE_CORTE") + "|" + campo("PESO_CORTE") + "|" + campo("CODIGO_UNIDADE_MEDIDO") + "|" +
                          campo("VALOR_TOTAL_ITEM"),
                      "6|12,000|UN|108,00");
            EXPECT_EQ(d.cxGridPendentesDBBTV->footer_text(0), "10") << "boxes cut: 3 + 1 + 6";
            EXPECT_EQ(Itens(*d.cxGridDescartadosDBBTV), std::vector<std::string>{"16"});
            EXPECT_TRUE(d.btnRecuperar->Enabled());
            EXPECT_TRUE(d.btnSelecionarTodos->Enabled());

            // The filter applies to both tabs. Item 12 is the one pending cut in order 501, and
            // the discarded item 16 belongs to order 502, so the second list empties.
            user.Pick(*d.rdgTipoFiltro, pedidos::kFiltroMeuPedido);
            EXPECT_EQ(Itens(*d.cxGridPendentesDBBTV), std::vector<std::string>{"12"});
            EXPECT_TRUE(Itens(*d.cxGridDescartadosDBBTV).empty());

            // Reclaiming 6 of 6 leaves item 12 with nothing pending. The change is made behind the
            // open list, which must read the rows again to notice it.
            Executa("UPDATE zavro_ven.item_pedido SET quantidade_resgatada = 6 WHERE sequencial_item_pedido = 12");
            // The list already stands on kFiltroMeuPedido, so the test moves away and back to have
            // the filter applied afresh.
            user.Pick(*d.rdgTipoFiltro, pedidos::kFiltroTodos);
            user.Pick(*d.rdgTipoFiltro, pedidos::kFiltroMeuPedido);
            EXPECT_TRUE(Itens(*d.cxGridPendentesDBBTV).empty());
            EXPECT_FALSE(d.btnRecuperar->Enabled());
            EXPECT_FALSE(d.btnDescartar->Enabled());
            EXPECT_FALSE(d.btnSelecionarTodos->Enabled());
            user.Click(*d.B_Sair);
        });
        user.Click(*f.btnListaCortesProdutos);
    });
}

TEST_F(CortesProdutoDb, TheTickButtonsSetClearAndInvertEveryRow) {
    CarregaLista();
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            grid::TableView& v = *d.cxGridPendentesDBBTV;
            // Starting from one ticked row out of three gives the inversion both kinds of row to
            // work on.
            Marca(user, d, "13");
            EXPECT_EQ(Itens(v), (std::vector<std::string>{"11", "13*", "12"}));
            user.Click(*d.btnInverterSelecao);
            EXPECT_EQ(Itens(v), (std::vector<std::string>{"11*", "13", "12*"}));
            // Run on a mixed selection, so a button that merely toggled the rows would leave 13
            // ticked and clear the others.
            user.Click(*d.btnSelecionarTodos);
            EXPECT_EQ(Itens(v), (std::vector<std::string>{"11*", "13*", "12*"}));
            user.Click(*d.btnDesmarcarTodos);
            EXPECT_EQ(Itens(v), (std::vector<std::string>{"11", "13", "12"}));
            user.Click(*d.B_Sair);
        });
        user.Click(*f.btnListaCortesProdutos);
    });
}

TEST_F(CortesProdutoDb, DiscardingAsksFirstAndMovesTheTickedCutsToTheDiscardedTab) {
    CarregaLista();
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            // With nothing ticked the user gets a notice and not the question, so no confirmation
            // is queued here.
            user.AnswerDialog(forms::mrOk, pedidos::kSemItensDescarte);
            user.Click(*d.btnDescartar);
            EXPECT_EQ(user.LastDialog().text, pedidos::kSemItensDescarte);

            Marca(user, d, "11");
            user.AnswerDialog(forms::mrNo, pedidos::kConfirmaDescarte);
            user.Click(*d.btnDescartar);
            // The one row is item 16, discarded in the seed data; answering no adds none.
            EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE data_descarte IS NOT NULL"), "1");

            user.AnswerDialog(forms::mrYes, pedidos::kConfirmaDescarte);
            // Item 11 is not ticked again, so its tick has to survive the refused question.
            user.Click(*d.btnDescartar);
            EXPECT_EQ(Itens(*d.cxGridPendentesDBBTV), (std::vector<std::string>{"13", "12"}));
            EXPECT_EQ(Itens(*d.cxGridDescartadosDBBTV), (std::vector<std::string>{"11", "16"}))
                << "latest discard first within the product";
            user.Click(*d.B_Sair);
        });
        user.Click(*f.btnListaCortesProdutos);
    });
    // Checked in the database after the order was left without saving: the discard is stored at
    // once, with its user and day.
    EXPECT_EQ(Valor("SELECT usuario_descarte || '|' || CAST(date_trunc('day', data_descarte) = "
                    "date_trunc('day', localtimestamp(0)) AS text) FROM zavro_ven.item_pedido "
                    "WHERE sequencial_item_pedido = 11"),
              "DETALHE_GERENTE|true");
}

TEST_F(CortesProdutoDb, ReclaimingPutsTheTickedCutsWithStockIntoTheOpenOrder) {
    CarregaLista();
    // The order's only PICANHA left is the cut item 12 (cut to nothing): the
    // reclaimed boxes go back to it.
    Executa("DELETE FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = 2");
    detalhepedido::LimitesDeTeste limites;
    std::vector<double> valores;
    // Stands in for the credit check: it records the value asked about and returns false, meaning
    // the limit is not exceeded, so the reclaim goes on.
    pedidos::RespostasLimites().UltrapassouLimiteCredito = [&](TF_DigitacaoPedidoDetalhe&, double valor, bool item) {
        EXPECT_TRUE(item);
        valores.push_back(valor);
        return false;
    };
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            // This also ticks item 13, which has no stock. It must be passed over without holding
            // back the other two.
            user.Click(*d.btnSelecionarTodos);
            user.Click(*d.btnRecuperar);
        });
        user.Click(*f.btnListaCortesProdutos);
        // The order now holds items 1 and 12. The reclaimed goods went into these rows, and no new
        // ones were added.
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 2) << "the items were read again";
    });
    // The limit is asked once for the whole selection. Item 12 counts with its full 6 x 18 = 108,
    // although stock lets only 4 of its units come back.
    EXPECT_EQ(valores, std::vector<double>{210}) << "102 + 108; the cut without stock adds nothing";
    // 12.5 already on the item plus the 5.1 kg of cut 11.
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade) FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = 1"),
              "17.6")
        << "the weight item of the same product takes the kilograms";
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade) || '|' || trim_scale(quantidade_original) || '|' || "
                    "tipo_unidade_medida || '|' || trim_scale(valor_unitario) || '|' || modo_embarque "
                    "FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501 AND sequencial_produto = 2"),
              "4|6|U|18|L")
        << "the 4 boxes in stock of the 6 cut come back to the cut item of the order; the rest waits";
    // The reclaimed quantity is counted in boxes even for a weight cut, so cut 11 shows 3 and not
    // 5.1.
    EXPECT_EQ(Valor("SELECT string_agg(sequencial_item_pedido || ':' || COALESCE(CAST(trim_scale(quantidade_resgatada) "
                    "AS text), '-') || ':' || CAST(zavro_ven.pkg_corte_item_pedido__pendente(quantidade_corte, "
                    "v.qtde_corte, quantidade_resgatada, data_descarte, usuario_descarte) AS text), ',' "
                    "ORDER BY sequencial_item_pedido) "
                    "FROM zavro_ven.item_pedido CROSS JOIN LATERAL zavro_ven.pkg_corte_item_pedido__valores_corte("
                    "quantidade_corte, tipo_unidade_medida, peso_medio_estoque) v WHERE sequencial_item_pedido "
                    "IN (11, 12, 13)"),
              "11:3:false,12:4:true,13:0:true")
        << "the weight cut is wholly back (3 boxes); only the 4 boxes in stock of the 6 count";
}

// Each reclaim brings what of the cut is still pending, as far as the stock
// covers it: a 10-unit cut with 4 boxes in stock comes back 4, 4 and 2, and
// a cut wholly back brings nothing more. A weight cut comes back by its
// share of the kilograms, adding up to the whole cut.
TEST_F(CortesProdutoDb, AReclaimBringsOnlyWhatIsStillPendingOfTheCut) {
    // 18: 10 units of PICANHA (4 boxes in stock); 19: 7.5 kg of P1 at 2.5 kg
    // a box (3 boxes) with 2 boxes in stock.
    Executa(ItemCortado(18, 502, 2, "U", "10", "2", "18") + ItemCortado(19, 502, 1, "P", "7.5", "2.5", "20") +
            "UPDATE zavro_mat.saldo_estoque SET quantidade = 2, peso = 5 WHERE sequencial_produto = 1;"
            "DELETE FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501;"
            "INSERT INTO zavro.clausula_in (chave, numero) VALUES (19, 18), (19, 19)");
    // Shows both sides in one text: quantity@product for the order, then boxes reclaimed and still
    // pending for cuts 18 and 19. The order's items were deleted beforehand, so its quantities
    // come from the reclaims alone.
    const auto estado = [] {
        return Valor("SELECT string_agg(trim_scale(quantidade) || '@' || sequencial_produto, ',' "
                     "ORDER BY sequencial_produto) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501") +
               " | " +
               Valor("SELECT string_agg(trim_scale(quantidade_resgatada) || ':' || "
                     "CAST(zavro_ven.pkg_corte_item_pedido__pendente(quantidade_corte, v.qtde_corte, "
                     "quantidade_resgatada, data_descarte, usuario_descarte) AS text), ',' "
                     "ORDER BY sequencial_item_pedido) FROM zavro_ven.item_pedido CROSS JOIN LATERAL "
                     "zavro_ven.pkg_corte_item_pedido__valores_corte(quantidade_corte, tipo_unidade_medida, "
                     "peso_medio_estoque) v WHERE sequencial_item_pedido IN (18, 19)");
    };
    // resgatados is the number of cuts that gave something back, not of boxes. Cut 19 brings 2 of
    // its 3 boxes first, 7.5 x 2/3 = 5 kg, then the last box with the remaining 2.5 kg.
    const struct {
        const char* resgatados;
        const char* depois;
    } passos[] = {
        {"2", "5@1,4@2 | 4:true,2:true"},
        {"2", "7.5@1,8@2 | 8:true,3:false"},
        {"1", "7.5@1,10@2 | 10:false,3:false"},
        {"0", "7.5@1,10@2 | 10:false,3:false"},
    };
    // The passes build on each other and must keep this order. The stock balance stays as seeded
    // between them, so the same 4 boxes cover 4, then 4, then the last 2 units of cut 18.
    for (const auto& p : passos) {
        SCOPED_TRACE(p.depois);
        EXPECT_EQ(Valor("SELECT zavro_ven.pkg_corte_item_pedido__resgata(501)"), p.resgatados);
        EXPECT_EQ(estado(), p.depois);
    }
}

TEST_F(CortesProdutoDb, TickedCutsWithoutStockReclaimNothingYetTheListCloses) {
    CarregaLista();
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            Marca(user, d, "13");
            user.Click(*d.btnRecuperar);
        });
        user.Click(*f.btnListaCortesProdutos);
    });
    // A choice without stock is passed over silently: neither a limit message nor the one for an
    // empty choice appears.
    EXPECT_EQ(user.Dialogs().size(), 0u);
    // The three are items 1, 2 and the cut item 12, so no row was added for item 13.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"), "3");
    EXPECT_EQ(Valor("SELECT trim_scale(quantidade_resgatada) FROM zavro_ven.item_pedido "
                    "WHERE sequencial_item_pedido = 13"),
              "0");
}

TEST_F(CortesProdutoDb, TheLimitsComeBeforeTheEmptyChoiceAndARefusalWritesNothing) {
    CarregaLista();
    detalhepedido::LimitesDeTeste limites;
    std::vector<std::string> perguntas;
    // The callbacks capture these answers by reference, so the loop below changes them without
    // installing new callbacks.
    bool credito = false, pedido = false, dia = false;
    pedidos::RespostasLimites() = {
        .UltrapassouLimiteCredito = [&](TF_DigitacaoPedidoDetalhe&, double v, bool) {
            // The value is cut to a whole number so that the recorded question stays easy to
            // compare.
            perguntas.push_back("credito " + std::to_string(static_cast<int>(v)));
            return credito;
        },
        .UltrapassouLimitePedido = [&](TF_DigitacaoPedidoDetalhe&, double) {
            perguntas.push_back("pedido");
            return pedido;
        },
        .UltrapassouLimiteDia = [&](TF_DigitacaoPedidoDetalhe&, double) {
            perguntas.push_back("dia");
            return dia;
        },
    };
    ScriptedUser user;
    Altera(user, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoListaCortesProdutos>([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            user.AnswerDialog(forms::mrOk, pedidos::kSemItensRecuperar);
            user.Click(*d.btnRecuperar);
            // The limits are asked even with nothing ticked, for a value of 0, and the notice
            // about the empty choice comes after they pass.
            EXPECT_EQ(perguntas, (std::vector<std::string>{"credito 0", "pedido"}));

            struct Caso {
                bool credito, pedido, dia;
                const char* tipo_limite;
                const char* mensagem;
            };
            Marca(user, d, "12");
            // The first row fails on credit before the other limits matter. In the third the order
            // limit would be exceeded too, yet the day's message is expected: the customer's limit
            // type D selects the day limit in place of the order limit.
            for (const Caso& c : {Caso{true, false, false, "P", pedidos::kLimiteCreditoUltrapassado},
                                  Caso{false, true, false, "P", pedidos::kLimitePedidoUltrapassado},
                                  Caso{false, true, true, "D", pedidos::kLimiteDiaUltrapassado}}) {
                credito = c.credito;
                pedido = c.pedido;
                dia = c.dia;
                // The type is changed while the list is open, so it has to be read at the time of
                // the click.
                Executa(std::string("UPDATE zavro_fin.cliente SET tipo_limite_pedido = '") + c.tipo_limite +
                        "' WHERE codigo_cliente = 300");
                user.AnswerDialog(forms::mrOk, c.mensagem);
                user.Click(*d.btnRecuperar);
                EXPECT_EQ(user.LastDialog().caption, ".:: Advertência ::.");
            }
            // Entries 0 and 1 came from the empty choice, so 2 is the first question for the
            // ticked item 12: 6 x 18 = 108.
            EXPECT_EQ(perguntas.at(2), "credito 108");
            EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE quantidade_resgatada > 0"), "2")
                << "only the fixture's reclaimed cuts";
            // A refusal keeps the list open, so it is closed here by hand.
            user.Click(*d.B_Sair);
        });
        user.Click(*f.btnListaCortesProdutos);
    });
}

}  // namespace
