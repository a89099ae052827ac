// The order detail's set-up on show, as tables of final control states:
// observation widths, the item buttons, the connected representative, the
// filter mode, consultation, distribution and redelivery tabs, the delivery
// date counted as missing and the credit-request button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "sales/order_detail/preparacao_tela_pedido.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Opens the order detail on a database prepared by SQL and compares the final state of its
// controls with tables of cases. Each case goes through Mostra, which applies the SQL, enters as a
// user, opens the list and then the detail, runs the checks on the shown screen and leaves without
// saving. The cases of one test work on the same tables, so each sets or resets the columns it
// depends on. PassoDeNome lets a test repeat a single set-up step after the full one has run, to
// tell that step's effect from the later ones'.
class PreparacaoDb : public DetalhePedidoDb {
protected:
    // One step of the set-up, by the number its name starts with, run alone
    // on the shown screen's existing order.
    static std::function<void(TF_DigitacaoPedidoDetalhe&)> PassoDeNome(const std::string& numero) {
        // The space after the number is part of the match, so "3" does not pick a step named "34
        // ...". The function returned keeps a reference to the step found, so the list behind
        // PassosPreparacaoPedido() has to outlive it.
        for (const pedidos::PassoPreparacao& passo : pedidos::PassosPreparacaoPedido())
            if (std::string(passo.nome).rfind(numero + " ", 0) == 0)
                return [&passo](TF_DigitacaoPedidoDetalhe& f) {
                    // The preparation is built anew on each call from the form handed in, so one
                    // returned function can be run on more than one screen.
                    pedidos::PreparacaoPedido p{f, f.Lista(), *f.MainTable, false};
                    passo.executa(p);
                };
        // ADD_FAILURE marks the test as failed but does not leave the function, so a callable
        // still has to be returned.
        ADD_FAILURE() << "no step " << numero;
        // A step that does nothing, because calling an empty std::function would throw and hide
        // the message about the missing number.
        return [](TF_DigitacaoPedidoDetalhe&) {};
    }

    // Opens order 501 (or a new order) as user, after preparo; olha runs on
    // the shown screen.
    void Mostra(const std::string& usuario, bool novo, const std::string& preparo,
                const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha, const std::string& origem = "CA") {
        // The SQL runs before the login and before either screen opens, so what they read while
        // opening is already the case's data. An empty text means the case needs no change.
        if (!preparo.empty()) Executa(preparo);
        Entra(usuario);
        {
            // The inner block ends the scripted user's life before Sai() is called.
            ScriptedUser user;
            Abre(user);
            // The origin belongs to the list and is set between the two openings: the list must
            // exist to hold it, and the detail's set-up has to find it there.
            lista->origem = origem;
            AbreDetalhe(user, novo, [&](TF_DigitacaoPedidoDetalhe& f) {
                olha(f);
                // Every case leaves without saving, so what olha changed on the screen is not
                // meant to reach the next case.
                SaiSemGravar(user, f, novo);
            });
        }
        Sai();
    }
};

// Both optional boxes are switched by their own parameter, and the width of all four boxes follows
// from how many are shown.
TEST_F(PreparacaoDb, ObservationBoxesShareThePanelByTheOptionalOnesShown) {
    struct Caso {
        int corpo, faturamento, largura;
    };
    // The widths are 1000 divided by the boxes shown, with the fraction dropped: 4 boxes give 250,
    // the 2 fixed ones alone give 500, and 3 give 333.
    for (const Caso& c : std::vector<Caso>{{1, 1, 250}, {0, 0, 500}, {1, 0, 333}}) {
        SCOPED_TRACE(std::to_string(c.corpo) + "/" + std::to_string(c.faturamento));
        // Both parameters are written in every case, so nothing is left over from the case before.
        Mostra(detalhepedido::kGerente, false,
               "UPDATE zavro_ven.parametros SET ped_exibir_obs_corpo = " + std::to_string(c.corpo) +
                   ", ped_exibir_obs_faturamento = " + std::to_string(c.faturamento),
               [&](TF_DigitacaoPedidoDetalhe& f) {
                   EXPECT_EQ(f.gbObservacaoCorpoNota->Visible(), c.corpo == 1);
                   EXPECT_EQ(f.gbObservacaoFaturamento->Visible(), c.faturamento == 1);
                   // Hidden boxes are measured too: in the 1/0 case the invisible invoicing box is
                   // also expected to be 333 wide. The casts bring the pointers to one base type,
                   // which the braced list needs.
                   for (forms::TControl* caixa : {static_cast<forms::TControl*>(f.gbObservacaoPedido),
                                                  static_cast<forms::TControl*>(f.gbObservacaoExpedicao),
                                                  static_cast<forms::TControl*>(f.gbObservacaoCorpoNota),
                                                  static_cast<forms::TControl*>(f.gbObservacaoFaturamento)})
                       EXPECT_EQ(caixa->Width(), c.largura) << caixa->Name();
               });
    }
}

