-- Scale generator for benchmarks: zavro.demo_scale_fill(orders, items per
-- order, customers, products, years, stock movements, quota days, campaigns)
-- fills the ERP schema with data of a realistic shape, set-based, so a million
-- orders take minutes. It adds its own companies, sales structure, customers
-- and products (keys from 100000 up) and appends orders after the highest
-- order key present. Besides the orders: the stock (daily balances of the last
-- 30 days, movements over the years, the day's production and shipments after
-- the latest balance), the reservations of the open orders (due over the
-- coming weeks), the sales quotas of the last days (company 1 daily, held per
-- product, with sector shares; company 2 latest-dated, split by region) with
-- the items sold against them, and FIFO campaigns with their items, quotas
-- and open order items. Movements default to one per order.
--
-- Tables are analyzed after the master data and after each bulk step: the
-- later steps join what the earlier ones loaded, and without statistics the
-- planner takes a just-filled table for empty and picks nested loops over it.
-- Not part of the ERP schema: scripts/bench-db loads it into the bench
-- database only.
SET client_min_messages = warning;

DROP FUNCTION IF EXISTS zavro.demo_scale_fill(integer, integer, integer, integer, integer);

CREATE OR REPLACE FUNCTION zavro.demo_scale_fill(p_pedidos integer,
                                                 p_itens integer DEFAULT 5,
                                                 p_clientes integer DEFAULT 5000,
                                                 p_produtos integer DEFAULT 2000,
                                                 p_anos integer DEFAULT 3,
                                                 p_movimentos bigint DEFAULT NULL,
                                                 p_dias_cota integer DEFAULT 30,
                                                 p_campanhas integer DEFAULT 10)
RETURNS TABLE (objeto text, linhas bigint)
LANGUAGE plpgsql
AS $$
DECLARE
  base_ped  numeric;
  base_item numeric;
  base_nota numeric;
  base_camp numeric;
  base_dv   numeric;
  base_dp   numeric;
  dias      integer := 365 * p_anos;
  hoje      timestamp(0) := date_trunc('day', localtimestamp(0));
  movimentos bigint := coalesce(p_movimentos, p_pedidos);
  n         bigint;
