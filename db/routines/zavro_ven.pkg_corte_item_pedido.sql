SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_CORTE_ITEM_PEDIDO: quantities cut off order items, kept on
-- the item (quantidade_corte, data_corte, usuario_corte, justificativa_corte)
-- until they are reclaimed into an order (quantidade_resgatada) or discarded
-- (data_descarte, usuario_descarte). The chosen items of the cut list travel
-- under key 19 of zavro.clausula_in. No routine commits: each runs as one
-- statement of its caller, which commits it (outside a transaction the
-- statement commits itself), so a failure leaves nothing half done.
--
-- The cut bookkeeping is written in replication mode (zavro.pkg_rpl); an
-- error inside the bracket leaves the mode off before it travels on.

-- A cut in both units: its weight (kilograms), its boxes and the unit text.
-- A weight item's boxes are its weight over the item's average stock weight,
-- a fraction of 0.001 box or more counting as a whole box; without an
-- average weight they are unknown (null). A unit item's weight is its units
-- times that average, to 3 decimals.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_corte_item_pedido__valores_corte(
    p_quantidade_corte    numeric,
    p_tipo_unidade_medida varchar,
    p_peso_medio_estoque  numeric)
  RETURNS TABLE (peso_corte numeric, qtde_corte numeric, codigo_unidade_medido varchar)
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN p_tipo_unidade_medida = 'P' THEN p_quantidade_corte
              ELSE round(p_quantidade_corte * p_peso_medio_estoque, 3) END,
         CASE WHEN p_tipo_unidade_medida = 'P'
              THEN round(p_quantidade_corte / nullif(p_peso_medio_estoque, 0) + 0.499)
              ELSE p_quantidade_corte END,
         CAST(CASE WHEN p_tipo_unidade_medida = 'P' THEN 'KG' ELSE 'UN' END AS varchar)
$$;

-- Whether a cut still waits to be reclaimed: something was cut, not all of it
-- (in boxes, the unit a reclaim counts in) came back, and it is not
-- discarded.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_corte_item_pedido__pendente(
    p_quantidade_corte     numeric,
    p_qtde_corte           numeric,
    p_quantidade_resgatada numeric,
    p_data_descarte        timestamp,
    p_usuario_descarte     varchar)
  RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT coalesce(p_quantidade_corte, 0) > 0
     AND abs(coalesce(p_qtde_corte, p_quantidade_corte, 0) - coalesce(p_quantidade_resgatada, 0)) > 0
     AND NOT (p_data_descarte IS NOT NULL AND p_usuario_descarte IS NOT NULL)
$$;

-- CORTA: the item keeps p_quantidade; p_quantidade_corte is its whole cut so
-- far, p_justificativa why. A new cut starts its reclaim again from nothing;
-- an item cut down to nothing counts as shipped. Returns the rows changed
-- (0: no such item).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_corte_item_pedido__corta(
    p_sequencial_item_pedido numeric,
    p_quantidade             numeric,
    p_quantidade_corte       numeric,
    p_justificativa          varchar)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_linhas integer;
BEGIN
  UPDATE zavro_ven.item_pedido SET quantidade = p_quantidade
   WHERE sequencial_item_pedido = p_sequencial_item_pedido;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  PERFORM zavro.pkg_rpl__enable_replication_mode();
  BEGIN
    UPDATE zavro_ven.item_pedido
       SET quantidade_resgatada = 0,
           data_corte = localtimestamp(0),
           usuario_corte = session_user,
           quantidade_corte = p_quantidade_corte,
           justificativa_corte = p_justificativa,
           expedido = CASE WHEN p_quantidade = 0 THEN 1 ELSE 0 END
     WHERE sequencial_item_pedido = p_sequencial_item_pedido;
  EXCEPTION WHEN OTHERS THEN
    PERFORM zavro.pkg_rpl__disable_replication_mode();
    RAISE;
  END;
  PERFORM zavro.pkg_rpl__disable_replication_mode();
  RETURN v_linhas;
END $$;

-- DESCARTA: every item under key 19 is discarded now by the session's user.
-- Returns the rows changed.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_corte_item_pedido__descarta()
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_linhas integer;
BEGIN
  UPDATE zavro_ven.item_pedido
     SET data_descarte = localtimestamp(0), usuario_descarte = session_user
   WHERE sequencial_item_pedido IN (SELECT c.numero FROM zavro.clausula_in c WHERE c.chave = 19);
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END $$;

-- RESGATA: every item under key 19 whose product has a row of availability
-- (company of the cut's order, the day of the server) goes back into the
-- order p_sequencial_pedido, as far as the boxes in stock cover what of its
-- cut is still pending (its boxes less those reclaimed before): that part is
-- added to the order's item of the same product (its share of the cut's
-- weight for a weight item, boxes otherwise), or makes a new item like the
-- cut one, and is added to the reclaimed quantity. What the stock did not
-- cover stays pending for a later reclaim, which brings only that; a cut
-- wholly reclaimed brings nothing more. Returns the items reclaimed.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_corte_item_pedido__resgata(p_sequencial_pedido numeric)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  r          record;
  v_item     numeric;
  v_tipo     varchar;
  v_nova     numeric;
  v_qtde     numeric;
  v_antes    numeric;
  v_resgate  numeric;
  v_peso     numeric;
  v_linhas   integer := 0;
