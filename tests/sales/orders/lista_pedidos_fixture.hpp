#pragma once
// A small company of orders for the order list's statements, and the list's
// header query run as one ERP user or another ("Data_Base" adopting that
// user's connection, as the host hands its session over).
//
// Company 1, March 2026. Representative 7 is entity 70; representative 70 is
// entity 80, so a rule that compared a representative's code with a user's
// entity would pick the wrong orders. Customers 300 and 301 have plain tax
// ids; customer 302's tax id is a piece of SQL.
//
//  order  number  situation   emitted              customer rep region cat team load list typed by
//  101    900     open E      03-10 23:59:59       300      7   10     1   -    -         OUTRO
//  102    1000    open E      03-10 00:00:00       300      70  11     1   -    -         LISTA_PROPRIOS
//  103    1001    open E      03-11 00:00:00       301      70  11     2   -    -         OUTRO
//  104    2000    open E      03-10 12:00:00       300      7   10     2   101  55        LISTA_EQUIPE_PROPRIOS
//  105    2100    cancelled   03-09 23:59:59       301      7   10     1   101  56        OUTRO   (invoiced 03-20)
//  106    21      invoiced    03-01                302      7   10     1   202  -         LISTA_TODOS
//  107    3000    open E      03-10 (export)       300      7   10     1   -    -         OUTRO
//  108    4000    open E      03-10 (company 2)    300      7   10     1   -    -         OUTRO
//
// Orders without items are "Incompleto"; 105 "Cancelado"; 106 "Faturado".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"
#include "support/pg_test_env.hpp"
#include "tests/sales/orders/sessao_do_usuario.hpp"

namespace listapedidos {

inline void CarregaCenario() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, tipo_nome_cliente) VALUES
  (1, 'EMPRESA UM', 'R'), (2, 'EMPRESA DOIS', 'F');
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'NORMAL');
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj) VALUES
  (70, 7000, 'REPRESENTANTE SETE', 'SETE', '70'), (80, 8000, 'REPRESENTANTE SETENTA', 'SETENTA', '80'),
  (91, 9100, 'CLIENTE A LTDA', 'CLIENTE A', '11111111000191'),
  (92, 9200, 'CLIENTE B LTDA', 'CLIENTE B', '22222222000192'),
  (93, 9300, 'CLIENTE C LTDA', 'CLIENTE C', '1'' OR ''1''=''1');
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade) VALUES (7, 70), (70, 80);
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, sequencial_situacao_cliente)
VALUES (300, 91, 'CLIENTE A LTDA', 'CLIENTE A', 1), (301, 92, 'CLIENTE B LTDA', 'CLIENTE B', 1),
       (302, 93, 'CLIENTE C LTDA', 'CLIENTE C', 1);
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida)
VALUES (1, 1, 'TABELA', 0);
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
VALUES (1, 1, 'A VISTA');
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA'), (2, 'BONIFICACAO');
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (1, 'BOLETO');
INSERT INTO zavro_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (10, 'REGIAO 10'), (11, 'REGIAO 11');
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES
  (1, 101, 'EQUIPE 101'), (2, 202, 'EQUIPE 202');
INSERT INTO zavro_ven.romaneio (sequencial_romaneio) VALUES (55), (56);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    data_faturamento, codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido,
    id_equipe_venda, sequencial_romaneio, usuario_digitacao, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra)
