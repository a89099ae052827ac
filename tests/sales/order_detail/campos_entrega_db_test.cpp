// The order detail's delivery, export, remittance and freight fields on
// order 501 (customer 300, representative 7, category 1, company 1): the
// delivery date and its saving on a derived order, the delivery places and
// their labels, the tabs the category shows, the port, remittance customer
// and return invoice lookups with their refusals, the reserved numbering,
// and the freight modality offered by default with its charge.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/shared/u_zavro.hpp"
#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "sales/order_detail/campos_entrega.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Reading through text lets a numeric key be compared with the literal used in the SQL, such as
// "42". Cleared fields are tested with Nulo instead, which doesn't depend on how a null is turned
// into text.
std::string Texto(const data::TDataSet& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
bool Nulo(const data::TDataSet& d, const char* coluna) { return d.FieldByName(coluna).IsNull(); }

// Holds the rows and the helpers shared by the tests below. A test usually changes the database
// with Executa first, then opens the screen through NaTela and checks the form and its dataset
// from inside the script.
class CamposEntregaDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        // The base set-up must come first, because these rows refer to customer 300 and
        // representative 7, which are not inserted here. The rows are built as near misses:
        // customers 301 and 302 and invoices 602 to 606 each fail a lookup for one reason of their
        // own.
        Executa(R"SQL(
INSERT INTO zavro_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao) VALUES
  (0, 'EMITENTE'), (1, 'DESTINATARIO'), (2, 'TERCEIROS'), (3, 'PROPRIO REMETENTE'), (4, 'PROPRIO DESTINATARIO'),
  (9, 'SEM FRETE');
INSERT INTO zavro_ven.porto (sequencial_porto, descricao, uf) VALUES (5, 'SANTOS', 'SP'), (6, 'PARANAGUA', 'PR');
INSERT INTO zavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, numero_matricula, cnpj_cobranca,
    razao_social, endereco_local_entrega, bairro_local_entrega, cidade_local_entrega, cep_local_entrega,
    uf_local_entrega) VALUES
  (41, 300, 1, '111', 'BOI GORDO FILIAL', 'RUA A', 'VILA NOVA', 'CAMPINAS', '13000000', 'SP'),
  (42, 300, 2, '222', 'BOI GORDO DEPOSITO', 'RUA B', 'DISTRITO', 'JUNDIAI', '13200000', 'MG');
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj) VALUES
  (92, 9200, 'ACOUGUE DOIS', 'DOIS', '22'), (93, 9300, 'ACOUGUE TRES', 'TRES', '33');
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, razao_social, sequencial_situacao_cliente, uf) VALUES
  (301, 92, 'ACOUGUE DOIS LTDA', 1, 'SP'), (302, 93, 'ACOUGUE TRES LTDA', 1, 'SP');
INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante, data_exclusao, usuario_exclusao)
VALUES (300, 7, NULL, NULL), (301, 7, '2026-01-01', 'ALGUEM'), (302, 8, NULL, NULL);
INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, solicitar_boletim_ocorrencia)
VALUES (1, 1), (2, 0);
INSERT INTO zavro_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente,
    sequencial_categoria_nota_entrada, situacao, nr_nf, serie, especie, data_entrada) VALUES
  (601, 1, 300, 1, 'A', 1234, '1', 'NFE', '2026-03-01'), (602, 1, 300, 1, 'F', 1235, '1', 'NFE', '2026-03-02'),
  (603, 1, 300, 1, 'C', 1236, '1', 'NFE', '2026-03-03'), (604, 1, 300, 2, 'A', 1237, '1', 'NFE', '2026-03-04'),
  (605, 1, 301, 1, 'A', 1238, '1', 'NFE', '2026-03-05'), (606, 2, 300, 1, 'A', 1239, '1', 'NFE', '2026-03-06'),
  (607, 1, 300, 1, NULL, 1240, '2', 'NFE', '2026-03-07');
)SQL");
    }

    // Opens order 501 for a change (or a new order) and runs script on the
    // screen; leaves without saving.
    void NaTela(const std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&)>& script, bool novo = false) {
        // The script runs while the detail screen is open, so whatever it captures must outlive
        // this call. Database changes the screen reads on opening have to be made before NaTela is
        // called.
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, novo, [&](TF_DigitacaoPedidoDetalhe& f) {
            script(user, f);
            // Focus is dropped before the changes are tested, so the test below is not made with a
            // field still active.
            f.SetActiveControl(nullptr);
            // The answer is queued before the click, since the click is what raises the question.
            // It is queued only when something changed, either as pending updates or in the
            // current record, and answering no leaves the database as the script left it.
            if (f.MainTable->UpdatesPending() || U_ZAVRO::RegistroAlterado(f.MainTable))
                user.AnswerDialog(forms::mrNo, "Deseja gravar");
            user.Click(*f.B_Sair);
        });
    }

    // The lookup dialog answered with the row whose first column shows
    // primeira; its listed first columns are kept.
    static void EscolheNaPesquisa(ScriptedUser& user, const std::string& primeira, std::vector<std::string>* listadas) {
        // This only registers the handler, so it must be called before the click or key that opens
        // the dialog. The text is captured by copy, but listadas is a bare pointer and its vector
        // must still exist when the dialog opens.
        user.OnModal<formularios::TF_PesquisaGlobal5>([&user, primeira, listadas](formularios::TF_PesquisaGlobal5& d) {
            int escolhida = 0;
            int n = 0;
            // The loop goes on after a match so that listadas receives the whole list in its
            // order. Rows are counted from 1, which leaves 0 to mean not found; if two rows show
            // the same text, the last one is chosen.
            for (d.Query.First(); !d.Query.Eof(); d.Query.Next()) {
                ++n;
                if (listadas != nullptr) listadas->push_back(d.Query.Fields(0).AsString());
                if (d.Query.Fields(0).AsString() == primeira) escolhida = n;
            }
            // ASSERT returns from this handler alone: the test's own code carries on, and the
            // dialog gets neither the row nor the OK click.
            ASSERT_GT(escolhida, 0) << primeira << " is not listed";
            user.ClickCell(*d.DBGrid1, escolhida, 0);
            user.Click(*d.B_OK);
        });
    }

    static std::vector<std::string> Rotulos(const TF_DigitacaoPedidoDetalhe& f) {
        // The expected vectors depend on this order: district, city, postal code, state.
        return {f.lb_bairro_local_entrega->Caption(), f.lb_cidade_local_entrega->Caption(),
                f.lb_cep_local_entrega->Caption(), f.lb_uf_local_entrega->Caption()};
    }
};

// ---------------------------------------------------------------- delivery date

TEST_F(CamposEntregaDb, TheDeliveryDateIsEditableOnlyWhileTickedAndUntickingClearsIt) {
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        EXPECT_FALSE(f.CheckBox1->Checked()) << "order 501 has no delivery date";
        EXPECT_EQ(f.AdrockDBDateTimeEdit1->Color, forms::clMenu);
        // The edit rules open every field; entering the date while the box
        // is unticked locks it again.
        f.AdrockDBDateTimeEdit1->SetEnabled(true);
        user.Focus(*f.AdrockDBDateTimeEdit1);
        EXPECT_FALSE(f.AdrockDBDateTimeEdit1->Enabled());

        user.Tick(*f.CheckBox1, true);
        EXPECT_TRUE(f.AdrockDBDateTimeEdit1->Enabled());
        EXPECT_EQ(f.AdrockDBDateTimeEdit1->Color, forms::clWindow);
        // The flag is forced off so that the true expected below can only come from leaving the
        // date field.
        f.DataEntrega_OK = false;
        // The text is day first: "06/03/2026" must be stored as 6 March, not 3 June.
        user.Fill(*f.AdrockDBDateTimeEdit1, "06/03/2026");
        EXPECT_EQ(pedido.FieldByName("DATA_ENTREGA").AsDateTime(), rtl::EncodeDate(2026, 3, 6));
        EXPECT_TRUE(f.DataEntrega_OK) << "the exit notes the date";

        user.Tick(*f.CheckBox1, false);
        EXPECT_TRUE(Nulo(pedido, "DATA_ENTREGA"));
        EXPECT_FALSE(f.AdrockDBDateTimeEdit1->Enabled());
        EXPECT_EQ(f.AdrockDBDateTimeEdit1->Color, forms::clMenu);
    });
}

