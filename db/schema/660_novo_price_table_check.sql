SET client_min_messages = warning;
-- Whether the company holds an order item's unit price to the floor of its
-- price table (1) or leaves it free (0). Every order is sold under a price
-- table, so a company that says nothing holds prices to it.

ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS utiliza_tabela_preco numeric DEFAULT 1;
