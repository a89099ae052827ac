-- A small plant for the availability queries, dated from today.
--
-- Company 1: daily quota (D) held per product (P), campaign reservations
-- discounted; warehouses 11 and 12. Company 2: latest quota (U) split by
-- region (R), warehouse 21. Company 3 (warehouse 31) is not among the user's
-- companies. Material 101 has two products (1001 in boxes, 1002 by weight),
-- 103 a main product and a second one (1005), 104 is kept by company 3 only,
-- 105 is no finished product.
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES
  (1, 'FRIGORÍFICO TESTE', 'FRIG'), (2, 'FILIAL TESTE', 'FRIG'), (3, 'OUTRA EMPRESA', 'COM');
INSERT INTO zavro_ven.parametros (codigo_empresa, cota_estoque_segmentar, tipo_validacao_cota,
                                  fifo_descontar_qtd_reservada, corte_automatico_pedido, almoxarifado_padrao) VALUES
  (1, 'P', 'D', 1, 1, '11'), (2, 'R', 'U', 1, 0, NULL), (3, 'P', 'D', 0, 0, NULL);
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, nome, ativo) VALUES
  (11, 1, 'CÂMARA 11', 'CÂMARA 11', 1), (12, 1, 'CÂMARA 12', 'CÂMARA 12', 0),
  (21, 2, 'CÂMARA 21', 'CÂMARA 21', 1), (31, 3, 'CÂMARA 31', 'CÂMARA 31', 1);
INSERT INTO zavro_mat.familia (codigo_familia, nome) VALUES (1, 'BOVINOS'), (2, 'SUÍNOS');
INSERT INTO zavro_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (1, 10, 'CORTES'), (2, 20, 'MIÚDOS');
INSERT INTO zavro_mat.material (codigo_material, codigo_familia, codigo_almoxarifado, tipo_material, situacao) VALUES
  (101, 1, 11, 'P', 'D'), (102, 1, 21, 'P', 'D'), (103, 2, 11, 'P', 'D'), (104, 2, 31, 'P', 'D'), (105, 1, 12, 'M', 'D');
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido, peso_medio, sequencial_linha, principal) VALUES
  (1001, '1001', 101, 'PICANHA CX', 'CX', 'KG', 20, 19.5, 1, 1),
  (1002, '1002', 101, 'PICANHA KG', 'KG', NULL, 1, NULL, 1, 1),
  (1003, '1003', 102, 'ALCATRA', 'CX', 'KG', 18, 18, 1, 1),
  (1004, '1004', 103, 'LOMBO', 'CX', 'KG', 12, 12.2, 2, NULL),
  (1005, '1005', 103, 'LOMBO FATIADO', 'CX', 'KG', 6, 6, 2, 0),
  (1006, '1006', 104, 'PERNIL', 'KG', NULL, 1, NULL, 2, 1),
  (1007, '1007', 105, 'EMBALAGEM', 'UN', NULL, 0, NULL, 1, 1);
INSERT INTO zavro_fin.setor_venda (sequencial_setor_venda, nome) VALUES (1, 'SUL'), (2, 'NORTE');
INSERT INTO zavro_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES
  (1, 'SERRA', 1), (2, 'LITORAL', 1);
