SET client_min_messages = warning;
-- ZAVRO_VEN.CALCULA_PESO_ITENS_PEDIDO: the weight of an order's items in KG.
-- An item sold by weight (unit type "P") weighs its quantity; any other item
-- its quantity times the product's net weight. An order without items, or
-- one that does not exist, weighs 0.
CREATE OR REPLACE FUNCTION zavro_ven.calcula_peso_itens_pedido(p_sequencial_pedido numeric)
  RETURNS numeric
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT COALESCE(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN COALESCE(i.quantidade, 0)
                           ELSE COALESCE(i.quantidade, 0) * COALESCE(p.peso_liquido, 0) END), 0)
    FROM zavro_ven.item_pedido i
    LEFT JOIN zavro_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = p_sequencial_pedido
$$;