TEST_F(CamposEntregaDb, ADerivedOrdersChangedDeliveryDateIsSavedAtOnceAndStaysInEdit) {
    // Order 400 exists only to be pointed at, since the origin key is what makes 501 a derived
    // order. It is inserted before the update that refers to it.
    Executa("INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado)"
            " VALUES (400, 400, 1, 'A', 0);"
            "UPDATE zavro_ven.parametros SET dias_maximo_entrega = 5, tipo_dias_maximo_entrega = 'C';"
            "UPDATE zavro_ven.pedido SET sequencial_pedido_origem = 400 WHERE sequencial_pedido = 501");
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        // An open close button keeps the change for the save.
        user.Tick(*f.CheckBox1, true);
        f.B_FecharPedido->SetEnabled(true);
        user.Fill(*f.AdrockDBDateTimeEdit1, "07/03/2026");
        // The table itself is queried, not the screen's dataset, which already holds the new date.
        // The "t" is the database's text for true: the column is still null.
        EXPECT_EQ(Valor("SELECT data_entrega IS NULL FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "t");

        // With the close button disabled the same kind of change is written at once. The two
        // halves differ in this button, which shows that it decides when the date is saved.
        f.B_FecharPedido->SetEnabled(false);
        user.Focus(*f.AdrockDBDateTimeEdit1);
        // Type enters the text without leaving the field, unlike Fill, whose exit the other tests
        // rely on. The row found in the table is therefore not the work of the exit.
        user.Type(*f.AdrockDBDateTimeEdit1, "09/03/2026");
        EXPECT_EQ(Valor("SELECT to_char(data_entrega, 'YYYY-MM-DD') FROM zavro_ven.pedido"
                        " WHERE sequencial_pedido = 501"),
                  "2026-03-09")
            << "the date typed, saved before the field is left";
        EXPECT_TRUE(data::IsEditing(f.MainTable->State())) << "back into edit after the save";
    });
}

// On a new order the exit that completes the header opens the first item;
// an existing order's never does.
TEST_F(CamposEntregaDb, TheDateThatCompletesANewOrdersHeaderOpensTheFirstItem) {
    // Sets the header's other flags but leaves out DataEntrega_OK, which is the one the date's own
    // exit sets. The date is then the last missing piece, unless categoria is false.
    const auto completa = [](TF_DigitacaoPedidoDetalhe& f, bool categoria) {
        f.Agente_OK = f.Cliente_OK = f.TabelaPreco_OK = f.CondicaoPagamento_OK = true;
        f.EspeciePagamento_OK = f.NotaDevolucao_Ok = f.QuantidadePrevista_OK = true;
        f.Categoria_OK = categoria;
    };
    int cliques = 0;
    NaTela(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            // The add button's handler is replaced by a counter, so the click made by the screen
            // is observed without opening an item. The counter lives outside NaTela and outlasts
            // the form.
            f.B_Adiciona->OnClick = [&cliques](forms::TObject*) { ++cliques; };
            user.Tick(*f.CheckBox1, true);
            completa(f, false);
            user.Fill(*f.AdrockDBDateTimeEdit1, "06/03/2026");
            EXPECT_EQ(cliques, 0) << "the category is still missing";
            completa(f, true);
            user.Fill(*f.AdrockDBDateTimeEdit1, "07/03/2026");
            EXPECT_EQ(cliques, 1);
            // The flags set by completa are not reset here, so the empty date alone keeps the
            // count at 1.
            user.Fill(*f.AdrockDBDateTimeEdit1, "");
            EXPECT_FALSE(f.DataEntrega_OK);
            EXPECT_EQ(cliques, 1) << "without a date the header is not complete";
            // The counter is detached before NaTela closes the screen, so only the exits made by
            // this script are counted.
            f.B_Adiciona->OnClick = nullptr;
        },
        true);
}

TEST_F(CamposEntregaDb, AnExistingOrdersCompleteHeaderOpensNoItem) {
    int cliques = 0;
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        f.B_Adiciona->OnClick = [&cliques](forms::TObject*) { ++cliques; };
        // Every other flag is set, category included, so nothing but the order already existing
        // can hold the click back.
        f.Agente_OK = f.Cliente_OK = f.TabelaPreco_OK = f.CondicaoPagamento_OK = f.Categoria_OK = true;
        f.EspeciePagamento_OK = f.NotaDevolucao_Ok = f.QuantidadePrevista_OK = true;
        user.Tick(*f.CheckBox1, true);
        user.Fill(*f.AdrockDBDateTimeEdit1, "06/03/2026");
        // Shows that the exit did run and accepted the date. Without this, a count of zero could
        // simply mean that no exit took place.
        EXPECT_TRUE(f.DataEntrega_OK);
        f.B_Adiciona->OnClick = nullptr;
    });
    EXPECT_EQ(cliques, 0);
}

// ---------------------------------------------------------------- delivery place

