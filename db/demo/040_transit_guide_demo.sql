-- Demo: the plants' inspection registration numbers of the Lustrek and
-- Dravoni transit guides. Re-runnable: only values still unset are written.
SET client_min_messages = warning;

UPDATE zavro.config_zavro SET sif_planta_lustrek = '2875' WHERE sif_planta_lustrek IS NULL;
UPDATE zavro.config_zavro SET sif_planta_dravoni = '3461' WHERE sif_planta_dravoni IS NULL;