INSERT INTO zavro_fin.cliente (codigo_cliente, nome_fantazia, razao_social, cidade, uf, codigo_cidade,
                               contato, e_mail, fone, fax, endereco, numero, bairro, cep) VALUES
  (1, 'MERCADO A', 'MERCADO A LTDA', 'LAGES', 'SC', 1, 'ANA', 'a@mercado', '4933', NULL, 'RUA 1', '10', 'CENTRO', '88500'),
  (2, 'MERCADO B', 'MERCADO B LTDA', 'BELÉM', 'PA', 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO zavro_fin.representante (codigo_representante, razao_social) VALUES (1, 'AGENTE UM LTDA');
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (5, 50, 'EQUIPE CINCO');

-- Stock. Company 1 in warehouse 11: yesterday's and today's balances (two
-- lots of 1001, part of 1004 blocked), movements before and after today's
-- balance, the day's production before and after it. Company 2 has no balance
-- of 1003: its movements count from the first. Company 3 keeps 1006.
INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                     quantidade, peso, quantidade_bloqueada, peso_bloqueado)
SELECT v.* FROM (VALUES
  (1, 11, 1001, 1, date_trunc('day', localtimestamp(0)) - interval '1 day', 90, 1800, 0, 0),
  (1, 11, 1001, 1, date_trunc('day', localtimestamp(0)) + interval '1 hour', 100, 2000, 0, 0),
  (1, 11, 1001, 2, date_trunc('day', localtimestamp(0)) + interval '1 hour', 20, 410, 2, 41),
  (1, 11, 1002, 0, date_trunc('day', localtimestamp(0)) - interval '1 day', 0, 300, 0, 0),
  (1, 11, 1004, 0, date_trunc('day', localtimestamp(0)) - interval '2 days', 40, 480, 5, 60),
  (3, 31, 1006, 0, date_trunc('day', localtimestamp(0)) - interval '1 day', 0, 700, 0, 0)
) v(e, a, p, l, d, q, w, qb, wb);
INSERT INTO zavro_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                         tipo_movimento, quantidade, peso, usuario)
SELECT v.* FROM (VALUES
  (1, 11, 1001, 1, date_trunc('day', localtimestamp(0)) - interval '3 days', 'S', 50, 1000, 'TESTE'),
  (1, 11, 1001, 1, date_trunc('day', localtimestamp(0)) + interval '30 minutes', 'E', 8, 160, 'TESTE'),
  (1, 11, 1001, 2, date_trunc('day', localtimestamp(0)) + interval '2 hours', 'E', 6, 120, 'TESTE'),
  (1, 11, 1001, 1, date_trunc('day', localtimestamp(0)) + interval '3 hours', 'S', 10, 200, 'TESTE'),
  (1, 11, 1001, 1, date_trunc('day', localtimestamp(0)) + interval '1 day 1 hour', 'E', 99, 1980, 'TESTE'),
  (1, 11, 1002, NULL, date_trunc('day', localtimestamp(0)) + interval '4 hours', 'E', 0, 55.5, 'TESTE'),
  (1, 11, 1004, NULL, date_trunc('day', localtimestamp(0)) - interval '1 day', 'S', 4, 48, 'TESTE'),
  (2, 21, 1003, NULL, date_trunc('day', localtimestamp(0)) - interval '20 days', 'E', 30, 540, 'TESTE'),
  (2, 21, 1003, NULL, date_trunc('day', localtimestamp(0)) - interval '2 days', 'S', 5, 90, 'TESTE')
) v(e, a, p, l, d, t, q, w, u);

-- Orders. Order 1 (item 23) and order 12 (item 3) both reserve 1001; order 3
-- reserves 1002 by weight without volumes and holds a cut; order 2 is due
-- after the delivery date of the searches, order 4 is cancelled, order 5 of
-- company 2 holds a campaign item shipped by load list, order 6 is invoiced
-- and issued today, order 7 belongs to company 3.
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, data_emissao, data_entrega,
                              codigo_cliente, codigo_representante, usuario_digitacao, id_equipe_venda,
                              sequencial_romaneio, sequencial_categoria_pedido, expedido)
