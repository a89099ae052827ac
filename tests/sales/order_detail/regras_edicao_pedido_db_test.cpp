// The order detail's edit rules as tables of final control states after the
// screen is shown, the derived state refreshed on an open screen with its
// title colour, the transfer-order lock, the purchase-order and per-store
// tests, the tab change and the panel heights.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/grid/column.hpp"
#include "sales/order_detail/distribuicao_rede.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Order 501's outgoing invoice 900, with its e-invoice in situation s.
std::string Nota(const std::string& s) {
    // The e-invoice reaches the order in two steps: nota_fiscal points to invoice 900 through
    // sequencial_nota, and nota_saida ties 900 to order 501. Both statements end in a semicolon,
    // so the text can follow another prepared statement. The situation is spliced in unescaped, so
    // pass a plain letter such as A, D or G.
    return "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) VALUES (900, 501);"
           "INSERT INTO zavro_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, situacao, tipo_documento) "
           "VALUES (1, 900, '" + s + "', '1');";
}

// One item line on order 501, 2 units at 10. In the edit rules' table its mere presence locks the
// price table while the item buttons stay on.
const char* const kItem = "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                          "sequencial_produto, tipo_unidade_medida, quantidade, valor_unitario) "
                          "VALUES (1, 501, 1, 'P', 2, 10);";

// Gives each test a full round: prepare the data, log in, open the list, open the detail, look,
// leave without saving and log out. The tests differ only in what they pass to Mostra.
class RegrasEdicaoDb : public DetalhePedidoDb {
protected:
    // Shows order 501 (or a new order) from origin after preparo; olha
    // runs on the shown screen, which is then left without saving.
    void Mostra(const std::string& preparo, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha,
                const std::string& origem = "CA", bool novo = false,
                const std::function<void(ScriptedUser&)>& antes = {},
                const std::string& usuario = detalhepedido::kGerente) {
        // The data goes in before login, so the session, the list and the detail all start from
        // the case's rows.
        if (!preparo.empty()) Executa(preparo);
        Entra(usuario);
        {
            // The braces end the scripted user's life before Sai logs out.
            ScriptedUser user;
            Abre(user);
            lista->origem = origem;
            // The hook runs after the list is open but before the detail is, the last moment to
            // script an answer to a dialog that appears while the detail opens.
            if (antes) antes(user);
            AbreDetalhe(user, novo, [&](TF_DigitacaoPedidoDetalhe& f) {
                olha(f);
                // A callback may have written to fields of the open record. Cancel throws those
                // changes away and Edit returns the table to the editing state that SaiSemGravar
                // would have met without them. A new order is left alone, since Cancel would drop
                // the record being inserted, and so is a table that isn't editing, which Edit
                // would otherwise push into that state.
                if (!novo && data::IsEditing(f.MainTable->State())) {
                    f.MainTable->Cancel();
                    f.MainTable->Edit();
                }
                SaiSemGravar(user, f, novo);
            });
        }
        Sai();
    }

    // A field can be locked in two ways, by being disabled or by being read-only, and it takes
    // typing only when neither applies. Checking Enabled alone would pass a field that is enabled
    // but read-only.
    static bool Editavel(const forms::TDBEdit* e) { return e->Enabled() && !e->ReadOnly.get(); }
};

// ---------------------------------------------------------------- edit rules by state

