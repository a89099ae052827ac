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

-- The accounting inconsistencies of a failed save, and those the accounting
-- registered and nobody has recorded or reset yet: both private to the
-- database session that wrote them, as ZAVRO.CLAUSULA_IN is (hidden column
-- sessao, forced row-level security; 005_session_private.sql), so two users
-- whose saves fail at the same moment never see, nor delete, each other's.
CREATE TABLE IF NOT EXISTS zavro_fis.inconsistencia_contabilizacao (

);
ALTER TABLE zavro_fis.inconsistencia_contabilizacao
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_erro varchar,
  ADD COLUMN IF NOT EXISTS especie varchar,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS chave varchar,
  ADD COLUMN IF NOT EXISTS documento varchar;
SELECT zavro.torna_privada_da_sessao('zavro_fis.inconsistencia_contabilizacao');
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_sessao
  ON zavro_fis.inconsistencia_contabilizacao (sessao);

CREATE TABLE IF NOT EXISTS zavro_fis.inconsistencia_contabil_pendente (

);
ALTER TABLE zavro_fis.inconsistencia_contabil_pendente
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS chave varchar,
  ADD COLUMN IF NOT EXISTS especie varchar,
  ADD COLUMN IF NOT EXISTS documento varchar,
  ADD COLUMN IF NOT EXISTS descricao_erro varchar;
SELECT zavro.torna_privada_da_sessao('zavro_fis.inconsistencia_contabil_pendente');
CREATE INDEX IF NOT EXISTS inconsistencia_contabil_pendente_sessao
  ON zavro_fis.inconsistencia_contabil_pendente (sessao);

CREATE TABLE IF NOT EXISTS zavro_fis.modalidade_frete_nfe (

);
ALTER TABLE zavro_fis.modalidade_frete_nfe
  ADD COLUMN IF NOT EXISTS desc_modalidade varchar,
  ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar;
