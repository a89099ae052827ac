// The list's header query against the statement it replaced: for every kind
// of user and search, the same rows in the same order with the same values
// in every column, and the footer statement's sums equal to the old window
// columns on every row.
//
// Besides the small company of the list's other tests (lista_pedidos_fixture),
// orders with items, invoices and registers that reach every derived
// situation:
//  201 closed, waiting approval, with items                     "Pendente"
//  202 closed, below its representative's minimum order          "Incompleto"
//  203 approved, every item shipped, two invoices                "Expedido" (two rows)
//  204 approved, an item weighed                                 "Em Expedição"
//  205 approved, nothing shipped, platform distribution          "Aprovado", "FATURADO"
//  206 rejected, registry not consulted                          "Reprovado"
//  207 invoiced with a full special discount, re-invoiced        "Faturado", "FATURADO"
//  208 closed, mix table, customer's own price table, team 2     "Pendente"
//  209 approved in a load list, team 1, typed by another user    "Aprovado", "EXPEDIDO"
//  210 export order with items                                   listed only for consultation
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/sales/orders/lista_pedidos_fixture.hpp"
#include "tests/sales/orders/lista_pedidos_referencia.hpp"

namespace listapedidos {
namespace {

namespace sql = pedidos::sql_digitacao_pedido;

void CarregaSituacoes() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida,
                                    tipo_qtde_negociada)
VALUES (2, 2, 'TABELA MIX', 1, 'P');
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_peso,
                               codigo_unidade_medida, peso_liquido)
VALUES (1, 1, 'PICANHA', 'KG', 'CX', 1.25), (2, 2, 'CAIXA', NULL, 'CX', 10);
INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo)
VALUES (70, 1, 1000000);
INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) VALUES (301, 1), (301, 1);
INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) VALUES (300, 2);
INSERT INTO zavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SP', 3), ('SP', 4);
UPDATE zavro_fin.cliente SET uf = 'SP' WHERE codigo_cliente = 300;
UPDATE zavro_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1;
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido, id_equipe_venda,
    sequencial_romaneio, usuario_digitacao, sequencial_tabela_preco, sequencial_condicao_pagamento,
    id_especie_cobranca, situacao_sintegra, desconto_especial, pedido_plataforma, quantidade_prevista)
SELECT s, s + 5000, 1, sit, f, '2026-03-15 10:00:00'::timestamp, cli, rep, 10, 1, eq, rom, usr, tab, 1, 1, sin,
       desc_esp, plat, 12
  FROM (VALUES
    (201, 'E', 1, 300, 7, NULL, NULL, 'OUTRO', 1, 'H', NULL, NULL),
    (202, 'E', 1, 301, 70, NULL, NULL, 'OUTRO', 1, 'F', NULL, NULL),
    (203, 'A', 1, 300, 7, NULL, NULL, 'OUTRO', 1, 'B', NULL, NULL),
    (204, 'A', 1, 300, 7, NULL, NULL, 'OUTRO', 1, 'H', NULL, NULL),
    (205, 'A', 1, 300, 7, NULL, NULL, 'OUTRO', 1, 'H', NULL, 1),
    (206, 'R', 1, 301, 7, NULL, NULL, 'OUTRO', 1, 'N', 5, NULL),
    (207, 'F', 1, 300, 7, NULL, NULL, 'OUTRO', 1, 'H', 100, NULL),
    (208, 'E', 1, 300, 7, 2, NULL, 'OUTRO', 2, 'H', NULL, NULL),
    (209, 'A', 1, 300, 7, 1, 55, 'OUTRO', 1, 'H', NULL, NULL),
    (210, 'E', 1, 300, 7, NULL, NULL, 'OUTRO', 1, 'H', NULL, NULL)
  ) AS v(s, sit, f, cli, rep, eq, rom, usr, tab, sin, desc_esp, plat);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
    quantidade_peso, quantidade_expedido, expedido, tipo_unidade_medida, valor_unitario, peso_medio_estoque,
    modo_embarque)
SELECT row_number() OVER (), p, prod, q, qp, qe, exp, tum, vu, pm, me
  FROM (VALUES
    (201, 1, 3.5, 0, 0, 0, 'U', 10.005, 1.1, 'B'), (201, 2, 2, NULL, NULL, 0, 'P', 7.333, NULL, NULL),
    (202, 1, 1, 0, 0, 0, 'U', 1, NULL, NULL),
    (203, 1, 2, 2.4, 2, 1, 'U', 10, NULL, 'B'), (203, 2, 3, 0, 0, 1, 'U', 5, NULL, NULL),
    (204, 1, 2, 2.6, 0, 0, 'P', 10, NULL, NULL), (204, 2, 1, 0, 0, 0, 'U', 5, NULL, NULL),
    (205, 2, 4, 0, 0, 0, 'U', 3, NULL, NULL),
    (206, 1, 1, 0, 0, 0, 'U', 3, NULL, NULL),
    (207, 2, 1, 0, 1, 1, 'U', 3, NULL, NULL),
    (208, 1, 0.4, 0, 0, 0, 'P', 2, 0.5, NULL), (208, 2, 5, 0, 0, 0, 'U', 2, NULL, NULL),
    (209, 2, 1, 0, 0, 0, 'U', 8, NULL, NULL),
    (210, 2, 1, 0, 0, 0, 'U', 8, NULL, NULL)
  ) AS v(p, prod, q, qp, qe, exp, tum, vu, pm, me);
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nr_nf, especie, serie, situacao_nf,
                                  modelo_nf)
