// The item editor's pricing and stock under the scripted user: the price the
// product's exit takes from the price rule and what the label says of it,
// the two stock boxes, the item's own price table and its checks, the
// commission, and the FIFO campaign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/format.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;

// P1 (material 1, 1 kg net, unit KG) is in price table 1 at 10 and its line
// is released to representative 7. Table 1's type does not let the price be
// typed, so leaving the product prices it. The company's default warehouse
// is 1, which held 10 units and 25 kg of P1 yesterday.
constexpr const char* kPrecos = R"SQL(
UPDATE zavro_ven.produto SET sequencial_linha = 1, codigo_material = 1, tipo_unidade_expedicao = 'U',
                             forma_expedicao_padrao = 'L'
 WHERE sequencial_produto = 1;
INSERT INTO zavro_mat.material (codigo_material, tipo_material) VALUES (1, 'M');
INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) VALUES (1, 7, 0);
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);
INSERT INTO zavro_ven.tipo_tabela (id_tipo_tabela, descricao, permitir_alterar_preco) VALUES (1, 'FECHADA', 0),
  (2, 'LIVRE', 1);
UPDATE zavro_ven.tabela_preco SET id_tipo_tabela = 1, cancelado = 0;
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) VALUES (1, 1);
UPDATE zavro_ven.parametros SET almoxarifado_padrao = '1';
INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, data, quantidade, peso,
                                     quantidade_bloqueada, peso_bloqueado)
VALUES (1, 1, 1, date_trunc('day', localtimestamp(0)) - interval '1 day', 10, 25, 0, 0);
)SQL";

class PrecoItemDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kPrecos);
    }

    // Order 501 opened for a change; script runs in the item editor of a new
    // item (of the current one when existente), before runs in the detail
    // first.
    void NoEditor(std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto&)> script,
                  std::function<void(TF_DigitacaoPedidoDetalhe&)> antes = {}, bool existente = false) {
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            if (antes) antes(f);
            user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
                script(user, f, e);
                if (e.Visible()) user.Click(*e.B_Sair);  // a save may have closed it
            });
            user.Click(existente ? *f.B_Altera : *f.B_Adiciona);
            SaiSemGravar(user, f, cabecalho_alterado);
        });
        Sai();
    }

    // A stored item raised the order's total, so leaving the detail asks
    // whether to save the order.
    bool cabecalho_alterado = false;
};

// Leaving the product prices it from the rule: the table price, a released
// price named in the label, or nothing when the table lets the price be
// typed.
TEST_F(PrecoItemDb, TheProductsExitTakesThePriceTheRuleGives) {
    struct Caso {
        const char* nome = "";
        const char* preparo = "";
        const char* preco = "";
        const char* rotulo = "";
    };
    const std::vector<Caso> casos = {
        {"table price", "", "10", ""},
        {"released price",
         "INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_cliente, codigo_representante, "
         "sequencial_tabela_preco, sequencial_produto, codigo_empresa, data_vencimento, preco_liberado) "
         "VALUES (1, 300, 7, 1, 1, 1, '2026-12-31', 8.123449)",
         "8,1234", "(*Preço Liberado*) - Valor Tabela: 10,0000"},
        {"a table whose price is typed", "UPDATE zavro_ven.tabela_preco SET id_tipo_tabela = 2", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) Executa(c.preparo);
        NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
            user.Fill(*e.Codigo_Produto, "P1");
            const data::TField& preco = f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO");
            EXPECT_EQ(preco.IsNull() ? std::string() : rtl::FormatFloat("0.####", preco.AsFloat()), c.preco);
            EXPECT_EQ(e.lb_descricao_preco->Caption(), c.rotulo);
        });
        Executa("DELETE FROM zavro_ven.liberacao_preco; UPDATE zavro_ven.tabela_preco SET id_tipo_tabela = 1");
    }
}

