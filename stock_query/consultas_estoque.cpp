/*
 * Holds the SQL texts of the stock query and the functions that fill in their parameters. A caller
 * puts one text in a TQuery with DefineSql, then calls the Vincula function that knows that text's
 * parameter names, and then opens the query. The texts and the code that runs them also share the
 * table zavro.clausula_in, whose rows carry the chosen numbers under a key: 1 and 3 for
 * warehouses, 99 for products to print. Those rows must be in place before the statement that
 * reads them is opened. In the product and order queries :base_estoque_comercial picks the branch
 * that answers, 'F' for physical stock and 'C' for quota.
 */
#include "stock_query/consultas_estoque.hpp"

#include "stock_query/juncao_sql.hpp"

namespace consulta_estoque {

// Product query. The physical part lists the main products reserved up to
// the delivery date or kept in a warehouse of key 1 (one read of the
// reservations for both), then calls the stock function once per material of
// that list, all of it before joining the figures to the list (left to
// itself the planner joined the whole list once per material). The quota
// parts read today's quota ("D") or the latest one up to today ("U"), general
// or of the chosen campaign, with the campaign reservations in force (CFF,
// computed once for both) and today's sales (ped); the average weight is read
// once per row. A quota's products and their shares are joined to the
// availability they belong to as one unit, and the region and sector filters
// are written so that "all" leaves no condition behind: otherwise the planner
// joined every share of every day before picking the day. Each part starts
// with its mode condition, which the server checks before reading anything.
//
// The two quota parts are one reading that differs only in the day it takes,
// so the text is joined from parts: the reading and its grouping are written
// once, and so is the latest day of a company, asked without and with a
// campaign.
namespace {

// The stock function once per material listed (tmp), each read kept
// (materialized) before it is joined to the list.
constexpr std::string_view kSaldoPorMaterial = R"SQL(        select mt.codigo_material, s.*
          from (select distinct tmp.codigo_material from tmp) mt
         cross join lateral zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(
                              mt.codigo_material,
                              date_trunc('day', localtimestamp(0)),
                              coalesce(:data_entrega, date_trunc('day', localtimestamp(0)))) s))SQL";

// The twelve physical figures summed per product and company (the line
// goes on).
constexpr std::string_view kSomasDoSaldo = R"SQL(       sum(ppl.peso_estoque) estoque_peso,
       sum(ppl.quantidade_estoque) estoque_caixa,
       sum(ppl.peso_reservado_produto) pedido_peso,
       sum(ppl.quantidade_reservada_produto) pedido_caixa,
       sum(ppl.peso_dia) producao_dia_peso,
       sum(ppl.quantidade_dia) producao_dia_caixa,
       sum(ppl.peso_disponivel) disponivel_peso,
       sum(ppl.quantidade_disponivel) disponivel_caixa,
       sum(ppl.quantidade_bloqueada) quantidade_bloqueada,
       sum(ppl.peso_bloqueado) peso_bloqueado,
       sum(ppl.peso_disponivel_producao) disponivel_peso_producao,
       sum(ppl.qtde_disponivel_producao) disponivel_caixa_producao)SQL";

// The physical part: the products listed...
constexpr std::string_view kProdutosAbre = R"SQL(select x.*
  from (
(with tmp as (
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
          from zavro_mat.familia f
          join zavro_mat.material m on m.codigo_familia = f.codigo_familia
          join zavro_ven.produto p on p.codigo_material = m.codigo_material
          join zavro_ven.linha l on l.sequencial_linha = p.sequencial_linha
         where m.tipo_material = 'P'
           and coalesce(p.principal, 1) = 1
           and (exists (select 1
                          from zavro_ven.estoque_reservado e
                          join zavro_ven.pedido i on i.sequencial_pedido = e.sequencial_pedido
                         where e.sequencial_produto_principal = p.sequencial_produto
                           and coalesce(i.data_entrega, i.data_emissao) <= coalesce(:data_entrega, date_trunc('day', localtimestamp(0))))
                or m.codigo_almoxarifado in (select a.codigo_almoxarifado
                                               from zavro_mat.almoxarifado a
                                              where a.codigo_almoxarifado in (select c.numero
                                                                                from zavro.clausula_in c
                                                                               where c.chave = 1)))),
      ppl as materialized (
)SQL";

// ...its columns...
constexpr std::string_view kProdutosFisicoColunas = R"SQL(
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
)SQL";

// ...and the rest of it; then the campaign reservations and the quota parts'
// outer columns.
constexpr std::string_view kProdutosFisicoFecha = R"SQL(,
       0 cota_caixa,
       0 cota_peso,
       0 cota_caixa_campanha,
       0 cota_peso_campanha,
       0 cota_caixa_venda,
       0 cota_peso_venda,
       0 cota_caixa_disponivel,
       0 cota_peso_disponivel,
       0 preco_medio
  from tmp
  join ppl on ppl.codigo_material = tmp.codigo_material
          and ppl.sequencial_produto = tmp.sequencial_produto
 where :base_estoque_comercial = 'F'
   and (ppl.peso_estoque <> 0
    or  ppl.peso_reservado_produto <> 0)
   and ppl.codigo_empresa in (select codigo_empresa
                                from zavro.empresas_permitidas)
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
       ppl.codigo_empresa)
