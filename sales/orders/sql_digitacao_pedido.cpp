/*
 * Keeps the order entry's SQL as constants and hands each text out as a shared std::string, so
 * callers bind parameters and run the statements themselves. Two functions go further:
 * PreparaMainTable wires the header query to its insert, update and delete texts, and
 * GravaPedidosListados runs a statement at once. The item level depends on that second one: the
 * listed orders' keys have to be written before the item query runs with the listed-orders filter,
 * or it works from the previous list. Header and observations are saved to the same PEDIDO row by
 * separate updates that share no column.
 */
#include "sales/orders/sql_digitacao_pedido.hpp"

#include <string>

#include "platform/data/database.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "sales/consulta_vinculada.hpp"

namespace pedidos::sql_digitacao_pedido {

namespace {

// Columns the insert and the update share, with the null defaults both apply.
constexpr const char* kInsert = R"SQL(INSERT /*PRG# 0263*/ INTO ZAVRO_VEN.PEDIDO
  (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,
   SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, DATA_CHEGADA,
   DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL, DESCONTO_FINANCEIRO, DESCONTO_PROMOCIONAL, PEDIDO_CLIENTE,
   USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO,
   SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, TIPO_FRETE, SEQUENCIAL_LOCAL_ENTREGA,
   ID_SECAO_COMERCIAL, PEDIDO_PLATAFORMA, ID_EQUIPE_VENDA, VALOR_FRETE, SITUACAO_SINTEGRA, SEQUENCIAL_PORTO,
   CODIGO_CLIENTE_REMESSA, ORIGEM, CONDICAO_DESCONTO_VALOR, CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE,
   NUMERO_RESERVADO_NOTA, NOTA_DEVOLUCAO, OBS_CONT, SERIE_RESERVADO_NOTA, QUANTIDADE_PREVISTA, FECHADO,
   DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA, REENTREGA)
VALUES
  (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE,
   :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA,
   COALESCE(:DESCONTO_CONCEDIDO, 0), COALESCE(:DESCONTO_ESPECIAL, 0), COALESCE(:DESCONTO_FINANCEIRO, 0),
   COALESCE(:DESCONTO_PROMOCIONAL, 0), COALESCE(:PEDIDO_CLIENTE, 'S/N'),
   :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO,
   :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :TIPO_FRETE, :SEQUENCIAL_LOCAL_ENTREGA,
   :ID_SECAO_COMERCIAL, :PEDIDO_PLATAFORMA, :ID_EQUIPE_VENDA, COALESCE(:VALOR_FRETE, 0), :SITUACAO_SINTEGRA,
   :SEQUENCIAL_PORTO, :CODIGO_CLIENTE_REMESSA, :ORIGEM, :CONDICAO_DESCONTO_VALOR, :CONDICAO_DESCONTO_ACRESCER,
   :DATA_EMBARQUE, :NUMERO_RESERVADO_NOTA, :NOTA_DEVOLUCAO, :OBS_CONT, :SERIE_RESERVADO_NOTA,
   :QUANTIDADE_PREVISTA, :FECHADO, :DISTRIBUICAO_REDE, :CODIGO_MODALIDADE_FRETE, :COBRAR_FRETE_VENDA,
   COALESCE(:REENTREGA, 0)))SQL";

// The key, the order number, the company, the stored situation, the origin
// and the closed flag belong to the order's own life (numbering, approval,
// closing): a header save never overwrites them.
constexpr const char* kModify = R"SQL(UPDATE /*PRG# 0263*/ ZAVRO_VEN.PEDIDO SET
   DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,
   CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,
   SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,
   DATA_CHEGADA = :DATA_CHEGADA,
   DESCONTO_CONCEDIDO = COALESCE(:DESCONTO_CONCEDIDO, 0), DESCONTO_ESPECIAL = COALESCE(:DESCONTO_ESPECIAL, 0),
   DESCONTO_FINANCEIRO = COALESCE(:DESCONTO_FINANCEIRO, 0),
   DESCONTO_PROMOCIONAL = COALESCE(:DESCONTO_PROMOCIONAL, 0),
   PEDIDO_CLIENTE = COALESCE(:PEDIDO_CLIENTE, 'S/N'), USUARIO_DIGITACAO = :USUARIO_DIGITACAO,
   FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, MERCADO = COALESCE(:MERCADO, 'I'),
   ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,
   DATA_CANCELAMENTO = :DATA_CANCELAMENTO, DATA_ENTREGA = :DATA_ENTREGA, TIPO_FRETE = :TIPO_FRETE,
   SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,
   PEDIDO_PLATAFORMA = COALESCE(:PEDIDO_PLATAFORMA, 0), ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA,
   VALOR_FRETE = COALESCE(:VALOR_FRETE, 0), SITUACAO_SINTEGRA = :SITUACAO_SINTEGRA,
   SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO, CODIGO_CLIENTE_REMESSA = :CODIGO_CLIENTE_REMESSA,
   CONDICAO_DESCONTO_VALOR = :CONDICAO_DESCONTO_VALOR, CONDICAO_DESCONTO_ACRESCER = :CONDICAO_DESCONTO_ACRESCER,
   DATA_EMBARQUE = :DATA_EMBARQUE, NUMERO_RESERVADO_NOTA = :NUMERO_RESERVADO_NOTA,
   NOTA_DEVOLUCAO = :NOTA_DEVOLUCAO, OBS_CONT = :OBS_CONT, SERIE_RESERVADO_NOTA = :SERIE_RESERVADO_NOTA,
   QUANTIDADE_PREVISTA = :QUANTIDADE_PREVISTA, DISTRIBUICAO_REDE = :DISTRIBUICAO_REDE,
   CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA = :COBRAR_FRETE_VENDA,
   REENTREGA = COALESCE(:REENTREGA, 0), COMISSAO = COALESCE(:COMISSAO, 0), SEQUENCIAL_COTA = :SEQUENCIAL_COTA,
   SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO,
   CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)SQL";

