-- Demo: what a sanitary certificate of the demo plant prints from. The plant's
-- city and inspection number, the products' certificate texts and packing,
-- and order 1010: shipped and invoiced (invoice 45002, three product lines),
-- its production lots under the plant's inspection number (and one lot of
-- another inspection service that a certificate leaves alone).
-- Re-runnable: fixed keys, upserts, updates only of values still unset.
SET client_min_messages = warning;

UPDATE zavro_fis.empresa SET cidade = 'CHAPECÓ' WHERE codigo_empresa = 1 AND cidade IS NULL;
UPDATE zavro_fis.empresa SET sif = '1234' WHERE codigo_empresa = 1 AND sif IS NULL;
UPDATE zavro_fis.empresa SET cidade = 'BELÉM', sif = '4321' WHERE codigo_empresa = 2 AND cidade IS NULL AND sif IS NULL;
UPDATE zavro_ven.parametros SET imprime_dados_certificado = 0 WHERE imprime_dados_certificado IS NULL;
UPDATE zavro_ven.parametros SET soma_frete_nota = 0 WHERE soma_frete_nota IS NULL;

UPDATE zavro_ven.produto p
   SET comestivel = 1, especie_volume = 'CAIXA', descricao_certificado = v.texto
  FROM (VALUES (1, 'PICANHA BOVINA RESFRIADA'), (2, 'ALCATRA BOVINA RESFRIADA'),
               (3, 'LOMBO SUINO CONGELADO'), (4, 'COSTELA SUINA CONGELADA')) v(produto, texto)
 WHERE p.sequencial_produto = v.produto AND p.descricao_certificado IS NULL;

INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, sequencial_romaneio,
                              data_emissao, data_entrega, data_criacao, codigo_cliente, codigo_representante,
                              sequencial_regiao_venda, sequencial_tabela_preco, sequencial_condicao_pagamento,
                              sequencial_categoria_pedido, id_especie_cobranca, id_equipe_venda, usuario_digitacao,
                              situacao_sintegra, origem, reentrega, observacao_certificado)
VALUES (10, 1010, 1, 'F', 1, 1, localtimestamp(0)::date - 3, localtimestamp(0)::date - 1, localtimestamp(0) - interval '3 days',
        100, 1, 10, 1, 2, 1, 1, 1, 'GERENTE', 'S', 'CA', 0,
        'PRODUTO MANTIDO SOB REFRIGERAÇÃO DE 0 A 4 GRAUS. TRANSPORTE EM VEÍCULO ISOTÉRMICO LACRADO NA ORIGEM.')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_peso,
                                   quantidade_expedido, valor_unitario, valor_unitario_tabela, tipo_unidade_medida,
                                   peso_medio_estoque, expedido, modo_embarque, codigo_almoxarifado)
SELECT i, 10, prod, q, qp, q, pr, pr, tu, pm, 1, 'C', CASE WHEN prod IN (3, 4) THEN 2 ELSE 1 END
  FROM (VALUES (20, 1, 12, 221.4, 79.90, 'U', 18.450), (21, 3, 30, 594.0, 22.50, 'U', 19.800),
               (22, 4, 150, 150.0, 18.90, 'P', NULL)) v(i, prod, q, qp, pr, tu, pm)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_sif, quantidade_expedido, quantidade_peso, expedido) VALUES
  (10, 20, '1234', 12, 221.4, 1), (11, 21, '1234', 30, 594.0, 1), (12, 22, '1234', 150, 150.0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_empresa, sequencial_produto, codigo_sif,
                                    data_producao, data_validade, quantidade, peso) VALUES
  (11, 10, 1, 1, '1234', localtimestamp(0)::date - 6, localtimestamp(0)::date + 24, 12, 221.4),
  (12, 11, 1, 3, '1234', localtimestamp(0)::date - 25, localtimestamp(0)::date + 340, 30, 594.0),
  (13, 12, 1, 4, '1234', localtimestamp(0)::date - 18, localtimestamp(0)::date + 347, 150, 150.0),
  (14, 10, 1, 1, '4321', localtimestamp(0)::date - 7, localtimestamp(0)::date + 23, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio, nr_nf,
                                  especie, serie, situacao_nf, modelo_nf, data_emissao, valor_total, codigo_cliente) VALUES
  (2, 1, 10, 1, 45002, 'NF-e', '1', 'I', '55', localtimestamp(0)::date - 2, 4468.80, 100)
ON CONFLICT DO NOTHING;

-- Invoice lines: of the invoiced order 1006 and of order 1010.
INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, quantidade, peso)
SELECT n, prod, q, p
  FROM (VALUES (1, 2, 4, 61.1), (2, 1, 12, 221.4), (2, 3, 30, 594.0), (2, 4, 15, 150.0)) v(n, prod, q, p)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.item_saida_produto x
                    WHERE x.sequencial_nota_saida = n AND x.sequencial_produto = prod);

-- Sequences continue after the demo keys.
SELECT FROM setval('zavro_ven.sq_pedido', greatest((SELECT max(sequencial_pedido) FROM zavro_ven.pedido)::bigint, 1));
SELECT FROM setval('zavro_ven.sq_item_pedido', greatest((SELECT max(sequencial_item_pedido) FROM zavro_ven.item_pedido)::bigint, 1));
