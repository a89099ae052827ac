SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_DISTRIBUICAO_REDE, the store-chain distribution rows of an
-- order (zavro_ven.pedido_distribuicao_rede, one row per item of the order,
-- fifty store columns codigo_cliente_n with their quantities quantidade_n).
-- The rows belong to the order through their items. No routine commits: each
-- runs as one statement of its caller, who commits it (outside a transaction
-- the statement commits itself).
--
-- A store column is named only by its number, checked to be 1 to 50 and
-- turned into the column's name here; no text of the caller ever becomes
-- part of a statement.

-- The store column of number p_coluna; refused outside 1 to 50.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_distribuicao_rede__nome_coluna(p_prefixo text, p_coluna numeric)
  RETURNS text
  LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog
AS $$
BEGIN
  IF p_coluna IS NULL OR p_coluna <> trunc(p_coluna) OR p_coluna < 1 OR p_coluna > 50 THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Coluna de distribuição inválida: %s.', p_coluna);
  END IF;
  IF p_prefixo NOT IN ('codigo_cliente_', 'quantidade_') THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001', MESSAGE = format('Campo de distribuição inválido: %s.', p_prefixo);
  END IF;
  RETURN p_prefixo || trunc(p_coluna)::int::text;
END $$;

-- GERA_LINHAS: every item of the order without a distribution row gets one,
-- its stores and quantities empty. Returns the number of rows made.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_distribuicao_rede__gera_linhas(p_sequencial_pedido numeric)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_linhas integer;
BEGIN
  INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)
  SELECT nextval('zavro_ven.sq_pedido_distribuicao_rede'), it.sequencial_item_pedido
    FROM zavro_ven.item_pedido it
   WHERE it.sequencial_pedido = p_sequencial_pedido
     AND NOT EXISTS (SELECT 1 FROM zavro_ven.pedido_distribuicao_rede d
                      WHERE d.sequencial_item_pedido = it.sequencial_item_pedido)
   ORDER BY it.sequencial_item_pedido;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END $$;

-- EXCLUI_LINHAS: deletes every distribution row of the order's items,
-- quantities included. Returns the number of rows deleted.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_distribuicao_rede__exclui_linhas(p_sequencial_pedido numeric)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_linhas integer;
BEGIN
  DELETE FROM zavro_ven.pedido_distribuicao_rede d
   WHERE d.sequencial_item_pedido IN (SELECT it.sequencial_item_pedido FROM zavro_ven.item_pedido it
                                       WHERE it.sequencial_pedido = p_sequencial_pedido);
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END $$;

-- GRAVA_COLUNA: store column p_coluna of every distribution row of the order
-- holds p_codigo_cliente (null empties it; its quantities stay).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_distribuicao_rede__grava_coluna(
    p_sequencial_pedido numeric,
    p_coluna            numeric,
    p_codigo_cliente    numeric) RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
BEGIN
  EXECUTE format('UPDATE zavro_ven.pedido_distribuicao_rede d SET %I = $1
                   WHERE d.sequencial_item_pedido IN (SELECT it.sequencial_item_pedido
                                                        FROM zavro_ven.item_pedido it
                                                       WHERE it.sequencial_pedido = $2)',
                 zavro_ven.pkg_distribuicao_rede__nome_coluna('codigo_cliente_', p_coluna))
    USING p_codigo_cliente, p_sequencial_pedido;
END $$;

-- ADICIONA_LOJA: gives the store a store column of its own on every row of
-- the order and returns that column's number. A store already placed keeps
-- its column. Otherwise it takes the lowest column that holds no store on
-- any row of the order, and that column's quantities, left over from a
-- store taken off the order, are emptied: they were typed for another store.
-- Refused when all fifty columns hold a store.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_distribuicao_rede__adiciona_loja(
    p_sequencial_pedido numeric,
    p_codigo_cliente    numeric) RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_coluna integer;
  v_ocupada boolean;
  v_itens constant text :=
    'd.sequencial_item_pedido IN (SELECT it.sequencial_item_pedido FROM zavro_ven.item_pedido it
                                   WHERE it.sequencial_pedido = $1)';
