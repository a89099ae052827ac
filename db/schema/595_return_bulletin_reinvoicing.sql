SET client_min_messages = warning;
-- Re-invoicing of a return bulletin: its open load list is looked up by the
-- bulletin's links.

CREATE INDEX IF NOT EXISTS boletim_pedido_refaturado_boletim
    ON zavro_ven.boletim_pedido_refaturado (id_boletim_ocorrencia_dev);
