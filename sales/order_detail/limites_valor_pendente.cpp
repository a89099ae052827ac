/*
 * Stops a value from joining the order when it would take the customer past a limit.
 * VerificaLimitesValorPendente reads the customer again, packs screen, value and kind of limit
 * into a ValorPendente, and runs two rules over it. Each rule asks the replaceable answers in
 * RespostasLimites and turns a yes into a warning outcome.
 */
#include "sales/order_detail/limites_valor_pendente.hpp"

#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

// One shared set, built on the first call and returned by reference, so an answer replaced by a
// caller holds for later checks on every screen until it is put back.
LimitesDetalhe& RespostasLimites() {
    static LimitesDetalhe respostas{
        .UltrapassouLimiteCredito = [](TF_DigitacaoPedidoDetalhe& tela, double valor, bool atualizaItem) {
            return tela.UltrapassouLimiteCredito(valor, atualizaItem);
        },
        .UltrapassouLimitePedido = [](TF_DigitacaoPedidoDetalhe& tela, double valor) {
            return tela.UltrapassouLimitePedido(valor);
        },
        .UltrapassouLimiteDia = [](TF_DigitacaoPedidoDetalhe& tela, double valor) {
            return tela.UltrapassouLimiteDia(valor);
        },
    };
    return respostas;
}

forms::rules::Outcome DentroLimiteCredito(ValorPendente& v) {
    if (!RespostasLimites().UltrapassouLimiteCredito(v.tela, v.valor, true)) return forms::rules::GoOn();
    return forms::rules::WarningBox(kCaptionAdvertencia, kLimiteCreditoUltrapassado);
}

// Asks exactly one of the two limits, chosen by porDia, and pairs it with its own message.
forms::rules::Outcome DentroLimitePedidoOuDia(ValorPendente& v) {
    if (v.porDia) {
        if (!RespostasLimites().UltrapassouLimiteDia(v.tela, v.valor)) return forms::rules::GoOn();
        return forms::rules::WarningBox(kCaptionAdvertencia, kLimiteDiaUltrapassado);
    }
    if (!RespostasLimites().UltrapassouLimitePedido(v.tela, v.valor)) return forms::rules::GoOn();
    return forms::rules::WarningBox(kCaptionAdvertencia, kLimitePedidoUltrapassado);
}

void VerificaLimitesValorPendente(TF_DigitacaoPedidoDetalhe& tela, double valor, const char* acao) {
    data::TDataSet& cabecalho = *tela.MainTable;
    tela.Q_Cliente.Close();
    tela.Q_Cliente.ParamByName("CODIGO_ENTIDADE").Value(cabecalho.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    tela.Q_Cliente.ParamByName("CODIGO_EMPRESA").Value(cabecalho.FieldByName("CODIGO_EMPRESA").Value());
    tela.Q_Cliente.Open();
    ValorPendente v{tela, valor,
                    !tela.Q_Cliente.IsEmpty() && tela.Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"};
    const forms::rules::Chain<ValorPendente> limites{
        acao, {{"limite de crédito", DentroLimiteCredito}, {"limite por pedido ou dia", DentroLimitePedidoOuDia}}};
    limites.Run(v);
}

}  // namespace pedidos
