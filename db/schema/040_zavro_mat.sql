SET client_min_messages = warning;
-- Tables and sequences of schema zavro_mat. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_mat.almoxarifado (
  codigo_almoxarifado numeric NOT NULL,
  PRIMARY KEY (codigo_almoxarifado)
);
ALTER TABLE zavro_mat.almoxarifado
  ADD COLUMN IF NOT EXISTS almoxarifado_padrao varchar,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS id_entidade_relacionada numeric;

CREATE TABLE IF NOT EXISTS zavro_mat.camara (

);

CREATE TABLE IF NOT EXISTS zavro_mat.categoria_nota_entrada (

);

CREATE TABLE IF NOT EXISTS zavro_mat.conversao_unidade (

);
ALTER TABLE zavro_mat.conversao_unidade
  ADD COLUMN IF NOT EXISTS codigo_material numeric,
  ADD COLUMN IF NOT EXISTS unidade_medida_conversao varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.endereco_almoxarifado (

);
ALTER TABLE zavro_mat.endereco_almoxarifado
  ADD COLUMN IF NOT EXISTS id_camara_separacao numeric;

CREATE TABLE IF NOT EXISTS zavro_mat.estado (

);
ALTER TABLE zavro_mat.estado
  ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric,
  ADD COLUMN IF NOT EXISTS uf varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.familia (
  codigo_familia numeric NOT NULL,
  PRIMARY KEY (codigo_familia)
);
ALTER TABLE zavro_mat.familia
  ADD COLUMN IF NOT EXISTS alterar_pedidos numeric,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS verifica_estoque numeric;

CREATE TABLE IF NOT EXISTS zavro_mat.fornecedor (
  codigo_fornecedor numeric NOT NULL,
  PRIMARY KEY (codigo_fornecedor)
);

CREATE TABLE IF NOT EXISTS zavro_mat.historico_bloqueio_material (

);
ALTER TABLE zavro_mat.historico_bloqueio_material
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric,
  ADD COLUMN IF NOT EXISTS tipo varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.integracao_api (
  id_integracao_api numeric NOT NULL,
  PRIMARY KEY (id_integracao_api)
);
ALTER TABLE zavro_mat.integracao_api
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS nome_recurso varchar,
  ADD COLUMN IF NOT EXISTS senha varchar,
  ADD COLUMN IF NOT EXISTS stored_procedure varchar,
  ADD COLUMN IF NOT EXISTS token varchar,
  ADD COLUMN IF NOT EXISTS url varchar,
  ADD COLUMN IF NOT EXISTS url_base varchar,
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS validade_token numeric;

CREATE TABLE IF NOT EXISTS zavro_mat.integracao_log (
  id_integracao_log numeric NOT NULL,
  PRIMARY KEY (id_integracao_log)
);
ALTER TABLE zavro_mat.integracao_log
  ADD COLUMN IF NOT EXISTS chave numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS identificador varchar,
  ADD COLUMN IF NOT EXISTS id_integracao_recurso numeric,
  ADD COLUMN IF NOT EXISTS requisicao varchar,
  ADD COLUMN IF NOT EXISTS resposta varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.integracao_recurso (

);
ALTER TABLE zavro_mat.integracao_recurso
  ADD COLUMN IF NOT EXISTS frequencia varchar,
  ADD COLUMN IF NOT EXISTS id_integracao_api numeric,
  ADD COLUMN IF NOT EXISTS id_job numeric,
  ADD COLUMN IF NOT EXISTS id_resolve_integracao numeric,
  ADD COLUMN IF NOT EXISTS nome_recurso varchar,
  ADD COLUMN IF NOT EXISTS resolve_automatico varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.inutilizacao_nfe (
  id_inutilizacao_nfe numeric NOT NULL,
  PRIMARY KEY (id_inutilizacao_nfe)
);
ALTER TABLE zavro_mat.inutilizacao_nfe
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS motivo varchar,
  ADD COLUMN IF NOT EXISTS numero_final numeric,
  ADD COLUMN IF NOT EXISTS numero_inicial numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS serie varchar,
  ADD COLUMN IF NOT EXISTS usuario_criacao varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.item_entrada (

);
ALTER TABLE zavro_mat.item_entrada
  ADD COLUMN IF NOT EXISTS codigo_material numeric;

CREATE TABLE IF NOT EXISTS zavro_mat.item_nota_exportacao (

);

CREATE TABLE IF NOT EXISTS zavro_mat.item_nota_servico (

);

CREATE TABLE IF NOT EXISTS zavro_mat.material (
  codigo_material numeric NOT NULL,
  PRIMARY KEY (codigo_material)
);
ALTER TABLE zavro_mat.material
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS codigo_familia numeric,
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS tipo_material varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.nota_entrada (
  sequencial_nota_entrada numeric NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada)
);
ALTER TABLE zavro_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS data_entrada timestamp(0),
  ADD COLUMN IF NOT EXISTS numero_caixa numeric,
  ADD COLUMN IF NOT EXISTS serie varchar;

CREATE TABLE IF NOT EXISTS zavro_mat.nota_saida (
  sequencial_nota_saida numeric NOT NULL,
  PRIMARY KEY (sequencial_nota_saida)
);
ALTER TABLE zavro_mat.nota_saida
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS comestivel numeric,
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS especie varchar,
  ADD COLUMN IF NOT EXISTS marca varchar,
  ADD COLUMN IF NOT EXISTS modelo_nf varchar,
  ADD COLUMN IF NOT EXISTS nota_saida numeric,
  ADD COLUMN IF NOT EXISTS nr_nf numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
  ADD COLUMN IF NOT EXISTS serie varchar,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS situacao_nf varchar,
  ADD COLUMN IF NOT EXISTS tem_distribuicao numeric,
  ADD COLUMN IF NOT EXISTS tem_nota numeric,
  ADD COLUMN IF NOT EXISTS valor_total numeric;

CREATE TABLE IF NOT EXISTS zavro_mat.unidade_medida (
  codigo_unidade_medida varchar NOT NULL,
  PRIMARY KEY (codigo_unidade_medida)
);
ALTER TABLE zavro_mat.unidade_medida
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS codigo_produto_faturamento varchar,
  ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS desc_unidade_produto varchar,
  ADD COLUMN IF NOT EXISTS forma_expedicao_padrao varchar,
  ADD COLUMN IF NOT EXISTS nota_devolucao numeric,
  ADD COLUMN IF NOT EXISTS tipo_material varchar,
  ADD COLUMN IF NOT EXISTS tipo_unidade_expedicao varchar,
  ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar;

CREATE SEQUENCE IF NOT EXISTS zavro_mat.sq_integracao_log;

CREATE SEQUENCE IF NOT EXISTS zavro_mat.sq_inutilizacao_nfe;
