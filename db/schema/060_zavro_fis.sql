SET client_min_messages = warning;
-- Tables and sequences of schema zavro_fis. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_fis.empresa (
  codigo_empresa numeric NOT NULL,
  PRIMARY KEY (codigo_empresa)
);
ALTER TABLE zavro_fis.empresa
  ADD COLUMN IF NOT EXISTS cgc varchar,
  ADD COLUMN IF NOT EXISTS cidade varchar,
  ADD COLUMN IF NOT EXISTS cnpj varchar,
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS edoc_grupo varchar,
  ADD COLUMN IF NOT EXISTS edoc_host varchar,
  ADD COLUMN IF NOT EXISTS edoc_porta varchar,
  ADD COLUMN IF NOT EXISTS edoc_senha varchar,
  ADD COLUMN IF NOT EXISTS edoc_usuario varchar,
  ADD COLUMN IF NOT EXISTS endereco varchar,
  ADD COLUMN IF NOT EXISTS estabelecimento_origem varchar,
  ADD COLUMN IF NOT EXISTS expedicao_manual_simplificada numeric,
  ADD COLUMN IF NOT EXISTS logotipo bytea,
  ADD COLUMN IF NOT EXISTS numero varchar,
  ADD COLUMN IF NOT EXISTS numero_documento numeric,
  ADD COLUMN IF NOT EXISTS ramo_atividade varchar,
  ADD COLUMN IF NOT EXISTS razao_social varchar,
  ADD COLUMN IF NOT EXISTS remetente varchar,
  ADD COLUMN IF NOT EXISTS sif varchar,
  ADD COLUMN IF NOT EXISTS tipo_documento varchar,
  ADD COLUMN IF NOT EXISTS tipo_nome_cliente varchar,
  ADD COLUMN IF NOT EXISTS uf varchar;

CREATE TABLE IF NOT EXISTS zavro_fis.inconsistencia_contabilizacao (

);
ALTER TABLE zavro_fis.inconsistencia_contabilizacao
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_erro varchar,
  ADD COLUMN IF NOT EXISTS especie varchar;

CREATE TABLE IF NOT EXISTS zavro_fis.modalidade_frete_nfe (

);
ALTER TABLE zavro_fis.modalidade_frete_nfe
  ADD COLUMN IF NOT EXISTS desc_modalidade varchar,
  ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar;
