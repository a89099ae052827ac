// The customer, representative and category entry of the order detail: a
// known customer fills a new order's header and its credit figures; an
// unknown, unlinked, inactive or badly registered one is refused with the
// screen's message; the rules read the header's own codes, never the
// entity number typed; the representative's and category's checks; the
// customer search narrowed by the representative's regions; single steps of
// the customer's exit on an open order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "detalhe_pedido_fixture.hpp"
#include "entrada_cliente_fixture.hpp"
#include "platform/data/field.hpp"
#include "sales/order_detail/entrada_cliente.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Runs the header's entry rules against a real database through a scripted user. A test first
// writes the rows and parameters it needs, then passes Abre a script that types into the customer,
// representative or category field, or clicks its search button; the rules run as the field is
// left, and the script reads the outcome from the header fields, the form's flags and the recorded
// dialogs. Answers to dialogs and handlers for modal windows must be queued before the action that
// opens them. The last test skips the typing and runs named steps of the rule chains directly.
class EntradaClienteDb : public DetalhePedidoDb {
protected:
    // The base data comes first because kClientes updates rows it expects to find, such as
    // customer 300 and entity 91, besides adding its own.
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(detalhepedido::kClientes);
    }

    int itens_abertos = 0;  // clicks of B_Adiciona

    // Opens order 501 (or a new order) as usuario and runs script on the
    // screen, which is then left without saving.
    void Abre(const std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&)>& script, bool novo = false,
              const std::string& usuario = detalhepedido::kGerente) {
        // The session wraps everything: Entra comes before the screen opens, and the inner block
        // destroys the scripted user before Sai ends it. An ASSERT that fails in a script returns
        // from the script alone, so the steps that leave the screen still run.
        Entra(usuario);
        {
            ScriptedUser user;
            DetalhePedidoDb::Abre(user);
            AbreDetalhe(user, novo, [&](TF_DigitacaoPedidoDetalhe& f) {
                // A complete header moves on to the first item by clicking
                // B_Adiciona; the item editor has tests of its own.
                f.B_Adiciona->OnClick = [this](forms::TObject*) { ++itens_abertos; };
                script(user, f);
                // On an existing order, Cancel throws away what the script put in the header and
                // Edit reopens the record, so SaiSemGravar starts from an unchanged order in edit
                // state. A new order goes to it as the script left it.
                if (!novo && data::IsEditing(f.MainTable->State())) {
                    f.MainTable->Cancel();
                    f.MainTable->Edit();
                }
                SaiSemGravar(user, f, novo);
            });
        }
        Sai();
    }

    // Each case starts from customer 300's one price table and one payment
    // kind, no representative's table, then changes what it needs.
    static void Prepara(const std::string& preparo) {
        // Cases in a loop share one database, so the rows an earlier case added are removed before
        // the baseline is put back; table 2 goes after the customer and representative links to
        // it. Payment kinds are deleted for customer 300 only, which keeps the decoy row of
        // customer 9100. preparo is appended last and so works on the restored baseline.
        Executa("DELETE FROM zavro_fin.cliente_tabela_preco;"
                "DELETE FROM zavro_ven.tabela_preco_representante;"
                "DELETE FROM zavro_ven.tabela_preco WHERE sequencial_tabela_preco = 2;"
                "DELETE FROM zavro_fin.especie_cobranca_cliente WHERE codigo_cliente = 300;"
                "INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao) "
                "VALUES (300, 1, 1);"
                "INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao) "
                "VALUES (300, 1, 1);" +
                preparo);
    }

    // Reads a header field as text; the tests take an empty string to mean that the field has no
    // value.
    static std::string Campo(const TF_DigitacaoPedidoDetalhe& f, const char* coluna) {
        return f.MainTable->FieldByName(coluna).AsString();
    }
};

// ---------------------------------------------------------------- a known customer

