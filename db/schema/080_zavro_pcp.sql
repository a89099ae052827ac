SET client_min_messages = warning;
-- Tables and sequences of schema zavro_pcp. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_pcp.lote_entrada (
  id_lote_entrada numeric NOT NULL,
  PRIMARY KEY (id_lote_entrada)
);
ALTER TABLE zavro_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_sif varchar,
  ADD COLUMN IF NOT EXISTS data_producao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_validade timestamp(0),
  ADD COLUMN IF NOT EXISTS forma_movimentacao varchar,
  ADD COLUMN IF NOT EXISTS id_item_pedido_lote numeric,
  ADD COLUMN IF NOT EXISTS numero_documento numeric,
  ADD COLUMN IF NOT EXISTS peso numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
  ADD COLUMN IF NOT EXISTS tipo_documento varchar;

CREATE TABLE IF NOT EXISTS zavro_pcp.ordem_transferencia (

);
ALTER TABLE zavro_pcp.ordem_transferencia
  ADD COLUMN IF NOT EXISTS numero_pedido numeric,
  ADD COLUMN IF NOT EXISTS transf_sequencial_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_pcp.pallet (

);
ALTER TABLE zavro_pcp.pallet
  ADD COLUMN IF NOT EXISTS quantidade numeric;
