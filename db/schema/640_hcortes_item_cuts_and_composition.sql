SET client_min_messages = warning;
-- The cut bookkeeping of an order item: what was cut off it, by whom, when and
-- why, how much of it went back into an order, and whether it was discarded.
ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS quantidade_resgatada numeric,
  ADD COLUMN IF NOT EXISTS data_corte timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_corte varchar,
  ADD COLUMN IF NOT EXISTS justificativa_corte varchar(100);

-- The pending cuts of a customer are looked for by the cut columns only.
CREATE INDEX IF NOT EXISTS item_pedido_corte_pendente
  ON zavro_ven.item_pedido (sequencial_pedido)
  WHERE quantidade_corte > 0;

-- A product's composition: its children, read by the parent product.
ALTER TABLE zavro_ven.composicao
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;
CREATE INDEX IF NOT EXISTS composicao_produto ON zavro_ven.composicao (sequencial_produto);