union all
(with cff as (
        select cfi.sequencial_produto,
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
        having sum(coalesce(cfi.quantidade_disponivel, 0)) > 0)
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
         pm.cota_peso,
         tmp.cota_caixa_campanha,
         tmp.cota_peso_campanha,
         tmp.cota_caixa_venda,
         coalesce(case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso_venda else ped.peso_item end, 0) cota_peso_venda,
         tmp.cota_caixa_disponivel,
         coalesce(pm.cota_peso - case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso_venda else ped.peso_item end, 0) cota_peso_disponivel,
         case when coalesce(ped.peso_total, 0) = 0 then 0 else coalesce(ped.valor_total / ped.peso_total, 0) end preco_medio
    from (
)SQL";

// A quota part: the products and shares of the availabilities of a day.
constexpr std::string_view kCotaLeitura = R"SQL(    select dp.id_disponibilidade_produto,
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
           left join cff on p.sequencial_produto = cff.sequencial_produto,
           zavro_ven.disponibilidade_venda dv
           join zavro_ven.disponibilidade_produto dp on dv.id_disponibilidade_venda = dp.id_disponibilidade_venda
           left join zavro_ven.disponibilidade_setor ds on dp.id_disponibilidade_produto = ds.id_disponibilidade_produto
           left join zavro_ven.disponibilidade_regiao dr on dp.id_disponibilidade_produto = dr.id_disponibilidade_produto,
           zavro_ven.parametros pr
     where f.codigo_familia                   = m.codigo_familia
       and m.codigo_material                  = p.codigo_material
       and l.sequencial_linha                 = p.sequencial_linha
       and ((coalesce(:id_campanha_fifo, 0) = 0
             and dv.id_campanha_fifo is null
            ) or
            (coalesce(:id_campanha_fifo, 0) <> 0
              and dv.id_campanha_fifo = :id_campanha_fifo)
           )
       and (coalesce(:sequencial_setor_venda, 0) = 0 or coalesce(ds.sequencial_setor_venda, 0) = :sequencial_setor_venda)
       and (coalesce(:sequencial_regiao_venda, 0) = 0 or coalesce(dr.sequencial_regiao_venda, 0) = :sequencial_regiao_venda)
       and dp.sequencial_produto              = p.sequencial_produto
       and dv.codigo_empresa                  = pr.codigo_empresa
       and m.tipo_material                    = 'P'
       and coalesce(p.principal, 1)           = 1
       and m.situacao                         = 'D'
       and dv.codigo_empresa                 in (select codigo_empresa
                                                   from zavro.empresas_permitidas)
       and dv.codigo_empresa                 in (select codigo_empresa
                                                   from zavro_mat.almoxarifado
                                                  where codigo_almoxarifado in (select numero
                                                                                  from zavro.clausula_in
                                                                                 where chave = 1))
)SQL";

// ...of today ("D")...
constexpr std::string_view kCotaDoDia = R"SQL(       and pr.tipo_validacao_cota = 'D'
       and dv.data = date_trunc('day', localtimestamp(0))
)SQL";

// ...per product and share.
constexpr std::string_view kCotaAgrupamento = R"SQL(     group by dp.id_disponibilidade_produto,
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
)SQL";

// Joins the two readings of the quota. One side asks for tipo_validacao_cota = 'D' and the other
// for 'U', so no parameter row can feed both and union all has no duplicates to remove. Both sides
// start from kCotaLeitura, which keeps their columns equal in number, order and type. A company
// with another value in that column appears on neither side.
constexpr std::string_view kCotaUniao = R"SQL(    union all
)SQL";

// ...of the latest day up to today ("U"), of the general quota or of the campaign...
constexpr std::string_view kCotaUltimoDiaAbre = R"SQL(       and pr.tipo_validacao_cota = 'U'
       and dv.data = (select max(ultimas.data)
                        from ()SQL";

// Ends in the middle of its where clause, so the part that follows must begin with "and". Nothing
// here refers to the outer dv row: the day found is a single one, the latest up to today among the
// companies that own a warehouse of key 1. The max has no group by, so this select gives one row
// even when nothing matches, and that row holds NULL.
constexpr std::string_view kUltimoDiaDaEmpresa = R"SQL(select max(dv2.data) data
                                from zavro_ven.disponibilidade_venda dv2
                               where dv2.codigo_empresa in (select codigo_empresa
                                                              from zavro_mat.almoxarifado
                                                             where codigo_almoxarifado in (select numero
                                                                                             from zavro.clausula_in
                                                                                            where chave = 1))
                                 and dv2.data <= date_trunc('day', localtimestamp(0))
)SQL";

// Narrows the first of the two latest-day selects to the general quota and opens the second one,
// so kUltimoDiaDaEmpresa must come next again. The two conditions on :id_campanha_fifo exclude
// each other, and the side that does not apply yields a NULL row, which the outer max ignores.
// With campaign 0, for instance, the first select gives the 10th, the second NULL, and the result
// is the 10th; with campaign 7 the roles are swapped.
constexpr std::string_view kUltimoDiaSemCampanha = R"SQL(                                 and coalesce(:id_campanha_fifo, 0) = 0
                                 and dv2.id_campanha_fifo is null
                              union all
                              )SQL";

