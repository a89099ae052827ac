SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_ITEM_PEDIDO: order items whose price still needs a release.

-- PRECO_MINIMO: the lowest unit price a price table accepts for a product
-- without a release, for a payment term and a negotiated quantity: the table
-- price (the product's price less its permitted discount and plus the step
-- discount of the quantity, when the table prices by quantity sold; else the
-- plain price), plus the term's surcharge and less the term's discount limit,
-- each rounded to the term's decimals. NULL when the table does not list the
-- product. A price item bound to the order's term wins over another.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_pedido__preco_minimo(
    p_sequencial_tabela_preco       numeric,
    p_sequencial_produto            numeric,
    p_sequencial_condicao_pagamento numeric,
    p_quantidade                    numeric) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT r.u
         + CASE WHEN r.acrescimo <> 0 THEN round(r.u * r.acrescimo / 100, r.precisao) ELSE 0 END
         - CASE WHEN r.limite_desconto <> 0 THEN round(r.u * r.limite_desconto / 100, r.precisao) ELSE 0 END
    FROM (SELECT CASE
                   WHEN COALESCE(v.variacao_unidade_vendida, 0) = 1 THEN
                     v.base + COALESCE(CASE
                       WHEN p_quantidade <= v.faixa1 OR v.faixa2 IS NULL THEN v.vlr_desconto_faixa
                       WHEN p_quantidade <= v.faixa2 OR v.faixa3 IS NULL THEN v.vlr_desconto_faixa2
                       WHEN p_quantidade <= v.faixa3 OR v.faixa4 IS NULL THEN v.vlr_desconto_faixa3
                       WHEN p_quantidade <= v.faixa4 OR v.faixa5 IS NULL THEN v.vlr_desconto_faixa4
                       WHEN p_quantidade <= v.faixa5 OR v.faixa6 IS NULL THEN v.vlr_desconto_faixa5
                       ELSE v.vlr_desconto_faixa6
                     END, 0)
                   ELSE COALESCE(v.preco, 0)
                 END AS u,
                 COALESCE(c.acrescimo, 0) AS acrescimo,
                 COALESCE(c.precisao, 0)::integer AS precisao,
                 COALESCE(c.limite_desconto, 0) AS limite_desconto
            FROM (SELECT vt.*,
                         CASE WHEN COALESCE(vt.permite_desconto, 0) = 1
                              THEN vt.preco - vt.preco * COALESCE(vt.desconto, 0) / 100
                              ELSE vt.preco END AS base
                    FROM zavro_ven.v_tabela_preco_variacao vt
                   WHERE vt.sequencial_tabela_preco = p_sequencial_tabela_preco
                     AND vt.sequencial_produto = p_sequencial_produto) v
            LEFT JOIN zavro_ven.tabela_preco_condicao c
                   ON c.sequencial_tabela_preco = p_sequencial_tabela_preco
                  AND c.sequencial_condicao_pagamento = COALESCE(p_sequencial_condicao_pagamento, 0)
           ORDER BY (v.sequencial_condicao_pagamento IS NOT DISTINCT FROM p_sequencial_condicao_pagamento) DESC
           LIMIT 1) r
$$;

