// The open-orders query: the rows of its reference port in both modes, with
// and without a campaign, for every order or one; the reservation without
// volumes; the totals the focused-product refresh compares; and the safe
// forms, each on the fixture row where the original text goes wrong.
#include <set>

#include "consultas_fixture.hpp"
#include "platform/data/errors.hpp"

using namespace teste_estoque;
using consulta_estoque::ParametrosPedidos;
using consulta_estoque::ProdutoFocado;

namespace {

struct CasoPedidos {
    const char* caso;
    std::vector<int> almoxarifados;
    std::optional<int> entrega_em;
    std::string base;
    std::int64_t pedido, campanha;
    ProdutoFocado produto;
    std::size_t linhas;
};

class PedidosAbertos : public ConsultasEstoqueDb {
protected:
    Resultado Pedidos(const std::string& sql, const CasoPedidos& c) {
        ParametrosPedidos p;
        if (c.entrega_em) p.data_entrega = DaquiA(*c.entrega_em);
        p.base_estoque_comercial = c.base;
        p.sequencial_pedido = c.pedido;
        p.id_campanha_fifo = c.campanha;
        return Abre(sql, [&](data::TQuery& q) {
            consulta_estoque::VinculaConsultaDetalhe(q, p);
            consulta_estoque::VinculaProdutoFocado(q, c.produto);
        });
    }
};

const CasoPedidos kFisico1001{"physical, 1001", {11}, 30, "F", 0, 0, {"1001", 0}, 2};
const CasoPedidos kFisico1002{"physical, 1002", {11}, 30, "F", 0, 0, {"1002", 0}, 1};

TEST_F(PedidosAbertos, GivesTheRowsOfTheReferencePort) {
    const CasoPedidos casos[] = {
        kFisico1001,
        kFisico1002,
        {"physical, no date: nothing due today", {11}, std::nullopt, "F", 0, 0, {"1001", 0}, 0},
        {"physical, one order", {11}, 30, "F", 12, 0, {"1001", 0}, 1},
        {"physical, items of campaign 8 only", {11}, 30, "F", 0, 8, {"1001", 0}, 1},
        {"physical, company 2", {21}, 30, "F", 0, 0, {"1003", 0}, 1},
        {"quota of 1001, an invoiced order among them", {11}, 30, "C", 0, 0, {"1001", 5011}, 3},
        {"quota of 1003, an item shipped by load list", {21}, 30, "C", 0, 0, {"1003", 6013}, 2},
        {"quota of campaign 7", {11}, 30, "C", 0, 7, {"1004", 5031}, 1},
        {"quota, items of another campaign", {11}, 30, "C", 0, 8, {"1004", 5031}, 0},
        {"any other mode", {11, 21}, 30, "X", 0, 0, {"1001", 5011}, 0},
    };
    const std::string referencia = Referencia("consulta_detalhe");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Almoxarifados(c.almoxarifados);
        const Resultado esperado = Pedidos(referencia, c);
        EXPECT_EQ(esperado.linhas.size(), c.linhas);
        EXPECT_EQ(Pedidos(std::string(consulta_estoque::kSqlConsultaDetalhe), c), esperado);
    }
}

// The grid shows one volume for a reservation of weight without volumes, and
// the order totals of 1001 are the reserved figures of its product row, so
// the focused-product refresh reads nothing.
TEST_F(PedidosAbertos, ShowsAVolumeForWeightWithoutVolumesAndTotalsMatchTheProductRow) {
    Almoxarifados({11});
    const auto caixas = [&](const CasoPedidos& c, const char* campo) {
        ParametrosPedidos p;
        p.data_entrega = DaquiA(*c.entrega_em);
        p.base_estoque_comercial = c.base;
        return Coluna(std::string(consulta_estoque::kSqlConsultaDetalhe), [&](data::TQuery& q) {
            consulta_estoque::VinculaConsultaDetalhe(q, p);
            consulta_estoque::VinculaProdutoFocado(q, c.produto);
        }, campo);
    };
    EXPECT_EQ(caixas(kFisico1002, "quantidade_pedido_cx"), std::vector<std::string>{"0"});
    EXPECT_EQ(caixas(kFisico1002, "quantidade_pedido_caixa"), std::vector<std::string>{"1"});

    consulta_estoque::ParametrosConsulta p;
    p.data_entrega = DaquiA(30);
    data::TQuery produtos;
    consulta_estoque::DefineSql(produtos, consulta_estoque::kSqlConsulta);
    consulta_estoque::VinculaConsulta(produtos, p);
    produtos.Open();
    ASSERT_TRUE(produtos.Locate("codigo_produto", "1001"));
    EXPECT_EQ(caixas(kFisico1001, "quantidade_pedido_caixa_total"),
              std::vector<std::string>(2, produtos.FieldByName("pedido_caixa").AsString()));
    EXPECT_EQ(caixas(kFisico1001, "quantidade_pedido_peso_total"),
              std::vector<std::string>(2, produtos.FieldByName("pedido_peso").AsString()));
}

// Each case puts one passage back as the original text has it: on the
// fixture that text fails the whole grid or gives two rows one key, the
// statement does neither.
TEST_F(PedidosAbertos, SafeFormsHoldWhereTheOriginalTextGoesWrong) {
    Almoxarifados({11});
    const std::string nosso(consulta_estoque::kSqlConsultaDetalhe);
    // a reservation of weight without volumes and no average weight on the item
    const std::string media_original = Trocando(
        nosso, "round((e.quantidade_reservada_peso / nullif(e.quantidade_reservada, 0)), 3)",
        "round((e.quantidade_reservada_peso / e.quantidade_reservada), 3)");
    // a cut of an item sold by weight without average weight
    const std::string corte_original = Trocando(nosso, "(t.quantidade_corte / nullif(t.peso_medio_estoque, 0))",
                                                "(t.quantidade_corte / t.peso_medio_estoque)");
    for (const auto* original : {&media_original, &corte_original}) {
        try {
            Pedidos(*original, kFisico1002);
            ADD_FAILURE() << "the original text did not fail";
        } catch (const data::EDBEngineError& e) {
            EXPECT_EQ(e.SqlState(), "22012");  // division by zero
        }
    }
    const auto media = Coluna(nosso, [&](data::TQuery& q) {
        ParametrosPedidos p;
        p.data_entrega = DaquiA(30);
        consulta_estoque::VinculaConsultaDetalhe(q, p);
        consulta_estoque::VinculaProdutoFocado(q, kFisico1002.produto);
    }, "media_peso_estoque");
    EXPECT_EQ(media, std::vector<std::string>{"<null>"});

    // order 1 item 23 and order 12 item 3 both reserve product 1001
    const std::string chave_original =
        Trocando(nosso, "concat(p.sequencial_pedido, '-', i.sequencial_item_pedido, '-', e.sequencial_produto_principal)",
                 "(p.sequencial_pedido::text || i.sequencial_item_pedido::text || e.sequencial_produto_principal::text)");
    const auto chaves = [&](const std::string& sql) {
        const auto v = Coluna(sql, [&](data::TQuery& q) {
            ParametrosPedidos p;
            p.data_entrega = DaquiA(30);
            consulta_estoque::VinculaConsultaDetalhe(q, p);
            consulta_estoque::VinculaProdutoFocado(q, kFisico1001.produto);
        }, "chave");
        return std::set<std::string>(v.begin(), v.end());
    };
    EXPECT_EQ(chaves(chave_original), std::set<std::string>{"1231001"});
    EXPECT_EQ(chaves(nosso), (std::set<std::string>{"1-23-1001", "12-3-1001"}));
}

}  // namespace