// The OLD_ parameter carries the key as the row was read, so the row is still found if the key
// field was edited in memory. This statement names only the header table; it does not itself
// remove rows of ITEM_PEDIDO.
constexpr const char* kDelete =
    "DELETE /*PRG# 0263*/ FROM ZAVRO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

// The gateway password stays out of the list's dataset: the registry lookup
// reads its own settings.
constexpr const char* kEmpresa = R"SQL(SELECT E.CODIGO_EMPRESA,
       CAST(concat('(', to_char(E.CODIGO_EMPRESA, 'FM999999999900'), ') ', E.RAZAO_SOCIAL) AS varchar) AS RAZAO_SOCIAL,
       E.EDOC_HOST, E.EDOC_PORTA, E.EDOC_GRUPO, E.EDOC_USUARIO,
       PAR.CODIGO_MODALIDADE_FRETE, E.TIPO_NOME_CLIENTE,
       COALESCE(E.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) AS EXPEDICAO_MANUAL_SIMPLIFICADA
  FROM ZAVRO.EMPRESAS_PERMITIDAS E
  LEFT JOIN ZAVRO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = E.CODIGO_EMPRESA
 ORDER BY E.RAZAO_SOCIAL, E.CODIGO_EMPRESA)SQL";

// The COALESCE calls cover a parameter row whose column is null: the flags then read 0 and
// tipo_dias_maximo_entrega reads 'C'. Columns listed without COALESCE can still arrive null and
// need a null check. A company with no row in PARAMETROS gets an empty result, not a row of
// defaults, so a caller has to handle that case apart.
constexpr const char* kParametros = R"SQL(SELECT utiliza_ordem_carregamento, utiliza_limite_credito_rpl,
       consulta_sintegra, consulta_sintegra_marchant, utiliza_frete_pedido, dias_maximo_entrega,
       tabela_preco_descentralizada, filtro_digitacao_pedido, validar_tipo_frete_romaneio,
       altera_comissao_item_pedido, corte_automatico_pedido,
       COALESCE(layout_exportacao_dados, 0) AS layout_exportacao_dados,
       COALESCE(emitir_alerta_pedido_pendente, 0) AS emitir_alerta_pedido_pendente,
       COALESCE(emitir_alert_pedido_dt_futura, 0) AS emitir_alert_pedido_dt_futura,
       COALESCE(cancelar_aut_pedidos, 0) AS cancelar_aut_pedidos,
       COALESCE(busca_especie_cobranca_venda, 0) AS busca_especie_cobranca_venda,
       COALESCE(utiliza_estoque_reservado, 0) AS utiliza_estoque_reservado,
       COALESCE(ped_exibir_obs_corpo, 0) AS PED_EXIBIR_OBS_CORPO,
       COALESCE(ped_exibir_obs_faturamento, 0) AS PED_EXIBIR_OBS_FATURAMENTO,
       id_especie_cobranca_padrao, item_pedido_abaixo_tabela,
       COALESCE(tipo_dias_maximo_entrega, 'C') AS tipo_dias_maximo_entrega
  FROM ZAVRO_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :codigo_empresa)SQL";

