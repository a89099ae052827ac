SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_ITEM_PEDIDO, the routines that read stock and shipping: the
-- average weight of a product's volume and what an order item has shipped.

-- PESO_MEDIO: weight of one volume of the product, from the stock the company
-- holds on the day (null: today) in the warehouse (0 or null: all its
-- warehouses): stock weight over stock volumes, to 3 decimals. Without stock
-- of both, the product's registered average weight, else its net weight.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_pedido__peso_medio(
    p_sequencial_produto  numeric,
    p_codigo_empresa      numeric,
    p_data                timestamp,
    p_codigo_almoxarifado numeric) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(
           (SELECT round(sum(e.peso) / sum(e.quantidade), 3)
              FROM zavro_mat.pkg_saldo_estoque__estoque_fisico(
                     p_sequencial_produto, p_codigo_empresa, p_codigo_almoxarifado, p_data) e
            HAVING sum(e.quantidade) > 0 AND sum(e.peso) > 0),
           (SELECT coalesce(nullif(p.peso_medio, 0), p.peso_liquido)
              FROM zavro_ven.produto p
             WHERE p.sequencial_produto = p_sequencial_produto))
$$;

-- VOLUMETOTALEXPEDIDO: what the lots read for an order item have shipped, in
-- volumes ("U") or weight ("P"); null for another kind or an item with no lot
-- read.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_pedido__volumetotalexpedido(
    p_sequencial_item_pedido numeric,
    p_tipo_unidade_medida    varchar) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE p_tipo_unidade_medida
           WHEN 'U' THEN sum(l.quantidade_expedido)
           WHEN 'P' THEN sum(l.quantidade_peso)
         END
    FROM zavro_ven.item_pedido_lote l
   WHERE l.sequencial_item_pedido = p_sequencial_item_pedido
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_item_pedido__peso_medio(numeric, numeric, timestamp, numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_item_pedido__volumetotalexpedido(numeric, varchar) TO zavro_user;
