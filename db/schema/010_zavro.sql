SET client_min_messages = warning;
-- Tables and sequences of schema zavro. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro.cache_cadastro (

);
ALTER TABLE zavro.cache_cadastro
  ADD COLUMN IF NOT EXISTS cnpj varchar,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS uf varchar,
  ADD COLUMN IF NOT EXISTS xml varchar;

CREATE TABLE IF NOT EXISTS zavro.config_zavro (

);
ALTER TABLE zavro.config_zavro
  ADD COLUMN IF NOT EXISTS aliquota_ipi numeric,
  ADD COLUMN IF NOT EXISTS aliq_ipi numeric,
  ADD COLUMN IF NOT EXISTS ativa_log_auditoria varchar,
  ADD COLUMN IF NOT EXISTS calculo_faturamento varchar,
  ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric,
  ADD COLUMN IF NOT EXISTS controla_numeracao_pedido numeric,
  ADD COLUMN IF NOT EXISTS estoque_automatico numeric,
  ADD COLUMN IF NOT EXISTS estoque_on_line numeric,
  ADD COLUMN IF NOT EXISTS gerar_romaneio_pedido numeric,
  ADD COLUMN IF NOT EXISTS incide_ipi numeric,
  ADD COLUMN IF NOT EXISTS recupera_ipi varchar,
  ADD COLUMN IF NOT EXISTS utiliza_exportacao numeric,
  ADD COLUMN IF NOT EXISTS utiliza_numeracao_nf_reservada numeric,
  ADD COLUMN IF NOT EXISTS u_zavro varchar,
  ADD COLUMN IF NOT EXISTS versao_estoque_comercial varchar;

CREATE TABLE IF NOT EXISTS zavro.log_zavro (

);
ALTER TABLE zavro.log_zavro
  ADD COLUMN IF NOT EXISTS action varchar,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS form varchar,
  ADD COLUMN IF NOT EXISTS log varchar,
  ADD COLUMN IF NOT EXISTS observacao varchar,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE TABLE IF NOT EXISTS zavro.permissao_empresa (

);
ALTER TABLE zavro.permissao_empresa
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS razao_social varchar,
  ADD COLUMN IF NOT EXISTS username varchar;

CREATE TABLE IF NOT EXISTS zavro.preferencia_usuario (
  id_preferencia_usuario numeric NOT NULL,
  PRIMARY KEY (id_preferencia_usuario)
);
ALTER TABLE zavro.preferencia_usuario
  ADD COLUMN IF NOT EXISTS form varchar,
  ADD COLUMN IF NOT EXISTS preferencia varchar,
  ADD COLUMN IF NOT EXISTS username varchar;

CREATE SEQUENCE IF NOT EXISTS zavro.sq_preferencia_usuario;
