// The order detail hands its current item to the price-release list: what
// the list is asked and handed for each order, and the items read again
// after the hand-off, also when the list fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "sales/order_detail/liberacao_preco.hpp"
#include "sales/order_entry/liga_liberacao_preco.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TLiberacaoTelaPedido;

// The recording list, which also changes the item's price on the server
// when it reloads (a reopen of the items shows it) and fails on demand.
class ListaDeTeste : public pedidos::ListaLiberacaoPrecoRegistrada {
public:
    // The inherited handler runs before the update, so by the time the reload returns the server
    // already holds the new price.
    void B_LocalizaClick(forms::TObject* Sender) override {
        ListaLiberacaoPrecoRegistrada::B_LocalizaClick(Sender);
        // There is no WHERE: items seeded at 10 become 12, so a screen still showing 10 has not
        // read them again since the list's reload.
        testsupport::database().exec("UPDATE zavro_ven.item_pedido SET valor_unitario = 12");
    }
    void B_NovoClick(pedidos::BotaoLiberacaoPreco Sender) override {
        ListaLiberacaoPrecoRegistrada::B_NovoClick(Sender);
        // Thrown after the inherited handler, so the failing hand-off is still recorded: the
        // failure test expects the same calls as a successful new release.
        if (Falha) throw rtl::Exception("A lista de liberações falhou.");
    }
    // Set between the opening of the detail and the click, since the list exists only once the
    // factory has run.
    bool Falha = false;
};

// Joins the record's fields in a fixed order, so one comparison covers them all and a mismatch
// prints the whole record. The position tells the field: the eighth is PRECO_LIBERADO, the ninth
// the date, the seventeenth the minimum weight, the last the item. A date left at zero prints as
// 1899-12-30 00:00, as in the records handed over for an existing release, where only the price 10
// is filled in.
std::string Texto(const TLiberacaoTelaPedido& r) {
    // Whole numbers print without decimals and fractions with up to two, so a weight of 7 gives
    // "7", while 9.4 would give "9.4" and fail the comparison.
    const auto n = [](double v) { return rtl::FormatFloat("0.##", v); };
    return n(r.CODIGO_CLIENTE) + "|" + n(r.CODIGO_EMPRESA) + "|" + n(r.CODIGO_REPRESENTANTE) + "|" +
           n(r.SEQUENCIAL_TABELA_PRECO) + "|" + n(r.NUMERO_TABELA) + "|" + n(r.CODIGO_PRODUTO) + "|" +
           n(r.PRECO_ANTERIOR) + "|" + n(r.PRECO_LIBERADO) + "|" + rtl::FormatDateTime("yyyy-mm-dd hh:nn", r.DATA) +
           "|" + n(r.COMISSAO) + "|" + n(r.ALTERA_COMISSAO) + "|" + n(r.PRECO_CUSTO_ANTERIOR) + "|" +
           n(r.PRECO_CUSTO_LIBERADO) + "|" + n(r.ALTERA_PRECO_CUSTO) + "|" + n(r.VENDA_LIBERADA) + "|" +
           n(r.LIBERADO_PRECO_FORA_ALCADA) + "|" + n(r.PESO_MINIMO_LIBERACAO) + "|" +
           n(r.SEQUENCIAL_CONDICAO_PAGAMENTO) + "|" + r.CODIGO_CONDICAO_PAGAMENTO + "|" +
           n(r.SEQUENCIAL_ITEM_PEDIDO);
}

// Order 501 with predicted quantity 3 and one item of 3 kg of product 1
// (code 1001) at 10; a user allowed to release prices.
constexpr const char* kPedido = R"SQL(
UPDATE zavro_ven.produto SET codigo_produto = '1001';
UPDATE zavro_rh.funcionario SET permite_liberar_preco_venda = 1;
UPDATE zavro_ven.pedido SET quantidade_prevista = 3;
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
                                   tipo_unidade_medida, quantidade, valor_unitario)
VALUES (1, 501, 1, 'P', 3, 10);
)SQL";

// A release of the order's customer, representative, table, product and
// company, due on the emission day, for this minimum weight and item.
std::string Liberacao(int id, const char* peso, const char* item) {
    // peso and item go into the statement as SQL text, so "NULL" stores a null item: a release not
    // tied to one item. The closing semicolon lets calls be joined with + and followed by further
    // statements, as the cases do.
    return std::string("INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_cliente, "
                       "codigo_representante, sequencial_tabela_preco, sequencial_produto, codigo_empresa, "
                       "data_vencimento, peso_minimo_liberacao, sequencial_item_pedido) VALUES (") +
           std::to_string(id) + ", 300, 7, 1, 1, 1, '2026-03-06', " + peso + ", " + item + ");";
}

struct Caso {
    // Used as the test's name suffix, so it must be unique and hold only characters GoogleTest
    // accepts there, without spaces or accents.
    const char* nome;
    // SQL run after kPedido and before the screens open, so it can override the order, item and
    // price table seeded there.
    std::string preparo;
    bool localiza = true;  // the list holds the release looked for
    const char* dialogo = "";
    // Compared whole and in order; empty means the click must not reach the list at all.
    std::vector<std::string> chamadas;
    const char* entregue = "";  // the record at B_NovoClick
    // Stays 10 where the click is refused before the list reloads, and is not looked at when the
    // order has no items.
    double preco_itens = 12;    // 12: the items were read again
};
// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the struct's bytes.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

