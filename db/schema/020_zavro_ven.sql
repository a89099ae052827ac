SET client_min_messages = warning;
-- Tables and sequences of schema zavro_ven. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev numeric NOT NULL,
  PRIMARY KEY (id_boletim_ocorrencia_dev)
);
ALTER TABLE zavro_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS operacao varchar,
  ADD COLUMN IF NOT EXISTS pendente_refaturamento numeric,
  ADD COLUMN IF NOT EXISTS refaturamento numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.boletim_ocorrencia_dev_item (

);
ALTER TABLE zavro_ven.boletim_ocorrencia_dev_item
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric,
  ADD COLUMN IF NOT EXISTS peso numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.boletim_pedido_refaturado (
  id_boletim_pedido_refaturado numeric NOT NULL,
  PRIMARY KEY (id_boletim_pedido_refaturado)
);
ALTER TABLE zavro_ven.boletim_pedido_refaturado
  ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric,
  ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric,
  ADD COLUMN IF NOT EXISTS corte_automatico_pedido numeric,
  ADD COLUMN IF NOT EXISTS desc_entrada_dev varchar,
  ADD COLUMN IF NOT EXISTS especie varchar,
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric,
  ADD COLUMN IF NOT EXISTS modelo_impressao_pedido varchar,
  ADD COLUMN IF NOT EXISTS modo_embarque varchar,
  ADD COLUMN IF NOT EXISTS nro_nota_dev varchar,
  ADD COLUMN IF NOT EXISTS nr_nf numeric,
  ADD COLUMN IF NOT EXISTS permite_liberar_preco_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
  ADD COLUMN IF NOT EXISTS serie varchar,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS situacao_nf varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.campanha_fifo (
  id_campanha_fifo numeric NOT NULL,
  PRIMARY KEY (id_campanha_fifo)
);
ALTER TABLE zavro_ven.campanha_fifo
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_vigencia_final timestamp(0),
  ADD COLUMN IF NOT EXISTS data_vigencia_inicial timestamp(0),
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS id_faixa_fifo numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.campanha_fifo_item (

);
ALTER TABLE zavro_ven.campanha_fifo_item
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric,
  ADD COLUMN IF NOT EXISTS quantidade_disponivel numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.campanha_fifo_representante (

);
ALTER TABLE zavro_ven.campanha_fifo_representante
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.campanha_fifo_tabela_preco (

);
ALTER TABLE zavro_ven.campanha_fifo_tabela_preco
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.categoria_pedido (
  sequencial_categoria_pedido numeric NOT NULL,
  PRIMARY KEY (sequencial_categoria_pedido)
);
ALTER TABLE zavro_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS ativa numeric,
  ADD COLUMN IF NOT EXISTS bloqueio_limite numeric,
  ADD COLUMN IF NOT EXISTS bloqueio_limite_cliente numeric,
  ADD COLUMN IF NOT EXISTS bloqueio_por_limite numeric,
  ADD COLUMN IF NOT EXISTS categoria_default numeric,
  ADD COLUMN IF NOT EXISTS cgc varchar,
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric,
  ADD COLUMN IF NOT EXISTS consulta_sit_cliente_sefaz numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_categoria varchar,
  ADD COLUMN IF NOT EXISTS descricao_situacao varchar,
  ADD COLUMN IF NOT EXISTS forma_analise_credito numeric,
  ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric,
  ADD COLUMN IF NOT EXISTS gera_consistencia_entrada numeric,
  ADD COLUMN IF NOT EXISTS informar_qtde_aux_mov_estoque numeric,
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar,
  ADD COLUMN IF NOT EXISTS limite_credito numeric,
  ADD COLUMN IF NOT EXISTS limite_pedido numeric,
  ADD COLUMN IF NOT EXISTS necessita_aprovacao numeric,
  ADD COLUMN IF NOT EXISTS observacao_atualizacao varchar,
  ADD COLUMN IF NOT EXISTS pedidos_pendentes numeric,
  ADD COLUMN IF NOT EXISTS permissao_empresa numeric,
  ADD COLUMN IF NOT EXISTS retorno_benef_terceiro numeric,
  ADD COLUMN IF NOT EXISTS situacao_atualizacao varchar,
  ADD COLUMN IF NOT EXISTS situacao_ped varchar,
  ADD COLUMN IF NOT EXISTS sub_operacao varchar,
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar,
  ADD COLUMN IF NOT EXISTS tolerancia numeric,
  ADD COLUMN IF NOT EXISTS uf varchar,
  ADD COLUMN IF NOT EXISTS utiliza_cota_estoque numeric,
  ADD COLUMN IF NOT EXISTS utiliza_numeracao_nf_reservada numeric,
  ADD COLUMN IF NOT EXISTS valida_suframa numeric,
  ADD COLUMN IF NOT EXISTS valor_credito_total numeric,
  ADD COLUMN IF NOT EXISTS valor_debito numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_financeiro numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_pedidos_pendentes numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_ped_exibicao numeric,
  ADD COLUMN IF NOT EXISTS valor_debito_total numeric,
  ADD COLUMN IF NOT EXISTS valor_disponivel numeric,
  ADD COLUMN IF NOT EXISTS valor_disponivel_exibicao numeric,
  ADD COLUMN IF NOT EXISTS valor_limite_pedido numeric,
  ADD COLUMN IF NOT EXISTS valor_limite_pedido_rede numeric,
  ADD COLUMN IF NOT EXISTS vencimentos varchar,
  ADD COLUMN IF NOT EXISTS venda_exportacao_indireta numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.categoria_pedido_cliente (

);
ALTER TABLE zavro_ven.categoria_pedido_cliente
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.categoria_pedido_empresa (

);
ALTER TABLE zavro_ven.categoria_pedido_empresa
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.categoria_pedido_representante (

);
ALTER TABLE zavro_ven.categoria_pedido_representante
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.composicao (

);
ALTER TABLE zavro_ven.composicao
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_filho numeric,
  ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.composicao_certificado (

);
ALTER TABLE zavro_ven.composicao_certificado
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS percentual numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.condicao_desconto (

);

