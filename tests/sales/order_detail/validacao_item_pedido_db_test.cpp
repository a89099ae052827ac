// An item saved through the item editor runs the detail's checks and
// pricing before it is stored: each refusal as a case (its message, its
// kind, the editor left open on the unsaved item), the computed columns of
// an accepted item, and what follows its storing (the stock note, the
// store-chain row).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/cadeia_item_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;

// P1 (line 1, released to representative 7) sells at 10 in table 1.
constexpr const char* kProduto = R"SQL(
UPDATE zavro_ven.produto SET sequencial_linha = 1, forma_expedicao_padrao = 'L', tipo_unidade_expedicao = 'U'
 WHERE sequencial_produto = 1;
INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) VALUES (1, 7, 0);
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);
)SQL";

// An item already stored in order 501.
constexpr const char* kItemGravado =
    "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
    "tipo_unidade_medida, quantidade, quantidade_original, valor_unitario, modo_embarque) "
    "VALUES (70, 501, 1, 'U', 3, 3, 10, 'L');";

class ValidacaoItemDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kProduto);
    }

    // Order 501 opened for a change; script runs in the detail.
    // pergunta: the header was changed, leaving asks whether to save it.
    void NoDetalhe(const std::function<void(ScriptedUser&, TF_DigitacaoPedidoDetalhe&)>& script, bool pergunta = false) {
        Entra();
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            script(user, f);
            SaiSemGravar(user, f, pergunta);
        });
    }

    // A new item of 5 units of P1 in the editor at the unit price given (the
    // table lets it be typed); the editor values the item itself on the save.
    // antes runs before it is saved.
    void NovoItem(ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f, double unitario,
                  const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& antes, const char* quantidade = "5") {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Fill(*e.Codigo_Produto, "P1");
            user.Type(*e.DBEdit2, quantidade);
            f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(unitario);
            antes(e);
        });
        user.Click(*f.B_Adiciona);
    }

    static std::string Itens(const std::string& colunas) {
        return Valor("SELECT string_agg(" + colunas +
                     ", ',' ORDER BY sequencial_item_pedido) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501");
    }
};

// What the refusal cases change, undone between them.
constexpr const char* kDesfaz = R"SQL(
DELETE FROM zavro_ven.item_pedido;
DELETE FROM zavro_ven.linha_representante;
DELETE FROM zavro_ven.item_preco;
INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto) VALUES (1, 7, 0);
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (1, 1, 10);
UPDATE zavro_ven.produto SET peso_liquido = 1;
UPDATE zavro.config_zavro SET utiliza_tabela_preco = DEFAULT;
UPDATE zavro_fin.cliente SET limite_pedido = NULL, exige_inf_pedido_compra_xml = NULL, tipo_limite_pedido = NULL,
                              limite_credito = NULL, bloqueio_limite = NULL;
UPDATE zavro_ven.categoria_pedido SET bloqueio_por_limite = NULL, tolerancia = NULL;
DELETE FROM zavro_ven.pedido WHERE sequencial_pedido = 601;
UPDATE zavro_ven.pedido SET situacao = 'A';
)SQL";

struct CasoRecusa {
    const char* nome;
    const char* sql;                                 // run in the editor before the save
    std::function<void(TF_DigitacaoPedidoDetalhe&)> tela;  // the screen's settings
    double unitario;
    double total;  // the item's value as the editor computes it
    forms::TMsgDlgType tipo;
    const char* mensagem;
    // Refused after the order's total took the item's value, which stays.
    bool total_acrescido = false;
    const char* quantidade = "5";
};

