-- Demo: the vehicles of the demo load lists, as the certificates name them
-- ("CAMINHAO BAU REFRIGERADO PLACA: MMA1A23").
-- Re-runnable: fixed keys, upserts, updates only of values still unset.
SET client_min_messages = warning;

INSERT INTO zavro_fro.equipamento (codigo_equipamento, descricao) VALUES
  (1, 'CAMINHAO BAU REFRIGERADO'), (2, 'CARRETA FRIGORIFICA')
ON CONFLICT DO NOTHING;

UPDATE zavro_ven.romaneio SET codigo_veiculo = 1 WHERE sequencial_romaneio = 1 AND codigo_veiculo IS NULL;
UPDATE zavro_ven.romaneio SET codigo_veiculo = 2 WHERE sequencial_romaneio = 2 AND codigo_veiculo IS NULL;