VALUES (1, 203, 501, 'NF', '1', 'I', '55'), (2, 203, 502, 'NF', '1', 'X', NULL), (3, 207, 503, 'NF', '1', 'C', '55');
INSERT INTO zavro_ven.item_distribuicao_pedido (sequencial_pedido) VALUES (205);
INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, sequencial_pedido) VALUES (1, 207);
INSERT INTO zavro_ven.container (numero_container, sequencial_pedido) VALUES ('CONT-2', 210);
UPDATE zavro_rh.funcionario SET permite_liberar_preco_venda = 1 WHERE username = 'LISTA_BUSCA';
-- The picanha costs 12 on table 1: the orders that sell it for 10 or less wait for a price release.
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco)
VALUES (1, 1, 12);
)SQL");
}

// A column's value as the client reads it: null or its text.
std::string Valor(const data::TField& campo) { return campo.IsNull() ? "<nulo>" : "'" + campo.AsString() + "'"; }

// The columns that became the footer statement's (the server names columns
// in lower case).
bool ColunaDoRodape(const std::string& nome) {
    return nome == "valor_total_geral" || nome == "total_peso" || nome == "total_pedido";
}

// The rows as texts of their columns, in order, the rows of one order sorted
// among themselves.
std::vector<std::vector<std::string>> Linhas(data::TDataSet& ds, const std::vector<std::string>& colunas) {
    std::vector<std::vector<std::string>> linhas;
    std::size_t inicio_do_pedido = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::vector<std::string> linha;
        for (const std::string& coluna : colunas) linha.push_back(coluna + "=" + Valor(ds.FieldByName(coluna)));
        if (!linhas.empty() && linhas.back()[1] != linha[1]) inicio_do_pedido = linhas.size();
        linhas.push_back(std::move(linha));
        std::sort(linhas.begin() + static_cast<std::ptrdiff_t>(inicio_do_pedido), linhas.end());
    }
    return linhas;
}

struct Caso {
    const char* nome;
    const char* usuario;
    void (*ajusta)(pedidos::FiltrosBusca&);
};

class ListaPedidosReferenciaDb : public ListaPedidosDb {
protected:
    void SetUp() override {
        ListaPedidosDb::SetUp();
        CarregaSituacoes();
    }

    // Both statements searched alike; every row and column compared in order.
    void Compara(const Caso& caso) {
        SCOPED_TRACE(caso.nome);
        ComoUsuario(caso.usuario);
        pedidos::FiltrosBusca filtros = Marco();
        caso.ajusta(filtros);
        const pedidos::BuscaDigitacaoPedido busca(filtros);
        data::TQuery referencia, nova, rodape;
        busca.Aplica(referencia, kMainTableReferencia);
        busca.Aplica(nova, sql::MainTable());
        busca.Aplica(rodape, sql::RodapeMainTable(sql::MainTable()));
        referencia.Open();
        nova.Open();
        rodape.Open();

        std::vector<std::string> colunas_referencia, colunas_nova;
        for (int i = 0; i < referencia.FieldCount(); ++i)
            if (!ColunaDoRodape(referencia.Fields(i).FieldName()))
                colunas_referencia.push_back(referencia.Fields(i).FieldName());
        for (int i = 0; i < nova.FieldCount(); ++i) colunas_nova.push_back(nova.Fields(i).FieldName());
        ASSERT_EQ(colunas_nova, colunas_referencia);

        ASSERT_EQ(nova.RecordCount(), referencia.RecordCount());
        EXPECT_EQ(rodape.FieldByName("TOTAL_PEDIDO").AsFloat(), referencia.RecordCount());
        double descontos = 0;
        for (referencia.First(); !referencia.Eof(); referencia.Next()) {
            for (const char* soma : {"VALOR_TOTAL_GERAL", "TOTAL_PESO", "TOTAL_PEDIDO"})
                EXPECT_EQ(Valor(rodape.FieldByName(soma)), Valor(referencia.FieldByName(soma))) << soma;
            descontos += referencia.FieldByName("TOTAL_DESCONTOS").AsFloat();
        }
        // The grid's discount footer: the sum of the listed rows' discounts.
        EXPECT_NEAR(rodape.FieldByName("TOTAL_DESCONTOS").AsFloat(), descontos, 1e-9);
        // An order with several invoices has a row per invoice; neither
        // statement orders those rows among themselves.
        EXPECT_EQ(Linhas(nova, colunas_nova), Linhas(referencia, colunas_nova));
        ++comparados_;
        linhas_ += referencia.RecordCount();
    }

