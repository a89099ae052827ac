SET client_min_messages = warning;
-- ZAVRO.PKG_ZAVRO rights of the screen being worked on: get_NO_INSERT,
-- get_NO_UPDATE and get_NO_DELETE (1 = denied). Whoever opens a screen (the
-- menu of the host) sets them for the session with set_direitos_tela; a
-- session that set nothing reads NULL, which the screens take as allowed.
-- Kept in session settings, so each connection has its own.

CREATE OR REPLACE FUNCTION zavro.pkg_zavro__get_no_insert() RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('zavro.no_insert', true), '')::numeric $$;

CREATE OR REPLACE FUNCTION zavro.pkg_zavro__get_no_update() RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('zavro.no_update', true), '')::numeric $$;

CREATE OR REPLACE FUNCTION zavro.pkg_zavro__get_no_delete() RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('zavro.no_delete', true), '')::numeric $$;

CREATE OR REPLACE FUNCTION zavro.pkg_zavro__set_direitos_tela(p_no_insert numeric, p_no_update numeric,
                                                               p_no_delete numeric) RETURNS void
  LANGUAGE sql VOLATILE
AS $$
  SELECT set_config('zavro.no_insert', coalesce(p_no_insert::text, ''), false),
         set_config('zavro.no_update', coalesce(p_no_update::text, ''), false),
         set_config('zavro.no_delete', coalesce(p_no_delete::text, ''), false);
$$;

GRANT EXECUTE ON FUNCTION zavro.pkg_zavro__get_no_insert() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro.pkg_zavro__get_no_update() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro.pkg_zavro__get_no_delete() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro.pkg_zavro__set_direitos_tela(numeric, numeric, numeric) TO zavro_user;
