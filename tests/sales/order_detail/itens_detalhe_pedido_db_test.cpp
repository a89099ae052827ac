// The order detail's items through its buttons and the item editor, under
// the scripted user: an item added, changed and deleted, each stored at
// once; the product checks of the editor as a table; leaving the editor
// with Enter on an empty product, and a quantity below what was shipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;

// Price table 1 holds P1 (line 1, released to representative 7), P2 (line
// 2, not released), P3 (line 1, its material 30 blocked since its latest
// record) and P5 (line 1, material type "S"); P4 is in no table.
constexpr const char* kProdutos = R"SQL(
UPDATE zavro_ven.produto SET sequencial_linha = 1, forma_expedicao_padrao = 'L', tipo_unidade_expedicao = 'U'
 WHERE sequencial_produto = 1;
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido,
                               sequencial_linha, codigo_material, forma_expedicao_padrao, tipo_unidade_expedicao)
VALUES (2, 'P2', 'PRODUTO DOIS', 'KG', 1, 2, NULL, 'L', 'U'),
       (3, 'P3', 'PRODUTO TRES', 'KG', 1, 1, 30, 'L', 'U'),
       (4, 'P4', 'PRODUTO QUATRO', 'KG', 1, 1, NULL, 'L', 'U'),
       (5, 'P5', 'PRODUTO CINCO', 'KG', 1, 1, 50, 'L', 'P');
INSERT INTO zavro_mat.material (codigo_material, tipo_material) VALUES (30, 'M'), (50, 'S');
INSERT INTO zavro_mat.historico_bloqueio_material (codigo_material, data, tipo) VALUES
  (30, '2026-01-01', 'L'), (30, '2026-02-01', 'B');
INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) VALUES (1, 7, 0);
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES
  (1, 1, 10), (1, 2, 10), (1, 3, 10), (1, 5, 10);
)SQL";

class ItensDetalheDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kProdutos);
    }

    // Order 501 opened for a change; script runs in the detail.
    // An item stored with a value raises the header's total, so leaving the
    // detail then asks whether to save the header.
    void NoDetalhe(std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&)> script,
                   bool pergunta_ao_sair = false) {
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            script(user, f);
            SaiSemGravar(user, f, pergunta_ao_sair);
        });
    }

    static std::string Item(const std::string& colunas) {
        return Valor("SELECT " + colunas + " FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501");
    }
};

TEST_F(ItensDetalheDb, AnItemAddedThroughTheButtonIsStoredAndListed) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.B_Adiciona->Enabled());
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, &e);
            EXPECT_EQ(e.MainTable, &f.Q_Item_Pedido);
            EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Insert);
            EXPECT_EQ(f.Q_Item_Pedido.FieldByName("MODO_EMBARQUE").AsString(), "L");
            EXPECT_EQ(f.Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "U");
            user.Fill(*e.Codigo_Produto, "P1");
            EXPECT_EQ(e.DBText1->Caption(), "PRODUTO UM");
            EXPECT_DOUBLE_EQ(e.sequencial_produto, 1);
            user.Fill(*e.DBEdit2, "5");
            // A positive price leaves the field for the next item: this one
            // is saved, and the editor waits on an empty new one.
            user.Fill(*e.DBEdit3, "10");
            EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Insert);
            EXPECT_EQ(e.Codigo_Produto->Text(), "");
            user.PressKey(*e.Codigo_Produto, forms::VK_RETURN);
        });
        user.Click(*f.B_Adiciona);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 1);
        EXPECT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), "P1");
        // With items the customer and the representative are kept.
        EXPECT_FALSE(f.DBEdit4->Enabled());
        EXPECT_FALSE(f.B_Cliente->Enabled());
        EXPECT_TRUE(f.B_Adiciona->OnClick != nullptr);
    }, true);
    EXPECT_EQ(Item("trim_scale(sequencial_produto) || '|' || trim_scale(quantidade) || '|' || "
                   "trim_scale(valor_unitario) || '|' || tipo_unidade_medida || '|' || modo_embarque || '|' || "
                   "trim_scale(quantidade_original)"),
              "1|5|10|U|L|5");
}

