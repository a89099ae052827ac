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

CREATE OR REPLACE FUNCTION zavro.sessao_atual() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED
AS $$
  SELECT pg_backend_pid()::text || '@' ||
         (SELECT extract(epoch FROM backend_start)::text
            FROM pg_stat_get_activity(pg_backend_pid()))
$$;
GRANT EXECUTE ON FUNCTION zavro.sessao_atual() TO zavro_user;

CREATE TABLE IF NOT EXISTS zavro.clausula_in (
  chave    numeric,
  numero   numeric,
  data     timestamp(0),
  caracter varchar,
  sessao   text NOT NULL DEFAULT zavro.sessao_atual()
);
CREATE INDEX IF NOT EXISTS clausula_in_sessao_chave ON zavro.clausula_in (sessao, chave);
ALTER TABLE zavro.clausula_in ENABLE ROW LEVEL SECURITY;
ALTER TABLE zavro.clausula_in FORCE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS clausula_in_da_sessao ON zavro.clausula_in;
CREATE POLICY clausula_in_da_sessao ON zavro.clausula_in
  USING (sessao = zavro.sessao_atual()) WITH CHECK (sessao = zavro.sessao_atual());
GRANT SELECT, INSERT, UPDATE, DELETE ON zavro.clausula_in TO zavro_user;

CREATE TABLE IF NOT EXISTS zavro.zavro_session (
  name    varchar,
  c_value varchar,
  n_value numeric,
  sessao  text NOT NULL DEFAULT zavro.sessao_atual()
);
CREATE INDEX IF NOT EXISTS zavro_session_sessao_name ON zavro.zavro_session (sessao, name);
ALTER TABLE zavro.zavro_session ENABLE ROW LEVEL SECURITY;
ALTER TABLE zavro.zavro_session FORCE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS zavro_session_da_sessao ON zavro.zavro_session;
CREATE POLICY zavro_session_da_sessao ON zavro.zavro_session
  USING (sessao = zavro.sessao_atual()) WITH CHECK (sessao = zavro.sessao_atual());
GRANT SELECT, INSERT, UPDATE, DELETE ON zavro.zavro_session TO zavro_user;

-- Rows of ended sessions are invisible but still stored; this removes them.
-- Run it from a periodic job or at will; it never touches a live session's rows.
CREATE OR REPLACE FUNCTION zavro.limpa_sessoes_encerradas() RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
AS $$
DECLARE
  vivas text[];
  n1 bigint;
  n2 bigint;
BEGIN
  SELECT array_agg(a.pid::text || '@' || extract(epoch FROM a.backend_start)::text)
    INTO vivas
    FROM pg_stat_get_activity(NULL) a
   WHERE a.pid IS NOT NULL AND a.backend_start IS NOT NULL;
  DELETE FROM zavro.clausula_in WHERE sessao <> ALL (coalesce(vivas, '{}'));
  GET DIAGNOSTICS n1 = ROW_COUNT;
  DELETE FROM zavro.zavro_session WHERE sessao <> ALL (coalesce(vivas, '{}'));
  GET DIAGNOSTICS n2 = ROW_COUNT;
  RETURN n1 + n2;
END
$$;
REVOKE ALL ON FUNCTION zavro.limpa_sessoes_encerradas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro.limpa_sessoes_encerradas() TO zavro_user;