TEST_F(RegrasEdicaoDb, FinalControlStatesByOriginAndOrderState) {
    // Rows are filled by position, so a new member in the middle shifts every value after it. The
    // eight flags from fechar to mensagem are given in each row; secao comes last with a default,
    // so that only the row expecting true has to name it.
    struct Caso {
        const char* nome;
        const char* origem;
        std::string preparo;
        const char* legenda;     // B_FecharPedido's caption
        bool fechar;             // B_FecharPedido enabled
        bool tabela;             // the price table may be changed
        bool itens;              // the item buttons
        bool grade;              // the item grid
        bool memo;               // the order's observation
        bool grava;              // B_Grava
        bool data_entrega;       // the delivery date field
        bool mensagem;           // exibeMensagem
        bool secao = false;      // the section field and button (never for an existing order the rules reach)
    };
    // Ends in a semicolon because several rows append Nota or another UPDATE to it.
    const std::string fechado = "UPDATE zavro_ven.pedido SET fechado = 1;";
    // Neighbouring rows differ in one fact, to show what it decides. Adding kItem to an open order
    // turns only tabela off. A closed order can be reopened, but with Nota("A") fechar becomes
    // false; with Nota("D") fechar stays false while memo, grava and mensagem turn true. A
    // cancelled order can't be reopened until distribuicao_rede = 1 is added, which changes fechar
    // alone.
    const std::vector<Caso> casos = {
        {"aberto", "CA", "", "&Fechar", true, true, true, true, true, true, true, true},
        {"aberto com item: tabela presa", "CA", kItem, "&Fechar", true, false, true, true, true, true, true, true},
        {"aberto do boletim", "BO", "", "&Fechar", true, true, true, true, true, true, true, true},
        {"outra origem: só consulta", "XX", "", "&Fechar", false, false, false, false, false, false, false, true},
        {"fechado: reabre", "CA", fechado, "&Reabrir", true, false, false, true, false, false, false, false},
        {"fechado e faturado: nem fecha nem reabre", "CA", fechado + Nota("A"), "&Reabrir", false, false, false, true,
         false, false, false, false},
        {"faturado com a NF-e denegada: a observação ainda se grava", "CA", fechado + Nota("D"), "&Reabrir", false,
         false, false, true, true, true, false, true},
        {"cancelado", "CA", "UPDATE zavro_ven.pedido SET situacao = 'C', fechado = 1;", "&Reabrir", false, false,
         false, true, false, false, false, false},
        {"cancelado de distribuição: reabre", "CA",
         "UPDATE zavro_ven.pedido SET situacao = 'C', fechado = 1, distribuicao_rede = 1;", "&Reabrir", true, false,
         false, true, false, false, false, false},
        {"refaturamento fora do boletim: nada muda", "CA",
         "INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, sequencial_pedido) "
         "VALUES (1, 501);",
         "&Fechar", true, true, false, true, true, true, false, false, true},
        // The items' own rules then take adding and deleting from a derived order.
        {"derivado aberto: data de entrega livre, sem fechar nem itens", "CA",
         "UPDATE zavro_ven.pedido SET sequencial_pedido_origem = 400, data_entrega = '2026-03-12';", "&Fechar", false,
         true, false, true, true, true, true, true},
        {"derivado fechado", "CA",
         fechado + "UPDATE zavro_ven.pedido SET sequencial_pedido_origem = 400, data_entrega = '2026-03-12';",
         "&Reabrir", false, false, false, true, false, false, true, false},
    };
    // The cases share one database but each opens its own session and screen, so no control state
    // carries over from one row to the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what the rows' preparo can have changed: the four tables they insert into and the
        // five order columns they update. A new row that touches another column or table needs its
        // reset here, or it leaks into the rows after it.
        Executa("DELETE FROM zavro_ven.item_pedido; DELETE FROM zavro_nfe.nota_fiscal; "
                "DELETE FROM zavro_mat.nota_saida; DELETE FROM zavro_ven.boletim_pedido_refaturado;"
                "UPDATE zavro_ven.pedido SET fechado = 0, situacao = 'A', distribuicao_rede = 0, "
                "sequencial_pedido_origem = NULL, data_entrega = NULL");
        Mostra(c.preparo,
               [&](TF_DigitacaoPedidoDetalhe& f) {
                   // The caption follows the closed flag, not whether the button works: the order
                   // invoiced with situation A shows "&Reabrir" on a disabled button, and the
                   // foreign origin XX shows "&Fechar" on a disabled one.
                   EXPECT_EQ(f.B_FecharPedido->Caption(), c.legenda);
                   EXPECT_EQ(f.B_FecharPedido->Enabled(), c.fechar);
                   EXPECT_EQ(Editavel(f.DBEdit5), c.tabela);
                   EXPECT_EQ(f.B_TabelaPreco->Enabled(), c.tabela);
                   EXPECT_EQ(f.B_Adiciona->Enabled(), c.itens);
                   EXPECT_EQ(f.B_Exclui->Enabled(), c.itens);
                   EXPECT_EQ(f.cxGridItens->Enabled(), c.grade);
                   EXPECT_EQ(f.DBMemo5->Enabled(), c.memo);
                   EXPECT_EQ(f.B_Grava->Enabled(), c.grava);
                   EXPECT_EQ(f.exibeMensagem, c.mensagem);
                   EXPECT_EQ(f.AdrockDBDateTimeEdit1->Enabled(), c.data_entrega);
                   // The box mirrors whether a delivery date is stored. Only the two derived rows
                   // set one, 2026-03-12, so it is checked there and clear in the others, even
                   // where the date field itself is enabled.
                   EXPECT_EQ(f.CheckBox1->Checked(), !f.MainTable->FieldByName("DATA_ENTREGA").IsNull());
                   // Leaving the screen and looking at the payment situation must work in every
                   // state, including the ones that lock everything else.
                   EXPECT_TRUE(f.B_Sair->Enabled());
                   EXPECT_TRUE(f.btnSituacaoPagamento->Enabled());
                   // An existing order never gets its parties back.
                   EXPECT_EQ(Editavel(f.DBEdit9), c.secao);
                   // True only for the order in boletim_pedido_refaturado opened from CA. The
                   // customer and representative buttons below stay off even there.
                   EXPECT_EQ(f.b_secao->Enabled(), c.secao);
                   EXPECT_FALSE(f.B_Cliente->Enabled());
                   EXPECT_FALSE(f.b_representante->Enabled());
               },
               c.origem);
    }
}

