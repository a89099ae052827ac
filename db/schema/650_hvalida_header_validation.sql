SET client_min_messages = warning;
-- What the order header's validation before a save reads that no other
-- screen needed yet: the agreement discount conditions, the latest
-- occurrence of a price table by its key, the company of a payment-terms
-- authorisation, the payment kinds of a region, the grouping and invoice
-- links of grouped and invoiced orders, and the platform-order switch.

ALTER TABLE zavro_ven.condicao_desconto
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS sequencial_especie_cobranca numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS id_secao_comercial numeric,
  ADD COLUMN IF NOT EXISTS incluir_rede numeric,
  ADD COLUMN IF NOT EXISTS desconto_financeiro numeric,
  ADD COLUMN IF NOT EXISTS desconto_financeiro_acrescido numeric,
  ADD COLUMN IF NOT EXISTS desconto_instrucao numeric,
  ADD COLUMN IF NOT EXISTS desconto_instrucao_acrescido numeric;

ALTER TABLE zavro_ven.ocorrencia_tabela_preco
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric;

ALTER TABLE zavro_fin.condicao_situacao
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

ALTER TABLE zavro_fin.regiao_especie_cobranca
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric;

ALTER TABLE zavro_ven.distribuicao_pedido
  ADD COLUMN IF NOT EXISTS id_distribuicao_pedido numeric;

ALTER TABLE zavro_mat.nota_saida
  ADD COLUMN IF NOT EXISTS id_nota_fiscal numeric;

ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS utiliza_pedido_plataforma varchar;