TEST_F(EntradaClienteDb, AKnownCustomerFillsANewOrdersHeaderByItsOwnCodeAndLoadsItsCredit) {
    Abre(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            // Checked before typing, because the customer's link, the default category and the
            // representative's price tables all depend on who the representative is.
            ASSERT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "7") << "the connected representative";
            // The field takes the entity number, 9100, while the header's CODIGO_CLIENTE must
            // receive the customer's own code, 300.
            user.Fill(*f.DBEdit4, "9100");
            EXPECT_TRUE(user.Dialogs().empty()) << user.LastDialog().text;
            EXPECT_EQ(Campo(f, "CODIGO_CLIENTE"), "300");
            EXPECT_FALSE(Campo(f, "NOME_CLIENTE").empty());
            EXPECT_EQ(Campo(f, "SEQUENCIAL_REGIAO_VENDA"), "10");
            EXPECT_EQ(Campo(f, "REGIAO_VENDA"), "REGIAO 10");
            EXPECT_EQ(Campo(f, "SEQUENCIAL_CATEGORIA_PEDIDO"), "1") << "the representative's default category";
            EXPECT_EQ(Campo(f, "DESCRICAO_CATEGORIA"), "VENDA");
            EXPECT_TRUE(f.Categoria_OK);
            EXPECT_EQ(Campo(f, "NUMERO_TABELA"), "1");
            EXPECT_FALSE(f.DBEdit5->Enabled()) << "the customer's only price table is locked";
            EXPECT_TRUE(f.TabelaPreco_OK);
            EXPECT_EQ(Campo(f, "CODIGO_CONDICAO_PAGAMENTO"), "1");
            EXPECT_EQ(Campo(f, "SEQUENCIAL_CONDICAO_PAGAMENTO"), "1");
            EXPECT_TRUE(f.CondicaoPagamento_OK);
            // Kind 2 belongs to "customer 9100": taking the entity number
            // for the customer's code would have picked it.
            EXPECT_EQ(Campo(f, "ID_ESPECIE_COBRANCA"), "1");
            EXPECT_EQ(Campo(f, "DESCRICAO_ESPECIE_COBRANCA"), "BOLETO");
            EXPECT_TRUE(f.Cliente_OK);
            EXPECT_TRUE(f.Secao_OK);
            // This member keeps the entity number as typed, not the customer's code, so it is 9100
            // where Q_Cliente below stands on 300.
            EXPECT_EQ(f.vcodClienteNovo, 9100);
            EXPECT_EQ(f.Label20->Caption(), "Limite p/ Pedido");
            ASSERT_TRUE(f.Q_Credito_Cliente.Active()) << "the credit figures are read";
            EXPECT_EQ(f.Q_Cliente.FieldByName("CODIGO_CLIENTE").AsString(), "300");
            EXPECT_FALSE(f.Tab_Exp->Visible());
        },
        true, detalhepedido::kVendedor);
}