BEGIN
  FOR r IN
    SELECT it.sequencial_item_pedido, it.sequencial_produto, it.quantidade_corte, it.valor_unitario,
           it.modo_embarque, it.valor_unitario_tabela, it.tipo_unidade_medida,
           coalesce(it.quantidade_resgatada, 0) AS quantidade_resgatada,
           v.peso_corte, v.qtde_corte,
           s.qtde_disponivel_producao AS disponivel_caixa, s.peso_disponivel_producao AS disponivel_peso
      FROM zavro_ven.item_pedido it
      JOIN zavro_ven.pedido p ON p.sequencial_pedido = it.sequencial_pedido
      JOIN zavro_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
     CROSS JOIN LATERAL zavro_ven.pkg_corte_item_pedido__valores_corte(
             it.quantidade_corte, it.tipo_unidade_medida, it.peso_medio_estoque) v
      JOIN LATERAL zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
             p.codigo_empresa, 0, pr.codigo_material, date_trunc('day', localtimestamp(0))) s
        ON s.sequencial_produto = it.sequencial_produto
     WHERE it.sequencial_item_pedido IN (SELECT c.numero FROM zavro.clausula_in c WHERE c.chave = 19)
       AND zavro_ven.pkg_corte_item_pedido__pendente(it.quantidade_corte, v.qtde_corte, it.quantidade_resgatada,
                                                      it.data_descarte, it.usuario_descarte)
     ORDER BY it.sequencial_item_pedido
     FOR UPDATE OF it
  LOOP
    v_qtde := coalesce(r.qtde_corte, r.quantidade_corte);
    v_antes := LEAST(r.quantidade_resgatada, v_qtde);
    v_resgate := LEAST(v_qtde - v_antes, coalesce(r.disponivel_caixa, 0));
    CONTINUE WHEN v_resgate IS NULL OR v_resgate <= 0;
    -- The weight of the boxes brought: its share of the cut's weight, so the
    -- reclaims of one cut add up to the whole cut.
    v_peso := round(coalesce(r.peso_corte, 0) * (v_antes + v_resgate) / v_qtde, 3)
              - round(coalesce(r.peso_corte, 0) * v_antes / v_qtde, 3);

    SELECT ip.sequencial_item_pedido, ip.tipo_unidade_medida INTO v_item, v_tipo
      FROM zavro_ven.item_pedido ip
     WHERE ip.sequencial_pedido = p_sequencial_pedido
       AND ip.sequencial_produto = r.sequencial_produto
     ORDER BY ip.sequencial_item_pedido
     LIMIT 1;
    IF FOUND THEN
      UPDATE zavro_ven.item_pedido ip
         SET quantidade = coalesce(ip.quantidade, 0) + CASE WHEN v_tipo = 'P' THEN v_peso ELSE v_resgate END
       WHERE ip.sequencial_item_pedido = v_item
      RETURNING ip.quantidade INTO v_nova;
      UPDATE zavro_ven.item_pedido ip SET expedido = CASE WHEN v_nova = 0 THEN 1 ELSE 0 END
       WHERE ip.sequencial_item_pedido = v_item;
    ELSE
      v_nova := CASE WHEN r.tipo_unidade_medida = 'P' THEN v_peso ELSE v_resgate END;
      INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_produto, sequencial_pedido, quantidade,
                                         quantidade_original, valor_unitario, modo_embarque, valor_unitario_tabela,
                                         tipo_unidade_medida)
      VALUES (nextval('zavro_ven.sq_item_pedido'), r.sequencial_produto, p_sequencial_pedido, v_nova,
              v_nova, r.valor_unitario, r.modo_embarque, r.valor_unitario_tabela,
              r.tipo_unidade_medida);
    END IF;

    PERFORM zavro.pkg_rpl__enable_replication_mode();
    BEGIN
      UPDATE zavro_ven.item_pedido SET quantidade_resgatada = v_antes + v_resgate
       WHERE sequencial_item_pedido = r.sequencial_item_pedido;
    EXCEPTION WHEN OTHERS THEN
      PERFORM zavro.pkg_rpl__disable_replication_mode();
      RAISE;
    END;
    PERFORM zavro.pkg_rpl__disable_replication_mode();
    v_linhas := v_linhas + 1;
  END LOOP;
  RETURN v_linhas;
END $$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_corte_item_pedido__valores_corte(numeric, varchar, numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_corte_item_pedido__pendente(numeric, numeric, numeric, timestamp, varchar)
  TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_corte_item_pedido__corta(numeric, numeric, numeric, varchar) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_corte_item_pedido__descarta() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_corte_item_pedido__resgata(numeric) TO zavro_user;
