// The print dialog's statements over the small company of
// impressao_pedidos_fixture.hpp: the item arithmetic and the count of price
// decimals as one table, the orders of key 2 with their print columns, and
// the printed mark.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "impressao_pedidos_fixture.hpp"
#include "platform/data/query.hpp"
#include "sales/orders/sql_impressao_pedidos.hpp"

namespace {

using impressaopedidos::ImpressaoPedidosDb;
namespace sql = pedidos::sql_impressao_pedidos;

struct Item {
    int item;
    double peso_liquido;
    std::optional<double> peso_bruto;
    double valor_total;
    std::string unidade;
    int qtde_decimal;
    std::string cod_nome;
    double aliq_icms;
    double aliq_ipi;
    std::string problema;
    double total_item_geral;
    double rateio_frete;
    double valor_ipi;
    double total_item;
};

// Halves go away from zero: 6,125 -> 6,13, 0,125 -> 0,13, 7,125 -> 7,13.
// Order 201 (freight "C" 10,00 over 20,00 of items, IPI 5 %): the shares are
// 6,13 and 3,88, and IPI falls on the item and, rounded, on its share.
// Order 202: its customer's region is not the order's, so no rate row:
// "*", no ICMS, no IPI; freight "F" shares nothing. Order 203: freight over
// items worth 0 shares 0. Order 204: a company without IPI. Decimals of the
// price without trailing zeros: 4,90 has one, 7,75 two, 7,125 three, 3 none,
// 1,2345 four; the order takes its largest.
const std::vector<std::pair<int, std::vector<Item>>> kCasos = {
    {201,
     {{1, 2.5, 2.6, 12.25, "KG", 2, "P1 ALCATRA KG", 12, 5, "", 20, 6.13, 0.9225, 19.3025},
      {2, 10, 11, 7.75, "CX", 2, "P2 CAIXA PICANHA", 12, 5, "", 20, 3.88, 0.5775, 12.2075}}},
    {202,
     {{3, 0.25, 0.3, 0.13, "PC", 3, "P3 CARCACA", 0, 0, "*", 7.26, 0, 0, 0.13},
      {4, 1, std::nullopt, 7.13, "KG", 3, "P4 MIUDOS BOVINOS", 0, 0, "*", 7.26, 0, 0, 7.13}}},
    {203, {{5, 0, std::nullopt, 0, "KG", 0, "P1 ALCATRA KG", 12, 5, "", 0, 0, 0, 0}}},
    {204, {{6, 1, 1.1, 2, "KG", 0, "P1 ALCATRA KG", 12, 0, "", 2, 0, 0, 2}}},
    {206, {{7, 20, 22, 2.47, "CX", 4, "P2 CAIXA PICANHA", 12, 5, "", 2.47, 0, 0.1235, 2.5935}}},
};

TEST_F(ImpressaoPedidosDb, ItemArithmeticAndPriceDecimals) {
    data::TQuery itens;
    itens.SQL.SetText(sql::Q_ItemPedido());
    for (const auto& [pedido, esperados] : kCasos) {
        SCOPED_TRACE("order " + std::to_string(pedido));
        itens.Close();
        itens.ParamByName("sequencial_pedido").AsFloat(pedido);
        itens.Open();
        std::size_t n = 0;
        for (itens.First(); !itens.Eof(); itens.Next(), ++n) {
            ASSERT_LT(n, esperados.size());
            const Item& e = esperados[n];
            SCOPED_TRACE("item " + std::to_string(e.item));
            auto numero = [&](const char* campo) { return itens.FieldByName(campo).AsFloat(); };
            EXPECT_EQ(numero("SEQUENCIAL_ITEM_PEDIDO"), e.item);
            EXPECT_NEAR(numero("PESO_LIQUIDO"), e.peso_liquido, 1e-9);
            if (e.peso_bruto) EXPECT_NEAR(numero("PESO_BRUTO"), *e.peso_bruto, 1e-9);
            else EXPECT_TRUE(itens.FieldByName("PESO_BRUTO").IsNull());
            EXPECT_NEAR(numero("VALOR_TOTAL"), e.valor_total, 1e-9);
            EXPECT_EQ(itens.FieldByName("TIPO_UNIDADE_MEDIDA_PRODUTO").AsString(), e.unidade);
            EXPECT_EQ(numero("QTDE_DECIMAL"), e.qtde_decimal);
            EXPECT_EQ(itens.FieldByName("COD_NOME_PRODUTO").AsString(), e.cod_nome);
            EXPECT_NEAR(numero("ALIQ_ICMS"), e.aliq_icms, 1e-9);
            EXPECT_NEAR(numero("ALIQ_IPI"), e.aliq_ipi, 1e-9);
            EXPECT_EQ(itens.FieldByName("PROBLEMA_CADASTRAL").AsString(), e.problema);
            EXPECT_NEAR(numero("TOTAL_ITEM_GERAL"), e.total_item_geral, 1e-9);
            EXPECT_NEAR(numero("RATEIO_FRETE"), e.rateio_frete, 1e-9);
            EXPECT_NEAR(numero("VALOR_IPI"), e.valor_ipi, 1e-9);
            EXPECT_NEAR(numero("TOTAL_ITEM"), e.total_item, 1e-9);
        }
        EXPECT_EQ(n, esperados.size());
    }
}

// The orders the list put into key 2 that IMPRIME may see (205 belongs to
// a sales team whose orders he sees only when he typed them), once each
// (202 has two invoices), by key, with no company, date or situation
// condition (204 is of company 2, the session's is 1).
TEST_F(ImpressaoPedidosDb, TheOrdersOfKeyTwoWithTheirPrintColumns) {
    data::TQuery q;
    q.SQL.SetText(sql::Q_Pedidos());
    std::size_t marcadores = 0;
    for (std::size_t p = q.SQL.Text().find(sql::FILTRO); p != std::string::npos;
         p = q.SQL.Text().find(sql::FILTRO, p + 1))
        ++marcadores;
    EXPECT_EQ(marcadores, 2u) << "one marker at the end of each branch";

    U_ZAVRO::LimpaClausulaIn(2);
    U_ZAVRO::InsereClausulaIn(2, std::vector<rtl::Variant>{206, 205, 204, 203, 202, 201});
    U_ZAVRO::SubstituiTextoSQL(q, sql::FILTRO, sql::FiltroPedidosDaChave2);
    q.Open();
    std::vector<int> chaves;
    for (q.First(); !q.Eof(); q.Next()) chaves.push_back(static_cast<int>(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    EXPECT_EQ(chaves, (std::vector<int>{201, 202, 203, 204, 206}));

    auto texto = [&](int pedido, const char* campo) {
        EXPECT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", pedido));
        return q.FieldByName(campo).AsString();
    };
    EXPECT_EQ(texto(201, "RAZAO_SOCIAL_EMPRESA"), "1 - FRIGORIFICO SERRA AZUL LTDA");
    EXPECT_EQ(texto(201, "DESCRICAO_TABELA_PRECO"), "11 - TABELA GERAL");
    EXPECT_EQ(texto(201, "DESCRICAO_CONDICAO_PAGAMENTO"), "28 - 28 DIAS");
    EXPECT_EQ(texto(201, "RAZAO_SOCIAL_REPRESENTANTE"), "7000 - REPRESENTANTE SETE");
    EXPECT_EQ(texto(201, "DESCRICAO_ESPECIE_COBRANCA"), "3 - BOLETO");
    EXPECT_EQ(texto(201, "DESCRICAO_CATEGORIA"), "1 - VENDA");
    EXPECT_EQ(texto(201, "ESPECIE_COBRANCA"), "BOLETO");
    EXPECT_EQ(texto(201, "CLIENTE_ENDERECO_NUMERO"), "RUA DAS FLORES, 120");
    EXPECT_EQ(texto(201, "CLIENTE_BAIRRO"), "CENTRO");
    EXPECT_EQ(texto(201, "FONE_CLIENTE"), "(11) 3333-4444");
    EXPECT_EQ(texto(201, "CNPJ_EMPRESA"), "11222333000144");
    EXPECT_EQ(texto(201, "OBSERVACAO_PEDIDO"), "ENTREGAR PELA MANHA");
    // A blank observation is left out with its line breaks.
    EXPECT_EQ(texto(201, "OBSERVACOES_CONCATENADAS"), "PEDIDO: ENTREGAR PELA MANHA\r\n\r\nFATURAMENTO: NF COM PEDIDO");
    EXPECT_EQ(texto(202, "OBSERVACOES_CONCATENADAS"), "\r\n\r\nEXPEDIÇÃO: DOCA 3");
    EXPECT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", 203));
    EXPECT_TRUE(q.FieldByName("OBSERVACOES_CONCATENADAS").IsNull());
    // The customer's name as the order's own company names customers.
    EXPECT_EQ(texto(201, "NOME_CLIENTE"), "CASA DE CARNES BOI GORDO LTDA");
    EXPECT_EQ(texto(204, "NOME_CLIENTE"), "BOI GORDO");
    // Dollars with three decimals, the rest with two.
    EXPECT_EQ(texto(201, "VALOR_TOTAL_GRID"), "R$ 20,00");
    EXPECT_EQ(texto(202, "VALOR_TOTAL_GRID"), "USD 7,260");
    // The latest of the invoices; "Divergente" without any.
    EXPECT_EQ(texto(202, "SITUACAO_NF"), "Autorizada");
    EXPECT_EQ(texto(201, "SITUACAO_NF"), "Divergente");
    EXPECT_EQ(texto(201, "MODELO_NF"), "");
    EXPECT_EQ(texto(201, "SITUACAO_PED"), "Pendente");
    EXPECT_EQ(texto(201, "SELECIONA"), "0");
    EXPECT_EQ(texto(201, "IMPRESSO"), "0");
    // Weight of branch 1 (2,5 kg and a box of 10 kg); of branch 2, a box of
    // 10 kg net in packages of 2 gives 5 per box.
    EXPECT_EQ(texto(201, "PESO"), "12,5");
    EXPECT_EQ(texto(206, "PESO"), "10");
    EXPECT_FALSE(q.FindField("MODELO_IMPRESSAO_PEDIDO"));
    EXPECT_FALSE(q.FindField("QTDE_AGUARDANDO_LIBERACAO"));
}

TEST_F(ImpressaoPedidosDb, TheMarkSetsExactlyTheGivenOrdersInOneBoundStatement) {
    data::TQuery q;
    sql::MarcaPedidosImpressos(q.Database(), {201, 203});
    EXPECT_EQ(Coluna("SELECT sequencial_pedido FROM zavro_ven.pedido WHERE impresso = 1 ORDER BY 1"),
              (std::vector<std::string>{"201", "203"}));
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_ven.pedido WHERE impresso = 0"), std::vector<std::string>{"4"});
    sql::MarcaPedidosImpressos(q.Database(), {});
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_ven.pedido WHERE impresso = 1"), std::vector<std::string>{"2"});
}

}  // namespace