TEST_F(EntradaClienteDb, PriceTableAndPaymentKindDefaultsByWhatTheCustomerAndRepresentativeHave) {
    struct Linha {
        const char* nome;
        std::string preparo;
        const char* tabela;     // NUMERO_TABELA after the exit
        bool tabela_livre;      // DBEdit5 enabled
        const char* especie;    // ID_ESPECIE_COBRANCA
        // A kind can be filled in without being accepted: the last case ends with kind 1 in the
        // header and this flag false.
        bool especie_ok;
        bool pagamento_cartao;  // the payment-situation panel
    };
    // Prepara deletes table 2 before each case, so this insert can be used by more than one case
    // without a duplicate key.
    const std::string tabela2 =
        "INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco) "
        "VALUES (2, 2, 'TABELA DOIS', 'UN');";
    const std::string sem_tabela = "DELETE FROM zavro_fin.cliente_tabela_preco;";
    // Ends at VALUES so that a case appends its own rows, each with customer, kind and default
    // mark.
    const std::string especies = "DELETE FROM zavro_fin.especie_cobranca_cliente WHERE codigo_cliente = 300;"
                                 "INSERT INTO zavro_fin.especie_cobranca_cliente "
                                 "(codigo_cliente, id_especie_cobranca, padrao) VALUES ";
    // In the second case the baseline link to table 1 loses its default mark and table 2 is linked
    // as the default, so 2 is proposed and the field stays open for a change. The third case has
    // no customer table, and the representative's single table 1 is taken and locked.
    const std::vector<Linha> casos = {
        {"tudo único", "", "1", false, "1", true, false},
        {"duas tabelas, a padrão proposta",
         tabela2 + "UPDATE zavro_fin.cliente_tabela_preco SET padrao = 0;"
                   "INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao) "
                   "VALUES (300, 2, 1);",
         "2", true, "1", true, false},
        {"sem tabela do cliente, a única do representante",
         sem_tabela + "INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, "
                      "sequencial_tabela_preco) VALUES (7, 1);",
         "1", false, "1", true, false},
        {"sem tabela do cliente, duas do representante",
         sem_tabela + tabela2 +
             "INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) "
             "VALUES (7, 1), (7, 2);",
         // No terms without a table: the customer's one kind is set and its
         // exit takes it (no terms to refuse it); the header's check asks
         // for the terms on save.
         "", true, "1", true, false},
        {"duas espécies, a padrão é cartão", especies + "(300, 1, 0), (300, 2, 1);", "1", false, "2", false, true},
        {"duas espécies sem padrão, a única do representante", especies + "(300, 1, 0), (300, 2, 0);", "1", false,
         "1", false, false},
    };
    for (const Linha& c : casos) {
        SCOPED_TRACE(c.nome);
        // The data must be in place before the screen opens and the customer is typed, since the
        // defaults are worked out from it at that moment.
        Prepara(c.preparo);
        Abre(
            [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
                user.Fill(*f.DBEdit4, "9100");
                EXPECT_EQ(Campo(f, "NUMERO_TABELA"), c.tabela);
                // The field is locked when one table is the only choice, whether it comes from the
                // customer or from the representative. With two candidates it stays enabled, even
                // where one is the default and already filled in.
                EXPECT_EQ(f.DBEdit5->Enabled(), c.tabela_livre);
                EXPECT_EQ(Campo(f, "ID_ESPECIE_COBRANCA"), c.especie);
                EXPECT_EQ(f.EspeciePagamento_OK, c.especie_ok);
                EXPECT_EQ(f.pnlSituacaoPagamento->Visible(), c.pagamento_cartao);
            },
            true, detalhepedido::kVendedor);
    }
}

// ---------------------------------------------------------------- refusals

