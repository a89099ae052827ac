SET client_min_messages = warning;
-- Tables and sequences of schema zavro_rh. Re-runnable: tables are created when
-- missing and columns added when missing, so later scripts may extend them.

CREATE TABLE IF NOT EXISTS zavro_rh.funcionario (
  username varchar NOT NULL,
  PRIMARY KEY (username)
);
ALTER TABLE zavro_rh.funcionario
  ADD COLUMN IF NOT EXISTS alterar_pedidos numeric,
  ADD COLUMN IF NOT EXISTS altera_pedido_aprovado numeric,
  ADD COLUMN IF NOT EXISTS base_estoque_comercial varchar,
  ADD COLUMN IF NOT EXISTS cancelar_pedido numeric,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_final timestamp(0),
  ADD COLUMN IF NOT EXISTS filtro_digitacao_pedido varchar,
  ADD COLUMN IF NOT EXISTS id_entidade numeric,
  ADD COLUMN IF NOT EXISTS id_equipe_venda numeric,
  ADD COLUMN IF NOT EXISTS libera_pedido_sem_sintegra numeric,
  ADD COLUMN IF NOT EXISTS modo_alteracao_comissao varchar,
  ADD COLUMN IF NOT EXISTS nome varchar,
  ADD COLUMN IF NOT EXISTS permite_alterar_rom_integrado numeric,
  ADD COLUMN IF NOT EXISTS permite_cliente_dev_romaneio numeric,
  ADD COLUMN IF NOT EXISTS permite_desativar_validacao numeric,
  ADD COLUMN IF NOT EXISTS permite_gerar_rom_tela_pedido numeric,
  ADD COLUMN IF NOT EXISTS permite_liberar_preco_venda numeric,
  ADD COLUMN IF NOT EXISTS permite_prec_fora_fx_liberacao numeric,
  ADD COLUMN IF NOT EXISTS permite_reabrir_pedido numeric,
  ADD COLUMN IF NOT EXISTS permite_visualizar_comissao numeric,
  ADD COLUMN IF NOT EXISTS possui_roteirizacao numeric,
  ADD COLUMN IF NOT EXISTS roteirizador varchar,
  ADD COLUMN IF NOT EXISTS usuario varchar,
  ADD COLUMN IF NOT EXISTS utiliza_frete_pedido numeric,
  ADD COLUMN IF NOT EXISTS utiliza_ordem_carregamento numeric,
  ADD COLUMN IF NOT EXISTS verifica_estoque numeric,
  ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric,
  ADD COLUMN IF NOT EXISTS visualizar_regioes numeric,
  ADD COLUMN IF NOT EXISTS visualiza_criterio_expedicao numeric,
  ADD COLUMN IF NOT EXISTS visualiza_frete_pedido numeric,
  ADD COLUMN IF NOT EXISTS visualiza_pedidos_usuario numeric;
