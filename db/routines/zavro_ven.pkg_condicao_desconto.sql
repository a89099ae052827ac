SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_CONDICAO_DESCONTO: the discount conditions of an order.
--
-- The condition of a kind that applies to the order's company,
-- representative, customer, payment kind and terms is the one naming the
-- most of them (a null key matches any); among equals the lowest id. Without
-- one every answer is 0.

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__condicao(
    p_tipo varchar, p_codigo_empresa numeric, p_codigo_representante numeric, p_codigo_cliente numeric,
    p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric,
    OUT desconto numeric, OUT desconto_ate numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE((SELECT c.desconto FROM zavro_ven.condicao_desconto c
                    WHERE c.tipo_desconto = p_tipo
                      AND (c.codigo_empresa IS NULL OR c.codigo_empresa = p_codigo_empresa)
                      AND (c.codigo_representante IS NULL OR c.codigo_representante = p_codigo_representante)
                      AND (c.codigo_cliente IS NULL OR c.codigo_cliente = p_codigo_cliente)
                      AND (c.id_especie_cobranca IS NULL OR c.id_especie_cobranca = p_id_especie_cobranca)
                      AND (c.sequencial_condicao_pagamento IS NULL
                           OR c.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
                    ORDER BY (c.codigo_empresa IS NOT NULL)::int + (c.codigo_representante IS NOT NULL)::int
                             + (c.codigo_cliente IS NOT NULL)::int + (c.id_especie_cobranca IS NOT NULL)::int
                             + (c.sequencial_condicao_pagamento IS NOT NULL)::int DESC,
                             c.id_condicao_desconto
                    LIMIT 1), 0),
         COALESCE((SELECT c.desconto_ate FROM zavro_ven.condicao_desconto c
                    WHERE c.tipo_desconto = p_tipo
                      AND (c.codigo_empresa IS NULL OR c.codigo_empresa = p_codigo_empresa)
                      AND (c.codigo_representante IS NULL OR c.codigo_representante = p_codigo_representante)
                      AND (c.codigo_cliente IS NULL OR c.codigo_cliente = p_codigo_cliente)
                      AND (c.id_especie_cobranca IS NULL OR c.id_especie_cobranca = p_id_especie_cobranca)
                      AND (c.sequencial_condicao_pagamento IS NULL
                           OR c.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
                    ORDER BY (c.codigo_empresa IS NOT NULL)::int + (c.codigo_representante IS NOT NULL)::int
                             + (c.codigo_cliente IS NOT NULL)::int + (c.id_especie_cobranca IS NOT NULL)::int
                             + (c.sequencial_condicao_pagamento IS NOT NULL)::int DESC,
                             c.id_condicao_desconto
                    LIMIT 1), 0)
$$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__desconto_promocional(
    p_empresa numeric, p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT desconto FROM zavro_ven.pkg_condicao_desconto__condicao('P', p_empresa, p_representante, p_cliente,
                                                                      p_especie, p_condicao) $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__desconto_promocional_ate(
    p_empresa numeric, p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT desconto_ate FROM zavro_ven.pkg_condicao_desconto__condicao('P', p_empresa, p_representante, p_cliente,
                                                                          p_especie, p_condicao) $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__desconto_especial(
    p_empresa numeric, p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT desconto FROM zavro_ven.pkg_condicao_desconto__condicao('E', p_empresa, p_representante, p_cliente,
                                                                      p_especie, p_condicao) $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__desconto_especial_ate(
    p_empresa numeric, p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT desconto_ate FROM zavro_ven.pkg_condicao_desconto__condicao('E', p_empresa, p_representante, p_cliente,
                                                                          p_especie, p_condicao) $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__desconto_financeiro(
    p_empresa numeric, p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT desconto FROM zavro_ven.pkg_condicao_desconto__condicao('F', p_empresa, p_representante, p_cliente,
                                                                      p_especie, p_condicao) $$;

CREATE OR REPLACE FUNCTION zavro_ven.pkg_condicao_desconto__desconto_financeiro_ate(
    p_empresa numeric, p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT desconto_ate FROM zavro_ven.pkg_condicao_desconto__condicao('F', p_empresa, p_representante, p_cliente,
                                                                          p_especie, p_condicao) $$;