TEST_F(CamposEntregaDb, APlaceChosenFillsItsLabelsAndTheMainAddressClearsThem) {
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        user.SelectPage(*f.PageControl1, *f.Tab_LocalEntrega);
        EXPECT_TRUE(f.check_enderecoprincipal->Checked());
        EXPECT_FALSE(f.check_outro->Checked());

        // The two boxes work as one switch. Just the ticked one is enabled, so the way to change
        // is to untick it, which ticks the other and turns the place controls on or off.
        user.Tick(*f.check_enderecoprincipal, false);
        EXPECT_TRUE(f.check_outro->Checked());
        EXPECT_FALSE(f.check_enderecoprincipal->Enabled());
        EXPECT_TRUE(f.B_Local_Entrega->Enabled());
        EXPECT_EQ(f.DBLookupComboBox2->ListItems(), (std::vector<std::string>{"Endereço: RUA A", "Endereço: RUA B"}));

        std::vector<std::string> matriculas;
        // The dialog's first column is the registration number, so "2" picks the second place,
        // whose key is 42. Storing what the column shows would put 2 in the order, which is no
        // place's key here.
        EscolheNaPesquisa(user, "2", &matriculas);
        user.Click(*f.B_Local_Entrega);
        EXPECT_EQ(matriculas, (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(Texto(pedido, "SEQUENCIAL_LOCAL_ENTREGA"), "42") << "the place's key, not its registration";
        EXPECT_EQ(Rotulos(f),
                  (std::vector<std::string>{"Bairro: DISTRITO", "Cidade: JUNDIAI", "Cep: 13200000", "UF: MG"}));

        user.Tick(*f.check_outro, false);
        EXPECT_TRUE(f.check_enderecoprincipal->Checked());
        EXPECT_FALSE(f.check_outro->Enabled());
        EXPECT_FALSE(f.B_Local_Entrega->Enabled());
        EXPECT_FALSE(f.DBLookupComboBox2->Enabled());
        EXPECT_TRUE(Nulo(pedido, "SEQUENCIAL_LOCAL_ENTREGA"));
        EXPECT_EQ(Rotulos(f), (std::vector<std::string>{"", "", "", ""}));

        // The same choice is now made through the combo box instead of the dialog. It must fill
        // the key and the labels alike, starting from labels that were just emptied.
        user.Tick(*f.check_enderecoprincipal, false);
        user.Pick(*f.DBLookupComboBox2, "Endereço: RUA A");
        EXPECT_EQ(Texto(pedido, "SEQUENCIAL_LOCAL_ENTREGA"), "41");
        EXPECT_EQ(Rotulos(f),
                  (std::vector<std::string>{"Bairro: VILA NOVA", "Cidade: CAMPINAS", "Cep: 13000000", "UF: SP"}));
    });
}

TEST_F(CamposEntregaDb, AnOrderWithAPlaceShowsItWithoutChangingTheOrder) {
    // The place is written before the screen opens, so the boxes and labels are set by loading the
    // order and not by a user's choice.
    Executa("UPDATE zavro_ven.pedido SET sequencial_local_entrega = 41 WHERE sequencial_pedido = 501");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.check_outro->Checked());
        EXPECT_FALSE(f.check_enderecoprincipal->Checked());
        EXPECT_EQ(f.lb_cidade_local_entrega->Caption(), "Cidade: CAMPINAS");
        // Ticking check_outro from code while loading must not count as an edit, otherwise opening
        // and leaving such an order would ask whether to save.
        EXPECT_FALSE(U_ZAVRO::RegistroAlterado(f.MainTable)) << "showing the place changes nothing";
    });
}

TEST_F(CamposEntregaDb, WithoutACustomerThePlaceSearchWarnsAndGoesToTheCustomer) {
    NaTela(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            user.SelectPage(*f.PageControl1, *f.Tab_LocalEntrega);
            // The search button is off while the main address is ticked, so the box has to be
            // unticked before the warning can be reached.
            user.Tick(*f.check_enderecoprincipal, false);
            user.AnswerDialog(forms::mrOk, pedidos::entrega::kInformeCliente);
            user.Click(*f.B_Local_Entrega);
            EXPECT_EQ(user.LastDialog().text, pedidos::entrega::kInformeCliente);
            EXPECT_TRUE(f.DBEdit4->Focused());
        },
        true);
}

// ---------------------------------------------------------------- category tabs

