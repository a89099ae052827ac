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

-- Companies the session user may work with.
CREATE OR REPLACE VIEW zavro.empresas_permitidas AS
SELECT e.*
  FROM zavro_fis.empresa e
 WHERE EXISTS (SELECT 1 FROM zavro.permissao_empresa p
                WHERE p.codigo_empresa = e.codigo_empresa AND p.username = current_user);
