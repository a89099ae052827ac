#include "sales/orders/numero_reservado.hpp"

#include <optional>

#include "platform/data/database.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/format.hpp"

namespace pedidos {

namespace {

// Another order's reservation of the series and number. Rows without an
// order are invalidated numbers, not reservations.
constexpr const char* kOutraReserva = R"SQL(SELECT /*PRG# 0263*/ MOTIVO FROM ZAVRO_MAT.INUTILIZACAO_NFE
 WHERE SERIE IS NOT DISTINCT FROM CAST(:SERIE AS varchar)
   AND NUMERO_INICIAL = :NUMERO
   AND SEQUENCIAL_PEDIDO IS NOT NULL AND SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO
 ORDER BY ID_INUTILIZACAO_NFE
 LIMIT 1)SQL";

// The order's reservation of its series and number, from now and by the
// session user.
constexpr const char* kReserva = R"SQL(INSERT /*PRG# 0263*/ INTO ZAVRO_MAT.INUTILIZACAO_NFE
  (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO,
   DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO)
VALUES (nextval('zavro_mat.sq_inutilizacao_nfe'), :SERIE, :NUMERO, :NUMERO, :MOTIVO, session_user,
   LOCALTIMESTAMP(0), :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO)
ON CONFLICT (SERIE, NUMERO_INICIAL) WHERE SEQUENCIAL_PEDIDO IS NOT NULL DO NOTHING)SQL";

// The statement with the order's series, number and key bound.
void PreparaDaReserva(data::TQuery& consulta, const char* sql, const PedidoNumeroReservado& pedido) {
    consulta.SQL.SetText(sql);
    consulta.ParamByName("SERIE").AsString(pedido.SERIE_RESERVADO_NOTA);
    consulta.ParamByName("NUMERO").AsFloat(pedido.NUMERO_RESERVADO_NOTA.as_float());
    consulta.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido.SEQUENCIAL_PEDIDO);
}

std::optional<std::string> MotivoDeOutraReserva(data::TDatabase& banco, const PedidoNumeroReservado& pedido) {
    data::TQuery reserva(banco);
    PreparaDaReserva(reserva, kOutraReserva, pedido);
    reserva.Open();
    if (reserva.IsEmpty()) return std::nullopt;
    return reserva.FieldByName("MOTIVO").AsString();
}

[[noreturn]] void Recusa(const MostraDialogo& mostra, const std::string& motivo) {
    RecusaComAviso(mostra, "Numeração de Nota Fiscal Reservada não permitida! " + motivo + "! Verifique!");
}

}  // namespace

PedidoNumeroReservado NumeroReservadoDoPedido(const data::TDataSet& pedido) {
    return {pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), pedido.FieldByName("CODIGO_EMPRESA").AsFloat(),
            pedido.FieldByName("NUMERO_RESERVADO_NOTA").Value(),
            pedido.FieldByName("SERIE_RESERVADO_NOTA").AsString()};
}

void geraRegistroNumeroReservado(data::TDatabase& banco, const PedidoNumeroReservado& pedido,
                                 const MostraDialogo& mostra) {
    data::TQuery exclui(banco);
    exclui.SQL.Add("DELETE /*PRG# 0263*/ FROM ZAVRO_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    exclui.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido.SEQUENCIAL_PEDIDO);
    exclui.ExecSQL();

    // An order without a number reserves nothing.
    if (pedido.NUMERO_RESERVADO_NOTA.is_clear() || pedido.NUMERO_RESERVADO_NOTA.as_float() == 0) return;

    if (const auto motivo = MotivoDeOutraReserva(banco, pedido)) Recusa(mostra, *motivo);

    // A save running at the same time may have reserved the number after the
    // look above: the key makes this insert wait for it and then find it.
    data::TQuery insere(banco);
    PreparaDaReserva(insere, kReserva, pedido);
    insere.ParamByName("MOTIVO").AsString("Numeração Reservada para o Pedido " +
                                          rtl::FloatToStr(pedido.SEQUENCIAL_PEDIDO));
    insere.ParamByName("CODIGO_EMPRESA").AsFloat(pedido.CODIGO_EMPRESA);
    if (insere.ExecSQL() == 0) Recusa(mostra, MotivoDeOutraReserva(banco, pedido).value_or(std::string()));
}

}  // namespace pedidos