// The calls when no release fits the item: no LocalizaLiberacao, and B_Novo where an existing
// release gives B_Altera.
const std::vector<std::string> kChamadasNovo = {"SelecionaEmpresa 1", "B_LocalizaClick", "B_NovoClick B_Novo"};

// Serves both the parameterized test and the plain TEST_F below, so shared code such as SetUp and
// Clica must not call GetParam(), which fails outside a TEST_P.
class LiberacaoPrecoItemDb : public DetalhePedidoDb, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kPedido);
        // The factory is shared by the whole process; the one in place is kept here so TearDown
        // can put it back.
        anterior_ = pedidos::FabricaLiberacaoPreco();
        pedidos::FabricaLiberacaoPreco() = [this](forms::TComponent*) {
            auto lista = std::make_unique<ListaDeTeste>();
            // The caller takes ownership of the list, so this pointer is only good while the
            // screens keep the list alive. The tests use it inside Clica's callbacks, with the
            // detail still open.
            lista_ = lista.get();
            return lista;
        };
    }
    void TearDown() override {
        DetalhePedidoDb::TearDown();
        // The installed lambda captures this fixture; left in place, it would write to a destroyed
        // object when a later test opened the list.
        pedidos::FabricaLiberacaoPreco() = anterior_;
    }

    // Clicks the button on order 501; olha runs on the screen afterwards.
    void Clica(const std::function<void(ScriptedUser&)>& antes,
               const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        Entra();
        {
            // The inner block ends the scripted user before Sai runs.
            ScriptedUser user;
            Abre(user);
            AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
                // Runs with the detail open, when lista_ is already set, and before the click, so
                // dialog answers are queued by the time the dialog appears.
                antes(user);
                user.Click(*f.btnLiberarPrecoVenda);
                olha(f);
                SaiSemGravar(user, f, false);
            });
        }
        Sai();
    }

    ListaDeTeste* lista_ = nullptr;

private:
    pedidos::FabricaListaLiberacaoPreco anterior_;
};

TEST_P(LiberacaoPrecoItemDb, TheListIsAskedAndHandedTheItemAndTheItemsAreReadAgain) {
    const Caso& caso = GetParam();
    Executa(caso.preparo);
    Clica(
        [&](ScriptedUser& user) {
            // False makes the list deny holding the release the detail found, which must end in a
            // dialog and no hand-off.
            lista_->LiberacaoExiste = caso.localiza;
            if (*caso.dialogo != '\0') user.AnswerDialog(forms::mrOk, caso.dialogo);
        },
        [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(lista_->Chamadas, caso.chamadas);
            if (*caso.entregue == '\0') {
                EXPECT_TRUE(lista_->Entregues.empty());
            } else {
                // An assertion here leaves only the lambda, so front() is not called on an empty
                // vector and the detail is still closed by Clica.
                ASSERT_EQ(lista_->Entregues.size(), 1u);
                EXPECT_EQ(Texto(lista_->Entregues.front()), caso.entregue);
            }
            // Holds for every case, refused or handed over: no record may linger in the list for
            // the next opening.
            EXPECT_TRUE(lista_->vLiberacaoTelaPedido().empty());
            if (!f.Q_Item_Pedido.IsEmpty()) {
                EXPECT_EQ(f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), caso.preco_itens);
            }
        });
}

