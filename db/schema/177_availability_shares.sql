SET client_min_messages = warning;
-- The shares of a day's sales availability that the order list's balance
-- dialog reads: what a region or a sales team was given at first, what was
-- reallocated to it since, and what it sold.

ALTER TABLE zavro_ven.disponibilidade_regiao
  ADD COLUMN IF NOT EXISTS quantidade_inicial numeric,
  ADD COLUMN IF NOT EXISTS quantidade_realocada numeric;

ALTER TABLE zavro_ven.disponibilidade_equipe_venda
  ADD COLUMN IF NOT EXISTS quantidade_inicial numeric,
  ADD COLUMN IF NOT EXISTS quantidade_realocada numeric,
  ADD COLUMN IF NOT EXISTS vendido numeric;
CREATE INDEX IF NOT EXISTS disponibilidade_equipe_venda_produto
  ON zavro_ven.disponibilidade_equipe_venda (id_disponibilidade_produto);
