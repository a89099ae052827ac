SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_NOTA_SAIDA: the outbound invoices of a company.

-- DATA_FATURAMENTO: the day the company is invoicing on, that of its latest
-- outbound invoice; NULL for a company that has issued none (or no company).
-- Reads only.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_nota_saida__data_faturamento(
    p_codigo_empresa numeric) RETURNS timestamp(0)
  LANGUAGE sql STABLE SET search_path = pg_catalog
AS $$
  SELECT date_trunc('day', max(n.data_emissao))::timestamp(0)
    FROM zavro_mat.nota_saida n
   WHERE n.codigo_empresa = p_codigo_empresa
$$;

REVOKE ALL ON FUNCTION zavro_ven.pkg_nota_saida__data_faturamento(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zavro_ven.pkg_nota_saida__data_faturamento(numeric) TO zavro_user;
