/*
 * Decides the criterion kind, checks a typed criterion and works out quantity and reservation
 * limits from the values passed in. The dialog's checks answer through a rule chain, while the
 * quantity checks answer with a text that is empty when nothing is wrong. What a pallet
 * reservation still lacks is computed the same way for spreading it and for showing it, in whole
 * units.
 */
#include "sales/order_detail/regras_criterios_item.hpp"

#include <cmath>

#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace pedidos::criterios_item {

namespace rules = forms::rules;

TipoCriterio TipoDoCriterio(bool tem_criterio, const std::string& primeiro_criterio, bool producao_marcada,
                            bool validade_marcada) {
    if (!tem_criterio) return {.producao = producao_marcada, .validade = validade_marcada, .habilitados = true};
    return {.producao = primeiro_criterio == "P", .validade = primeiro_criterio == "V", .habilitados = false};
}

std::string CriterioDe(bool producao, bool validade) {
    if (producao) return "P";
    if (validade) return "V";
    return "L";
}

namespace {

rules::Outcome Datas(CriterioDigitado& c) {
    if (!c.painel_data) return rules::GoOn();
    if (!c.data_inicial) return rules::Information("Data Inicial Deve Ser Preenchida.").Focus(c.edit_inicial);
    if (!c.data_final) return rules::Information("Data Final Deve Ser Preenchida.").Focus(c.edit_final);
    // The floor drops the time of day, so only calendar days are compared: a start at 45000.75 and
    // an end at 45000.25 fall on the same day and pass.
    if (std::floor(*c.data_final) < std::floor(*c.data_inicial))
        return rules::Information("Data Inicial Deve Ser Menor Que a Data Final").Focus(c.edit_inicial);
    return rules::GoOn();
}

rules::Outcome Lote(CriterioDigitado& c) {
    if (c.painel_data || !c.painel_lote) return rules::GoOn();
    if (rtl::Trim(c.numero_lote).empty())
        return rules::Information("Número do Lote dev ser Preenchido.").Focus(c.edit_lote);
    return rules::GoOn();
}

}  // namespace

const rules::Chain<CriterioDigitado>& ChecagemCriterio() {
    static const rules::Chain<CriterioDigitado> chain{"B_GravaClick", {{"datas", Datas}, {"lote", Lote}}};
    return chain;
}

std::string ExcessoCriterio(const QuantidadeCriterio& q) {
    if (!q.item_em_unidades) return {};
    // The changed criterion's old quantity is already in gravado and would count twice: with 100
    // stored, 30 before the change and 50 now, the total is 120, which passes for an order
    // quantity of 120 and fails for 119.
    const double total = q.gravado - (q.alterando ? q.peso_anterior : 0) + q.quantidade;
    if (total <= q.quantidade_pedido) return {};
    return "Quantidade do critério(" + rtl::FloatToStr(total) + ") deve ser menor ou igual a quantidade do Pedido(" +
           rtl::FloatToStr(q.quantidade_pedido) + ")!!\r\rObs: Aqui é considerado a quantidade da composição do produto.";
}

double PesoUnidade(bool em_unidades, double peso_medio, double peso_gravado) {
    return em_unidades && peso_medio == 0 ? peso_gravado : peso_medio;
}

double QuantidadePedidoExportacao(bool em_quilos, double quantidade, double quantidade_item, double peso_unidade) {
    return em_quilos ? quantidade : quantidade_item * peso_unidade;
}

std::string DiferencaExportacao(double exportado, double quantidade_pedido) {
    const double diferenca = exportado - quantidade_pedido;
    if (diferenca == 0) return {};
    return std::string("Atenção! Na aba exportação, a quantidade informada que será exportada está ") +
           (diferenca > 0 ? "maior" : "menor") +
           " que a quantidade do item do Pedido! Quantidade exportada:" + rtl::FloatToStr(exportado) +
           ", Quantidade do pedido:" + rtl::FloatToStr(quantidade_pedido) + ".  Por Favor verifique!";
}

std::vector<std::optional<double>> DistribuiReservaPallet(double quantidade_item, double total_reserva,
                                                          const std::vector<PalletSelecionado>& linhas) {
    std::vector<std::optional<double>> reservado(linhas.size());
    // Both sides are cut to whole units before the subtraction. With 10.7 ordered and 2 reserved,
    // 8 are missing: selected pallets of 5, 6 and 4 give 5, then 3, and the third stays
    // unreserved.
    double faltam = std::trunc(quantidade_item) - std::trunc(total_reserva);
    for (std::size_t i = 0; i < linhas.size() && faltam > 0; ++i) {
        if (!linhas[i].selecionado) continue;
        reservado[i] = linhas[i].quantidade <= faltam ? linhas[i].quantidade : faltam;
        // The whole content is taken off even when only part of it was reserved; faltam then drops
        // to 0 or below and ends the walk.
        faltam -= std::trunc(linhas[i].quantidade);
    }
    return reservado;
}

std::string TextoFaltam(double quantidade_item, double total_reserva) {
    const double faltam = std::trunc(quantidade_item) - std::trunc(total_reserva);
    // A reservation above the item's quantity gives a negative difference and also shows "0"; 7
    // missing units show as "07".
    if (faltam < 1) return "0";
    return rtl::FormatFloat("00", faltam);
}

}  // namespace pedidos::criterios_item
