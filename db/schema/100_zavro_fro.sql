SET client_min_messages = warning;
-- Tables of schema zavro_fro (fleet). Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

-- The fleet's equipment: vehicles of the load lists (ROMANEIO.CODIGO_VEICULO).
CREATE TABLE IF NOT EXISTS zavro_fro.equipamento (
  codigo_equipamento numeric NOT NULL,
  PRIMARY KEY (codigo_equipamento)
);
ALTER TABLE zavro_fro.equipamento
  ADD COLUMN IF NOT EXISTS descricao varchar;