// Its last line closes two parentheses opened by kCotaUltimoDiaAbre: the derived table ultimas and
// the scalar subquery compared with dv.data. When neither select finds a day the max is NULL, the
// comparison is not true, and the quota part returns no rows instead of failing.
constexpr std::string_view kUltimoDiaDaCampanha = R"SQL(                                 and coalesce(:id_campanha_fifo, 0) <> 0
                                 and dv2.id_campanha_fifo = :id_campanha_fifo) ultimas)
)SQL";

// Today's sales, the average weight and the order of the rows.
constexpr std::string_view kProdutosFecha = R"SQL(   ) tmp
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
   cross join lateral (
      select case when tmp.cota_estoque_segmentar = 'P' then tmp.cota_peso
                  else zavro_ven.pkg_item_pedido__peso_medio(tmp.sequencial_produto, tmp.codigo_empresa, :data_entrega, tmp.codigo_almoxarifado)
             end cota_peso
      offset 0) pm
  where :base_estoque_comercial = 'C'
    and ((tmp.cota_caixa > 0) or (tmp.cota_caixa_venda > 0)))
) x
order by x.codigo_familia,
         x.codigo_linha,
         x.codigo_produto)SQL";

}  // namespace

// The order of the parts is the syntax of the statement. kProdutosAbre leaves "ppl as materialized
// (" open and kSaldoPorMaterial closes it; kProdutosFisicoFecha ends inside the derived table that
// kProdutosFecha closes as tmp. The physical branch fills the quota columns with 0 and the quota
// branch does the same with the physical ones, so a new column has to be added to both, in the
// same place. A mode other than 'F' or 'C' returns no rows. Physical rows need stock or reserved
// weight other than zero, quota rows a quota or a sale in boxes above zero.
const std::string_view kSqlConsulta =
    JuncaoSql<kProdutosAbre, kSaldoPorMaterial, kProdutosFisicoColunas, kSomasDoSaldo, kProdutosFisicoFecha,
              kCotaLeitura, kCotaDoDia, kCotaAgrupamento, kCotaUniao, kCotaLeitura, kCotaUltimoDiaAbre,
              kUltimoDiaDaEmpresa, kUltimoDiaSemCampanha, kUltimoDiaDaEmpresa, kUltimoDiaDaCampanha,
              kCotaAgrupamento, kProdutosFecha>::kSql;


// Open orders of the focused product: its reservations on orders due up to
// the delivery date (physical) or the items counted against its quota
// (quota). The shipped figures are read per row shown, by an index read of
// the item's lots; an order is found by its key when one is asked for.
namespace {

// Up to the columns of the reservations' part.
constexpr std::string_view kPedidosAbre = R"SQL(select t1.* /*PRG #7654*/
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
)SQL";

// The order and item columns both parts list the same way.
constexpr std::string_view kPedidoEItem = R"SQL(               i.sequencial_item_pedido,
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
               i.quantidade - coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido, i.tipo_unidade_medida), 0) quantidade_comparacao,
)SQL";

// The rest of the reservations' part, then the quota part up to those columns.
constexpr std::string_view kReservasEAberturaDaCota = R"SQL(               coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido, 'U'), 0) quantidade_expedido_caixa,
               coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido, 'P'), 0) quantidade_expedido_peso,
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
         where :base_estoque_comercial = 'F'
           and c.codigo_cliente                    = p.codigo_cliente
           and r.codigo_representante              = p.codigo_representante
           and i.sequencial_pedido                 = e.sequencial_pedido
           and o.sequencial_produto                = i.sequencial_produto
           and i.sequencial_pedido                 = p.sequencial_pedido
           and i.sequencial_item_pedido            = e.sequencial_item_pedido
           and (:sequencial_pedido = 0 or p.sequencial_pedido = :sequencial_pedido)
           and o.codigo_produto                    = :codigo_produto
           and ((coalesce(:id_campanha_fifo, 0) = 0) or (coalesce(:id_campanha_fifo, 0) > 0 and coalesce(i.id_campanha_fifo, 0) = coalesce(:id_campanha_fifo, 0)))
      union all
       select concat(p.sequencial_pedido, '-', i.sequencial_item_pedido) chave,
               i.sequencial_produto sequencial_produto,
)SQL";

