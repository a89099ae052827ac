-- Demo: what a clerk needs to type a new order on the demo plant, and what
-- the rules of the order header and items read: the customers' postal codes
-- and cities, the users' regions, the sales parameters, the categories each
-- representative and customer may use, the payment terms of each customer
-- situation with their instalments, the price tables' pricing kinds, the
-- product lines of each representative and the products' shipping defaults.
-- Re-runnable: fixed keys, upserts, updates to the values the road needs.
SET client_min_messages = warning;

-- Cities (IBGE municipality codes) and postal codes of the customers.
INSERT INTO zavro_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES
  (1, 'FLORIANÓPOLIS', 'SC', 4205407),
  (2, 'SÃO JOSÉ', 'SC', 4216602),
  (3, 'PALHOÇA', 'SC', 4211900),
  (4, 'CHAPECÓ', 'SC', 4204202),
  (5, 'BELÉM', 'PA', 1501402)
ON CONFLICT (id_cidade) DO UPDATE SET descricao = EXCLUDED.descricao, uf = EXCLUDED.uf,
                                      codigo_municipio_ibge = EXCLUDED.codigo_municipio_ibge;
INSERT INTO zavro_fin.cep (cep, codigo_cidade, logradouro, bairro)
SELECT c, cid, lg, ba
  FROM (VALUES ('88010000', 1, 'RUA FELIPE SCHMIDT', 'CENTRO'),
               ('88101000', 2, 'AVENIDA PRESIDENTE KENNEDY', 'CAMPINAS'),
               ('88130000', 3, 'RUA JOÃO PEREIRA DOS SANTOS', 'PONTE DO IMARUIM'),
               ('89801000', 4, 'AVENIDA GETÚLIO VARGAS', 'CENTRO'),
               ('66010000', 5, 'AVENIDA PRESIDENTE VARGAS', 'CAMPINA')) v(c, cid, lg, ba)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fin.cep x WHERE x.cep = c);

-- Each customer and its entity at its address.
UPDATE zavro_ven.entidade e
   SET cep = v.cep, id_cidade = v.cidade, endereco = v.endereco, numero = v.numero, bairro = v.bairro
  FROM (VALUES (11, '88010000', 1, 'RUA FELIPE SCHMIDT', 300, 'CENTRO'),
               (12, '88101000', 2, 'AVENIDA PRESIDENTE KENNEDY', 1200, 'CAMPINAS'),
               (13, '88130000', 3, 'RUA JOÃO PEREIRA DOS SANTOS', 45, 'PONTE DO IMARUIM'),
               (14, '89801000', 4, 'AVENIDA GETÚLIO VARGAS', 870, 'CENTRO'),
               (15, '66010000', 5, 'AVENIDA PRESIDENTE VARGAS', 15, 'CAMPINA')) v(id, cep, cidade, endereco, numero, bairro)
 WHERE e.id_entidade = v.id AND e.cep IS NULL;
UPDATE zavro_fin.cliente c
   SET cep = e.cep, codigo_cidade = e.id_cidade, endereco = e.endereco, numero = e.numero, bairro = e.bairro
  FROM zavro_ven.entidade e
 WHERE e.id_entidade = c.id_entidade AND c.cep IS NULL AND e.cep IS NOT NULL;

-- The users' regions carry the user in both columns the screens read (a demo
-- database made before filled one).
UPDATE zavro_fin.regiao_usuario SET usuario = username WHERE usuario IS NULL;
-- The manager sees every region; the southern clerk and ANA only their own.
UPDATE zavro_rh.funcionario SET visualizar_regioes = 1 WHERE username IN ('GERENTE', 'PRECOS', 'CANCELA')
   AND visualizar_regioes IS NULL;
UPDATE zavro_rh.funcionario SET visualizar_regioes = 0 WHERE username IN ('VENDAS_SUL', 'ANA')
   AND visualizar_regioes IS NULL;

-- Sales parameters: categories allowed to the representative or the customer.
UPDATE zavro_ven.parametros SET filtro_categoria_pedido = 2 WHERE filtro_categoria_pedido IS NULL;

-- Categories: every company may use them.
UPDATE zavro_ven.categoria_pedido SET permissao_empresa = 0 WHERE permissao_empresa IS NULL;
-- Normal sale is each representative's default; the chain's head office buys
-- through the chain category too.
INSERT INTO zavro_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido, "default")
SELECT r, c, d FROM (VALUES (1, 1, 1), (1, 2, 0), (2, 1, 1), (3, 1, 1), (3, 2, 0)) v(r, c, d)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.categoria_pedido_representante x
                    WHERE x.codigo_representante = r AND x.sequencial_categoria_pedido = c);