CREATE TABLE IF NOT EXISTS zavro_ven.condicao_pagamento (
  sequencial_condicao_pagamento numeric NOT NULL,
  PRIMARY KEY (sequencial_condicao_pagamento)
);
ALTER TABLE zavro_ven.condicao_pagamento
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS cp varchar,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_condicao_pagamento varchar,
  ADD COLUMN IF NOT EXISTS tipo_preco varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.container (

);
ALTER TABLE zavro_ven.container
  ADD COLUMN IF NOT EXISTS numero_container varchar,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.controle_pedido_entregas (

);
ALTER TABLE zavro_ven.controle_pedido_entregas
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.criterio_expedicao (

);
ALTER TABLE zavro_ven.criterio_expedicao
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.devolucao_pedido (

);
ALTER TABLE zavro_ven.devolucao_pedido
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.devolucao_pedido_refaturado (

);
ALTER TABLE zavro_ven.devolucao_pedido_refaturado
  ADD COLUMN IF NOT EXISTS id_devolucao_pedido numeric,
  ADD COLUMN IF NOT EXISTS origem varchar,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.disponibilidade_equipe_venda (

);
ALTER TABLE zavro_ven.disponibilidade_equipe_venda
  ADD COLUMN IF NOT EXISTS id_disponibilidade_produto numeric,
  ADD COLUMN IF NOT EXISTS id_equipe_venda numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.disponibilidade_produto (
  id_disponibilidade_produto numeric NOT NULL,
  PRIMARY KEY (id_disponibilidade_produto)
);
ALTER TABLE zavro_ven.disponibilidade_produto
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS id_disponibilidade_venda numeric,
  ADD COLUMN IF NOT EXISTS peso numeric,
  ADD COLUMN IF NOT EXISTS peso_campanha numeric,
  ADD COLUMN IF NOT EXISTS peso_venda numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS quantidade_campanha numeric,
  ADD COLUMN IF NOT EXISTS quantidade_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.disponibilidade_regiao (

);
ALTER TABLE zavro_ven.disponibilidade_regiao
  ADD COLUMN IF NOT EXISTS id_disponibilidade_produto numeric,
  ADD COLUMN IF NOT EXISTS peso numeric,
  ADD COLUMN IF NOT EXISTS peso_campanha numeric,
  ADD COLUMN IF NOT EXISTS peso_venda numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS quantidade_campanha numeric,
  ADD COLUMN IF NOT EXISTS quantidade_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
  ADD COLUMN IF NOT EXISTS vendido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.disponibilidade_setor (

);
ALTER TABLE zavro_ven.disponibilidade_setor
  ADD COLUMN IF NOT EXISTS id_disponibilidade_produto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.disponibilidade_venda (
  id_disponibilidade_venda numeric NOT NULL,
  PRIMARY KEY (id_disponibilidade_venda)
);
ALTER TABLE zavro_ven.disponibilidade_venda
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.disponibilidade_vendida (

);
ALTER TABLE zavro_ven.disponibilidade_vendida
  ADD COLUMN IF NOT EXISTS id_disponibilidade_produto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.distribuicao_pedido (

);
ALTER TABLE zavro_ven.distribuicao_pedido
  ADD COLUMN IF NOT EXISTS modifica_item varchar,
  ADD COLUMN IF NOT EXISTS pedido_plataforma numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS tem_distribuicao numeric,
  ADD COLUMN IF NOT EXISTS utiliza_pedido_plataforma varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.entidade (
  id_entidade numeric NOT NULL,
  PRIMARY KEY (id_entidade)
);
ALTER TABLE zavro_ven.entidade
  ADD COLUMN IF NOT EXISTS ativa numeric,
  ADD COLUMN IF NOT EXISTS cep varchar,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_representante numeric,
  ADD COLUMN IF NOT EXISTS codigo_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar,
  ADD COLUMN IF NOT EXISTS data_exclusao timestamp(0),
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS ec varchar,
  ADD COLUMN IF NOT EXISTS entidade_cliente varchar,
  ADD COLUMN IF NOT EXISTS er varchar,
  ADD COLUMN IF NOT EXISTS fantasia varchar,
  ADD COLUMN IF NOT EXISTS id_cidade numeric,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS nome_fantasia varchar,
  ADD COLUMN IF NOT EXISTS nome_fantasia_representante varchar,
  ADD COLUMN IF NOT EXISTS razao_social varchar,
  ADD COLUMN IF NOT EXISTS usuario_exclusao varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.equipe_venda (
  id_equipe_venda numeric NOT NULL,
  PRIMARY KEY (id_equipe_venda)
);
ALTER TABLE zavro_ven.equipe_venda
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade_representante numeric,
  ADD COLUMN IF NOT EXISTS codigo_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS username varchar,
  ADD COLUMN IF NOT EXISTS usuario_visto varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.equipe_venda_membro (

);
ALTER TABLE zavro_ven.equipe_venda_membro
  ADD COLUMN IF NOT EXISTS codigo_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS id_equipe_venda numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.equipe_venda_usuario (
  id_equipe_venda numeric NOT NULL,
  username varchar NOT NULL,
  PRIMARY KEY (id_equipe_venda, username)
);
ALTER TABLE zavro_ven.equipe_venda_usuario
  ADD COLUMN IF NOT EXISTS codigo_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_equipe_venda varchar,
  ADD COLUMN IF NOT EXISTS visualiza_pedido_equipe numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.estoque_reservado (

);
ALTER TABLE zavro_ven.estoque_reservado
  ADD COLUMN IF NOT EXISTS codigo_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS quantidade_reservada numeric,
  ADD COLUMN IF NOT EXISTS quantidade_reservada_peso numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_principal numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.faixa_liberacao_preco (
  id_faixa_liberacao_preco numeric NOT NULL,
  PRIMARY KEY (id_faixa_liberacao_preco)
);
ALTER TABLE zavro_ven.faixa_liberacao_preco
  ADD COLUMN IF NOT EXISTS percentual_maximo numeric,
  ADD COLUMN IF NOT EXISTS percentual_minimo numeric,
  ADD COLUMN IF NOT EXISTS tipo_faixa varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.faixa_liberacao_preco_user (

);
ALTER TABLE zavro_ven.faixa_liberacao_preco_user
  ADD COLUMN IF NOT EXISTS id_faixa_liberacao_preco numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.grupo_icms (
  sequencial_grupo_icms numeric NOT NULL,
  PRIMARY KEY (sequencial_grupo_icms)
);
ALTER TABLE zavro_ven.grupo_icms
  ADD COLUMN IF NOT EXISTS codigo_grupo_icms numeric,
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.historico_limite_credito_rpl (

);
ALTER TABLE zavro_ven.historico_limite_credito_rpl
  ADD COLUMN IF NOT EXISTS data_atualizacao timestamp(0),
  ADD COLUMN IF NOT EXISTS id_historico_limite_credito numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.historico_transacao_cartao (

);
ALTER TABLE zavro_ven.historico_transacao_cartao
  ADD COLUMN IF NOT EXISTS htc varchar,
  ADD COLUMN IF NOT EXISTS valor numeric,
  ADD COLUMN IF NOT EXISTS valor_enviado numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_distribuicao_pedido (

);
ALTER TABLE zavro_ven.item_distribuicao_pedido
  ADD COLUMN IF NOT EXISTS id_distribuicao_pedido numeric,
  ADD COLUMN IF NOT EXISTS pedido_plataforma numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS tem_nota numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_grupo_icms (

);
ALTER TABLE zavro_ven.item_grupo_icms
  ADD COLUMN IF NOT EXISTS aliquota numeric,
  ADD COLUMN IF NOT EXISTS aliq_icms numeric,
  ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric,
  ADD COLUMN IF NOT EXISTS destino varchar,
  ADD COLUMN IF NOT EXISTS gera_saida_estoque numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_pedido (
  sequencial_item_pedido numeric NOT NULL,
  PRIMARY KEY (sequencial_item_pedido)
);
ALTER TABLE zavro_ven.item_pedido
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS codigo_item_pedido_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS codigo_produto_cliente varchar,
  ADD COLUMN IF NOT EXISTS codigo_sif varchar,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS comissao numeric,
  ADD COLUMN IF NOT EXISTS data_descarte timestamp(0),
  ADD COLUMN IF NOT EXISTS desconto numeric,
  ADD COLUMN IF NOT EXISTS descricao_destino_abate varchar,
  ADD COLUMN IF NOT EXISTS desc_unidade varchar,
  ADD COLUMN IF NOT EXISTS desc_unidade_produto varchar,
  ADD COLUMN IF NOT EXISTS expedido numeric,
  ADD COLUMN IF NOT EXISTS expedido_item numeric,
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric,
  ADD COLUMN IF NOT EXISTS id_destino_abate numeric,
  ADD COLUMN IF NOT EXISTS modo_embarque varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS numero_drawnback numeric,
  ADD COLUMN IF NOT EXISTS observacao varchar,
  ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric,
  ADD COLUMN IF NOT EXISTS peso_anterior numeric,
  ADD COLUMN IF NOT EXISTS peso_bruto numeric,
  ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric,
  ADD COLUMN IF NOT EXISTS peso_minimo_negociado numeric,
  ADD COLUMN IF NOT EXISTS preco_minimo numeric,
  ADD COLUMN IF NOT EXISTS preco_minimo_tabela numeric,
  ADD COLUMN IF NOT EXISTS qtd_item_expedido numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS quantidade_auxiliar numeric,
  ADD COLUMN IF NOT EXISTS quantidade_corte numeric,
  ADD COLUMN IF NOT EXISTS quantidade_expedido numeric,
  ADD COLUMN IF NOT EXISTS quantidade_original numeric,
  ADD COLUMN IF NOT EXISTS quantidade_peso numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS sif varchar,
  ADD COLUMN IF NOT EXISTS tipo_classificacao varchar,
  ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS trava_qtde_item_refaturado numeric,
  ADD COLUMN IF NOT EXISTS usuario_descarte varchar,
  ADD COLUMN IF NOT EXISTS valor_total numeric,
  ADD COLUMN IF NOT EXISTS valor_total_geral_pedido numeric,
  ADD COLUMN IF NOT EXISTS valor_unitario numeric,
  ADD COLUMN IF NOT EXISTS valor_unitario_minimo numeric,
  ADD COLUMN IF NOT EXISTS valor_unitario_tabela numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_pedido_exportacao (

);
ALTER TABLE zavro_ven.item_pedido_exportacao
  ADD COLUMN IF NOT EXISTS numero_caixa numeric,
  ADD COLUMN IF NOT EXISTS quantidade_exportada numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_pedido_lote (
  id_item_pedido_lote numeric NOT NULL,
  PRIMARY KEY (id_item_pedido_lote)
);
ALTER TABLE zavro_ven.item_pedido_lote
  ADD COLUMN IF NOT EXISTS codigo_sif varchar,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS expedido numeric,
  ADD COLUMN IF NOT EXISTS item_expedido numeric,
  ADD COLUMN IF NOT EXISTS modo_embarque varchar,
  ADD COLUMN IF NOT EXISTS origem varchar,
  ADD COLUMN IF NOT EXISTS quantidade_expedido numeric,
  ADD COLUMN IF NOT EXISTS quantidade_peso numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS sif varchar,
  ADD COLUMN IF NOT EXISTS tem_item_lote numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_preco (

);
ALTER TABLE zavro_ven.item_preco
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS desconto numeric,
  ADD COLUMN IF NOT EXISTS faixa1 numeric,
  ADD COLUMN IF NOT EXISTS faixa2 numeric,
  ADD COLUMN IF NOT EXISTS faixa3 numeric,
  ADD COLUMN IF NOT EXISTS faixa4 numeric,
  ADD COLUMN IF NOT EXISTS faixa5 numeric,
  ADD COLUMN IF NOT EXISTS faixa6 numeric,
  ADD COLUMN IF NOT EXISTS nota_devolucao numeric,
  ADD COLUMN IF NOT EXISTS permite_desconto numeric,
  ADD COLUMN IF NOT EXISTS preco numeric,
  ADD COLUMN IF NOT EXISTS preco_custo numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS tipo_preco varchar,
  ADD COLUMN IF NOT EXISTS vlr_desconto_faixa numeric,
  ADD COLUMN IF NOT EXISTS vlr_desconto_faixa2 numeric,
  ADD COLUMN IF NOT EXISTS vlr_desconto_faixa3 numeric,
  ADD COLUMN IF NOT EXISTS vlr_desconto_faixa4 numeric,
  ADD COLUMN IF NOT EXISTS vlr_desconto_faixa5 numeric,
  ADD COLUMN IF NOT EXISTS vlr_desconto_faixa6 numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.item_reserva_caixa (
  id_item_reserva_caixa numeric NOT NULL,
  PRIMARY KEY (id_item_reserva_caixa)
);
ALTER TABLE zavro_ven.item_reserva_caixa
  ADD COLUMN IF NOT EXISTS data_reserva timestamp(0),
  ADD COLUMN IF NOT EXISTS id_lote_entrada numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS usuario_reserva varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.item_reserva_pallet (
  id_item_reserva_pallet numeric NOT NULL,
  PRIMARY KEY (id_item_reserva_pallet)
);
ALTER TABLE zavro_ven.item_reserva_pallet
  ADD COLUMN IF NOT EXISTS data_cancelamento timestamp(0),
  ADD COLUMN IF NOT EXISTS data_reserva timestamp(0),
  ADD COLUMN IF NOT EXISTS id_lote_separacao_leitura numeric,
  ADD COLUMN IF NOT EXISTS id_pallet numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS quantidade_reservada numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar,
  ADD COLUMN IF NOT EXISTS usuario_reserva varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.item_romaneio (

);
ALTER TABLE zavro_ven.item_romaneio
  ADD COLUMN IF NOT EXISTS usuario_visto varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.item_saida_produto (

);
ALTER TABLE zavro_ven.item_saida_produto
  ADD COLUMN IF NOT EXISTS peso numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.liberacao_preco (
  id_liberacao_preco numeric NOT NULL,
  PRIMARY KEY (id_liberacao_preco)
);
ALTER TABLE zavro_ven.liberacao_preco
  ADD COLUMN IF NOT EXISTS altera_comissao numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS comissao numeric,
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS data_vencimento_final timestamp(0),
  ADD COLUMN IF NOT EXISTS liberado_preco_fora_alcada numeric,
  ADD COLUMN IF NOT EXISTS peso_minimo_liberacao numeric,
  ADD COLUMN IF NOT EXISTS preco_anterior numeric,
  ADD COLUMN IF NOT EXISTS preco_liberado numeric,
  ADD COLUMN IF NOT EXISTS rede numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS venda_liberada numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.liberacao_preco_produto (
  id_liberacao_preco_produto numeric NOT NULL,
  PRIMARY KEY (id_liberacao_preco_produto)
);
ALTER TABLE zavro_ven.liberacao_preco_produto
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS ordem numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.linha (
  sequencial_linha numeric NOT NULL,
  PRIMARY KEY (sequencial_linha)
);
ALTER TABLE zavro_ven.linha
  ADD COLUMN IF NOT EXISTS codigo_linha numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.linha_representante (

);
ALTER TABLE zavro_ven.linha_representante
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS desconto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.lote_separacao_ocorrencia (

);
ALTER TABLE zavro_ven.lote_separacao_ocorrencia
  ADD COLUMN IF NOT EXISTS data_estorno timestamp(0);

