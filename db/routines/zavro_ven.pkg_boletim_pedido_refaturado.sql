SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_BOLETIM_PEDIDO_REFATURADO and ZAVRO_VEN.PESO_BRUTO_PRODUTO as
-- this system's re-invoicing needs them from the bulletin module: what of a
-- returned product is still to re-invoice, and a gross weight. Neither
-- writes anything.

-- The gross weight of a weight and quantity of a product. Packaging weights
-- are not kept here, so the gross weight is the weight itself.
CREATE OR REPLACE FUNCTION zavro_ven.peso_bruto_produto(
    p_sequencial_produto numeric,
    p_peso               numeric,
    p_quantidade         numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(p_peso, 0) $$;

-- QUANTIDADEREFATURAMENTO: the quantity, weight and gross weight of a product
-- of a bulletin (its items for the destination customer and those naming no
-- customer) less what the orders re-invoicing the bulletin already
-- ship of it (their items' shipped quantity and weight), the order
-- p_sequencial_pedido_refatura left out; never below 0.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_boletim_pedido_refaturado__quantidaderefaturamento(
    p_id_boletim_ocorrencia      numeric,
    p_sequencial_produto         numeric,
    p_sequencial_pedido_refatura numeric,
    p_cliente_destino            numeric,
    OUT p_quantidade_refaturar     numeric,
    OUT p_peso_refaturar           numeric,
    OUT p_qtde_peso_bruto_refatura numeric)
  LANGUAGE plpgsql STABLE SET search_path = pg_catalog
AS $$
DECLARE
  v_quantidade numeric;
  v_peso       numeric;
BEGIN
  SELECT coalesce(sum(b.quantidade), 0), coalesce(sum(b.peso), 0) INTO v_quantidade, v_peso
    FROM zavro_ven.boletim_ocorrencia_dev_item b
   WHERE b.id_boletim_ocorrencia_dev = p_id_boletim_ocorrencia
     AND b.sequencial_produto = p_sequencial_produto
     AND (b.cliente_destino_refaturamento IS NULL OR b.cliente_destino_refaturamento = p_cliente_destino);
  SELECT v_quantidade - coalesce(sum(i.quantidade_expedido), 0), v_peso - coalesce(sum(i.quantidade_peso), 0)
    INTO v_quantidade, v_peso
    FROM zavro_ven.item_pedido i
   WHERE i.sequencial_produto = p_sequencial_produto
     AND i.sequencial_pedido IN (SELECT r.sequencial_pedido FROM zavro_ven.boletim_pedido_refaturado r
                                  WHERE r.id_boletim_ocorrencia_dev = p_id_boletim_ocorrencia
                                    AND r.sequencial_pedido <> coalesce(p_sequencial_pedido_refatura, 0));
  p_quantidade_refaturar := greatest(v_quantidade, 0);
  p_peso_refaturar := greatest(v_peso, 0);
  p_qtde_peso_bruto_refatura :=
    zavro_ven.peso_bruto_produto(p_sequencial_produto, p_peso_refaturar, p_quantidade_refaturar);
END $$;

GRANT EXECUTE ON FUNCTION zavro_ven.peso_bruto_produto(numeric, numeric, numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_boletim_pedido_refaturado__quantidaderefaturamento(numeric, numeric, numeric,
                                                                                           numeric) TO zavro_user;

-- The same as the item checks of a re-invoicing order bind it: the weight
-- and quantity to re-invoice, with a packaging weight (not kept here, so
-- taken as none).
CREATE OR REPLACE FUNCTION zavro_ven.peso_bruto_produto(
    p_sequencial_produto     numeric,
    p_peso_refaturar         numeric,
    p_peso_embalagem         numeric,
    p_quantidade_refaturar   numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT zavro_ven.peso_bruto_produto(p_sequencial_produto, p_peso_refaturar, p_quantidade_refaturar) $$;

GRANT EXECUTE ON FUNCTION zavro_ven.peso_bruto_produto(numeric, numeric, numeric, numeric) TO zavro_user;
