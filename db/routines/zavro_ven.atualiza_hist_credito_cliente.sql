SET client_min_messages = warning;
-- ZAVRO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE: refreshes the replicated credit
-- history of one customer for a site that replicates credit. It writes a
-- history row with the customer's figures as the finance package gives them
-- (zavro_fin.pkg_cliente__*): credit limit, open receivables, pending orders,
-- their sum and the balance, stamped with the refresh instant, and reports
-- P_ATUALIZOU = 1. An unknown customer writes nothing and reports 0. It does
-- not commit: the order detail runs each attempt in its own transaction.
CREATE OR REPLACE PROCEDURE zavro_ven.atualiza_hist_credito_cliente(
    p_codigo_cliente  numeric,
    INOUT p_atualizou numeric,
    p_empresa_local   numeric)
  LANGUAGE plpgsql
AS $$
DECLARE
  v_limite    numeric;
  v_debito    numeric;
  v_pendentes numeric;
  v_agora     timestamp(0) := localtimestamp(0);
BEGIN
  p_atualizou := 0;
  IF NOT EXISTS (SELECT 1 FROM zavro_fin.cliente c WHERE c.codigo_cliente = p_codigo_cliente) THEN
    RETURN;
  END IF;
  v_limite := COALESCE(zavro_fin.pkg_cliente__limite_credito(p_codigo_cliente), 0);
  v_debito := COALESCE(zavro_fin.pkg_cliente__valor_debito(p_codigo_cliente), 0);
  v_pendentes := COALESCE(zavro_fin.pkg_cliente__pedidos_pendentes(p_codigo_cliente, 0, 0), 0);
  INSERT INTO zavro_ven.historico_limite_credito_rpl
    (id_historico_limite_credito, codigo_cliente, data_atualizacao, valor_credito_total, valor_debito_financeiro,
     valor_debito_pedidos_pendentes, valor_debito_total, valor_disponivel, observacao_atualizacao,
     situacao_atualizacao)
  VALUES
    (nextval('zavro_ven.sq_historico_limite_credito_rpl'), p_codigo_cliente, v_agora, v_limite, v_debito,
     v_pendentes, v_debito + v_pendentes, v_limite - v_debito - v_pendentes,
     'LIMITE ATUALIZADO EM ' || to_char(v_agora, 'DD/MM/YYYY HH24:MI:SS'), 1);
  p_atualizou := 1;
END
$$;

GRANT EXECUTE ON PROCEDURE zavro_ven.atualiza_hist_credito_cliente(numeric, numeric, numeric) TO zavro_user;
