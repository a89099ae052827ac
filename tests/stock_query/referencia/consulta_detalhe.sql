-- Reference port of the open-orders query (Q_ConsultaDetalhe) as the text has
-- it (the shipped figures read by three calls per item, the order filter that
-- cannot use an index), with the safe forms: a zero divisor gives null, and
-- CHAVE joins its parts with "-".
select t1.* /*PRG #7654*/
      ,case when (coalesce(t1.quantidade_pedido_cx, 0) = 0) and (quantidade_pedido_peso > 0) then 1 else t1.quantidade_pedido_cx end quantidade_pedido_caixa
      ,case when t1.peso_corte > 0 then t1.peso_corte end peso_corte_nulo
      ,case when t1.qtde_corte > 0 then t1.qtde_corte end qtde_corte_nulo
      ,(select f.verifica_estoque from zavro_rh.funcionario f where f.username = t1.usuario_digitacao) valida_cota_estoque
  from (
select
       t.*,
       case :base_estoque_comercial when 'C' then t.quantidade when 'F' then t.quantidade_reservada else
       case when (t.tipo_unidade_medida = 'U') then t.quantidade
            when (t.tipo_unidade_medida = 'P') then trunc(round((t.quantidade / case when t.media_peso_estoque = 0 then 1 else t.media_peso_estoque end), 1))
            else t.quantidade end end quantidade_pedido_cx,
       case :base_estoque_comercial when 'C' then t.peso_item when 'F' then t.quantidade_reservada_peso else
       case when (t.tipo_unidade_medida = 'P') then t.quantidade
            when (t.tipo_unidade_medida = 'U') then round((t.quantidade * case when t.media_peso_estoque = 0 then 1 else t.media_peso_estoque end), 3) end end quantidade_pedido_peso,
       sum(round(case when t.tipo_unidade_medida = 'U' then t.quantidade_comparacao
                      else (t.quantidade_comparacao / case when t.media_peso_estoque = 0 then 1 else t.media_peso_estoque end) end)) over () quantidade_pedido_caixa_total,
       sum(round((case when t.tipo_unidade_medida = 'U' then (t.quantidade_comparacao * case when t.media_peso_estoque = 0 then 1 else t.media_peso_estoque end)
                       else t.quantidade_comparacao end), 3)) over () quantidade_pedido_peso_total,
       case when t.tipo_unidade_medida = 'P' then t.quantidade_corte else round(t.quantidade_corte * t.peso_medio_estoque, 3) end peso_corte,
       case when t.tipo_unidade_medida = 'U' then t.quantidade_corte else round((t.quantidade_corte / nullif(t.peso_medio_estoque, 0)) + 0.499) end qtde_corte
  from (
       select concat(p.sequencial_pedido, '-', i.sequencial_item_pedido, '-', e.sequencial_produto_principal) chave,
               coalesce(e.sequencial_produto_principal, i.sequencial_produto) sequencial_produto,
               i.sequencial_item_pedido,
               p.codigo_empresa,
               p.sequencial_pedido,
               p.data_emissao,
               p.numero_pedido,
               coalesce(p.data_entrega, p.data_emissao) data_entrega,
               coalesce(o.quantidade_embalagem, 1) quantidade_embalagem,
               c.codigo_cliente,
               c.nome_fantazia razao_social_cliente,
               r.codigo_representante,
               r.razao_social razao_social_representante,
               i.tipo_unidade_medida,
               i.quantidade,
               i.quantidade_corte,
               i.quantidade - coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido,i.tipo_unidade_medida),0)  quantidade_comparacao,
               coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido,'U'),0) quantidade_expedido_caixa,
               coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido,'P'),0) quantidade_expedido_peso ,
               i.valor_unitario,
               i.valor_unitario_tabela,
               (i.valor_unitario * case when i.tipo_unidade_medida = 'U' then (i.quantidade * case when o.peso_liquido = 0 then 1 else o.peso_liquido end) else i.quantidade end) valor_total,
               case p.situacao when 'E' then 'Aguardando Aprovação' when 'A' then 'Aprovado' end situacao,
               p.id_equipe_venda,
               coalesce(e.sequencial_produto_principal, i.sequencial_produto) sequencial_produto_principal,
               coalesce(i.peso_medio_estoque, 0) peso_medio_estoque,
               coalesce(i.peso_medio_estoque, round((e.quantidade_reservada_peso / nullif(e.quantidade_reservada, 0)), 3)) media_peso_estoque,
               coalesce(o.codigo_unidade_peso, o.codigo_unidade_medida) codigo_unidade_medida,
               0 peso_item,
               p.usuario_digitacao,
               p.sequencial_romaneio,
               c.codigo_cidade,
               c.cidade,
               coalesce(o.codigo_unidade_peso, o.codigo_unidade_medida) unidade_medida,
               e.quantidade_reservada,
               e.quantidade_reservada_peso
          from zavro_fin.cliente c,
               zavro_fin.representante r,
               zavro_ven.produto o,
               zavro_ven.item_pedido i,
               zavro_ven.estoque_reservado e,
               (select codigo_empresa, codigo_cliente, sequencial_pedido, numero_pedido, sequencial_categoria_pedido, usuario_digitacao,
                       codigo_representante, data_emissao, data_entrega, situacao, id_equipe_venda, sequencial_romaneio, expedido
                  from zavro_ven.pedido
                 where situacao not in ('C', 'F', 'R')
                   and coalesce(data_entrega, data_emissao) <= coalesce(:data_entrega, date_trunc('day', localtimestamp(0)))
                   and codigo_empresa in (select codigo_empresa
                                            from zavro_mat.almoxarifado
                                           where codigo_almoxarifado in (select numero from zavro.clausula_in where chave = 1))) p
         where c.codigo_cliente                    = p.codigo_cliente
           and r.codigo_representante              = p.codigo_representante
           and i.sequencial_pedido                 = e.sequencial_pedido
           and o.sequencial_produto                = i.sequencial_produto
           and i.sequencial_pedido                 = p.sequencial_pedido
           and i.sequencial_item_pedido            = e.sequencial_item_pedido
           and p.sequencial_pedido+0               = case when :sequencial_pedido = 0 then p.sequencial_pedido else :sequencial_pedido end
           and o.codigo_produto                    = :codigo_produto
           and :base_estoque_comercial = 'F'
           and ((coalesce(:id_campanha_fifo, 0) = 0) or (coalesce(:id_campanha_fifo, 0) > 0 and coalesce(i.id_campanha_fifo, 0) = coalesce(:id_campanha_fifo, 0)))
      union all
       select concat(p.sequencial_pedido, '-', i.sequencial_item_pedido) chave,
               i.sequencial_produto sequencial_produto,
               i.sequencial_item_pedido,
               p.codigo_empresa,
               p.sequencial_pedido,
               p.data_emissao,
               p.numero_pedido,
               coalesce(p.data_entrega, p.data_emissao) data_entrega,
               coalesce(o.quantidade_embalagem, 1) quantidade_embalagem,
               c.codigo_cliente,
               c.nome_fantazia razao_social_cliente,
               r.codigo_representante,
               r.razao_social razao_social_representante,
               i.tipo_unidade_medida,
               i.quantidade,
               i.quantidade_corte,
               i.quantidade - coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido,i.tipo_unidade_medida),0)  quantidade_comparacao,
               case when i.modo_embarque = 'L' then coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido,'U'),0) else coalesce(i.quantidade_expedido,0) end quantidade_expedido_caixa,
               case when i.modo_embarque = 'L' then coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido,'P'),0) else coalesce(i.quantidade_peso,0) end quantidade_expedido_peso ,
               i.valor_unitario,
               i.valor_unitario_tabela,
               (i.valor_unitario * case when i.tipo_unidade_medida = 'U' then (i.quantidade * case when o.peso_liquido = 0 then 1 else o.peso_liquido end) else i.quantidade end) valor_total,
               case p.situacao when 'E' then 'Aguardando Aprovação' when 'A' then 'Aprovado' when 'F' then 'Faturado' end situacao,
               p.id_equipe_venda,
               i.sequencial_produto sequencial_produto_principal,
               coalesce(i.peso_medio_estoque, 0) peso_medio_estoque,
               o.peso_liquido media_peso_estoque,
               coalesce(o.codigo_unidade_peso, o.codigo_unidade_medida) codigo_unidade_medida,
               case when i.expedido = 1
                    then case when i.tipo_unidade_medida = 'U' then (i.quantidade_original * coalesce(i.peso_medio_estoque, coalesce(o.peso_liquido, 0))) else coalesce(i.quantidade_original, 0) end
                    else case when i.tipo_unidade_medida = 'U' then (i.quantidade * coalesce(i.peso_medio_estoque, coalesce(o.peso_liquido, 0))) else coalesce(i.quantidade, 0) end
               end peso_item,
               p.usuario_digitacao,
               p.sequencial_romaneio,
               c.codigo_cidade,
               c.cidade,
               coalesce(o.codigo_unidade_peso, o.codigo_unidade_medida) unidade_medida,
               0 quantidade_reservada,
               0 quantidade_reservada_peso
          from zavro_fin.cliente c,
               zavro_fin.representante r,
               zavro_ven.pedido p,
               zavro_ven.produto o,
               zavro_ven.item_pedido i,
               zavro_ven.parametros pr,
               zavro_ven.disponibilidade_vendida dv
         where c.codigo_cliente                    = p.codigo_cliente
           and r.codigo_representante              = p.codigo_representante
           and o.sequencial_produto                = i.sequencial_produto
           and i.sequencial_pedido                 = p.sequencial_pedido
           and pr.codigo_empresa                   = p.codigo_empresa
           and p.codigo_empresa                   in (select codigo_empresa
                                                        from zavro.empresas_permitidas)
           and p.codigo_empresa                   in (select codigo_empresa
                                                        from zavro_mat.almoxarifado
                                                       where codigo_almoxarifado in (select numero from zavro.clausula_in where chave = 1))
           and p.sequencial_pedido                 = case when :sequencial_pedido = 0 then p.sequencial_pedido else :sequencial_pedido end
           and o.codigo_produto                    = :codigo_produto
           and dv.id_disponibilidade_produto       = :id_disponibilidade_produto
           and dv.sequencial_item_pedido           = i.sequencial_item_pedido
           and :base_estoque_comercial = 'C'
           and ((coalesce(:id_campanha_fifo, 0) = 0) or (coalesce(:id_campanha_fifo, 0) > 0 and coalesce(i.id_campanha_fifo, 0) = coalesce(:id_campanha_fifo, 0)))
 ) t
) t1  order by t1.sequencial_produto_principal,
       coalesce(t1.data_entrega, t1.data_emissao),
       t1.numero_pedido
