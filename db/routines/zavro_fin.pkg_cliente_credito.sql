SET client_min_messages = warning;
-- ZAVRO_FIN.PKG_CLIENTE, the client's credit figures: its credit limit, what
-- it owes and what its pending orders are worth. The credit-limit request
-- editor shows them side by side; the balance is the limit less the other two.

-- LIMITE_CREDITO: the client's credit limit; NULL for an unknown client or
-- one without a limit.
CREATE OR REPLACE FUNCTION zavro_fin.pkg_cliente__limite_credito(
    p_codigo_cliente numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  v_limite numeric;
BEGIN
  SELECT c.limite_credito INTO v_limite
    FROM zavro_fin.cliente c
   WHERE c.codigo_cliente = p_codigo_cliente;
  RETURN v_limite;
END
$$;

-- VALOR_DEBITO: the client's open receivables, the titles not yet settled;
-- 0 when there are none.
CREATE OR REPLACE FUNCTION zavro_fin.pkg_cliente__valor_debito(
    p_codigo_cliente numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  v_debito numeric;
BEGIN
  SELECT COALESCE(sum(t.valor), 0) INTO v_debito
    FROM zavro_fin.titulo_receber t
   WHERE t.codigo_cliente = p_codigo_cliente
     AND t.data_baixa IS NULL;
  RETURN v_debito;
END
$$;

-- PEDIDOS_PENDENTES: the value of the client's orders not yet cancelled,
-- invoiced or rejected, each item valued as the order list values it. An
-- order key other than 0 leaves that order out (the one being edited); a
-- company other than 0 counts only that company's orders. 0 when there are
-- none.
CREATE OR REPLACE FUNCTION zavro_fin.pkg_cliente__pedidos_pendentes(
    p_codigo_cliente    numeric,
    p_sequencial_pedido numeric,
    p_codigo_empresa    numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  v_valor numeric;
BEGIN
  SELECT COALESCE(sum(zavro_ven.pkg_pedido_situacao__valor_item(
                        it.expedido, it.tipo_unidade_medida, pr.codigo_unidade_peso, pr.codigo_unidade_medida,
                        it.quantidade, it.quantidade_peso, it.quantidade_expedido, it.peso_medio_estoque,
                        pr.peso_liquido, it.valor_unitario)), 0)
    INTO v_valor
    FROM zavro_ven.pedido p
    JOIN zavro_ven.item_pedido it ON it.sequencial_pedido = p.sequencial_pedido
    JOIN zavro_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
   WHERE p.codigo_cliente = p_codigo_cliente
     AND COALESCE(p.situacao, ' ') NOT IN ('C', 'F', 'R')
     AND (COALESCE(p_sequencial_pedido, 0) = 0 OR p.sequencial_pedido <> p_sequencial_pedido)
     AND (COALESCE(p_codigo_empresa, 0) = 0 OR p.codigo_empresa = p_codigo_empresa);
  RETURN v_valor;
END
$$;
