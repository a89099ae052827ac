SET client_min_messages = warning;
-- ZAVRO.SET_NLS_PARAMETERS: the session's national settings for Brazilian
-- Portuguese, called by every connection the libraries open themselves.
--
-- Only what reaches the libraries is set, for the rest of the session:
-- - DateStyle 'ISO, DMY': dates typed as text ("25/12/2026") are read day
--   first, as the plant writes them; results keep the ISO text form the data
--   kit reads whatever the display format.
-- - client_encoding 'UTF8': the kits hold text as UTF-8, so accented names and
--   messages arrive intact even on a machine whose client asks for another
--   encoding.
-- Numbers and dates are shown by the kits, never formatted by the server, so
-- the numeric and monetary conventions are left alone (they would also need
-- the pt_BR locale on the server); the sort order is the database's collation
-- and cannot change per session.
CREATE OR REPLACE FUNCTION zavro.set_nls_parameters() RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM pg_catalog.set_config('DateStyle', 'ISO, DMY', false);
  PERFORM pg_catalog.set_config('client_encoding', 'UTF8', false);
END
$$;
REVOKE ALL ON FUNCTION zavro.set_nls_parameters() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro.set_nls_parameters() TO zavro_user;
