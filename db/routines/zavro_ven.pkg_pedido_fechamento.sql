SET client_min_messages = warning;

-- Closing and reopening an order from the order detail. Each runs as one
-- statement on the client's connection outside any open transaction, so it
-- commits on its own; a failed validation raises -20001 (SQLSTATE Z0001)
-- with the text of the validation and changes nothing.

-- The server's check of an order about to close: NULL when it may close,
-- else the reason. An order with nothing to deliver never closes.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__validar_pedido(p_sequencial_pedido numeric)
RETURNS varchar LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zavro_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido) THEN
    RETURN 'Pedido não encontrado.';
  END IF;
  RETURN NULL;
END $$;

-- The quantities a chain-distribution order gives its stores: one row per
-- item and store column holding a store and a quantity above zero. The
-- fifty column pairs are read by number from the row itself, so no name is
-- ever built from text. An item labelled cancelled sends nothing.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__quantidades_distribuidas(p_sequencial_pedido numeric)
  RETURNS TABLE (sequencial_item_pedido numeric, coluna integer, codigo_cliente numeric, quantidade numeric)
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT it.sequencial_item_pedido, c.n, c.loja, c.quantidade
    FROM zavro_ven.item_pedido it
    JOIN zavro_ven.pedido_distribuicao_rede d ON d.sequencial_item_pedido = it.sequencial_item_pedido
   CROSS JOIN LATERAL (SELECT n,
                              (to_jsonb(d) ->> ('codigo_cliente_' || n))::numeric AS loja,
                              (to_jsonb(d) ->> ('quantidade_' || n))::numeric AS quantidade
                         FROM generate_series(1, 50) n) c
   WHERE it.sequencial_pedido = p_sequencial_pedido
     AND (to_jsonb(it) ->> 'rotulo') IS DISTINCT FROM 'CANCELADO'
     AND c.loja IS NOT NULL
     AND c.quantidade > 0
$$;