// The rest of the quota part and the order of the rows.
constexpr std::string_view kPedidosFecha = R"SQL(               case when i.modo_embarque = 'L' then coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido, 'U'), 0) else coalesce(i.quantidade_expedido, 0) end quantidade_expedido_caixa,
               case when i.modo_embarque = 'L' then coalesce(zavro_ven.pkg_item_pedido__volumetotalexpedido(i.sequencial_item_pedido, 'P'), 0) else coalesce(i.quantidade_peso, 0) end quantidade_expedido_peso,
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
         where :base_estoque_comercial = 'C'
           and c.codigo_cliente                    = p.codigo_cliente
           and r.codigo_representante              = p.codigo_representante
           and o.sequencial_produto                = i.sequencial_produto
           and i.sequencial_pedido                 = p.sequencial_pedido
           and pr.codigo_empresa                   = p.codigo_empresa
           and p.codigo_empresa                   in (select codigo_empresa
                                                        from zavro.empresas_permitidas)
           and p.codigo_empresa                   in (select codigo_empresa
                                                        from zavro_mat.almoxarifado
                                                       where codigo_almoxarifado in (select numero from zavro.clausula_in where chave = 1))
           and (:sequencial_pedido = 0 or p.sequencial_pedido = :sequencial_pedido)
           and o.codigo_produto                    = :codigo_produto
           and dv.id_disponibilidade_produto       = :id_disponibilidade_produto
           and dv.sequencial_item_pedido           = i.sequencial_item_pedido
           and ((coalesce(:id_campanha_fifo, 0) = 0) or (coalesce(:id_campanha_fifo, 0) > 0 and coalesce(i.id_campanha_fifo, 0) = coalesce(:id_campanha_fifo, 0)))
 ) t
) t1  order by t1.sequencial_produto_principal,
       coalesce(t1.data_entrega, t1.data_emissao),
       t1.numero_pedido)SQL";

}  // namespace

const std::string_view kSqlConsultaDetalhe =
    JuncaoSql<kPedidosAbre, kPedidoEItem, kReservasEAberturaDaCota, kPedidoEItem, kPedidosFecha>::kSql;


// The twelve figures of kSomasDoSaldo for one material, under the same column names, so a row of
// the product query can be refreshed without running that query again. With no group by it returns
// exactly one row, and the sums are NULL when the function gives nothing for the material. There
// is no filter on company or product here: the sums cover each row the function returns. A figure
// added to kSomasDoSaldo has to be added here by hand.
const std::string_view kSqlAtualizaGrid = R"SQL(SELECT SUM(ppl.peso_estoque) estoque_peso
      ,SUM(ppl.quantidade_estoque) estoque_caixa
      ,SUM(ppl.peso_reservado_produto) pedido_peso
      ,SUM(ppl.quantidade_reservada_produto) pedido_caixa
      ,SUM(ppl.peso_dia) producao_dia_peso
      ,SUM(ppl.quantidade_dia) producao_dia_caixa
      ,SUM(ppl.peso_disponivel) disponivel_peso
      ,SUM(ppl.quantidade_disponivel) disponivel_caixa
      ,SUM(ppl.quantidade_bloqueada) quantidade_bloqueada
      ,SUM(ppl.peso_bloqueado) peso_bloqueado
      ,SUM(ppl.peso_disponivel_producao) disponivel_peso_producao
      ,SUM(ppl.qtde_disponivel_producao) disponivel_caixa_producao
 FROM zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(:codigo_material,
                                                               date_trunc('day', localtimestamp(0)),
                                                               coalesce(:data_entrega, date_trunc('day', localtimestamp(0)))) ppl)SQL";

const std::string_view kSqlCampanhaFifo = R"SQL(select tabela.*
  from (select 0 id_faixa_fifo
        ,      0 id_campanha_fifo
        ,      'Nenhuma' descricao
        ,      null data_vigencia_inicial
        from dual

        union all

        select  cf.id_faixa_fifo
        ,       cf.id_campanha_fifo
        ,       concat('(', trim_scale(cf.id_campanha_fifo), ')', cf.descricao) descricao
        ,       cf.data_vigencia_inicial
          from zavro_ven.campanha_fifo cf
         where cf.codigo_empresa = :codigo_empresa
           and ((date_trunc('day', localtimestamp(0)) between data_vigencia_inicial and cf.data_vigencia_final) or
                (exists ( select 1
                            from zavro_fin.cliente c,
                                 zavro_ven.pedido p,
                                 zavro_ven.item_grupo_icms ig,
                                 zavro_mat.estado u,
                                 zavro_ven.produto o,
                                 zavro_mat.material m,
                                 zavro_mat.familia f,
                                 zavro_ven.linha l,
                                 zavro_ven.item_pedido i
                                 left join zavro_ven.estoque_reservado e
                                        on i.sequencial_pedido = e.sequencial_pedido
                                       and i.sequencial_item_pedido = e.sequencial_item_pedido
                           where c.codigo_cliente                    = p.codigo_cliente
                             and o.sequencial_produto                = i.sequencial_produto
                             and ig.sequencial_categoria_pedido      = p.sequencial_categoria_pedido
                             and ig.sequencial_grupo_icms            = o.sequencial_grupo_icms
                             and case when ig.destino ~ '^ *[0-9]+([.][0-9]+)? *$'
                                      then ig.destino::numeric end      = u.codigo_regiao_uf
                             and c.uf                                = u.uf
                             and o.codigo_material                   = m.codigo_material
                             and f.codigo_familia                    = m.codigo_familia
                             and l.sequencial_linha                  = o.sequencial_linha
                             and i.sequencial_pedido                 = p.sequencial_pedido
                             and ((i.quantidade > 0) or (i.quantidade_corte > 0))
                             and (((i.modo_embarque = 'B') and (coalesce(ig.gera_saida_estoque, 0) = 1)) or ((i.modo_embarque = 'L') and (p.expedido = 0)))
                             and coalesce(p.data_entrega, p.data_emissao) <= coalesce(:data_entrega, date_trunc('day', localtimestamp(0)))
                             and p.situacao                         not in ('C', 'F', 'R')
                             and i.id_campanha_fifo                 > 0
                             and p.codigo_empresa                   = cf.codigo_empresa))
               )
         order by id_faixa_fifo, data_vigencia_inicial asc
        ) tabela)SQL";

