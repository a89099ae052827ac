SET client_min_messages = warning;
-- ZAVRO_FIN.PKG_CLIENTE: customer data as each company wants it shown.

-- RETORNA_NOME_CLIENTE: the customer's company name ("razão social") for a
-- company whose TIPO_NOME_CLIENTE is "R", its trade name for any other
-- company; NULL for an unknown customer. The order list calls it for every
-- listed row: it carries no SET clause (which would cost more than its two
-- look-ups) and names every object with its schema instead.
CREATE OR REPLACE FUNCTION zavro_fin.pkg_cliente__retorna_nome_cliente(
    p_codigo_cliente numeric,
    p_codigo_empresa numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  v_tipo_nome varchar;
  v_nome      varchar;
BEGIN
  SELECT e.tipo_nome_cliente INTO v_tipo_nome
    FROM zavro_fis.empresa e
   WHERE e.codigo_empresa = p_codigo_empresa;
  SELECT CASE WHEN v_tipo_nome = 'R' THEN c.razao_social ELSE c.nome_fantazia END INTO v_nome
    FROM zavro_fin.cliente c
   WHERE c.codigo_cliente = p_codigo_cliente;
  RETURN v_nome;
END
$$;
