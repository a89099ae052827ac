/*
 * Keeps the set of marked orders and answers questions about it for the rows a grid holds. The set
 * may contain orders the grid is not showing; counting and printing look at the given rows only.
 */
#include "sales/orders/marcas_selecao.hpp"

namespace pedidos {

void MarcasSelecao::Marca(double sequencialPedido, bool marcado) {
    if (marcado)
        marcados_.insert(sequencialPedido);
    else
        marcados_.erase(sequencialPedido);
}

void MarcasSelecao::MarcaSelecao(int valor, const std::vector<double>& linhasDaGrade) {
    // Any valor other than 1 unmarks.
    for (double pedido : linhasDaGrade) Marca(pedido, valor == 1);
}

void MarcasSelecao::InverteSelecao(const std::vector<double>& linhasDaGrade) {
    // A key listed twice (an order with two invoices) switches once.
    const std::set<double> linhas(linhasDaGrade.begin(), linhasDaGrade.end());
    // Without the set, a key listed twice would be switched twice and end up as it began.
    for (double pedido : linhas) Marca(pedido, !Marcado(pedido));
}

int MarcasSelecao::QuantidadeSelecionados(const std::vector<double>& linhasDaGrade) const {
    int quantidade = 0;
    // Counts rows, so a marked order listed twice counts 2.
    for (double pedido : linhasDaGrade)
        if (Marcado(pedido)) ++quantidade;
    return quantidade;
}

std::vector<double> MarcasSelecao::PedidosParaImprimir(const std::vector<double>& linhasDaGrade,
                                                       double pedidoFocado) const {
    std::vector<double> pedidos;
    for (double pedido : linhasDaGrade)
        if (Marcado(pedido)) pedidos.push_back(pedido);
    if (pedidos.empty()) pedidos.push_back(pedidoFocado);
    return pedidos;
}

}  // namespace pedidos
