#pragma once
// The list's print marks (the "Imprime" column) as a set of marked order
// keys owned by the list. The marks never touch MainTable: written into its
// cached rows they would ride along with the next save of any order and
// rewrite every marked row with what the list had read. The grid draws the
// column from Imprime(); the list forgets the marks (Limpa) whenever
// MainTable opens again, as a freshly read list shows every order unmarked.
#include <set>
#include <vector>

namespace pedidos {

class MarcasSelecao {
public:
    // 1 when the order is marked, else 0: the "Imprime" column.
    int Imprime(double sequencialPedido) const { return marcados_.count(sequencialPedido) ? 1 : 0; }
    bool Marcado(double sequencialPedido) const { return marcados_.count(sequencialPedido) > 0; }

    // The user ticks or unticks one order's box.
    void Marca(double sequencialPedido, bool marcado);
    // MarcaSelecao: every order row the grid holds (after its column filters)
    // marked (valor 1) or unmarked (0); marks of rows the grid does not hold
    // stay.
    void MarcaSelecao(int valor, const std::vector<double>& linhasDaGrade);
    // InverteSelecao: every order row the grid holds switches its mark.
    void InverteSelecao(const std::vector<double>& linhasDaGrade);
    // QuantidadeSelecionados: rows of the grid whose mark shows 1.
    int QuantidadeSelecionados(const std::vector<double>& linhasDaGrade) const;
    // The marked rows of the grid in grid order; the focused order alone when
    // none is marked (what the print dialog receives).
    std::vector<double> PedidosParaImprimir(const std::vector<double>& linhasDaGrade, double pedidoFocado) const;

    void Limpa() { marcados_.clear(); }

private:
    std::set<double> marcados_;
};

}  // namespace pedidos
