/*
 * Turns the stored values of one order into its title, its short state and its condition, and
 * answers the edit questions that depend on such values. Everything comes in as arguments and
 * nothing is kept between calls. The condition texts are the words ClassificaEdicao and
 * FecharPedidoHabilitado compare with, and the titles are the keys of the colour table, so a
 * changed wording must be changed in both places.
 */
#include "sales/order_detail/regras_edicao_pedido.hpp"

#include <array>
#include <utility>

namespace pedidos {

namespace {

std::string SituacaoPed(const ValoresSituacao& v) {
    const bool minimo = v.valor_total >= v.pedido_minimo;
    const bool mix = v.pedido_mix && (*v.pedido_mix == 0 || *v.pedido_mix == 1);
    const std::string& s = v.situacao;
    // This must precede the incomplete test: a closed "E" order with items, mix 0 and a total of
    // 80 against a minimum of 100 is pending when corte_automatico_pedido is 1 and incomplete when
    // it is 0. A missing mix value rules out pending.
    if (v.fechado == 1 && s == "E" && v.quantia_itens > 0 && mix && (minimo || v.corte_automatico_pedido == 1))
        return "Pendente";
    // An unknown situation is no situation other than cancelled.
    if (!s.empty() && s != "C" &&
        (v.fechado == 0 || v.quantia_itens == 0 || (!minimo && v.corte_automatico_pedido == 0) ||
         v.situacao_sintegra == "N"))
        return "Incompleto";
    // For "A" both counts cannot be 0 here, because an order without items has already been
    // returned as incomplete.
    const bool todos_expedidos = v.quantia_itens == v.count_expedido;
    if (s == "A" && (v.quantidade_expedido != 0 || v.quantidade_peso != 0) && !todos_expedidos && minimo)
        return "Em Expedição";
    if (s == "A" && todos_expedidos && minimo) return "Expedido";
    // Takes the rest of "A", such as a fully shipped order below the minimum.
    if (s == "A") return "Aprovado";
    if (s == "C") return "Cancelado";
    if (s == "F") return "Faturado";
    if (s == "R") return "Reprovado";
    return {};
}

std::string CondicaoPedido(const ValoresSituacao& v) {
    if (v.situacao == "C") return "CANCELADO";
    // Tested before the romaneio, so an order with both an invoice and a romaneio is "FATURADO".
    if (v.nota_saida > 0 || v.v_pedido_plataforma == 1 || (v.desconto_especial == 100 && v.situacao == "F"))
        return "FATURADO";
    return v.tem_romaneio ? "EXPEDIDO" : "ABERTO";
}

}  // namespace

SituacaoDerivada DerivaSituacao(const ValoresSituacao& v) {
    SituacaoDerivada d;
    d.situacao_ped = SituacaoPed(v);
    if (v.situacao == "C")
        d.situacao_pedido = "CA";
    else
        d.situacao_pedido = v.quantia_itens > 0 && v.valor_total >= v.pedido_minimo ? "C" : "E";
    d.condicao_pedido = CondicaoPedido(v);
    return d;
}

std::optional<rtl::TColor> CorSituacaoPedido(std::string_view situacao_ped) {
    using namespace rtl::color_names;
    static const std::array<std::pair<std::string_view, rtl::TColor>, 8> cores = {{
        {"Pendente", rtl::RGB(30, 144, 255)},
        {"Incompleto", clRed},
        {"Em Expedição", rtl::RGB(60, 179, 113)},
        {"Expedido", clGreen},
        {"Aprovado", clBlue},
        {"Cancelado", rtl::RGB(140, 0, 140)},
        {"Faturado", clGray},
        {"Reprovado", rtl::RGB(255, 111, 40)},
    }};
    for (const auto& [situacao, cor] : cores)
        if (situacao == situacao_ped) return cor;
    return std::nullopt;
}

CasoEdicao ClassificaEdicao(std::string_view origem, double fechado, std::string_view condicao_pedido,
                            double pedido_refaturado) {
    if (origem != "CA" && origem != "BO") return CasoEdicao::OrigemExterna;
    // With pedido_refaturado 1, an otherwise open order is Editavel from "BO" but Outro from "CA".
    if (fechado != 1 && condicao_pedido != "FATURADO" && condicao_pedido != "CANCELADO" &&
        (pedido_refaturado != 1 || origem == "BO"))
        return CasoEdicao::Editavel;
    return CasoEdicao::Outro;
}

bool FecharPedidoHabilitado(std::string_view condicao_pedido, bool distribuicao_rede) {
    if (condicao_pedido == "FATURADO") return false;
    return !(condicao_pedido == "CANCELADO" && !distribuicao_rede);
}

bool DistribuicaoRedeHabilitada(bool derivado, bool cliente_lido, bool cliente_tem_matriz) {
    if (derivado) return false;
    return !cliente_lido || cliente_tem_matriz;
}

bool EspeciePagamentoHabilitada(int especies_cliente, bool derivado, double busca_especie_cobranca_venda) {
    if (especies_cliente == 1 || derivado) return false;
    return busca_especie_cobranca_venda == 0;
}

}  // namespace pedidos
