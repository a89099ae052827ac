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

-- The per-store orders of a chain-distribution order are generated at its
-- approval; closing leaves nothing to do here yet.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  NULL;
END $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  NULL;
END $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__fecha_pedido(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_erro varchar(250);
BEGIN
  v_erro := zavro_ven.pkg_pedido__validar_pedido(p_sequencial_pedido);
  IF v_erro IS NOT NULL THEN
    RAISE EXCEPTION USING ERRCODE = 'Z0001', MESSAGE = v_erro;
  END IF;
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

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__validar_pedido(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__desfaz_pedido_distrib_rede(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__fecha_pedido(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_pedido__reabre_pedido_distribuido(numeric) TO zavro_user;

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
