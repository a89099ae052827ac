SET client_min_messages = warning;
-- Price releases: who granted a release and the cost prices it carries, and
-- the forced sale a price table gives a product.

ALTER TABLE zavro_ven.liberacao_preco
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS preco_custo_anterior numeric,
  ADD COLUMN IF NOT EXISTS preco_custo_liberado numeric,
  ADD COLUMN IF NOT EXISTS altera_preco_custo numeric;

ALTER TABLE zavro_ven.item_preco
  ADD COLUMN IF NOT EXISTS venda_liberada numeric;

-- The view lists the item's columns by "i.*", fixed when it was made: it is
-- made again so that it carries the new column, with the same text as its
-- own script, which then gives the same columns should it run again.
DROP VIEW IF EXISTS zavro_ven.v_tabela_preco_variacao;
CREATE VIEW zavro_ven.v_tabela_preco_variacao AS
SELECT i.*, t.variacao_unidade_vendida, t.tipo_preco AS tipo_preco_tabela
  FROM zavro_ven.item_preco i
  JOIN zavro_ven.tabela_preco t ON t.sequencial_tabela_preco = i.sequencial_tabela_preco;