TEST_F(EntradaClienteDb, CustomersTheRepresentativeMayNotSellToAreRefusedWithTheScreensMessage) {
    // One refusal: the filter mode, the entity typed, the exact message expected and whether the
    // code stays in the field.
    struct Caso {
        const char* nome;
        const char* filtro;
        const char* entidade;
        const char* mensagem;
        bool limpa;  // the field is emptied
    };
    // In region mode an unlinked customer and an unknown number get this same text, so two cases
    // share it. The cases keep a pointer into this string, which therefore has to outlive them.
    const std::string regiao =
        "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!";
    // Entity 9200 exists but has no representative, and appears twice because the filter changes
    // the result: with R the message names the region and the field is emptied, with E it names
    // only the representative and 9200 stays.
    const std::vector<Caso> casos = {
        {"sem ligação, por região", "R", "9200", regiao.c_str(), true},
        {"desconhecido, por região", "R", "9999", regiao.c_str(), true},
        {"sem ligação, por equipe", "E", "9200", "Este Cliente não é deste Representante!", false},
        {"entidade inativa", "R", "9300",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false},
        {"entidade sem CEP", "R", "9400",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case writes its own filter before opening the screen, so none depends on the mode
        // the previous case left behind.
        Executa(std::string("UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = '") + c.filtro + "'");
        Abre([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            // The answer is queued first because the dialog opens while Fill is still running.
            user.AnswerDialog(forms::mrOk, c.mensagem);
            user.Fill(*f.DBEdit4, c.entidade);
            ASSERT_FALSE(user.Dialogs().empty());
            EXPECT_EQ(user.LastDialog().text, c.mensagem);
            // rfind with position 0 matches only at the start of the text, so this is a prefix
            // test. It holds for the three representative refusals; the inactive entity and the
            // missing CEP begin with other words and their focus is not checked.
            if (std::string(c.mensagem).rfind("Este Cliente", 0) == 0) {
                EXPECT_EQ(f.ActiveControl(), f.DBEdit4) << "the customer field keeps the focus";
            }
            EXPECT_EQ(Campo(f, "CODIGO_ENTIDADE_CLIENTE"), c.limpa ? "" : c.entidade);
            // A refused code left in the field is refused again when the
            // field is left; a good one ends the case.
            user.Fill(*f.DBEdit4, "9100");
        }, true, detalhepedido::kVendedor);
    }
}

TEST_F(EntradaClienteDb, ACustomerWithoutASalesRegionStopsTheDefaultsWithTheRegionNotice) {
    // By team: the region mode would refuse it as outside the regions first.
    Executa("UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = 'E'");
    Abre(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            user.AnswerDialog(forms::mrOk, "região de venda");
            // Entity 9500 is customer 350, linked to representative 7 but stored with a null
            // region, so it passes the representative's check and stops at the region.
            user.Fill(*f.DBEdit4, "9500");
            ASSERT_FALSE(user.Dialogs().empty());
            EXPECT_EQ(user.LastDialog().text, pedidos::entrada::kClienteSemRegiao);
            // The stop does not undo earlier steps: the customer's code remains in the header
            // while the price table, which comes later, was never proposed.
            EXPECT_EQ(Campo(f, "CODIGO_CLIENTE"), "350") << "loaded before the region was asked";
            EXPECT_TRUE(Campo(f, "NUMERO_TABELA").empty()) << "no default after the stop";
        },
        true, detalhepedido::kVendedor);
}

TEST_F(EntradaClienteDb, AnEmptyCustomerFieldClearsTheCustomerAndNothingElse) {
    Abre([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.Fill(*f.DBEdit4, "9100");
        // Loading 9100 opened the credit query. Closing it by hand makes a reload visible, because
        // it would be active again after the field is emptied.
        f.Q_Credito_Cliente.Close();
        user.Fill(*f.DBEdit4, "");
        EXPECT_TRUE(user.Dialogs().empty());
        EXPECT_EQ(Campo(f, "CODIGO_CLIENTE"), "");
        EXPECT_EQ(Campo(f, "NOME_CLIENTE"), "");
        EXPECT_EQ(Campo(f, "NUMERO_TABELA"), "1") << "the rest of the header stays";
        EXPECT_FALSE(f.Q_Credito_Cliente.Active()) << "no credit reload";
    }, true, detalhepedido::kVendedor);
}

// ---------------------------------------------------------------- the search

