#pragma once
// The order detail's derived state and its edit rules as plain decisions,
// free of the screen: what the state title says and its colour, which kind
// of order the edit rules see, and the few switches they set by rule. The
// screen (estado_pedido_detalhe.cpp) reads the facts and applies the
// answers to its controls.
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/color.hpp"

namespace pedidos {

// ---------------------------------------------------------------- derived state

// What the state query reads of one order. An unknown SITUACAO is the empty
// text; PEDIDO_MIX is nullopt when the price table gives no mix value.
struct ValoresSituacao {
    double fechado = 0;
    std::string situacao;
    std::string situacao_sintegra;
    bool tem_romaneio = false;  // SEQUENCIAL_ROMANEIO set
    double desconto_especial = 0;
    double corte_automatico_pedido = 0;
    double nota_saida = 0;  // how many outgoing invoices the order has
    double v_pedido_plataforma = 0;
    double valor_total = 0;
    double pedido_minimo = 0;
    double quantia_itens = 0;
    double count_expedido = 0;
    double quantidade_peso = 0;
    double quantidade_expedido = 0;
    std::optional<double> pedido_mix;
};

struct SituacaoDerivada {
    std::string situacao_ped;     // the title; empty when no rule matches
    std::string situacao_pedido;  // "CA", "C" or "E"
    std::string condicao_pedido;  // "CANCELADO", "FATURADO", "ABERTO" or "EXPEDIDO"
};

// The first matching rule of each column. The detail ranks the shipping
// states by the minimum order value, as the list does not.
SituacaoDerivada DerivaSituacao(const ValoresSituacao& v);

// The title's background for a state; nullopt leaves it as it is.
std::optional<rtl::TColor> CorSituacaoPedido(std::string_view situacao_ped);

// ---------------------------------------------------------------- edit rules

enum class CasoEdicao {
    OrigemExterna,  // opened from elsewhere than the order entry or the bulletin
    Editavel,       // open, neither invoiced nor cancelled, not re-invoicing outside the bulletin
    Outro,          // closed, invoiced, cancelled, or re-invoicing outside the bulletin
};

CasoEdicao ClassificaEdicao(std::string_view origem, double fechado, std::string_view condicao_pedido,
                            double pedido_refaturado);

// Closing or reopening stays possible unless the order is invoiced, or
// cancelled without being a distribution order.
bool FecharPedidoHabilitado(std::string_view condicao_pedido, bool distribuicao_rede);

// The distribution box of an editable order: never for a derived order;
// with the customer read, only for a branch of a head office; without it,
// free.
bool DistribuicaoRedeHabilitada(bool derivado, bool cliente_lido, bool cliente_tem_matriz);

// The payment kind may be chosen unless the customer has exactly one own
// kind for the terms, the order is derived, or the server finds the kind
// (busca_especie_cobranca_venda not 0).
bool EspeciePagamentoHabilitada(int especies_cliente, bool derivado, double busca_especie_cobranca_venda);

}  // namespace pedidos