INSERT INTO zavro_ven.categoria_pedido_cliente (codigo_cliente, sequencial_categoria_pedido, "default")
SELECT c, k, 0 FROM (VALUES (100, 3), (101, 3), (102, 3)) v(c, k)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.categoria_pedido_cliente x
                    WHERE x.codigo_cliente = c AND x.sequencial_categoria_pedido = k);

-- Payment terms a NORMAL customer may buy on, and their instalments.
INSERT INTO zavro_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento, principal)
SELECT 1, c, p FROM (VALUES (1, 0), (2, 1), (3, 0)) v(c, p)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fin.condicao_situacao x
                    WHERE x.sequencial_situacao_cliente = 1 AND x.sequencial_condicao_pagamento = c);
INSERT INTO zavro_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias)
SELECT c, n, d FROM (VALUES (1, 1, 0), (2, 1, 28), (3, 1, 28), (3, 2, 42)) v(c, n, d)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.parcela_condicao x
                    WHERE x.sequencial_condicao_pagamento = c AND x.numero_parcela = n);

-- Price tables priced per payment terms ("CA": the terms the table lists,
-- each with its surcharge); a demo database made before knew them by kinds
-- ("U", "P") no rule admits.
UPDATE zavro_ven.tabela_preco SET tipo_preco = 'CA' WHERE tipo_preco IN ('U', 'P');

-- Product lines each representative sells: every one sells both.
INSERT INTO zavro_ven.linha_representante (sequencial_linha, codigo_representante, desconto)
SELECT l, r, 0 FROM (VALUES (1, 1), (2, 1), (1, 2), (2, 2), (1, 3), (2, 3)) v(l, r)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.linha_representante x
                    WHERE x.sequencial_linha = l AND x.codigo_representante = r);

-- Units of measure the items show.
INSERT INTO zavro_mat.unidade_medida (codigo_unidade_medida, descricao)
SELECT u, d FROM (VALUES ('CX', 'CAIXA'), ('KG', 'QUILOGRAMA')) v(u, d)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_mat.unidade_medida x WHERE x.codigo_unidade_medida = u);

-- A product sold and priced by the box (no weight unit): frozen burgers.
INSERT INTO zavro_mat.material (codigo_material, codigo_familia, codigo_almoxarifado, tipo_material, situacao)
VALUES (505, 1, 2, 'P', 'D') ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido, peso_medio, sequencial_linha, principal,
                               comestivel, especie_volume, descricao_certificado)
VALUES (5, '3001', 505, 'HAMBÚRGUER BOVINO CONGELADO CX 36 UN', 'CX', NULL, 4.320, 4.320, 2, 1,
        1, 'CAIXA', 'HAMBURGUER BOVINO CONGELADO')
ON CONFLICT DO NOTHING;
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto, permite_desconto, preco_custo,
                                  faixa1, faixa2, vlr_desconto_faixa, vlr_desconto_faixa2)
SELECT t, 5, pr, 5, 1, pr * 0.7, CASE WHEN t = 2 THEN 100 END, CASE WHEN t = 2 THEN 500 END,
       CASE WHEN t = 2 THEN 0 END, CASE WHEN t = 2 THEN -0.50 END
  FROM (VALUES (1, 89.90), (2, 84.00)) v(t, pr)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.item_preco i WHERE i.sequencial_tabela_preco = t AND i.sequencial_produto = 5);
INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, codigo_empresa, sequencial_produto, codigo_sif, data_producao,
                                    data_validade, quantidade, peso, tipo_documento, numero_documento)
VALUES (5, 1, 5, '1234', localtimestamp(0)::date - 10, localtimestamp(0)::date + 170, 300, 1296, 'OP', 5005)
ON CONFLICT DO NOTHING;
INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, id_lote_entrada, data, quantidade, peso)
SELECT 1, 2, 5, 5, localtimestamp(0)::date, 300, 1296
 WHERE NOT EXISTS (SELECT 1 FROM zavro_mat.saldo_estoque WHERE id_lote_entrada = 5);

-- Shipping defaults of the products: boxes are counted in units and read by
-- the scanner, loose cuts are weighed and shipped by hand.
UPDATE zavro_ven.produto SET tipo_unidade_expedicao = 'U', forma_expedicao_padrao = 'L'
 WHERE sequencial_produto IN (1, 3) AND tipo_unidade_expedicao IS NULL;
UPDATE zavro_ven.produto SET tipo_unidade_expedicao = 'P', forma_expedicao_padrao = 'B'
 WHERE sequencial_produto IN (2, 4) AND tipo_unidade_expedicao IS NULL;
