SET client_min_messages = warning;
-- Indexes of the order list's header query (MainTable) beyond those of
-- 170_indexes_and_keys.sql and 175_order_list_indexes.sql.

-- MainTable, both branches: the company's orders in the list's order (number,
-- then key, descending read backwards), so the first rows of a search come
-- straight from the index while the rest are still being read.
CREATE INDEX IF NOT EXISTS pedido_empresa_numero_sequencial
    ON zavro_ven.pedido (codigo_empresa, numero_pedido, sequencial_pedido);
-- MainTable, the customer's price tables (TABELA_CLIENTE): whether the
-- order's table is one of its customer's.
CREATE INDEX IF NOT EXISTS cliente_tabela_preco_cliente
    ON zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco);
-- MainTable, the state's region (CODIGO_REGIAO_UF) of the customer's state.
CREATE INDEX IF NOT EXISTS estado_uf ON zavro_mat.estado (uf);
-- MainTable, the export orders left out: the anti-join reads the container's
-- orders (container_pedido of 170_indexes_and_keys.sql); the minimum order,
-- the customer's payment kinds and the re-invoicing bulletins: the indexes of
-- 175_order_list_indexes.sql.
-- MainTable, the order's totals (TOT): the item columns the totals read, held
-- by the index of the order's items, so the items of one order are read from
-- one index page instead of one table page per item.
CREATE INDEX IF NOT EXISTS item_pedido_totais_pedido
    ON zavro_ven.item_pedido (sequencial_pedido)
    INCLUDE (sequencial_produto, expedido, tipo_unidade_medida, quantidade, quantidade_peso, quantidade_expedido,
             peso_medio_estoque, valor_unitario, modo_embarque);
-- MainTable, the order's invoices (NS) and their count, from the index alone.
CREATE INDEX IF NOT EXISTS nota_saida_pedido_lista
    ON zavro_mat.nota_saida (sequencial_pedido)
    INCLUDE (sequencial_nota_saida, nr_nf, especie, serie, situacao_nf, modelo_nf);