TEST_F(CamposEntregaDb, TheCategoryShowsTheExportAndRemittanceTabsAndClearsWhatAHiddenTabHeld) {
    // sub_operacao and gerar_remessa are pieces of SQL: the quotes belong to the text, which lets
    // a plain NULL go through the same concatenation.
    struct Caso {
        const char* nome;
        const char* sub_operacao;
        const char* gerar_remessa;
        const char* uf;
        bool exportacao;
        bool remessa;
    };
    // Two separate conditions open the export tab, the sub-operation EXP or the customer's state
    // EX. The remittance tab follows gerar_nota_remessa alone, where null counts the same as 0.
    const std::vector<Caso> casos = {
        {"exportação", "'EXP'", "0", "SP", true, false},
        {"cliente estrangeiro", "'VEN'", "NULL", "EX", true, false},
        {"remessa por conta e ordem", "'VEN'", "1", "SP", false, true},
        {"venda comum", "NULL", "NULL", "SP", false, false},
    };
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        data::TQuery& obs = f.Lista().Q_Observacoes;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // The update has no WHERE, so it reaches the order's category whatever its key.
            // ConfiguraAbasCategoria has to see this new content although the screen is already
            // open.
            Executa(std::string("UPDATE zavro_ven.categoria_pedido SET sub_operacao = ") + c.sub_operacao +
                    ", gerar_nota_remessa = " + c.gerar_remessa);
            // The three fields are filled again in every round because the previous one may have
            // cleared them. An already empty field would prove nothing about the clearing.
            pedido.FieldByName("SEQUENCIAL_PORTO").AsFloat(5);
            pedido.FieldByName("CODIGO_CLIENTE_REMESSA").AsFloat(301);
            // The observations live in a dataset of their own, apart from the order, and may still
            // be in edit from the previous round.
            if (!data::IsEditing(obs.State())) obs.Edit();
            obs.FieldByName("OBSERVACAO_NOTA_REMESSA").AsString("POR CONTA E ORDEM DE 301");
            f.vUf_Cliente = c.uf;
            f.ConfiguraAbasCategoria();
            EXPECT_EQ(f.Tab_Exp->TabVisible, c.exportacao);
            EXPECT_EQ(f.tabRemessaContaOrdem->TabVisible, c.remessa);
            // The check works both ways: a hidden tab must leave its field null, and a visible one
            // must keep it. For "venda comum" all three fields end null; for "exportação" the port
            // 5 stays.
            EXPECT_EQ(Nulo(pedido, "SEQUENCIAL_PORTO"), !c.exportacao);
            EXPECT_EQ(Nulo(pedido, "CODIGO_CLIENTE_REMESSA"), !c.remessa);
            EXPECT_EQ(obs.FieldByName("OBSERVACAO_NOTA_REMESSA").IsNull(), !c.remessa);
        }
        // An order without a category: no export tab, the remittance tab
        // left as it was.
        pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Clear();
        pedido.FieldByName("SEQUENCIAL_PORTO").AsFloat(5);
        f.tabRemessaContaOrdem->TabVisible = true;
        // State EX would open the export tab for an order with a category, so its staying hidden
        // shows that the missing category comes first. The remittance tab is set visible
        // beforehand so that leaving it alone can be told from hiding it.
        f.vUf_Cliente = "EX";
        f.ConfiguraAbasCategoria();
        EXPECT_FALSE(f.Tab_Exp->TabVisible);
        EXPECT_TRUE(Nulo(pedido, "SEQUENCIAL_PORTO"));
        EXPECT_TRUE(f.tabRemessaContaOrdem->TabVisible);
    });
}

TEST_F(CamposEntregaDb, TheReservedInvoiceNumberShowsOnlyInCountry5860ForACategoryThatUsesIt) {
    struct Caso {
        const char* pais;
        const char* utiliza;
        bool antes;
        bool depois;
    };
    // For country 5860 the panel starts in the opposite state to the one expected, so the call has
    // to change it. For 1058 it starts once hidden and once visible and must stay so, even though
    // the category uses the reserved numbering.
    const std::vector<Caso> casos = {
        {"5860", "1", false, true}, {"5860", "0", true, false}, {"5860", "NULL", true, false},
        {"1058", "1", false, false}, {"1058", "1", true, true},
    };
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.pais) + "/" + c.utiliza);
            Executa(std::string("UPDATE zavro.config_zavro SET codigo_pais_empresa = ") + c.pais +
                    "; UPDATE zavro_ven.categoria_pedido SET utiliza_numeracao_nf_reservada = " + c.utiliza);
            f.pnlNumeroReservado->SetVisible(c.antes);
            f.ConfiguraNumeracaoReservada();
            EXPECT_EQ(f.pnlNumeroReservado->Visible(), c.depois);
        }
    });
}

// ---------------------------------------------------------------- lookups

TEST_F(CamposEntregaDb, ThePortIsDescribedWhenKnownAndChosenFromTheListByDescription) {
    // The sub-operation must be EXP before the screen opens, as the export tab is hidden otherwise
    // and its page could not be selected.
    Executa("UPDATE zavro_ven.categoria_pedido SET sub_operacao = 'EXP'");
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        user.SelectPage(*f.PageControl1, *f.Tab_Exp);
        user.Fill(*f.DBEdit14, "5");
        EXPECT_EQ(Texto(pedido, "DESCRICAO_PORTO"), "SANTOS");
        // The field still holds a description from port 5, so a lookup that finds nothing has to
        // clear it; leaving SANTOS beside code 99 would be misleading.
        user.Fill(*f.DBEdit14, "99");
        EXPECT_TRUE(Nulo(pedido, "DESCRICAO_PORTO")) << "an unknown port has no description, and no message";
        EXPECT_TRUE(user.Dialogs().empty());

        std::vector<std::string> portos;
        // PARANAGUA comes before SANTOS, so sorting by description gives 6 then 5, the reverse of
        // the key order.
        EscolheNaPesquisa(user, "6", &portos);
        user.PressKey(*f.DBEdit14, forms::VK_F3);
        EXPECT_EQ(portos, (std::vector<std::string>{"6", "5"})) << "by description";
        EXPECT_EQ(Texto(pedido, "SEQUENCIAL_PORTO"), "6");
        EXPECT_EQ(Texto(pedido, "DESCRICAO_PORTO"), "PARANAGUA");
    });
}

