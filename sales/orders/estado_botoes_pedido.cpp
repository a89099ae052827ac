/*
 * Works out which order buttons are on from the focused row and the user's cancel right. The rule
 * itself, CalculaEstadoBotoes, takes plain values and touches no dataset; the other functions
 * gather its input from MainTable and the rights query. EstadoBotoesDoPedidoFocado reruns the
 * rights query first, then joins the same path as EstadoBotoesComDireitos.
 */
#include "sales/orders/estado_botoes_pedido.hpp"

#include "platform/data/dataset.hpp"
#include "platform/data/query.hpp"

namespace pedidos {

namespace {

// The three columns must agree; an order with SITUACAO "C" but another CONDICAO_PEDIDO still
// counts as not cancelled.
bool Cancelado(const LinhaEstadoBotoes& linha) {
    return linha.SITUACAO == "C" && linha.SITUACAO_PEDIDO == "CA" && linha.CONDICAO_PEDIDO == "CANCELADO";
}

// A null value counts as 0, as the field reads.
double Numero(const rtl::Variant& valor) { return valor.is_clear() ? 0 : valor.as_float(); }

}  // namespace

EstadoBotoesPedido CalculaEstadoBotoes(const LinhaEstadoBotoes& linha, bool podeCancelar) {
    EstadoBotoesPedido estado;
    // An order on no load list passes at once; one on a list with ROM_EXPEDIDO null or 0 passes
    // too, and 1 turns the button off.
    estado.B_Carregamento = linha.SEQUENCIAL_ROMANEIO.is_clear() || Numero(linha.ROM_EXPEDIDO) == 0;
    if (Cancelado(linha)) {
        estado.B_Cancela = false;
        estado.B_Carregamento = false;
    } else {
        estado.B_Cancela = podeCancelar;
    }
    estado.B_Altera = linha.ID_CONTRATO.is_clear();
    return estado;
}

LinhaEstadoBotoes LinhaDoPedido(const data::TDataSet& MainTable) {
    return {MainTable.FieldValues("SEQUENCIAL_ROMANEIO"), MainTable.FieldValues("ROM_EXPEDIDO"),
            MainTable.FieldByName("SITUACAO").AsString(),  MainTable.FieldByName("SITUACAO_PEDIDO").AsString(),
            MainTable.FieldByName("CONDICAO_PEDIDO").AsString(), MainTable.FieldValues("ID_CONTRATO")};
}

EstadoBotoesPedido EstadoBotoesDoPedidoFocado(const data::TDataSet& MainTable, data::TQuery& Q_VerificaPermissao) {
    // Closed first so that the new USUARIO value takes effect at the Open below.
    Q_VerificaPermissao.Close();
    data::TQuery usuario(Q_VerificaPermissao.Database());
    usuario.SQL.Add("SELECT CAST(session_user AS varchar) AS USUARIO FROM DUAL");
    usuario.Open();
    Q_VerificaPermissao.ParamByName("USUARIO").AsString(usuario.FieldByName("USUARIO").AsString());
    Q_VerificaPermissao.Open();
    return EstadoBotoesComDireitos(MainTable, Q_VerificaPermissao);
}

EstadoBotoesPedido EstadoBotoesComDireitos(const data::TDataSet& MainTable, const data::TDataSet& Q_VerificaPermissao) {
    // No rights row means no right to cancel.
    const bool podeCancelar =
        !Q_VerificaPermissao.IsEmpty() && Q_VerificaPermissao.FieldByName("CANCELAR_PEDIDO").AsFloat() == 1;
    return CalculaEstadoBotoes(LinhaDoPedido(MainTable), podeCancelar);
}

}  // namespace pedidos
