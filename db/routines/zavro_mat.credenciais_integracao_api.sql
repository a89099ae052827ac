SET client_min_messages = warning;
-- The payment API's password and bearer token, for the integration layer that
-- sends them. An ERP user's SELECT does not read the columns (190_grants.sql):
-- these routines, run as zavro_rotina, are their only way out to the client.
-- The layer still writes a fresh token with a plain UPDATE.
CREATE OR REPLACE FUNCTION zavro_mat.senha_integracao_api(p_id_integracao_api numeric) RETURNS varchar
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT a.senha FROM zavro_mat.integracao_api a WHERE a.id_integracao_api = p_id_integracao_api
$$;
ALTER FUNCTION zavro_mat.senha_integracao_api(numeric) OWNER TO zavro_rotina;
REVOKE ALL ON FUNCTION zavro_mat.senha_integracao_api(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_mat.senha_integracao_api(numeric) TO zavro_user;

CREATE OR REPLACE FUNCTION zavro_mat.token_integracao_api(p_id_integracao_api numeric) RETURNS varchar
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog
AS $$
  SELECT a.token FROM zavro_mat.integracao_api a WHERE a.id_integracao_api = p_id_integracao_api
$$;
ALTER FUNCTION zavro_mat.token_integracao_api(numeric) OWNER TO zavro_rotina;
REVOKE ALL ON FUNCTION zavro_mat.token_integracao_api(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_mat.token_integracao_api(numeric) TO zavro_user;
