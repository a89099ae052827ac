// The order detail's commercial header fields on order 501: the price table,
// payment terms and payment kind codes found, not found and refused with
// their messages, the searches, the payment terms locked by items, the
// default payment kind, the discounts tab, the registry switch by category
// and the registry-check release with its rights.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/forms/u_login_confirmacao.hpp"
#include "core/forms/u_motivo_sintegra.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "detalhe_pedido_fixture.hpp"
#include "tabelas_bloqueadas_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/grid/column.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "tests/core/conexao_papel.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Tables 2 (the representative's, per product mix), 3 (nobody's), 5 (the
// representative's, of company 2) and 6 (listing terms 2 only, for the
// customer's own use), besides the blocked and unblocked tables the
// header's save is tried on (tabelas_bloqueadas_fixture.hpp). Terms 2, 3
// and 4 (codes 12, 13 and 14): 2 and 3 have instalments and are authorised
// for the customer's situation; 4 has instalments only.
const char* const kComercial = R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, tipo_nome_cliente) VALUES (2, 'EMPRESA DOIS', 'R');
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco,
                                    variacao_unidade_vendida, tipo_qtde_negociada, codigo_empresa) VALUES
  (2, 2, 'TABELA DO REPRESENTANTE', 'UN', 1, 'P', 1), (3, 3, 'TABELA DE NINGUEM', 'UN', 0, NULL, 1),
  (5, 5, 'TABELA DA OUTRA EMPRESA', 'UN', 0, NULL, 2),
  (6, 6, 'TABELA DO CLIENTE', 'CA', 0, NULL, 1);
INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco, numero_tabela)
VALUES (7, 2, 2), (7, 5, 5);
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
VALUES (2, 12, '30 DIAS'), (3, 13, '60 DIAS'), (4, 14, '10 DIAS');
INSERT INTO zavro_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES
  (1, 1, 0), (2, 1, 30), (3, 1, 60), (4, 1, 10);
INSERT INTO zavro_fin.condicao_situacao (sequencial_condicao_pagamento, sequencial_situacao_cliente) VALUES
  (1, 1), (2, 1), (3, 1);
INSERT INTO zavro_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento) VALUES (6, 2);
)SQL";

// Ground for the header field tests: SetUp adds the commercial records and the blocked tables to
// the base order, and Mostra runs one visit to the screen, from login to logout. Tests that loop
// over cases call Mostra once for each, on the same database, so what a case writes by SQL is
// still there for the next one.
class CamposComerciaisDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kComercial);
        Executa(detalhepedido::kTabelasBloqueadas);
    }

    // Order 501 shown after preparo; olha runs on the shown screen, which
    // is then left without saving.
    void Mostra(const std::string& preparo, const std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&)>& olha,
                const std::string& usuario = detalhepedido::kGerente) {
        // Runs before the login and the opening, so the screen already finds these records when it
        // loads the order.
        if (!preparo.empty()) Executa(preparo);
        Entra(usuario);
        {
            // The inner block destroys the scripted user before Sai ends the session.
            ScriptedUser user;
            Abre(user);
            AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
                olha(user, f);
                // Cancel drops what olha typed and Edit opens the record again, so the screen is
                // left as a visit without changes. If the record is not being edited, there is
                // nothing to drop.
                if (data::IsEditing(f.MainTable->State())) {
                    f.MainTable->Cancel();
                    f.MainTable->Edit();
                }
                SaiSemGravar(user, f, false);
            });
        }
        Sai();
    }

    // Reads the record behind the screen and not the control, so a test sees what the form's code
    // wrote, including keys.
    static std::string Cab(TF_DigitacaoPedidoDetalhe& f, const char* coluna) {
        return f.MainTable->FieldByName(coluna).AsString();
    }
};

// ---------------------------------------------------------------- price table

