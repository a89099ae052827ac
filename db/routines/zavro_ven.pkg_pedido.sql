SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_PEDIDO, the order's own life: cancelling an order and moving
-- a closed order to another company. Neither routine commits: the caller runs
-- each in its own transaction and commits it. A refusal is raised with
-- SQLSTATE Z0001 and a text written for the user; nothing is changed then.

-- CANCELAR: the order becomes situation "C" with its cancellation date,
-- reason and user (the user's right to cancel is checked on the order row,
-- zavro_ven.pkg_pedido_direitos.sql). Refused for an order that does not
-- exist, that is already cancelled, that still has an outbound invoice not
-- cancelled, or that re-invoices a return bulletin (the same refusals the
-- order list makes before it opens the cancel dialog, repeated here where
-- they cannot be skipped). The order row is locked first, so two cancellations of one order
-- cannot both pass the checks.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__cancelar(
    p_sequencial_pedido numeric,
    p_data              timestamp,
    p_sequencial_motivo numeric) RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_situacao varchar;
  v_boletim  numeric;
BEGIN
  SELECT p.situacao INTO v_situacao
    FROM zavro_ven.pedido p
   WHERE p.sequencial_pedido = p_sequencial_pedido
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('O Pedido %s não foi encontrado.', p_sequencial_pedido);
  END IF;
  IF v_situacao IS NOT DISTINCT FROM 'C' THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('O Pedido %s já está cancelado.', p_sequencial_pedido);
  END IF;
  IF EXISTS (SELECT 1 FROM zavro_mat.nota_saida n
              WHERE n.sequencial_pedido = p_sequencial_pedido
                AND n.situacao IS DISTINCT FROM 'C') THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = 'É necessário cancelar a(s) nota(s) referente(s) a este pedido! ';
  END IF;
  SELECT b.id_boletim_ocorrencia_dev INTO v_boletim
    FROM zavro_ven.boletim_pedido_refaturado b
   WHERE b.sequencial_pedido = p_sequencial_pedido
   ORDER BY b.id_boletim_pedido_refaturado
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Não é possivel Cancelar o Pedido %s, ele esta vinculado ao Boletim de Ocorrencia %s',
                       p_sequencial_pedido, v_boletim);
  END IF;

  UPDATE zavro_ven.pedido p
     SET situacao = 'C',
         data_cancelamento = p_data,
         sequencial_motivo_cancelamento = p_sequencial_motivo,
         usuario_cancelamento = session_user
   WHERE p.sequencial_pedido = p_sequencial_pedido;
END;
$$;

-- MOVER_PEDIDO_EMPRESA: copies a closed order (header and items) into the
-- destination company and cancels the origin; returns the new order's key.
-- The new key comes from the destination's order sequence (SQ_PEDIDO of its
-- sales parameters, else ZAVRO_VEN.SQ_PEDIDO) and the new number equals it;
-- every item gets a new key from ZAVRO_VEN.SQ_ITEM_PEDIDO. Every other column
-- is copied as it is, whatever columns the tables hold.
--
-- Refused, with the order list's own texts, for an order on a load list,
-- already cancelled or still open; refused as well for a destination that is
-- the order's own company or not among the companies the session user may
-- use, and for an order of a company the user may not use. The origin's
-- cancellation keeps its own refusals (live invoices, a return bulletin): then
-- nothing is copied either.
--
-- It runs as zavro_rotina: the move checks the companies, the right the order
-- list checks for it, so the copy and the cancellation it makes do not ask for
-- the rights to cancel or to release a registry check
-- (zavro_ven.pkg_pedido_direitos.sql).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__mover_pedido_empresa(
    p_sequencial_pedido_origem numeric,
    p_codigo_empresa_destino   numeric) RETURNS numeric
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  v_origem   zavro_ven.pedido%ROWTYPE;
  v_sequencia text;
  v_novo     numeric;
