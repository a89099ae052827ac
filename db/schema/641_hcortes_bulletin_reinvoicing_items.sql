SET client_min_messages = warning;
-- The goods of a return bulletin as re-invoicing reads them: the bulletin's
-- company and kind of re-invoicing, each returned item's order item, unit,
-- price, reason and the customer it is to be re-invoiced to; the billing
-- columns an order item takes over from the returned one.
ALTER TABLE zavro_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS tipo_refaturamento varchar;

ALTER TABLE zavro_ven.boletim_ocorrencia_dev_item
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev_item numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS valor_unitario numeric,
  ADD COLUMN IF NOT EXISTS valor_total numeric,
  ADD COLUMN IF NOT EXISTS codigo_motivo_devolucao_venda numeric,
  ADD COLUMN IF NOT EXISTS cliente_destino_refaturamento numeric;
CREATE INDEX IF NOT EXISTS boletim_ocorrencia_dev_item_boletim
  ON zavro_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev);

ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar,
  ADD COLUMN IF NOT EXISTS valor_unitario_faturamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_faturamento numeric,
  ADD COLUMN IF NOT EXISTS quantidade_faturamento numeric,
  ADD COLUMN IF NOT EXISTS quantidade_peso_bruto numeric;

-- Whether a company's re-invoicing traces the goods again (barcode shipping).
ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS rastreabilidade_refaturamento numeric;
