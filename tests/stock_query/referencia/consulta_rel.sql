-- Reference port of the print query (Q_ConsultaRel) as the text has it: every
-- product of material type P through the stock function, the products to
-- print (key 99) picked afterwards. A product code is compared with the
-- numbers of key 99 as a number, as the text's implicit conversion does; a
-- code that is no number matches nothing.
SELECT t.codigo_familia,
       t.descricao_familia,
       concat(t.codigo_familia, ' - ', t.descricao_familia) familia,
       t.codigo_linha,
       t.descricao_linha,
       concat(t.codigo_linha, ' - ', t.descricao_linha) linha,
       t.codigo_produto,
       t.descricao_produto,
       t.sequencial_produto,
       t.codigo_material,
       t.codigo_empresa,
       t.data_ultima_atualizacao,
       t.estoque_peso,
       t.estoque_caixa,
       t.pedido_peso,
       t.pedido_caixa,
       t.producao_dia_peso,
       t.producao_dia_caixa ,
       case when :desconsidera_producao_dia = 1 then t.disponivel_peso else t.disponivel_peso_producao end disponivel_peso,
       case when :desconsidera_producao_dia = 1 then t.disponivel_caixa else t.disponivel_caixa_producao end disponivel_caixa,
       t.quantidade_bloqueada,
       t.peso_bloqueado
  FROM (
select tmp.codigo_familia,
       tmp.descricao_familia,
       tmp.codigo_linha,
       tmp.descricao_linha,
       tmp.codigo_produto,
       tmp.descricao_produto,
       tmp.sequencial_produto,
       tmp.codigo_material,
       ppl.codigo_empresa,
       (select last_date
          from zavro.job
         where upper(what) like '%ATUALIZA_ESTOQUE%'
         order by job
         limit 1) data_ultima_atualizacao,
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
       sum(ppl.qtde_disponivel_producao) disponivel_caixa_producao
  from (
        select f.codigo_familia,
               f.nome descricao_familia,
               l.codigo_linha,
               l.descricao descricao_linha,
               p.codigo_produto,
               p.codigo_material,
               p.sequencial_produto,
               p.descricao descricao_produto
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
         group by f.codigo_familia,
               f.nome,
               l.codigo_linha,
               l.descricao,
               p.sequencial_produto,
               p.codigo_produto,
               p.codigo_material,
               p.descricao
         union all
        select f.codigo_familia,
               f.nome descricao_familia,
               l.codigo_linha,
               l.descricao descricao_linha,
               p.codigo_produto,
               p.codigo_material,
               p.sequencial_produto,
               p.descricao descricao_produto
          from zavro_mat.familia f,
               zavro_mat.material m,
               zavro_ven.linha l,
               zavro_ven.produto p
         where f.codigo_familia       = m.codigo_familia
           and m.codigo_material      = p.codigo_material
           and l.sequencial_linha     = p.sequencial_linha
           and m.tipo_material        = 'P'
           and not exists (select 1
                             from zavro_ven.pedido i,
                                  zavro_ven.estoque_reservado e
                            where e.sequencial_produto_principal      = p.sequencial_produto
                              and i.sequencial_pedido                 = e.sequencial_pedido
                              and coalesce(i.data_entrega, i.data_emissao) <= coalesce(:data_entrega, date_trunc('day', localtimestamp(0))))

       ) tmp,
       lateral zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(tmp.codigo_material,
                                                               date_trunc('day', localtimestamp(0)),
                                                               coalesce(:data_entrega, date_trunc('day', localtimestamp(0)))) ppl
 where ppl.sequencial_produto      = tmp.sequencial_produto
   and (ppl.peso_estoque           <> 0
    or  ppl.peso_reservado_produto <> 0)
   and ppl.codigo_empresa          in (select codigo_empresa
                                         from zavro.empresas_permitidas)
   and exists (select 1 from zavro.clausula_in
                where clausula_in.chave  = 99
                  and clausula_in.numero = case when tmp.codigo_produto ~ '^ *[0-9]+([.][0-9]+)? *$'
                                                then tmp.codigo_produto::numeric end)
 group by tmp.codigo_familia,
       tmp.descricao_familia,
       tmp.codigo_linha,
       tmp.descricao_linha,
       tmp.codigo_produto,
       tmp.descricao_produto,
       tmp.sequencial_produto,
       tmp.codigo_material,
       ppl.codigo_empresa
)t
 order by t.descricao_familia,
       t.descricao_linha,
       t.descricao_produto
