-- Scale generator for benchmarks: zavro.demo_scale_fill(orders, items per
-- order, customers, products, years) fills the ERP schema with orders of a
-- realistic shape, set-based, so a million orders take minutes. It adds its
-- own companies, sales structure, customers and products (keys from 100000
-- up) and appends orders after the highest order key present. Not part of the
-- ERP schema: scripts/bench-db loads it into the bench database only.
SET client_min_messages = warning;

CREATE OR REPLACE FUNCTION zavro.demo_scale_fill(p_pedidos integer,
                                                 p_itens integer DEFAULT 5,
                                                 p_clientes integer DEFAULT 5000,
                                                 p_produtos integer DEFAULT 2000,
                                                 p_anos integer DEFAULT 3)
RETURNS TABLE (objeto text, linhas bigint)
LANGUAGE plpgsql
AS $$
DECLARE
  base_ped  numeric;
  base_item numeric;
  base_nota numeric;
  dias      integer := 365 * p_anos;
  hoje      timestamp(0) := date_trunc('day', localtimestamp(0));
  n         bigint;
BEGIN
  IF p_pedidos < 0 OR p_itens < 1 OR p_clientes < 1 OR p_produtos < 1 OR p_anos < 1 THEN
    RAISE EXCEPTION 'demo_scale_fill: counts must be positive';
  END IF;
  PERFORM setseed(0.4242);

  -- Companies, warehouses, sales structure.
  INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, uf)
  VALUES (1, 'FRIGORÍFICO SERRA AZUL LTDA', 'SC'), (2, 'SERRA AZUL ALIMENTOS - FILIAL NORTE', 'PA')
  ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido, corte_automatico_pedido,
                                    cota_estoque_segmentar, tipo_validacao_cota)
  VALUES (1, 'R', 0, 'P', 'D'), (2, 'E', 1, 'R', 'U') ON CONFLICT DO NOTHING;
  INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao)
  SELECT 100000 + e, e, 'CÂMARA ' || e FROM generate_series(1, 2) e ON CONFLICT DO NOTHING;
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

  -- Products: a third sold by unit with an average weight, the rest by kilogram.
  INSERT INTO zavro_mat.familia (codigo_familia, nome)
  SELECT 100000 + f, 'FAMÍLIA ' || f FROM generate_series(1, 10) f ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.linha (sequencial_linha, codigo_linha, descricao)
  SELECT 100000 + l, 100000 + l, 'LINHA ' || l FROM generate_series(1, 20) l ON CONFLICT DO NOTHING;
  INSERT INTO zavro_mat.material (codigo_material, codigo_familia, codigo_almoxarifado, tipo_material, situacao)
  SELECT 100000 + p, 100000 + 1 + p % 10, 100000 + 1 + p % 2, 'P', 'D' FROM generate_series(1, p_produtos) p
  ON CONFLICT DO NOTHING;
  INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_unidade_medida,
                                 codigo_unidade_peso, peso_liquido, peso_medio, sequencial_linha, principal)
  SELECT 100000 + p, (100000 + p)::text, 100000 + p, 'PRODUTO ' || p,
         CASE WHEN p % 3 = 0 THEN 'CX' ELSE 'KG' END, CASE WHEN p % 3 = 0 THEN 'KG' END,
         CASE WHEN p % 3 = 0 THEN 10 + p % 15 ELSE 1 END,
         CASE WHEN p % 3 = 0 THEN round((10 + p % 15) * (0.95 + (p % 10) / 100.0), 3) END,
         100000 + 1 + p % 20, 1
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

  -- Orders: emission spread over the years; the older an order, the likelier
  -- it is invoiced; a few cancelled and rejected throughout.
  SELECT coalesce(max(sequencial_pedido), 0) INTO base_ped FROM zavro_ven.pedido;
  SELECT coalesce(max(sequencial_item_pedido), 0) INTO base_item FROM zavro_ven.item_pedido;
  SELECT coalesce(max(sequencial_nota_saida), 0) INTO base_nota FROM zavro_mat.nota_saida;

  CREATE TEMP TABLE scale_ped ON COMMIT DROP AS
  SELECT g, base_ped + g AS seq, 1 + (g % 2) AS empresa, ((g * 7919) % dias)::int AS idade,
         100000 + 1 + (g * 104729) % p_clientes AS cliente, random() AS sorte
    FROM generate_series(1, p_pedidos::bigint) g;

  INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
                                data_entrega, data_criacao, codigo_cliente, codigo_representante, sequencial_regiao_venda,
                                sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_categoria_pedido,
                                id_especie_cobranca, id_equipe_venda, usuario_digitacao, situacao_sintegra, origem, reentrega)
  SELECT s.seq, s.seq, s.empresa,
         CASE WHEN s.sorte < 0.03 THEN 'C'
              WHEN s.sorte < 0.04 THEN 'R'
              WHEN s.idade > 10 THEN 'F'
              WHEN s.sorte < 0.30 THEN 'E'
              ELSE 'A' END,
         CASE WHEN s.idade <= 10 AND s.sorte BETWEEN 0.04 AND 0.12 THEN 0 ELSE 1 END,
         hoje - make_interval(days => s.idade), hoje - make_interval(days => s.idade - 2),
         hoje - make_interval(days => s.idade) + make_interval(mins => (s.g % 600)::int),
         s.cliente, 100000 + 1 + s.cliente % 80, 100000 + 1 + (s.cliente - 100000) % 40,
         100000 + s.empresa, 100000 + 1 + s.g % 3, 100000 + CASE WHEN s.g % 40 = 0 THEN 2 ELSE 1 END,
         100000 + 1 + s.g % 3, CASE WHEN s.g % 4 = 0 THEN 100000 + 1 + s.g % 12 END,
         (ARRAY['GERENTE', 'VENDAS_SUL', 'ANA', 'BENCH'])[1 + s.g % 4], 'S', 'CA', 0
    FROM scale_ped s;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.pedido'; linhas := n; RETURN NEXT;

  INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                     quantidade_peso, quantidade_expedido, valor_unitario, valor_unitario_tabela,
                                     tipo_unidade_medida, peso_medio_estoque, expedido, modo_embarque, codigo_almoxarifado)
  SELECT base_item + (s.g - 1) * p_itens + k, s.seq, pr.sequencial_produto, q.qt,
         CASE WHEN s.idade > 10 THEN round(q.qt * coalesce(pr.peso_medio, 1) * 1.01, 3) ELSE 0 END,
         CASE WHEN s.idade > 10 AND pr.codigo_unidade_peso IS NOT NULL THEN q.qt ELSE 0 END,
         ip.preco, ip.preco, CASE WHEN pr.codigo_unidade_peso IS NOT NULL THEN 'U' ELSE 'P' END,
         pr.peso_medio, CASE WHEN s.idade > 10 THEN 1 ELSE 0 END, 'C', 100000 + s.empresa
    FROM scale_ped s
    CROSS JOIN generate_series(1, p_itens) k
    JOIN zavro_ven.produto pr ON pr.sequencial_produto = 100000 + 1 + ((s.g * 31 + k * 977) % p_produtos)
    JOIN zavro_ven.item_preco ip ON ip.sequencial_tabela_preco = 100000 + s.empresa AND ip.sequencial_produto = pr.sequencial_produto
    CROSS JOIN LATERAL (SELECT (1 + (s.g + k * 13) % 60)::numeric AS qt) q;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_ven.item_pedido'; linhas := n; RETURN NEXT;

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

  INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                       quantidade, peso)
  SELECT 1 + p % 2, 100000 + 1 + p % 2, 100000 + p, 100000000 + p * 1000, hoje - make_interval(days => d),
         100 + (p * 7 + d) % 400, (100 + (p * 7 + d) % 400) * (10 + p % 15)
    FROM generate_series(1, p_produtos) p, generate_series(0, 29) d
  ON CONFLICT DO NOTHING;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_mat.saldo_estoque'; linhas := n; RETURN NEXT;

  -- One outbound movement per shipped item.
  INSERT INTO zavro_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, data, tipo_movimento,
                                           quantidade, peso, sequencial_pedido, usuario)
  SELECT s.empresa, 100000 + s.empresa, i.sequencial_produto, hoje - make_interval(days => s.idade - 1), 'S',
         i.quantidade, i.quantidade_peso, i.sequencial_pedido, 'SCALE'
    FROM scale_ped s
    JOIN zavro_ven.item_pedido i ON i.sequencial_pedido = s.seq
   WHERE i.expedido = 1;
  GET DIAGNOSTICS n = ROW_COUNT; objeto := 'zavro_mat.movimento_estoque'; linhas := n; RETURN NEXT;

  PERFORM setval('zavro_ven.sq_pedido', (base_ped + greatest(p_pedidos, 1))::bigint);
  PERFORM setval('zavro_ven.sq_item_pedido', (base_item + greatest(p_pedidos, 1) * p_itens)::bigint);
END
$$;