TEST_F(CamposComerciaisDb, ThePriceTableIsTheCustomersOrElseTheRepresentativesAndNeverABlockedOne) {
    // One table number typed under one preparation. The description is compared only for accepted
    // tables, so the refused rows leave it at its default.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* tabela;
        const char* recusa;  // nullptr: accepted
        const char* descricao = "";
    };
    const char* const kAlheia = "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!";
    // The customer's own tables take the place of the representative's: table 2 is accepted while
    // customer 300 has none and refused once he has table 6. Table 5 belongs to company 2 and
    // passes through the representative's link only while tables are shared between companies.
    const std::vector<Caso> casos = {
        {"do representante, cliente sem tabelas", "", "2", nullptr, "TABELA DO REPRESENTANTE"},
        {"de ninguém", "", "3", kAlheia},
        {"de outra empresa, tabelas centralizadas", "", "5", nullptr, "TABELA DA OUTRA EMPRESA"},
        {"de outra empresa, tabelas por empresa", "UPDATE zavro_ven.parametros SET tabela_preco_descentralizada = 1",
         "5", kAlheia},
        {"do representante, cliente com tabela própria",
         "INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) VALUES (300, 6)", "2",
         kAlheia},
        {"própria do cliente",
         "INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) VALUES (300, 6)", "6",
         nullptr, "TABELA DO CLIENTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what an earlier row left behind. Without it the customer's link to table 6 would
        // be inserted twice by the last two rows, and the switch for tables by company would stay
        // on after the fourth.
        Executa(
            "DELETE FROM zavro_fin.cliente_tabela_preco; "
            "UPDATE zavro_ven.parametros SET tabela_preco_descentralizada = 0");
        Mostra(c.preparo, [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            // Cleared by hand, so that a true value afterwards can only come from this entry.
            f.TabelaPreco_OK = false;
            // The answer is queued before the typing, because the message comes up while Fill is
            // still running.
            if (c.recusa != nullptr) user.AnswerDialog(forms::mrOk, c.recusa);
            user.Fill(*f.DBEdit5, c.tabela);
            if (c.recusa != nullptr) {
                EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
                // A refused number sends the user back to the field instead of letting the focus
                // move on.
                EXPECT_TRUE(f.DBEdit5->Focused());
                EXPECT_FALSE(f.TabelaPreco_OK);
                return;
            }
            EXPECT_TRUE(f.TabelaPreco_OK);
            EXPECT_EQ(Cab(f, "DESCRICAO_TABELA_PRECO"), c.descricao);
        });
    }
}

// The entry judges the table its number names by that table's own key, on
// the occurrence rows the header's save is tried on: a blocked table is
// refused here, not first at the save, and a table is never refused for the
// block of another company's table of the same number.
TEST_F(CamposComerciaisDb, ThePriceTableEntryRefusesExactlyTheTablesTheSaveRefuses) {
    for (const detalhepedido::CasoTabelaBloqueada& t : detalhepedido::CasosTabelaBloqueada()) {
        SCOPED_TRACE(t.nome);
        // No reset is needed between rows, since each one writes its own value of the switch.
        Mostra("UPDATE zavro_ven.parametros SET tabela_preco_descentralizada = " + std::to_string(t.descentralizada),
               [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
                   f.TabelaPreco_OK = false;
                   // Only blocked tables get an answer queued; for the others no message is
                   // expected.
                   if (t.bloqueada)
                       user.AnswerDialog(forms::mrOk, "Não é possível realizar esta operação com uma Tabela Bloqueada!");
                   user.Fill(*f.DBEdit5, t.numero);
                   // Checked in both directions: a table that is not blocked has to be accepted,
                   // so refusing too much fails as well.
                   EXPECT_EQ(f.TabelaPreco_OK, !t.bloqueada);
                   if (t.bloqueada) {
                       EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
                       EXPECT_TRUE(f.DBEdit5->Focused());
                   }
               });
    }
}

// Table 2 is stored with a variation of 1 and quantity type "P", which turns on the negotiated
// quantity for the product mix and not the one for each item.
TEST_F(CamposComerciaisDb, APerProductMixTableSetsTheNegotiatedQuantityFlagsAndShowsTheVariationColumns) {
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.Fill(*f.DBEdit5, "2");
        EXPECT_EQ(Cab(f, "TIPO_PRECO"), "UN");
        EXPECT_EQ(Cab(f, "TIPO_QTDE_NEGOCIADA"), "P");
        EXPECT_EQ(f.MainTable->FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(), 1);
        // These two flags live on the list form, not on the detail, so they are read through
        // lista.
        EXPECT_TRUE(lista->vExibirQtdeNegociadaMixProduto);
        EXPECT_FALSE(lista->vQtdeNegociadaPorItem);
        EXPECT_TRUE(pedidos::ColunaItem(f, "PRECO_MINIMO")->visible);

        // Emptied: only the description goes.
        user.Fill(*f.DBEdit5, "");
        EXPECT_TRUE(f.MainTable->FieldByName("DESCRICAO_TABELA_PRECO").IsNull());
    });
}

// The first visit uses a table that has an index, then a blocked one; the second uses a table with
// no index, to show when vIndiceDolar is written and when it is left.
TEST_F(CamposComerciaisDb, ACountry5860CompanyNamesThePriceIndexAndATableWithoutOneLeavesItAtZero) {
    Executa(R"SQL(
UPDATE zavro.config_zavro SET codigo_pais_empresa = 5860;
INSERT INTO zavro_fin.indice (codigo_indice, descricao) VALUES (40, 'DOLAR');
UPDATE zavro_ven.tabela_preco SET codigo_indice = 40 WHERE numero_tabela = 2;
)SQL");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.Fill(*f.DBEdit5, "2");
        EXPECT_EQ(Cab(f, "DESCRICAO_TABELA_PRECO"), "TABELA DO REPRESENTANTE - DOLAR");
        EXPECT_EQ(f.vIndiceDolar, 40);
        EXPECT_TRUE(lista->vExibirQtdeNegociadaMixProduto);

        // Part of the message is enough to match the answer to its dialog.
        user.AnswerDialog(forms::mrOk, "Tabela Bloqueada!");
        user.Fill(*f.DBEdit5, "4");
        EXPECT_EQ(f.vIndiceDolar, 40) << "a refused table leaves the index";
    });
    // Table 3 belongs to nobody in the base records, so it would be refused before its index
    // mattered; this link makes it the representative's.
    Executa(
        "INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) "
        "VALUES (7, 3)");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        // A planted value: finding 0 afterwards shows that the entry wrote it, which a field that
        // was already 0 could not show.
        f.vIndiceDolar = 99;
        user.Fill(*f.DBEdit5, "3");
        EXPECT_EQ(Cab(f, "DESCRICAO_TABELA_PRECO"), "TABELA DE NINGUEM");
        EXPECT_EQ(f.vIndiceDolar, 0);
        // Table 3 has a variation of 0 and no quantity type, so neither form of negotiated
        // quantity applies.
        EXPECT_FALSE(lista->vExibirQtdeNegociadaMixProduto);
        EXPECT_FALSE(lista->vQtdeNegociadaPorItem);
    });
}

