SET client_min_messages = warning;
-- Session-private tables: ZAVRO.CLAUSULA_IN (key lists passed between screens
-- and filters) and ZAVRO.ZAVRO_SESSION (the host's connection parameters,
-- password included). Every row carries the identity of the database session
-- that wrote it and row-level security shows a session only its own rows, so
-- one user never reads or deletes another's lists or parameters. A session is
-- identified by its backend pid together with the instant the backend
-- started: a pid comes back after a session ends, the pair never does, so rows
-- left behind by an ended session are never seen again. The identity comes
-- from the server's own activity record, not from anything the client can set.

-- The activity record shows a backend's start only to its own user: the
-- session runs as the application role, not as its login, so the record is
-- read as zavro_rotina, which may read every session's.
GRANT pg_read_all_stats TO zavro_rotina;
CREATE OR REPLACE FUNCTION zavro.sessao_atual() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT pg_backend_pid()::text || '@' ||
         (SELECT extract(epoch FROM backend_start)::text
            FROM pg_stat_get_activity(pg_backend_pid()))
$$;
ALTER FUNCTION zavro.sessao_atual() OWNER TO zavro_rotina;
GRANT EXECUTE ON FUNCTION zavro.sessao_atual() TO zavro_user;

-- Makes a table session-private: the hidden column sessao, filled with the
-- writer's identity, and a forced row-level policy that shows and accepts
-- only the current session's rows. Used by the schema scripts only.
CREATE OR REPLACE FUNCTION zavro.torna_privada_da_sessao(tabela regclass) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  politica text := (SELECT relname FROM pg_class WHERE oid = tabela) || '_da_sessao';
BEGIN
  EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS sessao text NOT NULL DEFAULT zavro.sessao_atual()', tabela);
  EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', tabela);
  EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', tabela);
  EXECUTE format('DROP POLICY IF EXISTS %I ON %s', politica, tabela);
  EXECUTE format('CREATE POLICY %I ON %s USING (sessao = zavro.sessao_atual()) '
                 'WITH CHECK (sessao = zavro.sessao_atual())', politica, tabela);
END
$$;
REVOKE ALL ON FUNCTION zavro.torna_privada_da_sessao(regclass) FROM PUBLIC;

CREATE TABLE IF NOT EXISTS zavro.clausula_in (
  chave    numeric,
  numero   numeric,
  data     timestamp(0),
  caracter varchar,
  sessao   text NOT NULL DEFAULT zavro.sessao_atual()
);
CREATE INDEX IF NOT EXISTS clausula_in_sessao_chave ON zavro.clausula_in (sessao, chave);
SELECT zavro.torna_privada_da_sessao('zavro.clausula_in');
GRANT SELECT, INSERT, UPDATE, DELETE ON zavro.clausula_in TO zavro_user;

CREATE TABLE IF NOT EXISTS zavro.zavro_session (
  name    varchar,
  c_value varchar,
  n_value numeric,
  sessao  text NOT NULL DEFAULT zavro.sessao_atual()
);
CREATE INDEX IF NOT EXISTS zavro_session_sessao_name ON zavro.zavro_session (sessao, name);
SELECT zavro.torna_privada_da_sessao('zavro.zavro_session');
GRANT SELECT, INSERT, UPDATE, DELETE ON zavro.zavro_session TO zavro_user;

-- Rows of ended sessions are invisible but still stored; this removes them
-- from every session-private table: each table of the ERP schemas with the
-- hidden column sessao under forced row-level security (these two and those
-- later files add, such as ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO), so a new
-- one is cleared without touching this function. Run it from a periodic job
-- or at will; it never touches a live session's rows. Returns the rows removed.
CREATE OR REPLACE FUNCTION zavro.limpa_sessoes_encerradas() RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  vivas text[];
  tabela regclass;
  n bigint;
  total bigint := 0;
BEGIN
  SELECT coalesce(array_agg(a.pid::text || '@' || extract(epoch FROM a.backend_start)::text), '{}')
    INTO vivas
    FROM pg_stat_get_activity(NULL) a
   WHERE a.pid IS NOT NULL AND a.backend_start IS NOT NULL;
  FOR tabela IN
    SELECT c.oid::regclass
      FROM pg_class c
      JOIN pg_namespace ns ON ns.oid = c.relnamespace
      JOIN pg_attribute at ON at.attrelid = c.oid
     WHERE ns.nspname LIKE 'zavro%' AND c.relkind = 'r' AND c.relforcerowsecurity
       AND at.attname = 'sessao' AND at.atttypid = 'text'::regtype AND NOT at.attisdropped
     ORDER BY 1
  LOOP
    EXECUTE format('DELETE FROM %s WHERE sessao <> ALL ($1)', tabela) USING vivas;
    GET DIAGNOSTICS n = ROW_COUNT;
    total := total + n;
  END LOOP;
  RETURN total;
END
$$;
REVOKE ALL ON FUNCTION zavro.limpa_sessoes_encerradas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro.limpa_sessoes_encerradas() TO zavro_user;