SELECT s, n, e, sit, f, em::timestamp, fat::timestamp, cli, rep, reg, cat, eq, rom, usr, 1, 1, 1, 'H'
  FROM (VALUES
    (101, 900, 1, 'E', 0, '2026-03-10 23:59:59', NULL, 300, 7, 10, 1, NULL, NULL, 'OUTRO'),
    (102, 1000, 1, 'E', 0, '2026-03-10 00:00:00', NULL, 300, 70, 11, 1, NULL, NULL, 'LISTA_PROPRIOS'),
    (103, 1001, 1, 'E', 0, '2026-03-11 00:00:00', NULL, 301, 70, 11, 2, NULL, NULL, 'OUTRO'),
    (104, 2000, 1, 'E', 0, '2026-03-10 12:00:00', NULL, 300, 7, 10, 2, 1, 55, 'LISTA_EQUIPE_PROPRIOS'),
    (105, 2100, 1, 'C', 1, '2026-03-09 23:59:59', '2026-03-20 08:00:00', 301, 7, 10, 1, 1, 56, 'OUTRO'),
    (106, 21, 1, 'F', 1, '2026-03-01 00:00:00', NULL, 302, 7, 10, 1, 2, NULL, 'LISTA_TODOS'),
    (107, 3000, 1, 'E', 0, '2026-03-10 00:00:00', NULL, 300, 7, 10, 1, NULL, NULL, 'OUTRO'),
    (108, 4000, 2, 'E', 0, '2026-03-10 00:00:00', NULL, 300, 7, 10, 1, NULL, NULL, 'OUTRO')
  ) AS v(s, n, e, sit, f, em, fat, cli, rep, reg, cat, eq, rom, usr);
INSERT INTO zavro_ven.container (numero_container, sequencial_pedido) VALUES ('CONT-1', 107);

INSERT INTO zavro_rh.funcionario (username, visualizar_pedidos, visualiza_pedidos_usuario, id_entidade,
                                  cancelar_pedido, alterar_pedidos) VALUES
  ('LISTA_TODOS', 1, 0, NULL, 0, 0),
  ('LISTA_REGIAO', 0, 0, NULL, 0, 0),
  ('LISTA_PROPRIOS', 1, 1, 70, 0, 0),
  ('LISTA_EQUIPE', 0, 0, NULL, 0, 0),
  ('LISTA_EQUIPE_PROPRIOS', 1, 0, NULL, 0, 0),
  ('LISTA_BUSCA', 1, 0, NULL, 0, 0),
  ('LISTA_NULO', NULL, NULL, NULL, 0, 0),
  ('A_B', 1, 0, NULL, 1, 1),
  ('AXB', 0, 1, NULL, 0, 0);
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username) VALUES (10, 'LISTA_REGIAO');
INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username, visualiza_pedido_equipe) VALUES
  (1, 'LISTA_SEM_FUNC', 1), (1, 'LISTA_EQUIPE', 1), (1, 'LISTA_EQUIPE_PROPRIOS', 0),
  (1, 'LISTA_BUSCA', 1), (2, 'LISTA_BUSCA', 1);
)SQL");
}

class ListaPedidosDb : public ::testing::Test {
protected:
    void SetUp() override { CarregaCenario(); }
    void TearDown() override { banco_.Fecha(); }

    // "Data_Base" on a connection of the login role usuario, replacing the
    // previous user's.
    data::TDatabase& ComoUsuario(const std::string& usuario) { return banco_.Conecta(usuario); }

    // A search over the whole of March 2026 for company 1, every situation.
    static pedidos::FiltrosBusca Marco() {
        pedidos::FiltrosBusca f;
        f.campo = pedidos::cbCliente;
        f.data = rtl::EncodeDate(2026, 3, 1);
        f.data_final = rtl::EncodeDate(2026, 3, 31);
        f.codigo_empresa = 1;
        return f;
    }

    // The header query searched as the current user; the listed order keys,
    // ascending.
    static std::vector<int> Lista(const pedidos::FiltrosBusca& filtros) {
        data::TQuery main_table;
        const pedidos::BuscaDigitacaoPedido busca(filtros);
        busca.Aplica(main_table, pedidos::sql_digitacao_pedido::MainTable());
        main_table.Open();
        return Chaves(main_table);
    }

    static std::vector<int> Chaves(data::TDataSet& ds, const char* campo = "SEQUENCIAL_PEDIDO") {
        std::vector<int> chaves;
        for (ds.First(); !ds.Eof(); ds.Next()) chaves.push_back(static_cast<int>(ds.FieldByName(campo).AsFloat()));
        std::sort(chaves.begin(), chaves.end());
        return chaves;
    }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }

private:
    testespedidos::BancoDoUsuario banco_;
};

}  // namespace listapedidos
