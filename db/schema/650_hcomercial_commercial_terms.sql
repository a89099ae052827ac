SET client_min_messages = warning;
-- The order detail's commercial header: payment terms authorised per company,
-- the customer's special-discount switch, the SUFRAMA rate of a tax group and
-- the discount conditions the header's discounts are held to.

ALTER TABLE zavro_fin.condicao_situacao
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

ALTER TABLE zavro_fin.cliente
  ADD COLUMN IF NOT EXISTS permitir_desconto_especial numeric;

ALTER TABLE zavro_ven.item_grupo_icms
  ADD COLUMN IF NOT EXISTS desconto_suframa numeric;

-- One condition: a discount kind (TIPO_DESCONTO 'P' promotional, 'E'
-- special, 'F' financial) with its value and ceiling, for the company,
-- representative, customer, payment kind and terms it names (a null key
-- matches any).
ALTER TABLE zavro_ven.condicao_desconto
  ADD COLUMN IF NOT EXISTS id_condicao_desconto numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS tipo_desconto varchar,
  ADD COLUMN IF NOT EXISTS desconto numeric,
  ADD COLUMN IF NOT EXISTS desconto_ate numeric;
