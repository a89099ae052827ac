SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_TABELA_PRECO: price-table reads of the batch price release
-- and of the order entry.

-- SITUACAO: the situation of a price table's latest occurrence ('B': the
-- table is blocked), null while it has none. A table is named by its own key
-- everywhere it is judged (the header's price-table entry, the item's own
-- table, the header's save): its number alone is shared by the tables of
-- other companies.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_tabela_preco__situacao(p_sequencial_tabela_preco numeric)
  RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT o.situacao
    FROM zavro_ven.ocorrencia_tabela_preco o
   WHERE o.sequencial_tabela_preco = p_sequencial_tabela_preco
   ORDER BY o.data DESC NULLS LAST
   LIMIT 1
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_tabela_preco__situacao(numeric) TO zavro_user;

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

-- PPL_TABELA_PRECO: the price rule of one product under one sale, one row
-- when the table lists the product and none otherwise. The minimum price is
-- the one of the negotiated quantity (zavro_ven.pkg_item_pedido__preco_minimo);
-- the table's own minimum is that of no quantity. A release for the sale's
-- client, representative, table, product and company, valid on the day and
-- bound to the item or to none, gives PRECO_LIBERADO (the item's first).
-- This schema keeps no agreement, promotion, base-table, FIFO or maximum
-- prices: those columns read 0 (no maximum).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_tabela_preco__ppl_tabela_preco(
    p_seq_tabela_preco        numeric,
    p_seq_produto             numeric,
    p_codigo_empresa          numeric,
    p_codigo_cliente          numeric,
    p_seq_condicao_pagamento  numeric,
    p_data                    timestamp,
    p_sequencial_linha        numeric,
    p_sequencial_regiao_venda numeric,
    p_codigo_representante    numeric,
    p_seq_especie_cobranca    numeric,
    p_id_secao_comercial      numeric,
    p_peso                    numeric,
    p_quantidade_prevista     numeric,
    p_sequencial_item_pedido  numeric,
    p_id_campanha_fifo        numeric)
  RETURNS TABLE (venda_liberada numeric, preco_fifo numeric, preco_tabela numeric, preco_liberado numeric,
                 preco_acordo numeric, preco_promocao numeric, preco_base numeric, tabela_preco_base numeric,
                 sequencial_produto_base numeric, numero_tabela_base numeric, preco_minimo numeric,
                 preco_minimo_tabela numeric, preco_maximo numeric, peso_minimo_negociado numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT 1::numeric, 0::numeric, COALESCE(v.preco, 0),
         COALESCE((SELECT l.preco_liberado
                     FROM zavro_ven.liberacao_preco l
                    WHERE l.codigo_cliente = p_codigo_cliente
                      AND l.codigo_representante = p_codigo_representante
                      AND l.sequencial_tabela_preco = p_seq_tabela_preco
                      AND l.sequencial_produto = p_seq_produto
                      AND l.codigo_empresa = p_codigo_empresa
                      AND l.data_vencimento >= p_data::date
                      AND (l.sequencial_item_pedido IS NULL OR l.sequencial_item_pedido = p_sequencial_item_pedido)
                    ORDER BY l.sequencial_item_pedido NULLS LAST
                    LIMIT 1), 0),
         0::numeric, 0::numeric, 0::numeric, 0::numeric, NULL::numeric, 0::numeric,
         COALESCE(zavro_ven.pkg_item_pedido__preco_minimo(p_seq_tabela_preco, p_seq_produto,
                                                         NULLIF(p_seq_condicao_pagamento, 0),
                                                         COALESCE(p_quantidade_prevista, 0)), 0),
         COALESCE(zavro_ven.pkg_tabela_preco__preco_minimo(p_seq_tabela_preco, p_seq_produto, p_codigo_empresa,
                                                          p_codigo_cliente, p_seq_condicao_pagamento, p_data,
                                                          p_sequencial_linha, p_sequencial_regiao_venda,
                                                          p_codigo_representante), 0),
         0::numeric, 0::numeric
    FROM zavro_ven.v_tabela_preco_variacao v
   WHERE v.sequencial_tabela_preco = p_seq_tabela_preco
     AND v.sequencial_produto = p_seq_produto
   ORDER BY v.sequencial_condicao_pagamento IS NOT DISTINCT FROM NULLIF(p_seq_condicao_pagamento, 0) DESC
   LIMIT 1
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_tabela_preco__ppl_tabela_preco(
  numeric, numeric, numeric, numeric, numeric, timestamp, numeric, numeric, numeric, numeric, numeric, numeric,
  numeric, numeric, numeric) TO zavro_user;

-- VALOR_UNITARIO_TABELA: the table's price of the product for the sale, as
-- the items of a representative paid on the table price record it: the
-- price item bound to the payment terms wins over another; NULL when the
-- table does not list the product. The line, client and region are taken
-- so that callers pass the whole sale; the tables of this schema price none
-- of them apart.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_tabela_preco__valor_unitario_tabela(
    p_sequencial_tabela_preco       numeric,
    p_sequencial_produto            numeric,
    p_sequencial_linha              numeric,
    p_sequencial_condicao_pagamento numeric,
    p_codigo_cliente                numeric,
    p_sequencial_regiao_venda       numeric) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT v.preco
    FROM zavro_ven.v_tabela_preco_variacao v
   WHERE v.sequencial_tabela_preco = p_sequencial_tabela_preco
     AND v.sequencial_produto = p_sequencial_produto
   ORDER BY v.sequencial_condicao_pagamento IS NOT DISTINCT FROM NULLIF(p_sequencial_condicao_pagamento, 0) DESC
   LIMIT 1
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_tabela_preco__valor_unitario_tabela(
  numeric, numeric, numeric, numeric, numeric, numeric) TO zavro_user;
