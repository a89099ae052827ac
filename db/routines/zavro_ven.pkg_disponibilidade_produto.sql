SET client_min_messages = warning;
-- ZAVRO_VEN.PKG_DISPONIBILIDADE_PRODUTO: the sales quota of a product.

-- ESTOQUE_DISPONIVEL_COTA: the units still free in the quota of a product on
-- a day for one sales region: the region's share (its quantity less what it
-- sold) of the company's availability rows of that day, those of the FIFO
-- campaign when one is given, the others otherwise. A sector with rows of its
-- own sees only the rows that name it. 0 when nothing is set aside.
CREATE OR REPLACE FUNCTION zavro_ven.pkg_disponibilidade_produto__estoque_disponivel_cota(
    p_codigo_empresa          numeric,
    p_sequencial_produto      numeric,
    p_sequencial_regiao_venda numeric,
    p_sequencial_setor_venda  numeric,
    p_data                    timestamp,
    p_id_campanha_fifo        numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(sum(COALESCE(r.quantidade, 0) - COALESCE(r.vendido, 0)), 0)
    FROM zavro_ven.disponibilidade_produto d
    LEFT JOIN zavro_ven.disponibilidade_venda v ON v.id_disponibilidade_venda = d.id_disponibilidade_venda
    JOIN zavro_ven.disponibilidade_regiao r ON r.id_disponibilidade_produto = d.id_disponibilidade_produto
   WHERE d.codigo_empresa = p_codigo_empresa
     AND d.sequencial_produto = p_sequencial_produto
     AND d.data >= date_trunc('day', p_data) AND d.data < date_trunc('day', p_data) + interval '1 day'
     AND r.sequencial_regiao_venda = p_sequencial_regiao_venda
     AND COALESCE(v.id_campanha_fifo, 0) = COALESCE(p_id_campanha_fifo, 0)
     AND (NOT EXISTS (SELECT 1 FROM zavro_ven.disponibilidade_setor s
                       WHERE s.id_disponibilidade_produto = d.id_disponibilidade_produto)
          OR EXISTS (SELECT 1 FROM zavro_ven.disponibilidade_setor s
                      WHERE s.id_disponibilidade_produto = d.id_disponibilidade_produto
                        AND s.sequencial_setor_venda = p_sequencial_setor_venda))
$$;

GRANT EXECUTE ON FUNCTION zavro_ven.pkg_disponibilidade_produto__estoque_disponivel_cota(
  numeric, numeric, numeric, numeric, timestamp, numeric) TO zavro_user;
