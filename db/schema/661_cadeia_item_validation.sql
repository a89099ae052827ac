SET client_min_messages = warning;
-- What the checks and pricing of an order item before it is stored read
-- that no other screen needed yet: which price an item of a representative
-- paid on the table price records as its table price ("T": the table's own).

ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS valor_unitario_tabela_preco varchar;
