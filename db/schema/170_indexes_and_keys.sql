SET client_min_messages = warning;
-- Indexes for the order list filters (company, emission date, number,
-- customer, region, team), the item and lot joins, the price lookups and the
-- stock query (product, warehouse, date), and the foreign keys that hold in
-- every use of the screens.

CREATE INDEX IF NOT EXISTS pedido_empresa_emissao ON zavro_ven.pedido (codigo_empresa, data_emissao);
CREATE INDEX IF NOT EXISTS pedido_empresa_numero ON zavro_ven.pedido (codigo_empresa, numero_pedido);
CREATE INDEX IF NOT EXISTS pedido_cliente ON zavro_ven.pedido (codigo_cliente, data_emissao);
CREATE INDEX IF NOT EXISTS pedido_regiao ON zavro_ven.pedido (sequencial_regiao_venda, data_emissao);
CREATE INDEX IF NOT EXISTS pedido_equipe ON zavro_ven.pedido (id_equipe_venda, data_emissao);
CREATE INDEX IF NOT EXISTS pedido_romaneio ON zavro_ven.pedido (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS pedido_digitacao ON zavro_ven.pedido (usuario_digitacao);

CREATE INDEX IF NOT EXISTS item_pedido_pedido ON zavro_ven.item_pedido (sequencial_pedido);
CREATE INDEX IF NOT EXISTS item_pedido_produto ON zavro_ven.item_pedido (sequencial_produto);
CREATE INDEX IF NOT EXISTS item_pedido_lote_item ON zavro_ven.item_pedido_lote (sequencial_item_pedido);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON zavro_mat.nota_saida (sequencial_pedido);
CREATE INDEX IF NOT EXISTS container_pedido ON zavro_ven.container (sequencial_pedido);
CREATE INDEX IF NOT EXISTS item_distribuicao_pedido_pedido ON zavro_ven.item_distribuicao_pedido (sequencial_pedido);
CREATE INDEX IF NOT EXISTS lote_entrada_produto ON zavro_pcp.lote_entrada (sequencial_produto, codigo_empresa);
CREATE INDEX IF NOT EXISTS item_preco_tabela_produto ON zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto);
CREATE INDEX IF NOT EXISTS produto_codigo ON zavro_ven.produto (codigo_produto);
CREATE INDEX IF NOT EXISTS produto_material ON zavro_ven.produto (codigo_material);
CREATE INDEX IF NOT EXISTS cliente_regiao ON zavro_fin.cliente (sequencial_regiao_venda);
CREATE INDEX IF NOT EXISTS preferencia_usuario_form ON zavro.preferencia_usuario (username, form);
CREATE UNIQUE INDEX IF NOT EXISTS config_zavro_uma_linha ON zavro.config_zavro ((true));

DO $$
BEGIN
  ALTER TABLE zavro_ven.item_pedido
    ADD CONSTRAINT item_pedido_pedido_fk FOREIGN KEY (sequencial_pedido)
        REFERENCES zavro_ven.pedido (sequencial_pedido) ON DELETE CASCADE;
EXCEPTION WHEN duplicate_object THEN NULL;
END$$;

-- The registry cache is stamped by the table: writers never set the moment.
ALTER TABLE zavro.cache_cadastro ALTER COLUMN data SET DEFAULT localtimestamp(0);
CREATE INDEX IF NOT EXISTS cache_cadastro_cnpj_uf ON zavro.cache_cadastro (cnpj, uf, data);
