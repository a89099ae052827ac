SET client_min_messages = warning;
-- ZAVRO.SO_NUMERO: the digits of a text, in order; NULL when there are none.

CREATE OR REPLACE FUNCTION zavro.so_numero(p_texto varchar)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$ SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $$;

GRANT EXECUTE ON FUNCTION zavro.so_numero(varchar) TO zavro_user;
