SET client_min_messages = warning;
-- The customer, representative and category entry of the order detail: the
-- default mark of a category's link to a representative or a customer (the
-- category the order gets when its customer is entered), and the category
-- switch that asks for the key of a return invoice.

ALTER TABLE zavro_ven.categoria_pedido_representante
  ADD COLUMN IF NOT EXISTS "default" numeric;
ALTER TABLE zavro_ven.categoria_pedido_cliente
  ADD COLUMN IF NOT EXISTS "default" numeric;
ALTER TABLE zavro_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS faturamento_produto_falta numeric;