-- AGUARDANDO_LIBERACAO_PRECO: how many items of the order are priced below
-- their table's minimum (PRECO_MINIMO, at the quantity the table negotiates:
-- the order's planned quantity for a table negotiated per order, the item's
-- mix places for one negotiated per item) and have no valid release: a
-- release of the order's company, customer and representative for the
-- item's table (its own, else the order's) and product, for any payment term
-- or the order's, for any item or this one, valid on the emission date, for
-- a quantity up to the negotiated one, at a released price the item's price
-- respects. Items of a FIFO campaign carry the campaign's price and are never
-- waiting. Prices are compared at four decimals. Called per listed order: no
-- SET clause, every object named with its schema.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_pedido__aguardando_liberacao_preco(
    p_sequencial_pedido             numeric,
    p_sequencial_tabela_preco       numeric,
    p_codigo_empresa                numeric,
    p_codigo_cliente                numeric,
    p_sequencial_condicao_pagamento numeric,
    p_data_emissao                  timestamp,
    p_sequencial_regiao_venda       numeric,
    p_codigo_representante          numeric,
    p_id_especie_cobranca           numeric,
    p_id_secao_comercial            numeric,
    p_quantidade_prevista           numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $$
DECLARE
  aguardando numeric;
BEGIN
  SELECT count(*) INTO aguardando
    FROM (SELECT it.sequencial_item_pedido, it.sequencial_produto, it.valor_unitario,
                 COALESCE(it.sequencial_tabela_preco, p_sequencial_tabela_preco) AS tabela,
                 CASE tp.tipo_qtde_negociada
                   WHEN 'P' THEN p_quantidade_prevista
                   WHEN 'I' THEN zavro_ven.pkg_item_preco__calcula_fator(
                                   COALESCE(it.sequencial_tabela_preco, p_sequencial_tabela_preco),
                                   it.sequencial_produto,
                                   zavro_ven.pkg_item_preco__unidades_item(
                                     it.expedido, it.tipo_unidade_medida, it.quantidade, it.quantidade_expedido,
                                     it.peso_medio_estoque, pr.peso_liquido))
                   ELSE 0
                 END AS quantidade_negociada
            FROM zavro_ven.item_pedido it
            JOIN zavro_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
            LEFT JOIN zavro_ven.tabela_preco tp
                   ON tp.sequencial_tabela_preco = COALESCE(it.sequencial_tabela_preco, p_sequencial_tabela_preco)
           WHERE it.sequencial_pedido = p_sequencial_pedido
             AND COALESCE(it.id_campanha_fifo, 0) = 0) i
   WHERE round(i.valor_unitario, 4) < round(zavro_ven.pkg_item_pedido__preco_minimo(
                                              i.tabela, i.sequencial_produto, p_sequencial_condicao_pagamento,
                                              i.quantidade_negociada), 4)
     AND NOT EXISTS (
           SELECT 1
             FROM zavro_ven.liberacao_preco l
            WHERE l.codigo_cliente = p_codigo_cliente
              AND l.sequencial_produto = i.sequencial_produto
              AND l.codigo_empresa = p_codigo_empresa
              AND l.codigo_representante = p_codigo_representante
              AND l.sequencial_tabela_preco = i.tabela
              AND (l.sequencial_condicao_pagamento IS NULL
                   OR l.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
              AND (l.sequencial_item_pedido IS NULL OR l.sequencial_item_pedido = i.sequencial_item_pedido)
              AND CAST(p_data_emissao AS date)
                  BETWEEN CAST(l.data_vencimento AS date)
                      AND CAST(COALESCE(l.data_vencimento_final, l.data_vencimento) AS date)
              AND COALESCE(l.peso_minimo_liberacao, 0) <= COALESCE(i.quantidade_negociada, 0)
              AND round(l.preco_liberado, 4) <= round(i.valor_unitario, 4));
  RETURN aguardando;
END
$$;

-- PESO_MEDIO: the weight of one unit of a product as the company's stock
-- holds it on a day (in one warehouse; 0 or null: all): its weight over its
-- units, null without units in stock.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_item_pedido__peso_medio(
    p_sequencial_produto  numeric,
    p_codigo_empresa      numeric,
    p_data                timestamp,
    p_codigo_almoxarifado numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT round(sum(e.peso) / NULLIF(sum(e.quantidade), 0), 3)
    FROM zavro_mat.pkg_saldo_estoque__estoque_fisico(p_sequencial_produto, p_codigo_empresa,
                                                     p_codigo_almoxarifado, p_data) e
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_item_pedido__peso_medio(numeric, numeric, timestamp, numeric) TO zavro_user;
