#pragma once
// The rules of the item's shipping criteria, export notes and
// reservations that need no form: what the criterion buttons show, the
// criterion dialog's checks, the quantity limits, the export total's check
// and how a pallet reservation spreads what is missing.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/datetime.hpp"

namespace pedidos::criterios_item {

// The radio buttons of the criterion kind after the item's criteria were
// read: with none they are enabled and keep their state; otherwise they are
// locked on the first row's kind ("P" production, "V" expiry; a lot checks
// neither).
struct TipoCriterio {
    bool producao = false;
    bool validade = false;
    bool habilitados = true;
};
TipoCriterio TipoDoCriterio(bool tem_criterio, const std::string& primeiro_criterio, bool producao_marcada,
                            bool validade_marcada);
// The kind a criterion is saved with: "P", "V", else "L".
std::string CriterioDe(bool producao, bool validade);

// What the criterion dialog holds when it is saved.
struct CriterioDigitado {
    bool painel_data = false;  // date criterion (pnlData shown)
    bool painel_lote = false;  // lot number shown
    std::optional<rtl::TDateTime> data_inicial{};
    std::optional<rtl::TDateTime> data_final{};
    std::string numero_lote{};
    forms::TControl* edit_inicial = nullptr;
    forms::TControl* edit_final = nullptr;
    forms::TControl* edit_lote = nullptr;
};
// The dialog's checks, in order: dates of a date criterion, else the lot
// number of a lot criterion.
const forms::rules::Chain<CriterioDigitado>& ChecagemCriterio();

// The quantity check of a criterion of an item in units: stored criteria,
// less the one being changed, plus this one must not exceed the item's
// quantity in units. Empty when it passes.
struct QuantidadeCriterio {
    bool item_em_unidades = false;
    double gravado = 0;        // stored criteria of the item
    bool alterando = false;    // changing a criterion
    int peso_anterior = 0;     // its quantity before the change
    double quantidade = 0;     // the criterion's quantity
    double quantidade_pedido = 0;
};
std::string ExcessoCriterio(const QuantidadeCriterio& q);

// The weight of one unit of an item: its average weight, or, when that is 0
// and the item is in units, the stored item's (or its product's) weight.
double PesoUnidade(bool em_unidades, double peso_medio, double peso_gravado);
// The item's quantity in kilograms the export notes must add up to.
double QuantidadePedidoExportacao(bool em_quilos, double quantidade, double quantidade_item, double peso_unidade);
// The message when the exported total differs from the item's quantity;
// empty when they are equal.
std::string DiferencaExportacao(double exportado, double quantidade_pedido);

// A selected pallet of the picker, in the picker's order.
struct PalletSelecionado {
    bool selecionado = false;
    double quantidade = 0;
};
// The quantity reserved from each row (none: not reserved): rows are walked
// from the first while something is missing; a selected row gets its
// content, at most what is missing.
std::vector<std::optional<double>> DistribuiReservaPallet(double quantidade_item, double total_reserva,
                                           const std::vector<PalletSelecionado>& linhas);
// "Faltam": "0" when nothing is missing, else the missing units as "00".
std::string TextoFaltam(double quantidade_item, double total_reserva);

}  // namespace pedidos::criterios_item
