SET client_min_messages = warning;
-- Stock balances and movements behind the stock and sales query and the
-- server's available-balance functions: one balance row per company,
-- warehouse, product, lot and day, and the movements that produced it.

CREATE SEQUENCE IF NOT EXISTS zavro_mat.sq_movimento_estoque;

CREATE TABLE IF NOT EXISTS zavro_mat.saldo_estoque (
  codigo_empresa      numeric NOT NULL,
  codigo_almoxarifado numeric NOT NULL,
  sequencial_produto  numeric NOT NULL,
  id_lote_entrada     numeric NOT NULL DEFAULT 0,
  data                timestamp(0) NOT NULL,
  quantidade          numeric NOT NULL DEFAULT 0,
  peso                numeric NOT NULL DEFAULT 0,
  quantidade_bloqueada numeric NOT NULL DEFAULT 0,
  peso_bloqueado      numeric NOT NULL DEFAULT 0,
  PRIMARY KEY (sequencial_produto, codigo_almoxarifado, data, codigo_empresa, id_lote_entrada)
);

CREATE TABLE IF NOT EXISTS zavro_mat.movimento_estoque (
  id_movimento_estoque numeric NOT NULL DEFAULT nextval('zavro_mat.sq_movimento_estoque') PRIMARY KEY,
  codigo_empresa      numeric NOT NULL,
  codigo_almoxarifado numeric NOT NULL,
  sequencial_produto  numeric NOT NULL,
  id_lote_entrada     numeric,
  data                timestamp(0) NOT NULL,
  tipo_movimento      varchar(1) NOT NULL CHECK (tipo_movimento IN ('E', 'S')),
  quantidade          numeric NOT NULL DEFAULT 0,
  peso                numeric NOT NULL DEFAULT 0,
  sequencial_pedido   numeric,
  sequencial_nota_saida numeric,
  usuario             varchar DEFAULT session_user
);
-- The writer is the ERP login, whatever role the session runs as.
ALTER TABLE zavro_mat.movimento_estoque ALTER COLUMN usuario SET DEFAULT session_user;
CREATE INDEX IF NOT EXISTS movimento_estoque_produto_almox_data
  ON zavro_mat.movimento_estoque (sequencial_produto, codigo_almoxarifado, data);