// ---------------------------------------------------------------- payment terms

TEST_F(CamposComerciaisDb, ThePaymentTermsMustBeAuthorisedForTheCustomerAndAllowedByThePriceTable) {
    // One payment terms code and its outcome. Terms not authorised for the customer raise an
    // error, terms the price table does not list only a warning, hence the kind kept beside the
    // text.
    struct Caso {
        const char* codigo;
        const char* recusa;  // nullptr: accepted (or, for "0", ignored)
        forms::TMsgDlgType tipo = forms::mtWarning;
    };
    // Code 12 is authorised and listed by table 6. Code 13 is authorised, but table 6 lists only
    // terms 2. Code 14 fails both ways and gets the authorisation message, so that check comes
    // before the one on the table.
    const std::vector<Caso> casos = {
        {"12", nullptr},
        {"0", nullptr},
        {"19", "Esta Condição de Pagamento não é autorizada para este Cliente!", forms::mtError},
        {"2", "Esta Condição de Pagamento não é autorizada para este Cliente!", forms::mtError},  // a key, no code
        {"14", "Esta Condição de Pagamento não é autorizada para este Cliente!", forms::mtError},
        {"13", "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
    };
    // Puts order 501 under table 6, the only one here with a list of allowed terms; without such a
    // list the refusal of 13 could not be told apart.
    Executa("UPDATE zavro_ven.pedido SET sequencial_tabela_preco = 6");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            f.CondicaoPagamento_OK = false;
            if (c.recusa != nullptr) user.AnswerDialog(forms::mrOk, c.recusa);
            user.Fill(*f.DBEdit6, c.codigo);
            if (c.recusa != nullptr) {
                EXPECT_EQ(user.LastDialog().kind, c.tipo);
                EXPECT_FALSE(f.CondicaoPagamento_OK);
            } else if (std::string(c.codigo) == "0") {
                // A zero is neither accepted nor refused: no message appears, the flag stays as
                // the test set it and the order keeps the description it had.
                EXPECT_FALSE(f.CondicaoPagamento_OK);
                EXPECT_EQ(Cab(f, "DESCRICAO_CONDICAO_PAGAMENTO"), "A VISTA");
            } else {
                EXPECT_TRUE(f.CondicaoPagamento_OK);
                EXPECT_EQ(Cab(f, "DESCRICAO_CONDICAO_PAGAMENTO"), "30 DIAS");
                // The user types the code, but the order stores the key: 12 is kept as 2.
                EXPECT_EQ(f.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(), 2);
            }
        });
    }
}

TEST_F(CamposComerciaisDb, TheTermsSearchListsOnlyWhatTheTableAllowsAndChecksTheChoice) {
    Executa("UPDATE zavro_ven.pedido SET sequencial_tabela_preco = 6");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        // The handler is registered before the click, because the click opens the search and
        // returns only after it has closed.
        user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
            // Table 6 allows a single one of the four terms, so the search has one row to choose
            // from.
            ASSERT_EQ(d.Query.RecordCount(), 1);
            EXPECT_EQ(d.Query.Fields(0).AsString(), "30 DIAS");
            user.ClickCell(*d.DBGrid1, 1, 0);
            user.Click(*d.B_OK);
        });
        user.Click(*f.B_CondicaoPagamento);
        EXPECT_EQ(Cab(f, "CODIGO_CONDICAO_PAGAMENTO"), "12");
        // A choice made in the search counts as checked, as a typed code does; the user need not
        // pass through the field again.
        EXPECT_TRUE(f.CondicaoPagamento_OK);
    });
}

TEST_F(CamposComerciaisDb, ThePaymentTermsAreOpenOnlyWhileTheOrderHasNoItems) {
    Mostra("", [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // Called directly, since the test changes the items by SQL and the screen is not told
        // about it.
        f.HabilitaCondicaoPagamento();
        EXPECT_TRUE(f.DBEdit6->Enabled());
        EXPECT_EQ(f.DBEdit6->Color, forms::clWindow);
        EXPECT_TRUE(f.B_CondicaoPagamento->Enabled());
        Executa(
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
            "VALUES (1, 501, 1)");
        // The count comes from the database, so it sees the new item although the screen's own
        // item list was not reloaded.
        EXPECT_EQ(f.QuantidadeItensPedido(501), 1);
        // The lock is not kept up to date by itself: it follows the item count only when this is
        // called again. Field, colour and search button have to change together, or the terms
        // could still be changed through the search.
        f.HabilitaCondicaoPagamento();
        EXPECT_FALSE(f.DBEdit6->Enabled());
        EXPECT_EQ(f.DBEdit6->Color, forms::clMenu);
        EXPECT_FALSE(f.B_CondicaoPagamento->Enabled());
    });
}