// The counterpart of the table above: on a new order the section and the customer can be chosen,
// which an existing order refuses. The representative stays locked because the login is kVendedor
// with filtro_digitacao_pedido set to E. No dialog is scripted, so the antes argument is empty.
TEST_F(RegrasEdicaoDb, ANewOrderGetsItsSectionAndAPlainRepresentativeInTeamModeStaysLocked) {
    Mostra(
        "UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = 'E'",
        [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_TRUE(f.DBEdit9->Enabled());
            EXPECT_TRUE(f.b_secao->Enabled());
            EXPECT_EQ(f.DBEdit9->Color, forms::clWindow);
            EXPECT_TRUE(f.B_Cliente->Enabled());
            EXPECT_TRUE(f.DBEdit1->ReadOnly.get()) << "a salesman types for himself only";
            EXPECT_FALSE(f.b_representante->Enabled());
        },
        "CA", true, {}, detalhepedido::kVendedor);
}

// Box and columns follow different rules. The box needs a customer with cgc_matriz and an order
// that is neither derived nor closed; the store columns only need the order to be open. So the
// derived row expects the box off and the columns writable, and the closed row expects both
// locked.
TEST_F(RegrasEdicaoDb, DistributionBoxAndStoreColumnsFollowTheCustomerAndTheState) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool caixa;
        bool colunas_editaveis;
    };
    const std::vector<Caso> casos = {
        {"cliente sem matriz", "", false, true},
        {"filial de uma matriz", "UPDATE zavro_fin.cliente SET cgc_matriz = '22222222000122'", true, true},
        {"derivado", "UPDATE zavro_fin.cliente SET cgc_matriz = '22222222000122';"
                     "UPDATE zavro_ven.pedido SET sequencial_pedido_origem = 400", false, true},
        {"fechado", "UPDATE zavro_fin.cliente SET cgc_matriz = '22222222000122';"
                    "UPDATE zavro_ven.pedido SET fechado = 1", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts as a distribution order with no head office on the customer. The box is
        // therefore off in the first row although distribuicao_rede is 1.
        Executa("UPDATE zavro_fin.cliente SET cgc_matriz = NULL;"
                "UPDATE zavro_ven.pedido SET fechado = 0, distribuicao_rede = 1, sequencial_pedido_origem = NULL");
        Mostra(c.preparo, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.ckbDistribuicaoRede->Enabled(), c.caixa);
            // Two columns far apart, so a rule that reaches only the first store's column is
            // caught.
            for (int n : {1, 50}) {
                const grid::Column* coluna = f.cxGridDistribuicaoRedeDBBTV->find_column(pedidos::NomeColunaLoja(n));
                // A missing column ends only this callback; Mostra still leaves the screen and
                // logs out.
                ASSERT_NE(coluna, nullptr);
                EXPECT_EQ(coluna->properties.read_only, !c.colunas_editaveis) << n;
            }
        });
    }
}

