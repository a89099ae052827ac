SET client_min_messages = warning;
-- ZAVRO_FIN.PKG_ESPECIE_COBRANCA: payment kinds.

-- ESPECIE_COBRANCA_PERMITIDA: 1 when the payment kind may be used with the
-- payment terms, 0 otherwise (either one unknown or NULL). The schema keeps
-- no restriction of kinds by terms, so every registered kind is allowed with
-- every registered set of terms.
CREATE OR REPLACE FUNCTION zavro_fin.pkg_especie_cobranca__especie_cobranca_permitida(
    p_id_especie_cobranca numeric,
    p_sequencial_condicao_pagamento numeric) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM zavro_fin.especie_cobranca e
                            WHERE e.id_especie_cobranca = p_id_especie_cobranca)
               AND EXISTS (SELECT 1 FROM zavro_ven.condicao_pagamento c
                            WHERE c.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
              THEN 1 ELSE 0 END::numeric
$$;
