#pragma once
// Price releases of company 1 under an ERP user, with the library's data
// module and lookup dialog as the host has them.
//
// Representative 7 is entity 7000 ("SETE"); representative 71 (entity 7100)
// is inactive. Client 300 is entity 9100 ("BOI GORDO"), situation 1, own
// table 1 (preferred); client 301 (entity 9200) is inactive. Situation 1
// holds conditions 1 (code 1, main), 2 (code 28) and 3 (code 35); condition
// 9 (code 90) is no condition of it.
// Tables: 1 number 10 type "CA" (lists conditions 1 and 2, the latter with
// a 10 % surcharge and a 5 % discount limit), 2 number 20 type "UN", 3
// number 30 type "CA" whose price varies with the quantity (condition 1), 4
// number 40 type "CO" (an item carries condition 3).
// Products 1 ("101", PICANHA) and 2 ("102", ALCATRA). Table 1 prices
// product 1 at 100 (cost 60, forced sale 1) and product 2 at 50 (a 10 %
// permitted discount); table 2 product 1 at 70; table 3 product 1 at 100
// with steps up to 10 (-1), 20 (-2), 30 (-3).
// Users: LIBERA_GERENTE has the ranges 0–5 % and 3–10 in value and no staff
// right; LIBERA_DIRETOR has no ranges and the staff right.
// Release 900: client 300, representative 7, table 1, condition 1, product
// 1, 2026-03-06, 100 released at 95, for order item 77.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/host/datamodule_library.hpp"
#include "platform/forms/application.hpp"
#include "support/pg_test_env.hpp"
#include "tests/sales/orders/sessao_do_usuario.hpp"
#include "tests/core/conexao_papel.hpp"

namespace liberacaopreco {

inline constexpr const char* kGerente = "LIBERA_GERENTE";
inline constexpr const char* kDiretor = "LIBERA_DIRETOR";

inline void CarregaEmpresa() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA UM');
INSERT INTO zavro_ven.parametros (codigo_empresa, tabela_preco_descentralizada) VALUES (1, 0);
INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('METODO_M');
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'NORMAL');
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
  (1, 1, 'A VISTA'), (2, 28, '28 DIAS'), (3, 35, '35 DIAS'), (9, 90, '90 DIAS');
INSERT INTO zavro_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento, principal)
VALUES (1, 1, 1), (1, 2, 0), (1, 3, 0);
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, ativa) VALUES
  (70, 7000, 'REPRESENTANTE SETE', 'SETE', '70', 1), (71, 7100, 'REPRESENTANTE INATIVO', 'INATIVO', '71', 0),
  (91, 9100, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', '11111111000191', 1),
  (92, 9200, 'CLIENTE INATIVO LTDA', 'INATIVO', '22222222000191', 0);
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade) VALUES (7, 70), (71, 71);
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, sequencial_situacao_cliente) VALUES (300, 91, 1),
  (301, 92, 1);
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco,
                                    variacao_unidade_vendida, codigo_empresa, cancelado) VALUES
  (1, 10, 'TABELA CA', 'CA', 0, 1, 0), (2, 20, 'TABELA UN', 'UN', 0, 1, 0), (3, 30, 'TABELA QTDE', 'CA', 1, 1, 0),
  (4, 40, 'TABELA CO', 'CO', 0, 1, 0);
INSERT INTO zavro_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento, acrescimo,
                                             precisao, limite_desconto) VALUES
  (1, 1, 0, 2, 0), (1, 2, 10, 2, 5), (3, 1, 0, 2, 0);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (1, '101', 'PICANHA'),
  (2, '102', 'ALCATRA');
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_custo, venda_liberada,
                                  permite_desconto, desconto, faixa1, faixa2, faixa3, vlr_desconto_faixa,
                                  vlr_desconto_faixa2, vlr_desconto_faixa3, sequencial_condicao_pagamento) VALUES
  (1, 1, 100, 60, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 2, 50, 30, 0, 1, 10, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 1, 70, 40, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (3, 1, 100, 60, 0, NULL, NULL, 10, 20, 30, -1, -2, -3, NULL),
  (4, 1, 80, 50, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3);
INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao) VALUES (300, 1, 1);
INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (300, 7);
INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES (7, 1);
INSERT INTO zavro_rh.funcionario (username, permite_prec_fora_fx_liberacao) VALUES
  ('LIBERA_GERENTE', 0), ('LIBERA_DIRETOR', 1);
INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('LIBERA_GERENTE', 1), ('LIBERA_DIRETOR', 1);
INSERT INTO zavro_ven.faixa_liberacao_preco (id_faixa_liberacao_preco, percentual_minimo, percentual_maximo,
                                             tipo_faixa) VALUES (1, 0, 5, 'P'), (2, 3, 10, 'V');
INSERT INTO zavro_ven.faixa_liberacao_preco_user (id_faixa_liberacao_preco, usuario) VALUES
  (1, 'LIBERA_GERENTE'), (2, 'LIBERA_GERENTE ');
INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado,
    data_vencimento, comissao, altera_comissao, venda_liberada, rede, sequencial_item_pedido, usuario)
VALUES (900, 1, 300, 7, 1, 1, 1, 100, 95, '2026-03-06', 0, 0, 1, 0, 77, 'LIBERA_GERENTE');
SELECT setval('zavro_ven.sq_liberacao_preco', 1000);
)SQL");
}

class LiberacaoPrecoDb : public ::testing::Test {
protected:
    void SetUp() override { CarregaEmpresa(); }
    void TearDown() override { Sai(); }

    // The library on a session of this ERP user, company 1 current.
    // Replaces the previous user's session.
    void Entra(const std::string& usuario = kGerente) {
        sessao_.Fecha();
        sessao_.Abre(usuario);
    }
    void Sai() { sessao_.Fecha(); }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    static std::string Valor(const std::string& sql) {
        const auto valores = Coluna(sql);
        return valores.empty() ? std::string("<no row>") : valores.front();
    }
    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }

private:
    testespedidos::SessaoDaBiblioteca sessao_;
};

}  // namespace liberacaopreco
