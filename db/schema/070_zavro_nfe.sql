SET client_min_messages = warning;
-- Tables and sequences of schema zavro_nfe. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_nfe.nota_fiscal (
  id_nota_fiscal numeric NOT NULL,
  PRIMARY KEY (id_nota_fiscal)
);
ALTER TABLE zavro_nfe.nota_fiscal
  ADD COLUMN IF NOT EXISTS sequencial_nota numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS sit_nfe varchar,
  ADD COLUMN IF NOT EXISTS sit_pedido varchar,
  ADD COLUMN IF NOT EXISTS tipo_documento varchar;

CREATE TABLE IF NOT EXISTS zavro_nfe.parametros (
  codigo_empresa numeric NOT NULL,
  PRIMARY KEY (codigo_empresa)
);
ALTER TABLE zavro_nfe.parametros
  ADD COLUMN IF NOT EXISTS edoc_grupo varchar,
  ADD COLUMN IF NOT EXISTS edoc_host varchar,
  ADD COLUMN IF NOT EXISTS edoc_porta varchar,
  ADD COLUMN IF NOT EXISTS edoc_senha varchar,
  ADD COLUMN IF NOT EXISTS edoc_usuario varchar;