// An exact match: under LIKE an "_" in one user's name would also pick up
// another user's row (and rights).
constexpr const char* kVerificaPermissao = R"SQL(SELECT VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS,
       ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO, VISUALIZAR_REGIOES
  FROM ZAVRO_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO)SQL";

// Takes no parameter: session_user is the role the connection logged in with, and SET ROLE does
// not change it. A login without a row in FUNCIONARIO yields no row at all, which differs from a
// row whose flag is 0 or null.
constexpr const char* kFuncionario = R"SQL(SELECT PERMITE_LIBERAR_PRECO_VENDA
  FROM ZAVRO_RH.FUNCIONARIO
 WHERE USERNAME = CAST(session_user AS text))SQL";

// The two branches exclude each other, because the second one yields only when NOT EXISTS finds no
// stored order. For key 500, a stored order gives its own row, while an unknown one gives 500 with
// seven texts of one blank each. A stored order may still return null texts, since the first
// branch applies no default. The casts give the second branch's parameter and blanks explicit
// types for the UNION.
constexpr const char* kObservacoes = R"SQL(SELECT P.SEQUENCIAL_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA, P.OBSERVACAO_CORPO_NOTA,
       P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE, P.OBSERVACAO_PEDIDO, P.OBSERVACAO_NOTA_REMESSA
  FROM ZAVRO_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
UNION ALL
SELECT CAST(:SEQUENCIAL_PEDIDO AS numeric), CAST(' ' AS varchar), CAST(' ' AS varchar), CAST(' ' AS varchar),
       CAST(' ' AS varchar), CAST(' ' AS varchar), CAST(' ' AS varchar), CAST(' ' AS varchar)
  FROM public.dual
 WHERE NOT EXISTS (SELECT 1 FROM ZAVRO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))SQL";

// Writes the seven texts as bound, nulls included. The header insert carries none of these columns
// and this update creates no row, so a new order's header has to be stored first; before that, the
// WHERE matches nothing and the texts are not saved.
constexpr const char* kObservacoesModify = R"SQL(UPDATE ZAVRO_VEN.PEDIDO SET
   OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA,
   OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO, OBSERVACAO_FRETE = :OBSERVACAO_FRETE,
   OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)SQL";

// The item value and weight follow the list's own rules, so an order's items
// add up to its listed total and weight.
constexpr const char* kItemPedido = R"SQL(SELECT /*PRG# 0263*/ IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO,
       IT.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO AS NOME, IT.QUANTIDADE,
       zavro_ven.pkg_pedido_situacao__peso_item(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE,
                                                IT.QUANTIDADE_PESO, IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
         AS PESO_LIQUIDO,
       CAST(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Und' ELSE 'Peso' END AS varchar) AS TIPO_UNIDADE,
       IT.VALOR_UNITARIO,
       zavro_ven.pkg_pedido_situacao__valor_item(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_PESO,
                                                 PR.CODIGO_UNIDADE_MEDIDA, IT.QUANTIDADE, IT.QUANTIDADE_PESO,
                                                 IT.QUANTIDADE_EXPEDIDO, IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO,
                                                 IT.VALOR_UNITARIO) AS VALOR_TOTAL,
       IT.QUANTIDADE_ORIGINAL, IT.TIPO_UNIDADE_MEDIDA, IT.EXPEDIDO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO,
       IT.PESO_MEDIO_ESTOQUE, IT.MODO_EMBARQUE, PEDIDO.CODIGO_EMPRESA
  FROM ZAVRO_VEN.ITEM_PEDIDO IT
  JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
  JOIN ZAVRO_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
 WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND (CAST(:SEQUENCIAL_PEDIDO AS numeric) IS NULL OR IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
/*FILTRO*/
 ORDER BY IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO)SQL";

// Starts with AND because it takes the place of the FILTRO marker, which follows conditions
// already in the item query's WHERE. The literal 2 has to stay equal to CHAVE_PEDIDOS_LISTADOS and
// to the 2 written by kGravaPedidosListados; changing one alone would make the filter look under a
// different key from the one written.
constexpr std::string_view kFiltroItensListados =
    " AND IT.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM ZAVRO.CLAUSULA_IN CI WHERE CI.CHAVE = 2) ";

// One statement clears the key and writes the new list, so a failure leaves
// the previous list whole. The session's identity is read once for all the
// rows (as the column's default it would be read again for every row of a
// month's orders); the table's policy still checks that it is this
// session's own.
constexpr const char* kGravaPedidosListados = R"SQL(WITH LIMPA AS (
  DELETE FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 2
)
INSERT INTO ZAVRO.CLAUSULA_IN (CHAVE, NUMERO, SESSAO)
SELECT 2, K.NUMERO, S.SESSAO
  FROM unnest(CAST(:SEQUENCIAIS AS numeric[])) AS K(NUMERO)
 CROSS JOIN (SELECT zavro.sessao_atual() AS SESSAO OFFSET 0) S)SQL";

