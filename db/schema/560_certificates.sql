-- The company's sales parameters the certificate and guide footers read
-- through the host's certificate form.
ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS imprime_dados_certificado numeric,
  ADD COLUMN IF NOT EXISTS soma_frete_nota numeric;