SELECT v.* FROM (VALUES
  (1, 101, 1, 'A', date_trunc('day', localtimestamp(0)), date_trunc('day', localtimestamp(0)) + interval '5 days', 1, 1, 'CONSULTA_ESTOQUE', NULL::numeric, NULL::numeric, 1, 0),
  (12, 112, 1, 'E', date_trunc('day', localtimestamp(0)) - interval '1 day', date_trunc('day', localtimestamp(0)) + interval '3 days', 2, 1, 'OUTRO', 5, NULL, 1, 0),
  (2, 102, 1, 'E', date_trunc('day', localtimestamp(0)), date_trunc('day', localtimestamp(0)) + interval '40 days', 1, 1, 'CONSULTA_ESTOQUE', NULL, NULL, 1, 0),
  (3, 103, 1, 'A', date_trunc('day', localtimestamp(0)) - interval '2 days', NULL, 2, 1, 'CONSULTA_ESTOQUE', NULL, 77, 1, 0),
  (4, 104, 1, 'C', date_trunc('day', localtimestamp(0)), date_trunc('day', localtimestamp(0)) + interval '1 day', 1, 1, 'CONSULTA_ESTOQUE', NULL, NULL, 1, 0),
  (5, 105, 2, 'A', date_trunc('day', localtimestamp(0)) - interval '3 days', date_trunc('day', localtimestamp(0)), 2, 1, 'CONSULTA_ESTOQUE', NULL, NULL, 1, 0),
  (6, 106, 1, 'F', date_trunc('day', localtimestamp(0)), date_trunc('day', localtimestamp(0)), 1, 1, 'OUTRO', NULL, NULL, 1, 1),
  (7, 107, 3, 'A', date_trunc('day', localtimestamp(0)), date_trunc('day', localtimestamp(0)), 1, 1, 'OUTRO', NULL, NULL, 1, 0)
) v;
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   quantidade, quantidade_original, quantidade_peso, quantidade_expedido, quantidade_corte,
                                   peso_medio_estoque, valor_unitario, valor_unitario_tabela, expedido, modo_embarque,
                                   codigo_almoxarifado, id_campanha_fifo)
SELECT v.* FROM (VALUES
  (23, 1, 1001, 'U', 10, 10, 0, 0, 0, 19.8, 30.5, 31, 0, 'B', 11, NULL::numeric),
  (24, 1, 1004, 'U', 4, 4, 0, 0, NULL, NULL, 22, 22, 0, 'B', 11, 7),
  (3, 12, 1001, 'U', 6, 6, 0, 0, 0, NULL, 30, 31, 0, 'B', 11, NULL),
  (20, 2, 1001, 'U', 7, 7, 0, 0, 0, NULL, 30, 31, 0, 'B', 11, NULL),
  (30, 3, 1002, 'P', 4, 4, 0, 0, 2, NULL, 45, 45, 0, 'B', 11, NULL),
  (40, 4, 1001, 'U', 9, 9, 0, 0, 0, NULL, 30, 31, 0, 'B', 11, NULL),
  (50, 5, 1003, 'U', 8, 8, 0, 0, 1, 18.2, 27, 28, 0, 'L', 21, 9),
  (51, 5, 1003, 'U', 2, 2, 36.4, 2, 0, 18.2, 27, 28, 1, 'B', 21, NULL),
  (60, 6, 1001, 'U', 5, 5, 101, 5, 0, 20.2, 30, 31, 1, 'B', 11, NULL),
  (70, 7, 1006, 'P', 50, 50, 0, 0, 0, NULL, 12, 12, 0, 'B', 31, NULL)
) v;
INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade_expedido, quantidade_peso, expedido)
VALUES (1, 50, 2, 37.1, 1), (2, 50, 1, 18.0, 1);
INSERT INTO zavro_ven.estoque_reservado (sequencial_pedido, sequencial_item_pedido, sequencial_produto_principal,
                                         quantidade_reservada, quantidade_reservada_peso) VALUES
  (1, 23, 1001, 10, 198), (1, 24, 1004, 4, 48), (12, 3, 1001, 6, 117), (2, 20, 1001, 7, 140),
  (3, 30, 1002, 0, 4), (4, 40, 1001, 9, 180), (5, 50, 1003, 8, 145.6), (7, 70, 1006, 50, 50);

-- FIFO campaigns: 7 of company 1 in force, 8 of company 1 ended but with an
-- open item on an order due before the searches' date, 9 of company 2 in
-- force, 10 of company 1 ended and idle.
INSERT INTO zavro_ven.campanha_fifo (id_campanha_fifo, codigo_empresa, descricao, id_faixa_fifo, data_vigencia_inicial,
                                     data_vigencia_final)
