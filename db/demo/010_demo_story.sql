-- Demo: a meat-packing plant with two companies. Small; loads in a second.
-- Re-runnable: rows are keyed by fixed numbers and written with upserts.
SET client_min_messages = warning;

-- ERP users: login roles named in upper case, members of zavro_login (the
-- application's secret gives their sessions zavro_user), each with the password
-- the loader passes in (never stored here).
SELECT format('CREATE ROLE %I LOGIN IN ROLE zavro_login', u)
  FROM unnest(ARRAY['GERENTE', 'VENDAS_SUL', 'ANA', 'PRECOS', 'CANCELA']) u
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) \gexec
SELECT format('GRANT zavro_login TO %I', u)
  FROM unnest(ARRAY['GERENTE', 'VENDAS_SUL', 'ANA', 'PRECOS', 'CANCELA']) u \gexec
SELECT format('ALTER ROLE %I LOGIN PASSWORD %L', u, :'demo_password')
  FROM unnest(ARRAY['GERENTE', 'VENDAS_SUL', 'ANA', 'PRECOS', 'CANCELA']) u \gexec

INSERT INTO zavro.config_zavro (controla_numeracao_pedido, gerar_romaneio_pedido, calculo_faturamento, codigo_pais_empresa)
SELECT 1, 1, 'METODO_P', 1058 WHERE NOT EXISTS (SELECT 1 FROM zavro.config_zavro);

INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, cgc, uf, expedicao_manual_simplificada, tipo_nome_cliente) VALUES
  (1, 'FRIGORÍFICO SERRA AZUL LTDA', '11222333000181', 'SC', 0, 'R'),
  (2, 'SERRA AZUL ALIMENTOS - FILIAL NORTE', '11222333000262', 'PA', 1, 'F')
ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social;

INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido, corte_automatico_pedido, bloqueia_forma_expedicao,
                                  modelo_impressao_pedido, cota_estoque_segmentar, tipo_validacao_cota,
                                  fifo_descontar_qtd_reservada, utiliza_estoque_reservado, tabela_preco_descentralizada) VALUES
  (1, 'R', 0, 0, 'PADRAO', 'P', 'D', 1, 1, 0),
  (2, 'E', 1, 1, 'MATRICIAL', 'R', 'U', 0, 0, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO zavro.permissao_empresa (username, codigo_empresa)
SELECT u, e FROM unnest(ARRAY['GERENTE', 'VENDAS_SUL', 'ANA', 'PRECOS', 'CANCELA']) u, (VALUES (1), (2)) v(e)
 WHERE NOT EXISTS (SELECT 1 FROM zavro.permissao_empresa p WHERE p.username = u AND p.codigo_empresa = e);

-- Sales structure: sectors, regions, teams.
INSERT INTO zavro_fin.setor_venda (sequencial_setor_venda, nome) VALUES (1, 'SUL'), (2, 'NORTE')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES
  (10, 'GRANDE FLORIANÓPOLIS', 1), (11, 'OESTE CATARINENSE', 1), (20, 'BELÉM E ENTORNO', 2)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao, codigo_empresa) VALUES
  (1, 101, 'EQUIPE VAREJO SUL', 1), (2, 201, 'EQUIPE ATACADO NORTE', 2)
ON CONFLICT DO NOTHING;

