SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_PEDIDO, the routines of the order's card-payment link: the
-- amount to pre-authorise and the notification that a link was issued. None
-- of them commits: they run in the caller's transaction.

-- The order's items as the payment link describes them: the weight in
-- kilograms for the order's total weight, the weight shown in the link's
-- description (the expedition's weight only for items weighed loose, 'L') and
-- the item's value. The average weight is the item's stock average, else the
-- product's net weight; a weighed product is one sold by the kilogram.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__itens_link_pagamento(p_sequencial_pedido numeric)
  RETURNS TABLE (sequencial_item_pedido numeric, descricao varchar, peso_kg numeric,
                 peso_descricao_kg numeric, valor numeric)
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT i.sequencial_item_pedido,
         pr.descricao,
         CASE WHEN i.expedido = 1 THEN COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade, 0)
              WHEN i.tipo_unidade_medida = 'U' THEN COALESCE(i.quantidade, 0) * m.peso_medio
              ELSE COALESCE(i.quantidade, 0) END,
         CASE WHEN i.expedido = 1 AND i.embalagem = 'L' THEN COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade, 0)
              WHEN i.tipo_unidade_medida = 'U' THEN COALESCE(i.quantidade, 0) * m.peso_medio
              ELSE COALESCE(i.quantidade, 0) END,
         COALESCE(round(i.valor_unitario *
           CASE WHEN i.expedido = 1 AND i.tipo_unidade_medida = 'U' AND m.pesado
                  THEN COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade * m.peso_medio)
                WHEN i.expedido = 1 AND i.tipo_unidade_medida = 'U'
                  THEN COALESCE(NULLIF(i.quantidade_expedido, 0), i.quantidade)
                WHEN i.expedido = 1
                  THEN COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade)
                WHEN i.tipo_unidade_medida = 'U' AND m.pesado
                  THEN i.quantidade * m.peso_medio
                ELSE i.quantidade END, 2), 0)
    FROM zavro_ven.item_pedido i
    JOIN zavro_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   CROSS JOIN LATERAL (
         SELECT COALESCE(i.peso_medio_estoque, pr.peso_liquido, 0) AS peso_medio,
                COALESCE(COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG', false) AS pesado) m
   WHERE i.sequencial_pedido = p_sequencial_pedido
$$;

-- ATUALIZA_PERC_PRE_AUTORIZACAO: the order takes its company's current
-- pre-authorisation share (0 when the company has none).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__atualiza_perc_pre_autorizacao(p_sequencial_pedido numeric)
  RETURNS void
  LANGUAGE sql VOLATILE SET search_path = pg_catalog
AS $$
  UPDATE zavro_ven.pedido p
     SET perc_pre_autorizacao = COALESCE((SELECT pa.perc_pre_autorizacao
                                            FROM zavro_ven.parametros pa
                                           WHERE pa.codigo_empresa = p.codigo_empresa), 0)
   WHERE p.sequencial_pedido = p_sequencial_pedido
$$;

-- BUSCA_VALOR_PRE_AUTORIZACAO: the value of the order's items plus the
-- order's pre-authorisation share, in currency units with two decimals; NULL
-- for an order without items.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__busca_valor_pre_autorizacao(p_sequencial_pedido numeric)
  RETURNS numeric
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT round(sum(it.valor) * (1 + COALESCE(max(p.perc_pre_autorizacao), 0) / 100), 2)
    FROM zavro_ven.pkg_pedido__itens_link_pagamento(p_sequencial_pedido) it
    JOIN zavro_ven.pedido p ON p.sequencial_pedido = p_sequencial_pedido
$$;

-- INSERIR_NOTIFICACAO_LINK_PGTO: records that the order's payment link (its
-- short address as the order holds it now) was issued.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__inserir_notificacao_link_pgto(p_sequencial_pedido numeric)
  RETURNS void
  LANGUAGE sql VOLATILE SET search_path = pg_catalog
AS $$
  INSERT INTO zavro_ven.notificacao_link_pgto (id_notificacao_link_pgto, sequencial_pedido, url_link, data, usuario)
  SELECT nextval('zavro_ven.sq_notificacao_link_pgto'), p.sequencial_pedido, p.url_link,
         LOCALTIMESTAMP(0), session_user
    FROM zavro_ven.pedido p
   WHERE p.sequencial_pedido = p_sequencial_pedido
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__itens_link_pagamento(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__atualiza_perc_pre_autorizacao(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__busca_valor_pre_autorizacao(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__inserir_notificacao_link_pgto(numeric) TO zavro_user;