// The commercial box shows the warehouse's stock of the product; the quota
// box, for an order validated by quota, what the region has left.
TEST_F(PrecoItemDb, TheStockBoxesShowTheProductsFigures) {
    Executa("UPDATE zavro.config_zavro SET versao_estoque_comercial = '1';"
            "INSERT INTO zavro_ven.disponibilidade_produto (id_disponibilidade_produto, codigo_empresa, data, "
            "sequencial_produto) VALUES (1, 1, '2026-03-06', 1);"
            "INSERT INTO zavro_ven.disponibilidade_regiao (id_disponibilidade_produto, sequencial_regiao_venda, "
            "quantidade, vendido) VALUES (1, 10, 8, 3), (1, 11, 50, 0);");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& e) {
        EXPECT_TRUE(e.gbEstoqueVirtual->Visible());
        user.Fill(*e.Codigo_Produto, "P1");
        EXPECT_EQ(e.lbEstoqueCaixa->Caption(), "10,000");
        EXPECT_EQ(e.lbEstoquePeso->Caption(), "25,000");
        EXPECT_EQ(e.lbEstoqueUnidade->Caption(), "KG");
    });
    // The second stock version reads the commercial balance, which leaves
    // out only the day's production.
    Executa("UPDATE zavro.config_zavro SET versao_estoque_comercial = '2'");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& e) {
        user.Fill(*e.Codigo_Produto, "P1");
        EXPECT_EQ(e.lbEstoqueCaixa->Caption(), "10,000");
        EXPECT_EQ(e.lbEstoquePeso->Caption(), "25,000");
    });
    NoEditor(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& e) {
            EXPECT_TRUE(e.gbEstoqueDisponibilidade->Visible());
            EXPECT_FALSE(e.gbEstoqueVirtual->Visible());
            user.Fill(*e.Codigo_Produto, "P1");
            EXPECT_EQ(e.lbDisponivel->Caption(), "5,000");
            EXPECT_EQ(e.lbDisponivelPeso->Caption(), "5,000");
            EXPECT_EQ(e.lbEstoqueCaixa->Caption(), "");
        },
        [](TF_DigitacaoPedidoDetalhe& f) { f.vValidarCotaEstoqueComercial = true; });
}

// With several tables per order the item may take another table: choosing
// it clears the product and checks the table against the order; choosing
// the same one changes nothing. Each check of the table refuses on its own.
TEST_F(PrecoItemDb, TheItemsOwnTableIsCheckedAgainstTheOrder) {
    Executa("UPDATE zavro.config_zavro SET multi_tabela_app_pedido = 1;"
            "INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, "
            "variacao_unidade_vendida, cancelado, id_tipo_tabela) VALUES (2, 2, 'TABELA DOIS', 'UN', 0, 0, 1);"
            "INSERT INTO zavro_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) "
            "VALUES (2, 7);"
            "INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (2, 1, 12);");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        ASSERT_TRUE(e.pnlTabelaPreco->Visible());
        user.Fill(*e.Codigo_Produto, "P1");
        user.Pick(*e.cmbTabelaPreco, "TABELA");
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), "P1");
        user.Pick(*e.cmbTabelaPreco, "TABELA DOIS");
        EXPECT_DOUBLE_EQ(e.vSequencialTabelaPreco, 2);
        EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").IsNull());
        EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("NOME").IsNull());
        user.Fill(*e.Codigo_Produto, "P1");
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 12);

        struct Caso {
            const char* passo = "";
            const char* preparo = "";
            const char* mensagem = "";
            const char* desfaz = "";
        };
        const std::vector<Caso> casos = {
            {"condição de pagamento", "UPDATE zavro_ven.tabela_preco SET tipo_preco = 'CA' WHERE numero_tabela = 2",
             "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada "
             "neste Item !",
             "UPDATE zavro_ven.tabela_preco SET tipo_preco = 'UN'"},
            {"tabela bloqueada",
             "INSERT INTO zavro_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data, situacao) VALUES "
             "(2, '2026-01-01', 'L'), (2, '2026-02-01', 'B')",
             "Não é possível realizar esta operação com uma Tabela Bloqueada!",
             "DELETE FROM zavro_ven.ocorrencia_tabela_preco"},
            {"cliente ou representante",
             "INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) VALUES (300, 1)",
             "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!",
             "DELETE FROM zavro_fin.cliente_tabela_preco"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.passo);
            Executa(c.preparo);
            user.AnswerDialog(forms::mrOk, c.mensagem);
            try {
                e.validaTabelaPrecoItem();
                ADD_FAILURE() << "the table passed";
            } catch (const forms::rules::ERefused& recusa) {
                EXPECT_EQ(recusa.Step(), c.passo);
            }
            Executa(c.desfaz);
        }
        EXPECT_TRUE(e.validaTabelaPrecoItem());
    });
}

