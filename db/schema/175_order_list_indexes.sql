SET client_min_messages = warning;
-- Indexes the order list's searches and per-order look-ups need beyond the
-- common ones: the invoicing-date period, the order number matched by a pattern,
-- and the small per-order counts of the header query.

CREATE INDEX IF NOT EXISTS pedido_empresa_faturamento ON zavro_ven.pedido (codigo_empresa, data_faturamento);
-- The pattern operators of the search match the order number's text: index
-- that text by byte order, which a prefix LIKE can use under the database's
-- Portuguese collation.
CREATE INDEX IF NOT EXISTS pedido_empresa_numero_texto
    ON zavro_ven.pedido (codigo_empresa, (trim_scale(numero_pedido)::text) text_pattern_ops);
CREATE INDEX IF NOT EXISTS especie_cobranca_repres_repres
    ON zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca);
CREATE INDEX IF NOT EXISTS especie_cobranca_cliente_cliente ON zavro_fin.especie_cobranca_cliente (codigo_cliente);
CREATE INDEX IF NOT EXISTS boletim_pedido_refaturado_pedido ON zavro_ven.boletim_pedido_refaturado (sequencial_pedido);
CREATE INDEX IF NOT EXISTS liberacao_preco_cliente_produto
    ON zavro_ven.liberacao_preco (codigo_cliente, sequencial_produto, codigo_empresa);