const std::vector<CasoRecusa>& CasosRecusa() {
    static const std::vector<CasoRecusa> casos = {
        {"limite de itens", kItemGravado, [](TF_DigitacaoPedidoDetalhe& f) { f.limite_itens_pedido = 1; }, 10, 50,
         forms::mtWarning, "Quantidade de itens maior que a quantidade permitida."},
        {"quantidade zerada", "", nullptr, 10, 50, forms::mtWarning,
         "Valor inválido para o campo quantidade.\rValor informado: 0", false, "0"},
        {"linha do representante", "DELETE FROM zavro_ven.linha_representante", nullptr, 10, 50, forms::mtWarning,
         "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do "
         "cadastro do agente."},
        {"peso líquido", "UPDATE zavro_ven.produto SET peso_liquido = 0", nullptr, 10, 50, forms::mtWarning,
         "Produto sem Peso Líquido Cadastrado!"},
        {"abaixo do mínimo", "UPDATE zavro.config_zavro SET utiliza_tabela_preco = 1", nullptr, 9.9999, 50,
         forms::mtWarning, "Valor unitário não pode ser menor que 10,0000 !"},
        {"limite por pedido", "UPDATE zavro_fin.cliente SET limite_pedido = 100", nullptr, 10, 500, forms::mtWarning,
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", false, "50"},
        // A zero price passes the price checks only where the company does
        // not hold prices to the table's floor.
        {"preço zerado", "UPDATE zavro.config_zavro SET utiliza_tabela_preco = 0", nullptr, 0, 0, forms::mtError,
         "O item está com o valor unitário zerado. Verifique!"},
        {"pedido faturado", "UPDATE zavro_ven.pedido SET situacao = 'F'", nullptr, 10, 50, forms::mtError,
         "Alteração não permitida! O Pedido já foi faturado!", true},
        {"itens por nota", kItemGravado,
         [](TF_DigitacaoPedidoDetalhe& f) {
             f.v_codigo_pais_empresa = 5860;
             f.v_total_itens_nota = 1;
         },
         10, 50, forms::mtError, "Este pedido excedeu o total de 1 itens! Por favor, gere um novo pedido! ", true},
        {"item do pedido do cliente", "UPDATE zavro_fin.cliente SET exige_inf_pedido_compra_xml = 1", nullptr, 10, 50, forms::mtWarning, "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!", true},
        // A customer whose credit, blocked by him and by the category, has
        // less room than the item's 50.
        {"limite de crédito",
         "UPDATE zavro_fin.cliente SET limite_credito = 10, bloqueio_limite = 1;"
         "UPDATE zavro_ven.categoria_pedido SET bloqueio_por_limite = 1, tolerancia = 0",
         nullptr, 10, 50, forms::mtWarning, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        // A customer held to a daily limit: the day's other orders (300 of
        // the 400) leave less room than the item's 500.
        {"limite por dia",
         "UPDATE zavro_fin.cliente SET limite_pedido = 400, tipo_limite_pedido = 'D';"
         "INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, situacao, codigo_cliente, data_emissao) "
         "VALUES (601, 1, 'A', 300, '2026-03-06');"
         "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
         "quantidade, valor_unitario, tipo_unidade_medida, expedido) VALUES (6011, 601, 1, 30, 10, 'P', 0)",
         nullptr, 10, 500, forms::mtWarning, "Valor do Pedido Ultrapassou o limite por Dia do Cliente !", false, "50"},
    };
    return casos;
}

TEST_F(ValidacaoItemDb, EachRefusalKeepsTheEditorOpenAndStoresNothing) {
    for (const CasoRecusa& c : CasosRecusa()) {
        SCOPED_TRACE(c.nome);
        NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            if (c.tela) c.tela(f);
            const double total = f.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
            NovoItem(user, f, c.unitario, [&](TF_DigitacaoPedidoDetalheProduto& e) {
                if (*c.sql) Executa(c.sql);
                const std::size_t dialogos = user.Dialogs().size();
                user.AnswerDialog(forms::mrOk, c.mensagem);
                user.Click(*e.B_Grava);
                ASSERT_EQ(user.Dialogs().size(), dialogos + 1);
                EXPECT_EQ(user.Dialogs().back().text, c.mensagem);
                EXPECT_EQ(user.Dialogs().back().kind, c.tipo);
                EXPECT_TRUE(e.Visible());
                EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Insert);
                user.Click(*e.B_Sair);
            }, c.quantidade);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), total + (c.total_acrescido ? c.total : 0));
        }, c.total_acrescido);
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501 "
                        "AND sequencial_item_pedido <> 70"),
                  "0");
        Sai();
        Executa(kDesfaz);
    }
}

// An accepted item: its table, equal to the order's, is not kept; its price
// is cut after the fourth decimal; the table's minimum prices are recorded
// under price tables; a loosely shipped item is not shipped; the order's
// total takes the item's value.
TEST_F(ValidacaoItemDb, AnAcceptedItemIsStoredWithItsComputedColumns) {
    Executa("UPDATE zavro.config_zavro SET utiliza_tabela_preco = 1");
    NoDetalhe(
        [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
            const double total = f.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
            NovoItem(user, f, 10.12349, [&](TF_DigitacaoPedidoDetalheProduto& e) {
                f.Q_Item_Pedido.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(1);
                f.Q_Item_Pedido.FieldByName("EXPEDIDO_ITEM").AsFloat(1);
                user.Click(*e.B_Grava);
            });
            EXPECT_EQ(user.Dialogs().size(), 0u);
            EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), total + 50.62);
            EXPECT_FALSE(f.vExecutouAtualizacaoLimiteCredCliente);
        },
        true);
    EXPECT_EQ(Itens("coalesce(trim_scale(sequencial_tabela_preco)::text, 'nula') || '|' || trim_scale(valor_unitario) "
                    "|| '|' || trim_scale(valor_unitario_tabela) || '|' || trim_scale(valor_unitario_minimo) || '|' || "
                    "trim_scale(expedido) || '|' || tipo_unidade_medida || '|' || trim_scale(quantidade)"),
              "nula|10.1234|10|10|0|U|5");
}