// Checks the buttons twice per case: first as the complete set-up leaves them, then after step 34
// alone. The later edit rules override that step, so its own effect can't be read from the opened
// screen.
TEST_F(PreparacaoDb, ItemButtonsByInvoicingMethodOriginAndShippedItems) {
    // The two flags are what step 34 leaves when it starts from enabled buttons, not what the user
    // sees after opening.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* origem;
        bool adiciona, exclui;
    };
    // An item of order 501 together with a lot row that points to it. The lot row is what sets
    // this case apart: deleting is turned off while adding stays allowed.
    const char* expedido = "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                           "sequencial_produto, tipo_unidade_medida, quantidade, valor_unitario) "
                           "VALUES (1, 501, 1, 'P', 2, 10);"
                           "INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) "
                           "VALUES (1, 1);";
    // Origin CA leaves both buttons on, BO turns adding off and CO turns both off, with the same
    // outcome under method R. METODO_C makes the step leave the buttons alone, so even the
    // consultation origin CO ends with both enabled.
    const std::vector<Caso> casos = {
        {"outro método, CA", "", "CA", true, true},
        {"outro método, CA, item expedido", expedido, "CA", true, false},
        {"outro método, BO", "", "BO", false, true},
        {"outro método, consulta", "", "CO", false, false},
        {"método R, BO", "UPDATE zavro.config_zavro SET forma_faturamento = 'R'", "BO", false, true},
        {"método R, CA sem lacre", "UPDATE zavro.config_zavro SET forma_faturamento = 'R'", "CA", true, true},
        {"método R, consulta", "UPDATE zavro.config_zavro SET forma_faturamento = 'R'", "CO", false, false},
        {"METODO_C deixa como estão", "UPDATE zavro.config_zavro SET calculo_faturamento = 'METODO_C'", "CO", true,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Lot rows go before the items they refer to. Both configuration columns return to neutral
        // values as well, or an R or METODO_C set by one case would decide the following ones.
        Executa("DELETE FROM zavro_ven.item_pedido_lote; DELETE FROM zavro_ven.item_pedido;"
                "UPDATE zavro.config_zavro SET forma_faturamento = NULL, calculo_faturamento = 'METODO_M'");
        Mostra(detalhepedido::kGerente, false, c.preparo,
               [&](TF_DigitacaoPedidoDetalhe& f) {
                   // The edit rules run last: an open order of the entry or
                   // the bulletin frees every button, another origin locks
                   // them all.
                   const bool consulta = std::string(c.origem) == "CO";
                   EXPECT_EQ(f.B_Adiciona->Enabled(), !consulta);
                   EXPECT_EQ(f.B_Altera->Enabled(), !consulta);
                   EXPECT_EQ(f.B_Exclui->Enabled(), !consulta);
                   // The item-button step alone, from buttons all enabled.
                   for (forms::TControl* b : {static_cast<forms::TControl*>(f.B_Adiciona),
                                              static_cast<forms::TControl*>(f.B_Altera),
                                              static_cast<forms::TControl*>(f.B_Exclui)})
                       b->SetEnabled(true);
                   // The step is only seen turning buttons off, which is why all three were
                   // enabled just before.
                   PassoDeNome("34")(f);
                   EXPECT_EQ(f.B_Adiciona->Enabled(), c.adiciona);
                   // No case expects the step to touch the change button, which therefore keeps
                   // the enabled state given above.
                   EXPECT_TRUE(f.B_Altera->Enabled());
                   EXPECT_EQ(f.B_Exclui->Enabled(), c.exclui);
                   // The menu entries are not reset and keep the state from the opening, so they
                   // follow the origin alone. With BO, for example, Adiciona2 is enabled although
                   // the step has just disabled B_Adiciona.
                   EXPECT_EQ(f.Novo1->Enabled.get(), !consulta);
                   EXPECT_EQ(f.Grava1->Enabled.get(), !consulta);
                   EXPECT_EQ(f.Adiciona2->Enabled.get(), !consulta);
                   EXPECT_EQ(f.Exclui2->Enabled.get(), !consulta);
                   // Leaving stays possible in every case, consultation included.
                   EXPECT_TRUE(f.B_Sair->Enabled());
               },
               c.origem);
    }
}