// Print query: the products under key 99 first, then the stock function once
// per material of theirs.
namespace {

// The products under key 99, then the stock function per material...
constexpr std::string_view kImpressaoAbre = R"SQL(SELECT t.codigo_familia,
       t.descricao_familia,
       concat(trim_scale(t.codigo_familia), ' - ', t.descricao_familia) familia,
       t.codigo_linha,
       t.descricao_linha,
       concat(trim_scale(t.codigo_linha), ' - ', t.descricao_linha) linha,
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
       t.producao_dia_caixa,
       case when :desconsidera_producao_dia = 1 then t.disponivel_peso else t.disponivel_peso_producao end disponivel_peso,
       case when :desconsidera_producao_dia = 1 then t.disponivel_caixa else t.disponivel_caixa_producao end disponivel_caixa,
       t.quantidade_bloqueada,
       t.peso_bloqueado
  FROM (
with tmp as (
        select f.codigo_familia,
               f.nome descricao_familia,
               l.codigo_linha,
               l.descricao descricao_linha,
               p.codigo_produto,
               p.codigo_material,
               p.sequencial_produto,
               p.descricao descricao_produto
          from zavro_mat.familia f
          join zavro_mat.material m on m.codigo_familia = f.codigo_familia
          join zavro_ven.produto p on p.codigo_material = m.codigo_material
          join zavro_ven.linha l on l.sequencial_linha = p.sequencial_linha
         where m.tipo_material = 'P'
           and exists (select 1 from zavro.clausula_in
                        where clausula_in.chave  = 99
                          and clausula_in.numero = case when p.codigo_produto ~ '^ *[0-9]+([.][0-9]+)? *$'
                                                        then p.codigo_produto::numeric end)),
     ppl as materialized (
)SQL";

// ...the columns printed...
constexpr std::string_view kImpressaoColunas = R"SQL(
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
)SQL";

// ...and the order of the rows.
constexpr std::string_view kImpressaoFecha = R"SQL(
  from tmp
  join ppl on ppl.codigo_material = tmp.codigo_material
          and ppl.sequencial_produto = tmp.sequencial_produto
 where (ppl.peso_estoque           <> 0
    or  ppl.peso_reservado_produto <> 0)
   and ppl.codigo_empresa          in (select codigo_empresa
                                         from zavro.empresas_permitidas)
 group by tmp.codigo_familia,
       tmp.descricao_familia,
       tmp.codigo_linha,
       tmp.descricao_linha,
       tmp.codigo_produto,
       tmp.descricao_produto,
       tmp.sequencial_produto,
       tmp.codigo_material,
       ppl.codigo_empresa
) t
 order by t.descricao_familia,
       t.descricao_linha,
       t.descricao_produto)SQL";

}  // namespace

// Shares kSaldoPorMaterial and kSomasDoSaldo with the product query, so its opening part must also
// define a tmp with codigo_material and leave the ppl parenthesis open. The rows under key 99
// decide what is printed; with none there, the result is empty. The regular expression guards the
// cast of codigo_produto, so a code such as 'A10' turns into NULL and is left out instead of
// stopping the statement. Rows come out one per product and company. The two availability columns
// are picked in the outer select: the plain figures when :desconsidera_producao_dia is 1,
// otherwise the ones named with producao.
const std::string_view kSqlConsultaRel =
    JuncaoSql<kImpressaoAbre, kSaldoPorMaterial, kImpressaoColunas, kSomasDoSaldo, kImpressaoFecha>::kSql;

// A select whose point is the function call, so opening it is what makes the call, and opening it
// again calls once more. It takes no parameters. The routine name in the literal is the one
// kSqlUltimaAtualizacaoEstoque looks for in zavro.job; if one changes, the other must follow.
const std::string_view kSqlAtualizaEstoque =
    "SELECT zavro.pkg_job__executa_primeiro('ZAVRO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO')";

// Compares in capitals, so the case in which the job was registered does not matter, but the
// literal itself has to stay in capitals. The result has at most one row, the lowest job number
// that matches, and none when no such job exists, which the caller must expect. The two literals
// are joined without a separator, so the space after LIKE is needed. kImpressaoColunas reads the
// same date with a shorter pattern, which can match more jobs.
const std::string_view kSqlUltimaAtualizacaoEstoque =
    "select last_date from zavro.job  where UPPER(WHAT) LIKE "
    "'%ZAVRO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%'   order by job limit 1";

