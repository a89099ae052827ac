SET client_min_messages = warning;
-- What the order item editor reads of a product and writes of an item: the
-- product's shipping unit type and default shipping mode, the material a
-- block record is about, the inbound invoice an invoice item belongs to, and
-- the item's cost and sales-order switch.
ALTER TABLE zavro_ven.produto
  ADD COLUMN IF NOT EXISTS tipo_unidade_expedicao varchar,
  ADD COLUMN IF NOT EXISTS forma_expedicao_padrao varchar;

ALTER TABLE zavro_mat.historico_bloqueio_material
  ADD COLUMN IF NOT EXISTS codigo_material numeric;

ALTER TABLE zavro_mat.item_entrada
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric;

ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS preco_custo numeric,
  ADD COLUMN IF NOT EXISTS desativar_contrato numeric;

-- A return's key, which its re-invoicing orders name.
ALTER TABLE zavro_ven.devolucao_pedido
  ADD COLUMN IF NOT EXISTS id_devolucao_pedido numeric;