TEST_F(PreparacaoDb, ANewOrderTakesTheConnectedRepresentativeAndTheFilterModeDecidesTheTeamAndFreedom) {
    // Empty texts mean that the new order is expected to have nothing filled in for that field.
    struct Caso {
        const char* nome;
        const char* usuario;
        const char* filtro;
        const char* entidade;
        const char* representante;
        const char* forma;
        bool equipe_visivel;
        bool representante_livre;
    };
    // The manager has no representative to fill in, while the seller brings 7000, 7 and N and the
    // supervisor 8000, 8 and T. Mode E shows the team panel to both of these, but it locks the
    // representative for the seller only.
    const std::vector<Caso> casos = {
        {"gerente, por região", detalhepedido::kGerente, "R", "", "", "", false, true},
        {"vendedor, por região", detalhepedido::kVendedor, "R", "7000", "7", "N", false, true},
        {"vendedor, por equipe", detalhepedido::kVendedor, "E", "7000", "7", "N", true, false},
        {"supervisor, por equipe", detalhepedido::kSupervisor, "E", "8000", "8", "T", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Mostra(c.usuario, true,
               "UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = '" + std::string(c.filtro) + "'",
               [&](TF_DigitacaoPedidoDetalhe& f) {
                   const data::TDataSet& p = *f.MainTable;
                   EXPECT_EQ(p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsString(), c.entidade);
                   EXPECT_EQ(p.FieldByName("CODIGO_REPRESENTANTE").AsString(), c.representante);
                   EXPECT_EQ(p.FieldByName("FORMA_PEDIDO").AsString(), c.forma);
                   EXPECT_EQ(f.Panel_EquipeVenda->Visible(), c.equipe_visivel);
                   // The focus starts on the first choice to be made: the team when its panel is
                   // shown, otherwise DBEdit1. The cast gives both branches of the conditional a
                   // common type.
                   EXPECT_EQ(f.ActiveControl(), c.equipe_visivel ? static_cast<forms::TControl*>(f.dbEquipeVenda)
                                                                  : f.DBEdit1);
                   // The button and the edit are locked together; a read-only edit beside a
                   // working button would still let the representative be changed.
                   EXPECT_EQ(f.b_representante->Enabled(), c.representante_livre);
                   EXPECT_EQ(f.DBEdit1->ReadOnly.get(), !c.representante_livre);
               });
    }
}

TEST_F(PreparacaoDb, DistributionAndRedeliveryTabsDeliveryDateCountingAndTheCreditRequestButton) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool distribuicao, historico, data_ok, credito_visivel, credito_habilitado;
    };
    // The history tab needs both the redelivery flag and an occurrence row with operation R for
    // order 501; the flag alone shows nothing. Export layout 3 is the one case that expects
    // DataEntrega_OK to be false. For credit, the parameter makes the button visible and the
    // user's permission row enables it, so a 0 there leaves it visible but disabled.
    const std::vector<Caso> casos = {
        {"nada", "", false, false, true, false, false},
        {"distribuição rede", "UPDATE zavro_ven.pedido SET distribuicao_rede = 1", true, false, true, false, false},
        {"reentrega sem histórico", "UPDATE zavro_ven.pedido SET reentrega = 1", false, false, true, false, false},
        {"reentrega com histórico",
         "UPDATE zavro_ven.pedido SET reentrega = 1; INSERT INTO zavro_ven.boletim_ocorrencia_dev "
         "(id_boletim_ocorrencia_dev, operacao, sequencial_pedido) VALUES (9, 'R', 501)",
         false, true, true, false, false},
        {"layout de exportação 3", "UPDATE zavro_ven.parametros SET layout_exportacao_dados = 3", false, false, false,
         false, false},
        {"crédito ativo e permitido",
         "UPDATE zavro_ven.parametros SET ativar_controle_anali_credito = 1; INSERT INTO "
         "zavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) "
         "VALUES (1, 'DETALHE_GERENTE', 1)",
         false, false, true, true, true},
        {"crédito ativo sem permissão",
         "UPDATE zavro_ven.parametros SET ativar_controle_anali_credito = 1; INSERT INTO "
         "zavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) "
         "VALUES (1, 'DETALHE_GERENTE', 0)",
         false, false, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Everything a case may switch on is switched off first, and rows are deleted so that the
        // fixed key 9 and the permission row can be inserted again.
        Executa("UPDATE zavro_ven.pedido SET distribuicao_rede = 0, reentrega = 0;"
                "DELETE FROM zavro_ven.boletim_ocorrencia_dev; DELETE FROM zavro_ven.permissao_analise_credito;"
                "UPDATE zavro_ven.parametros SET layout_exportacao_dados = 0, ativar_controle_anali_credito = 0");
        Mostra(detalhepedido::kGerente, false, c.preparo, [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(f.tabDistribuicaoRede->TabVisible.get(), c.distribuicao);
            EXPECT_EQ(f.ckbDistribuicaoRede->Checked(), c.distribuicao);
            EXPECT_EQ(f.TbS_HistoricoReentrega->TabVisible.get(), c.historico);
            EXPECT_EQ(f.grdHistoricoReentrega->Enabled(), c.historico);
            // The delivery place page stays in front even when the history tab becomes visible.
            EXPECT_EQ(f.PgC_LocalEntrega->ActivePage(), f.TbS_Local);
            EXPECT_EQ(f.DataEntrega_OK, c.data_ok);
            EXPECT_EQ(f.B_SolicitaCredito->Visible(), c.credito_visivel);
            EXPECT_EQ(f.B_SolicitaCredito->Enabled(), c.credito_habilitado);
            // The hint is on in every case, also while the button is hidden or disabled.
            EXPECT_TRUE(f.B_SolicitaCredito->ShowHint.get());
        });
    }
}

}  // namespace