// Order grouping (platform orders in use): a change of an item's quantity
// is refused for an order the grouping made, and for a platform order the
// grouping already took in; another order's item changes.
TEST_F(ValidacaoItemDb, AGroupedOrdersItemKeepsItsQuantity) {
    const char* const kGerado = "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É "
                                "necessário Desfazer o Agrupamento para efetuar a alteração!";
    const char* const kAgrupado =
        "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!";
    const struct {
        const char* nome;
        const char* sql;
        const char* mensagem;  // nullptr: stored
    } casos[] = {
        {"made by the grouping",
         "UPDATE zavro.config_zavro SET utiliza_pedido_plataforma = '1';"
         "INSERT INTO zavro_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (1, 501)",
         kGerado},
        {"grouping rows without platform orders in use",
         "INSERT INTO zavro_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (1, 501)",
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(std::string(kItemGravado) + c.sql);
        NoDetalhe(
            [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
                ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
                user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
                    f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(4);
                    if (c.mensagem != nullptr) user.AnswerDialog(forms::mrOk, c.mensagem);
                    user.Click(*e.B_Grava);
                    if (c.mensagem != nullptr) {
                        EXPECT_EQ(user.LastDialog().kind, forms::mtError);
                        EXPECT_TRUE(e.Visible());
                        user.AnswerDialog(forms::mrNo, "Deseja gravar");
                        user.Click(*e.B_Sair);
                    }
                });
                user.Click(*f.B_Altera);
            },
            c.mensagem == nullptr);
        Sai();
        EXPECT_EQ(Itens("trim_scale(quantidade)::text"), c.mensagem == nullptr ? "4" : "3");
        Executa(std::string(kDesfaz) +
                "DELETE FROM zavro_ven.distribuicao_pedido; DELETE FROM zavro_ven.item_distribuicao_pedido;"
                "UPDATE zavro.config_zavro SET utiliza_pedido_plataforma = NULL;");
    }

    // A platform order's editor does not save (the order counts as
    // invoiced): the step is run alone on its changed item.
    Executa(std::string(kItemGravado) +
            "UPDATE zavro.config_zavro SET utiliza_pedido_plataforma = '1';"
            "INSERT INTO zavro_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (1, 900);"
            "INSERT INTO zavro_ven.item_distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (1, 501)");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            pedidos::ItemEmValidacao item{.tela = f, .item = f.Q_Item_Pedido, .editor = &e};
            const auto& passo = pedidos::ValidacaoItemPedido().step("agrupamento de pedidos");
            EXPECT_TRUE(passo.run(item).goes_on()) << "nothing changed";
            f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(4);
            EXPECT_TRUE(passo.run(item).goes_on()) << "not a platform order: no grouping of its own";
            f.MainTable->FieldByName("PEDIDO_PLATAFORMA").AsFloat(1);
            const forms::rules::Outcome o = passo.run(item);
            ASSERT_TRUE(o.stops());
            EXPECT_EQ(o.message()->text, kAgrupado);
            EXPECT_EQ(o.message()->kind, forms::mtError);
            f.MainTable->FieldByName("PEDIDO_PLATAFORMA").Clear();
            user.AnswerDialog(forms::mrNo, "Deseja gravar");
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Altera);
    });
}

// Changing the shipping mode of an item with shipped lots is an error; the
// item keeps its stored mode.
TEST_F(ValidacaoItemDb, AShippedItemKeepsItsShippingMode) {
    Executa(kItemGravado);
    Executa("INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (1, 70)");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            f.Q_Item_Pedido.FieldByName("MODO_EMBARQUE").AsString("B");
            user.AnswerDialog(forms::mrOk, "Existe Expedição efetuada para este item!\rFaça o estorno para poder "
                                           "alterar a \"Forma de Expedição\"!");
            user.Click(*e.B_Grava);
            EXPECT_EQ(user.Dialogs().back().kind, forms::mtError);
            EXPECT_TRUE(e.Visible());
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Altera);
    });
    EXPECT_EQ(Itens("modo_embarque"), "L");
}

