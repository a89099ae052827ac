SET client_min_messages = warning;
-- ZAVRO_FIN.PKG_FINANCEIRO: due dates.

-- VENCIMENTO_PRORROGADO: the first business day on or after p_data, its time
-- of day kept; Saturdays and Sundays are not business days. NULL for a NULL
-- date. The company is the one whose calendar applies; the schema keeps no
-- holiday calendar, so every company counts weekdays alone.
CREATE OR REPLACE FUNCTION zavro_fin.pkg_financeiro__vencimento_prorrogado(
    p_codigo_empresa numeric,
    p_data timestamp) RETURNS timestamp(0)
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
  v_data timestamp(0) := p_data;
BEGIN
  IF v_data IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE extract(isodow FROM v_data) IN (6, 7) LOOP
    v_data := v_data + interval '1 day';
  END LOOP;
  RETURN v_data;
END
$$;
