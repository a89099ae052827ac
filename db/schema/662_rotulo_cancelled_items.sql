SET client_min_messages = warning;
-- An order item's label as the plant stores it; 'CANCELADO' marks an item
-- cancelled after it was ordered, which stays listed (in red) but counts in
-- neither the order's value, its mix quantity nor its gross weight.

ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS rotulo varchar;