// ---------------------------------------------------------------- payment kind

TEST_F(CamposComerciaisDb, ThePaymentKindMustSuitTheTermsAndTheRepresentativeAndACardWaitsForItsLink) {
    // One payment kind typed under one preparation; recusa is null when the kind is to be
    // accepted.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* especie;
        const char* recusa;
    };
    // Kind 2 appears twice. It is refused while representative 7 has no link to it and accepted
    // after the link is inserted, so the link alone makes the difference. Since preparations stay
    // in the database, the accepted row has to come last.
    const std::vector<Caso> casos = {
        {"desconhecida", "", "9",
         "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"},
        {"não é do representante", "", "2", "Essa Espécie Cobrança não é deste Representante!"},
        {"cartão do representante",
         "INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7, 2)", "2",
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Mostra(c.preparo, [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            f.EspeciePagamento_OK = false;
            if (c.recusa != nullptr) {
                user.AnswerDialog(forms::mrOk, c.recusa);
                // The screen activated again by the message's closing finds
                // the typed kind unauthorised as well.
                user.AnswerDialog(forms::mrOk, "Essa Espécie Cobrança não é autorizada para este Cliente!");
            }
            user.Fill(*f.DBEdit11, c.especie);
            if (c.recusa != nullptr) {
                // Guards the index below: with fewer than two dialogs the unsigned subtraction
                // would wrap round and read outside the list.
                ASSERT_GE(user.Dialogs().size(), 2u);
                // The refusal is the dialog before the last, because the one raised by the renewed
                // activation follows it. LastDialog would look at the wrong message.
                EXPECT_EQ(user.Dialogs()[user.Dialogs().size() - 2].kind, forms::mtWarning);
                EXPECT_FALSE(f.EspeciePagamento_OK);
                return;
            }
            EXPECT_TRUE(f.EspeciePagamento_OK);
            EXPECT_EQ(Cab(f, "DESCRICAO_ESPECIE_COBRANCA"), "CARTAO");
            // The card type "CT" is what brings up the payment situation panel, which starts with
            // the text for a link not yet generated.
            EXPECT_EQ(Cab(f, "TIPO_ESPECIE_COBRANCA"), "CT");
            EXPECT_EQ(Cab(f, "DESCR_VALOR_MIN_PARCELA"), "Não há");
            EXPECT_TRUE(f.pnlSituacaoPagamento->Visible());
            EXPECT_EQ(Cab(f, "DESCRICAO_CARTAO_SITUACAO"), "Aguardando geração do link.");
        });
    }
}

TEST_F(CamposComerciaisDb, TheKindSearchWarnsWhenNoKindSuitsAndOnlyFocusesWhenTheKindIsNotChosen) {
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();  // without terms no kind is allowed
        user.AnswerDialog(forms::mrOk,
                          "As Espécies de Cobrança permitidas neste Representante não estão cadastradas "
                          "na Condição, verifique!");
        user.Click(*f.B_EspeciePagamento);
        EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    });
    // With this parameter on, the kind is found by the system and its field is disabled.
    Mostra("UPDATE zavro_ven.parametros SET busca_especie_cobranca_venda = 1",
           [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
               EXPECT_FALSE(f.DBEdit11->Enabled()) << "the kind is not the user's to choose";
               // Field and button are enabled by hand so that the click reaches its handler and
               // the field can take the focus. The handler then opens no search and shows no
               // message, even though the button was pressed.
               f.DBEdit11->SetEnabled(true);
               f.B_EspeciePagamento->SetEnabled(true);
               user.Click(*f.B_EspeciePagamento);
               EXPECT_TRUE(user.Dialogs().empty());
               EXPECT_TRUE(f.DBEdit11->Focused());
           });
}

TEST_F(CamposComerciaisDb, TheDefaultKindIsTheCustomersMarkedOneElseHisLastInvoicedElseTheCompanys) {
    // The company's default is the last resort and stays set throughout, so the later rows also
    // show what outranks it.
    Executa("UPDATE zavro_ven.parametros SET id_especie_cobranca_padrao = 2");
    struct Caso {
        const char* nome;
        const char* preparo;
        double esperada;
    };
    // The rows build on each other. In the second, order 601 gives kind 1: order 602 is older, and
    // order 603 is newer but not invoiced. In the third those orders are still there, so a result
    // of 2 shows that the customer's marked kind goes before his last invoiced one.
    const std::vector<Caso> casos = {
        {"padrão da empresa", "", 2},
        {"último pedido faturado da categoria",
         "INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, situacao, "
         "sequencial_categoria_pedido, id_especie_cobranca, data_criacao) VALUES "
         "(601, 1, 300, 'F', 1, 1, '2026-01-01'), (602, 1, 300, 'F', 1, 7, '2025-01-01'), "
         "(603, 1, 300, 'A', 1, 8, '2026-02-01')",
         1},
        {"a marcada do cliente",
         "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao) VALUES "
         "(300, 1, 0), (300, 2, 1)",
         2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Mostra(c.preparo, [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.buscaEspecieCobrancaPadrao(1, 300, 1, 1), c.esperada);
        });
    }
}