TEST_F(CamposEntregaDb, TheRemittanceCustomerMustBeAnActiveCustomerOfTheOrdersRepresentative) {
    // Without this flag on the category the remittance tab stays hidden, and the script could not
    // select its page.
    Executa("UPDATE zavro_ven.categoria_pedido SET gerar_nota_remessa = 1");
    struct Caso {
        const char* codigo;
        const char* razao;  // nullptr: refused
    };
    const std::vector<Caso> casos = {
        {"300", "CASA DE CARNES BOI GORDO LTDA"},
        {"301", nullptr},   // its link to representative 7 was deleted
        {"302", nullptr},   // another representative's
        {"9100", nullptr},  // customer 300's entity code is no customer code
    };
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        user.SelectPage(*f.PageControl1, *f.tabRemessaContaOrdem);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            // The answer has to be waiting before the field is filled, because the refusal is
            // shown while the field is being left.
            if (c.razao == nullptr) user.AnswerDialog(forms::mrOk, pedidos::entrega::kClienteNaoEncontrado);
            user.Fill(*f.DBEdit15, c.codigo);
            if (c.razao != nullptr) {
                EXPECT_EQ(Texto(pedido, "RAZAO_CLIENTE_REMESSA"), c.razao);
                EXPECT_EQ(Texto(pedido, "CODIGO_CLIENTE_REMESSA"), c.codigo);
            } else {
                EXPECT_EQ(user.LastDialog().text, pedidos::entrega::kClienteNaoEncontrado);
                // A refusal clears the code as well as the name. The first case leaves customer
                // 300 in both fields, so the refusal of 301 also shows that a former good value
                // does not survive.
                EXPECT_TRUE(Nulo(pedido, "RAZAO_CLIENTE_REMESSA"));
                EXPECT_TRUE(Nulo(pedido, "CODIGO_CLIENTE_REMESSA"));
            }
        }
        // The list holds the representative's active customers and gives
        // back the customer's own code, which the check accepts.
        std::vector<std::string> clientes;
        // Customer 301 is left out by the deleted link and 302 by belonging to representative 8,
        // which leaves a single row. The chosen code then passes through the same check as a typed
        // one, as the name filled in shows.
        EscolheNaPesquisa(user, "300", &clientes);
        user.Click(*f.SpeedButton4);
        EXPECT_EQ(clientes, (std::vector<std::string>{"300"}));
        EXPECT_EQ(Texto(pedido, "CODIGO_CLIENTE_REMESSA"), "300");
        EXPECT_EQ(Texto(pedido, "RAZAO_CLIENTE_REMESSA"), "CASA DE CARNES BOI GORDO LTDA");
    });
}