// Steps run alone on the open detail's item: a rule that answered nothing
// does not sell the product; an item's table equal to the order's is
// dropped from the item, the order's still pricing it.
TEST_F(ValidacaoItemDb, StepsRunAloneOnTheItem) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            const auto& cadeia = pedidos::ValidacaoItemPedido();
            pedidos::ItemEmValidacao item{.tela = f, .item = f.Q_Item_Pedido, .editor = &e};
            f.Q_Item_Pedido.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(1);
            EXPECT_TRUE(cadeia.step("tabela do item").run(item).goes_on());
            EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull());
            EXPECT_DOUBLE_EQ(item.tabela, 1);

            const forms::rules::Outcome sem_regra = cadeia.step("venda liberada").run(item);
            ASSERT_TRUE(sem_regra.stops());
            EXPECT_EQ(sem_regra.message()->text, "Este produto não está liberado na tabela de preço ! ");
            item.regra = pedidos::regras_item::RegraDoItem{.venda_liberada = 0};
            EXPECT_TRUE(cadeia.step("venda liberada").run(item).stops());
            item.regra->venda_liberada = 1;
            EXPECT_TRUE(cadeia.step("venda liberada").run(item).goes_on());

            // Below the FIFO campaign's price: refused, and the quantity and
            // price typed are cleared once told.
            f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString("P1");
            f.Q_Item_Pedido.FieldByName("ID_CAMPANHA_FIFO").AsFloat(3);
            f.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(5);
            f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(9.9999);
            item.regra->preco_fifo = 10;
            const forms::rules::Outcome fifo = cadeia.step("campanha fifo").run(item);
            ASSERT_TRUE(fifo.stops());
            EXPECT_EQ(fifo.message()->text,
                      "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 10,0000 ) !");
            fifo.action()();
            EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("QUANTIDADE").IsNull());
            EXPECT_TRUE(f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").IsNull());
            EXPECT_EQ(e.ActiveControl(), e.Codigo_Produto);
            f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(9.99996);
            EXPECT_TRUE(cadeia.step("campanha fifo").run(item).goes_on());
            // A price short of the campaign's by less than half its last
            // decimal is raised to it.
            EXPECT_TRUE(cadeia.step("preço unitário").run(item).goes_on());
            EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 10);

            // A weight item's units come from the editor's average caption.
            e.lbMedia->SetCaption("1.234");
            EXPECT_TRUE(cadeia.step("legenda da média").run(item).goes_on());
            EXPECT_EQ(e.lbMedia->Caption(), "1234");
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
    });
}

// The price rule is asked for the item's count in its table's mix, counted
// as the item list and the order list count it: a weight item's kilograms
// over the editor's average weight (which the item is stored with), a unit
// item's units; the mix compares that count, not the kilograms, with the
// predicted quantity. Then the auxiliary quantity a category asks for.
TEST_F(ValidacaoItemDb, TheRuleIsAskedForTheItemsCountAsTheListsCountIt) {
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            const auto& cadeia = pedidos::ValidacaoItemPedido();
            pedidos::ItemEmValidacao item{.tela = f, .item = f.Q_Item_Pedido, .editor = &e};
            item.tabela = 1;
            item.peso_liquido = 1;
            data::TDataSet& q = f.Q_Item_Pedido;
            q.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(1);
            const struct {
                const char* nome;
                const char* unidade;
                double quantidade, peso_medio;
                bool mix;
                double contagem;
            } casos[] = {
                {"100 kg at 12 kg a unit", "KG", 100, 12, false, 8},
                // stored with the average of 0, the list gives it no place either
                {"100 kg at an average of 0", "KG", 100, 0, false, 0},
                {"5 units", "UN", 5, 12, false, 5},
                {"mix: 300 kg at 12 kg are 25 units, above nothing predicted", "KG", 300, 12, true, 25},
            };
            for (const auto& k : casos) {
                SCOPED_TRACE(k.nome);
                q.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(k.unidade);
                q.FieldByName("QUANTIDADE").AsFloat(k.quantidade);
                e.xPeso = k.peso_medio;
                f.Lista().vExibirQtdeNegociadaMixProduto = k.mix;
                EXPECT_TRUE(cadeia.step("quantidade da regra").run(item).goes_on());
                EXPECT_DOUBLE_EQ(item.quantidade_regra, k.contagem);
            }
            f.Lista().vExibirQtdeNegociadaMixProduto = false;

            // The order's category asks for the auxiliary quantity of a bulk
            // item only.
            f.vExigeInfQtdeAuxiliar = 1;
            const struct {
                const char* modo;
                double auxiliar;
                bool recusa;
            } auxiliares[] = {{"B", 0, true}, {"B", 2, false}, {"L", 0, false}};
            for (const auto& k : auxiliares) {
                SCOPED_TRACE(std::string(k.modo) + " " + std::to_string(k.auxiliar));
                q.FieldByName("MODO_EMBARQUE").AsString(k.modo);
                q.FieldByName("QUANTIDADE_AUXILIAR").AsFloat(k.auxiliar);
                const forms::rules::Outcome o = cadeia.step("quantidade auxiliar").run(item);
                EXPECT_EQ(o.stops(), k.recusa);
                if (k.recusa) {
                    EXPECT_EQ(o.message()->text,
                              "ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!");
                    EXPECT_EQ(o.message()->kind, forms::mtWarning);
                }
            }
            f.vExigeInfQtdeAuxiliar = 0;
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
    });
}