UPDATE zavro_ven.produto SET tipo_unidade_expedicao = 'U', forma_expedicao_padrao = 'L'
 WHERE sequencial_produto = 5 AND tipo_unidade_expedicao IS NULL;
-- Gross weights: what a load list weighs a box of a kilogram product by.
UPDATE zavro_ven.produto p SET peso_bruto = v.bruto
  FROM (VALUES (1, 18.600), (2, 1.000), (3, 20.700), (4, 1.000), (5, 4.600)) v(produto, bruto)
 WHERE p.sequencial_produto = v.produto AND p.peso_bruto IS NULL;

-- The price tables' type: the unit price is the price rule's, proposed as
-- soon as product and quantity are typed (a table whose type lets the clerk
-- change the price proposes none).
INSERT INTO zavro_ven.tipo_tabela (id_tipo_tabela, descricao, permitir_alterar_preco)
SELECT 1, 'PREÇO DA TABELA', 0
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.tipo_tabela WHERE id_tipo_tabela = 1);
UPDATE zavro_ven.tabela_preco SET id_tipo_tabela = 1 WHERE id_tipo_tabela IS NULL;

-- Rights of the users beyond what they see: the manager changes, reopens and
-- cancels orders and builds load lists; the southern clerk types and changes
-- the orders of his regions and reopens them; ANA types her own orders but
-- may neither cancel nor reopen them.
UPDATE zavro_rh.funcionario f
   SET alterar_pedidos = v.altera, altera_pedido_aprovado = v.aprovado, permite_reabrir_pedido = v.reabre,
       permite_gerar_rom_tela_pedido = v.romaneio
  FROM (VALUES ('GERENTE', 1, 1, 1, 1), ('VENDAS_SUL', 1, 0, 1, 0), ('ANA', 0, 0, 0, 0),
               ('PRECOS', 0, 0, 0, 0), ('CANCELA', 0, 0, 0, 0)) v(usuario, altera, aprovado, reabre, romaneio)
 WHERE f.username = v.usuario AND f.permite_reabrir_pedido IS NULL;

-- Reasons a clerk gives when cancelling an order (reason 1 is the system's
-- own and is never offered).
INSERT INTO zavro_ven.motivo_cancelamento (sequencial_motivo_cancelamento, descricao)
SELECT m, d FROM (VALUES (1, 'CANCELAMENTO AUTOMÁTICO'), (2, 'CLIENTE DESISTIU DA COMPRA'),
                         (3, 'PREÇO NÃO ACEITO PELO CLIENTE'), (4, 'FALTA DE ESTOQUE')) v(m, d)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_ven.motivo_cancelamento x WHERE x.sequencial_motivo_cancelamento = m);

-- The southern clerk types the orders of Greater Florianópolis only (a demo
-- database made before gave him the west too).
DELETE FROM zavro_fin.regiao_usuario WHERE username = 'VENDAS_SUL' AND sequencial_regiao_venda = 11;

-- The outbound invoices as the certificates per invoice list them: issued
-- ("I") under their number.
UPDATE zavro_mat.nota_saida SET situacao = 'I', nota_saida = nr_nf WHERE situacao IS NULL;

-- Freight: the NF-e freight modalities, the companies' invoices of layout
-- 4.00 (every modality allowed) and their default, freight paid by the plant
-- (0, CIF); a new order starts with it.
INSERT INTO zavro_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao, desc_modalidade, versao_xml_nfe)
SELECT m, d, m || ' - ' || d, '4.00'
  FROM (VALUES (0, 'CONTRATAÇÃO DO FRETE POR CONTA DO REMETENTE (CIF)'),
               (1, 'CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)'),
               (2, 'CONTRATAÇÃO DO FRETE POR CONTA DE TERCEIROS'),
               (3, 'TRANSPORTE PRÓPRIO POR CONTA DO REMETENTE'),
               (4, 'TRANSPORTE PRÓPRIO POR CONTA DO DESTINATÁRIO'),
               (9, 'SEM OCORRÊNCIA DE TRANSPORTE')) v(m, d)
 WHERE NOT EXISTS (SELECT 1 FROM zavro_fis.modalidade_frete_nfe x WHERE x.codigo_modalidade_frete = m);
UPDATE zavro_fis.empresa SET versao_xml_nfe = '4.00' WHERE versao_xml_nfe IS NULL;
UPDATE zavro_ven.parametros SET frete_padrao = '0' WHERE frete_padrao IS NULL;
UPDATE zavro_ven.parametros SET codigo_modalidade_frete = 0 WHERE codigo_modalidade_frete IS NULL;