TEST_F(EntradaClienteDb, TheCustomerSearchOffersTheRepresentativesCustomersOfItsRegionsAndRunsTheExit) {
    Abre(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            std::vector<std::string> oferecidos;
            // The handler is set before the click, which opens the search as a modal window. It
            // copies the offered codes out, since the query belongs to the dialog.
            user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
                for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                    oferecidos.push_back(d.Query.FieldByName("Código").AsString());
                // The loop leaves the query past its last row; going back to the first one makes
                // OK choose 9100.
                d.Query.First();
                user.Click(*d.B_OK);
            });
            user.Click(*f.B_Cliente);
            // 9200 has no link, 9500 no region: region 10 keeps 9100, 9300,
            // 9400, by trade name.
            EXPECT_EQ(oferecidos, (std::vector<std::string>{"9100", "9300", "9400"}));
            // The search does not repeat the checks of the exit: 9300 is inactive and 9400 has no
            // CEP, yet both are offered. The test picks 9100, which the exit accepts.
            EXPECT_EQ(Campo(f, "CODIGO_ENTIDADE_CLIENTE"), "9100");
            EXPECT_EQ(Campo(f, "CODIGO_CLIENTE"), "300") << "the chosen customer went through the exit";
            EXPECT_EQ(Campo(f, "NUMERO_TABELA"), "1");
        },
        true, detalhepedido::kVendedor);
}

// ---------------------------------------------------------------- representative and category

TEST_F(EntradaClienteDb, TheRepresentativeExitChecksTheRegionFillsItsCodesAndRefusesAnInactiveEntity) {
    // Representative 6 is given region 10 so that it passes the region check and is refused only
    // for its inactive entity. Representative 8 loses its regions so that it fails the region
    // check itself.
    Executa("INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) "
            "VALUES (60, 6000, 'REPRESENTANTE SEIS', 'SEIS', 0);"
            "INSERT INTO zavro_fin.representante (codigo_representante, id_entidade, venda_padrao) VALUES (6, 60, 'N');"
            "INSERT INTO zavro_fin.regiao_representante (codigo_representante, sequencial_regiao_venda) "
            "VALUES (6, 10);"
            "DELETE FROM zavro_fin.regiao_representante WHERE codigo_representante = 8;");
    Abre([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        // Representative 8 serves no region; a new order has none yet.
        user.AnswerDialog(forms::mrOk, "pelo menos uma região de venda");
        user.Fill(*f.DBEdit1, "8000");
        ASSERT_FALSE(user.Dialogs().empty());
        EXPECT_EQ(user.LastDialog().text, pedidos::entrada::MensagemRepresentanteRegiao(false, true));
        EXPECT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "") << "the typed code is not taken on";

        // Dialogs keeps the refusal of 8000, so an accepted code is recognised by an unchanged
        // count and not by an empty list.
        const std::size_t antes = user.Dialogs().size();
        user.Fill(*f.DBEdit1, "7000");
        EXPECT_EQ(user.Dialogs().size(), antes) << user.LastDialog().text;
        EXPECT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "7");
        EXPECT_EQ(Campo(f, "NOME_FANTASIA_REPRESENTANTE"), "SETE");
        EXPECT_EQ(Campo(f, "FORMA_PEDIDO"), "N");
        EXPECT_TRUE(f.Agente_OK);

        // Zero counts as no representative: the code, the name and the order form are all cleared,
        // not just the code.
        user.Fill(*f.DBEdit1, "0");
        EXPECT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "");
        EXPECT_EQ(Campo(f, "NOME_FANTASIA_REPRESENTANTE"), "");
        EXPECT_EQ(Campo(f, "FORMA_PEDIDO"), "");

        user.AnswerDialog(forms::mrOk, pedidos::entrada::kAgenteInativo);
        user.Fill(*f.DBEdit1, "6000");
        EXPECT_EQ(user.LastDialog().text, pedidos::entrada::kAgenteInativo);
        // The order of the checks shows here: the region is tested before the code is taken on, so
        // 8000 left the header empty, while the entity's state is tested after the filling, so 6
        // remains.
        EXPECT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "6") << "the names were filled before the refusal";
        // Ends on an accepted code, so the refused one is not still in the field when the screen
        // is left.
        user.Fill(*f.DBEdit1, "7000");
    }, true);
}