// RestanteDoMix: 5 predicted less 3 kg leaves 2, so the click is refused. With releases 70 to 73
// present, 71 wins by matching both the 3 kg and item 1. A new release takes its minimum weight
// from the order for type 'P' (7, not the item's 9.4) and from the item for 'I' (8.4 becomes 8).
// NovaSemPesoMinimo moves the only release to company 2, so it no longer fits and a new one is
// started with weight 0.
INSTANTIATE_TEST_SUITE_P(
    Pedidos, LiberacaoPrecoItemDb,
    ::testing::Values(
        Caso{.nome = "SemItens", .preparo = "DELETE FROM zavro_ven.item_pedido", .chamadas = {}},
        Caso{.nome = "RestanteDoMix",
             .preparo = "UPDATE zavro_ven.pedido SET quantidade_prevista = 5",
             .dialogo = "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero",
             .chamadas = {},
             .preco_itens = 10},
        Caso{.nome = "LiberacaoDoItemVenceAGeral",
             .preparo = Liberacao(70, "3", "NULL") + Liberacao(71, "3", "1") + Liberacao(72, "4", "NULL") +
                        Liberacao(73, "3", "2"),
             .chamadas = {"SelecionaEmpresa 1", "B_LocalizaClick", "LocalizaLiberacao 71", "B_NovoClick B_Altera"},
             .entregue = "0|0|0|0|0|0|0|10|1899-12-30 00:00|0|0|0|0|0|0|0|0|0||0"},
        Caso{.nome = "LiberacaoGeral",
             .preparo = Liberacao(70, "3", "NULL"),
             .chamadas = {"SelecionaEmpresa 1", "B_LocalizaClick", "LocalizaLiberacao 70", "B_NovoClick B_Altera"},
             .entregue = "0|0|0|0|0|0|0|10|1899-12-30 00:00|0|0|0|0|0|0|0|0|0||0"},
        Caso{.nome = "LiberacaoForaDaLista",
             .preparo = Liberacao(70, "3", "NULL"),
             .localiza = false,
             .dialogo = "A liberação de preço deste item não está na lista de liberações da empresa.",
             .chamadas = {"SelecionaEmpresa 1", "B_LocalizaClick", "LocalizaLiberacao 70"}},
        Caso{.nome = "NovaPorPesoDoPedido",
             .preparo = "UPDATE zavro_ven.tabela_preco SET tipo_qtde_negociada = 'P';"
                        "UPDATE zavro_ven.pedido SET quantidade_prevista = 7;"
                        "UPDATE zavro_ven.item_pedido SET quantidade = 9.4",
             .chamadas = kChamadasNovo,
             .entregue = "9100|1|7000|1|1|1001|0|10|2026-03-06 00:00|0|0|0|0|0|0|0|7|1|1|1"},
        Caso{.nome = "NovaPorPesoDoItem",
             .preparo = "UPDATE zavro_ven.tabela_preco SET tipo_qtde_negociada = 'I';"
                        "UPDATE zavro_ven.pedido SET quantidade_prevista = 2;"
                        "UPDATE zavro_ven.item_pedido SET quantidade = 8.4",
             .chamadas = kChamadasNovo,
             .entregue = "9100|1|7000|1|1|1001|0|10|2026-03-06 00:00|0|0|0|0|0|0|0|8|1|1|1"},
        Caso{.nome = "NovaSemPesoMinimo",
             .preparo = Liberacao(70, "3", "NULL") + "UPDATE zavro_ven.liberacao_preco SET codigo_empresa = 2",
             .chamadas = kChamadasNovo,
             .entregue = "9100|1|7000|1|1|1001|0|10|2026-03-06 00:00|0|0|0|0|0|0|0|0|1|1|1"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST_F(LiberacaoPrecoItemDb, AFailingListStillHasTheItemsReadAgainAndReachesTheUser) {
    Clica(
        [&](ScriptedUser& user) {
            lista_->Falha = true;
            user.AnswerDialog(forms::mrOk, "A lista de liberações falhou.");
        },
        [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(lista_->Chamadas, kChamadasNovo);
            EXPECT_TRUE(lista_->vLiberacaoTelaPedido().empty());
            // 12 proves the items were reopened after the exception, not just before the hand-off.
            EXPECT_EQ(f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 12);
        });
}

// The approvals' release list as the libraries plug it in: the release
// granted for the item opens in its editor with the item's price.
class LiberacaoPrecoListaRealDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kPedido);
        anterior_ = pedidos::FabricaLiberacaoPreco();
        // Replaces the factory, so the previous one has to be saved first.
        pedidos::LigaListaLiberacaoPreco();
    }
    void TearDown() override {
        DetalhePedidoDb::TearDown();
        pedidos::FabricaLiberacaoPreco() = anterior_;
    }

private:
    pedidos::FabricaListaLiberacaoPreco anterior_;
};

TEST_F(LiberacaoPrecoListaRealDb, TheItemsReleaseOpensInTheApprovalsEditorWithTheItemsPrice) {
    // The stored prices, 11 and 9, both differ from the item's 10, so a 10 in the editor can only
    // have come from the hand-off.
    Executa(Liberacao(70, "3", "1") +
            "UPDATE zavro_ven.liberacao_preco SET preco_anterior = 11, preco_liberado = 9, "
            "sequencial_condicao_pagamento = 1");
    Entra();
    {
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            // Registered before the click, because the click does not return until the modal
            // editor has closed.
            user.OnModal<aprovacoes::TF_LiberacaoPrecoDetalhe>([&](aprovacoes::TF_LiberacaoPrecoDetalhe& editor) {
                data::TQuery& liberacao = editor.Lista().MainTable;
                EXPECT_EQ(liberacao.State(), data::DataSetState::Edit);
                EXPECT_EQ(liberacao.FieldByName("ID_LIBERACAO_PRECO").AsFloat(), 70);
                EXPECT_EQ(liberacao.FieldByName("PRECO_LIBERADO").AsFloat(), 10);
                // Queued before B_Sair, whose click raises the question; answering No discards the
                // price put into the editor.
                user.AnswerDialog(forms::mrNo, "Deseja gravar");
                user.Click(*editor.B_Sair);
            });
            user.Click(*f.btnLiberarPrecoVenda);
            EXPECT_TRUE(pedidos::F_LiberacaoPreco->vLiberacaoTelaPedido().empty());
            SaiSemGravar(user, f, false);
        });
    }
    EXPECT_EQ(Valor("SELECT preco_liberado FROM zavro_ven.liberacao_preco"), "9") << "nothing saved";
}

}  // namespace