TEST_F(CamposEntregaDb, AReturnInvoiceMustBeOpenOfTheCompanyAndCustomerAndAskForABulletin) {
    // The order gets its return invoice before opening. The panel must then be visible, which the
    // ASSERT below demands because everything after it types into that panel.
    Executa("UPDATE zavro_ven.pedido SET nota_devolucao = 601 WHERE sequencial_pedido = 501");
    struct Caso {
        const char* chave;
        const char* descricao;  // nullptr: refused
        const char* porque;
    };
    const std::vector<Caso> casos = {
        {"601", "Nota: 1234 Série: 1", "open"},
        {"602", nullptr, "invoiced"},
        {"603", nullptr, "cancelled"},
        {"604", nullptr, "its category asks no bulletin"},
        {"605", nullptr, "another customer's"},
        {"606", nullptr, "another company's"},
        {"607", "Nota: 1240 Série: 2", "no situation yet"},
        {"999", nullptr, "no such invoice"},
    };
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        ASSERT_TRUE(f.pnlNotaDevolucao->Visible());
        EXPECT_FALSE(f.NotaDevolucao_Ok) << "an existing return invoice is checked again";
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.porque);
            if (c.descricao == nullptr) user.AnswerDialog(forms::mrOk, pedidos::entrega::kNotaDevolucaoRecusada);
            user.Fill(*f.DBNotaDevolucao, c.chave);
            // The flag must follow each entry in both directions. Invoice 607 comes after five
            // refusals and has to set it again, and 999 has to take it back.
            EXPECT_EQ(f.NotaDevolucao_Ok, c.descricao != nullptr);
            if (c.descricao != nullptr) {
                EXPECT_EQ(Texto(pedido, "DESC_ENTRADA_DEV"), c.descricao);
                // "Nota: " takes six characters, so the four after it are the number: "Nota: 1234
                // Série: 1" gives "1234". This holds only while the invoices in the table have
                // four digits.
                EXPECT_EQ(Texto(pedido, "NRO_NOTA_DEV"), std::string(c.descricao).substr(6, 4));
            } else {
                EXPECT_EQ(user.LastDialog().text, pedidos::entrega::kNotaDevolucaoRecusada);
                // The refused field takes the focus back, so the user cannot move on with an
                // invoice that was turned down.
                EXPECT_TRUE(f.DBNotaDevolucao->Focused());
            }
        }
        // The list offers the open invoices of the order's customer, newest
        // entry first.
        std::vector<std::string> notas;
        EscolheNaPesquisa(user, "601", &notas);
        user.Click(*f.b_nota_dev);
        // Invoice 607 entered on 7 March and 601 on 1 March, so the newer comes first. The list
        // applies the same conditions as the typed check, including a null situation passing as
        // open.
        EXPECT_EQ(notas, (std::vector<std::string>{"607", "601"}));
        EXPECT_TRUE(f.NotaDevolucao_Ok);
    });
}

// ---------------------------------------------------------------- freight

TEST_F(CamposEntregaDb, TheDefaultModalityIsTheCustomersOrTheCompanysLowestOfferedByTheLayoutVersion) {
    struct Caso {
        const char* nome;
        const char* versao;           // the company's e-invoice layout
        const char* frete_padrao;     // the company's default
        const char* modalidade;       // the customer's own
        const char* cobrar;           // the customer's charge
        const char* escolhida;
        bool cobra;
        bool caixa_habilitada;
    };
    // The lower of the two codes wins, once those the layout does not offer are dropped: 9 against
    // 3 gives 3 under 4.00 but 9 under 3.10. A company default that is no number counts as 0. The
    // customer's charge is carried over only with a chargeable modality, so 2 with charge 1 ends
    // uncharged and its box disabled.
    const std::vector<Caso> casos = {
        {"só a da empresa", "4.00", "'1'", "NULL", "NULL", "1", false, false},
        {"a do cliente, menor, cobrada", "4.00", "'1'", "0", "1", "0", true, true},
        {"a da empresa, menor que a do cliente", "4.00", "'1'", "9", "1", "1", false, false},
        {"a do cliente 3 com leiaute 4", "4.00", "'9'", "3", "1", "3", true, true},
        {"a do cliente 3 fora do leiaute 3", "3.10", "'9'", "3", "1", "9", false, false},
        {"sem versão conta como 0", "NULL", "'9'", "4", "1", "9", false, false},
        {"a do cliente não cobrável fica sem cobrança", "4.00", "'9'", "2", "1", "2", false, false},
        {"padrão da empresa que não é número", "4.00", "'X'", "NULL", "NULL", "0", false, true},
    };
    NaTela(
        [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
            data::TDataSet& pedido = *f.MainTable;
            // The customer is put straight into the dataset, and the order is a new one because an
            // existing order keeps the modality it has.
            pedido.FieldByName("CODIGO_CLIENTE").AsFloat(300);
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nome);
                Executa(std::string("UPDATE zavro_fis.empresa SET versao_xml_nfe = ") + c.versao +
                        "; UPDATE zavro_ven.parametros SET frete_padrao = " + c.frete_padrao +
                        "; UPDATE zavro_fin.cliente SET codigo_modalidade_frete = " + c.modalidade +
                        ", cobrar_frete_venda = " + c.cobrar + " WHERE codigo_cliente = 300");
                // Each call has to replace the modality, the charge and the state of the box left
                // by the previous round, since the rounds share one open screen.
                f.BuscaModalidadeFretePadrao();
                EXPECT_EQ(Texto(pedido, "CODIGO_MODALIDADE_FRETE"), c.escolhida);
                EXPECT_EQ(Texto(pedido, "COBRAR_FRETE_VENDA"), c.cobra ? "1" : "0");
                EXPECT_EQ(f.chkCobrarFrete->Checked(), c.cobra);
                EXPECT_EQ(f.chkCobrarFrete->Enabled(), c.caixa_habilitada);
            }
            // Below version 4 neither 3 nor 4 is offered.
            Executa("UPDATE zavro_fis.empresa SET versao_xml_nfe = '3.10'; UPDATE zavro_fin.cliente"
                    " SET codigo_modalidade_frete = NULL WHERE codigo_cliente = 300;"
                    "UPDATE zavro_ven.parametros SET frete_padrao = '2'");
            f.BuscaModalidadeFretePadrao();
            // The company's default, here 2, heads the list and the rest follow by code: 0, 1, 9.
            EXPECT_EQ(f.dblkModalidadeFrete->ListItems(),
                      (std::vector<std::string>{"2 - TERCEIROS", "0 - EMITENTE", "1 - DESTINATARIO", "9 - SEM FRETE"}));
        },
        true);
}

