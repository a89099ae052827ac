/*
 * Works out which item buttons to enable from a plain snapshot of the order, and the quantity
 * still missing from a mix. The cases are tested in order and the first that matches decides;
 * members it does not assign stay empty, so a new case must be placed with care.
 */
#include "sales/order_detail/botoes_itens_pedido.hpp"

#include "core/shared/rotinas.hpp"

namespace pedidos {

BotoesItens DecideBotoesItens(const SituacaoItens& s) {
    BotoesItens b;
    // Any other origin opens the order to be consulted: the screen's edit
    // rules keep it read-only, and a scroll must not free its buttons.
    if (s.origem != "CA" && s.origem != "BO") return b;
    if (s.fechado || s.derivado) {
        b.adiciona = false;
        b.exclui = false;
        b.altera = true;
        b.cortes = false;
        b.grade = false;
        return b;
    }
    if (s.metodo_c) return b;
    if (s.faturamento_r) {
        const bool livres = (s.lacre_nulo && s.origem == "CA") ||
                            (s.modo_embarque > 0 && !s.situacao_faturado && !s.refaturado);
        if (livres) {
            b.adiciona = true;
            if (s.expedido) {
                b.altera = true;
                b.exclui = false;
                b.grade = false;
                b.cortes = false;
            } else {
                b.painel = true;
                b.grade = true;
            }
        } else if (s.origem == "BO" && !s.situacao_faturado) {
            b.adiciona = false;
            b.altera = true;
            b.exclui = true;
            b.cortes = false;
            b.grade = true;
        } else {
            b.altera = true;
            b.cortes = true;
        }
    } else if (s.condicao_faturado || (s.refaturado && s.origem != "BO")) {
        b.adiciona = false;
        b.exclui = false;
        b.cortes = false;
        b.grade = false;
    } else if (s.origem == "BO") {
        b.adiciona = false;
        b.altera = true;
        b.exclui = true;
        b.cortes = false;
        b.grade = true;
    } else if (s.expedido) {
        b.altera = true;
        b.exclui = false;
        b.cortes = false;
    } else {
        b.painel = true;
        b.grade = true;
    }
    // The early returns above skip this, so a closed or derived order leaves calcular empty even
    // when the mix is shown.
    if (s.mix) b.calcular = !s.sem_itens;
    return b;
}

double RestanteMixProduto(double prevista, double total_itens) {
    // Only the items' total is rounded: with 10 predicted, items adding to 7.6 count as 8 and
    // leave 2, while 12 would give -2 and become 0.
    const double restante = prevista - Rotinas::ArredondaDecimais(0, total_itens);
    return restante < 0 ? 0 : restante;
}

}  // namespace pedidos