// ---------------------------------------------------------------- discounts

TEST_F(CamposComerciaisDb, ASuframaCustomerGetsItsRateUnlessAPromotionalConditionExists) {
    // The customer has a registration that is still valid at the dates used, and region 3 has two
    // rates, 7 and 5, for the same category. The first visit has no promotional condition; the
    // second adds some to see the rate give way.
    Executa(R"SQL(
UPDATE zavro_fin.representante SET desconto_promocional = 1, desconto_concedido = 0, desconto_especial = 1;
UPDATE zavro_fin.cliente SET suframa = '123', data_validade_suframa = '2026-12-31', permitir_desconto_especial = 0;
INSERT INTO zavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SP', 3);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, desconto_suframa)
VALUES (1, 3, 7), (1, 3, 5);
)SQL");
    Mostra("", [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.TabSheet1->TabVisible);
        EXPECT_TRUE(f.Label34->Visible());
        // The discount is worked out by the screen, so its field is shown locked and the user
        // cannot type over the rate.
        EXPECT_FALSE(f.DBEdit2->Enabled());
        // Of the two rates stored for the region, 7 is the one that arrives.
        EXPECT_EQ(f.MainTable->FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 7);
        EXPECT_FALSE(f.DBEdit8->Visible());
        // The representative allows special discounts here, so it is the customer's own setting
        // that hides the field.
        EXPECT_FALSE(f.DBEdit7->Visible()) << "the customer does not allow special discounts";
    });
    // Two conditions compete: 3 for customer 300 and 9 for no particular customer. The customer's
    // own wins although it is lower, and it also replaces the regional 7.
    Executa(
        "INSERT INTO zavro_ven.condicao_desconto (id_condicao_desconto, tipo_desconto, codigo_cliente, desconto, "
        "desconto_ate) VALUES (1, 'P', 300, 3, 4), (2, 'P', NULL, 9, 9)");
    Mostra("", [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.MainTable->FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 3) << "the customer's own condition";
        // The upper end of the condition is kept on the form and not in the order's record, so it
        // is read from there.
        EXPECT_EQ(f.promocional_ate, 4);
        EXPECT_FALSE(f.DBEdit2->Enabled());
    });
}

// ---------------------------------------------------------------- registry check

TEST_F(CamposComerciaisDb, TheRegistryIsConsultedForNoCategoryAndForCategoriesThatDoNotSayOtherwise) {
    Executa(
        "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
        "consulta_sit_cliente_sefaz) VALUES (2, 'SEM CONSULTA', 0), (3, 'COM CONSULTA', 1)");
    Mostra("", [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // Zero stands for an order with no category chosen, and the registry is still consulted.
        EXPECT_TRUE(f.ativaConsultaSEFAZ(0));
        EXPECT_TRUE(f.ativaConsultaSEFAZ(1)) << "unset";
        EXPECT_FALSE(f.ativaConsultaSEFAZ(2));
        EXPECT_TRUE(f.ativaConsultaSEFAZ(3));
        // An unknown key is not treated like zero: with no record to read, the consultation is
        // off.
        EXPECT_FALSE(f.ativaConsultaSEFAZ(99)) << "no such category";
    });
}

TEST_F(CamposComerciaisDb, TheReleaseRefusesCheckedOrdersAndUsersWithoutTheRightBeforeTheLogin) {
    // Each of the three situations stops the release with the same message. The update is made
    // before the screen opens, since the handler judges the record that the screen loaded.
    for (const char* situacao : {"H", "B", "F"}) {
        SCOPED_TRACE(situacao);
        Executa(std::string("UPDATE zavro_ven.pedido SET situacao_sintegra = '") + situacao + "'");
        Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            user.AnswerDialog(forms::mrOk, "Não é possivel Habilitar o pedido por que o pedido esta com a situação: ");
            // Enabled by hand, so that the click reaches the handler whatever state the button
            // opened in.
            f.btnHabilitaPedido->SetEnabled(true);
            user.Click(*f.btnHabilitaPedido);
            EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
        });
    }
    // "N" gets past the check on the situation, so what stops the release now is the missing
    // right.
    Executa("UPDATE zavro_ven.pedido SET situacao_sintegra = 'N'");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "Usuário sem permissão para Habilitar o Pedido");
        f.btnHabilitaPedido->SetEnabled(true);
        user.Click(*f.btnHabilitaPedido);
        // The list of modal forms shows that the second login was not the last window opened: the
        // right is judged before the user is asked for a password.
        EXPECT_TRUE(user.ModalForms().empty() || user.ModalForms().back() != std::string("TF_Login_Confirmacao"));
        EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "N");
    });
}

