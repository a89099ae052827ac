SET client_min_messages = warning;
-- What the order list's actions and services read and write beyond the
-- order list itself: the reservations of invoice numbers by orders, the
-- company's alert and load-list parameters, the representatives' own
-- cancellation days, the customers' open receivables and returned cheques.

-- One order's reservation of a series and invoice number excludes every other
-- order's: two saves running at once cannot both keep the same number. Rows
-- without an order are invalidated numbers and stay out of the key.
CREATE UNIQUE INDEX IF NOT EXISTS inutilizacao_nfe_reserva_pedido
    ON zavro_mat.inutilizacao_nfe (serie, numero_inicial) NULLS NOT DISTINCT
 WHERE sequencial_pedido IS NOT NULL;
CREATE INDEX IF NOT EXISTS inutilizacao_nfe_pedido ON zavro_mat.inutilizacao_nfe (sequencial_pedido);

ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS dias_cancelamento_pedido numeric,
  ADD COLUMN IF NOT EXISTS valida_cliente_dev_romaneio numeric;

-- Days before a representative's waiting orders are cancelled, in a company.
ALTER TABLE zavro_ven.parametros_excecao_agente_can
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

ALTER TABLE zavro_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric;
CREATE INDEX IF NOT EXISTS titulo_receber_cliente_aberto
    ON zavro_fin.titulo_receber (codigo_cliente, data_vencimento) WHERE data_baixa IS NULL;

ALTER TABLE zavro_fin.cheque_pre
  ADD COLUMN IF NOT EXISTS sequencial_cheque_pre numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0);
CREATE INDEX IF NOT EXISTS cheque_pre_cliente_aberto
    ON zavro_fin.cheque_pre (codigo_cliente) WHERE data_baixa IS NULL;

-- Movements of a post-dated cheque; TIPO 2 with a reason is its return.
CREATE TABLE IF NOT EXISTS zavro_fin.movimento_cheque_pre (
  sequencial_movimento_cheque_pre numeric NOT NULL,
  PRIMARY KEY (sequencial_movimento_cheque_pre)
);
ALTER TABLE zavro_fin.movimento_cheque_pre
  ADD COLUMN IF NOT EXISTS sequencial_cheque_pre numeric,
  ADD COLUMN IF NOT EXISTS tipo numeric,
  ADD COLUMN IF NOT EXISTS codigo_motivo_devolucao numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0);
CREATE INDEX IF NOT EXISTS movimento_cheque_pre_cheque ON zavro_fin.movimento_cheque_pre (sequencial_cheque_pre);

CREATE INDEX IF NOT EXISTS retorno_roteirizador_pedido_pedido
    ON zavro_ven.retorno_roteirizador_pedido (sequencial_pedido, codigo_empresa);
