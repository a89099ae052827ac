#pragma once
// The customers of the customer-entry tests, on the detail's test company
// and the commercial data every valid order has (detalhe_pedido_fixture.hpp:
// the city and CEP, customer 300 with representatives 7 and 8, their
// regions, table 1 priced by unit, terms 1 by situation 1, category 1).

namespace detalhepedido {

// Customer 300 (entity 9100) belongs to representative 7 in region 10, has
// price table 1, payment terms 1 by its situation and its own payment kind
// 1; customer 9100's kind 2 is a decoy for a rule that took the entity
// number for the customer's code. Entity 9200 is a customer nobody
// represents, 9300 one whose entity is inactive, 9400 one whose entity has
// no CEP, 9500 one without a sales region. Category 1 is representative 7's
// default, 2 is nobody's, 3 asks for a return invoice.
inline constexpr const char* kClientes = R"SQL(
UPDATE zavro_ven.entidade SET cep = '01000000' WHERE id_entidade = 91;
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, ativa, cep) VALUES
  (92, 9200, 'ACOUGUE SEM LIGACAO', 'SEM LIGACAO', '22', 1, '01000000'),
  (93, 9300, 'ACOUGUE FECHADO', 'FECHADO', '33', 0, '01000000'),
  (94, 9400, 'ACOUGUE SEM CEP', 'SEM CEP', '44', 1, NULL),
  (95, 9500, 'ACOUGUE SEM REGIAO', 'SEM REGIAO', '55', 1, '01000000');
UPDATE zavro_fin.cliente SET sequencial_regiao_venda = 10 WHERE codigo_cliente = 300;
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, sequencial_situacao_cliente,
                               uf, cep, sequencial_regiao_venda) VALUES
  (320, 92, 'ACOUGUE SEM LIGACAO', 'SEM LIGACAO', 1, 'SP', '01000000', 10),
  (330, 93, 'ACOUGUE FECHADO', 'FECHADO', 1, 'SP', '01000000', 10),
  (340, 94, 'ACOUGUE SEM CEP', 'SEM CEP', 1, 'SP', '01000000', 10),
  (350, 95, 'ACOUGUE SEM REGIAO', 'SEM REGIAO', 1, 'SP', '01000000', NULL);
INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES
  (330, 7), (340, 7), (350, 7);
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username) VALUES
  (10, 'DETALHE_GERENTE'), (10, 'DETALHE_VENDEDOR');
INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao) VALUES (300, 1, 1);
UPDATE zavro_fin.condicao_situacao SET principal = 1
 WHERE sequencial_situacao_cliente = 1 AND sequencial_condicao_pagamento = 1;
INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao) VALUES
  (300, 1, 1), (9100, 2, 1);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, faturamento_produto_falta)
VALUES (2, 'BONIFICACAO', 1, 0), (3, 'REPOSICAO', 1, 1);
UPDATE zavro_ven.categoria_pedido_representante SET "default" = 1
 WHERE codigo_representante = 7 AND sequencial_categoria_pedido = 1;
INSERT INTO zavro_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido, "default")
VALUES (7, 3, 0);
)SQL";

}  // namespace detalhepedido
