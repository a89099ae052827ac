SET client_min_messages = warning;
-- ZAVRO_PCP.PKG_CONTA_CORRENTE_LOTE: the automatic stock update, run by the
-- server job registered at the end of this file.

-- ATUALIZA_ESTOQUE_AUTOMATICO: every product and warehouse with movements
-- since its latest balance gets a new balance, stamped now, per company and
-- lot: the previous balance plus those movements (a movement without a lot
-- counts under lot 0; blocked figures carry over). Stock figures read
-- afterwards do not change; the movements behind them are just no longer
-- summed one by one. Returns the balance rows written.
CREATE OR REPLACE FUNCTION zavro_pcp.pkg_conta_corrente_lote__atualiza_estoque_automatico() RETURNS bigint
  LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog
AS $$
DECLARE
  agora timestamp(0) := localtimestamp(0);
  escritas bigint;
BEGIN
  INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data,
                                       quantidade, peso, quantidade_bloqueada, peso_bloqueado)
  SELECT x.codigo_empresa, a.codigo_almoxarifado, p.sequencial_produto, x.id_lote_entrada, agora,
         sum(x.quantidade), sum(x.peso), sum(x.quantidade_bloqueada), sum(x.peso_bloqueado)
    FROM zavro_ven.produto p
   CROSS JOIN zavro_mat.almoxarifado a
   CROSS JOIN LATERAL (SELECT max(b.data) AS data
                         FROM zavro_mat.saldo_estoque b
                        WHERE b.sequencial_produto = p.sequencial_produto
                          AND b.codigo_almoxarifado = a.codigo_almoxarifado
                          AND b.data <= agora) ultimo
   CROSS JOIN LATERAL (
          SELECT b.codigo_empresa, b.id_lote_entrada, b.quantidade, b.peso, b.quantidade_bloqueada, b.peso_bloqueado
            FROM zavro_mat.saldo_estoque b
           WHERE b.sequencial_produto = p.sequencial_produto
             AND b.codigo_almoxarifado = a.codigo_almoxarifado
             AND b.data = ultimo.data
          UNION ALL
          SELECT m.codigo_empresa, coalesce(m.id_lote_entrada, 0),
                 CASE m.tipo_movimento WHEN 'E' THEN m.quantidade ELSE -m.quantidade END,
                 CASE m.tipo_movimento WHEN 'E' THEN m.peso ELSE -m.peso END,
                 0, 0
            FROM zavro_mat.movimento_estoque m
           WHERE m.sequencial_produto = p.sequencial_produto
             AND m.codigo_almoxarifado = a.codigo_almoxarifado
             AND m.data > coalesce(ultimo.data, '-infinity'::timestamp)
             AND m.data <= agora
        ) x
   WHERE EXISTS (SELECT 1 FROM zavro_mat.movimento_estoque m
                  WHERE m.sequencial_produto = p.sequencial_produto
                    AND m.codigo_almoxarifado = a.codigo_almoxarifado
                    AND m.data > coalesce(ultimo.data, '-infinity'::timestamp)
                    AND m.data <= agora)
   GROUP BY x.codigo_empresa, a.codigo_almoxarifado, p.sequencial_produto, x.id_lote_entrada
  ON CONFLICT DO NOTHING;
  GET DIAGNOSTICS escritas = ROW_COUNT;
  RETURN escritas;
END
$$;
GRANT EXECUTE ON FUNCTION zavro_pcp.pkg_conta_corrente_lote__atualiza_estoque_automatico() TO zavro_user;

-- The job that runs it, registered once.
INSERT INTO zavro.job (job, what, rotina)
SELECT coalesce((SELECT max(job) FROM zavro.job), 0) + 1,
       'ZAVRO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO;',
       'zavro_pcp.pkg_conta_corrente_lote__atualiza_estoque_automatico()'::regprocedure
 WHERE NOT EXISTS (SELECT 1 FROM zavro.job
                    WHERE rotina = 'zavro_pcp.pkg_conta_corrente_lote__atualiza_estoque_automatico()'::regprocedure);