// The kind is fixed when there is nothing to choose, that is exactly one distinct kind for
// customer 300, or when busca_especie_cobranca_venda is on. None and two or more both leave the
// field free.
TEST_F(RegrasEdicaoDb, PaymentKindIsFreeUnlessTheCustomerHasExactlyOneOwnKindOrTheServerFindsIt) {
    struct Caso {
        const char* nome;
        const char* preparo;
        int especies;
        bool livre;
    };
    const char* uma = "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) "
                      "VALUES (300, 1);";
    // Distinct kinds count, not rows: (300, 1) twice gives 1 and locks the field, while (300, 1)
    // and (300, 2) give 2 and free it. The last row locks it with a count of 0, so the parameter
    // works by itself.
    const std::vector<Caso> casos = {
        {"sem espécie própria", "", 0, true},
        {"exatamente uma", uma, 1, false},
        {"duas", "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) "
                 "VALUES (300, 1), (300, 2);", 2, true},
        {"a mesma duas vezes conta uma", "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, "
                                          "id_especie_cobranca) VALUES (300, 1), (300, 1);", 1, false},
        {"o servidor busca a espécie", "UPDATE zavro_ven.parametros SET busca_especie_cobranca_venda = 1", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("DELETE FROM zavro_fin.especie_cobranca_cliente;"
                "UPDATE zavro_ven.parametros SET busca_especie_cobranca_venda = 0");
        Mostra(c.preparo, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.especie_pagamento_cliente, c.especies);
            EXPECT_EQ(f.DBEdit11->Enabled(), c.livre);
            // The colour has to change with the lock, or a disabled field would still look like
            // one that takes typing.
            EXPECT_EQ(f.DBEdit11->Color, c.livre ? forms::clWindow : forms::clMenu);
            EXPECT_EQ(f.B_EspeciePagamento->Enabled(), c.livre);
        });
    }
}

TEST_F(RegrasEdicaoDb, AnOrderOfATransferOrderOpensReadOnlyWithTheInformation) {
    Mostra(
        "INSERT INTO zavro_pcp.ordem_transferencia (numero_pedido, transf_sequencial_pedido) VALUES (1, 501)",
        [&](TF_DigitacaoPedidoDetalhe& f) {
            // The flag is set while the screen opens, from the ordem_transferencia row whose
            // transf_sequencial_pedido is 501. The order itself is open and comes from CA, so
            // without that row the rules would let it be edited.
            EXPECT_TRUE(f.v_gerado_automatico_ordem_transferencia);
            EXPECT_TRUE(f.DBEdit6->ReadOnly.get());
            EXPECT_TRUE(f.B_Sair->Enabled());
        },
        "CA", false,
        [](ScriptedUser& user) {
            // Scripted through the antes hook because the message comes up during opening, before
            // the checks run.
            user.AnswerDialog(forms::mrOk,
                              "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. "
                              "Somente é permitido visualizar os dados");
        });
}

