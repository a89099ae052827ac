SET client_min_messages = warning;
-- Running the server jobs of zavro.job at once, in the caller's transaction:
-- the job's routine runs and the job's last run is stamped. A missing job, a
-- job whose routine is gone and a routine that fails all raise, so the caller
-- learns that nothing was done.

CREATE OR REPLACE FUNCTION zavro.pkg_job__executa(p_job numeric) RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_rotina regprocedure;
BEGIN
  -- the row lock keeps two runs of one job apart
  SELECT j.rotina INTO v_rotina FROM zavro.job j WHERE j.job = p_job FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'P0002', MESSAGE = format('Job %s não cadastrado.', p_job);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_proc f WHERE f.oid = v_rotina AND f.pronargs = 0 AND f.prokind = 'f') THEN
    RAISE EXCEPTION USING ERRCODE = 'P0002',
      MESSAGE = format('A rotina do job %s não existe mais ou pede argumentos.', p_job);
  END IF;
  EXECUTE format('SELECT %s()', v_rotina::oid::regproc);
  UPDATE zavro.job SET last_date = localtimestamp(0) WHERE job = p_job;
END
$$;

-- The first job (lowest number) whose text holds p_texto, without regard to case.
CREATE OR REPLACE FUNCTION zavro.pkg_job__executa_primeiro(p_texto text) RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  v_job numeric;
BEGIN
  SELECT j.job INTO v_job FROM zavro.job j
   WHERE strpos(upper(j.what), upper(p_texto)) > 0
   ORDER BY j.job LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION USING ERRCODE = 'P0002', MESSAGE = format('Nenhum job cadastrado executa %s.', p_texto);
  END IF;
  PERFORM zavro.pkg_job__executa(v_job);
END
$$;

GRANT EXECUTE ON FUNCTION zavro.pkg_job__executa(numeric) TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro.pkg_job__executa_primeiro(text) TO zavro_user;