CREATE TABLE IF NOT EXISTS zavro_ven.motivo_autorizacao_pagamento (

);
ALTER TABLE zavro_ven.motivo_autorizacao_pagamento
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_evento timestamp(0);

CREATE TABLE IF NOT EXISTS zavro_ven.motivo_cancelamento (
  sequencial_motivo_cancelamento numeric NOT NULL,
  PRIMARY KEY (sequencial_motivo_cancelamento)
);
ALTER TABLE zavro_ven.motivo_cancelamento
  ADD COLUMN IF NOT EXISTS descricao varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda numeric NOT NULL,
  PRIMARY KEY (codigo_motivo_devolucao_venda)
);
ALTER TABLE zavro_ven.motivo_devolucao_venda
  ADD COLUMN IF NOT EXISTS descricao varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.ocorrencia_pedido (
  id_ocorrencia_pedido numeric NOT NULL,
  PRIMARY KEY (id_ocorrencia_pedido)
);
ALTER TABLE zavro_ven.ocorrencia_pedido
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_pedido timestamp(0),
  ADD COLUMN IF NOT EXISTS data_ult_alteracao timestamp(0),
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS status_faturamento numeric,
  ADD COLUMN IF NOT EXISTS status_pedido numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS usuario_ult_alt_pedido varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.ocorrencia_tabela_preco (

);
ALTER TABLE zavro_ven.ocorrencia_tabela_preco
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS numero_tabela numeric,
  ADD COLUMN IF NOT EXISTS situacao varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.ordem_venda (
  id_ordem_venda numeric NOT NULL,
  PRIMARY KEY (id_ordem_venda)
);
ALTER TABLE zavro_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS desc_ordem_venda varchar,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.ordem_venda_item (

);
ALTER TABLE zavro_ven.ordem_venda_item
  ADD COLUMN IF NOT EXISTS id_ordem_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.parametros (
  codigo_empresa numeric NOT NULL,
  PRIMARY KEY (codigo_empresa)
);
ALTER TABLE zavro_ven.parametros
  ADD COLUMN IF NOT EXISTS almoxarifado_padrao varchar,
  ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito numeric,
  ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric,
  ADD COLUMN IF NOT EXISTS busca_especie_cobranca_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar,
  ADD COLUMN IF NOT EXISTS consulta_sintegra varchar,
  ADD COLUMN IF NOT EXISTS consulta_sintegra_marchant varchar,
  ADD COLUMN IF NOT EXISTS corte_automatico_pedido numeric,
  ADD COLUMN IF NOT EXISTS cota_estoque_segmentar varchar,
  ADD COLUMN IF NOT EXISTS dias_maximo_entrega numeric,
  ADD COLUMN IF NOT EXISTS fifo_descontar_qtd_reservada numeric,
  ADD COLUMN IF NOT EXISTS filtro_categoria_pedido varchar,
  ADD COLUMN IF NOT EXISTS filtro_digitacao_pedido varchar,
  ADD COLUMN IF NOT EXISTS frete_padrao varchar,
  ADD COLUMN IF NOT EXISTS habilita_criterio_faturamento numeric,
  ADD COLUMN IF NOT EXISTS liberar_preco_acordo_qtde_neg numeric,
  ADD COLUMN IF NOT EXISTS modelo_impressao_pedido varchar,
  ADD COLUMN IF NOT EXISTS nao_disponivel_venda varchar,
  ADD COLUMN IF NOT EXISTS peso_liquido numeric,
  ADD COLUMN IF NOT EXISTS possui_roteirizacao numeric,
  ADD COLUMN IF NOT EXISTS situacao_integracao varchar,
  ADD COLUMN IF NOT EXISTS solicitar_credito numeric,
  ADD COLUMN IF NOT EXISTS sq_pedido varchar,
  ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric,
  ADD COLUMN IF NOT EXISTS tipo_validacao_cota varchar,
  ADD COLUMN IF NOT EXISTS utiliza_estoque_reservado numeric,
  ADD COLUMN IF NOT EXISTS utiliza_frete_pedido numeric,
  ADD COLUMN IF NOT EXISTS utiliza_limite_credito_rpl numeric,
  ADD COLUMN IF NOT EXISTS utiliza_ordem_carregamento numeric,
  ADD COLUMN IF NOT EXISTS utiliza_ordem_entrega numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.parametros_excecao_agente_can (

);
ALTER TABLE zavro_ven.parametros_excecao_agente_can
  ADD COLUMN IF NOT EXISTS dias_cancelamento numeric,
  ADD COLUMN IF NOT EXISTS dias_cancelamento_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.parcela_condicao (

);
ALTER TABLE zavro_ven.parcela_condicao
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS numero_tabela numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.pedido (
  sequencial_pedido numeric NOT NULL,
  PRIMARY KEY (sequencial_pedido)
);
ALTER TABLE zavro_ven.pedido
  ADD COLUMN IF NOT EXISTS cartao_situacao varchar,
  ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente_remessa numeric,
  ADD COLUMN IF NOT EXISTS codigo_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar,
  ADD COLUMN IF NOT EXISTS criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_alteracao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_cancelamento timestamp(0),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_entrega timestamp(0),
  ADD COLUMN IF NOT EXISTS data_faturamento timestamp(0),
  ADD COLUMN IF NOT EXISTS desconto_concedido numeric,
  ADD COLUMN IF NOT EXISTS desconto_especial numeric,
  ADD COLUMN IF NOT EXISTS desconto_financeiro numeric,
  ADD COLUMN IF NOT EXISTS desconto_promocional numeric,
  ADD COLUMN IF NOT EXISTS descricao_porto varchar,
  ADD COLUMN IF NOT EXISTS desc_entrada_dev varchar,
  ADD COLUMN IF NOT EXISTS distribuicao_rede numeric,
  ADD COLUMN IF NOT EXISTS fechado numeric,
  ADD COLUMN IF NOT EXISTS id_contrato numeric,
  ADD COLUMN IF NOT EXISTS id_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric,
  ADD COLUMN IF NOT EXISTS id_link varchar,
  ADD COLUMN IF NOT EXISTS id_motivo_cancelamento numeric,
  ADD COLUMN IF NOT EXISTS id_secao_comercial numeric,
  ADD COLUMN IF NOT EXISTS nota_devolucao numeric,
  ADD COLUMN IF NOT EXISTS nro_nota_dev varchar,
  ADD COLUMN IF NOT EXISTS numero_pedido numeric,
  ADD COLUMN IF NOT EXISTS numero_reservado_nota numeric,
  ADD COLUMN IF NOT EXISTS observacao varchar,
  ADD COLUMN IF NOT EXISTS observacao_certificado varchar,
  ADD COLUMN IF NOT EXISTS ordem_carregamento numeric,
  ADD COLUMN IF NOT EXISTS order_number_link varchar,
  ADD COLUMN IF NOT EXISTS origem varchar,
  ADD COLUMN IF NOT EXISTS pedido_cliente varchar,
  ADD COLUMN IF NOT EXISTS pedido_plataforma numeric,
  ADD COLUMN IF NOT EXISTS quantidade_prevista numeric,
  ADD COLUMN IF NOT EXISTS rastreabilidade_refaturamento numeric,
  ADD COLUMN IF NOT EXISTS razao_cliente_remessa varchar,
  ADD COLUMN IF NOT EXISTS reentrega numeric,
  ADD COLUMN IF NOT EXISTS revalidar_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric,
  ADD COLUMN IF NOT EXISTS sequencial_motivo_cancelamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido_origem numeric,
  ADD COLUMN IF NOT EXISTS sequencial_porto numeric,
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS serie_reservado_nota varchar,
  ADD COLUMN IF NOT EXISTS situacao varchar,
  ADD COLUMN IF NOT EXISTS situacao_sefaz_expedicao varchar,
  ADD COLUMN IF NOT EXISTS situacao_sintegra varchar,
  ADD COLUMN IF NOT EXISTS url_link varchar,
  ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar,
  ADD COLUMN IF NOT EXISTS usuario_digitacao varchar,
  ADD COLUMN IF NOT EXISTS validar_tipo_frete_romaneio numeric,
  ADD COLUMN IF NOT EXISTS valor_frete numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.pedido_distribuicao_rede (
  id_pedido_distribuicao_rede numeric NOT NULL,
  PRIMARY KEY (id_pedido_distribuicao_rede)
);
ALTER TABLE zavro_ven.pedido_distribuicao_rede
  ADD COLUMN IF NOT EXISTS codigo_cliente_1 numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente_50 numeric,
  ADD COLUMN IF NOT EXISTS distribuicao_rede numeric,
  ADD COLUMN IF NOT EXISTS quantidade_1 numeric,
  ADD COLUMN IF NOT EXISTS quantidade_50 numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.pedido_integracao (

);
ALTER TABLE zavro_ven.pedido_integracao
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS situacao_integracao varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.permissao_analise_credito (

);
ALTER TABLE zavro_ven.permissao_analise_credito
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.peso_bruto_produto (

);
ALTER TABLE zavro_ven.peso_bruto_produto
  ADD COLUMN IF NOT EXISTS operacao varchar,
  ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric,
  ADD COLUMN IF NOT EXISTS peso_bruto numeric,
  ADD COLUMN IF NOT EXISTS qtde_peso_bruto numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric,
  ADD COLUMN IF NOT EXISTS quantidade_expedido numeric,
  ADD COLUMN IF NOT EXISTS quantidade_peso_bruto numeric,
  ADD COLUMN IF NOT EXISTS quantidade_peso_bruto_bo numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric,
  ADD COLUMN IF NOT EXISTS tipo_refaturamento varchar,
  ADD COLUMN IF NOT EXISTS valor_total_bo numeric,
  ADD COLUMN IF NOT EXISTS valor_unitario_bo numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.porto (
  sequencial_porto numeric NOT NULL,
  PRIMARY KEY (sequencial_porto)
);
ALTER TABLE zavro_ven.porto
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_porto varchar,
  ADD COLUMN IF NOT EXISTS venda_exportacao_indireta numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.produto (
  sequencial_produto numeric NOT NULL,
  PRIMARY KEY (sequencial_produto)
);
ALTER TABLE zavro_ven.produto
  ADD COLUMN IF NOT EXISTS cliente_destino_refaturamento varchar,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_material numeric,
  ADD COLUMN IF NOT EXISTS codigo_produto varchar,
  ADD COLUMN IF NOT EXISTS codigo_produto_faturamento varchar,
  ADD COLUMN IF NOT EXISTS codigo_regiao_uf numeric,
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medido numeric,
  ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar,
  ADD COLUMN IF NOT EXISTS comestivel numeric,
  ADD COLUMN IF NOT EXISTS corte_automatico_pedido numeric,
  ADD COLUMN IF NOT EXISTS cota_estoque_segmentar varchar,
  ADD COLUMN IF NOT EXISTS data_corte timestamp(0),
  ADD COLUMN IF NOT EXISTS data_descarte timestamp(0),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_certificado varchar,
  ADD COLUMN IF NOT EXISTS descricao_faturamento varchar,
  ADD COLUMN IF NOT EXISTS descricao_produto varchar,
  ADD COLUMN IF NOT EXISTS desc_unidade varchar,
  ADD COLUMN IF NOT EXISTS destino varchar,
  ADD COLUMN IF NOT EXISTS disponivel_caixa numeric,
  ADD COLUMN IF NOT EXISTS disponivel_peso numeric,
  ADD COLUMN IF NOT EXISTS especie_volume varchar,
  ADD COLUMN IF NOT EXISTS flag numeric,
  ADD COLUMN IF NOT EXISTS justificativa_corte varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS nome_produto_faturamento varchar,
  ADD COLUMN IF NOT EXISTS nota_devolucao numeric,
  ADD COLUMN IF NOT EXISTS numero_pedido numeric,
  ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric,
  ADD COLUMN IF NOT EXISTS peso_corte numeric,
  ADD COLUMN IF NOT EXISTS peso_liquido numeric,
  ADD COLUMN IF NOT EXISTS peso_medio numeric,
  ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric,
  ADD COLUMN IF NOT EXISTS principal numeric,
  ADD COLUMN IF NOT EXISTS qtde_corte numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric,
  ADD COLUMN IF NOT EXISTS sequencial numeric,
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric,
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_faturamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS sif varchar,
  ADD COLUMN IF NOT EXISTS tipo_preco varchar,
  ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar,
  ADD COLUMN IF NOT EXISTS unidade_medida_conversao varchar,
  ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar,
  ADD COLUMN IF NOT EXISTS unidade_medida_produto varchar,
  ADD COLUMN IF NOT EXISTS usuario_corte varchar,
  ADD COLUMN IF NOT EXISTS usuario_descarte varchar,
  ADD COLUMN IF NOT EXISTS valor_total_item numeric,
  ADD COLUMN IF NOT EXISTS valor_unitario numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.retorno_roteirizador_pedido (
  id_retorno_roteirizador_pedido numeric NOT NULL,
  PRIMARY KEY (id_retorno_roteirizador_pedido)
);
ALTER TABLE zavro_ven.retorno_roteirizador_pedido
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS id_retorno_roteirizador numeric,
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.romaneio (
  sequencial_romaneio numeric NOT NULL,
  PRIMARY KEY (sequencial_romaneio)
);
ALTER TABLE zavro_ven.romaneio
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric,
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric,
  ADD COLUMN IF NOT EXISTS codigo_veiculo numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_saida timestamp(0),
  ADD COLUMN IF NOT EXISTS expedido numeric,
  ADD COLUMN IF NOT EXISTS liberado numeric,
  ADD COLUMN IF NOT EXISTS local_expedicao varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS numero_lacre varchar,
  ADD COLUMN IF NOT EXISTS observacoes varchar,
  ADD COLUMN IF NOT EXISTS placa_carreta varchar,
  ADD COLUMN IF NOT EXISTS placa_carreta2 varchar,
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar,
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric,
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric,
  ADD COLUMN IF NOT EXISTS uf_placa varchar,
  ADD COLUMN IF NOT EXISTS usuario_visto varchar,
  ADD COLUMN IF NOT EXISTS utiliza_ordem_entrega numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.secao_comercial (
  id_secao_comercial numeric NOT NULL,
  PRIMARY KEY (id_secao_comercial)
);

