SET client_min_messages = warning;
-- The e-invoice gateway's password of a company, for the registry lookup that
-- sends it. An ERP user's SELECT does not read the column (190_grants.sql):
-- this routine, run as zavro_rotina, is its only way out to the client.
CREATE OR REPLACE FUNCTION zavro_nfe.senha_edoc(p_codigo_empresa numeric) RETURNS varchar
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT p.edoc_senha FROM zavro_nfe.parametros p WHERE p.codigo_empresa = p_codigo_empresa
$$;
ALTER FUNCTION zavro_nfe.senha_edoc(numeric) OWNER TO zavro_rotina;
REVOKE ALL ON FUNCTION zavro_nfe.senha_edoc(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_nfe.senha_edoc(numeric) TO zavro_user;