TEST_F(ItensDetalheDb, TheMenuAddsAndTheExitButtonDropsTheUnsavedItem) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Fill(*e.Codigo_Produto, "P1");
            user.Click(*e.B_Sair);
        });
        user.ClickMenu(*f.Adiciona2);
        EXPECT_EQ(user.ModalForms().back(), "TF_DigitacaoPedidoDetalheProduto");
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 0);
    });
    EXPECT_EQ(Item("count(*)"), "0");
}

TEST_F(ItensDetalheDb, AChangedQuantityIsStoredWhenSaved) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque) "
            "VALUES (70, 501, 1, 'U', 3, 3, 10, 'L')");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Edit);
            // An existing item: its unit type is the stored one, its product
            // is kept and the quantity has the focus.
            EXPECT_EQ(f.Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "U");
            EXPECT_FALSE(e.Codigo_Produto->Enabled());
            EXPECT_EQ(e.ActiveControl(), e.DBEdit2);
            EXPECT_DOUBLE_EQ(e.Quantidade, 3);
            user.Type(*e.DBEdit2, "8");
            user.Click(*e.B_Grava);
        });
        user.Click(*f.B_Altera);
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(), 8);
    }, true);
    EXPECT_EQ(Item("trim_scale(quantidade) || '|' || tipo_unidade_medida"), "8|U");
}

TEST_F(ItensDetalheDb, ADeletedItemTakesItsExportAndDistributionRowsAlong) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, valor_unitario) VALUES (70, 501, 1, 'U', 3, 10), (71, 501, 1, 'U', 1, 5);"
            "INSERT INTO zavro_ven.item_pedido_exportacao (sequencial_item_pedido, numero_caixa) VALUES (70, 1), (71, 2);"
            "INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_pedido, "
            "sequencial_item_pedido) VALUES (1, 501, 70), (2, 501, 71);");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 35);
        user.AnswerDialog(forms::mrYes, "Deseja excluir registro?");
        user.Click(*f.B_Exclui);
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 5) << "the header's total loses the item";
        EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat(), 5);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
    });
    EXPECT_EQ(Item("string_agg(trim_scale(sequencial_item_pedido)::text, ',')"), "71");
    EXPECT_EQ(Valor("SELECT string_agg(trim_scale(sequencial_item_pedido)::text, ',') "
                    "FROM zavro_ven.item_pedido_exportacao"),
              "71");
    EXPECT_EQ(Valor("SELECT string_agg(trim_scale(sequencial_item_pedido)::text, ',') "
                    "FROM zavro_ven.pedido_distribuicao_rede"),
              "71");
}

// The editor opened on an existing item locks what the order's state keeps:
// the shipping mode when the company reserves it to released users, and
// the quantity of a re-invoiced item its bulletin locked.
TEST_F(ItensDetalheDb, TheEditorLocksTheShippingModeByCompanyAndUserAndTheReinvoicedQuantity) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, valor_unitario, modo_embarque, trava_qtde_item_refaturado) VALUES "
            "(70, 501, 1, 'P', 3, 10, 'L', 1), (71, 501, 1, 'P', 2, 10, 'L', 0)");
    const struct {
        const char* nome;
        const char* sql;
        const char* origem;
        int item;
        bool produto, modo, quantidade;  // enabled
    } casos[] = {
        // An existing item never changes its product.
        {"free shipping mode", "", "CA", 71, false, true, true},
        {"the company reserves the shipping mode", "UPDATE zavro_ven.parametros SET bloqueia_forma_expedicao = 1", "CA",
         71, false, false, true},
        {"to users it released",
         "UPDATE zavro_ven.parametros SET bloqueia_forma_expedicao = 1;"
         "INSERT INTO zavro_ven.usuario_forma_expedicao (usuario, codigo_empresa) VALUES ('detalhe_gerente', 1)",
         "CA", 71, false, true, true},
        // Re-invoicing: the shipping mode follows the company's rule again at
        // the end of the show.
        {"re-invoicing, quantity locked by the bulletin", "", "BO", 70, false, true, false},
        {"re-invoicing, quantity free", "", "BO", 71, false, true, true},
        {"re-invoicing, shipping mode reserved", "UPDATE zavro_ven.parametros SET bloqueia_forma_expedicao = 1", "BO",
         71, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(std::string("UPDATE zavro_ven.parametros SET bloqueia_forma_expedicao = 0;"
                            "DELETE FROM zavro_ven.usuario_forma_expedicao;") +
                c.sql);
        NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            f.Lista().origem = c.origem;
            ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", c.item));
            user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
                EXPECT_EQ(e.Codigo_Produto->Enabled(), c.produto);
                EXPECT_EQ(e.AdrockDBRadioGroup2->Enabled(), c.modo);
                EXPECT_EQ(e.DBEdit2->Enabled(), c.quantidade);
                user.Click(*e.B_Sair);
            });
            user.Click(*f.B_Altera);
            f.Lista().origem = "CA";
        });
        Sai();
    }
}