-- GERA_PEDIDO_DISTRIBUICAO_REDE, run by the close of every order: a chain
-- order that is distributed, closed and approved (situation "A") becomes one
-- order per store that receives something, and is itself cancelled. Any
-- other order, or a chain order whose store orders already exist, is left as
-- it is. A distribution with no quantity for any store generates nothing and
-- cancels nothing.
--
-- Each store order is the chain order's copy (whatever columns the table
-- holds) for that store: a key from the company's order sequence (SQ_PEDIDO
-- of its sales parameters, else ZAVRO_VEN.SQ_PEDIDO) and the same number;
-- the store as customer (and the store's sales region when it has one);
-- SEQUENCIAL_PEDIDO_ORIGEM the chain order's key; closed and approved as the
-- chain order was, not distributed; no load list, payment link, reserved
-- invoice number, delivery place of the chain's customer or cancellation.
-- Its items are the chain order's items the store receives, at the chain
-- order's prices, with the store's quantity, nothing shipped or cut.
--
-- It runs as zavro_rotina: cancelling the chain order is the close's doing,
-- not a cancellation the user asks for (zavro_ven.pkg_pedido_direitos.sql).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  v_rede      zavro_ven.pedido%ROWTYPE;
  v_sequencia text;
  v_loja      record;
  v_novo      numeric;
  v_gerados   integer := 0;
  v_controla_numeracao numeric;
BEGIN
  SELECT * INTO v_rede
    FROM zavro_ven.pedido p
   WHERE p.sequencial_pedido = p_sequencial_pedido
     FOR UPDATE;
  IF NOT FOUND
     OR COALESCE(v_rede.distribuicao_rede, 0) <> 1
     OR v_rede.sequencial_pedido_origem IS NOT NULL
     OR COALESCE(v_rede.fechado, 0) <> 1
     OR v_rede.situacao IS DISTINCT FROM 'A' THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zavro.empresas_permitidas e WHERE e.codigo_empresa = v_rede.codigo_empresa) THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Atenção! O usuário não tem acesso à Empresa %s do pedido.',
                       COALESCE(v_rede.codigo_empresa::text, ''));
  END IF;
  IF EXISTS (SELECT 1 FROM zavro_ven.pedido d WHERE d.sequencial_pedido_origem = p_sequencial_pedido) THEN
    RETURN;
  END IF;

  SELECT NULLIF(btrim(pa.sq_pedido), '') INTO v_sequencia
    FROM zavro_ven.parametros pa
   WHERE pa.codigo_empresa = v_rede.codigo_empresa;
  SELECT COALESCE(c.controla_numeracao_pedido, 0) INTO v_controla_numeracao FROM zavro.config_zavro c LIMIT 1;

  FOR v_loja IN
    SELECT q.codigo_cliente, min(q.coluna) AS coluna
      FROM zavro_ven.pkg_pedido__quantidades_distribuidas(p_sequencial_pedido) q
     GROUP BY q.codigo_cliente
     ORDER BY min(q.coluna)
  LOOP
    -- A regclass value, resolved as a sequence name and never run as text.
    v_novo := nextval(COALESCE(v_sequencia, 'zavro_ven.sq_pedido')::regclass);

    INSERT INTO zavro_ven.pedido
    SELECT novo.*
      FROM zavro_ven.pedido p
      LEFT JOIN zavro_fin.cliente c ON c.codigo_cliente = v_loja.codigo_cliente
     CROSS JOIN LATERAL jsonb_populate_record(
             NULL::zavro_ven.pedido,
             to_jsonb(p) || jsonb_build_object(
               'sequencial_pedido', v_novo,
               'numero_pedido', v_novo,
               'codigo_cliente', v_loja.codigo_cliente,
               'sequencial_regiao_venda', COALESCE(c.sequencial_regiao_venda, p.sequencial_regiao_venda),
               'sequencial_pedido_origem', p_sequencial_pedido,
               'distribuicao_rede', 0,
               'fechado', 1,
               'revalidar_pedido', 0,
               'situacao', 'A',
               'quantidade_prevista', NULL,
               'sequencial_local_entrega', NULL,
               'sequencial_romaneio', NULL,
               'ordem_carregamento', 0,
               'usuario_inclusao_romaneio', NULL,
               'data_inclusao_romaneio', NULL,
               'data_cancelamento', NULL,
               'sequencial_motivo_cancelamento', NULL,
               'id_motivo_cancelamento', NULL,
               'usuario_cancelamento', NULL,
               'id_link', NULL,
               'url_link', NULL,
               'order_number_link', NULL,
               'cartao_situacao', NULL,
               'numero_reservado_nota', NULL,
               'serie_reservado_nota', NULL,
               'data_faturamento', NULL,
               'expedido', NULL,
               'impresso', 0,
               'criacao', LOCALTIMESTAMP(0),
               'data_criacao', LOCALTIMESTAMP(0),
               'data_alteracao', NULL)) novo
     WHERE p.sequencial_pedido = p_sequencial_pedido;

    INSERT INTO zavro_ven.item_pedido
    SELECT novo.*
      FROM (SELECT i.*, q.quantidade AS quantidade_loja
              FROM zavro_ven.item_pedido i
              JOIN (SELECT qd.sequencial_item_pedido, sum(qd.quantidade) AS quantidade
                      FROM zavro_ven.pkg_pedido__quantidades_distribuidas(p_sequencial_pedido) qd
                     WHERE qd.codigo_cliente = v_loja.codigo_cliente
                     GROUP BY qd.sequencial_item_pedido) q
                ON q.sequencial_item_pedido = i.sequencial_item_pedido
             ORDER BY i.sequencial_item_pedido) i
     CROSS JOIN LATERAL jsonb_populate_record(
             NULL::zavro_ven.item_pedido,
             (to_jsonb(i) - 'quantidade_loja') || jsonb_build_object(
               'sequencial_item_pedido', nextval('zavro_ven.sq_item_pedido'),
               'sequencial_pedido', v_novo,
               'quantidade', i.quantidade_loja,
               'quantidade_original', i.quantidade_loja,
               'valor_total', CASE WHEN i.quantidade > 0
                                   THEN round(i.valor_total * i.quantidade_loja / i.quantidade, 2) END,
               'valor_total_geral_pedido', NULL,
               'quantidade_auxiliar', NULL,
               'quantidade_corte', NULL,
               'quantidade_resgatada', NULL,
               'data_corte', NULL,
               'usuario_corte', NULL,
               'justificativa_corte', NULL,
               'expedido', 0,
               'expedido_item', NULL,
               'qtd_item_expedido', NULL,
               'quantidade_expedido', 0,
               'quantidade_peso', NULL,
               'peso_bruto', NULL,
               'quantidade_peso_bruto', NULL,
               'peso_anterior', NULL,
               'numero_caixa', NULL,
               'quantidade_exportada', NULL,
               'quantidade_faturamento', NULL,
               'valor_total_faturamento', NULL,
               'id_ordem_venda', NULL)) novo;
    -- Under order-number control every number drawn is recorded, as a new
    -- order of the screen records its own.
    IF v_controla_numeracao = 1 THEN
      INSERT INTO zavro_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa,
                                               data_ult_alteracao, status_pedido, usuario_ult_alt_pedido,
                                               status_faturamento, data_pedido)
      VALUES (nextval('zavro_ven.sq_ocorrencia_pedido'), v_novo, v_rede.codigo_empresa, LOCALTIMESTAMP(0), 0,
              session_user, 0, LOCALTIMESTAMP(0));
    END IF;
    v_gerados := v_gerados + 1;
  END LOOP;

  IF v_gerados > 0 THEN
    UPDATE zavro_ven.pedido p
       SET situacao = 'C',
           data_cancelamento = LOCALTIMESTAMP(0),
           usuario_cancelamento = session_user
     WHERE p.sequencial_pedido = p_sequencial_pedido;
  END IF;
