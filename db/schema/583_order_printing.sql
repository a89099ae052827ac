SET client_min_messages = warning;
-- Order printing: the printed mark of an order, and what the printed items
-- read besides the order entry's own columns: the fiscal classification of a
-- product with its IPI rate, whether a company charges IPI, the product's
-- classification and gross weight, an item's weighed gross quantity, and the
-- currency symbol of a price table's index.

-- 1 once the order went to a printer in a run of the print dialog.
ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS impresso numeric NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS zavro_fis.classificacao_fiscal (
  sequencial_classificacao_fiscal numeric NOT NULL,
  PRIMARY KEY (sequencial_classificacao_fiscal)
);
ALTER TABLE zavro_fis.classificacao_fiscal
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS aliquota_ipi numeric;

ALTER TABLE zavro_ven.produto
  ADD COLUMN IF NOT EXISTS sequencial_classificacao_fiscal numeric,
  ADD COLUMN IF NOT EXISTS tipo_classificacao varchar,
  ADD COLUMN IF NOT EXISTS peso_bruto numeric;

ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS quantidade_peso_bruto numeric;

ALTER TABLE zavro_fis.empresa
  ADD COLUMN IF NOT EXISTS incide_ipi numeric;

ALTER TABLE zavro_fin.indice
  ADD COLUMN IF NOT EXISTS simbolo varchar;