BEGIN
  -- One writer per order at a time: two confirmations must not pick the
  -- same free column.
  PERFORM 1 FROM zavro_ven.pedido p WHERE p.sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  FOR n IN 1 .. 50 LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM zavro_ven.pedido_distribuicao_rede d WHERE %I = $2 AND ' || v_itens || ')',
                   zavro_ven.pkg_distribuicao_rede__nome_coluna('codigo_cliente_', n))
      INTO v_ocupada USING p_sequencial_pedido, p_codigo_cliente;
    IF v_ocupada THEN
      RETURN n;
    END IF;
  END LOOP;
  FOR n IN 1 .. 50 LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM zavro_ven.pedido_distribuicao_rede d WHERE %I IS NOT NULL AND ' || v_itens || ')',
                   zavro_ven.pkg_distribuicao_rede__nome_coluna('codigo_cliente_', n))
      INTO v_ocupada USING p_sequencial_pedido;
    IF NOT v_ocupada THEN
      v_coluna := n;
      EXIT;
    END IF;
  END LOOP;
  IF v_coluna IS NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = 'ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.';
  END IF;
  EXECUTE format('UPDATE zavro_ven.pedido_distribuicao_rede d SET %I = $2, %I = NULL WHERE ' || v_itens,
                 zavro_ven.pkg_distribuicao_rede__nome_coluna('codigo_cliente_', v_coluna),
                 zavro_ven.pkg_distribuicao_rede__nome_coluna('quantidade_', v_coluna))
    USING p_sequencial_pedido, p_codigo_cliente;
  RETURN v_coluna;
END $$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_distribuicao_rede__nome_coluna(text, numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_distribuicao_rede__gera_linhas(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_distribuicao_rede__exclui_linhas(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_distribuicao_rede__grava_coluna(numeric, numeric, numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_distribuicao_rede__adiciona_loja(numeric, numeric) TO zavro_user;

-- LINHA_DO_ITEM: the item gets its distribution row when it has none, with
-- the order's fifty store columns as the first distribution row of the
-- order's items holds them (all empty when the order has none yet); its
-- quantities stay empty. An item that has its row keeps it as it is.
-- Returns the number of rows made.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_distribuicao_rede__linha_do_item(
    p_sequencial_item_pedido numeric,
    p_sequencial_pedido      numeric)
  RETURNS integer
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_linhas  integer;
  v_colunas text;
BEGIN
  UPDATE zavro_ven.pedido_distribuicao_rede d
     SET sequencial_item_pedido = d.sequencial_item_pedido
   WHERE d.sequencial_item_pedido = p_sequencial_item_pedido;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  IF v_linhas > 0 THEN
    RETURN 0;
  END IF;
  SELECT string_agg(format('codigo_cliente_%s', n), ', ' ORDER BY n) INTO v_colunas
    FROM generate_series(1, 50) n;
  EXECUTE format(
    'INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido, %1$s) '
    'SELECT nextval(''zavro_ven.sq_pedido_distribuicao_rede''), $1, %1$s '
    '  FROM (SELECT 1) um '
    '  LEFT JOIN LATERAL (SELECT %1$s FROM zavro_ven.pedido_distribuicao_rede d '
    '                      WHERE d.sequencial_item_pedido IN (SELECT i.sequencial_item_pedido '
    '                                                           FROM zavro_ven.item_pedido i '
    '                                                          WHERE i.sequencial_pedido = $2) '
    '                      ORDER BY d.id_pedido_distribuicao_rede LIMIT 1) primeira ON true', v_colunas)
    USING p_sequencial_item_pedido, p_sequencial_pedido;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END $$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_distribuicao_rede__linha_do_item(numeric, numeric) TO zavro_user;