-- Entities: representatives and customers.
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, razao_social, cpf_cnpj, ativa) VALUES
  (1, 1001, 'CARLOS REPRESENTAÇÕES', 'CARLOS REP', 'CARLOS REPRESENTAÇÕES LTDA', '22333444000100', 1),
  (2, 1002, 'NORTE CARNES REPRESENTAÇÕES', 'NORTE REP', 'NORTE CARNES REPRESENTAÇÕES LTDA', '33444555000100', 1),
  (3, 1003, 'ANA PAULA SOUZA', 'ANA', 'ANA PAULA SOUZA', '12345678909', 1),
  (11, 2001, 'SUPERMERCADOS BOA COMPRA', 'BOA COMPRA', 'SUPERMERCADOS BOA COMPRA S.A.', '44555666000100', 1),
  (12, 2002, 'SUPERMERCADOS BOA COMPRA - LOJA 2', 'BOA COMPRA L2', 'SUPERMERCADOS BOA COMPRA S.A.', '44555666000290', 1),
  (13, 2003, 'SUPERMERCADOS BOA COMPRA - LOJA 3', 'BOA COMPRA L3', 'SUPERMERCADOS BOA COMPRA S.A.', '44555666000370', 1),
  (14, 2004, 'AÇOUGUE DO ZÉ', 'AÇOUGUE DO ZÉ', 'JOSÉ DA SILVA AÇOUGUE ME', '55666777000100', 1),
  (15, 2005, 'RESTAURANTE MARAJÓ', 'MARAJÓ', 'RESTAURANTE MARAJÓ LTDA', '66777888000100', 1)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade, nome, sequencial_setor_venda) VALUES
  (1, 1, 'CARLOS REPRESENTAÇÕES', 1), (2, 2, 'NORTE CARNES REPRESENTAÇÕES', 2), (3, 3, 'ANA PAULA SOUZA', 1)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'NORMAL')
ON CONFLICT DO NOTHING;
-- The store chain: head office 100 and two stores sharing its CNPJ root.
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, cgc, cgc_matriz, razao_social, nome_fantazia, uf, cidade,
                               sequencial_regiao_venda, sequencial_situacao_cliente) VALUES
  (100, 11, '44555666000100', '44555666000100', 'SUPERMERCADOS BOA COMPRA S.A.', 'BOA COMPRA', 'SC', 'FLORIANÓPOLIS', 10, 1),
  (101, 12, '44555666000290', '44555666000100', 'SUPERMERCADOS BOA COMPRA S.A.', 'BOA COMPRA L2', 'SC', 'SÃO JOSÉ', 10, 1),
  (102, 13, '44555666000370', '44555666000100', 'SUPERMERCADOS BOA COMPRA S.A.', 'BOA COMPRA L3', 'SC', 'PALHOÇA', 10, 1),
  (103, 14, '55666777000100', NULL, 'JOSÉ DA SILVA AÇOUGUE ME', 'AÇOUGUE DO ZÉ', 'SC', 'CHAPECÓ', 11, 1),
  (104, 15, '66777888000100', NULL, 'RESTAURANTE MARAJÓ LTDA', 'MARAJÓ', 'PA', 'BELÉM', 20, 1)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante)
SELECT c, r FROM (VALUES (100, 1), (101, 1), (102, 1), (103, 3), (104, 2)) v(c, r)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fin.cliente_representante x WHERE x.codigo_cliente = c AND x.codigo_representante = r);

-- Users and their rights.
INSERT INTO zavro_rh.funcionario (username, nome, id_entidade, visualizar_pedidos, visualiza_pedidos_usuario,
                                  permite_liberar_preco_venda, cancelar_pedido) VALUES
  ('GERENTE', 'MARIA GERENTE COMERCIAL', NULL, 1, 0, 1, 1),  -- sees all orders
  ('VENDAS_SUL', 'PEDRO VENDAS SUL', NULL, 0, 0, 0, 0),      -- sees his region
  ('ANA', 'ANA PAULA SOUZA', 3, 0, 1, 0, 0),                 -- sees only own orders
  ('PRECOS', 'JOÃO LIBERAÇÃO DE PREÇOS', NULL, 1, 0, 1, 0),  -- may release prices
  ('CANCELA', 'LÚCIA ADMINISTRATIVO', NULL, 1, 0, 0, 1)       -- may cancel
ON CONFLICT (username) DO NOTHING;
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username, usuario) VALUES
  (10, 'VENDAS_SUL', 'VENDAS_SUL'), (10, 'ANA', 'ANA'), (11, 'ANA', 'ANA')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username, visualiza_pedido_equipe) VALUES
  (1, 'GERENTE', 1), (2, 'GERENTE', 1), (1, 'ANA', 0)
ON CONFLICT DO NOTHING;

