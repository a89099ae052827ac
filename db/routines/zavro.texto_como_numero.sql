SET client_min_messages = warning;
-- ZAVRO.TEXTO_COMO_NUMERO: the number a typed text stands for, to compare it
-- with a number column as numbers ("01" finds code 1, "900" sorts below
-- "1000"), as the server the ERP was written for converted a text compared
-- with a number. Blanks around it are ignored; the decimal mark is "." or ",".
-- NULL for NULL and for a text that is no number, so such a text finds
-- nothing (where that server stopped the statement with an error).
-- Immutable and inlined: compared with a bound text, it is worked out once
-- and the column's index still serves.

CREATE OR REPLACE FUNCTION zavro.texto_como_numero(p_texto text)
  RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN btrim(p_texto) ~ '^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$'
              THEN replace(btrim(p_texto), ',', '.')::numeric END
$$;

GRANT EXECUTE ON FUNCTION zavro.texto_como_numero(text) TO zavro_user;
