SET client_min_messages = warning;
-- ZAVRO_MAT.PKG_SALDO_ESTOQUE: stock available for sale, per product and
-- company, as the item editor, the cut list and the stock and sales query read
-- it. All of them go through SALDO_DISPONIVEL below, so every screen shows the
-- same figures.
--
-- Physical stock of a product in a warehouse is its latest balance
-- (zavro_mat.saldo_estoque: every row of the warehouse stamped with the latest
-- moment on or before the day asked for, one row per lot, as the stock job
-- writes them) plus the movements after that moment up to the end of the day
-- (entries add, exits subtract). A product with no balance in a warehouse
-- counts all its movements there. The day's production is what entered on that
-- day, whether the balance already holds it or not. Reserved is what the
-- reservations of open orders (not cancelled, invoiced or refused) due up to
-- the end date hold for the product as main product.
--
--   available with the day's production = stock - blocked - reserved
--   available                           = that - the day's production
--
-- The functions are plain SQL without STRICT, so the planner inlines them into
-- the statements that call them: their reads show in the caller's plan and are
-- planned with the caller's values.

-- Stock of one product per company and warehouse on a day (null: today);
-- company and warehouse 0 or null take all.
CREATE OR REPLACE FUNCTION zavro_mat.pkg_saldo_estoque__estoque_fisico(
    p_produto      numeric,
    p_empresa      numeric,
    p_almoxarifado numeric,
    p_data         timestamp)
RETURNS TABLE (codigo_empresa       numeric,
               codigo_almoxarifado  numeric,
               quantidade           numeric,
               peso                 numeric,
               quantidade_bloqueada numeric,
               peso_bloqueado       numeric,
               quantidade_dia       numeric,
               peso_dia             numeric)
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT s.codigo_empresa, a.codigo_almoxarifado,
         sum(s.quantidade), sum(s.peso), sum(s.quantidade_bloqueada), sum(s.peso_bloqueado),
         sum(s.quantidade_dia), sum(s.peso_dia)
    FROM zavro_mat.almoxarifado a
   CROSS JOIN LATERAL (SELECT date_trunc('day', coalesce(p_data, localtimestamp(0))) AS inicio,
                              date_trunc('day', coalesce(p_data, localtimestamp(0))) + interval '1 day' AS fim) d
   CROSS JOIN LATERAL (SELECT max(b.data) AS data
                         FROM zavro_mat.saldo_estoque b
                        WHERE b.sequencial_produto = p_produto
                          AND b.codigo_almoxarifado = a.codigo_almoxarifado
                          AND b.data < d.fim) ultimo
   CROSS JOIN LATERAL (
          SELECT b.codigo_empresa, b.quantidade, b.peso, b.quantidade_bloqueada, b.peso_bloqueado,
                 0 AS quantidade_dia, 0 AS peso_dia
            FROM zavro_mat.saldo_estoque b
           WHERE b.sequencial_produto = p_produto
             AND b.codigo_almoxarifado = a.codigo_almoxarifado
             AND b.data = ultimo.data
          UNION ALL
          SELECT m.codigo_empresa,
                 CASE WHEN ultimo.data IS NULL OR m.data > ultimo.data
                      THEN CASE m.tipo_movimento WHEN 'E' THEN m.quantidade ELSE -m.quantidade END
                      ELSE 0 END,
                 CASE WHEN ultimo.data IS NULL OR m.data > ultimo.data
                      THEN CASE m.tipo_movimento WHEN 'E' THEN m.peso ELSE -m.peso END
                      ELSE 0 END,
                 0, 0,
                 CASE WHEN m.tipo_movimento = 'E' AND m.data >= d.inicio THEN m.quantidade ELSE 0 END,
                 CASE WHEN m.tipo_movimento = 'E' AND m.data >= d.inicio THEN m.peso ELSE 0 END
            FROM zavro_mat.movimento_estoque m
           WHERE m.sequencial_produto = p_produto
             AND m.codigo_almoxarifado = a.codigo_almoxarifado
             AND m.data >= least(coalesce(ultimo.data, '-infinity'::timestamp), d.inicio)
             AND m.data < d.fim
        ) s
   WHERE (coalesce(p_almoxarifado, 0) = 0 OR a.codigo_almoxarifado = p_almoxarifado)
     AND (coalesce(p_empresa, 0) = 0 OR s.codigo_empresa = p_empresa)
   GROUP BY s.codigo_empresa, a.codigo_almoxarifado
$$;

-- The fourteen figures of a product and company, the row the three functions
-- below return.
DO $$ BEGIN
  CREATE TYPE zavro_mat.pkg_saldo_estoque__t_saldo_disponivel AS (
    sequencial_produto           numeric,
    codigo_empresa               numeric,
    peso_estoque                 numeric,
    quantidade_estoque           numeric,
    peso_reservado_produto       numeric,
    quantidade_reservada_produto numeric,
    peso_dia                     numeric,
    quantidade_dia               numeric,
    peso_disponivel              numeric,
    quantidade_disponivel        numeric,
    quantidade_bloqueada         numeric,
    peso_bloqueado               numeric,
    peso_disponivel_producao     numeric,
    qtde_disponivel_producao     numeric);
EXCEPTION WHEN duplicate_object THEN NULL; END $$;

-- They returned their columns one by one before: a function cannot change
-- what it returns in place.
DROP FUNCTION IF EXISTS zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(numeric, numeric, numeric, timestamp,
                                                                          timestamp);