BEGIN
  SELECT * INTO v_origem
    FROM zavro_ven.pedido p
   WHERE p.sequencial_pedido = p_sequencial_pedido_origem
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('O Pedido %s não foi encontrado.', p_sequencial_pedido_origem);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zavro.empresas_permitidas e
                  WHERE e.codigo_empresa = v_origem.codigo_empresa) THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Atenção! O usuário não tem acesso à Empresa %s do pedido.',
                       COALESCE(v_origem.codigo_empresa::text, ''));
  END IF;
  IF COALESCE(v_origem.sequencial_romaneio, 0) > 0 THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio %s! '
                       'Por favor verifique.', v_origem.sequencial_romaneio);
  END IF;
  IF v_origem.situacao IS NOT DISTINCT FROM 'C' THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = 'Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.';
  END IF;
  IF COALESCE(v_origem.fechado, 0) = 0 THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = 'Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.';
  END IF;
  IF p_codigo_empresa_destino IS NOT DISTINCT FROM v_origem.codigo_empresa THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = 'Atenção! A Empresa destino deve ser diferente da Empresa do pedido.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zavro.empresas_permitidas e
                  WHERE e.codigo_empresa = p_codigo_empresa_destino) THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001',
      MESSAGE = format('Atenção! O usuário não tem acesso à Empresa destino %s.',
                       COALESCE(p_codigo_empresa_destino::text, ''));
  END IF;

  SELECT NULLIF(btrim(pa.sq_pedido), '') INTO v_sequencia
    FROM zavro_ven.parametros pa
   WHERE pa.codigo_empresa = p_codigo_empresa_destino;
  -- The name is a regclass value, resolved as a sequence name and never
  -- run as text.
  v_novo := nextval(COALESCE(v_sequencia, 'zavro_ven.sq_pedido')::regclass);

  INSERT INTO zavro_ven.pedido
  SELECT novo.*
    FROM zavro_ven.pedido p
   CROSS JOIN LATERAL jsonb_populate_record(
           NULL::zavro_ven.pedido,
           to_jsonb(p) || jsonb_build_object('sequencial_pedido', v_novo,
                                             'numero_pedido', v_novo,
                                             'codigo_empresa', p_codigo_empresa_destino)) novo
   WHERE p.sequencial_pedido = p_sequencial_pedido_origem;

  INSERT INTO zavro_ven.item_pedido
  SELECT novo.*
    FROM (SELECT i.* FROM zavro_ven.item_pedido i
           WHERE i.sequencial_pedido = p_sequencial_pedido_origem
           ORDER BY i.sequencial_item_pedido) i
   CROSS JOIN LATERAL jsonb_populate_record(
           NULL::zavro_ven.item_pedido,
           to_jsonb(i) || jsonb_build_object('sequencial_item_pedido', nextval('zavro_ven.sq_item_pedido'),
                                             'sequencial_pedido', v_novo)) novo;

  PERFORM zavro_ven.pkg_pedido__cancelar(p_sequencial_pedido_origem, LOCALTIMESTAMP(0)::timestamp, NULL);
  RETURN v_novo;
END;
$$;

