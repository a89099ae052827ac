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

-- Stock and sales query (availability queries and the stock routines).

-- Key lists are read as "chave = n" under the session policy. A user's
-- condition reaches an index under row-level security only when its operator
-- is leakproof, and numeric equality is not: with a numeric key the index
-- found every row of the session and filtered the key afterwards. Integer
-- equality is leakproof, so (sessao, chave) now finds the key's rows directly.
ALTER TABLE zavro.clausula_in ALTER COLUMN chave TYPE bigint;

-- Product query, physical part, and the stock routines: reservations of a
-- product as main product (the EXISTS that picks reserved products, the
-- reserved figures per material, read from the index alone), and the open
-- orders they belong to (few among a million, so a small index of them holds
-- what the routines ask of an order).
CREATE INDEX IF NOT EXISTS estoque_reservado_produto_principal
  ON zavro_ven.estoque_reservado (sequencial_produto_principal)
  INCLUDE (sequencial_pedido, quantidade_reservada, quantidade_reservada_peso);
CREATE INDEX IF NOT EXISTS pedido_aberto ON zavro_ven.pedido (sequencial_pedido)
  INCLUDE (codigo_empresa, data_entrega, data_emissao)
  WHERE situacao NOT IN ('C', 'F', 'R');
-- Open-orders query, physical part: the reservation of each item of the product.
CREATE INDEX IF NOT EXISTS estoque_reservado_item ON zavro_ven.estoque_reservado (sequencial_item_pedido);
-- Product query, quota parts: today's or the latest availability of a company
-- (general or of a campaign), then its products and their region and sector shares.
CREATE INDEX IF NOT EXISTS disponibilidade_venda_empresa_data
  ON zavro_ven.disponibilidade_venda (codigo_empresa, data);
CREATE INDEX IF NOT EXISTS disponibilidade_produto_venda
  ON zavro_ven.disponibilidade_produto (id_disponibilidade_venda, sequencial_produto);
CREATE INDEX IF NOT EXISTS disponibilidade_regiao_produto ON zavro_ven.disponibilidade_regiao (id_disponibilidade_produto);
CREATE INDEX IF NOT EXISTS disponibilidade_setor_produto ON zavro_ven.disponibilidade_setor (id_disponibilidade_produto);
-- Open-orders query, quota part: the items counted against the focused quota.
CREATE INDEX IF NOT EXISTS disponibilidade_vendida_produto
  ON zavro_ven.disponibilidade_vendida (id_disponibilidade_produto);
-- Product query, campaign reservations (CFF): the items of the campaigns in force.
CREATE INDEX IF NOT EXISTS campanha_fifo_item_campanha ON zavro_ven.campanha_fifo_item (id_campanha_fifo);
CREATE INDEX IF NOT EXISTS campanha_fifo_empresa ON zavro_ven.campanha_fifo (codigo_empresa, data_vigencia_inicial);
-- Campaign list: open campaign items of a company's orders; few items carry a
-- campaign, so the index holds only those.
CREATE INDEX IF NOT EXISTS item_pedido_campanha ON zavro_ven.item_pedido (sequencial_pedido)
  WHERE id_campanha_fifo > 0;