// Follows the whole release: a login given up, then a login and a reason, and last the stored
// result.
TEST_F(CamposComerciaisDb, AUserWithTheRightReleasesTheOrderWithASecondLoginAndAReason) {
    static constexpr const char* kLibera = "DETALHE_LIBERA";
    static constexpr const char* kSenha = "Boi-Gordo_42";
    // The second login is made with a database role of its own, which has to exist before the
    // window asks for it.
    testcore::RepeteNaCorridaDePapeis([&] {
        testsupport::database().login_role(kLibera, kSenha);
        return 0;
    });
    // The right is given to the user who is signed in, not to the role that confirms in the second
    // login.
    Executa(
        "UPDATE zavro_ven.pedido SET situacao_sintegra = 'N';"
        "UPDATE zavro_rh.funcionario SET libera_pedido_sem_sintegra = 1 WHERE username = 'DETALHE_GERENTE'");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        f.btnHabilitaPedido->SetEnabled(true);
        // A cancelled login changes nothing.
        user.OnModal<formularios::TF_Login_Confirmacao>(
            [&](formularios::TF_Login_Confirmacao& d) { user.PressKey(*d.Usuario, forms::VK_ESCAPE); });
        user.Click(*f.btnHabilitaPedido);
        // The global pointer is back to null after a cancelled login, so the next click starts
        // with a new window.
        EXPECT_EQ(formularios::F_Login_Confirmacao, nullptr);
        EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "N");

        // The two windows open one after the other within a single click, so both handlers are in
        // place before it.
        user.OnModal<formularios::TF_Login_Confirmacao>([&](formularios::TF_Login_Confirmacao& d) {
            user.Fill(*d.Usuario, kLibera);
            user.Type(*d.Senha, kSenha);
            user.Click(*d.B_OK);
        });
        user.OnModal<formularios::TF_MotivoSintegra>([&](formularios::TF_MotivoSintegra& d) {
            user.Type(*d.Memo1, "SEFAZ FORA DO AR");
            // Leaving the reason window this way keeps the text: it comes back below as the
            // history of the occurrence.
            user.Click(*d.B_Sair);
        });
        user.Click(*f.btnHabilitaPedido);
        EXPECT_EQ(formularios::F_Login_Confirmacao, nullptr);
        EXPECT_EQ(formularios::F_MotivoSintegra, nullptr);
        EXPECT_EQ(f.txtSituacaoConsultaSefaz->Caption(), "HABILITADO PELO USUÁRIO");
        // The order has been released, so the button is turned off and the release cannot be
        // repeated on this screen.
        EXPECT_FALSE(f.btnHabilitaPedido->Enabled());
        // The release saves the order and puts the record back into editing, so the user can go on
        // with the same order.
        EXPECT_TRUE(data::IsEditing(f.MainTable->State()));
    });
    // Read after the screen was left without saving, so the "F" was stored by the release itself.
    EXPECT_EQ(Valor("SELECT situacao_sintegra FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "F");
    // One row joins the three values that matter: the typed reason, the query type "O" and the
    // customer of the order.
    EXPECT_EQ(
        Valor("SELECT historico || '/' || tipo_consulta || '/' || codigo_cliente FROM zavro_fin.ocorrencia_cliente"),
        "SEFAZ FORA DO AR/O/300");
}

// The release's occurrence belongs to the header's save: a save that fails
// leaves neither the occurrence nor the release, and the screen does not say
// the order was released.
TEST_F(CamposComerciaisDb, AReleaseWhoseSaveFailsLeavesNoOccurrence) {
    static constexpr const char* kLibera = "DETALHE_LIBERA";
    static constexpr const char* kSenha = "Boi-Gordo_42";
    testcore::RepeteNaCorridaDePapeis([&] {
        testsupport::database().login_role(kLibera, kSenha);
        return 0;
    });
    // The trigger raises only when the new situation is "F". Other updates of the order go
    // through, so the failure hits the release's save and nothing before it.
    Executa(R"SQL(
UPDATE zavro_ven.pedido SET situacao_sintegra = 'N';
UPDATE zavro_rh.funcionario SET libera_pedido_sem_sintegra = 1 WHERE username = 'DETALHE_GERENTE';
CREATE FUNCTION public.gravacao_indisponivel() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'gravação indisponível';
END $$;
CREATE TRIGGER gravacao_indisponivel BEFORE UPDATE ON zavro_ven.pedido
  FOR EACH ROW WHEN (NEW.situacao_sintegra = 'F') EXECUTE FUNCTION public.gravacao_indisponivel();
)SQL");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        f.btnHabilitaPedido->SetEnabled(true);
        user.OnModal<formularios::TF_Login_Confirmacao>([&](formularios::TF_Login_Confirmacao& d) {
            user.Fill(*d.Usuario, kLibera);
            user.Type(*d.Senha, kSenha);
            user.Click(*d.B_OK);
        });
        user.OnModal<formularios::TF_MotivoSintegra>([&](formularios::TF_MotivoSintegra& d) {
            user.Type(*d.Memo1, "SEFAZ FORA DO AR");
            user.Click(*d.B_Sair);
        });
        // Both windows are answered as in a normal release, so the failure comes after the login
        // and the reason were accepted, when the occurrence could already have been written.
        user.Click(*f.btnHabilitaPedido);
        EXPECT_EQ(formularios::F_MotivoSintegra, nullptr);
        EXPECT_NE(f.txtSituacaoConsultaSefaz->Caption(), "HABILITADO PELO USUÁRIO");
        EXPECT_TRUE(f.btnHabilitaPedido->Enabled());
        // The record returns to "N" along with the button; otherwise the screen would show a
        // release that the database does not have.
        EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "N");
        // The failed save is still pending on the screen: leaving offers it.
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
    });
    EXPECT_EQ(Valor("SELECT situacao_sintegra FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "N");
    // The count shows that the occurrence was undone together with the order's update, not just
    // left without an effect on the screen.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_fin.ocorrencia_cliente"), "0");
}

// ---------------------------------------------------------------- sales team and section

TEST_F(CamposComerciaisDb, ARepresentantInTwoOfTheUsersTeamsGetsNoDefaultTeam) {
    // The user belongs to teams 1 and 2 but not to 3. Representative 7 is in teams 1 and 3, and 8
    // only in 2, so at first each of them shares exactly one team with the user.
    Executa(R"SQL(
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (2, 102, 'EQUIPE 102'),
  (3, 103, 'EQUIPE DE OUTRO');
INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (1, 'DETALHE_GERENTE'),
  (2, 'DETALHE_GERENTE');
INSERT INTO zavro_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) VALUES (1, 7), (2, 8), (3, 7);
)SQL");
    Mostra("", [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.BuscaEquipeVendaRepresentante(7), "101") << "team 103 is not the user's";
        // A member row with representative 0 counts for representative 7 too. Team 2 then matches
        // beside team 1, and with two candidates no default is given. Representative 8 still has
        // team 2 alone.
        Executa("INSERT INTO zavro_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) VALUES (2, 0)");
        EXPECT_EQ(f.BuscaEquipeVendaRepresentante(7), "");
        EXPECT_EQ(f.BuscaEquipeVendaRepresentante(8), "102");

        // The code is written to the record and the exit handler called, in place of typing in the
        // field and leaving it.
        f.MainTable->FieldByName("CODIGO_EQUIPE_VENDA").AsFloat(102);
        f.dbEquipeVendaExit(f.dbEquipeVenda);
        EXPECT_EQ(Cab(f, "DESCRICAO_EQUIPE_VENDA"), "EQUIPE 102");
        EXPECT_EQ(Cab(f, "ID_EQUIPE_VENDA"), "2");
        // Team 103 exists but is not one of the user's. Description and key are emptied, so
        // nothing of team 102 stays beside the new code.
        f.MainTable->FieldByName("CODIGO_EQUIPE_VENDA").AsFloat(103);
        f.dbEquipeVendaExit(f.dbEquipeVenda);
        EXPECT_TRUE(f.MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").IsNull());
        EXPECT_TRUE(f.MainTable->FieldByName("ID_EQUIPE_VENDA").IsNull());
    });
}

