#pragma once
// The demo road: what a clerk of the demo plant (db/demo) does with the
// order entry, and every value of it worked out by hand, shared by the
// scripted-user test and the window test.
//
// GERENTE, company 1, types an order for AÇOUGUE DO ZÉ (customer 103, entity
// 2004, region 11 OESTE CATARINENSE) through representative ANA PAULA SOUZA
// (representative 3, entity 1003): category VENDA NORMAL, table 1 TABELA
// VAREJO SUL (the only one of the customer), payment kind BOLETO BANCÁRIO,
// payment terms 28/42 DIAS. Table 1 prices by payment terms ("CA") and its
// type lets nobody change the price: the price rule proposes the lowest
// price the table sells at without a release, the table's price plus the
// terms' surcharge (2.5 %) less their discount limit (10 %), each rounded
// to two decimals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/order_entry/liga_detalhe_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "support/demo_data.hpp"
#include "support/pg_test_env.hpp"
#include "tests/sales/orders/lista_da_biblioteca.hpp"
#include "tests/sales/orders/sessao_do_usuario.hpp"

namespace caminhodemo {

struct ItemDoCaminho {
    const char* codigo;
    const char* descricao;
    const char* tipo;        // TIPO_UNIDADE_MEDIDA
    const char* quantidade;  // as typed
    const char* preco;       // as proposed
    double total;            // quantity × price
};

// The items typed, and the change made after reopening.
//   3001: 89,90 + 2,25 (2,2475) − 8,99 = 83,16 the box; 12 × 83,16 = 997,92
//   1002: 39,90 + 1,00 (0,9975) − 3,99 = 36,91 the kilogram; 25 × 36,91 = 922,75
inline const std::vector<ItemDoCaminho> kItens = {
    {"3001", "HAMBÚRGUER BOVINO CONGELADO CX 36 UN", "U", "12", "83,16", 997.92},
    {"1002", "ALCATRA BOVINA RESFRIADA", "P", "25", "36,91", 922.75},
};
inline constexpr double kTotalNovo = 1920.67;       // 997,92 + 922,75
inline constexpr const char* kQuantidadeAlterada = "30";
inline constexpr double kTotalAlcatraAlterada = 1107.30;  // 30 × 36,91
inline constexpr double kTotalAlterado = 2105.22;         // 997,92 + 1.107,30

class CaminhoDemo : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::load_demo_data();
        pedidos::LigaDetalhePedido();
    }
    void TearDown() override { Sai(); }

    // The library on a session of this demo user, company 1.
    void Entra(const std::string& usuario) {
        Sai();
        sessao_.Abre(usuario);
    }
    void Sai() {
        lista.reset();
        sessao_.Fecha();
    }

    static std::string Valor(const std::string& sql) {
        const auto valores = testsupport::database().column(sql);
        return valores.empty() ? std::string("<no row>") : valores.front();
    }
    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }

    // The order's stored total, as the list adds its items up.
    static double TotalGravado(const std::string& pedido) {
        return std::stod(Valor("SELECT t.valor_total FROM zavro_ven.pedido p, "
                               "zavro_ven.pkg_pedido_situacao__totais_pedido(p.sequencial_pedido, "
                               "p.sequencial_tabela_preco) t WHERE p.sequencial_pedido = " + pedido));
    }
    // Its items in key order: "code|type|quantity|price".
    static std::vector<std::string> ItensGravados(const std::string& pedido) {
        return Coluna("SELECT pr.codigo_produto || '|' || i.tipo_unidade_medida || '|' || trim_scale(i.quantidade) || '|' "
                      "|| trim_scale(i.valor_unitario) FROM zavro_ven.item_pedido i JOIN zavro_ven.produto pr "
                      "ON pr.sequencial_produto = i.sequencial_produto WHERE i.sequencial_pedido = " + pedido +
                      " ORDER BY i.sequencial_item_pedido");
    }
    // The header as typed: customer, representative, region, category,
    // table, terms, payment kind, freight modality and type, closed,
    // situation.
    static std::string Cabecalho(const std::string& pedido) {
        return Valor("SELECT concat_ws('|', codigo_cliente, codigo_representante, sequencial_regiao_venda, "
                     "sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, "
                     "id_especie_cobranca, codigo_modalidade_frete, tipo_frete, fechado, situacao) "
                     "FROM zavro_ven.pedido WHERE sequencial_pedido = " + pedido);
    }
    // The new order's header: AÇOUGUE DO ZÉ, ANA, OESTE CATARINENSE, VENDA
    // NORMAL, TABELA VAREJO SUL, 28/42 DIAS, BOLETO BANCÁRIO, the company's
    // freight (0, CIF), closed and approved at once (the category needs no
    // approval).
    static constexpr const char* kCabecalhoFechado = "103|3|11|1|1|3|1|0|C|1|A";
    // Orders of a demo number: its key.
    static std::string ChaveDoNumero(int numero) {
        return Valor("SELECT sequencial_pedido FROM zavro_ven.pedido WHERE numero_pedido = " + std::to_string(numero) +
                     " AND codigo_empresa = 1");
    }

    testespedidos::ListaDaBiblioteca lista;

private:
    testespedidos::SessaoDaBiblioteca sessao_;
};

}  // namespace caminhodemo
