SET client_min_messages = warning;
-- The plants' inspection registration numbers that the Lustrek and Dravoni
-- transit guides print in their footers, settings of the installation.
ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS sif_planta_lustrek varchar,
  ADD COLUMN IF NOT EXISTS sif_planta_dravoni varchar;
