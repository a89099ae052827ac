SET client_min_messages = warning;
-- Tables and sequences of schema zavro_fin. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_fin.cep (

);
ALTER TABLE zavro_fin.cep
  ADD COLUMN IF NOT EXISTS bairro varchar,
  ADD COLUMN IF NOT EXISTS cep varchar,
  ADD COLUMN IF NOT EXISTS codigo_cidade numeric,
  ADD COLUMN IF NOT EXISTS logradouro varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.cheque_pre (

);
ALTER TABLE zavro_fin.cheque_pre
  ADD COLUMN IF NOT EXISTS data_baixa timestamp(0),
  ADD COLUMN IF NOT EXISTS movimento_cheque_pre varchar,
  ADD COLUMN IF NOT EXISTS tipo varchar,
  ADD COLUMN IF NOT EXISTS valida_cliente_dev_romaneio numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.cidade (
  id_cidade numeric NOT NULL,
  PRIMARY KEY (id_cidade)
);
ALTER TABLE zavro_fin.cidade
  ADD COLUMN IF NOT EXISTS codigo varchar,
  ADD COLUMN IF NOT EXISTS codigo_cidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS uf varchar,
  ADD COLUMN IF NOT EXISTS u_cep varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.cliente (
  codigo_cliente numeric NOT NULL,
  PRIMARY KEY (codigo_cliente)
);
ALTER TABLE zavro_fin.cliente
  ADD COLUMN IF NOT EXISTS bairro varchar,
  ADD COLUMN IF NOT EXISTS cep varchar,
  ADD COLUMN IF NOT EXISTS cgc varchar,
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar,
  ADD COLUMN IF NOT EXISTS cidade varchar,
  ADD COLUMN IF NOT EXISTS cl50 varchar,
  ADD COLUMN IF NOT EXISTS cnpj varchar,
  ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_cidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente_1 numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente_50 numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS contato varchar,
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar,
  ADD COLUMN IF NOT EXISTS data_validade_suframa timestamp(0),
  ADD COLUMN IF NOT EXISTS endereco varchar,
  ADD COLUMN IF NOT EXISTS e_mail varchar,
  ADD COLUMN IF NOT EXISTS fantasia varchar,
  ADD COLUMN IF NOT EXISTS fax varchar,
  ADD COLUMN IF NOT EXISTS fone varchar,
  ADD COLUMN IF NOT EXISTS frete_padrao varchar,
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS ie varchar,
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS nome_fantazia varchar,
  ADD COLUMN IF NOT EXISTS numero varchar,
  ADD COLUMN IF NOT EXISTS padrao numeric,
  ADD COLUMN IF NOT EXISTS razao_social varchar,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS solicitar_boletim_ocorrencia numeric,
  ADD COLUMN IF NOT EXISTS suframa varchar,
  ADD COLUMN IF NOT EXISTS tipo_nome_cliente varchar,
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar,
  ADD COLUMN IF NOT EXISTS uf varchar,
  ADD COLUMN IF NOT EXISTS valida_suframa numeric,
  ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.cliente_representante (

);
ALTER TABLE zavro_fin.cliente_representante
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS data_exclusao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_exclusao varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.cliente_tabela_preco (

);
ALTER TABLE zavro_fin.cliente_tabela_preco
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS padrao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.condicao_situacao (

);
ALTER TABLE zavro_fin.condicao_situacao
  ADD COLUMN IF NOT EXISTS principal numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.conta_corrente_agente (

);
ALTER TABLE zavro_fin.conta_corrente_agente
  ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar,
  ADD COLUMN IF NOT EXISTS observacao_pedido varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.especie_cobranca (
  id_especie_cobranca numeric NOT NULL,
  PRIMARY KEY (id_especie_cobranca)
);
ALTER TABLE zavro_fin.especie_cobranca
  ADD COLUMN IF NOT EXISTS cep varchar,
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_especie_cobranca varchar,
  ADD COLUMN IF NOT EXISTS descr_valor_min_parcela varchar,
  ADD COLUMN IF NOT EXISTS especie_pagamento_cliente numeric,
  ADD COLUMN IF NOT EXISTS especie_pagamento_cliente_padrao numeric,
  ADD COLUMN IF NOT EXISTS fechado numeric,
  ADD COLUMN IF NOT EXISTS id_auto_texto_integracao numeric,
  ADD COLUMN IF NOT EXISTS id_integracao_api numeric,
  ADD COLUMN IF NOT EXISTS id_link varchar,
  ADD COLUMN IF NOT EXISTS order_number_link varchar,
  ADD COLUMN IF NOT EXISTS origem varchar,
  ADD COLUMN IF NOT EXISTS padrao numeric,
  ADD COLUMN IF NOT EXISTS quantidade_prevista numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS tipo varchar,
  ADD COLUMN IF NOT EXISTS tipo_integracao_api numeric,
  ADD COLUMN IF NOT EXISTS valida_minimo_parcelas numeric,
  ADD COLUMN IF NOT EXISTS valor_minimo_parcela numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.especie_cobranca_cliente (

);
ALTER TABLE zavro_fin.especie_cobranca_cliente
  ADD COLUMN IF NOT EXISTS busca_especie_cobranca_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS espcob_cliente numeric,
  ADD COLUMN IF NOT EXISTS especie_cobranca_permitida numeric,
  ADD COLUMN IF NOT EXISTS especie_pagamento_cliente numeric,
  ADD COLUMN IF NOT EXISTS fantasia varchar,
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric,
  ADD COLUMN IF NOT EXISTS padrao numeric,
  ADD COLUMN IF NOT EXISTS pedido_minimo numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS total_padrao numeric,
  ADD COLUMN IF NOT EXISTS valor_total numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.especie_cobranca_repres (

);
ALTER TABLE zavro_fin.especie_cobranca_repres
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric,
  ADD COLUMN IF NOT EXISTS pedido_minimo numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.especie_comissao (
  sequencial_especie_comissao numeric NOT NULL,
  PRIMARY KEY (sequencial_especie_comissao)
);
ALTER TABLE zavro_fin.especie_comissao
  ADD COLUMN IF NOT EXISTS aliquota_comissao numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_liberacao timestamp(0),
  ADD COLUMN IF NOT EXISTS documento varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS operacao varchar,
  ADD COLUMN IF NOT EXISTS sequencial_titulo_liberacao numeric,
  ADD COLUMN IF NOT EXISTS valor numeric,
  ADD COLUMN IF NOT EXISTS valor_base numeric,
  ADD COLUMN IF NOT EXISTS valor_comissao numeric,
  ADD COLUMN IF NOT EXISTS valor_comissao_total numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.historico_bloqueio_cliente (

);
ALTER TABLE zavro_fin.historico_bloqueio_cliente
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS id_historico_bloqueio numeric,
  ADD COLUMN IF NOT EXISTS motivo varchar,
  ADD COLUMN IF NOT EXISTS tipo varchar,
  ADD COLUMN IF NOT EXISTS tipo_especie_cobranca varchar,
  ADD COLUMN IF NOT EXISTS tipo_motivo varchar,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.indice (
  codigo_indice numeric NOT NULL,
  PRIMARY KEY (codigo_indice)
);
ALTER TABLE zavro_fin.indice
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS numero_tabela numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.limite_solicitacao (

);