-- Products: by unit (boxes, sold with average weight) and by kilogram.
INSERT INTO zavro_mat.familia (codigo_familia, nome) VALUES (1, 'BOVINOS'), (2, 'SUÍNOS') ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (1, 10, 'CORTES RESFRIADOS'), (2, 20, 'CONGELADOS')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES
  (1, 1, 'CÂMARA FRIA 1'), (2, 1, 'CÂMARA DE CONGELADOS'), (3, 2, 'CÂMARA NORTE')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_mat.material (codigo_material, codigo_familia, codigo_almoxarifado, tipo_material, situacao) VALUES
  (501, 1, 1, 'P', 'D'), (502, 1, 1, 'P', 'D'), (503, 2, 2, 'P', 'D'), (504, 2, 2, 'P', 'D')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido, peso_medio, sequencial_linha, principal) VALUES
  (1, '1001', 501, 'PICANHA BOVINA RESFRIADA CX', 'CX', 'KG', 18.000, 18.450, 1, 1),
  (2, '1002', 502, 'ALCATRA BOVINA RESFRIADA', 'KG', NULL, 1.000, NULL, 1, 1),
  (3, '2001', 503, 'LOMBO SUÍNO CONGELADO CX', 'CX', 'KG', 20.000, 19.800, 2, 1),
  (4, '2002', 504, 'COSTELA SUÍNA CONGELADA', 'KG', NULL, 1.000, NULL, 2, 1)
ON CONFLICT DO NOTHING;

-- Commercial terms.
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, codigo_empresa, numero_tabela, descricao, tipo_preco,
                                    tipo_qtde_negociada, variacao_unidade_vendida) VALUES
  (1, 1, 1, 'TABELA VAREJO SUL', 'CA', NULL, 0),
  (2, 2, 1, 'TABELA ATACADO NORTE', 'CA', 'P', 1)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto, permite_desconto, preco_custo,
                                  faixa1, faixa2, vlr_desconto_faixa, vlr_desconto_faixa2)
SELECT t, p, pr, 5, 1, pr * 0.7, CASE WHEN t = 2 THEN 100 END, CASE WHEN t = 2 THEN 500 END,
       CASE WHEN t = 2 THEN 0 END, CASE WHEN t = 2 THEN -0.50 END
  FROM (VALUES (1, 1, 79.90), (1, 2, 39.90), (1, 3, 22.50), (1, 4, 18.90),
               (2, 1, 74.00), (2, 2, 36.00), (2, 3, 21.00), (2, 4, 17.50)) v(t, p, pr)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.item_preco i WHERE i.sequencial_tabela_preco = t AND i.sequencial_produto = p);
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
  (1, 1, 'À VISTA'), (2, 28, '28 DIAS'), (3, 2842, '28/42 DIAS')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento, acrescimo, precisao, limite_desconto)
SELECT t, c, a, 2, 10 FROM (VALUES (1, 1, 0), (1, 2, 1.5), (1, 3, 2.5), (2, 1, 0), (2, 2, 1.0)) v(t, c, a)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.tabela_preco_condicao x WHERE x.sequencial_tabela_preco = t AND x.sequencial_condicao_pagamento = c);
-- The card payment-link API points at a placeholder on this machine where
-- nothing listens (the discard port): a demo card order that is closed goes
-- as far as the call and gets "Erro ao executar" back. The provider's real
-- address and credentials are the operator's to set; a demo database from
-- before, whose row had no address, gets the placeholder once.
INSERT INTO zavro_mat.integracao_api (id_integracao_api, descricao, url) VALUES
  (1, 'LINK DE PAGAMENTO CARTÃO', 'http://127.0.0.1:9/demo-checkout/api')
ON CONFLICT (id_integracao_api) DO UPDATE SET url = EXCLUDED.url WHERE zavro_mat.integracao_api.url IS NULL;
-- The kinds' types are the ERP's codes (CO bank collection, CA portfolio, CH
-- post-dated cheque, AV cash, CT credit card), which the payment-kind lookup
-- names; a demo database from before, whose types were other codes, gets these.
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api, id_integracao_api,
                                        valida_minimo_parcelas, valor_minimo_parcela) VALUES
  (1, 'BOLETO BANCÁRIO', 'CO', NULL, NULL, 1, 300),
  (2, 'DEPÓSITO EM CONTA', 'CA', NULL, NULL, 0, NULL),
  (3, 'CARTÃO DE CRÉDITO - LINK', 'CT', 1, 1, 0, NULL)
