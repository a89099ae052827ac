SET client_min_messages = warning;
-- ZAVRO_FRO.DESCRICAO_EQUIPAMENTO: the description of a fleet equipment (the
-- vehicle of a load list); NULL for a code that names none.

CREATE OR REPLACE FUNCTION zavro_fro.descricao_equipamento(p_codigo_equipamento numeric)
  RETURNS varchar
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT e.descricao FROM zavro_fro.equipamento e WHERE e.codigo_equipamento = p_codigo_equipamento
$$;

REVOKE ALL ON FUNCTION zavro_fro.descricao_equipamento(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_fro.descricao_equipamento(numeric) TO zavro_user;