// The observations are columns of the PEDIDO row, and that row is created by the header's insert.
// A real insert here would compete with it for the same order.
constexpr const char* kObservacoesInsert = "/* an observation row is never inserted here */";
// A real delete here would remove the whole order header, not just its texts.
constexpr const char* kObservacoesDelete = "/* an observation row is never deleted here */";

// A statement as the one std::string the queries take, made on first use.
template <const char* const& kTexto>
const std::string& UmaVez() {
    // The template parameter is a reference to the constant, so each constant gets its own
    // instantiation and with it its own static string. The language runs the initialisation once,
    // even when several threads make the first call together.
    static const std::string sql = kTexto;
    // The string lives until the program ends, so callers may hold the reference. It is const and
    // shared: a marker has to be replaced in a copy.
    return sql;
}

}  // namespace

const std::string& UPD_MainTable_Insert() { return UmaVez<kInsert>(); }
const std::string& UPD_MainTable_Modify() { return UmaVez<kModify>(); }
const std::string& UPD_MainTable_Delete() { return UmaVez<kDelete>(); }

// The texts are set before the update object is attached, so the query never points to one this
// function has yet to fill.
void PreparaMainTable(data::TQuery& main_table, data::TUpdateSQL& upd_main_table) {
    // This calls the namespace's function. A parameter spelled MainTable would hide that name
    // here, which is why the definition's parameter names differ from the declaration's.
    main_table.SQL.SetText(MainTable());
    upd_main_table.InsertSQL.SetText(UPD_MainTable_Insert());
    upd_main_table.ModifySQL.SetText(UPD_MainTable_Modify());
    upd_main_table.DeleteSQL.SetText(UPD_MainTable_Delete());
    // Only the address is handed over, so the caller has to keep upd_main_table alive for as long
    // as main_table may apply updates through it.
    main_table.UpdateObject = &upd_main_table;
}

// The label puts the code before the name, with at least two digits: company 7 reads "(07) " plus
// its name, company 123 "(123) " plus its name. The LEFT JOIN keeps a company without sales
// parameters in the list, with a null CODIGO_MODALIDADE_FRETE.
const std::string& Q_Empresa() { return UmaVez<kEmpresa>(); }
const std::string& Q_Parametros() { return UmaVez<kParametros>(); }
// The user name comes from the caller here, whereas Q_Funcionario takes it from the session, so
// the two can describe different employees. An unknown name gives no row.
const std::string& Q_VerificaPermissao() { return UmaVez<kVerificaPermissao>(); }
const std::string& Q_Funcionario() { return UmaVez<kFuncionario>(); }
const std::string& Q_Observacoes() { return UmaVez<kObservacoes>(); }
const std::string& UPD_Observacoes_Modify() { return UmaVez<kObservacoesModify>(); }
const std::string& UPD_Observacoes_Insert() { return UmaVez<kObservacoesInsert>(); }
const std::string& UPD_Observacoes_Delete() { return UmaVez<kObservacoesDelete>(); }
// With the marker left in place, which SQL reads as a plain comment, and a null order key, this
// returns the items of the company's every order. The cast in the IS NULL test gives the server a
// type for a null parameter. A null company matches nothing.
const std::string& Q_ItemPedido() { return UmaVez<kItemPedido>(); }
std::string_view FiltroItensPedidosListados() { return kFiltroItensListados; }

// An empty list has to reach the database too: unnest of an empty array gives no rows, but the
// DELETE in the WITH clause still runs and clears the old list. Returning early would leave the
// item level showing the previous orders. Keys {101, 205} become the rows (2, 101) and (2, 205),
// each with the session's identity. A repeated key is not merged here. Being doubles, keys are
// exact up to 2^53.
void GravaPedidosListados(data::TDatabase& database, const std::vector<double>& sequenciais_pedido) {
    data::TQuery grava(database);
    // The subquery's OFFSET 0 keeps the planner from folding sessao_atual() into the outer select,
    // which is what holds it to one reading for all rows.
    vendas::Executa(grava, kGravaPedidosListados, {{"SEQUENCIAIS", vendas::ArrayDeNumeros(sequenciais_pedido)}});
}

}  // namespace pedidos::sql_digitacao_pedido