TEST_F(RegrasEdicaoDb, AFailingReadLeavesTheControlsAsFarAsTheRulesGotAndTheScreenOpens) {
    // The denied e-invoice cannot be read: the closed order is locked and
    // offers to reopen, the observation stays locked and nothing is shown.
    Mostra("UPDATE zavro_ven.pedido SET fechado = 1; ALTER TABLE zavro_nfe.nota_fiscal RENAME TO nota_fiscal_fora",
           [&](TF_DigitacaoPedidoDetalhe& f) {
               // Shows where the rules stopped. Caption, reopening and the read-only fields were
               // settled before the read of nota_fiscal failed; the observation and exibeMensagem
               // depend on that read and keep their locked and false values. Moving the read
               // earlier in the rules would change these results.
               EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
               EXPECT_TRUE(f.B_FecharPedido->Enabled());
               EXPECT_FALSE(f.DBMemo5->Enabled());
               EXPECT_FALSE(f.exibeMensagem);
               EXPECT_TRUE(f.DBEdit6->ReadOnly.get());
               EXPECT_TRUE(f.B_Sair->Enabled());
           });
    // The rename lives in the database and outlasts the screen, so it is undone here; otherwise
    // later statements naming nota_fiscal would fail.
    Executa("ALTER TABLE zavro_nfe.nota_fiscal_fora RENAME TO nota_fiscal");
}

