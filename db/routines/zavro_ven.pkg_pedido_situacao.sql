SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_PEDIDO_SITUACAO: the value, weight and derived state of an
-- order as the order list shows, filters and colours them, and as the order
-- actions and the printing test them. Each rule lives here once; the
-- statements call these routines instead of repeating the expressions.
--
-- The routines are plain SQL without settings of their own, so the planner
-- inlines them into the statements that call them: the list pays no call per
-- row for them.

-- VALOR_ITEM: an item's value, rounded to cents half away from zero (numeric
-- ROUND, as the ERP's Oracle rounds). Shipped items are valued by what left:
-- a unit item of a product weighed in kilograms by its weighed quantity (the
-- quantity times the average stock weight, else the net weight, while none
-- was weighed), another unit item by its shipped units (the quantity while
-- none were counted), a weight item by its weighed quantity (the quantity
-- while none was weighed). Items not shipped are valued by what was ordered:
-- a unit item of a kilogram product by its quantity times the average stock
-- weight (else the net weight), any other item by its quantity. An unknown
-- weighed quantity counts as none weighed.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_situacao__valor_item(
    p_expedido              numeric,
    p_tipo_unidade_medida   varchar,
    p_codigo_unidade_peso   varchar,
    p_codigo_unidade_medida varchar,
    p_quantidade            numeric,
    p_quantidade_peso       numeric,
    p_quantidade_expedido   numeric,
    p_peso_medio_estoque    numeric,
    p_peso_liquido          numeric,
    p_valor_unitario        numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT round(
    CASE
      WHEN p_expedido = 1 AND p_tipo_unidade_medida = 'U'
           AND COALESCE(p_codigo_unidade_peso, p_codigo_unidade_medida) = 'KG' THEN
        CASE WHEN COALESCE(p_quantidade_peso, 0) <> 0 THEN p_quantidade_peso
             ELSE p_quantidade * COALESCE(p_peso_medio_estoque, p_peso_liquido, 0) END * p_valor_unitario
      WHEN p_expedido = 1 AND p_tipo_unidade_medida = 'U' THEN
        CASE WHEN COALESCE(p_quantidade_expedido, 0) <> 0 THEN p_quantidade_expedido
             ELSE p_quantidade END * p_valor_unitario
      WHEN p_expedido = 1 THEN
        CASE WHEN COALESCE(p_quantidade_peso, 0) <> 0 THEN p_quantidade_peso
             ELSE p_quantidade END * p_valor_unitario
      WHEN p_tipo_unidade_medida = 'U' AND COALESCE(p_codigo_unidade_peso, p_codigo_unidade_medida) = 'KG' THEN
        p_quantidade * COALESCE(p_peso_medio_estoque, p_peso_liquido, 0) * p_valor_unitario
      ELSE COALESCE(p_quantidade, 0) * p_valor_unitario
    END, 2)
$$;

-- PESO_ITEM: an item's weight: what was weighed for a shipped item that was
-- weighed; else a unit item's quantity times its average stock weight (else
-- the product's net weight); else a weight item's quantity.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_situacao__peso_item(
    p_expedido            numeric,
    p_tipo_unidade_medida varchar,
    p_quantidade          numeric,
    p_quantidade_peso     numeric,
    p_peso_medio_estoque  numeric,
    p_peso_liquido        numeric) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE
           WHEN p_expedido = 1 AND p_quantidade_peso > 0 THEN p_quantidade_peso
           WHEN p_tipo_unidade_medida = 'U' THEN p_quantidade * COALESCE(p_peso_medio_estoque, p_peso_liquido, 0)
           ELSE COALESCE(p_quantidade, 0)
         END
$$;

-- TOTAIS_PEDIDO: the per-order aggregates over the order's items (with their
-- products): value, weight, item count, shipped items, weighed and shipped
-- quantities, items shipped by mode "B", and the places the items take in the
-- mix of their price table (the item's own table, else the order's).
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_situacao__totais_pedido(
    p_sequencial_pedido       numeric,
    p_sequencial_tabela_preco numeric)
  RETURNS TABLE (valor_total numeric, peso numeric, quantia_itens numeric, count_expedido numeric,
                 quantidade_peso numeric, quantidade_expedido numeric, modo_embarque numeric,
                 quantidade_fator numeric)
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT COALESCE(sum(zavro_ven.pkg_pedido_situacao__valor_item(
                        it.expedido, it.tipo_unidade_medida, pr.codigo_unidade_peso, pr.codigo_unidade_medida,
                        it.quantidade, it.quantidade_peso, it.quantidade_expedido, it.peso_medio_estoque,
                        pr.peso_liquido, it.valor_unitario)), 0),
         COALESCE(sum(zavro_ven.pkg_pedido_situacao__peso_item(
                        it.expedido, it.tipo_unidade_medida, it.quantidade, it.quantidade_peso,
                        it.peso_medio_estoque, pr.peso_liquido)), 0),
         count(*)::numeric,
         (count(*) FILTER (WHERE it.expedido = 1))::numeric,
         COALESCE(sum(it.quantidade_peso), 0),
         COALESCE(sum(it.quantidade_expedido), 0),
         (count(*) FILTER (WHERE it.modo_embarque = 'B'))::numeric,
         COALESCE(sum(zavro_ven.pkg_item_preco__calcula_fator(
                        COALESCE(it.sequencial_tabela_preco, p_sequencial_tabela_preco), it.sequencial_produto,
                        zavro_ven.pkg_item_preco__unidades_item(
                          it.expedido, it.tipo_unidade_medida, it.quantidade, it.quantidade_expedido,
                          it.peso_medio_estoque, pr.peso_liquido))), 0)
    FROM zavro_ven.item_pedido it
    JOIN zavro_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto
   WHERE it.sequencial_pedido = p_sequencial_pedido