    int comparados_ = 0;
    int linhas_ = 0;
};

const Caso kCasos[] = {
    {"every order a user may see", "LISTA_TODOS", [](pedidos::FiltrosBusca&) {}},
    {"the user's regions", "LISTA_REGIAO", [](pedidos::FiltrosBusca&) {}},
    {"typed by the user or of his entity", "LISTA_PROPRIOS", [](pedidos::FiltrosBusca&) {}},
    {"a team showing its orders", "LISTA_EQUIPE", [](pedidos::FiltrosBusca&) {}},
    {"a team showing only the user's", "LISTA_EQUIPE_PROPRIOS", [](pedidos::FiltrosBusca&) {}},
    {"both teams and every order", "LISTA_BUSCA", [](pedidos::FiltrosBusca&) {}},
    {"rights unset", "LISTA_NULO", [](pedidos::FiltrosBusca&) {}},
    {"consultation lists export orders", "LISTA_BUSCA", [](pedidos::FiltrosBusca& f) { f.consulta = true; }},
    {"only orders waiting a price release", "LISTA_BUSCA",
     [](pedidos::FiltrosBusca& f) { f.somente_aguardando_liberacao = true; }},
    {"waiting a release, user without the right", "LISTA_TODOS",
     [](pedidos::FiltrosBusca& f) { f.somente_aguardando_liberacao = true; }},
    {"some situations ticked", "LISTA_BUSCA",
     [](pedidos::FiltrosBusca& f) {
         f.situacoes = {true, true, false, true, false, false, true, false};
     }},
    {"invoicing date", "LISTA_BUSCA", [](pedidos::FiltrosBusca& f) { f.tipo_data = 1; }},
    {"a customer", "LISTA_BUSCA",
     [](pedidos::FiltrosBusca& f) {
         f.campo = pedidos::cbCliente;
         f.texto = "300";
     }},
    {"a team by its code", "LISTA_BUSCA",
     [](pedidos::FiltrosBusca& f) {
         f.campo = pedidos::cbEquipeVenda;
         f.texto = "101";
     }},
    {"a load list", "LISTA_BUSCA",
     [](pedidos::FiltrosBusca& f) {
         f.campo = pedidos::cbRomaneio;
         f.texto = "55";
     }},
    {"order numbers starting with 52", "LISTA_BUSCA",
     [](pedidos::FiltrosBusca& f) {
         f.campo = pedidos::cbNumeroPedido;
         f.operador = "Iniciado";
         f.texto = "52";
     }},
    {"another company", "LISTA_BUSCA", [](pedidos::FiltrosBusca& f) { f.codigo_empresa = 2; }},
    {"no company", "LISTA_BUSCA", [](pedidos::FiltrosBusca& f) { f.codigo_empresa = rtl::Variant(); }},
};

TEST_F(ListaPedidosReferenciaDb, SameRowsColumnsAndOrderAsTheReplacedStatement) {
    for (const Caso& caso : kCasos) Compara(caso);
    EXPECT_EQ(comparados_, static_cast<int>(std::size(kCasos)));
    // The fixtures did list orders (a comparison of two empty lists proves nothing).
    EXPECT_GT(linhas_, 60);
}

// Every derived situation and condition is reached by the fixtures, so the
// comparison above covered each of them.
TEST_F(ListaPedidosReferenciaDb, FixturesReachEveryDerivedSituation) {
    ComoUsuario("LISTA_BUSCA");
    pedidos::FiltrosBusca filtros = Marco();
    filtros.consulta = true;
    data::TQuery nova;
    pedidos::BuscaDigitacaoPedido(filtros).Aplica(nova, sql::MainTable());
    nova.Open();
    std::set<std::string> situacoes, condicoes, situacoes_pedido;
    int aguardando = 0;
    for (nova.First(); !nova.Eof(); nova.Next()) {
        situacoes.insert(nova.FieldByName("SITUACAO_PED").AsString());
        condicoes.insert(nova.FieldByName("CONDICAO_PEDIDO").AsString());
        situacoes_pedido.insert(nova.FieldByName("SITUACAO_PEDIDO").AsString());
    }
    filtros.somente_aguardando_liberacao = true;
    pedidos::BuscaDigitacaoPedido(filtros).Aplica(nova, sql::MainTable());
    nova.Open();
    for (nova.First(); !nova.Eof(); nova.Next()) aguardando += nova.FieldByName("QTDE_AGUARDANDO_LIBERACAO").AsInteger() > 0;
    EXPECT_GT(aguardando, 0);
    EXPECT_EQ(situacoes, (std::set<std::string>{"Pendente", "Incompleto", "Expedido", "Em Expedição", "Aprovado",
                                                "Cancelado", "Faturado", "Reprovado"}));
    EXPECT_EQ(condicoes, (std::set<std::string>{"CANCELADO", "FATURADO", "ABERTO", "EXPEDIDO"}));
    EXPECT_EQ(situacoes_pedido, (std::set<std::string>{"CA", "C", "E"}));
}

}  // namespace
}  // namespace listapedidos
