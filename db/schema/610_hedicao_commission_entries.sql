SET client_min_messages = warning;
-- The agent's current-account entries as the order detail's commission tab
-- lists them: per order, by commission kind, with their base, rate, value and
-- the release that paid them.

ALTER TABLE zavro_fin.conta_corrente_agente
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_especie_comissao numeric,
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS operacao varchar,
  ADD COLUMN IF NOT EXISTS documento varchar,
  ADD COLUMN IF NOT EXISTS sequencial_titulo_liberacao numeric,
  ADD COLUMN IF NOT EXISTS valor_base numeric,
  ADD COLUMN IF NOT EXISTS aliquota_comissao numeric,
  ADD COLUMN IF NOT EXISTS valor numeric;

CREATE INDEX IF NOT EXISTS conta_corrente_agente_pedido ON zavro_fin.conta_corrente_agente (sequencial_pedido);