ON CONFLICT (id_especie_cobranca) DO UPDATE SET tipo = EXCLUDED.tipo
 WHERE zavro_fin.especie_cobranca.tipo IN ('BO', 'DE');
INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo)
SELECT r, e, m FROM (VALUES (1, 1, 500), (2, 1, 1000), (3, 1, 300), (1, 3, 0)) v(r, e, m)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fin.especie_cobranca_repres x WHERE x.codigo_representante = r AND x.id_especie_cobranca = e);
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, tolerancia, utiliza_cota_estoque,
                                        bloqueio_por_limite, necessita_aprovacao, ativa) VALUES
  (1, 'VENDA NORMAL', 5, 1, 1, 0, 1),
  (2, 'BONIFICAÇÃO', 0, 0, 0, 1, 1),
  (3, 'VENDA REDE', 5, 1, 1, 0, 1)
ON CONFLICT DO NOTHING;

-- Who sells where and with which tables.
INSERT INTO zavro_fin.regiao_representante (codigo_representante, sequencial_regiao_venda)
SELECT r, g FROM (VALUES (1, 10), (3, 10), (3, 11), (2, 20)) v(r, g)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fin.regiao_representante x WHERE x.codigo_representante = r AND x.sequencial_regiao_venda = g);
INSERT INTO zavro_ven.equipe_venda_membro (id_equipe_venda, codigo_equipe_venda, codigo_representante)
SELECT e, c, r FROM (VALUES (1, 101, 1), (1, 101, 3), (2, 201, 2)) v(e, c, r)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.equipe_venda_membro x WHERE x.id_equipe_venda = e AND x.codigo_representante = r);
INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco, numero_tabela)
SELECT r, t, 1 FROM (VALUES (1, 1), (3, 1), (2, 2)) v(r, t)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.tabela_preco_representante x WHERE x.codigo_representante = r AND x.sequencial_tabela_preco = t);
INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, codigo_empresa, sequencial_tabela_preco, padrao)
SELECT c, e, t, 1 FROM (VALUES (100, 1, 1), (101, 1, 1), (102, 1, 1), (103, 1, 1), (104, 2, 2)) v(c, e, t)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fin.cliente_tabela_preco x WHERE x.codigo_cliente = c AND x.sequencial_tabela_preco = t);

-- Price-release ranges: the price desk releases up to 15 % below the table, the manager anything.
INSERT INTO zavro_ven.faixa_liberacao_preco (id_faixa_liberacao_preco, percentual_minimo, percentual_maximo, tipo_faixa) VALUES
  (1, 0, 15, 'P'), (2, 0, 100, 'P')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.faixa_liberacao_preco_user (id_faixa_liberacao_preco, usuario)
SELECT f, u FROM (VALUES (1, 'PRECOS'), (2, 'GERENTE')) v(f, u)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.faixa_liberacao_preco_user x WHERE x.id_faixa_liberacao_preco = f AND x.usuario = u);

-- Resources of the card payment-link integration: one per operation the
-- client calls, named after it, with its path under the API's address. Rows
-- named after the paths (an earlier demo) matched no operation but "Token",
-- without a path: they go, unless a call was logged against them.
DELETE FROM zavro_mat.integracao_recurso r
 WHERE r.id_integracao_api = 1 AND r.nome_recurso IN ('paymentlinks', 'payments', 'token')
   AND NOT EXISTS (SELECT 1 FROM zavro_mat.integracao_log l WHERE l.id_integracao_recurso = r.id_integracao_recurso);
INSERT INTO zavro_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure)
SELECT 1, r, caminho
  FROM (VALUES ('Token', 'oauth2/token'),
               ('CriarLinkPagamento', 'paymentlinks'),
               ('AtualizarLinkPagamento', 'paymentlinks'),
               ('ConsultarLinkPagamento', 'paymentlinks'),
               ('ExcluirLinkPagamento', 'paymentlinks'),
               ('ConsultarPagamentoIDLink', 'paymentlinks'),
               ('ConsultarPagamentoCheckoutOrderNumber', 'orders'),
               ('CapturarTransacao', 'orders'),
               ('CancelarTransacao', 'orders')) v(r, caminho)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_mat.integracao_recurso x
                    WHERE x.id_integracao_api = 1 AND upper(x.nome_recurso) = upper(r));

