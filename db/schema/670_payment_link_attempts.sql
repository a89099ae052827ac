SET client_min_messages = warning;
-- A request for an order's payment link that went to the provider and whose
-- outcome is not known yet. The row is written, and committed, before the
-- request leaves; it goes when the answer is known (the link reached the
-- order, or the provider refused or never received the request). A row that
-- stays means the provider may hold a link the order does not know: the next
-- close must not ask for another until somebody resolves it on purpose.
CREATE TABLE IF NOT EXISTS zavro_ven.tentativa_link_pagamento (
  sequencial_pedido numeric NOT NULL,
  PRIMARY KEY (sequencial_pedido)
);
ALTER TABLE zavro_ven.tentativa_link_pagamento
  ADD COLUMN IF NOT EXISTS data_tentativa timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario varchar;
