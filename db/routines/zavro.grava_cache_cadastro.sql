SET client_min_messages = warning;
-- The registry answer cached for one tax id and state. Old rows go first
-- (stamped at or before midnight two days back), then the pair's row is
-- written: a new one, or the existing one replaced, stamped anew by the
-- table's default. No commit: the row belongs to the caller's transaction.

CREATE OR REPLACE FUNCTION zavro.grava_cache_cadastro(p_cnpj varchar, p_uf varchar, p_xml varchar)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  DELETE FROM zavro.cache_cadastro
   WHERE data <= date_trunc('day', localtimestamp(0) - interval '2 days');
  INSERT INTO zavro.cache_cadastro (cnpj, uf, xml)
  VALUES (p_cnpj, p_uf, p_xml)
  ON CONFLICT (cnpj, uf) DO UPDATE
     SET xml = excluded.xml,
         data = DEFAULT;
END
$$;

GRANT EXECUTE ON FUNCTION zavro.grava_cache_cadastro(varchar, varchar, varchar) TO zavro_user;
