SET client_min_messages = warning;
-- Columns the availability queries of the stock and sales query read besides
-- those of the schema files: the warehouse picker shows a warehouse's name and
-- whether it is active, and the open-orders query and the campaign list read
-- whether an order has been shipped.

ALTER TABLE zavro_mat.almoxarifado
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS ativo numeric;

ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS expedido numeric;