DROP FUNCTION IF EXISTS zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(numeric, timestamp, timestamp);
DROP FUNCTION IF EXISTS zavro_mat.pkg_saldo_estoque__saldo_disponivel(numeric, numeric, numeric, timestamp, timestamp);

-- The fourteen figures of every product of a material, per company: stock on
-- the start date, reservations of orders due up to the end date (null: the
-- start date; both null: today). Company and warehouse 0 or null take all.
CREATE OR REPLACE FUNCTION zavro_mat.pkg_saldo_estoque__saldo_disponivel(
    p_material     numeric,
    p_empresa      numeric,
    p_almoxarifado numeric,
    p_data_inicial timestamp,
    p_data_final   timestamp)
RETURNS SETOF zavro_mat.pkg_saldo_estoque__t_saldo_disponivel
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT x.sequencial_produto, x.codigo_empresa,
         sum(x.peso), sum(x.quantidade),
         sum(x.peso_reservado), sum(x.quantidade_reservada),
         sum(x.peso_dia), sum(x.quantidade_dia),
         sum(x.peso) - sum(x.peso_bloqueado) - sum(x.peso_reservado) - sum(x.peso_dia),
         sum(x.quantidade) - sum(x.quantidade_bloqueada) - sum(x.quantidade_reservada) - sum(x.quantidade_dia),
         sum(x.quantidade_bloqueada), sum(x.peso_bloqueado),
         sum(x.peso) - sum(x.peso_bloqueado) - sum(x.peso_reservado),
         sum(x.quantidade) - sum(x.quantidade_bloqueada) - sum(x.quantidade_reservada)
    FROM (SELECT p.sequencial_produto, e.codigo_empresa,
                 e.peso, e.quantidade, e.peso_bloqueado, e.quantidade_bloqueada, e.peso_dia, e.quantidade_dia,
                 0 AS peso_reservado, 0 AS quantidade_reservada
            FROM zavro_ven.produto p
           CROSS JOIN LATERAL zavro_mat.pkg_saldo_estoque__estoque_fisico(
                   p.sequencial_produto, p_empresa, p_almoxarifado, p_data_inicial) e
           WHERE p.codigo_material = p_material
          UNION ALL
          SELECT r.sequencial_produto_principal, i.codigo_empresa,
                 0, 0, 0, 0, 0, 0,
                 coalesce(r.quantidade_reservada_peso, 0), coalesce(r.quantidade_reservada, 0)
            FROM zavro_ven.produto p
            JOIN zavro_ven.estoque_reservado r ON r.sequencial_produto_principal = p.sequencial_produto
            JOIN zavro_ven.pedido i ON i.sequencial_pedido = r.sequencial_pedido
           WHERE p.codigo_material = p_material
             AND i.situacao NOT IN ('C', 'F', 'R')
             AND coalesce(i.data_entrega, i.data_emissao)
                 <= coalesce(p_data_final, date_trunc('day', coalesce(p_data_inicial, localtimestamp(0))))
             AND (coalesce(p_empresa, 0) = 0 OR i.codigo_empresa = p_empresa)
             AND (coalesce(p_almoxarifado, 0) = 0
                  OR EXISTS (SELECT 1 FROM zavro_ven.item_pedido ip
                              WHERE ip.sequencial_item_pedido = r.sequencial_item_pedido
                                AND ip.codigo_almoxarifado = p_almoxarifado))
         ) x
   GROUP BY x.sequencial_produto, x.codigo_empresa
$$;

-- PPL_SALDO_DISPONIVEL_VENDAS: every company and warehouse, for the stock and
-- sales query.
CREATE OR REPLACE FUNCTION zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(
    p_material     numeric,
    p_data_inicial timestamp,
    p_data_final   timestamp)
RETURNS SETOF zavro_mat.pkg_saldo_estoque__t_saldo_disponivel
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM zavro_mat.pkg_saldo_estoque__saldo_disponivel(p_material, 0, 0, p_data_inicial, p_data_final)
$$;

-- PPL_SALDO_DISPONIVEL: one company and one warehouse (0: every warehouse of
-- the company), for the item editor and the cut list; without an end date the
-- reservations due up to the start date count.
CREATE OR REPLACE FUNCTION zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
    p_empresa      numeric,
    p_almoxarifado numeric,
    p_material     numeric,
    p_data_inicial timestamp,
    p_data_final   timestamp DEFAULT NULL)
RETURNS SETOF zavro_mat.pkg_saldo_estoque__t_saldo_disponivel
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT * FROM zavro_mat.pkg_saldo_estoque__saldo_disponivel(
      p_material, p_empresa, p_almoxarifado, p_data_inicial, p_data_final)
$$;

-- PPL_SALDO_COMERCIAL_DISPONIVEL: the commercial stock of a material's
-- products in one warehouse (0: every warehouse) of every company, without
-- the day's production, as the second version of the item editor's stock
-- box reads it.
CREATE OR REPLACE FUNCTION zavro_mat.pkg_saldo_estoque__ppl_saldo_comercial_disponivel(
    p_almoxarifado numeric,
    p_material     numeric,
    p_data_inicial timestamp,
    p_data_final   timestamp DEFAULT NULL)
RETURNS TABLE (sequencial_produto    numeric,
               quantidade_disponivel numeric,
               peso_disponivel       numeric)
  LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT s.sequencial_produto, sum(s.quantidade_disponivel), sum(s.peso_disponivel)
    FROM zavro_mat.pkg_saldo_estoque__saldo_disponivel(p_material, 0, p_almoxarifado, p_data_inicial, p_data_final) s
   GROUP BY s.sequencial_produto
$$;