// The refresh is observed through the item query's AfterScroll event. Running the rules on a
// closed or cancelled order must fire it exactly once, and on a fully open order not at all.
TEST_F(RegrasEdicaoDb, TheItemButtonsAreRefreshedForAnOrderTheRulesDoNotFree) {
    struct Caso {
        const char* nome;
        const char* preparo;
        int atualizacoes;
    };
    const std::vector<Caso> casos = {
        {"aberto: tudo livre", "", 0},
        {"fechado", "UPDATE zavro_ven.pedido SET fechado = 1", 1},
        {"cancelado", "UPDATE zavro_ven.pedido SET situacao = 'C'", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE zavro_ven.pedido SET fechado = 0, situacao = 'A'");
        Mostra(c.preparo, [&](TF_DigitacaoPedidoDetalhe& f) {
            int atualizacoes = 0;
            // Hooked only once the screen is shown, so scrolls during opening aren't counted and
            // the number belongs to the single AplicaRegrasEdicao call below.
            f.Q_Item_Pedido.AfterScroll = [&atualizacoes](data::TDataSet&) { ++atualizacoes; };
            f.AplicaRegrasEdicao();
            // The handler holds a reference to the local counter. It must be gone before this
            // callback returns, since a later scroll while the screen closes would write to a dead
            // variable.
            f.Q_Item_Pedido.AfterScroll = nullptr;
            EXPECT_EQ(atualizacoes, c.atualizacoes);
        });
    }
}

// ---------------------------------------------------------------- derived state

TEST_F(RegrasEdicaoDb, RefreshingTheStateWritesItIntoTheHeaderAndColoursTheTitle) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* situacao_ped;
        const char* condicao;
        forms::TColor cor;
    };
    // Item 1 is fully shipped, 2 of 2, and item 2 not at all, 0 of 3. That makes a closed order
    // partly shipped by default. The order is worth 2 x 10 + 3 x 10 = 50, far below the 1000 that
    // some rows set as the minimum.
    const char* itens = "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                        "sequencial_produto, tipo_unidade_medida, quantidade, valor_unitario, expedido, "
                        "quantidade_expedido) VALUES (1, 501, 1, 'P', 2, 10, 1, 2), (2, 501, 1, 'P', 3, 10, 0, 0);";
    // The title and the condition are derived separately. With one of two items shipped, closing
    // gives "Em Expedição" while the condition stays ABERTO. A minimum of 1000 against 50 makes
    // the title "Incompleto", and automatic cutting turns that into "Aprovado" in spite of the
    // shipped item. The rejected order with sequencial_romaneio 7 is titled "Reprovado" but has
    // the condition EXPEDIDO.
    const std::vector<Caso> casos = {
        {"aberto", "", "Incompleto", "ABERTO", forms::clRed},
        {"aprovado, parte expedida", "UPDATE zavro_ven.pedido SET fechado = 1", "Em Expedição", "ABERTO",
         forms::RGB(60, 179, 113)},
        {"aprovado, tudo expedido", "UPDATE zavro_ven.pedido SET fechado = 1; UPDATE zavro_ven.item_pedido SET "
                                    "expedido = 1, quantidade_expedido = quantidade", "Expedido", "ABERTO",
         forms::clGreen},
        {"abaixo do mínimo", "UPDATE zavro_ven.pedido SET fechado = 1; UPDATE zavro_fin.especie_cobranca_repres "
                             "SET pedido_minimo = 1000", "Incompleto", "ABERTO", forms::clRed},
        {"abaixo do mínimo com corte automático",
         "UPDATE zavro_ven.pedido SET fechado = 1; UPDATE zavro_fin.especie_cobranca_repres SET pedido_minimo = 1000;"
         "UPDATE zavro_ven.parametros SET corte_automatico_pedido = 1", "Aprovado", "ABERTO", forms::clBlue},
        {"aguardando, mínimo atingido", "UPDATE zavro_ven.pedido SET fechado = 1, situacao = 'E'", "Pendente",
         "ABERTO", forms::RGB(30, 144, 255)},
        {"faturado com nota", "UPDATE zavro_ven.pedido SET fechado = 1, situacao = 'F';"
                              "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) "
                              "VALUES (900, 501)", "Faturado", "FATURADO", forms::clGray},
        {"cancelado", "UPDATE zavro_ven.pedido SET situacao = 'C', fechado = 1", "Cancelado", "CANCELADO",
         forms::RGB(140, 0, 140)},
        {"reprovado no romaneio", "UPDATE zavro_ven.pedido SET situacao = 'R', fechado = 1, sequencial_romaneio = 7",
         "Reprovado", "EXPEDIDO", forms::RGB(255, 111, 40)},
    };
    Executa(itens);
    // One screen stays open for all rows while the data changes underneath it. What the header and
    // title show after each row can therefore only come from atualizaSituacao.
    Mostra("", [&](TF_DigitacaoPedidoDetalhe& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Items are deleted and inserted again rather than updated, because the row where
            // everything is shipped changes them. Header, minimum and cutting parameter return to
            // values under which the order is open with no minimum.
            Executa("DELETE FROM zavro_ven.item_pedido; DELETE FROM zavro_mat.nota_saida;"
                    "UPDATE zavro_ven.pedido SET fechado = 0, situacao = 'A', sequencial_romaneio = NULL;"
                    "UPDATE zavro_fin.especie_cobranca_repres SET pedido_minimo = NULL;"
                    "UPDATE zavro_ven.parametros SET corte_automatico_pedido = 0;");
            Executa(itens);
            // Tests the first character, so a row with an empty preparo sends no statement.
            if (*c.preparo) Executa(c.preparo);
            f.atualizaSituacao();
            // The derived texts are written into the open record's own fields, so controls bound
            // to them change without the order being loaded again.
            EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_PED").AsString(), c.situacao_ped);
            EXPECT_EQ(f.MainTable->FieldByName("CONDICAO_PEDIDO").AsString(), c.condicao);
            EXPECT_EQ(f.txtSituacaoPedido->Color.get(), c.cor);
            EXPECT_EQ(f.txtSituacaoPedido->Font.Color, forms::clWhite);
        }
        // The refresh runs the edit rules: a cancelled order is not closed.
        Executa("UPDATE zavro_ven.pedido SET situacao = 'C'");
        // Only situacao was changed: the closed flag and the sequencial_romaneio of the last row
        // are still in place.
        f.atualizaSituacao();
        EXPECT_FALSE(f.B_FecharPedido->Enabled());
    });
}

// ---------------------------------------------------------------- purchase order and per-store orders

