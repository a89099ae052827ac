SET client_min_messages = warning;
-- The load list builder: the commission type that tells a Marchant
-- representative, the entity's street address shown as the delivery place,
-- who put an order on a load list and when, and a load list born unsent.

ALTER TABLE zavro_fin.tipo_comissao
  ADD COLUMN IF NOT EXISTS id_tipo_comissao numeric,
  ADD COLUMN IF NOT EXISTS composicao varchar;

ALTER TABLE zavro_fin.representante
  ADD COLUMN IF NOT EXISTS id_tipo_comissao numeric;

ALTER TABLE zavro_ven.entidade
  ADD COLUMN IF NOT EXISTS endereco varchar,
  ADD COLUMN IF NOT EXISTS numero varchar,
  ADD COLUMN IF NOT EXISTS bairro varchar;

ALTER TABLE zavro_fin.local_entrega
  ADD COLUMN IF NOT EXISTS numero_local_entrega varchar;

ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS usuario_inclusao_romaneio varchar,
  ADD COLUMN IF NOT EXISTS data_inclusao_romaneio timestamp(0);

ALTER TABLE zavro_ven.item_romaneio
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric;

ALTER TABLE zavro_ven.romaneio ALTER COLUMN expedido SET DEFAULT 0;
