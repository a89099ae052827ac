SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_ITEM_PRECO: how an order item counts in the quantity a price
-- table negotiates per order (the "mix"). The order list, the order detail
-- and the item pricing all read an item's count through these two routines,
-- so the remaining mix quantity and the per-item count never disagree.

-- UNIDADES_ITEM: the units of sale an item stands for, before the table
-- counts them: a shipped item's shipped units (its quantity while none were
-- counted); a unit item's quantity; a weight item's quantity divided by its
-- average stock weight, else by the product's net weight. A weight item whose
-- weight per unit is unknown stands for no units instead of failing every
-- query that lists it on a division by zero.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_preco__unidades_item(
    p_expedido            numeric,
    p_tipo_unidade_medida varchar,
    p_quantidade          numeric,
    p_quantidade_expedido numeric,
    p_peso_medio_estoque  numeric,
    p_peso_liquido        numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE
           WHEN p_expedido = 1 THEN
             CASE WHEN p_quantidade_expedido <> 0 THEN p_quantidade_expedido ELSE p_quantidade END
           WHEN p_tipo_unidade_medida = 'U' THEN COALESCE(p_quantidade, 0)
           ELSE p_quantidade / NULLIF(COALESCE(p_peso_medio_estoque, p_peso_liquido, 0), 0)
         END
$$;

-- CALCULA_FATOR: the places a quantity of units takes in the table's mix. A
-- mix counts whole units, and a part of a unit still takes a place: the
-- quantity rounded half away from zero, never below one for a positive
-- quantity; nothing (0) for no quantity. The table and the product are part
-- of the signature every caller binds.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_preco__calcula_fator(
    p_sequencial_tabela_preco numeric,
    p_sequencial_produto      numeric,
    p_quantidade              numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
BEGIN
  IF p_quantidade IS NULL OR p_quantidade <= 0 THEN
    RETURN 0;
  END IF;
  RETURN GREATEST(pg_catalog.round(p_quantidade), 1);
END
$$;
