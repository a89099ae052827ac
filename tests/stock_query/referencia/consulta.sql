-- Reference port of the product query (Q_Consulta), kept as the text has it:
-- the physical part in its two branches with the stock function called per
-- product, the campaign reservations inline in each quota branch, the average
-- weight read twice. Only the idioms are PostgreSQL's, with one mend: the
-- campaign reservation date is a CASE (the text's scalar UNION ALL returns two
-- rows for a daily quota and fails).
select x.*
  from(
select tmp.id_disponibilidade_produto,
       tmp.codigo_familia,
       tmp.descricao_familia,
       tmp.codigo_linha,
       tmp.descricao_linha,
       tmp.codigo_produto,
       tmp.descricao_produto,
       tmp.unidade_medida,
       tmp.sequencial_produto,
       tmp.codigo_material,
       ppl.codigo_empresa,
       sum(ppl.peso_estoque) estoque_peso,
       sum(ppl.quantidade_estoque) estoque_caixa,
       sum(ppl.peso_reservado_produto) pedido_peso,
       sum(ppl.quantidade_reservada_produto) pedido_caixa,
       sum(ppl.peso_dia) producao_dia_peso,
       sum(ppl.quantidade_dia) producao_dia_caixa ,
       sum(ppl.peso_disponivel) disponivel_peso,
       sum(ppl.quantidade_disponivel) disponivel_caixa,
       sum(ppl.quantidade_bloqueada) quantidade_bloqueada,
       sum(ppl.peso_bloqueado) peso_bloqueado,
       sum(ppl.peso_disponivel_producao) disponivel_peso_producao,
       sum(ppl.qtde_disponivel_producao) disponivel_caixa_producao,
       0 cota_caixa,
       0 cota_peso,
       0 cota_caixa_campanha,
       0 cota_peso_campanha,
       0 cota_caixa_venda,
       0 cota_peso_venda,
       0 cota_caixa_disponivel,
       0 cota_peso_disponivel ,
       0 preco_medio
  from (
        select 0 id_disponibilidade_produto,
               f.codigo_familia,
               f.nome descricao_familia,
               l.codigo_linha,
               l.descricao descricao_linha,
               p.codigo_produto,
               p.codigo_material,
               p.sequencial_produto,
               p.descricao descricao_produto,
               coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida
          from zavro_mat.familia f,
               zavro_mat.material m,
               zavro_ven.linha l,
               zavro_ven.produto p,
               zavro_ven.pedido i,
               zavro_ven.estoque_reservado e
         where f.codigo_familia                   = m.codigo_familia
           and m.codigo_material                  = p.codigo_material
           and l.sequencial_linha                 = p.sequencial_linha
           and p.sequencial_produto               = e.sequencial_produto_principal
           and i.sequencial_pedido                = e.sequencial_pedido
           and coalesce(i.data_entrega,i.data_emissao) <= coalesce(:data_entrega,date_trunc('day', localtimestamp(0)))
           and m.tipo_material                    = 'P'
           and coalesce(p.principal,1) = 1
         group by f.codigo_familia,
               f.nome,
               l.codigo_linha,
               l.descricao,
               p.sequencial_produto,
               p.codigo_produto,
               p.codigo_material,
               p.descricao,
               p.codigo_unidade_peso,
               p.codigo_unidade_medida
         union all
        select 0 id_disponibilidade_produto,
               f.codigo_familia,
               f.nome descricao_familia,
               l.codigo_linha,
               l.descricao descricao_linha,
               p.codigo_produto,
               p.codigo_material,
               p.sequencial_produto,
               p.descricao descricao_produto,
               coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida
          from zavro_mat.familia f,
               zavro_mat.material m,
               zavro_ven.linha l,
               zavro_ven.produto p
         where f.codigo_familia       = m.codigo_familia
           and m.codigo_material      = p.codigo_material
           and l.sequencial_linha     = p.sequencial_linha
           and m.tipo_material        = 'P'
           and coalesce(p.principal,1) = 1
           and not exists (select 1
                             from zavro_ven.pedido i,
                                  zavro_ven.estoque_reservado e
                            where e.sequencial_produto_principal      = p.sequencial_produto
                              and i.sequencial_pedido                 = e.sequencial_pedido
                              and coalesce(i.data_entrega, i.data_emissao) <= coalesce(:data_entrega, date_trunc('day', localtimestamp(0))))
           and m.codigo_almoxarifado           in (select  zavro_mat.almoxarifado.CODIGO_ALMOXARIFADO
                                                   from zavro_mat.almoxarifado
                                                   where codigo_almoxarifado in (select numero
                                                                                   from zavro.clausula_in
                                                                                  where chave = 1)
                                                   )

       ) tmp,
       lateral zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(tmp.codigo_material,
                                                               date_trunc('day', localtimestamp(0)),
                                                               coalesce(:data_entrega, date_trunc('day', localtimestamp(0)))) ppl
 where ppl.sequencial_produto      = tmp.sequencial_produto
   and (ppl.peso_estoque           <> 0
    or  ppl.peso_reservado_produto <> 0)
   and ppl.codigo_empresa          in (select codigo_empresa
                                         from zavro.empresas_permitidas)
   and :base_estoque_comercial = 'F'
 group by tmp.id_disponibilidade_produto,
       tmp.codigo_familia,
       tmp.descricao_familia,
       tmp.codigo_linha,
       tmp.descricao_linha,
       tmp.codigo_produto,
       tmp.descricao_produto,
       tmp.unidade_medida,
       tmp.sequencial_produto,
       tmp.codigo_material,
       ppl.codigo_empresa
union all
  select tmp.id_disponibilidade_produto,
         tmp.codigo_familia,
         tmp.descricao_familia,
         tmp.codigo_linha,
         tmp.descricao_linha,
         tmp.codigo_produto,
         tmp.descricao_produto,
         tmp.unidade_medida,
         tmp.sequencial_produto,
         tmp.codigo_material,
         tmp.codigo_empresa,
         0 estoque_peso,
         0 estoque_caixa,
         0 pedido_peso,
         0 pedido_caixa,
         0 producao_dia_peso,
         0 producao_dia_caixa,
         0 disponivel_peso,
         0 disponivel_caixa,
         0 quantidade_bloqueada,
         0 peso_bloqueado,
         0 disponivel_peso_producao,
         0 disponivel_caixa_producao,
         tmp.cota_caixa,
         case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso else zavro_ven.pkg_item_pedido__peso_medio(tmp.sequencial_produto, tmp.codigo_empresa, :data_entrega, tmp.codigo_almoxarifado) end cota_peso,
         tmp.cota_caixa_campanha,
         tmp.cota_peso_campanha,
         tmp.cota_caixa_venda,
         coalesce(case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso_venda else ped.peso_item end, 0) cota_peso_venda,
         tmp.cota_caixa_disponivel,
         coalesce(case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso else zavro_ven.pkg_item_pedido__peso_medio(tmp.sequencial_produto, tmp.codigo_empresa, :data_entrega, tmp.codigo_almoxarifado) end - case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso_venda else ped.peso_item end, 0) cota_peso_disponivel,
         case when coalesce(ped.peso_total, 0) = 0 then 0 else coalesce(ped.valor_total / ped.peso_total, 0) end preco_medio
    from (
    select dp.id_disponibilidade_produto,
           f.codigo_familia,
           f.nome descricao_familia,
           l.codigo_linha,
           l.descricao descricao_linha,
           p.codigo_produto,
           p.descricao descricao_produto,
           coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida,
           p.sequencial_produto,
           p.codigo_material,
           dv.codigo_empresa,
           coalesce(dp.quantidade, 0) cota_caixa,
           coalesce(dp.peso, 0) cota_peso,
           coalesce(dp.quantidade_campanha, 0) + coalesce(cff.qtd_reservada, 0) cota_caixa_campanha,
           (coalesce(dp.peso_campanha, 0) + coalesce(cff.peso_reservado, 0)) cota_peso_campanha,
           sum(case when pr.cota_estoque_segmentar = 'P' then coalesce(dp.quantidade_venda, 0) else coalesce(dr.vendido, 0) end) cota_caixa_venda,
           coalesce(dp.peso_venda, 0) cota_peso_venda,
           coalesce(dp.quantidade, 0) - sum(case when pr.cota_estoque_segmentar = 'P'
                                                 then coalesce(dp.quantidade_venda, 0) + coalesce(dp.quantidade_campanha, 0) + coalesce(cff.qtd_reservada, 0)
                                                 else coalesce(dr.vendido, 0) end) cota_caixa_disponivel,
           pr.cota_estoque_segmentar,
           m.codigo_almoxarifado
      from zavro_mat.familia f,
           zavro_mat.material m,
           zavro_ven.linha l,
           zavro_ven.produto p
           left join (        select cfi.sequencial_produto,
                          sum(coalesce(cfi.quantidade_disponivel, 0)) qtd_reservada,
                          sum(coalesce(cfi.quantidade_disponivel, 0) * pr2.peso_liquido) peso_reservado,
                          cf.codigo_empresa
                     from zavro_ven.campanha_fifo_item cfi
                        , zavro_ven.campanha_fifo cf
                        , zavro_ven.parametros p2
                        , zavro_ven.produto pr2
                    where cfi.id_campanha_fifo = cf.id_campanha_fifo
                      and cfi.sequencial_produto = pr2.sequencial_produto
                      and cf.codigo_empresa = p2.codigo_empresa
                      and coalesce(p2.fifo_descontar_qtd_reservada, 0) = 1
                      and (case when p2.tipo_validacao_cota = 'D' then date_trunc('day', localtimestamp(0))
                                else (select max(dv2.data)
                                        from zavro_ven.disponibilidade_venda dv2
                                       where dv2.codigo_empresa = cf.codigo_empresa
                                         and dv2.data          <= date_trunc('day', localtimestamp(0))
                                         and coalesce(:id_campanha_fifo, 0) = 0
                                         and dv2.id_campanha_fifo is null
                                         and p2.tipo_validacao_cota = 'U')
                           end) between cf.data_vigencia_inicial and cf.data_vigencia_final
                      and coalesce(:id_campanha_fifo, 0) = 0
                      and cf.codigo_empresa in (select codigo_empresa
                                                  from zavro.empresas_permitidas)
                      and cf.codigo_empresa in (select codigo_empresa
                                                  from zavro_mat.almoxarifado
                                                 where codigo_almoxarifado in (select numero
                                                                                 from zavro.clausula_in
                                                                                where chave = 1))
                    group by cfi.sequencial_produto, cf.codigo_empresa
                   having sum(coalesce(cfi.quantidade_disponivel, 0)) > 0) cff
                  on p.sequencial_produto = cff.sequencial_produto,
           zavro_ven.disponibilidade_venda dv,
           zavro_ven.disponibilidade_produto dp
           left join zavro_ven.disponibilidade_setor ds on dp.id_disponibilidade_produto = ds.id_disponibilidade_produto
           left join zavro_ven.disponibilidade_regiao dr on dp.id_disponibilidade_produto = dr.id_disponibilidade_produto,
           zavro_ven.parametros pr
     where f.codigo_familia                   = m.codigo_familia
       and m.codigo_material                  = p.codigo_material
       and l.sequencial_linha                 = p.sequencial_linha
       and dv.id_disponibilidade_venda        = dp.id_disponibilidade_venda
       and ((coalesce(:id_campanha_fifo, 0) = 0
             and dv.id_campanha_fifo is null
            ) or
            (coalesce(:id_campanha_fifo, 0) <> 0
              and dv.id_campanha_fifo = :id_campanha_fifo)
           )
       and coalesce(ds.sequencial_setor_venda, 0)  = case when coalesce(:sequencial_setor_venda, 0) = 0 then coalesce(ds.sequencial_setor_venda, 0) else :sequencial_setor_venda end
       and coalesce(dr.sequencial_regiao_venda, 0) = case when coalesce(:sequencial_regiao_venda, 0) = 0 then coalesce(dr.sequencial_regiao_venda, 0) else :sequencial_regiao_venda end
       and dp.sequencial_produto              = p.sequencial_produto
       and dv.codigo_empresa                  = pr.codigo_empresa
       and m.tipo_material                    = 'P'
       and coalesce(p.principal, 1)           = 1
       and m.situacao                         = 'D'
       and :base_estoque_comercial            = 'C'
       and dv.codigo_empresa                 in (select codigo_empresa
                                                   from zavro.empresas_permitidas)
       and dv.codigo_empresa                 in (select codigo_empresa
                                                   from zavro_mat.almoxarifado
                                                  where codigo_almoxarifado in (select numero
                                                                                  from zavro.clausula_in
                                                                                 where chave = 1))
       and pr.tipo_validacao_cota = 'D'
       and dv.data = date_trunc('day', localtimestamp(0))
     group by dp.id_disponibilidade_produto,
              f.codigo_familia,
              f.nome,
              l.codigo_linha,
              l.descricao,
              p.codigo_produto,
              p.descricao,
              p.codigo_unidade_peso,
              p.codigo_unidade_medida,
              p.sequencial_produto,
              p.codigo_material,
              dv.codigo_empresa,
              coalesce(dp.quantidade, 0),
              coalesce(dp.peso, 0),
              coalesce(dp.quantidade_campanha, 0),
              coalesce(dp.peso_campanha, 0),
              coalesce(cff.qtd_reservada, 0),
              coalesce(cff.peso_reservado, 0),
              coalesce(dp.peso_venda, 0),
              pr.cota_estoque_segmentar,
              m.codigo_almoxarifado
    union all
    select dp.id_disponibilidade_produto,
           f.codigo_familia,
           f.nome descricao_familia,
           l.codigo_linha,
           l.descricao descricao_linha,
           p.codigo_produto,
           p.descricao descricao_produto,
           coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida,
           p.sequencial_produto,
           p.codigo_material,
           dv.codigo_empresa,
           coalesce(dp.quantidade, 0) cota_caixa,
           coalesce(dp.peso, 0) cota_peso,
           coalesce(dp.quantidade_campanha, 0) + coalesce(cff.qtd_reservada, 0) cota_caixa_campanha,
           (coalesce(dp.peso_campanha, 0) + coalesce(cff.peso_reservado, 0)) cota_peso_campanha,
           sum(case when pr.cota_estoque_segmentar = 'P' then coalesce(dp.quantidade_venda, 0) else coalesce(dr.vendido, 0) end) cota_caixa_venda,
           coalesce(dp.peso_venda, 0) cota_peso_venda,
           coalesce(dp.quantidade, 0) - sum(case when pr.cota_estoque_segmentar = 'P'
                                                 then coalesce(dp.quantidade_venda, 0) + coalesce(dp.quantidade_campanha, 0) + coalesce(cff.qtd_reservada, 0)
                                                 else coalesce(dr.vendido, 0) end) cota_caixa_disponivel,
           pr.cota_estoque_segmentar,
           m.codigo_almoxarifado
      from zavro_mat.familia f,
           zavro_mat.material m,
           zavro_ven.linha l,
           zavro_ven.produto p
           left join (        select cfi.sequencial_produto,
                          sum(coalesce(cfi.quantidade_disponivel, 0)) qtd_reservada,
                          sum(coalesce(cfi.quantidade_disponivel, 0) * pr2.peso_liquido) peso_reservado,
                          cf.codigo_empresa
                     from zavro_ven.campanha_fifo_item cfi
                        , zavro_ven.campanha_fifo cf
                        , zavro_ven.parametros p2
                        , zavro_ven.produto pr2
                    where cfi.id_campanha_fifo = cf.id_campanha_fifo
                      and cfi.sequencial_produto = pr2.sequencial_produto
                      and cf.codigo_empresa = p2.codigo_empresa
                      and coalesce(p2.fifo_descontar_qtd_reservada, 0) = 1
                      and (case when p2.tipo_validacao_cota = 'D' then date_trunc('day', localtimestamp(0))
                                else (select max(dv2.data)
                                        from zavro_ven.disponibilidade_venda dv2
                                       where dv2.codigo_empresa = cf.codigo_empresa
                                         and dv2.data          <= date_trunc('day', localtimestamp(0))
                                         and coalesce(:id_campanha_fifo, 0) = 0
                                         and dv2.id_campanha_fifo is null
                                         and p2.tipo_validacao_cota = 'U')
                           end) between cf.data_vigencia_inicial and cf.data_vigencia_final
                      and coalesce(:id_campanha_fifo, 0) = 0
                      and cf.codigo_empresa in (select codigo_empresa
                                                  from zavro.empresas_permitidas)
                      and cf.codigo_empresa in (select codigo_empresa
                                                  from zavro_mat.almoxarifado
                                                 where codigo_almoxarifado in (select numero
                                                                                 from zavro.clausula_in
                                                                                where chave = 1))
                    group by cfi.sequencial_produto, cf.codigo_empresa
                   having sum(coalesce(cfi.quantidade_disponivel, 0)) > 0) cff
                  on p.sequencial_produto = cff.sequencial_produto,
           zavro_ven.disponibilidade_venda dv,
           zavro_ven.disponibilidade_produto dp
           left join zavro_ven.disponibilidade_setor ds on dp.id_disponibilidade_produto = ds.id_disponibilidade_produto
           left join zavro_ven.disponibilidade_regiao dr on dp.id_disponibilidade_produto = dr.id_disponibilidade_produto,
           zavro_ven.parametros pr
     where f.codigo_familia                   = m.codigo_familia
       and m.codigo_material                  = p.codigo_material
       and l.sequencial_linha                 = p.sequencial_linha
       and dv.id_disponibilidade_venda        = dp.id_disponibilidade_venda
       and ((coalesce(:id_campanha_fifo, 0) = 0
             and dv.id_campanha_fifo is null
            ) or
            (coalesce(:id_campanha_fifo, 0) <> 0
              and dv.id_campanha_fifo = :id_campanha_fifo)
           )
       and coalesce(ds.sequencial_setor_venda, 0)  = case when coalesce(:sequencial_setor_venda, 0) = 0 then coalesce(ds.sequencial_setor_venda, 0) else :sequencial_setor_venda end
       and coalesce(dr.sequencial_regiao_venda, 0) = case when coalesce(:sequencial_regiao_venda, 0) = 0 then coalesce(dr.sequencial_regiao_venda, 0) else :sequencial_regiao_venda end
       and dp.sequencial_produto              = p.sequencial_produto
       and dv.codigo_empresa                  = pr.codigo_empresa
       and m.tipo_material                    = 'P'
       and coalesce(p.principal, 1)           = 1
       and m.situacao                         = 'D'
       and :base_estoque_comercial            = 'C'
       and dv.codigo_empresa                 in (select codigo_empresa
                                                   from zavro.empresas_permitidas)
       and dv.codigo_empresa                 in (select codigo_empresa
                                                   from zavro_mat.almoxarifado
                                                  where codigo_almoxarifado in (select numero
                                                                                  from zavro.clausula_in
                                                                                 where chave = 1))
       and pr.tipo_validacao_cota = 'U'
       and dv.data = (select max(ultimas.data)
                        from (select max(dv2.data) data
                                from zavro_ven.disponibilidade_venda dv2
                               where dv2.codigo_empresa in (select codigo_empresa
                                                              from zavro_mat.almoxarifado
                                                             where codigo_almoxarifado in (select numero
                                                                                             from zavro.clausula_in
                                                                                            where chave = 1))
                                 and dv2.data <= date_trunc('day', localtimestamp(0))
                                 and coalesce(:id_campanha_fifo, 0) = 0
                                 and dv2.id_campanha_fifo is null
                              union all
                              select max(dv2.data) data
                                from zavro_ven.disponibilidade_venda dv2
                               where dv2.codigo_empresa in (select codigo_empresa
                                                              from zavro_mat.almoxarifado
                                                             where codigo_almoxarifado in (select numero
                                                                                             from zavro.clausula_in
                                                                                            where chave = 1))
                                 and dv2.data <= date_trunc('day', localtimestamp(0))
                                 and coalesce(:id_campanha_fifo, 0) <> 0
                                 and dv2.id_campanha_fifo = :id_campanha_fifo) ultimas)
     group by dp.id_disponibilidade_produto,
              f.codigo_familia,
              f.nome,
              l.codigo_linha,
              l.descricao,
              p.codigo_produto,
              p.descricao,
              p.codigo_unidade_peso,
              p.codigo_unidade_medida,
              p.sequencial_produto,
              p.codigo_material,
              dv.codigo_empresa,
              coalesce(dp.quantidade, 0),
              coalesce(dp.peso, 0),
              coalesce(dp.quantidade_campanha, 0),
              coalesce(dp.peso_campanha, 0),
              coalesce(cff.qtd_reservada, 0),
              coalesce(cff.peso_reservado, 0),
              coalesce(dp.peso_venda, 0),
              pr.cota_estoque_segmentar,
              m.codigo_almoxarifado
   ) tmp
   left join (
      select p.codigo_empresa,
             p.data_emissao,
             ip.sequencial_produto,
             sum(round(coalesce(
                   case when ip.expedido = 1
                        then case when ip.tipo_unidade_medida = 'U'
                                  then case when coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'
                                            then (case when coalesce(ip.quantidade_peso, 0) = 0 then ip.quantidade * pr.peso_liquido else ip.quantidade_peso end * ip.valor_unitario)
                                            else (case when coalesce(ip.quantidade_expedido, 0) = 0 then ip.quantidade else coalesce(ip.quantidade_expedido, 0) end * ip.valor_unitario) end
                                  else (case when coalesce(ip.quantidade_peso, 0) = 0 then ip.quantidade else coalesce(ip.quantidade_peso, 0) end * ip.valor_unitario) end
                        else case when ip.tipo_unidade_medida = 'U'
                                  then case when coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'
                                            then (ip.quantidade * coalesce(ip.peso_medio_estoque, pr.peso_liquido) * ip.valor_unitario)
                                            else (ip.quantidade * ip.valor_unitario) end
                                  else (coalesce(ip.quantidade, 0) * ip.valor_unitario) end
                   end, 0), 2)) valor_total,
             sum(case when ip.expedido = 1
                      then case when coalesce(ip.quantidade_peso, 0) = 0 then ip.quantidade else coalesce(ip.quantidade_peso, 0) end
                      else case when ip.tipo_unidade_medida = 'U' then (ip.quantidade * coalesce(ip.peso_medio_estoque, coalesce(pr.peso_liquido, 0))) else coalesce(ip.quantidade, 0) end
                 end) peso_total,
             sum(ip.peso_medio_estoque) peso_medio_estoque,
             sum(case when ip.expedido = 1
                      then case when ip.tipo_unidade_medida = 'U' then (ip.quantidade_original * coalesce(ip.peso_medio_estoque, coalesce(pr.peso_liquido, 0))) else coalesce(ip.quantidade_original, 0) end
                      else case when ip.tipo_unidade_medida = 'U' then (ip.quantidade * coalesce(ip.peso_medio_estoque, coalesce(pr.peso_liquido, 0))) else coalesce(ip.quantidade, 0) end
                 end) peso_item
        from zavro_ven.pedido p,
             zavro_ven.item_pedido ip,
             zavro_ven.produto pr
       where p.sequencial_pedido = ip.sequencial_pedido
         and ip.sequencial_produto = pr.sequencial_produto
         and p.situacao <> 'C'
         and p.data_emissao = date_trunc('day', localtimestamp(0))
         and p.codigo_empresa in (select codigo_empresa
                                    from zavro.empresas_permitidas)
         and p.codigo_empresa in (select codigo_empresa
                                    from zavro_mat.almoxarifado
                                   where codigo_almoxarifado in (select numero
                                                                   from zavro.clausula_in
                                                                  where chave = 1))
       group by p.codigo_empresa,
                p.data_emissao,
                ip.sequencial_produto) ped
     on tmp.codigo_empresa = ped.codigo_empresa
    and tmp.sequencial_produto = ped.sequencial_produto
  where ((tmp.cota_caixa > 0) or (tmp.cota_caixa_venda > 0))
)x
order by x.codigo_familia,
         x.codigo_linha,
         x.codigo_produto
