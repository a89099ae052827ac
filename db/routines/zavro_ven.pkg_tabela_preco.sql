SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_TABELA_PRECO: price-table reads of the batch price release.

-- PRECO_MINIMO: the lowest price at which the product sells through the
-- table without a release, for a client, a payment term and a day: the
-- table's price of the product with its permitted discount, plus the term's
-- surcharge and less the term's discount limit, each rounded to the term's
-- decimals (zavro_ven.pkg_item_pedido__preco_minimo). No quantity is
-- negotiated here, so a table priced by quantity sold gives its first step.
-- A price item bound to the term wins over another. NULL when the table does
-- not list the product, and for a table of another company than p_empresa
-- when the company's price tables are its own (tabela_preco_descentralizada
-- = 1). The client, day, product line, sales region and representative are
-- taken so that callers pass the whole sale; the tables of this schema price
-- none of them apart.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_tabela_preco__preco_minimo(
    p_sequencial_tabela_preco       numeric,
    p_sequencial_produto            numeric,
    p_codigo_empresa                numeric,
    p_codigo_cliente                numeric,
    p_sequencial_condicao_pagamento numeric,
    p_data                          timestamp,
    p_sequencial_linha              numeric,
    p_sequencial_regiao_venda       numeric,
    p_codigo_representante          numeric DEFAULT NULL) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT zavro_ven.pkg_item_pedido__preco_minimo(
           p_sequencial_tabela_preco, p_sequencial_produto,
           NULLIF(p_sequencial_condicao_pagamento, 0), 0)
   WHERE NOT EXISTS (SELECT 1
                       FROM zavro_ven.tabela_preco t
                       JOIN zavro_ven.parametros pa ON pa.codigo_empresa = p_codigo_empresa
                      WHERE t.sequencial_tabela_preco = p_sequencial_tabela_preco
                        AND COALESCE(pa.tabela_preco_descentralizada, 0) = 1
                        AND t.codigo_empresa IS DISTINCT FROM p_codigo_empresa)
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_tabela_preco__preco_minimo(
  numeric, numeric, numeric, numeric, numeric, timestamp, numeric, numeric, numeric) TO zavro_user;
