SET client_min_messages = warning;
-- ZAVRO.PKG_RPL: the replication mode brackets updates that come from another
-- system (a payment provider's answer, the cut bookkeeping) rather than from
-- a user's edit. The mode is a setting of the session, so it never leaks to
-- another connection; it is undone with the transaction that set it.
-- Neither routine commits.

CREATE OR REPLACE FUNCTION zavro.pkg_rpl__enable_replication_mode() RETURNS void
  LANGUAGE sql VOLATILE
AS $$ SELECT set_config('zavro.modo_replicacao', '1', false); $$;

CREATE OR REPLACE FUNCTION zavro.pkg_rpl__disable_replication_mode() RETURNS void
  LANGUAGE sql VOLATILE
AS $$ SELECT set_config('zavro.modo_replicacao', '0', false); $$;

GRANT EXECUTE ON FUNCTION zavro.pkg_rpl__enable_replication_mode() TO zavro_user;
GRANT EXECUTE ON FUNCTION zavro.pkg_rpl__disable_replication_mode() TO zavro_user;