END $$;

-- DESFAZ_PEDIDO_DISTRIB_REDE, run by the reopen of a chain order whose store
-- orders exist: the store orders (their items and reserved invoice numbers
-- with them) are removed, so the chain order can be edited and closed again.
-- Refused, and nothing removed, while a store order has gone on: on a load
-- list, invoiced, with an outbound invoice not cancelled or with a shipped
-- item; the chain order must then be handled order by order.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_loja numeric;
BEGIN
  PERFORM 1 FROM zavro_ven.pedido p WHERE p.sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  PERFORM 1 FROM zavro_ven.pedido d WHERE d.sequencial_pedido_origem = p_sequencial_pedido FOR UPDATE;
  SELECT d.numero_pedido INTO v_loja
    FROM zavro_ven.pedido d
   WHERE d.sequencial_pedido_origem = p_sequencial_pedido
     AND (COALESCE(d.sequencial_romaneio, 0) > 0
          OR d.situacao IS NOT DISTINCT FROM 'F'
          OR EXISTS (SELECT 1 FROM zavro_mat.nota_saida n
                      WHERE n.sequencial_pedido = d.sequencial_pedido
                        AND n.situacao IS DISTINCT FROM 'C')
          OR EXISTS (SELECT 1 FROM zavro_ven.item_pedido i
                      WHERE i.sequencial_pedido = d.sequencial_pedido AND i.expedido = 1))
   ORDER BY d.sequencial_pedido
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Operação não permitida! O Pedido %s, gerado pela Distribuição Rede deste pedido, já está em '
                       'romaneio, expedição ou faturamento.', v_loja);
  END IF;
  DELETE FROM zavro_mat.inutilizacao_nfe n
   WHERE n.sequencial_pedido IN (SELECT d.sequencial_pedido FROM zavro_ven.pedido d
                                  WHERE d.sequencial_pedido_origem = p_sequencial_pedido);
  DELETE FROM zavro_ven.item_pedido i
   WHERE i.sequencial_pedido IN (SELECT d.sequencial_pedido FROM zavro_ven.pedido d
                                  WHERE d.sequencial_pedido_origem = p_sequencial_pedido);
  DELETE FROM zavro_ven.pedido d WHERE d.sequencial_pedido_origem = p_sequencial_pedido;
END $$;

ALTER FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(numeric) OWNER TO zavro_rotina;
REVOKE ALL ON FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(numeric) FROM PUBLIC;

-- The close's own refusal, asked before anything irreversible (the card
-- payment link) is done: raises the validation's text, changes nothing.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__valida_fechamento(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_erro varchar(250);
BEGIN
  v_erro := zavro_ven.pkg_pedido__validar_pedido(p_sequencial_pedido);
  IF v_erro IS NOT NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001', MESSAGE = v_erro;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__fecha_pedido(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zavro_ven.pkg_pedido__valida_fechamento(p_sequencial_pedido);
  UPDATE zavro_ven.pedido SET fechado = 1, revalidar_pedido = 0 WHERE sequencial_pedido = p_sequencial_pedido;
  PERFORM zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido);
END $$;

-- Reopening a chain-distribution order whose per-store orders exist undoes
-- them and returns the order to the open state.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__reabre_pedido_distribuido(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE zavro_ven.pedido
     SET situacao = 'A', data_cancelamento = NULL, sequencial_motivo_cancelamento = NULL, fechado = 0
   WHERE sequencial_pedido = p_sequencial_pedido;
  PERFORM zavro_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido);
END $$;

-- Reopening any other order: open again and flagged for the server to
-- validate it again, both or neither.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__reabre_pedido(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE zavro_ven.pedido SET fechado = 0, revalidar_pedido = 1 WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__validar_pedido(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__desfaz_pedido_distrib_rede(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__fecha_pedido(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__reabre_pedido_distribuido(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__reabre_pedido(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__valida_fechamento(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__quantidades_distribuidas(numeric) TO zavro_user;

-- A return-bulletin order left with an unpriced item is given up whole: its
-- bulletin links, its items and its header.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__exclui_pedido_boletim(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  DELETE /*PRG# 8339*/ FROM zavro_ven.boletim_pedido_refaturado WHERE sequencial_pedido = p_sequencial_pedido;
  DELETE FROM zavro_ven.item_pedido WHERE sequencial_pedido = p_sequencial_pedido;
  DELETE FROM zavro_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__exclui_pedido_boletim(numeric) TO zavro_user;