-- Load lists.
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, data, numero_lacre, placa_veiculo, expedido) VALUES
  (1, 1, localtimestamp(0) - interval '2 days', 'LAC-0001', 'MMA1A23', 1),
  (2, 1, localtimestamp(0), 'LAC-0002', 'QRS4B56', 0)
ON CONFLICT DO NOTHING;

-- Orders in every situation the list derives (text after each: the story).
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, sequencial_romaneio,
                              data_emissao, data_entrega, data_criacao, codigo_cliente, codigo_representante,
                              sequencial_regiao_venda, sequencial_tabela_preco, sequencial_condicao_pagamento,
                              sequencial_categoria_pedido, id_especie_cobranca, id_equipe_venda, usuario_digitacao,
                              situacao_sintegra, cartao_situacao, origem, reentrega)
SELECT s, n, e, sit, f, rom, localtimestamp(0)::date - d, localtimestamp(0)::date - d + 2, localtimestamp(0) - (d || ' days')::interval,
       cli, rep, reg, tab, cond, 1, esp, eq, usr, 'S', cart, 'CA', 0
  FROM (VALUES
    (1, 1001, 1, 'E', 0, NULL::int, 0, 103, 3, 11, 1, 2, 1, NULL::int, 'ANA', NULL),        -- aberto (incompleto)
    (2, 1002, 1, 'E', 1, NULL, 1, 100, 1, 10, 1, 2, 1, NULL, 'GERENTE', NULL),              -- fechado, aguardando aprovação
    (3, 1003, 1, 'A', 1, NULL, 2, 101, 1, 10, 1, 3, 1, NULL, 'VENDAS_SUL', NULL),           -- aprovado
    (4, 1004, 1, 'A', 1, 2, 3, 102, 1, 10, 1, 3, 1, 1, 'GERENTE', NULL),                    -- em expedição
    (5, 1005, 1, 'A', 1, 1, 4, 100, 1, 10, 1, 2, 1, 1, 'GERENTE', NULL),                    -- expedido
    (6, 1006, 1, 'F', 1, 1, 6, 103, 3, 11, 1, 2, 1, NULL, 'ANA', NULL),                     -- faturado
    (7, 1007, 1, 'C', 1, NULL, 8, 100, 1, 10, 1, 2, 1, NULL, 'CANCELA', NULL),              -- cancelado
    (8, 1008, 1, 'R', 1, NULL, 9, 101, 1, 10, 1, 2, 1, NULL, 'GERENTE', NULL),              -- reprovado
    (9, 2001, 2, 'E', 1, NULL, 1, 104, 2, 20, 2, 1, 3, 2, 'GERENTE', 'P')                   -- cartão, aguardando financeiro
  ) v(s, n, e, sit, f, rom, d, cli, rep, reg, tab, cond, esp, eq, usr, cart)
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_peso,
                                   quantidade_expedido, valor_unitario, valor_unitario_tabela, tipo_unidade_medida,
                                   peso_medio_estoque, expedido, modo_embarque, codigo_almoxarifado)
SELECT i, p, prod, q, qp, qe, pr, pr, tu, pm, ex, 'C', CASE WHEN prod IN (3, 4) THEN 2 ELSE 1 END
  FROM (VALUES
    (1, 1, 1, 10, 0, 0, 79.90, 'U', 18.450, 0),
    (2, 2, 1, 20, 0, 0, 79.90, 'U', 18.450, 0), (3, 2, 2, 150, 0, 0, 39.90, 'P', NULL, 0),
    (4, 3, 3, 30, 0, 0, 22.50, 'U', 19.800, 0),
    (5, 4, 1, 15, 120.5, 6, 79.90, 'U', 18.450, 0), (6, 4, 4, 200, 0, 0, 18.90, 'P', NULL, 0),
    (7, 5, 3, 40, 790.2, 40, 22.50, 'U', 19.800, 1), (8, 5, 2, 80, 81.3, 0, 39.90, 'P', NULL, 1),
    (9, 6, 2, 60, 61.1, 0, 39.90, 'P', NULL, 1),
    (10, 7, 1, 5, 0, 0, 79.90, 'U', 18.450, 0),
    (11, 8, 4, 500, 0, 0, 18.90, 'P', NULL, 0),
    (12, 9, 1, 50, 0, 0, 74.00, 'U', 18.450, 0), (13, 9, 3, 100, 0, 0, 21.00, 'U', 19.800, 0)
  ) v(i, p, prod, q, qp, qe, pr, tu, pm, ex)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

