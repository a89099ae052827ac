SET client_min_messages = warning;
-- What the order detail reads when it is shown beyond the order list's
-- columns: the configuration switches of the detail, the representative's
-- kind, the user's right to ask for credit and the redeliveries of an order.

ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS multi_tabela_app_pedido numeric,
  ADD COLUMN IF NOT EXISTS limite_itens_pedido numeric,
  ADD COLUMN IF NOT EXISTS utiliza_replicacao_dados numeric,
  ADD COLUMN IF NOT EXISTS total_itens_nota numeric,
  ADD COLUMN IF NOT EXISTS forma_faturamento varchar,
  ADD COLUMN IF NOT EXISTS moeda_estrangeira1 numeric;

-- "S" and "G" representatives may type an order for another representative.
ALTER TABLE zavro_fin.representante
  ADD COLUMN IF NOT EXISTS tipo_agente varchar;

ALTER TABLE zavro_ven.permissao_analise_credito
  ADD COLUMN IF NOT EXISTS solicitar_credito numeric;

-- A redelivery ("R") of an order, with its reason.
ALTER TABLE zavro_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS codigo_motivo_devolucao_venda numeric,
  ADD COLUMN IF NOT EXISTS observacao varchar;

-- The customer's limit kind ("D" per day, else per order), whether his
-- invoices need his purchase-order number, and whether his head office's
-- credit limit is left out of his own.
ALTER TABLE zavro_fin.cliente
  ADD COLUMN IF NOT EXISTS tipo_limite_pedido varchar,
  ADD COLUMN IF NOT EXISTS exige_inf_pedido_compra_xml numeric,
  ADD COLUMN IF NOT EXISTS ignorar_limite_credito_matriz numeric;