TEST_F(EntradaClienteDb, ByTeamTheRepresentativeMustBeOfTheUsersTeamsAndTheSearchOffersThem) {
    // Team 1 holds the supervisor and representatives 7 and 8. Representative 6 is active here,
    // unlike in the region test, so being outside the team is what sets it apart.
    Executa("UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = 'E';"
            "INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (1, 'DETALHE_SUPERVISOR');"
            "INSERT INTO zavro_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) VALUES (1, 7), (1, 8);"
            "INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa) "
            "VALUES (60, 6000, 'REPRESENTANTE SEIS', 'SEIS', 1);"
            "INSERT INTO zavro_fin.representante (codigo_representante, id_entidade, nome_fantasia) "
            "VALUES (6, 60, 'SEIS');");
    Abre(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            user.AnswerDialog(forms::mrOk, "com a Equipe de Venda informada");
            user.Fill(*f.DBEdit1, "6000");
            EXPECT_EQ(user.LastDialog().text, pedidos::entrada::kRepresentanteForaDaEquipe);

            std::vector<std::string> oferecidos;
            user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
                for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                    oferecidos.push_back(d.Query.FieldByName("Código").AsString());
                // Moves to the row of 7000 before OK, because the dialog returns the current row
                // and the loop has run to the end.
                d.Query.Locate("Código", rtl::Variant(7000.0));
                user.Click(*d.B_OK);
            });
            user.Click(*f.b_representante);
            // The order of the rows is not under test here, only which representatives are
            // offered, so the codes are sorted before comparing.
            std::sort(oferecidos.begin(), oferecidos.end());
            EXPECT_EQ(oferecidos, (std::vector<std::string>{"7000", "8000"})) << "6 is in no team of the user";
            EXPECT_EQ(Campo(f, "CODIGO_REPRESENTANTE"), "7");
            EXPECT_EQ(Campo(f, "NOME_FANTASIA_REPRESENTANTE"), "SETE");
            EXPECT_TRUE(f.Agente_OK);
        },
        true, detalhepedido::kSupervisor);
}

TEST_F(EntradaClienteDb, TheCategoryMustBeTheRepresentativesAndActiveAndMayAskForAReturnInvoice) {
    // The three flags are Categoria_OK, NotaDevolucao_Ok and the visibility of the return invoice
    // panel after the exit.
    struct Caso {
        const char* nome;
        const char* categoria;
        const char* mensagem;  // nullptr: accepted
        bool categoria_ok, nota_ok, painel;
    };
    // Category 2 exists and is active but is not linked to representative 7, and gets the same
    // message as 77, which does not exist. Both leave nota_ok true, as no return invoice is asked
    // for. Category 3 is accepted and opens the panel, and nota_ok turns false.
    const std::vector<Caso> casos = {
        {"de ninguém", "2", pedidos::entrada::kCategoriaNaoLocalizada, false, true, false},
        {"inexistente", "77", pedidos::entrada::kCategoriaNaoLocalizada, false, true, false},
        {"pede nota de devolução", "3", nullptr, true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // This opens the existing order, so Abre cancels the edit afterwards and drops the typed
        // category; no good code has to follow a refused one.
        Abre([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            if (c.mensagem != nullptr) user.AnswerDialog(forms::mrOk, c.mensagem);
            user.Fill(*f.DBEdit3, c.categoria);
            if (c.mensagem == nullptr) {
                EXPECT_TRUE(user.Dialogs().empty()) << user.LastDialog().text;
            } else {
                ASSERT_FALSE(user.Dialogs().empty());
                EXPECT_EQ(user.LastDialog().text, c.mensagem);
                EXPECT_EQ(f.ActiveControl(), f.DBEdit3);
            }
            EXPECT_EQ(f.Categoria_OK, c.categoria_ok);
            EXPECT_EQ(f.NotaDevolucao_Ok, c.nota_ok);
            EXPECT_EQ(f.pnlNotaDevolucao->Visible(), c.painel);
        });
    }
}

TEST_F(EntradaClienteDb, TheCategorySearchOffersOnlyActiveCategoriesOfTheRepresentativeAllowedForTheCompany) {
    // Each category left out fails for one reason: 2 has no link to representative 7, 3 is
    // restricted by company, and 4 is linked but inactive. Only 1 meets all three conditions.
    Executa("UPDATE zavro_ven.categoria_pedido SET permissao_empresa = 1 WHERE sequencial_categoria_pedido = 3;"
            "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa) "
            "VALUES (4, 'INATIVA', 0);"
            "INSERT INTO zavro_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido) "
            "VALUES (7, 4);");
    Abre([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        std::vector<std::string> oferecidos;
        user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
            for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                oferecidos.push_back(d.Query.FieldByName("Código").AsString());
            // Leaving by cancel lets the test also check that the category already in the order is
            // kept.
            user.Click(*d.B_Cancela);
        });
        user.Click(*f.B_Categoria);
        EXPECT_EQ(oferecidos, std::vector<std::string>{"1"}) << "3 is kept to other companies, 4 is inactive";
        EXPECT_EQ(Campo(f, "SEQUENCIAL_CATEGORIA_PEDIDO"), "1") << "a cancelled search changes nothing";
    });
}