-- An item of the rejected order cancelled after it was ordered: the detail
-- lists it in red and counts it in neither the order's value nor its weight.
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   quantidade_original, valor_unitario, valor_unitario_tabela, tipo_unidade_medida,
                                   expedido, modo_embarque, codigo_almoxarifado, rotulo)
VALUES (14, 8, 2, 40, 40, 39.90, 39.90, 'P', 0, 'C', 1, 'CANCELADO')
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

-- Production lots and the lots shipped on items.
INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, codigo_empresa, sequencial_produto, codigo_sif, data_producao,
                                    data_validade, quantidade, peso, tipo_documento, numero_documento) VALUES
  (1, 1, 1, '1234', localtimestamp(0)::date - 5, localtimestamp(0)::date + 25, 200, 3690, 'OP', 5001),
  (2, 1, 2, '1234', localtimestamp(0)::date - 4, localtimestamp(0)::date + 26, 900, 900, 'OP', 5002),
  (3, 1, 3, '1234', localtimestamp(0)::date - 30, localtimestamp(0)::date + 335, 400, 7920, 'OP', 5003),
  (4, 1, 4, '1234', localtimestamp(0)::date - 20, localtimestamp(0)::date + 345, 2000, 2000, 'OP', 5004)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_sif, quantidade_expedido, quantidade_peso, expedido) VALUES
  (1, 7, '1234', 40, 790.2, 1), (2, 8, '1234', 0, 81.3, 1), (3, 9, '1234', 0, 61.1, 1)
ON CONFLICT DO NOTHING;

-- Stock: opening balances per warehouse and lot, and the shipments of the shipped orders.
INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data, quantidade, peso)
SELECT 1, CASE WHEN l.sequencial_produto IN (3, 4) THEN 2 ELSE 1 END, l.sequencial_produto, l.id_lote_entrada,
       localtimestamp(0)::date, l.quantidade, l.peso
  FROM zavro_pcp.lote_entrada l WHERE l.id_lote_entrada BETWEEN 1 AND 4
ON CONFLICT DO NOTHING;
INSERT INTO zavro_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                         tipo_movimento, quantidade, peso, sequencial_pedido, usuario)
SELECT 1, i.codigo_almoxarifado, i.sequencial_produto, i.sequencial_produto, localtimestamp(0)::date - 2, 'S',
       i.quantidade_expedido, i.quantidade_peso, i.sequencial_pedido, 'DEMO'
  FROM zavro_ven.item_pedido i
 WHERE i.sequencial_pedido IN (5, 6)
   AND NOT EXISTS (SELECT 1 FROM zavro_mat.movimento_estoque m WHERE m.usuario = 'DEMO');

-- Outbound invoice of the invoiced order.
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, nr_nf, especie, serie,
                                  situacao_nf, modelo_nf, data_emissao, valor_total, codigo_cliente) VALUES
  (1, 1, 6, 45001, 'NF-e', '1', 'I', '55', localtimestamp(0)::date - 5, 2437.89, 103)
ON CONFLICT DO NOTHING;

-- Sequences continue after the demo keys.
SELECT FROM setval('zavro_ven.sq_pedido', greatest((SELECT max(sequencial_pedido) FROM zavro_ven.pedido)::bigint, 1));
SELECT FROM setval('zavro_ven.sq_item_pedido', greatest((SELECT max(sequencial_item_pedido) FROM zavro_ven.item_pedido)::bigint, 1));
SELECT FROM setval('zavro_ven.sq_romaneio', greatest((SELECT max(sequencial_romaneio) FROM zavro_ven.romaneio)::bigint, 1));
