SET client_min_messages = warning;
-- Tables and sequences of schema zavro_pec. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_pec.destino_abate (
  id_destino_abate numeric NOT NULL,
  PRIMARY KEY (id_destino_abate)
);
ALTER TABLE zavro_pec.destino_abate
  ADD COLUMN IF NOT EXISTS descricao varchar;
