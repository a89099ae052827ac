SET client_min_messages = warning;
-- What the order item's shipping criteria, referenced inbound invoices of an
-- indirect export and pallet and box reservations read and write: the
-- criterion's range or lot, the export note's invoice and registration
-- number, the inbound invoice's lines and supplier, the invoices already
-- exported, and the pallets, lots, chambers and addresses a reservation
-- picks from.
ALTER TABLE zavro_ven.criterio_expedicao
  ADD COLUMN IF NOT EXISTS id_criterio_expedicao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS data_inicial timestamp(0),
  ADD COLUMN IF NOT EXISTS data_final timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_criacao varchar,
  ADD COLUMN IF NOT EXISTS automatico numeric,
  ADD COLUMN IF NOT EXISTS numero_lote varchar,
  ADD COLUMN IF NOT EXISTS criterio varchar;

ALTER TABLE zavro_ven.item_pedido_exportacao
  ADD COLUMN IF NOT EXISTS id_item_pedido_exportacao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS codigo_material numeric,
  ADD COLUMN IF NOT EXISTS numero_re varchar;

ALTER TABLE zavro_ven.item_reserva_caixa
  ADD COLUMN IF NOT EXISTS data_cancelamento timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_item_reserva_pallet;
CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_item_reserva_caixa;

ALTER TABLE zavro_ven.produto
  ADD COLUMN IF NOT EXISTS forma_movimentacao varchar,
  ADD COLUMN IF NOT EXISTS tempo_incubacao numeric;

ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS id_camara_separacao numeric;

ALTER TABLE zavro_ven.lote_separacao_ocorrencia
  ADD COLUMN IF NOT EXISTS id_pallet numeric;

ALTER TABLE zavro_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric,
  ADD COLUMN IF NOT EXISTS id_nota_fiscal numeric;

ALTER TABLE zavro_mat.fornecedor
  ADD COLUMN IF NOT EXISTS razao_social varchar;

ALTER TABLE zavro_mat.item_entrada
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS natureza_operacao numeric;

ALTER TABLE zavro_mat.item_nota_exportacao
  ADD COLUMN IF NOT EXISTS id_item_nota_servico numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS codigo_material numeric,
  ADD COLUMN IF NOT EXISTS quantidade_exportada numeric;

ALTER TABLE zavro_mat.item_nota_servico
  ADD COLUMN IF NOT EXISTS id_item_nota_servico numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric;

ALTER TABLE zavro_mat.camara
  ADD COLUMN IF NOT EXISTS id_camara numeric,
  ADD COLUMN IF NOT EXISTS codigo_camara numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS nao_disponivel_venda numeric;

ALTER TABLE zavro_mat.endereco_almoxarifado
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS id_camara numeric,
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric;

ALTER TABLE zavro_pcp.pallet
  ADD COLUMN IF NOT EXISTS id_pallet numeric,
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS situacao varchar;

ALTER TABLE zavro_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS id_pallet numeric,
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS numero_caixa numeric,
  ADD COLUMN IF NOT EXISTS data_impressa timestamp(0),
  ADD COLUMN IF NOT EXISTS data_etiqueta timestamp(0),
  ADD COLUMN IF NOT EXISTS principal numeric,
  ADD COLUMN IF NOT EXISTS expedido numeric,
  ADD COLUMN IF NOT EXISTS cancelado numeric;

CREATE INDEX IF NOT EXISTS criterio_expedicao_item_idx ON zavro_ven.criterio_expedicao (sequencial_item_pedido);
CREATE INDEX IF NOT EXISTS item_pedido_exportacao_item_idx ON zavro_ven.item_pedido_exportacao (sequencial_item_pedido);
CREATE INDEX IF NOT EXISTS item_reserva_pallet_item_idx ON zavro_ven.item_reserva_pallet (sequencial_item_pedido);
CREATE INDEX IF NOT EXISTS item_reserva_caixa_item_idx ON zavro_ven.item_reserva_caixa (sequencial_item_pedido);
