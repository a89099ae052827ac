#pragma once
// The order detail's delivery, logistics and remittance header fields: the
// delivery date, the delivery place with its labels, the export and
// remittance tabs the category shows, the port, the remittance customer,
// the return invoice, the reserved invoice numbering and the freight
// modality with its charge to the customer. The decisions are plain
// functions here; the screen's handlers (campos_entrega.cpp) apply them.
#include <optional>
#include <string>

#include "platform/rtl/variant.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

// Gives the screen its freight query, the redelivery history's binding, the
// combos' close-up handlers and the three lookup fields (port, remittance
// customer, return invoice); from the screen's constructor.
void LigaCamposEntrega(TF_DigitacaoPedidoDetalhe& tela);

namespace entrega {

// Only the modalities 0 and 3 (and none chosen) let the freight be charged
// to the customer.
bool FreteCobravel(const rtl::Variant& modalidade);

struct AbasCategoria {
    bool exportacao = false;
    bool remessa = false;
};
// No category row: no export tab and no remittance tab. Otherwise the
// export tab for a category of sub-operation "EXP" or a foreign customer
// ("EX"), the remittance tab for a category that makes a remittance note.
AbasCategoria VisibilidadeAbas(bool temCategoria, const std::string& subOperacao, const std::string& ufCliente,
                               double gerarNotaRemessa);

// Companies of country 5860 show the reserved invoice number exactly for a
// category that uses it; elsewhere nothing is decided (nullopt).
std::optional<bool> NumeracaoReservadaVisivel(double codigoPais, double utilizaNumeracaoReservada);

// The header's representative as a whole number; 0 when the text is none.
int RepresentanteInteiro(const std::string& texto);

// Every completeness flag of a new order's header is set: its last exit
// opens the first item.
bool CabecalhoCompleto(const TF_DigitacaoPedidoDetalhe& tela);

inline constexpr const char* kInformeCliente = "É necessário informar o Cliente!";
inline constexpr const char* kClienteNaoEncontrado = "Cliente não Encontrado";
inline constexpr const char* kNotaDevolucaoRecusada =
    "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor "
    "Verifique!";

}  // namespace entrega
}  // namespace pedidos