TEST_F(CamposComerciaisDb, ChoosingACommercialSectionFillsThePriceTableOfThatSection) {
    // Two sections exist, but customer 300 has only the first, tied to price table 2.
    Executa(R"SQL(
INSERT INTO zavro_ven.secao_comercial (id_secao_comercial, descricao) VALUES (1, 'ACOUGUE'), (2, 'FRIOS');
INSERT INTO zavro_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial, sequencial_tabela_preco)
VALUES (300, 1, 2);
)SQL");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        // Both flags start off, so the end of the test shows that one choice of section settles
        // the section and the table.
        f.Secao_OK = f.TabelaPreco_OK = false;
        f.MainTable->FieldByName("ID_SECAO_COMERCIAL").AsFloat(2);  // not the customer's: nothing
        f.DBEdit9Exit(f.DBEdit9);
        EXPECT_FALSE(f.Secao_OK);
        // As for a new order of a customer with sections.
        f.Panel_Secao->SetVisible(true);
        f.DBEdit9->SetEnabled(true);
        f.b_secao->SetEnabled(true);
        user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
            // The search offers only the customer's sections: FRIOS exists but is not listed.
            ASSERT_EQ(d.Query.RecordCount(), 1);
            user.ClickCell(*d.DBGrid1, 1, 0);
            user.Click(*d.B_OK);
        });
        user.Click(*f.b_secao);
        EXPECT_EQ(Cab(f, "DESCRICAO_SECAO_COMERCIAL"), "ACOUGUE");
        // The table is not typed: it comes from the customer's link to the section, and its
        // description is looked up as for an entry by hand. The flag for the table is set too, so
        // the user is not asked for it again.
        EXPECT_EQ(Cab(f, "NUMERO_TABELA"), "2");
        EXPECT_EQ(Cab(f, "DESCRICAO_TABELA_PRECO"), "TABELA DO REPRESENTANTE");
        EXPECT_TRUE(f.Secao_OK);
        EXPECT_TRUE(f.TabelaPreco_OK);
    });
}