TEST_F(ItensDetalheDb, ADeletionAnsweredNoKeepsTheItem) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, valor_unitario) VALUES (70, 501, 1, 'U', 3, 10)");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrNo, "Deseja excluir registro?");
        user.ClickMenu(*f.Exclui2);
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 1);
    });
    EXPECT_EQ(Item("count(*)"), "1");
}

// The product exit's checks, in their order: each refusal's message, what
// stays in the product field and whether the focus is kept on it.
struct CasoProduto {
    const char* codigo;
    const char* mensagem;  // "" : accepted without a message
    const char* produto;   // the item's product code afterwards
    const char* modo;      // the item's shipping mode afterwards
    bool modo_livre;       // the shipping mode may still be chosen
};

const std::vector<CasoProduto> kProdutosDigitados = {
    {"P1", "", "P1", "L", true},
    {"P4", "Este produto não pertence à tabela de preço selecionada ! ", "", "L", true},
    {"P2", "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
           "cadastro do agente.",
     "", "L", true},
    {"P3", "Não é possível realizar esta operação com um material bloqueado", "P3", "L", true},
    {"P5", "", "P5", "B", false},
};

TEST_F(ItensDetalheDb, TheProductChecksInTheirOrder) {
    for (const CasoProduto& c : kProdutosDigitados) {
        SCOPED_TRACE(c.codigo);
        NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
                const std::size_t antes = user.Dialogs().size();
                if (*c.mensagem) user.AnswerDialog(forms::mrOk, c.mensagem);
                user.Fill(*e.Codigo_Produto, c.codigo);
                if (*c.mensagem) {
                    ASSERT_EQ(user.Dialogs().size(), antes + 1);
                    EXPECT_EQ(e.ActiveControl(), e.Codigo_Produto);
                } else {
                    EXPECT_EQ(user.Dialogs().size(), antes);
                }
                EXPECT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), c.produto);
                EXPECT_EQ(f.Q_Item_Pedido.FieldByName("MODO_EMBARQUE").AsString(), c.modo);
                EXPECT_EQ(e.AdrockDBRadioGroup2->Enabled(), c.modo_livre);
                user.Click(*e.B_Sair);
            });
            user.Click(*f.B_Adiciona);
        });
        Sai();
    }
}

TEST_F(ItensDetalheDb, SavingWithoutAProductIsRefused) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.AnswerDialog(forms::mrOk, "Informe os dados antes de gravar !");
            user.Click(*e.B_Grava);
            EXPECT_TRUE(e.Visible());
            EXPECT_EQ(e.ActiveControl(), e.Codigo_Produto);
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
    });
    EXPECT_EQ(Item("count(*)"), "0");
}

// Shipped 4 units of a 6-unit item: 3 is refused on leaving the quantity,
// 5 is taken; a re-invoicing order takes any quantity.
TEST_F(ItensDetalheDb, AQuantityBelowTheShippedOneIsRefused) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_expedido, valor_unitario, modo_embarque) "
            "VALUES (70, 501, 1, 'U', 6, 4, 10, 'L')");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.AnswerDialog(forms::mrOk,
                              "Este Item está Expedido. Somente quantidades maiores do que a expedida (4,000) serão "
                              "aceitas.");
            user.Fill(*e.DBEdit2, "3");
            EXPECT_EQ(e.ActiveControl(), e.DBEdit2);
            f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(5);
            EXPECT_NO_THROW(e.VerificaExpedicao());
            f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(3);
            f.Lista().origem = "BO";
            EXPECT_NO_THROW(e.VerificaExpedicao());
            f.Lista().origem = "CA";
            EXPECT_THROW(e.VerificaExpedicao(), rtl::Exception);
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Altera);
    });
    EXPECT_EQ(Item("trim_scale(quantidade)"), "6");
}