// session_user is the login of the database connection and is not changed by SET ROLE, so the
// answer depends on who is connected and no parameter is needed. A login without a row in
// funcionario gives an empty result. The column has the name of the parameter that picks the 'F'
// or 'C' branch in kSqlConsulta and kSqlConsultaDetalhe.
const std::string_view kSqlFuncionario =
    "select base_estoque_comercial\n"
    "  from zavro_rh.funcionario\n"
    " where username = session_user";

// cota_estoque_segmentar is also read inside kSqlConsulta, where 'P' takes the sales from the
// quota's product row and other values take the boxes from the region shares and the weight from
// today's orders. Under 'P', a product with one share row, a quota of 100 boxes, 30 sold, 10 for
// campaigns and 5 reserved has 100 - (30 + 10 + 5) = 55 available. The other branch subtracts just
// the boxes sold in the shares.
const std::string_view kSqlParametroVenda =
    "SELECT P.CORTE_AUTOMATICO_PEDIDO\n"
    " ,     P.COTA_ESTOQUE_SEGMENTAR\n"
    "  FROM ZAVRO_VEN.PARAMETROS P\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// There is no where clause and no order, so it returns as many rows as the table holds; a caller
// that reads one row relies on the table having one. It takes no parameters and can be opened
// right after DefineSql.
const std::string_view kSqlConfiguracao =
    " select estoque_automatico \n"
    "       ,estoque_on_line \n"
    "   from zavro.config_zavro ";

// Reads the same table as kSqlParametroVenda, by the same company key. The result is empty when
// the company has no parameter row, and the column may be NULL when the row exists without a
// value, so both cases have to be told apart from a real warehouse number.
const std::string_view kSqlAlmoxarifadoPadrao =
    "SELECT almoxarifado_padrao             \n"
    "  FROM zavro_ven.parametros            \n"
    " WHERE codigo_empresa = :codigo_empresa";

// Lists the warehouses of the company whatever their ativo value, without looking at the permitted
// companies or at key 3, both of which kSqlSeletorAlmoxarifados does check. No order is asked for,
// so a caller must not depend on which warehouse comes first.
const std::string_view kSqlAlmoxarifadosEmpresa =
    " select codigo_almoxarifado \n"
    "   from zavro_mat.almoxarifado a \n"
    "  where a.codigo_empresa = :codigo_empresa";

// Takes the company as its one parameter and gives one column. A company not found in the table
// gives an empty result, not a NULL row.
const std::string_view kSqlRamoAtividadeEmpresa =
    "SELECT RAMO_ATIVIDADE FROM ZAVRO_FIS.EMPRESA \n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ";

// The added row has code 0, which kSqlConsulta reads as no region filter, so the chosen code can
// be passed on without translation. The quoted names keep their capitals and accent, where the
// server would fold unquoted ones to lower case; code that reads these columns must use the same
// spelling. The distinct covers the second select alone. There is no order by, so SQL does not
// promise that the added row comes first.
const std::string_view kSqlRegioesVenda =
    R"SQL( SELECT /*PRG# 7654*/ 0 "Código", '< Todas >' "Nome"    FROM dual   UNION ALL   SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA "Código", Nome "Nome"   FROM ZAVRO_FIN.REGIAO_VENDA RV )SQL";

// Works like the region list: code 0 stands for all sectors and is what switches off the sector
// filter in kSqlConsulta. The names of the result columns come from the first select of the union,
// so renaming a column in the second one alone has no effect.
const std::string_view kSqlSetoresVenda =
    R"SQL( SELECT /*PRG# 7654*/ 0 "Código" ,     '< TODAS >' "Fantasia"    FROM DUAL                      UNION ALL                      SELECT R.SEQUENCIAL_SETOR_VENDA "Código" ,      R.NOME  "Fantasia"        FROM ZAVRO_FIN.SETOR_VENDA R )SQL";

// sel is the constant 0, giving each row a column of its own for a mark. Warehouses already listed
// under key 3 are left out, so the rows of that key must be current when this is opened. Written
// with not exists, a NULL number under the key excludes nothing, whereas not in would then return
// no rows. ativo is returned but not filtered, so inactive warehouses are listed too. The outer
// select is there so that the order can use the quoted column name.
const std::string_view kSqlSeletorAlmoxarifados = R"SQL(SELECT *
FROM (SELECT 0 sel, a.codigo_almoxarifado "Código",
a.nome "Descrição",
a.ativo
FROM zavro_mat.almoxarifado a
WHERE a.codigo_empresa IN (SELECT codigo_empresa
FROM zavro.empresas_permitidas)
and not exists (select 1 from zavro.clausula_in c
where c.chave = 3
and c.numero = a.codigo_almoxarifado)
and a.codigo_empresa = :codigo_empresa) almoxarifados ORDER BY "Código")SQL";

// Answers for the login of the connection, as kSqlFuncionario does, and needs no parameter. No row
// means the login has no employee record; the caller has to decide what that means for the
// permission, since it differs from a row that says no.
const std::string_view kSqlAlterarPedidos =
    " SELECT /*PRG# 7654*/ \n"
    "        F.ALTERAR_PEDIDOS \n"
    "   FROM ZAVRO_RH.FUNCIONARIO F \n"
    "  WHERE F.USERNAME = session_user ";