CREATE TABLE IF NOT EXISTS zavro_ven.secao_comercial_cliente (

);
ALTER TABLE zavro_ven.secao_comercial_cliente
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS exige_inf_pedido_compra_xml numeric,
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS id_secao_comercial numeric,
  ADD COLUMN IF NOT EXISTS ignorar_limite_credito_matriz numeric,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS tem_secao numeric,
  ADD COLUMN IF NOT EXISTS tipo_limite_pedido varchar,
  ADD COLUMN IF NOT EXISTS uf varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.tabela_preco (
  sequencial_tabela_preco numeric NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco)
);
ALTER TABLE zavro_ven.tabela_preco
  ADD COLUMN IF NOT EXISTS cancelado numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS codigo_indice numeric,
  ADD COLUMN IF NOT EXISTS descricao varchar,
  ADD COLUMN IF NOT EXISTS descricao_secao_comercial varchar,
  ADD COLUMN IF NOT EXISTS descricao_tabela_preco varchar,
  ADD COLUMN IF NOT EXISTS id_secao_comercial numeric,
  ADD COLUMN IF NOT EXISTS numero_tabela numeric,
  ADD COLUMN IF NOT EXISTS padrao numeric,
  ADD COLUMN IF NOT EXISTS permitir_alterar_preco numeric,
  ADD COLUMN IF NOT EXISTS qtde_tabela numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric,
  ADD COLUMN IF NOT EXISTS tipo_preco varchar,
  ADD COLUMN IF NOT EXISTS tipo_qtde_negociada varchar,
  ADD COLUMN IF NOT EXISTS variacao_unidade_vendida numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.tabela_preco_condicao (

);
ALTER TABLE zavro_ven.tabela_preco_condicao
  ADD COLUMN IF NOT EXISTS acrescimo numeric,
  ADD COLUMN IF NOT EXISTS limite_desconto numeric,
  ADD COLUMN IF NOT EXISTS precisao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS tipo_preco varchar;

CREATE TABLE IF NOT EXISTS zavro_ven.tabela_preco_representante (

);
ALTER TABLE zavro_ven.tabela_preco_representante
  ADD COLUMN IF NOT EXISTS codigo_representante numeric,
  ADD COLUMN IF NOT EXISTS numero_tabela numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric;

CREATE TABLE IF NOT EXISTS zavro_ven.tipo_tabela (
  id_tipo_tabela numeric NOT NULL,
  PRIMARY KEY (id_tipo_tabela)
);

CREATE TABLE IF NOT EXISTS zavro_ven.usuario_forma_expedicao (

);
ALTER TABLE zavro_ven.usuario_forma_expedicao
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric,
  ADD COLUMN IF NOT EXISTS usuario varchar;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_boletim_pedido_refaturado;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_criterio_expedicao;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_historico_transacao_cartao;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_item_pedido;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_item_pedido_exportacao;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_liberacao_preco;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_liberacao_preco_produto;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_ocorrencia_pedido;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_pedido;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_pedido_distribuicao_rede;

CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_romaneio;
