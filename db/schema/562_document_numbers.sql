SET client_min_messages = warning;
-- The last number taken for each kind of sanitary certificate ("C") or
-- transit guide ("G"). A number is taken here, not read back from the
-- production lots a document marked: a document that marks no lot still
-- uses its number, and the next print must not take it again.
CREATE TABLE IF NOT EXISTS zavro_pcp.numero_documento_certificado (
  tipo_documento varchar NOT NULL,
  PRIMARY KEY (tipo_documento)
);
ALTER TABLE zavro_pcp.numero_documento_certificado
  ADD COLUMN IF NOT EXISTS ultimo_numero numeric NOT NULL DEFAULT 0;
