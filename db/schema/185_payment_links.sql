SET client_min_messages = warning;
-- Card-payment links: the integration configuration and log the link client
-- reads and writes, the order's card transaction history, and what the
-- pre-authorisation amount and the link notification need.

-- The API's bearer token is valid until a date and time.
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
       WHERE table_schema = 'zavro_mat' AND table_name = 'integracao_api' AND column_name = 'validade_token')
     <> 'timestamp without time zone' THEN
    -- A validity stored as a number meant nothing: the next call fetches a new token.
    ALTER TABLE zavro_mat.integracao_api ALTER COLUMN validade_token TYPE timestamp(0) USING NULL;
  END IF;
END $$;

-- One row per named resource (operation) of an API: its key, its path under
-- the API's address and the outcome of its last logged call.
CREATE SEQUENCE IF NOT EXISTS zavro_mat.sq_integracao_recurso;
ALTER TABLE zavro_mat.integracao_recurso
  ADD COLUMN IF NOT EXISTS id_integracao_recurso numeric DEFAULT nextval('zavro_mat.sq_integracao_recurso'),
  ADD COLUMN IF NOT EXISTS stored_procedure varchar,
  ADD COLUMN IF NOT EXISTS ponteiro_integracao timestamp(0),
  ADD COLUMN IF NOT EXISTS ultima_mensagem varchar;
CREATE UNIQUE INDEX IF NOT EXISTS integracao_recurso_id ON zavro_mat.integracao_recurso (id_integracao_recurso);

-- One row per logged call. The key of the logged object is text (for the
-- card operations, the order key).
ALTER TABLE zavro_mat.integracao_log
  ADD COLUMN IF NOT EXISTS timestamp_log timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS resolve_integracao numeric,
  ADD COLUMN IF NOT EXISTS id_resolve_integracao numeric,
  ADD COLUMN IF NOT EXISTS json_envio varchar,
  ADD COLUMN IF NOT EXISTS json_retorno varchar,
  ADD COLUMN IF NOT EXISTS mensagem_retorno varchar;
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
       WHERE table_schema = 'zavro_mat' AND table_name = 'integracao_log' AND column_name = 'chave')
     <> 'character varying' THEN
    ALTER TABLE zavro_mat.integracao_log ALTER COLUMN chave TYPE varchar USING chave::varchar;
  END IF;
END $$;
-- The link client looks up the last calls of one order and resource.
CREATE INDEX IF NOT EXISTS integracao_log_chave ON zavro_mat.integracao_log (chave, id_integracao_recurso);

-- The order's card transaction history, one row per applied answer.
ALTER TABLE zavro_ven.historico_transacao_cartao
  ADD COLUMN IF NOT EXISTS id_historico_transacao_cartao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS operacao varchar,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_evento timestamp(0),
  ADD COLUMN IF NOT EXISTS vigencia_autorizacao timestamp(0),
  ADD COLUMN IF NOT EXISTS status numeric,
  ADD COLUMN IF NOT EXISTS bandeira varchar,
  ADD COLUMN IF NOT EXISTS codigo_autorizacao varchar,
  ADD COLUMN IF NOT EXISTS link_preautorizacao varchar,
  ADD COLUMN IF NOT EXISTS motivo varchar;
CREATE UNIQUE INDEX IF NOT EXISTS historico_transacao_cartao_id
  ON zavro_ven.historico_transacao_cartao (id_historico_transacao_cartao);
CREATE INDEX IF NOT EXISTS historico_transacao_cartao_pedido
  ON zavro_ven.historico_transacao_cartao (sequencial_pedido);

-- Meanings of the card operator's answer codes, shown with the history.
ALTER TABLE zavro_ven.motivo_autorizacao_pagamento
  ADD COLUMN IF NOT EXISTS codigo_resposta varchar,
  ADD COLUMN IF NOT EXISTS significado varchar;

-- The invoiced amount of an order: its receivable titles.
ALTER TABLE zavro_fin.relacionamento_titulo_receber
  ADD COLUMN IF NOT EXISTS sequencial_titulo_receber numeric;
ALTER TABLE zavro_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS valor numeric;

-- Item packaging ('L' weighed loose at expedition) and the share above the
-- order's value that a card pre-authorisation covers (per company, copied to
-- the order when its link is requested).
ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS embalagem varchar;
ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS perc_pre_autorizacao numeric;
ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS perc_pre_autorizacao numeric;

-- Notifications that a payment link was issued for an order.
CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_notificacao_link_pgto;
CREATE TABLE IF NOT EXISTS zavro_ven.notificacao_link_pgto (
  id_notificacao_link_pgto numeric NOT NULL,
  PRIMARY KEY (id_notificacao_link_pgto)
);
ALTER TABLE zavro_ven.notificacao_link_pgto
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS url_link varchar,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario varchar;