// ---------------------------------------------------------------- single steps

TEST_F(EntradaClienteDb, SingleStepsOfTheCustomersExitOnAnOpenOrder) {
    // Runs steps by name, one at a time, without the steps that normally precede them, so the test
    // sets the state each one reads. The same form, dataset and context serve throughout, and what
    // one step changes is there for the next.
    Abre([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& p = *f.MainTable;
        pedidos::SaidaCliente c{f, p};
        const auto& padroes = pedidos::CadeiaPadroesCliente();
        const auto& carga = pedidos::CadeiaCargaCliente();

        // The same customer as when the field was entered keeps the
        // header's region; region 11 is none of the customer's.
        f.vcodClienteAntigo = f.vcodClienteNovo = 9100;
        p.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(11);
        // With both codes at 9100 the customer counts as unchanged, so the header's region 11 is
        // used for the check and the step stops.
        forms::rules::Outcome fora = padroes.step("cliente do representante").run(c);
        EXPECT_TRUE(fora.stops());
        // Another customer checks every region of the representative.
        f.vcodClienteAntigo = 9200;
        // Old 9200 against new 9100 counts as a change. The header still says region 11, but the
        // step now passes because that region no longer limits the check.
        EXPECT_TRUE(padroes.step("cliente do representante").run(c).goes_on());

        // A changed customer takes its own region.
        EXPECT_TRUE(carga.step("região de venda").run(c).goes_on());
        // The header's 11 set above is replaced by 10, the region stored for customer 300.
        EXPECT_EQ(Campo(f, "SEQUENCIAL_REGIAO_VENDA"), "10");

        // The customer's own address without a city for its CEP.
        Executa("INSERT INTO zavro_fin.cep (cep) VALUES ('99999999');"
                "UPDATE zavro_fin.cliente SET cep = '99999999' WHERE codigo_cliente = 300");
        forms::rules::Outcome endereco = carga.step("endereço do cliente").run(c);
        // The outcome must be a stop before its message is read on the next line.
        ASSERT_TRUE(endereco.stops());
        EXPECT_EQ(endereco.message()->text,
                  "Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: 99999999");

        // A foreign customer shows the export tab.
        Executa("UPDATE zavro_fin.cliente SET uf = 'EX' WHERE codigo_cliente = 300");
        // The step reads the customer again from the database, so it sees the state EX just
        // written. The CEP without a city is still there, but this step does not check it and goes
        // on.
        EXPECT_TRUE(carga.step("carrega o cliente").run(c).goes_on());
        EXPECT_TRUE(f.Tab_Exp->Visible());
        EXPECT_EQ(f.vUf_Cliente, "EX");
        EXPECT_TRUE(Campo(f, "ID_ESPECIE_COBRANCA").empty()) << "the kind is chosen again";
    });
}

}  // namespace