// The billing criterion's unit, run alone: one the product's material does
// not convert into is refused; one equal to the item's own unit type is an
// error on the criterion's unit field while the user sees the criterion.
TEST_F(ValidacaoItemDb, TheBillingUnitMustConvertAndDifferFromTheItems) {
    Executa("UPDATE zavro_ven.produto SET codigo_material = 1 WHERE sequencial_produto = 1;"
            "INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CX', 'CAIXA');"
            "INSERT INTO zavro_mat.conversao_unidade (codigo_material, unidade_medida_conversao) VALUES (1, 'CX');");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            const auto& cadeia = pedidos::ValidacaoItemPedido();
            pedidos::ItemEmValidacao item{.tela = f, .item = f.Q_Item_Pedido, .editor = &e};
            data::TDataSet& q = f.Q_Item_Pedido;
            q.FieldByName("CODIGO_PRODUTO").AsString("P1");
            EXPECT_TRUE(cadeia.step("unidade de faturamento").run(item).goes_on()) << "no billing unit";
            q.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString("PC");
            const forms::rules::Outcome sem_conversao = cadeia.step("unidade de faturamento").run(item);
            ASSERT_TRUE(sem_conversao.stops());
            EXPECT_EQ(sem_conversao.message()->text,
                      "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                      "unidade do cadastro de produto.");
            q.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString("CX");
            EXPECT_TRUE(cadeia.step("unidade de faturamento").run(item).goes_on());

            e.vVisualizaCriterioFat = 1;
            e.vUnidadeMedida = "CX";
            const forms::rules::Outcome mesma = cadeia.step("unidade do critério").run(item);
            ASSERT_TRUE(mesma.stops());
            EXPECT_EQ(mesma.message()->text,
                      "A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida "
                      "informada no folder geral opção \"Tipo de Medida\".");
            e.vUnidadeMedida = "KG";
            EXPECT_TRUE(cadeia.step("unidade do critério").run(item).goes_on());
            e.vVisualizaCriterioFat = 0;
            e.vUnidadeMedida = "CX";
            EXPECT_TRUE(cadeia.step("unidade do critério").run(item).goes_on()) << "criterion not shown";
            user.Click(*e.B_Sair);
        });
        user.Click(*f.B_Adiciona);
    });
}

// Under automatic order cuts a loosely shipped item asking for more than
// the stock offers is stored with a note.
TEST_F(ValidacaoItemDb, AnItemAboveTheStockIsStoredWithANote) {
    Executa("UPDATE zavro_ven.parametros SET corte_automatico_pedido = 1");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        NovoItem(user, f, 10, [&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.AnswerDialog(forms::mrOk, "Estoque disponível insuficiente, a quantidade remanescente será incluída "
                                           "no corte de pedidos!");
            user.Click(*e.B_Grava);
            EXPECT_EQ(user.Dialogs().back().kind, forms::mtInformation);
        });
        EXPECT_EQ(pedidos::F_DigitacaoPedidoDetalheProduto, nullptr);
    }, true);
    EXPECT_EQ(Itens("trim_scale(quantidade)::text"), "5");
}