$$;

-- SITUACAO_PED: the situation the list shows, the first rule that matches; a
-- comparison with an unknown value never matches.
--   "Pendente"     closed, waiting approval, with items, a mix value of 0 or 1,
--                  and the minimum order value reached or cut automatically;
--   "Incompleto"   not cancelled, invoiced or rejected, and open, or without
--                  items, or below the minimum (without automatic cut, for a
--                  customer that has not exactly one own payment kind), or not
--                  checked in the tax registry;
--   "Expedido"     approved with every item shipped;
--   "Em Expedição" approved with some quantity shipped or weighed;
--   "Aprovado", "Cancelado", "Faturado", "Reprovado" by the stored situation.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_situacao__situacao_ped(
    p_fechado                 numeric,
    p_situacao                varchar,
    p_quantia_itens           numeric,
    p_pedido_mix              numeric,
    p_valor_total             numeric,
    p_pedido_minimo           numeric,
    p_corte_automatico_pedido numeric,
    p_espcob_cliente          numeric,
    p_situacao_sintegra       varchar,
    p_count_expedido          numeric,
    p_quantidade_expedido     numeric,
    p_quantidade_peso         numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CAST(CASE
    WHEN p_fechado = 1 AND p_situacao = 'E' AND p_quantia_itens > 0 AND p_pedido_mix IN (0, 1)
         AND (p_valor_total >= p_pedido_minimo OR p_corte_automatico_pedido = 1) THEN 'Pendente'
    WHEN p_situacao NOT IN ('C', 'F', 'R')
         AND (p_fechado = 0
              OR p_quantia_itens = 0
              OR (p_espcob_cliente <> 1 AND p_valor_total < p_pedido_minimo AND p_corte_automatico_pedido = 0)
              OR p_situacao_sintegra = 'N') THEN 'Incompleto'
    WHEN p_situacao = 'A' AND p_quantia_itens = p_count_expedido THEN 'Expedido'
    WHEN p_situacao = 'A' AND (p_quantidade_expedido <> 0 OR p_quantidade_peso <> 0) THEN 'Em Expedição'
    WHEN p_situacao = 'A' THEN 'Aprovado'
    WHEN p_situacao = 'C' THEN 'Cancelado'
    WHEN p_situacao = 'F' THEN 'Faturado'
    WHEN p_situacao = 'R' THEN 'Reprovado'
  END AS varchar)
$$;

-- CONDICAO_PEDIDO: "CANCELADO"; else "FATURADO" with an outbound invoice, a
-- platform distribution, or a full special discount on an invoiced order;
-- else "ABERTO" outside a load list; else "EXPEDIDO".
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_situacao__condicao_pedido(
    p_situacao            varchar,
    p_nota_saida          numeric,
    p_v_pedido_plataforma numeric,
    p_desconto_especial   numeric,
    p_sequencial_romaneio numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CAST(CASE
    WHEN p_situacao = 'C' THEN 'CANCELADO'
    WHEN p_nota_saida > 0 OR p_v_pedido_plataforma = 1
         OR (p_desconto_especial = 100 AND p_situacao = 'F') THEN 'FATURADO'
    WHEN p_sequencial_romaneio IS NULL THEN 'ABERTO'
    ELSE 'EXPEDIDO'
  END AS varchar)
$$;

-- SITUACAO_PEDIDO: "CA" cancelled; "C" complete (items and the minimum order
-- value reached); else "E".
CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido_situacao__situacao_pedido(
    p_situacao      varchar,
    p_quantia_itens numeric,
    p_valor_total   numeric,
    p_pedido_minimo numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CAST(CASE
    WHEN p_situacao = 'C' THEN 'CA'
    WHEN p_quantia_itens > 0 AND p_valor_total >= p_pedido_minimo THEN 'C'
    ELSE 'E'
  END AS varchar)
$$;