ALTER FUNCTION zavro_ven.pkg_pedido__mover_pedido_empresa(numeric, numeric) OWNER TO zavro_rotina;
REVOKE ALL ON FUNCTION zavro_ven.pkg_pedido__mover_pedido_empresa(numeric, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__cancelar(numeric, timestamp, numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__mover_pedido_empresa(numeric, numeric) TO zavro_user;

-- VENCIMENTO_TITULOS: the due dates of the titles an order of these payment
-- terms would make, one per installment (DIAS after the delivery date, or
-- after today without one), as "dd/mm/yyyy" joined by " - ". Empty for terms
-- without installments. The company is the order's; the dates do not depend
-- on it here.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__vencimento_titulos(
    p_data_entrega                  timestamp,
    p_sequencial_condicao_pagamento numeric,
    p_codigo_empresa                numeric) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT COALESCE(string_agg(to_char(COALESCE(p_data_entrega::date, current_date) + pc.dias::integer, 'DD/MM/YYYY'),
                             ' - ' ORDER BY pc.numero_parcela, pc.dias), '')
    FROM zavro_ven.parcela_condicao pc
   WHERE pc.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
     AND pc.dias IS NOT NULL
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__vencimento_titulos(timestamp, numeric, numeric) TO zavro_user;

-- ADIANTA_ORDEM_CARREGAMENTO / RETARDA_ORDEM_CARREGAMENTO: the order moves one
-- loading position earlier (later) in its load list: it swaps positions with
-- the order holding the nearest lower (higher) position of the same list.
-- The first (last) order, an order not on that list and an order without a
-- position stay as they are. Both rows are locked first, so two moves of the
-- same list cannot interleave.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__troca_ordem_carregamento(
    p_sequencial_romaneio numeric, p_sequencial_pedido numeric, p_sentido integer)
  RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_ordem numeric;
  v_vizinho numeric;
  v_ordem_vizinho numeric;
BEGIN
  PERFORM 1 FROM zavro_ven.pedido p WHERE p.sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  SELECT p.ordem_carregamento INTO v_ordem
    FROM zavro_ven.pedido p
   WHERE p.sequencial_pedido = p_sequencial_pedido
     AND p.sequencial_romaneio = p_sequencial_romaneio;
  IF v_ordem IS NULL THEN
    RETURN;
  END IF;
  SELECT p.sequencial_pedido, p.ordem_carregamento INTO v_vizinho, v_ordem_vizinho
    FROM zavro_ven.pedido p
   WHERE p.sequencial_romaneio = p_sequencial_romaneio
     AND p.sequencial_pedido <> p_sequencial_pedido
     AND p.ordem_carregamento IS NOT NULL
     AND ((p_sentido < 0 AND p.ordem_carregamento <= v_ordem)
          OR (p_sentido > 0 AND p.ordem_carregamento >= v_ordem))
   ORDER BY CASE WHEN p_sentido < 0 THEN -p.ordem_carregamento ELSE p.ordem_carregamento END,
            p.sequencial_pedido
   LIMIT 1;
  IF v_vizinho IS NULL THEN
    RETURN;
  END IF;
  IF v_ordem_vizinho = v_ordem THEN
    -- Two orders sharing a position: the moved one steps past the other.
    v_ordem_vizinho := v_ordem + p_sentido;
    IF v_ordem_vizinho < 1 THEN
      RETURN;
    END IF;
    UPDATE zavro_ven.pedido SET ordem_carregamento = v_ordem_vizinho WHERE sequencial_pedido = p_sequencial_pedido;
    RETURN;
  END IF;
  UPDATE zavro_ven.pedido SET ordem_carregamento = v_ordem_vizinho WHERE sequencial_pedido = p_sequencial_pedido;
  UPDATE zavro_ven.pedido SET ordem_carregamento = v_ordem WHERE sequencial_pedido = v_vizinho;
END;
$$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__adianta_ordem_carregamento(
    p_sequencial_romaneio numeric, p_sequencial_pedido numeric)
  RETURNS void
  LANGUAGE sql VOLATILE SET search_path = pg_catalog
AS $$ SELECT zavro_ven.pkg_pedido__troca_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, -1) $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__retarda_ordem_carregamento(
    p_sequencial_romaneio numeric, p_sequencial_pedido numeric)
  RETURNS void
  LANGUAGE sql VOLATILE SET search_path = pg_catalog
AS $$ SELECT zavro_ven.pkg_pedido__troca_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, 1) $$;

-- COMISSAO: the commission percentage of a product in an order: that of a
-- price release of the order's sale that changes the commission, else that of
-- the product in the price table (the order's payment term first); null when
-- neither gives one. A table of 0 or null is the order's own.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__comissao(
    p_sequencial_pedido       numeric,
    p_sequencial_produto      numeric,
    p_sequencial_tabela_preco numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(
           (SELECT l.comissao
              FROM zavro_ven.liberacao_preco l
             WHERE l.codigo_cliente = p.codigo_cliente
               AND l.codigo_representante = p.codigo_representante
               AND l.codigo_empresa = p.codigo_empresa
               AND l.sequencial_produto = p_sequencial_produto
               AND l.sequencial_tabela_preco = t.tabela
               AND COALESCE(l.altera_comissao, 0) = 1
               AND l.comissao IS NOT NULL
               AND l.data_vencimento >= p.data_emissao::date
             ORDER BY l.data_vencimento DESC
             LIMIT 1),
           (SELECT i.comissao
              FROM zavro_ven.item_preco i
             WHERE i.sequencial_tabela_preco = t.tabela
               AND i.sequencial_produto = p_sequencial_produto
               AND i.comissao IS NOT NULL
             ORDER BY i.sequencial_condicao_pagamento IS NOT DISTINCT FROM p.sequencial_condicao_pagamento DESC
             LIMIT 1))
    FROM zavro_ven.pedido p
   CROSS JOIN LATERAL (SELECT COALESCE(NULLIF(p_sequencial_tabela_preco, 0), p.sequencial_tabela_preco) AS tabela) t
   WHERE p.sequencial_pedido = p_sequencial_pedido
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__comissao(numeric, numeric, numeric) TO zavro_user;