CREATE TABLE IF NOT EXISTS zavro_fin.local_entrega (
  sequencial_local_entrega numeric NOT NULL,
  PRIMARY KEY (sequencial_local_entrega)
);
ALTER TABLE zavro_fin.local_entrega
  ADD COLUMN IF NOT EXISTS bairro_local_entrega varchar,
  ADD COLUMN IF NOT EXISTS cep_local_entrega varchar,
  ADD COLUMN IF NOT EXISTS cidade_local_entrega varchar,
  ADD COLUMN IF NOT EXISTS cnpj_cobranca varchar,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS endereco_local_entrega varchar,
  ADD COLUMN IF NOT EXISTS numero_matricula numeric,
  ADD COLUMN IF NOT EXISTS uf_local_entrega varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.ocorrencia_cliente (
  sequencial_ocorrencia_cliente numeric NOT NULL,
  PRIMARY KEY (sequencial_ocorrencia_cliente)
);
ALTER TABLE zavro_fin.ocorrencia_cliente
  ADD COLUMN IF NOT EXISTS arquivo bytea,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS historico varchar,
  ADD COLUMN IF NOT EXISTS nome_arquivo varchar,
  ADD COLUMN IF NOT EXISTS tipo_consulta varchar,
  ADD COLUMN IF NOT EXISTS tipo_ocorrencia varchar,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.regiao_especie_cobranca (

);