// Where items carry their own commission, a user who sees commissions gets
// the product's on leaving it and may then only move it the way the user's
// mode allows; an agent whose commission type needs one is refused without.
TEST_F(PrecoItemDb, TheProductsCommissionAndWhoMayChangeIt) {
    Executa("UPDATE zavro_ven.parametros SET altera_comissao_item_pedido = 1;"
            "UPDATE zavro_rh.funcionario SET permite_visualizar_comissao = 1, modo_alteracao_comissao = '1';"
            "UPDATE zavro_ven.item_preco SET comissao = 3;");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        EXPECT_FALSE(e.DBEdit1->Visible());
        user.Fill(*e.Codigo_Produto, "P1");
        EXPECT_TRUE(e.DBEdit1->Visible());
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("COMISSAO").AsFloat(), 3);
        EXPECT_DOUBLE_EQ(e.OldComissao, 3);
        EXPECT_TRUE(e.ValidaPermissaoUsuario(2.5));
        user.AnswerDialog(forms::mrOk, "Usuário não possui permissão para aumentar o percentual de comissão!");
        EXPECT_FALSE(e.ValidaPermissaoUsuario(3.5));
        EXPECT_EQ(user.Dialogs().back().kind, forms::mtInformation);
    });
    // An existing item shows the field but compares with no commission until
    // its product is left.
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque, comissao) "
            "VALUES (70, 501, 1, 'U', 3, 3, 10, 'L', 3)");
    NoEditor(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& e) {
            EXPECT_TRUE(e.DBEdit1->Visible());
            EXPECT_DOUBLE_EQ(e.OldComissao, 0);
            user.AnswerDialog(forms::mrOk, "Usuário não possui permissão para aumentar o percentual de comissão!");
            EXPECT_FALSE(e.ValidaPermissaoUsuario(3));
        },
        {}, true);
    Executa("DELETE FROM zavro_ven.item_pedido;"
            "UPDATE zavro_ven.item_preco SET comissao = NULL;"
            "INSERT INTO zavro_fin.tipo_comissao (id_tipo_comissao, composicao) VALUES (1, 'A');"
            "UPDATE zavro_fin.representante SET id_tipo_comissao = 1 WHERE codigo_representante = 7;");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        user.AnswerDialog(forms::mrOk, "Verifique a configuração do Tipo de Comissão do Agente: !");
        user.Fill(*e.Codigo_Produto, "P1");
        EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("COMISSAO").IsNull());
        EXPECT_FALSE(e.DBEdit1->Visible());
    });
}

