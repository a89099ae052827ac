/*
 * Warns users about their own waiting orders in one company, through the dialog function they are
 * called with. Each check first reads its switch from Q_Parametros and returns without looking at
 * orders unless it is 1. Both then query the same set: orders in situation E or A, on no load
 * list, whose representative shares the session user's entity. Each adds its own date conditions
 * and shows at most one warning. The checks do not depend on each other's order and only read
 * orders.
 */
#include "sales/orders/alertas_pedido.hpp"

#include <initializer_list>
#include <string>

#include "platform/data/database.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"

namespace pedidos {

namespace {

constexpr const char* kPendentes =
    "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.";
constexpr const char* kEntregaFutura =
    "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para "
    "evitar futuros problemas!";

// The user's own waiting orders of the company; the caller adds its
// conditions after them.
constexpr const char* kPedidosDoUsuario = R"SQL(
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  JOIN ZAVRO_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = CAST(session_user AS text)
                                AND FUNC.ID_ENTIDADE = REP.ID_ENTIDADE
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL)SQL";

// Opens the columns over those orders with the conditions after them, the
// company and today bound.
void AbreNosPedidosDoUsuario(data::TQuery& consulta, std::initializer_list<const char*> colunas,
                             std::initializer_list<const char*> condicoes, double CodigoEmpresa) {
    // The statement is built in text order: columns, the shared FROM and WHERE, then the extra
    // conditions, which must begin with AND or a closing clause such as LIMIT.
    for (const char* linha : colunas) consulta.SQL.Add(linha);
    consulta.SQL.Add(kPedidosDoUsuario);
    for (const char* linha : condicoes) consulta.SQL.Add(linha);
    consulta.ParamByName("CODIGO_EMPRESA").AsFloat(CodigoEmpresa);
    // Bound in every case, so each statement passed in has to use HOJE.
    consulta.ParamByName("HOJE").AsDateTime(rtl::Date());
    consulta.Open();
}

bool Parametro(data::TDataSet& Q_Parametros, const char* nome) {
    // Opened on first need and left open, so later parameters come from the same reading.
    if (!Q_Parametros.Active()) Q_Parametros.Open();
    return Q_Parametros.FieldByName(nome).AsFloat() == 1;
}

}  // namespace

void verificaPedidoPedentes(data::TDatabase& banco, data::TDataSet& Q_Parametros, double CodigoEmpresa,
                            const MostraDialogo& mostra) {
    if (!Parametro(Q_Parametros, "EMITIR_ALERTA_PEDIDO_PENDENTE")) return;
    data::TQuery pendente(banco);
    // DIAS is the delivery date, or the issue date without one, plus the days allowed, less today,
    // and never below 0. Delivery on the 10th with 5 days gives 3 on the 12th and 0 on the 20th.
    // The agent's exception comes before the company's days, and 0 stands in when neither exists.
    // The oldest order supplies the number.
    AbreNosPedidosDoUsuario(
        pendente,
        {"SELECT /*PRG# 0263*/ GREATEST(0, CAST(COALESCE(P.DATA_ENTREGA, P.DATA_EMISSAO) AS date)",
         "         + CAST(COALESCE((SELECT max(EX.DIAS_CANCELAMENTO)",
         "                            FROM ZAVRO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX",
         "                           WHERE EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
         "                             AND EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA),",
         "                         (SELECT PAR.DIAS_CANCELAMENTO_PEDIDO FROM ZAVRO_VEN.PARAMETROS PAR",
         "                           WHERE PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0) AS integer)",
         "         - CAST(:HOJE AS date)) AS DIAS"},
        {"   AND P.DATA_EMISSAO < CAST(:HOJE AS date)", " ORDER BY P.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO", " LIMIT 1"},
        CodigoEmpresa);
    if (pendente.IsEmpty()) return;
    // Without automatic cancellation the days would mean nothing to the user, so the plain warning
    // is shown.
    if (!Parametro(Q_Parametros, "CANCELAR_AUT_PEDIDOS")) {
        mostra({TipoDialogo::Aviso, kPendentes, {}});
        return;
    }
    mostra({TipoDialogo::Aviso,
            std::string(kPendentes) + " Não havendo atualizações o pedido será cancelado em " +
                rtl::FloatToStr(pendente.FieldByName("DIAS").AsFloat()) + " dias!",
            {}});
}

void verificaPedidoEntregaFutura(data::TDatabase& banco, data::TDataSet& Q_Parametros, double CodigoEmpresa,
                                 const MostraDialogo& mostra) {
    if (!Parametro(Q_Parametros, "EMITIR_ALERT_PEDIDO_DT_FUTURA")) return;
    data::TQuery futura(banco);
    // Only the existence of a row matters, so a constant is selected and one row is enough. A
    // delivery due today does not count, nor does an order without a delivery date, since a
    // comparison with null does not hold.
    AbreNosPedidosDoUsuario(futura, {"SELECT /*PRG# 0263*/ 1"},
                            {"   AND COALESCE(P.DATA_CRIACAO, P.DATA_EMISSAO) < CAST(:HOJE AS date)",
                             "   AND CAST(P.DATA_ENTREGA AS date) > CAST(:HOJE AS date)", " LIMIT 1"},
                            CodigoEmpresa);
    if (!futura.IsEmpty()) mostra({TipoDialogo::Aviso, kEntregaFutura, {}});
}

}  // namespace pedidos