TEST_F(ItensDetalheDb, ABlockedCustomerGetsNoNewItem) {
    Executa("UPDATE zavro_ven.pedido SET situacao_sintegra = 'B'");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        f.B_Adiciona->SetEnabled(true);
        user.AnswerDialog(forms::mrOk, "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
        user.Click(*f.B_Adiciona);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_TRUE(f.B_Adiciona->OnClick != nullptr);
    });
    EXPECT_EQ(Item("count(*)"), "0");
}

}  // namespace

namespace {

// A mix order (its price table prices by a negotiated total quantity):
// no item before the predicted quantity is given; leaving it shows what is
// left of it after the items' rounded total, never below 0.
TEST_F(ItensDetalheDb, AMixOrderAsksForItsPredictedQuantityAndShowsTheRemainder) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, valor_unitario) VALUES (70, 501, 1, 'U', 10, 10)");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        f.Lista().vExibirQtdeNegociadaMixProduto = true;
        f.AtualizaBotaoFechar();
        user.Type(*f.edtQuantidadePrevista, "");
        user.AnswerDialog(forms::mrOk, "Por favor Informe a Quantidade Prevista, não pode ser 0");
        user.Click(*f.B_Adiciona);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
        for (const auto& [prevista, restante] : std::vector<std::pair<const char*, double>>{{"20", 10}, {"5", 0}}) {
            SCOPED_TRACE(prevista);
            user.Fill(*f.edtQuantidadePrevista, prevista);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), restante);
            EXPECT_TRUE(f.QuantidadePrevista_OK);
        }
        f.Lista().vExibirQtdeNegociadaMixProduto = false;
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
    });
}

}  // namespace

namespace {

// Leaving the price of an existing item with a price and a quantity saves
// it and closes the editor at once.
TEST_F(ItensDetalheDb, LeavingThePriceOfAnExistingItemSavesAndCloses) {
    Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque) "
            "VALUES (70, 501, 1, 'U', 3, 3, 10, 'L')");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>(
            [&](TF_DigitacaoPedidoDetalheProduto& e) { user.Fill(*e.DBEdit3, "12"); });
        user.Click(*f.B_Altera);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
    }, true);
    EXPECT_EQ(Item("trim_scale(valor_unitario)"), "12");
}

// A closed order: its item opens with product, unit type, shipping mode,
// quantity and price locked.
TEST_F(ItensDetalheDb, AClosedOrdersItemOpensLocked) {
    Executa("UPDATE zavro_ven.pedido SET fechado = 1;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, quantidade, valor_unitario, modo_embarque) VALUES (70, 501, 1, 'U', 3, 10, 'L')");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            for (forms::TControl* c : {static_cast<forms::TControl*>(e.Codigo_Produto),
                                       static_cast<forms::TControl*>(e.dbRgTipoUnidadeMedida),
                                       static_cast<forms::TControl*>(e.AdrockDBRadioGroup2),
                                       static_cast<forms::TControl*>(e.B_Produto), static_cast<forms::TControl*>(e.DBEdit2),
                                       static_cast<forms::TControl*>(e.DBEdit3)})
                EXPECT_FALSE(c->Enabled()) << c->Name();
            user.Click(*e.B_Sair);
        });
        ASSERT_TRUE(f.B_Altera->Enabled());
        user.Click(*f.B_Altera);
    });
}

}  // namespace