// A campaign of the company, the product, the order's table and its
// representative shows the campaign field; leaving it takes a valid
// campaign's description and price and refuses an unknown or expired one.
TEST_F(PrecoItemDb, TheFifoCampaignOfTheProduct) {
    Executa("UPDATE zavro_ven.pedido SET data_emissao = '2026-03-06' WHERE sequencial_pedido = 501;"
            "INSERT INTO zavro_ven.campanha_fifo (id_campanha_fifo, codigo_empresa, descricao, data_vigencia_inicial, "
            "data_vigencia_final) VALUES (5, 1, 'QUEIMA DE MARCO', '2026-03-01', '2026-03-31'), "
            "(6, 1, 'FEVEREIRO', '2026-02-01', '2026-02-28');"
            "INSERT INTO zavro_ven.campanha_fifo_item (id_campanha_fifo, sequencial_produto) VALUES (5, 1), (6, 1);"
            "INSERT INTO zavro_ven.campanha_fifo_tabela_preco (id_campanha_fifo, sequencial_tabela_preco) VALUES "
            "(5, 1);"
            "INSERT INTO zavro_ven.campanha_fifo_representante (id_campanha_fifo, codigo_representante) VALUES (5, 7);");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        user.Fill(*e.Codigo_Produto, "P1");
        ASSERT_TRUE(e.PnlItemPedidoCampanhaFIFO->Visible());
        user.AnswerDialog(forms::mrOk, "Não foi localizado Campanha. Por favor verifique.");
        user.Fill(*e.edtI_CamanhaFIFO, "99");
        EXPECT_EQ(e.ActiveControl(), e.edtI_CamanhaFIFO);
        user.AnswerDialog(forms::mrOk, "Data de vigência da campanha 6 está fora da data de emissão deste pedido!");
        user.Fill(*e.edtI_CamanhaFIFO, "6");
        EXPECT_EQ(e.ActiveControl(), e.edtI_CamanhaFIFO);
        user.Fill(*e.edtI_CamanhaFIFO, "5");
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("DESCRICAO_CAMPANHA").AsString(), "QUEIMA DE MARCO");
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 10);
    });
    Executa("DELETE FROM zavro_ven.campanha_fifo_representante");
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        user.Fill(*e.Codigo_Produto, "P1");
        EXPECT_FALSE(e.PnlItemPedidoCampanhaFIFO->Visible());
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("ID_CAMPANHA_FIFO").AsFloat(), 0);
    });
}

// An item in units priced per kilogram: its average weight is that of the
// stock (reserved stock in use), and its total price x units x weight.
TEST_F(PrecoItemDb, AnItemInUnitsPricedPerKilogramTakesTheStocksAverageWeight) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_estoque_reservado = 1;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, desconto, modo_embarque) "
            "VALUES (70, 501, 1, 'U', 4, 4, 10, 10, 'L')");
    NoEditor(
        [&](ScriptedUser&, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
            EXPECT_EQ(e.lbDescMedia->Caption(), "Peso Médio :");
            EXPECT_EQ(e.lbMedia->Caption(), "2,500");
            EXPECT_DOUBLE_EQ(e.xPeso, 2.5);
            e.Valor_Total();
            EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_TOTAL").AsFloat(), 90);
        },
        {}, true);
}

// A new item in units of a product priced per kilogram is stored with the
// average weight the editor valued it at, so the order is worth what the
// editor showed (not its units at the product's net weight). While it is
// typed, the editor's order total shows the order's total so far.
TEST_F(PrecoItemDb, ANewItemInUnitsPricedPerKilogramIsStoredAtTheTotalTheEditorShowed) {
    Executa("UPDATE zavro_ven.parametros SET utiliza_estoque_reservado = 1;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque, rotulo) "
            "VALUES (70, 501, 1, 'P', 3, 3, 10, 'L', NULL), (71, 501, 1, 'P', 5, 5, 10, 'L', 'CANCELADO')");
    cabecalho_alterado = true;
    double no_editor = 0;
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        ASSERT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Insert);
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").DisplayText(), "30,00")
            << "the order's items so far, the cancelled one left out";
        user.Fill(*e.Codigo_Produto, "P1");
        user.Type(*e.DBEdit2, "4");
        f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(4);
        f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(10);
        e.Valor_Total();
        no_editor = f.Q_Item_Pedido.FieldByName("VALOR_TOTAL").AsFloat();
        EXPECT_DOUBLE_EQ(no_editor, 100) << "4 units of 2.5 kg at 10";
        user.Fill(*e.DBEdit3, "10");
    });
    EXPECT_EQ(Valor("SELECT trim_scale(peso_medio_estoque) FROM zavro_ven.item_pedido "
                    "WHERE sequencial_pedido = 501 AND tipo_unidade_medida = 'U'"),
              "2.5");
    EXPECT_EQ(Valor("SELECT trim_scale(zavro_ven.pkg_pedido_situacao__valor_item(i.expedido, i.tipo_unidade_medida, "
                    "p.codigo_unidade_peso, p.codigo_unidade_medida, i.quantidade, i.quantidade_peso, "
                    "i.quantidade_expedido, i.peso_medio_estoque, p.peso_liquido, i.valor_unitario)) "
                    "FROM zavro_ven.item_pedido i JOIN zavro_ven.produto p USING (sequencial_produto) "
                    "WHERE i.sequencial_pedido = 501 AND i.tipo_unidade_medida = 'U'"),
              "100");
}