TEST_F(CamposEntregaDb, AnExistingOrderKeepsItsModalityAndAModalityNotChargeableClearsTheFreight) {
    // The freight must be in use for the orders and visible to the user who signs in, or the
    // fields below would not be open. The order starts charged, with a value of 50, so that the
    // later clearing has something to remove.
    Executa("UPDATE zavro_ven.parametros SET utiliza_frete_pedido = 1;"
            "UPDATE zavro_fis.empresa SET versao_xml_nfe = '4.00';"
            "UPDATE zavro_rh.funcionario SET visualiza_frete_pedido = 1 WHERE username = 'DETALHE_GERENTE';"
            "UPDATE zavro_ven.pedido SET codigo_modalidade_frete = 0, cobrar_frete_venda = 1, valor_frete = 50"
            " WHERE sequencial_pedido = 501");
    NaTela([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        data::TDataSet& pedido = *f.MainTable;
        user.SelectPage(*f.PageControl1, *f.TabFretes);
        EXPECT_EQ(Texto(pedido, "CODIGO_MODALIDADE_FRETE"), "0") << "the company's default does not replace it";
        EXPECT_TRUE(f.chkCobrarFrete->Checked());
        EXPECT_TRUE(f.chkCobrarFrete->Enabled());
        EXPECT_FALSE(f.edtValorFrete->ReadOnly);
        EXPECT_EQ(f.edtValorFrete->Color, forms::clWhite);

        // Modality 1 cannot be charged, and one choice has to bring four things into line: the box
        // is unticked and disabled, the charge becomes 0, the 50 is zeroed and the value field is
        // locked and greyed.
        user.Pick(*f.dblkModalidadeFrete, "1 - DESTINATARIO");
        EXPECT_FALSE(f.chkCobrarFrete->Checked());
        EXPECT_FALSE(f.chkCobrarFrete->Enabled());
        EXPECT_EQ(Texto(pedido, "COBRAR_FRETE_VENDA"), "0");
        EXPECT_EQ(pedido.FieldByName("VALOR_FRETE").AsFloat(), 0);
        EXPECT_TRUE(f.edtValorFrete->ReadOnly);
        EXPECT_EQ(f.edtValorFrete->Color, forms::clBtnFace);

        // Going back to a chargeable modality only frees the box. The charge is not restored, and
        // the value field stays locked until the user ticks it.
        user.Pick(*f.dblkModalidadeFrete, "3 - PROPRIO REMETENTE");
        EXPECT_TRUE(f.chkCobrarFrete->Enabled());
        EXPECT_TRUE(f.edtValorFrete->ReadOnly) << "not charged yet";
        user.Tick(*f.chkCobrarFrete, true);
        EXPECT_EQ(Texto(pedido, "COBRAR_FRETE_VENDA"), "1");
        EXPECT_FALSE(f.edtValorFrete->ReadOnly);
        // The 35 is typed so that the zero expected next must come from unticking the box, not
        // from the clearing done earlier.
        user.Fill(*f.edtValorFrete, "35");
        user.Tick(*f.chkCobrarFrete, false);
        EXPECT_EQ(pedido.FieldByName("VALOR_FRETE").AsFloat(), 0) << "an uncharged freight has no value";
    });
}

// ---------------------------------------------------------------- redelivery

TEST_F(CamposEntregaDb, TheRedeliveryHistoryIsAlwaysReadForTheOrderOnTheScreen) {
    // One row belongs to the order on the screen and one to order 999, so the key returned tells
    // which order the query was run for.
    Executa("INSERT INTO zavro_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, operacao, sequencial_pedido)"
            " VALUES (71, 'R', 501), (72, 'R', 999)");
    NaTela([&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f) {
        data::TQuery& q = f.Q_HistoricoReentrega;
        q.Close();
        // The parameter is set to another order while the query is closed. Opening it must put the
        // screen's own order back, so the row is 71; had 999 been kept, the single row would be
        // 72.
        q.ParamByName("sequencial_pedido").AsFloat(999);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(Texto(q, "ID_BOLETIM_OCORRENCIA_DEV"), "71");
    });
}

}  // namespace