namespace {

// F3 on the product looks up the products of the representative's lines in
// the order's table, by description; the chosen one goes through the
// product's exit.
TEST_F(ItensDetalheDb, TheProductLookupListsTheRepresentativesProductsOfTheTable) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        std::vector<std::string> listados;
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
                for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                    listados.push_back(d.Query.Fields(0).AsString() + " " + d.Query.Fields(1).AsString());
                user.ClickCell(*d.DBGrid1, 3, 0);
                user.Click(*d.B_OK);
            });
            user.PressKey(*e.Codigo_Produto, forms::VK_F3);
            EXPECT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), "P1");
            EXPECT_EQ(e.DBText1->Caption(), "PRODUTO UM");
            EXPECT_DOUBLE_EQ(e.sequencial_produto, 1);
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
        EXPECT_EQ(listados, (std::vector<std::string>{"PRODUTO CINCO P5", "PRODUTO TRES P3", "PRODUTO UM P1"}));
    });
}

}  // namespace

namespace {

// A table priced by payment terms takes only the products priced for the
// order's terms; a return order only the materials of its inbound invoice.
TEST_F(ItensDetalheDb, TheTableCheckFollowsThePaymentTermsAndTheReturnInvoice) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* aceito;
        const char* recusado;
    };
    const std::vector<Caso> casos = {
        {"priced by payment terms",
         "UPDATE zavro_ven.tabela_preco SET tipo_preco = 'CO';"
         "UPDATE zavro_ven.item_preco SET sequencial_condicao_pagamento = 1 WHERE sequencial_produto = 1;"
         "UPDATE zavro_ven.item_preco SET sequencial_condicao_pagamento = 2 WHERE sequencial_produto = 5;",
         "P1", "P5"},
        {"return order",
         // an open return invoice of the order's company and customer
         "INSERT INTO zavro_mat.categoria_nota_entrada (sequencial_categoria_nota_entrada, "
         "solicitar_boletim_ocorrencia) VALUES (90, 1);"
         "INSERT INTO zavro_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente, "
         "sequencial_categoria_nota_entrada, situacao, nr_nf, serie) VALUES (900, 1, 300, 90, 'A', 900, '1');"
         "UPDATE zavro_ven.pedido SET nota_devolucao = 900;"
         "INSERT INTO zavro_mat.item_entrada (sequencial_nota_entrada, codigo_material) VALUES (900, 50);",
         "P5", "P1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(c.preparo);
        NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
                user.Fill(*e.Codigo_Produto, c.aceito);
                EXPECT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), c.aceito);
                user.AnswerDialog(forms::mrOk, "Este produto não pertence à tabela de preço selecionada ! ");
                user.Fill(*e.Codigo_Produto, c.recusado);
                EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").IsNull());
                user.Click(*e.B_Sair);
            });
            user.Click(*f.B_Adiciona);
        });
        Sai();
        // back to the fixture's table, priced by unit
        Executa("UPDATE zavro_ven.tabela_preco SET tipo_preco = 'UN' WHERE sequencial_tabela_preco = 1;"
                "UPDATE zavro_ven.pedido SET nota_devolucao = NULL;"
                "UPDATE zavro_ven.item_preco SET sequencial_condicao_pagamento = NULL");
    }
}

}  // namespace

namespace {

// Enter moves on from the product, passing over the unit type's radio
// group; on the quantity it reaches the price.
TEST_F(ItensDetalheDb, EnterMovesOnPastTheRadioGroups) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Type(*e.Codigo_Produto, "P1");
            user.PressKey(forms::VK_RETURN);
            EXPECT_EQ(e.ActiveControl(), e.AdrockDBRadioGroup2);
            EXPECT_EQ(e.DBText1->Caption(), "PRODUTO UM");
            user.Type(*e.DBEdit2, "5");
            user.PressKey(forms::VK_RETURN);
            EXPECT_EQ(e.ActiveControl(), e.DBEdit3);
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
    });
}

}  // namespace

namespace {

// "Grava" on a new item runs the product's exit once more, saves and closes.
TEST_F(ItensDetalheDb, SavingANewItemWithGravaClosesTheEditor) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Fill(*e.Codigo_Produto, "P1");
            user.Type(*e.DBEdit2, "7");
            // An item is stored only with a price.
            f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(10);
            user.Click(*e.B_Grava);
        });
        user.Click(*f.B_Adiciona);
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 1);
    }, true);
    EXPECT_EQ(Item("trim_scale(quantidade) || '|' || trim_scale(sequencial_produto)"), "7|1");
}

}  // namespace