TEST_F(RegrasEdicaoDb, PurchaseOrderOfADerivedOrderUntilItsInvoiceIsAuthorisedAndPerStoreOrdersOfADistribution) {
    // The last two flags are the results expected of PermiteAlterarPedidoCliente and
    // PossuiPedidosDistribuidos; derivado and distribuicao are inputs set on the open record.
    struct Caso {
        const char* nome;
        const char* preparo;
        bool derivado;
        bool distribuicao;
        bool pedido_cliente;
        bool distribuidos;
    };
    // Order 502 names 501 as its origin, which gives 501 a per-store order of its own.
    const char* filho = "INSERT INTO zavro_ven.pedido (sequencial_pedido, sequencial_pedido_origem) VALUES (502, 501);";
    // The purchase order can change only on a derived order, and only until its invoice is
    // authorised: situation G still allows it, A doesn't. Per-store orders count only when the
    // order is a distribution, has a child and isn't derived itself. The row of the derived order
    // without an invoice has both the child and the distribution flag and still expects false.
    const std::vector<Caso> casos = {
        {"comum", filho, false, true, false, true},
        {"comum sem distribuição", filho, false, false, false, false},
        {"distribuição sem pedidos por loja", "", false, true, false, false},
        {"derivado sem nota", filho, true, true, true, false},
        {"derivado com nota autorizada", "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) "
                                         "VALUES (900, 501); INSERT INTO zavro_nfe.nota_fiscal (id_nota_fiscal, "
                                         "sequencial_nota, situacao, tipo_documento) VALUES (1, 900, 'A', '1');",
         true, false, false, false},
        {"derivado com nota ainda não autorizada",
         "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) VALUES (900, 501);"
         "INSERT INTO zavro_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, situacao, tipo_documento) "
         "VALUES (1, 900, 'G', '1');",
         true, false, true, false},
    };
    Mostra("", [&](TF_DigitacaoPedidoDetalhe& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Removes child order 502 and the invoices but keeps 501, which is open on the screen.
            Executa("DELETE FROM zavro_ven.pedido WHERE sequencial_pedido <> 501; DELETE FROM zavro_nfe.nota_fiscal;"
                    "DELETE FROM zavro_mat.nota_saida;");
            if (*c.preparo) Executa(c.preparo);
            data::TDataSet& p = *f.MainTable;
            // Origin and distribution are set in the open record and never posted, while child
            // orders and invoices are written to the database. The two methods must therefore take
            // the header from the screen's record and the rest from a query. Mostra cancels these
            // edits afterwards.
            if (c.derivado)
                p.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").AsFloat(400);
            else
                p.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").Clear();
            p.FieldByName("DISTRIBUICAO_REDE").AsFloat(c.distribuicao ? 1 : 0);
            EXPECT_EQ(f.PermiteAlterarPedidoCliente(), c.pedido_cliente);
            EXPECT_EQ(f.PossuiPedidosDistribuidos(), c.distribuidos);
        }
    });
}

// Closing the order doesn't lock this field: with an origin and no invoice, the customer's
// purchase order can still be typed although fechado is 1.
TEST_F(RegrasEdicaoDb, ADerivedOrderShowsItsPurchaseOrderFieldWritable) {
    Mostra("UPDATE zavro_ven.pedido SET sequencial_pedido_origem = 400, fechado = 1",
           [&](TF_DigitacaoPedidoDetalhe& f) { EXPECT_TRUE(Editavel(f.DBEdit12)); });
}

// ---------------------------------------------------------------- tabs and panels