// A separate permission from kSqlAlterarPedidos, read from the same row of funcionario. The two
// are independent columns, so one must not be inferred from the other.
const std::string_view kSqlVisualizarPedidos =
    " SELECT f.visualizar_pedidos \n"
    "   FROM zavro_rh.funcionario f \n"
    "  WHERE f.username = session_user ";

// The key is the id_equipe_venda that kSqlConsultaDetalhe returns with each order; the code shown
// to the user is another column, codigo_equipe_venda. An order whose team is NULL finds no row
// here, because the equality is then not true.
const std::string_view kSqlEquipeVenda =
    " SELECT e.codigo_equipe_venda \n"
    "       ,e.descricao \n"
    "   FROM zavro_ven.equipe_venda e \n"
    "  WHERE e.id_equipe_venda = :id_equipe_venda ";

// The marker is itself an SQL comment, so a statement in which it is left in place still runs,
// just without the day filter. The spelling must match the statement's text exactly, because a
// marker that is not found leaves that filter out without an error.
const std::string_view kMarcadorFiltroData = "/*FILTRO_DATA*/";
// Starts with AND, so it fits only after an existing condition of a where clause, and the
// statement must know a table or alias called PEDIDO. The parameter :DATA exists only in a text
// that contains this filter, so it should be bound only then. The comparison is by equality: a
// value with a time of day does not match orders stored at midnight.
const std::string_view kFiltroData = " AND PEDIDO.DATA_EMISSAO = :DATA ";
// Has its own spelling so that the order filter and the day filter can be put in independently,
// both, one or neither.
const std::string_view kMarcadorFiltroPedido = "/*FILTRO_PEDIDO*/";
// Has the same shape as kFiltroData and the same needs: a condition before it and PEDIDO in the
// statement. Here 0 has no special meaning, unlike :sequencial_pedido in kSqlConsultaDetalhe, so
// to list all orders the filter has to be left out.
const std::string_view kFiltroPedido = " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ";

// The address uses concat, which treats NULL as empty text: a customer without a number still gets
// the street, followed by a space, where the || operator would make the whole address NULL. The
// result is empty when the customer code is not found.
const std::string_view kSqlCliente = R"SQL(SELECT /*PRG #7662*/ c.contato,
       c.e_mail,
       c.fone,
       c.fax,
       concat(c.endereco, ' ', c.numero) endereco,
       c.bairro,
       c.cidade,
       c.cep,
       c.uf
  FROM zavro_fin.cliente c
 WHERE codigo_cliente = :codigo_cliente)SQL";

namespace {

// A date parameter: the day given, or a typed NULL the statements read as today.
void VinculaData(data::TQuery& q, std::string_view nome, std::optional<rtl::TDateTime> data) {
    // Kept as a reference so that the changes below reach the query's own parameter and not a
    // copy. The name must be one that the current SQL text contains.
    data::TParam& p = q.ParamByName(nome);
    // An absent day is a valid choice and not an error: in coalesce(:data_entrega, today) the NULL
    // gives way to the server's current day. The day thus comes from the database clock and not
    // from the machine that runs the program.
    if (data) {
        // The value is passed as given, without cutting the time of day, while the statements' own
        // default is midnight. Callers that want a whole day should pass a value without a time.
        p.AsDateTime(*data);
    } else {
        // A cleared parameter has no value from which a type could be taken, so the type is stated
        // here; the server then sees a date inside coalesce and as a function argument.
        p.DataType = data::FieldType::DateTime;
        // Also removes the day left by an earlier binding. Without it, a query reused after the
        // user empties the date would keep filtering by the old one.
        p.Clear();
    }
}

}  // namespace

// First step for each statement: the Vincula functions look parameters up by name, so the text
// that contains those names has to be in the query before they run. It neither binds nor opens
// anything, which leaves the caller free to bind in between.
void DefineSql(data::TQuery& q, std::string_view sql) {
    // Closing comes first so that no result of the previous statement stays open while the text
    // under it changes.
    q.Close();
    // Replaces the whole text instead of adding to it, so one TQuery can serve several of the
    // statements in turn.
    q.SQL.SetText(sql);
}

// For kSqlConsulta: the five values below are all the parameters that text has. The warehouses are
// not among them; they are read from zavro.clausula_in under key 1, so changing the warehouses
// needs new rows there and not a new binding.
void VinculaConsulta(data::TQuery& q, const ParametrosConsulta& p) {
    // Used three times in the text: as the limit for listing reserved products, as the end day of
    // the stock function and in the average weight. The last of these receives the NULL itself,
    // with no coalesce around it, when no day is given.
    VinculaData(q, "data_entrega", p.data_entrega);
    // 'F' or 'C'. Each branch of the union tests it, so just one of them gives rows.
    q.ParamByName("base_estoque_comercial").AsString(p.base_estoque_comercial);
    // 0 reads the quota that belongs to no campaign, and only then are the campaign reservations
    // (cff) added; another number reads that campaign's quota alone.
    q.ParamByName("id_campanha_fifo").AsInteger(p.id_campanha_fifo);
    // 0 means all regions. With region 5, a quota remains only through its share for region 5; one
    // without region shares counts as region 0 and drops out.
    q.ParamByName("sequencial_regiao_venda").AsInteger(p.sequencial_regiao_venda);
    // The same rule for sectors, applied together with the region: when both are given, a row must
    // satisfy both.
    q.ParamByName("sequencial_setor_venda").AsInteger(p.sequencial_setor_venda);
}