BEGIN
  IF p_pedidos < 0 OR p_itens < 1 OR p_clientes < 1 OR p_produtos < 1 OR p_anos < 1
     OR movimentos < 0 OR p_dias_cota < 1 OR p_campanhas < 0 THEN
    RAISE EXCEPTION 'demo_scale_fill: counts must be positive';
  END IF;
  PERFORM setseed(0.4242);

  -- Companies, warehouses, sales structure.
  INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, uf)
  VALUES (1, 'FRIGORÍFICO SERRA AZUL LTDA', 'SC'), (2, 'SERRA AZUL ALIMENTOS - FILIAL NORTE', 'PA')
  ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido, corte_automatico_pedido,
                                    cota_estoque_segmentar, tipo_validacao_cota, fifo_descontar_qtd_reservada)
  VALUES (1, 'R', 0, 'P', 'D', 1), (2, 'E', 1, 'R', 'U', 0) ON CONFLICT DO NOTHING;
  INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, nome, ativo)
  SELECT 100000 + e, e, 'CÂMARA ' || e, 'CÂMARA ' || e, 1 FROM generate_series(1, 2) e ON CONFLICT DO NOTHING;
  INSERT INTO zavro_fin.setor_venda (sequencial_setor_venda, nome)
  SELECT 100000 + s, 'SETOR ' || s FROM generate_series(1, 4) s ON CONFLICT DO NOTHING;
  INSERT INTO zavro_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda)
  SELECT 100000 + r, 'REGIÃO ' || r, 100000 + 1 + r % 4 FROM generate_series(1, 40) r ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao, codigo_empresa)
  SELECT 100000 + t, 100000 + t, 'EQUIPE ' || t, 1 + t % 2 FROM generate_series(1, 12) t ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, razao_social, ativa)
  SELECT 100000 + r, 100000 + r, 'REPRESENTANTE ' || r, 'REP ' || r, 'REPRESENTANTE ' || r || ' LTDA', 1
    FROM generate_series(1, 80) r ON CONFLICT DO NOTHING;
  INSERT INTO zavro_fin.representante (codigo_representante, id_entidade, nome, sequencial_setor_venda)
  SELECT 100000 + r, 100000 + r, 'REPRESENTANTE ' || r, 100000 + 1 + r % 4 FROM generate_series(1, 80) r
  ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, razao_social, cpf_cnpj, ativa)
  SELECT 200000 + c, 200000 + c, 'CLIENTE ' || c, 'CLIENTE ' || c, 'CLIENTE ' || c || ' LTDA',
         lpad((10000000 + c)::text, 8, '0') || '000100', 1
    FROM generate_series(1, p_clientes) c ON CONFLICT DO NOTHING;
  -- Every 50th customer heads a chain of the next few customers.
  INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, cgc, cgc_matriz, razao_social, nome_fantazia, uf, cidade,
                                 sequencial_regiao_venda, sequencial_situacao_cliente)
  SELECT 100000 + c, 200000 + c, lpad((10000000 + c)::text, 8, '0') || '000100',
         CASE WHEN c % 50 < 5 THEN lpad((10000000 + c - c % 50)::text, 8, '0') || '000100' END,
         'CLIENTE ' || c || ' LTDA', 'CLIENTE ' || c, (ARRAY['SC', 'PR', 'RS', 'SP', 'PA'])[1 + c % 5],
         'CIDADE ' || (c % 300), 100000 + 1 + c % 40, 1
    FROM generate_series(1, p_clientes) c ON CONFLICT DO NOTHING;

  -- Products: a third sold by unit with an average weight, the rest by
  -- kilogram. Every fourth product is a second product of the material of the
  -- one before it, and every eighth is not a main product.
  INSERT INTO zavro_mat.familia (codigo_familia, nome)
  SELECT 100000 + f, 'FAMÍLIA ' || f FROM generate_series(1, 10) f ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.linha (sequencial_linha, codigo_linha, descricao)
  SELECT 100000 + l, 100000 + l, 'LINHA ' || l FROM generate_series(1, 20) l ON CONFLICT DO NOTHING;
  INSERT INTO zavro_mat.material (codigo_material, codigo_familia, codigo_almoxarifado, tipo_material, situacao)
  SELECT 100000 + p, 100000 + 1 + p % 10, 100000 + 1 + p % 2, 'P', 'D' FROM generate_series(1, p_produtos) p
   WHERE p % 4 <> 0
  ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_unidade_medida,
                                 codigo_unidade_peso, peso_liquido, peso_medio, sequencial_linha, principal,
                                 quantidade_embalagem)
  SELECT 100000 + p, (100000 + p)::text, 100000 + p - CASE WHEN p % 4 = 0 THEN 1 ELSE 0 END, 'PRODUTO ' || p,
         CASE WHEN p % 3 = 0 THEN 'CX' ELSE 'KG' END, CASE WHEN p % 3 = 0 THEN 'KG' END,
         CASE WHEN p % 3 = 0 THEN 10 + p % 15 ELSE 1 END,
         CASE WHEN p % 3 = 0 THEN round((10 + p % 15) * (0.95 + (p % 10) / 100.0), 3) END,
         100000 + 1 + p % 20, CASE WHEN p % 8 = 0 THEN 0 ELSE 1 END, 1
    FROM generate_series(1, p_produtos) p ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, codigo_empresa, numero_tabela, descricao, tipo_preco,
                                      variacao_unidade_vendida)
  SELECT 100000 + e, e, 100 + e, 'TABELA ' || e, 'U', 0 FROM generate_series(1, 2) e ON CONFLICT DO NOTHING;
  DELETE FROM zavro_ven.item_preco WHERE sequencial_tabela_preco IN (100001, 100002);
  INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto, permite_desconto, preco_custo)
  SELECT 100000 + e, 100000 + p, round((8 + (p % 70))::numeric + (p % 100) / 100.0, 2), 0, 0,
         round((6 + (p % 60))::numeric, 2)
    FROM generate_series(1, 2) e, generate_series(1, p_produtos) p;
  INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
  SELECT 100000 + c, c, c || ' DIAS' FROM unnest(ARRAY[1, 28, 42]) c ON CONFLICT DO NOTHING;
  INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo)
  VALUES (100001, 'BOLETO', 'BO'), (100002, 'DEPÓSITO', 'DE'), (100003, 'CARTÃO - LINK', 'CT') ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa)
  VALUES (100001, 'VENDA NORMAL', 1), (100002, 'BONIFICAÇÃO', 1) ON CONFLICT DO NOTHING;

  -- FIFO campaigns, alternately of each company: two in three in force today,
  -- the others ended five days ago; each holds fifty products.
  SELECT coalesce(max(id_campanha_fifo), 0) INTO base_camp FROM zavro_ven.campanha_fifo;
  INSERT INTO zavro_ven.campanha_fifo (id_campanha_fifo, codigo_empresa, descricao, id_faixa_fifo, data_emissao,
                                       data_vigencia_inicial, data_vigencia_final)
  SELECT base_camp + 1 + c, 1 + c % 2, 'CAMPANHA ' || (base_camp + 1 + c), 1 + c % 3, hoje - make_interval(days => 40),
         CASE WHEN c % 3 = 2 THEN hoje - make_interval(days => 40) ELSE hoje - make_interval(days => c) END,
         CASE WHEN c % 3 = 2 THEN hoje - make_interval(days => 5) ELSE hoje + make_interval(days => 20) END
    FROM generate_series(0, p_campanhas - 1) c;
  INSERT INTO zavro_ven.campanha_fifo_item (id_campanha_fifo, sequencial_produto, quantidade_disponivel)
  SELECT base_camp + 1 + c, 100000 + 1 + (c * 37 + j * 11) % p_produtos, (c + j) % 25
    FROM generate_series(0, p_campanhas - 1) c, generate_series(1, least(50, p_produtos)) j;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.campanha_fifo_item'; linhas := n; RETURN NEXT;

  ANALYZE zavro_fin.cliente, zavro_ven.produto, zavro_mat.material, zavro_ven.item_preco, zavro_mat.almoxarifado,
          zavro_ven.campanha_fifo, zavro_ven.campanha_fifo_item, zavro_ven.parametros;

  -- Orders: emission spread over the years; the older an order, the likelier
  -- it is invoiced; a few cancelled and rejected throughout.
  SELECT coalesce(max(sequencial_pedido), 0) INTO base_ped FROM zavro_ven.pedido;
  SELECT coalesce(max(sequencial_item_pedido), 0) INTO base_item FROM zavro_ven.item_pedido;
  SELECT coalesce(max(sequencial_nota_saida), 0) INTO base_nota FROM zavro_mat.nota_saida;

  CREATE TEMP TABLE scale_ped ON COMMIT DROP AS
  SELECT g, base_ped + g AS seq, 1 + (g % 2) AS empresa, ((g * 7919) % dias)::int AS idade,
         100000 + 1 + (g * 104729) % p_clientes AS cliente, random() AS sorte
    FROM generate_series(1, p_pedidos::bigint) g;
  ANALYZE scale_ped;

  INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
                                data_entrega, data_criacao, codigo_cliente, codigo_representante, sequencial_regiao_venda,
                                sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_categoria_pedido,
                                id_especie_cobranca, id_equipe_venda, usuario_digitacao, situacao_sintegra, origem, reentrega,
                                expedido)
  SELECT s.seq, s.seq, s.empresa,
         CASE WHEN s.sorte < 0.03 THEN 'C'
              WHEN s.sorte < 0.04 THEN 'R'
              WHEN s.idade > 10 THEN 'F'
              WHEN s.sorte < 0.30 THEN 'E'
              ELSE 'A' END,
         CASE WHEN s.idade <= 10 AND s.sorte BETWEEN 0.04 AND 0.12 THEN 0 ELSE 1 END,
         hoje - make_interval(days => s.idade),
         -- orders still open are due over the coming weeks
         hoje - make_interval(days => s.idade - 2 - CASE WHEN s.idade <= 10 THEN (s.g % 4)::int * 7 ELSE 0 END),
         hoje - make_interval(days => s.idade) + make_interval(mins => (s.g % 600)::int),
         s.cliente, 100000 + 1 + s.cliente % 80, 100000 + 1 + (s.cliente - 100000) % 40,
         100000 + s.empresa, 100000 + 1 + s.g % 3, 100000 + CASE WHEN s.g % 40 = 0 THEN 2 ELSE 1 END,
         100000 + 1 + s.g % 3, CASE WHEN s.g % 4 = 0 THEN 100000 + 1 + s.g % 12 END,
         (ARRAY['GERENTE', 'VENDAS_SUL', 'ANA', 'BENCH'])[1 + s.g % 4], 'S', 'CA', 0,
         CASE WHEN s.idade > 10 THEN 1 ELSE 0 END
    FROM scale_ped s;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.pedido'; linhas := n; RETURN NEXT;
  ANALYZE zavro_ven.pedido;

  INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                     quantidade_peso, quantidade_expedido, valor_unitario, valor_unitario_tabela,
                                     tipo_unidade_medida, peso_medio_estoque, expedido, modo_embarque, codigo_almoxarifado,
                                     quantidade_original, id_campanha_fifo)
  SELECT base_item + (s.g - 1) * p_itens + k, s.seq, pr.sequencial_produto, q.qt,
         CASE WHEN s.idade > 10 THEN round(q.qt * coalesce(pr.peso_medio, 1) * 1.01, 3) ELSE 0 END,
         CASE WHEN s.idade > 10 AND pr.codigo_unidade_peso IS NOT NULL THEN q.qt ELSE 0 END,
         ip.preco, ip.preco, CASE WHEN pr.codigo_unidade_peso IS NOT NULL THEN 'U' ELSE 'P' END,
         pr.peso_medio, CASE WHEN s.idade > 10 THEN 1 ELSE 0 END, 'C', 100000 + s.empresa, q.qt,
         -- one open item in fifty belongs to a campaign of the order's company
         CASE WHEN s.idade <= 10 AND (s.g + k) % 50 = 0 AND p_campanhas > 0
               AND (s.g % nullif(p_campanhas, 0)) - (s.g % nullif(p_campanhas, 0)) % 2 + s.g % 2 < p_campanhas
              THEN base_camp + 1 + (s.g % nullif(p_campanhas, 0)) - (s.g % nullif(p_campanhas, 0)) % 2 + s.g % 2 END
    FROM scale_ped s
    CROSS JOIN generate_series(1, p_itens) k
    JOIN zavro_ven.produto pr ON pr.sequencial_produto = 100000 + 1 + ((s.g * 31 + k * 977) % p_produtos)
    JOIN zavro_ven.item_preco ip ON ip.sequencial_tabela_preco = 100000 + s.empresa AND ip.sequencial_produto = pr.sequencial_produto
    CROSS JOIN LATERAL (SELECT (1 + (s.g + k * 13) % 60)::numeric AS qt) q;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.item_pedido'; linhas := n; RETURN NEXT;
  ANALYZE zavro_ven.item_pedido;

  INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, nr_nf, especie, serie,
                                    situacao_nf, modelo_nf, data_emissao, codigo_cliente)
  SELECT base_nota + s.g, s.empresa, s.seq, base_nota + s.g, 'NF-e', '1', 'I', '55',
         hoje - make_interval(days => s.idade - 1), s.cliente
    FROM scale_ped s
   WHERE s.idade > 10 AND s.sorte >= 0.04;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_mat.nota_saida'; linhas := n; RETURN NEXT;

  -- Production lots (one per product and month) and the stock of the last 30 days.
  INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, codigo_empresa, sequencial_produto, codigo_sif, data_producao,
                                      data_validade, quantidade, peso, tipo_documento, numero_documento)
  SELECT 100000000 + p * 1000 + m, 1 + p % 2, 100000 + p, '1234', hoje - make_interval(months => m),
         hoje - make_interval(months => m) + interval '90 days', 500, 500 * (10 + p % 15), 'OP', p * 1000 + m
    FROM generate_series(1, p_produtos) p, generate_series(0, 12 * p_anos - 1) m
  ON CONFLICT DO NOTHING;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_pcp.lote_entrada'; linhas := n; RETURN NEXT;

  -- Daily balances, the latest at today's midnight; one product in ten has
  -- part of its stock blocked.
  INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                       quantidade, peso, quantidade_bloqueada, peso_bloqueado)
  SELECT 1 + p % 2, 100000 + 1 + p % 2, 100000 + p, 100000000 + p * 1000, hoje - make_interval(days => d),
         100 + (p * 7 + d) % 400, (100 + (p * 7 + d) % 400) * (10 + p % 15),
         CASE WHEN p % 10 = 0 THEN 5 ELSE 0 END, CASE WHEN p % 10 = 0 THEN 5 * (10 + p % 15) ELSE 0 END
    FROM generate_series(1, p_produtos) p, generate_series(0, 29) d
  ON CONFLICT DO NOTHING;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_mat.saldo_estoque'; linhas := n; RETURN NEXT;

  -- Stock movements in each product's warehouse over the years, one in three
  -- an entry; one in two hundred falls on today after the latest balance (the
  -- day's production and shipments).
  INSERT INTO zavro_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                           tipo_movimento, quantidade, peso, usuario)
  SELECT 1 + x.p % 2, 100000 + 1 + x.p % 2, 100000 + x.p, 100000000 + x.p * 1000,
         CASE WHEN g % 200 = 0 THEN hoje + make_interval(secs => (g * 37) % 80000)
              ELSE hoje - make_interval(days => 1 + ((g * 13) % dias)::int, secs => g % 86400) END,
         CASE WHEN g % 200 = 0 THEN CASE WHEN (g / 200) % 2 = 0 THEN 'E' ELSE 'S' END
              WHEN g % 3 = 0 THEN 'E' ELSE 'S' END,
         1 + g % 30, (1 + g % 30) * (10 + x.p % 15), 'SCALE'
    FROM generate_series(1, movimentos) g
   CROSS JOIN LATERAL (SELECT 1 + ((g * 7919) % p_produtos)::int AS p) x;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_mat.movimento_estoque'; linhas := n; RETURN NEXT;
  ANALYZE zavro_pcp.lote_entrada, zavro_mat.saldo_estoque, zavro_mat.movimento_estoque;

  -- Reservations of the items of the orders of the last ten days, under the
  -- material's main product; an item sold by weight reserves a volume per ten
  -- kilograms, so small ones reserve weight without volumes.
  INSERT INTO zavro_ven.estoque_reservado (sequencial_pedido, sequencial_item_pedido, sequencial_produto_principal,
                                           quantidade_reservada, quantidade_reservada_peso)
  SELECT i.sequencial_pedido, i.sequencial_item_pedido,
         CASE WHEN pr.principal = 0 THEN pr.sequencial_produto - 1 ELSE pr.sequencial_produto END,
         CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade ELSE round(i.quantidade / 10) END,
         CASE WHEN i.tipo_unidade_medida = 'U' THEN round(i.quantidade * coalesce(pr.peso_medio, 1), 3) ELSE i.quantidade END
    FROM scale_ped s
    JOIN zavro_ven.item_pedido i ON i.sequencial_pedido = s.seq
    JOIN zavro_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE s.idade <= 10;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.estoque_reservado'; linhas := n; RETURN NEXT;
  ANALYZE zavro_ven.estoque_reservado;

  -- Sales quotas of the last days: company 1 one a day, company 2 one every
  -- other day (today included), and today's quota of each campaign in force.
  SELECT coalesce(max(id_disponibilidade_venda), 0) INTO base_dv FROM zavro_ven.disponibilidade_venda;
  SELECT coalesce(max(id_disponibilidade_produto), 0) INTO base_dp FROM zavro_ven.disponibilidade_produto;
  CREATE TEMP TABLE scale_dv ON COMMIT DROP AS
  SELECT base_dv + row_number() OVER (ORDER BY q.empresa, q.data, q.campanha NULLS FIRST) AS id, q.*
    FROM (SELECT e AS empresa, hoje - make_interval(days => d) AS data, NULL::numeric AS campanha
            FROM generate_series(1, 2) e, generate_series(0, p_dias_cota - 1) d
           WHERE e = 1 OR d % 2 = 0
          UNION ALL
          SELECT cf.codigo_empresa, hoje, cf.id_campanha_fifo
            FROM zavro_ven.campanha_fifo cf
           WHERE cf.id_campanha_fifo > base_camp AND hoje BETWEEN cf.data_vigencia_inicial AND cf.data_vigencia_final) q
   WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.disponibilidade_venda dv
                      WHERE dv.codigo_empresa = q.empresa AND dv.data = q.data
                        AND dv.id_campanha_fifo IS NOT DISTINCT FROM q.campanha);
  INSERT INTO zavro_ven.disponibilidade_venda (id_disponibilidade_venda, codigo_empresa, data, id_campanha_fifo)
  SELECT id, empresa, data, campanha FROM scale_dv;

  CREATE TEMP TABLE scale_dp ON COMMIT DROP AS
  SELECT base_dp + row_number() OVER (ORDER BY v.id, pr.sequencial_produto) AS id, v.id AS id_venda, v.empresa,
         v.data, pr.sequencial_produto AS produto, pr.sequencial_produto - 100000 AS p,
         extract(day FROM v.data)::int AS d, coalesce(pr.peso_medio, pr.peso_liquido, 1) AS peso_un
    FROM scale_dv v
    JOIN zavro_ven.produto pr ON pr.sequencial_produto BETWEEN 100001 AND 100000 + p_produtos
   WHERE v.campanha IS NULL
      OR EXISTS (SELECT 1 FROM zavro_ven.campanha_fifo_item ci
                  WHERE ci.id_campanha_fifo = v.campanha AND ci.sequencial_produto = pr.sequencial_produto);
  ANALYZE scale_dp;
  INSERT INTO zavro_ven.disponibilidade_produto (id_disponibilidade_produto, id_disponibilidade_venda, codigo_empresa, data,
                                                 sequencial_produto, quantidade, peso, quantidade_campanha, peso_campanha,
                                                 quantidade_venda, peso_venda)
  SELECT x.id, x.id_venda, x.empresa, x.data, x.produto, x.qt, x.qt * x.peso_un,
         CASE WHEN x.p % 5 = 0 THEN 20 ELSE 0 END, CASE WHEN x.p % 5 = 0 THEN 20 * x.peso_un ELSE 0 END,
         x.vendido, x.vendido * x.peso_un
    FROM (SELECT dp.*, 200 + (dp.p * 7 + dp.d) % 300 AS qt, (dp.p * 3 + dp.d) % 150 AS vendido FROM scale_dp dp) x;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.disponibilidade_produto'; linhas := n; RETURN NEXT;
  -- company 2 splits its quotas over four regions, company 1 gives each a sector
  INSERT INTO zavro_ven.disponibilidade_regiao (id_disponibilidade_produto, sequencial_regiao_venda, quantidade, peso, vendido)
  SELECT dp.id, 100000 + 1 + (dp.p + r * 10) % 40, 60, 60 * dp.peso_un, ((dp.p + r) * 7 + dp.d) % 40
    FROM scale_dp dp, generate_series(0, 3) r
   WHERE dp.empresa = 2;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.disponibilidade_regiao'; linhas := n; RETURN NEXT;
  INSERT INTO zavro_ven.disponibilidade_setor (id_disponibilidade_produto, sequencial_setor_venda)
  SELECT dp.id, 100000 + 1 + dp.p % 4 FROM scale_dp dp WHERE dp.empresa = 1;
  -- the items of each day's orders count against that day's general quota
  INSERT INTO zavro_ven.disponibilidade_vendida (id_disponibilidade_produto, sequencial_item_pedido)
  SELECT dp.id, i.sequencial_item_pedido
    FROM scale_ped s
    JOIN zavro_ven.item_pedido i ON i.sequencial_pedido = s.seq
    JOIN scale_dv v ON v.empresa = s.empresa AND v.data = hoje - make_interval(days => s.idade) AND v.campanha IS NULL
    JOIN scale_dp dp ON dp.id_venda = v.id AND dp.produto = i.sequencial_produto
   WHERE s.idade < p_dias_cota;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.disponibilidade_vendida'; linhas := n; RETURN NEXT;
  ANALYZE zavro_ven.disponibilidade_venda, zavro_ven.disponibilidade_produto, zavro_ven.disponibilidade_regiao,
          zavro_ven.disponibilidade_setor, zavro_ven.disponibilidade_vendida;

  PERFORM setval('zavro_ven.sq_pedido', (base_ped + greatest(p_pedidos, 1))::bigint);
  PERFORM setval('zavro_ven.sq_item_pedido', (base_item + greatest(p_pedidos, 1) * p_itens)::bigint);
END
$$;
