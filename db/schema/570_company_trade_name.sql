SET client_min_messages = warning;
-- The company's trade name, printed by the certificate and guide layouts
-- through the host's items query (NOME_FANTASIA).
ALTER TABLE zavro_fis.empresa
  ADD COLUMN IF NOT EXISTS nome_fantasia varchar;
