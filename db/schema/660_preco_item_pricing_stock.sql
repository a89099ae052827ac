SET client_min_messages = warning;
-- What the item editor's pricing and stock read and write besides the columns
-- already kept: the price-table type that lets the price be typed, whether the
-- configuration works commissions per order, the commission of a product in a
-- price table, the slaughter destination's switch and initials, and the
-- item's sales order and billing total.
CREATE TABLE IF NOT EXISTS zavro_ven.tipo_tabela (
  id_tipo_tabela numeric NOT NULL,
  PRIMARY KEY (id_tipo_tabela)
);
ALTER TABLE zavro_ven.tipo_tabela
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS permitir_alterar_preco numeric;

ALTER TABLE zavro_ven.tabela_preco
  ADD COLUMN IF NOT EXISTS id_tipo_tabela numeric;

ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS utiliza_comissao_pedido numeric;

ALTER TABLE zavro_ven.item_preco
  ADD COLUMN IF NOT EXISTS comissao numeric;

ALTER TABLE zavro_pec.destino_abate
  ADD COLUMN IF NOT EXISTS sigla varchar,
  ADD COLUMN IF NOT EXISTS ativo numeric;

ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS id_ordem_venda numeric,
  ADD COLUMN IF NOT EXISTS valor_total_faturamento numeric;
