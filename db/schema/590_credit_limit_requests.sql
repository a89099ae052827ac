SET client_min_messages = warning;
-- Credit limit change requests: one row per request a user files for a
-- client (the credit analysis elsewhere in the ERP evaluates it), and the
-- client's own limits that the request editor shows beside it.

ALTER TABLE zavro_fin.limite_solicitacao
  ADD COLUMN IF NOT EXISTS id_limite_solicitacao numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS valor_solicitado numeric,
  ADD COLUMN IF NOT EXISTS motivo varchar(128),
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS origem varchar,
  ADD COLUMN IF NOT EXISTS data_situacao timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_anterior numeric,
  ADD COLUMN IF NOT EXISTS valor_aprovado numeric,
  ADD COLUMN IF NOT EXISTS valor_recomendado numeric,
  ADD COLUMN IF NOT EXISTS observacao varchar,
  ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric,
  ADD COLUMN IF NOT EXISTS situacao_aprovada varchar,
  ADD COLUMN IF NOT EXISTS data_aprovacao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_aprovacao varchar;

DO $$ BEGIN
  ALTER TABLE zavro_fin.limite_solicitacao
    ADD CONSTRAINT limite_solicitacao_pkey PRIMARY KEY (id_limite_solicitacao);
EXCEPTION WHEN duplicate_object OR duplicate_table OR invalid_table_definition THEN NULL;
END $$;

-- The list reads a period of requests, of one client or of all.
CREATE INDEX IF NOT EXISTS limite_solicitacao_data
    ON zavro_fin.limite_solicitacao (data, codigo_cliente);

-- The client's credit limit and its limit per order.
ALTER TABLE zavro_fin.cliente
  ADD COLUMN IF NOT EXISTS limite_credito numeric,
  ADD COLUMN IF NOT EXISTS limite_pedido numeric;
