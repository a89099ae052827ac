SET client_min_messages = warning;
-- The order detail's delivery, freight, export and remittance fields: the
-- freight modalities of the e-invoice and the company's layout version, the
-- customer's own modality, the ports, the delivery places' registered names,
-- and the inbound invoices an order may re-invoice with their categories.

ALTER TABLE zavro_fis.modalidade_frete_nfe
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar;

ALTER TABLE zavro_fis.empresa
  ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar;

ALTER TABLE zavro_fin.cliente
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric,
  ADD COLUMN IF NOT EXISTS nome varchar;

ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS frete_padrao varchar;

ALTER TABLE zavro_ven.porto
  ADD COLUMN IF NOT EXISTS uf varchar;

ALTER TABLE zavro_fin.local_entrega
  ADD COLUMN IF NOT EXISTS razao_social varchar;

ALTER TABLE zavro_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS sub_operacao varchar,
  ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric,
  ADD COLUMN IF NOT EXISTS utiliza_numeracao_nf_reservada numeric;

ALTER TABLE zavro_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS sequencial_categoria_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS solicitar_boletim_ocorrencia numeric;

ALTER TABLE zavro_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS especie varchar,
  ADD COLUMN IF NOT EXISTS nr_nf numeric,
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);
