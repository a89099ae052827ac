#include "sales/orders/alertas_pedido.hpp"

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
  JOIN ZAVRO_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = CAST(current_user AS text)
                                AND FUNC.ID_ENTIDADE = REP.ID_ENTIDADE
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL)SQL";

bool Parametro(data::TDataSet& Q_Parametros, const char* nome) {
    if (!Q_Parametros.Active()) Q_Parametros.Open();
    return Q_Parametros.FieldByName(nome).AsFloat() == 1;
}

}  // namespace

void verificaPedidoPedentes(data::TDatabase& banco, data::TDataSet& Q_Parametros, double CodigoEmpresa,
                            const MostraDialogo& mostra) {
    if (!Parametro(Q_Parametros, "EMITIR_ALERTA_PEDIDO_PENDENTE")) return;
    data::TQuery pendente(banco);
    pendente.SQL.Add("SELECT /*PRG# 0263*/ GREATEST(0, CAST(COALESCE(P.DATA_ENTREGA, P.DATA_EMISSAO) AS date)");
    pendente.SQL.Add("         + CAST(COALESCE((SELECT max(EX.DIAS_CANCELAMENTO)");
    pendente.SQL.Add("                            FROM ZAVRO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX");
    pendente.SQL.Add("                           WHERE EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE");
    pendente.SQL.Add("                             AND EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA),");
    pendente.SQL.Add("                         (SELECT PAR.DIAS_CANCELAMENTO_PEDIDO FROM ZAVRO_VEN.PARAMETROS PAR");
    pendente.SQL.Add("                           WHERE PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0) AS integer)");
    pendente.SQL.Add("         - CAST(:HOJE AS date)) AS DIAS");
    pendente.SQL.Add(kPedidosDoUsuario);
    pendente.SQL.Add("   AND P.DATA_EMISSAO < CAST(:HOJE AS date)");
    pendente.SQL.Add(" ORDER BY P.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO");
    pendente.SQL.Add(" LIMIT 1");
    pendente.ParamByName("CODIGO_EMPRESA").AsFloat(CodigoEmpresa);
    pendente.ParamByName("HOJE").AsDateTime(rtl::Date());
    pendente.Open();
    if (pendente.IsEmpty()) return;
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
    futura.SQL.Add("SELECT /*PRG# 0263*/ 1");
    futura.SQL.Add(kPedidosDoUsuario);
    futura.SQL.Add("   AND COALESCE(P.DATA_CRIACAO, P.DATA_EMISSAO) < CAST(:HOJE AS date)");
    futura.SQL.Add("   AND CAST(P.DATA_ENTREGA AS date) > CAST(:HOJE AS date)");
    futura.SQL.Add(" LIMIT 1");
    futura.ParamByName("CODIGO_EMPRESA").AsFloat(CodigoEmpresa);
    futura.ParamByName("HOJE").AsDateTime(rtl::Date());
    futura.Open();
    if (!futura.IsEmpty()) mostra({TipoDialogo::Aviso, kEntregaFutura, {}});
}

}  // namespace pedidos