TEST_F(CamposComerciaisDb, TheCustomerAndCategoryRecordsSetTheSectionFieldAndTheFlagsTheyCarry) {
    Executa(R"SQL(
INSERT INTO zavro_ven.secao_comercial (id_secao_comercial, descricao) VALUES (1, 'ACOUGUE');
INSERT INTO zavro_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial, sequencial_tabela_preco)
VALUES (300, 1, 2);
UPDATE zavro_fin.cliente SET exige_inf_pedido_compra_xml = 1;
UPDATE zavro_ven.categoria_pedido SET informar_qtde_aux_mov_estoque = 1, utiliza_cota_estoque = 1;
)SQL");
    Mostra("", [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        // Hidden first, so that finding it visible proves that reopening the customer's record
        // showed it.
        f.Panel_Secao->SetVisible(false);
        // The flags are set when the query opens, so it has to be closed and opened again to see
        // the changed customer.
        f.Q_Cliente.Close();
        f.Q_Cliente.Open();
        EXPECT_TRUE(f.Panel_Secao->Visible());
        EXPECT_EQ(f.vExigeInfPedidoCompraXML, 1);

        // A query of the test's own, tied to the form's handler, lets it try categories by key
        // without changing the order's category.
        data::TQuery categoria;
        categoria.SQL.SetText("SELECT * FROM zavro_ven.categoria_pedido WHERE sequencial_categoria_pedido = :S");
        categoria.AfterOpen = [&f](data::TDataSet& d) { f.Q_CategoriaAfterOpen(d); };
        categoria.ParamByName("S").Value(1.0);
        categoria.Open();
        EXPECT_EQ(f.vExigeInfQtdeAuxiliar, 1) << "billing method METODO_M";
        EXPECT_TRUE(f.vValidarCotaEstoqueComercial);
        categoria.Close();
        // Key 99 gives an empty result. The handler then has to switch both flags off; left alone,
        // they would still hold the values of category 1.
        categoria.ParamByName("S").Value(99.0);
        categoria.Open();
        EXPECT_EQ(f.vExigeInfQtdeAuxiliar, 0);
        EXPECT_FALSE(f.vValidarCotaEstoqueComercial);
    });
}

TEST_F(CamposComerciaisDb, TheCustomersRegionBringsItsOnlyRepresentativeAndSeveralLeaveTheTypedOne) {
    // Only representative 7 serves customer 300 at first, whatever the
    // detail's common data links.
    Executa(R"SQL(
DELETE FROM zavro_fin.cliente_representante WHERE codigo_cliente = 300;
DELETE FROM zavro_fin.regiao_representante;
INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (300, 7);
INSERT INTO zavro_fin.regiao_representante (codigo_representante, sequencial_regiao_venda) VALUES (7, 10), (8, 10);
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username) VALUES (10, 'DETALHE_GERENTE');
)SQL");
    Mostra("", [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& cab = *f.MainTable;
        // Without a region of its own the customer is refused.
        cab.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(8000);
        user.AnswerDialog(forms::mrOk, " Este cliente não tem uma região de venda cadastrada.\r");
        // The refusal is a message followed by an exception, which keeps the caller from going on
        // with a customer that has no region.
        EXPECT_THROW(f.BuscaRepresentanteCliente(), forms::rules::ERefused);
        EXPECT_EQ(user.LastDialog().kind, forms::mtInformation);

        Executa("UPDATE zavro_fin.cliente SET sequencial_regiao_venda = 10");
        // Now the region is known and representative 7 is the single match, so he replaces the
        // typed 8000.
        f.BuscaRepresentanteCliente();
        EXPECT_EQ(Cab(f, "REGIAO_VENDA"), "REGIAO 10");
        EXPECT_EQ(Cab(f, "CODIGO_ENTIDADE_REPRESENTANTE"), "7000") << "the only one serving the region";

        Executa("INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (300, 8)");
        // Typed again because the call before replaced it by 7000. With two candidates there is no
        // single answer, and the typed one is kept.
        cab.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(8000);
        f.BuscaRepresentanteCliente();
        EXPECT_EQ(Cab(f, "CODIGO_ENTIDADE_REPRESENTANTE"), "8000") << "two serve it: the typed one stays";

        // The links stay in the table but carry an exclusion date, and such links no longer count.
        // With none left the search refuses again, this time with a warning of its own.
        Executa("UPDATE zavro_fin.cliente_representante SET data_exclusao = '2026-01-01'");
        user.AnswerDialog(forms::mrOk, "Não existe Representante relacionado com este cliente!");
        EXPECT_THROW(f.BuscaRepresentanteCliente(), forms::rules::ERefused);
        EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    });
}

}  // namespace
