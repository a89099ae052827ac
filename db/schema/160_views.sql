SET client_min_messages = warning;
-- Views the screens read. They select the underlying table whole, so columns a
-- later script adds to the table appear here on the next run of this file.

CREATE OR REPLACE VIEW zavro_ven.v_entidade AS SELECT * FROM zavro_ven.entidade;
CREATE OR REPLACE VIEW zavro_mat.v_almoxarifado AS SELECT * FROM zavro_mat.almoxarifado;
CREATE OR REPLACE VIEW zavro_ven.v_pedido AS SELECT * FROM zavro_ven.pedido;

-- Price of a product in a price table with the table's unit-variation switch.
CREATE OR REPLACE VIEW zavro_ven.v_tabela_preco_variacao AS
SELECT i.*, t.variacao_unidade_vendida, t.tipo_preco AS tipo_preco_tabela
  FROM zavro_ven.item_preco i
  JOIN zavro_ven.tabela_preco t ON t.sequencial_tabela_preco = i.sequencial_tabela_preco;

-- Companies the session user may work with: every column of the company but
-- its stored gateway password (190_grants.sql).
DO $$
DECLARE v_colunas text;
BEGIN
  SELECT string_agg('e.' || quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_colunas
    FROM pg_attribute a
   WHERE a.attrelid = 'zavro_fis.empresa'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname <> 'edoc_senha';
  DROP VIEW IF EXISTS zavro.empresas_permitidas;
  EXECUTE format('CREATE VIEW zavro.empresas_permitidas AS SELECT %s FROM zavro_fis.empresa e'
                 ' WHERE EXISTS (SELECT 1 FROM zavro.permissao_empresa p'
                 '                WHERE p.codigo_empresa = e.codigo_empresa AND p.username = session_user)',
                 v_colunas);
END$$;
GRANT SELECT ON zavro.empresas_permitidas TO zavro_user;
