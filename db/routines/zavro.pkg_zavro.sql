SET client_min_messages = warning;
-- ZAVRO.PKG_ZAVRO: the current company of the session. It lives in a session
-- setting, so each connection has its own and a new connection starts without
-- one (GET_EMPRESA then returns NULL until SET_EMPRESA is called).

CREATE OR REPLACE FUNCTION zavro.pkg_zavro__get_empresa() RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('zavro.empresa', true), '')::numeric $$;

CREATE OR REPLACE FUNCTION zavro.pkg_zavro__set_empresa(p_empresa numeric) RETURNS void
  LANGUAGE sql VOLATILE
AS $$ SELECT set_config('zavro.empresa', coalesce(p_empresa::text, ''), false); $$;

GRANT EXECUTE ON FUNCTION zavro.pkg_zavro__get_empresa() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro.pkg_zavro__set_empresa(numeric) TO zavro_user;