SELECT v.* FROM (VALUES
  (7, 1, 'SEMANA DO LOMBO', 1, date_trunc('day', localtimestamp(0)) - interval '5 days', date_trunc('day', localtimestamp(0)) + interval '5 days'),
  (8, 1, 'QUEIMA PICANHA', 0, date_trunc('day', localtimestamp(0)) - interval '30 days', date_trunc('day', localtimestamp(0)) - interval '10 days'),
  (9, 2, 'ALCATRA NORTE', 1, date_trunc('day', localtimestamp(0)) - interval '10 days', date_trunc('day', localtimestamp(0)) + interval '10 days'),
  (10, 1, 'ANTIGA', 2, date_trunc('day', localtimestamp(0)) - interval '90 days', date_trunc('day', localtimestamp(0)) - interval '60 days')
) v;
INSERT INTO zavro_ven.campanha_fifo_item (id_campanha_fifo, sequencial_produto, quantidade_disponivel) VALUES
  (7, 1004, 5), (7, 1001, 3), (7, 1002, 0), (8, 1001, 4), (9, 1003, 6);
UPDATE zavro_ven.item_pedido SET id_campanha_fifo = 8 WHERE sequencial_item_pedido = 3;
INSERT INTO zavro_ven.item_grupo_icms (sequencial_categoria_pedido, sequencial_grupo_icms, destino, gera_saida_estoque)
VALUES (1, 1, '1', 1), (1, 1, '2', 1);
INSERT INTO zavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 1), ('PA', 2);
UPDATE zavro_ven.produto SET sequencial_grupo_icms = 1;

-- Sales quotas. Company 1: today's general quota (yesterday's must not
-- count) with a sector share per product, and today's quota of campaign 7.
-- Company 2: general quotas 10 and 3 days ago and tomorrow, split by region.
INSERT INTO zavro_ven.disponibilidade_venda (id_disponibilidade_venda, codigo_empresa, data, id_campanha_fifo)
SELECT v.* FROM (VALUES
  (501, 1, date_trunc('day', localtimestamp(0)), NULL::numeric),
  (502, 1, date_trunc('day', localtimestamp(0)) - interval '1 day', NULL),
  (503, 1, date_trunc('day', localtimestamp(0)), 7),
  (601, 2, date_trunc('day', localtimestamp(0)) - interval '3 days', NULL),
  (602, 2, date_trunc('day', localtimestamp(0)) - interval '10 days', NULL),
  (603, 2, date_trunc('day', localtimestamp(0)) + interval '1 day', NULL),
  (604, 2, date_trunc('day', localtimestamp(0)) - interval '3 days', 9)
) v;
INSERT INTO zavro_ven.disponibilidade_produto (id_disponibilidade_produto, id_disponibilidade_venda, sequencial_produto,
                                               quantidade, peso, quantidade_campanha, peso_campanha, quantidade_venda, peso_venda) VALUES
  (5011, 501, 1001, 100, 2000, 10, 200, 16, 315), (5012, 501, 1002, 0, 0, 0, 0, 0, 0),
  (5014, 501, 1004, 50, 600, NULL, NULL, 4, 48),  (5015, 501, 1005, 30, 180, 0, 0, 0, 0),
  (5021, 502, 1001, 999, 9999, 0, 0, 0, 0),
  (5031, 503, 1004, 5, 60, 0, 0, 4, 48),
  (6013, 601, 1003, 80, 1440, 6, 108, 10, 180), (6023, 602, 1003, 70, 1260, 0, 0, 0, 0),
  (6033, 603, 1003, 60, 1080, 0, 0, 0, 0), (6043, 604, 1003, 6, 108, 0, 0, 2, 36);
INSERT INTO zavro_ven.disponibilidade_setor (id_disponibilidade_produto, sequencial_setor_venda) VALUES
  (5011, 1), (5014, 2);
INSERT INTO zavro_ven.disponibilidade_regiao (id_disponibilidade_produto, sequencial_regiao_venda, quantidade, vendido) VALUES
  (6013, 1, 50, 7), (6013, 2, 30, 3), (6043, 1, 6, 2);
INSERT INTO zavro_ven.disponibilidade_vendida (id_disponibilidade_produto, sequencial_item_pedido) VALUES
  (5011, 23), (5011, 3), (5011, 60), (5031, 24), (6013, 50), (6013, 51), (6043, 50);