// The billing criterion: the billing product's description, a unit its
// material converts into (another is refused), the billing total, all kept
// with the item; the slaughter destination of a carcass product must be an
// active one.
TEST_F(PrecoItemDb, TheBillingCriterionAndTheSlaughterDestination) {
    Executa("UPDATE zavro_ven.parametros SET habilita_criterio_faturamento = 1;"
            "UPDATE zavro_rh.funcionario SET visualiza_criterio_expedicao = 1;"
            "UPDATE zavro_ven.produto SET tipo_classificacao = 'CCO';"
            "INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CX', 'CAIXA'), "
            "('PC', 'PECA');"
            "INSERT INTO zavro_mat.conversao_unidade (codigo_material, unidade_medida_conversao) VALUES (1, 'CX');"
            "INSERT INTO zavro_pec.destino_abate (id_destino_abate, descricao, ativo) VALUES (1, 'MERCADO INTERNO', 1), "
            "(2, 'EXPORTACAO', 0);");
    cabecalho_alterado = true;
    NoEditor([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, TF_DigitacaoPedidoDetalheProduto& e) {
        user.Fill(*e.Codigo_Produto, "P1");
        // A unit item without an average weight is stored on every change of
        // page, so it needs its quantity first. The user goes back to the
        // product rather than on to the price, whose exit would save it.
        user.Type(*e.DBEdit2, "4");
        ASSERT_TRUE(user.Focus(*e.Codigo_Produto));
        ASSERT_TRUE(e.TabSheet3->TabVisible.get());
        user.SelectPage(*e.PageControl1, *e.TabSheet3);
        user.Fill(*e.DBEdit4, "P1");
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("NOME_PRODUTO_FATURAMENTO").AsString(), "PRODUTO UM");
        user.AnswerDialog(forms::mrOk, "Unidade de Medida não permitida!");
        user.Fill(*e.DBEdit6, "PC");
        EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("DESC_UNIDADE_MEDIDA_FAT").IsNull());
        EXPECT_EQ(e.ActiveControl(), e.DBEdit6);
        user.Fill(*e.DBEdit6, "CX");
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("DESC_UNIDADE_MEDIDA_FAT").AsString(), "CAIXA");
        user.Fill(*e.DBEdit7, "3");
        user.Fill(*e.DBEdit8, "2,5");
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_TOTAL_FATURAMENTO").AsFloat(), 7.5);

        user.SelectPage(*e.PageControl1, *e.TabSheet2);
        ASSERT_TRUE(e.dbedtDestinoAbate->Visible());
        user.AnswerDialog(forms::mrOk, "Destino Abate não cadastrado ou inativo!");
        user.Fill(*e.dbedtDestinoAbate, "2");
        EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("ID_DESTINO_ABATE").IsNull());
        user.Fill(*e.dbedtDestinoAbate, "1");
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("DESCRICAO_DESTINO_ABATE").AsString(), "MERCADO INTERNO");
        // The item is stored since the first change of page: the price saves
        // it again and closes the editor.
        user.SelectPage(*e.PageControl1, *e.TabSheet1);
        user.Fill(*e.DBEdit3, "10");
        EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Browse);
        EXPECT_EQ(e.ModalResult(), forms::mrCancel);
    });
    EXPECT_EQ(Valor("SELECT trim_scale(sequencial_produto_faturamento) || '|' || unidade_medida_faturamento || '|' || "
                    "trim_scale(quantidade_faturamento) || '|' || trim_scale(valor_unitario_faturamento) || '|' || "
                    "trim_scale(valor_total_faturamento) || '|' || trim_scale(id_destino_abate) "
                    "FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"),
              "1|CX|3|2.5|7.5|1");
}

}  // namespace