// Binds four of the six parameters of kSqlConsultaDetalhe, those that come from the filters. The
// other two depend on the product and are set by VinculaProdutoFocado, so moving to another
// product needs only that second call. Both must have been called before the first opening.
void VinculaConsultaDetalhe(data::TQuery& q, const ParametrosPedidos& p) {
    // Read only by the reservations branch, which takes orders due up to that day. In mode 'C' it
    // changes nothing, because the quota branch goes by the items counted against the quota.
    VinculaData(q, "data_entrega", p.data_entrega);
    // Besides choosing the branch, it decides where the order's boxes and weight come from: the
    // reserved figures in 'F', the item's quantity and computed weight in 'C'. It should equal the
    // mode used for the product list, or the orders will not explain the figures of the row.
    q.ParamByName("base_estoque_comercial").AsString(p.base_estoque_comercial);
    // 0 lists the orders without this filter; another value limits the result, and with it the
    // totals, to that order.
    q.ParamByName("sequencial_pedido").AsInteger(p.sequencial_pedido);
    // Here 0 accepts items with or without a campaign, while in kSqlConsulta 0 takes only the
    // quota without one. A number above 0 keeps just the items of that campaign.
    q.ParamByName("id_campanha_fifo").AsInteger(p.id_campanha_fifo);
}

// Completes kSqlConsultaDetalhe for the row in focus. Both values should come from the same row of
// the product query, since the quota branch requires them to hold together: an id from another
// product would give no orders.
void VinculaProdutoFocado(data::TQuery& q, const ProdutoFocado& p) {
    // Used by both branches and compared as text with the product of the order item, not with the
    // main product of the reservation.
    q.ParamByName("codigo_produto").AsString(p.codigo_produto);
    // Needed by the quota branch, where it picks the items counted against this quota. Rows of the
    // physical part carry 0 here, which does no harm because the reservations branch does not read
    // it.
    q.ParamByName("id_disponibilidade_produto").AsFloat(p.id_disponibilidade_produto);
}

// For kSqlAtualizaGrid. The date should be the one the product list was opened with; with another,
// the refreshed row would describe a different period from the rows around it.
void VinculaAtualizaGrid(data::TQuery& q, double codigo_material, std::optional<rtl::TDateTime> data_entrega) {
    // A double holds whole numbers exactly up to 2^53, so a code within that range reaches the
    // server unchanged.
    q.ParamByName("codigo_material").AsFloat(codigo_material);
    // With no day, the stock function gets today as both its start and its end.
    VinculaData(q, "data_entrega", data_entrega);
}

// For kSqlCampanhaFifo. The list depends on both values, so it has to be opened again when the
// company or the delivery date changes.
void VinculaCampanhaFifo(data::TQuery& q, std::int64_t codigo_empresa, std::optional<rtl::TDateTime> data_entrega) {
    // Limits the campaigns but not the fixed row 'Nenhuma': a company without campaigns still gets
    // that one row.
    q.ParamByName("codigo_empresa").AsInteger(codigo_empresa);
    // Acts only on the test for unfinished orders. Whether a campaign is in force is judged by the
    // server's current day, whatever date is given here.
    VinculaData(q, "data_entrega", data_entrega);
}

// For kSqlConsultaRel, which has just these two parameters. The products come from the rows under
// key 99, to be written before the query is opened, and no stock mode is passed because the print
// query has the physical figures alone.
void VinculaConsultaRel(data::TQuery& q, bool desconsidera_producao_dia, std::optional<rtl::TDateTime> data_entrega) {
    // The statement compares with the number 1, so the flag is sent as 1 or 0. With true, a
    // product with 80 in disponivel_peso and 100 in disponivel_peso_producao is printed with 80;
    // with false, with 100.
    q.ParamByName("desconsidera_producao_dia").AsInteger(desconsidera_producao_dia ? 1 : 0);
    // The end day for the stock function, as in the product query; the same date must be given to
    // both if the printout is to agree with the screen.
    VinculaData(q, "data_entrega", data_entrega);
}

// For the statements whose one parameter is the company, such as kSqlAlmoxarifadoPadrao,
// kSqlAlmoxarifadosEmpresa and kSqlSeletorAlmoxarifados. kSqlCampanhaFifo also needs a delivery
// date and has its own function.
void VinculaEmpresa(data::TQuery& q, std::int64_t codigo_empresa) {
    // Sets the company and leaves the query as it was otherwise, so after a change of company the
    // caller has to open it again to see the new rows.
    q.ParamByName("codigo_empresa").AsInteger(codigo_empresa);
}

}  // namespace consulta_estoque
