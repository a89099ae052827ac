SET client_min_messages = warning;
-- Columns the order list reads and writes that the first schema did not
-- carry: the order header written by the list's update object, the seven
-- observation texts, the company's sales parameters read when the list opens,
-- and the few joined columns the list shows. Numbered before the views so
-- that v_pedido picks the new header columns up.

ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS data_chegada timestamp(0),
  ADD COLUMN IF NOT EXISTS forma_pedido varchar,
  ADD COLUMN IF NOT EXISTS mercado varchar,
  ADD COLUMN IF NOT EXISTS tipo_frete varchar,
  ADD COLUMN IF NOT EXISTS condicao_desconto_valor numeric,
  ADD COLUMN IF NOT EXISTS condicao_desconto_acrescer numeric,
  ADD COLUMN IF NOT EXISTS data_embarque timestamp(0),
  ADD COLUMN IF NOT EXISTS obs_cont varchar,
  ADD COLUMN IF NOT EXISTS comissao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_cota numeric,
  ADD COLUMN IF NOT EXISTS sequencial_redespacho numeric,
  ADD COLUMN IF NOT EXISTS preferencia_faturamento varchar,
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric,
  ADD COLUMN IF NOT EXISTS codigo_natureza_remessa numeric,
  ADD COLUMN IF NOT EXISTS usuario_alteracao varchar,
  ADD COLUMN IF NOT EXISTS observacao_nota varchar,
  ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar,
  ADD COLUMN IF NOT EXISTS observacao_frete varchar,
  ADD COLUMN IF NOT EXISTS observacao_pedido varchar,
  ADD COLUMN IF NOT EXISTS observacao_nota_remessa varchar;

ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS validar_tipo_frete_romaneio numeric,
  ADD COLUMN IF NOT EXISTS altera_comissao_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS layout_exportacao_dados numeric,
  ADD COLUMN IF NOT EXISTS emitir_alerta_pedido_pendente numeric,
  ADD COLUMN IF NOT EXISTS emitir_alert_pedido_dt_futura numeric,
  ADD COLUMN IF NOT EXISTS cancelar_aut_pedidos numeric,
  ADD COLUMN IF NOT EXISTS ped_exibir_obs_corpo numeric,
  ADD COLUMN IF NOT EXISTS ped_exibir_obs_faturamento numeric,
  ADD COLUMN IF NOT EXISTS id_especie_cobranca_padrao numeric,
  ADD COLUMN IF NOT EXISTS item_pedido_abaixo_tabela numeric,
  ADD COLUMN IF NOT EXISTS tipo_dias_maximo_entrega varchar;

-- Document model of the category, shown for an order without invoice.
ALTER TABLE zavro_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS modelo_nf varchar;

ALTER TABLE zavro_ven.secao_comercial
  ADD COLUMN IF NOT EXISTS descricao varchar;

-- A release may be limited to one payment term.
ALTER TABLE zavro_ven.liberacao_preco
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric;

-- Number of the inbound return invoice an order re-invoices.
ALTER TABLE zavro_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS nr_nf numeric;
