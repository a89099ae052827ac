SET client_min_messages = warning;
-- The order detail's credit figures and limits: the customer's limit
-- blocking and analysis service, the replicated credit history the
-- refresh procedure writes, the available credit kept on an item, and the
-- installments of the payment terms whose due dates the detail shows.

ALTER TABLE zavro_fin.cliente
  ADD COLUMN IF NOT EXISTS bloqueio_limite numeric,
  ADD COLUMN IF NOT EXISTS limite_credito numeric,
  ADD COLUMN IF NOT EXISTS limite_pedido numeric,
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar,
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar,
  ADD COLUMN IF NOT EXISTS forma_analise_credito numeric,
  ADD COLUMN IF NOT EXISTS id_tipo_analise_credito numeric;

ALTER TABLE zavro_ven.historico_limite_credito_rpl
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS valor_credito_total numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_financeiro numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_pedidos_pendentes numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_total numeric,
  ADD COLUMN IF NOT EXISTS valor_disponivel numeric,
  ADD COLUMN IF NOT EXISTS observacao_atualizacao varchar,
  ADD COLUMN IF NOT EXISTS situacao_atualizacao numeric;
CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_historico_limite_credito_rpl;
CREATE INDEX IF NOT EXISTS ix_historico_limite_credito_rpl_cliente
  ON zavro_ven.historico_limite_credito_rpl (codigo_cliente, data_atualizacao, id_historico_limite_credito);

ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS limite_credito_cliente numeric,
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric;

-- One row per installment: DIAS after the delivery date.
ALTER TABLE zavro_ven.parcela_condicao
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS numero_parcela numeric,
  ADD COLUMN IF NOT EXISTS dias numeric;
CREATE INDEX IF NOT EXISTS ix_parcela_condicao_condicao
  ON zavro_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela);