CREATE TABLE IF NOT EXISTS zavro_fin.regiao_representante (

);
ALTER TABLE zavro_fin.regiao_representante
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.regiao_usuario (
  sequencial_regiao_venda numeric NOT NULL,
  username varchar NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, username)
);
ALTER TABLE zavro_fin.regiao_usuario
  ADD COLUMN IF NOT EXISTS codigo_entidade_representante numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS entidade_representante varchar,
  ADD COLUMN IF NOT EXISTS numero_lacre varchar,
  ADD COLUMN IF NOT EXISTS qtde_agente numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS usuario_digitacao varchar,
  ADD COLUMN IF NOT EXISTS usuario_visto varchar,
  ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric,
  ADD COLUMN IF NOT EXISTS visualizar_regioes numeric,
  ADD COLUMN IF NOT EXISTS visualiza_pedidos_usuario numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.regiao_venda (
  sequencial_regiao_venda numeric NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda)
);
ALTER TABLE zavro_fin.regiao_venda
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS usuario_visto varchar,
  ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.relacionamento_titulo_receber (

);
ALTER TABLE zavro_fin.relacionamento_titulo_receber
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS valor numeric,
  ADD COLUMN IF NOT EXISTS valor_total_nota numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.representante (
  codigo_representante numeric NOT NULL,
  PRIMARY KEY (codigo_representante)
);
ALTER TABLE zavro_fin.representante
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_representante numeric,
  ADD COLUMN IF NOT EXISTS data_validade_suframa timestamp(0),
  ADD COLUMN IF NOT EXISTS desconto_concedido numeric,
  ADD COLUMN IF NOT EXISTS desconto_especial numeric,
  ADD COLUMN IF NOT EXISTS desconto_especial_ate numeric,
  ADD COLUMN IF NOT EXISTS desconto_financeiro numeric,
  ADD COLUMN IF NOT EXISTS desconto_financeiro_ate numeric,
  ADD COLUMN IF NOT EXISTS desconto_promocional numeric,
  ADD COLUMN IF NOT EXISTS desconto_promocional_ate numeric,
  ADD COLUMN IF NOT EXISTS desconto_suframa numeric,
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS nome_fantasia varchar,
  ADD COLUMN IF NOT EXISTS permitir_desconto_especial numeric,
  ADD COLUMN IF NOT EXISTS razao_social varchar,
  ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric,
  ADD COLUMN IF NOT EXISTS suframa varchar,
  ADD COLUMN IF NOT EXISTS venda_padrao varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.setor_venda (
  sequencial_setor_venda numeric NOT NULL,
  PRIMARY KEY (sequencial_setor_venda)
);
ALTER TABLE zavro_fin.setor_venda
  ADD COLUMN IF NOT EXISTS nome varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.situacao_cliente (
  sequencial_situacao_cliente numeric NOT NULL,
  PRIMARY KEY (sequencial_situacao_cliente)
);
ALTER TABLE zavro_fin.situacao_cliente
  ADD COLUMN IF NOT EXISTS bloqueio_limite numeric,
  ADD COLUMN IF NOT EXISTS bloqueio_limite_cliente numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_situacao varchar,
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar,
  ADD COLUMN IF NOT EXISTS limite_pedido numeric,
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar,
  ADD COLUMN IF NOT EXISTS tolerancia numeric,
  ADD COLUMN IF NOT EXISTS uf varchar,
  ADD COLUMN IF NOT EXISTS valor_limite_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_fin.tipo_analise_credito (
  id_tipo_analise_credito numeric NOT NULL,
  PRIMARY KEY (id_tipo_analise_credito)
);
ALTER TABLE zavro_fin.tipo_analise_credito
  ADD COLUMN IF NOT EXISTS forma_analise_credito numeric,
  ADD COLUMN IF NOT EXISTS supplier_logotipo varchar;

CREATE TABLE IF NOT EXISTS zavro_fin.tipo_comissao (

);

CREATE TABLE IF NOT EXISTS zavro_fin.titulo_receber (
  sequencial_titulo_receber numeric NOT NULL,
  PRIMARY KEY (sequencial_titulo_receber)
);
ALTER TABLE zavro_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS codigo_empresa_local numeric,
  ADD COLUMN IF NOT EXISTS data_baixa timestamp(0),
  ADD COLUMN IF NOT EXISTS valida_cliente_dev_romaneio numeric,
  ADD COLUMN IF NOT EXISTS valor_enviado numeric;

CREATE SEQUENCE IF NOT EXISTS zavro_fin.sq_cidade;

CREATE SEQUENCE IF NOT EXISTS zavro_fin.sq_historico_bloqueio_cliente;

CREATE SEQUENCE IF NOT EXISTS zavro_fin.sq_limite_solicitacao;

CREATE SEQUENCE IF NOT EXISTS zavro_fin.sq_ocorrencia_cliente;