TEST_F(RegrasEdicaoDb, TheCommissionTabListsTheEntriesWithTheirSignedTotalAndInvoicedOrdersLockTheirNotes) {
    // Order 501 has a credit of 30 and a debit of 10, so the signed total is 30 - 10 = 20; adding
    // without the sign would give 40. The entry of 50 belongs to order 777 and must affect neither
    // the count of 2 nor the total. The invoicing date is what locks the notes checked at the end.
    Executa(R"SQL(
INSERT INTO zavro_fin.especie_comissao (sequencial_especie_comissao, nome) VALUES (1, 'VENDA');
INSERT INTO zavro_fin.conta_corrente_agente (sequencial_pedido, sequencial_especie_comissao, data_criacao, operacao,
                                             valor_base, aliquota_comissao, valor) VALUES
  (501, 1, '2026-03-06', 'C', 1000, 3, 30), (501, 1, '2026-03-07', 'D', 1000, 1, 10),
  (777, 1, '2026-03-07', 'C', 1000, 5, 50);
UPDATE zavro_ven.pedido SET data_faturamento = '2026-03-09';
)SQL");
    Mostra("", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.PageControl1->SetActivePage(f.tabComissao);
        // The handler is called directly after the page is set, and the commission query must be
        // open once it returns.
        f.PageControl1Change(f.PageControl1);
        ASSERT_TRUE(f.Q_ItemComissao.Active());
        EXPECT_EQ(f.Q_ItemComissao.RecordCount(), 2);
        EXPECT_EQ(f.Q_ItemComissao.FieldByName("NOME").AsString(), "VENDA");
        // The total over both entries is read from the current row, so each record carries the sum
        // beside its own value.
        EXPECT_DOUBLE_EQ(f.Q_ItemComissao.FieldByName("VALOR_COMISSAO_TOTAL").AsFloat(), 20);
        EXPECT_FALSE(f.DBMemo5->Enabled());
        EXPECT_FALSE(f.DBMemo2->Enabled());
    });
}

TEST_F(RegrasEdicaoDb, PanelHeightsAreTheSumsOfTheirVisibleParts) {
    Mostra("", [&](TF_DigitacaoPedidoDetalhe& f) {
        // Both parts are taken from the live form, so the test holds when the layout's own heights
        // change.
        const int base = f.Panel4->Height() + f.pnlDataEntrega->Height();
        // The two optional parts are hidden first, so that the first measurement doesn't depend on
        // how the order opened.
        f.pnlNotaDevolucao->SetVisible(false);
        f.gbConsultaSefaz->SetVisible(false);
        f.AjustaAlturaPaineis();
        EXPECT_EQ(f.Panel_Categoria_Tabela_Condi_Esp->Height(), base);
        f.gbConsultaSefaz->SetVisible(true);
        f.AjustaAlturaPaineis();
        // The Sefaz box brings a minimum height of 170 and isn't added to the sum. With a base of
        // 120, for example, the panel would be 170 high; with 200 it would stay at 200.
        EXPECT_EQ(f.Panel_Categoria_Tabela_Condi_Esp->Height(), std::max(base, 170));
        // The return invoice panel does add its height, and the floor of 170 applies to the
        // enlarged sum because the Sefaz box is still visible.
        f.pnlNotaDevolucao->SetVisible(true);
        f.AjustaAlturaPaineis();
        EXPECT_EQ(f.Panel_Categoria_Tabela_Condi_Esp->Height(),
                  std::max(base + f.pnlNotaDevolucao->Height(), 170));
        const auto* abaixo = dynamic_cast<const forms::TControl*>(f.FindComponent("Panel_Abaixo_DbEdits"));
        ASSERT_NE(abaixo, nullptr);
        // The outer panel is the sum of its visible children, and one of them is the panel just
        // resized. AjustaAlturaPaineis has to settle the inner height first, or the outer sum
        // would use the old one.
        int soma = 0;
        // The casts give the list a single element type; panels of different classes wouldn't
        // deduce one.
        for (const forms::TControl* p : {static_cast<forms::TControl*>(f.Panel7),
                                         static_cast<forms::TControl*>(f.Panel_Agente_Cliente),
                                         static_cast<forms::TControl*>(f.Panel_EquipeVenda),
                                         static_cast<forms::TControl*>(f.Panel_AgenteCliente),
                                         static_cast<forms::TControl*>(f.Panel_Secao),
                                         static_cast<forms::TControl*>(f.Panel_Categoria_Tabela_Condi_Esp)})
            if (p->Visible()) soma += p->Height();
        EXPECT_EQ(abaixo->Height(), soma);
    });
}

}  // namespace