// An order distributed over chain stores: a new item gets a row with the
// order's store columns and no quantities; a changed item keeps its row.
TEST_F(ValidacaoItemDb, ANewItemOfADistributedOrderGetsTheOrdersStores) {
    Executa(kItemGravado);
    Executa("UPDATE zavro_ven.pedido SET distribuicao_rede = 1;"
            "INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido, "
            "codigo_cliente_1, codigo_cliente_2, quantidade_1) VALUES (900, 70, 300, 301, 2)");
    NoDetalhe([&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
        NovoItem(user, f, 10, [&](TF_DigitacaoPedidoDetalheProduto& e) { user.Click(*e.B_Grava); });
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", 70));
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Type(*e.DBEdit2, "4");
            user.Click(*e.B_Grava);
        });
        user.Click(*f.B_Altera);
    }, true);
    EXPECT_EQ(Valor("SELECT string_agg(trim_scale(sequencial_item_pedido) || ':' || codigo_cliente_1 || ',' || "
                    "codigo_cliente_2 || ',' || coalesce(codigo_cliente_3::text, '-') || ',' || "
                    "coalesce(quantidade_1::text, '-'), ' ' ORDER BY sequencial_item_pedido <> 70) "
                    "FROM zavro_ven.pedido_distribuicao_rede"),
              "70:300,301,-,2 " +
                  Valor("SELECT trim_scale(sequencial_item_pedido) FROM zavro_ven.item_pedido "
                        "WHERE sequencial_item_pedido <> 70") +
                  ":300,301,-,-");
    EXPECT_EQ(Valor("SELECT string_agg(trim_scale(quantidade)::text, ',' ORDER BY sequencial_item_pedido <> 70) "
                    "FROM zavro_ven.item_pedido"),
              "4,5");
}

// A change that raises the item's value meets the order's limits; one that
// lowers it does not.
TEST_F(ValidacaoItemDb, OnlyAChangeThatRaisesTheValueMeetsTheLimits) {
    struct Caso {
        const char* quantidade;  // stored 3 at 10: the item's value goes from 30 to 20 or 40
        bool recusado;
    };
    for (const Caso& c : std::vector<Caso>{{"2", false}, {"4", true}}) {
        SCOPED_TRACE(c.quantidade);
        Executa(kItemGravado);
        Executa("UPDATE zavro_fin.cliente SET limite_pedido = 35");
        NoDetalhe(
            [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
                user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
                    user.Type(*e.DBEdit2, c.quantidade);
                    if (c.recusado)
                        user.AnswerDialog(forms::mrOk, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
                    user.Click(*e.B_Grava);
                    if (c.recusado) {
                        EXPECT_TRUE(e.Visible());
                        EXPECT_EQ(user.Dialogs().back().caption, ".:: Advertência ::.");
                        user.Click(*e.B_Sair);
                    }
                });
                user.Click(*f.B_Altera);
            },
            !c.recusado);
        EXPECT_EQ(Itens("trim_scale(quantidade)::text"), c.recusado ? "3" : c.quantidade);
        Sai();
        Executa(kDesfaz);
    }
}

// A representative paid on the table price records the table's own price
// when the configuration says "T", else the table's minimum, which is 0
// when the company checks no prices against tables.
TEST_F(ValidacaoItemDb, ARepresentativePaidOnTheTablePriceRecordsIt) {
    struct Caso {
        const char* configuracao;
        const char* utiliza_tabela_preco;
        const char* tabela;
    };
    for (const Caso& c : std::vector<Caso>{{"T", "0", "10"}, {"M", "0", "0"}, {"M", "1", "10"}}) {
        SCOPED_TRACE(std::string(c.configuracao) + c.utiliza_tabela_preco);
        Executa(std::string("INSERT INTO zavro_fin.tipo_comissao (id_tipo_comissao, composicao) VALUES (1, 'O');"
                            "UPDATE zavro_fin.representante SET id_tipo_comissao = 1 WHERE codigo_representante = 7;"
                            "UPDATE zavro.config_zavro SET valor_unitario_tabela_preco = '") +
                c.configuracao + "', utiliza_tabela_preco = " + c.utiliza_tabela_preco);
        NoDetalhe(
            [&](ScriptedUser& user, TF_DigitacaoPedidoDetalhe& f) {
                NovoItem(user, f, 12, [&](TF_DigitacaoPedidoDetalheProduto& e) { user.Click(*e.B_Grava); });
            },
            true);
        EXPECT_EQ(Itens("trim_scale(valor_unitario_tabela)::text"), c.tabela);
        Sai();
        Executa(kDesfaz);
        Executa("DELETE FROM zavro_fin.tipo_comissao");
    }
}

}  // namespace
