#pragma once
// Which item buttons of the order detail are enabled, by the order's state,
// its origin and the current item: a plain decision the detail applies on
// every scroll of its items. A member left empty is left as it is.
#include <optional>
#include <string>

namespace pedidos {

struct SituacaoItens {
    bool fechado = false;            // header FECHADO = 1
    bool derivado = false;           // header SEQUENCIAL_PEDIDO_ORIGEM set (a per-store order)
    bool metodo_c = false;           // configuration CALCULO_FATURAMENTO = "METODO_C"
    bool faturamento_r = false;      // configuration forma_faturamento = "R"
    bool lacre_nulo = false;         // header NUMERO_LACRE is null
    std::string origem;              // the list's origem
    double modo_embarque = 0;        // header MODO_EMBARQUE
    bool situacao_faturado = false;  // header SITUACAO_PED = "Faturado"
    bool refaturado = false;         // header PEDIDO_REFATURADO = 1
    bool condicao_faturado = false;  // header CONDICAO_PEDIDO = "FATURADO"
    bool expedido = false;           // the current item has shipped lots
    bool mix = false;                // the list's vExibirQtdeNegociadaMixProduto
    bool sem_itens = false;          // Q_Item_Pedido is empty
};

struct BotoesItens {
    std::optional<bool> adiciona{}, altera{}, exclui{};
    std::optional<bool> cortes{};    // btnListaCortesProdutos and btnCortarProdutoPedido
    std::optional<bool> painel{};    // every control of Panel2 (HabilitaControles)
    std::optional<bool> grade{};     // the grid's controls unlocked (true) or locked (false)
    std::optional<bool> calcular{};  // btnCalcular
    bool operator==(const BotoesItens&) const = default;
};

BotoesItens DecideBotoesItens(const SituacaoItens& s);

// The mix remainder: the predicted quantity less the items' rounded total
// (ties to even), never below 0.
double RestanteMixProduto(double prevista, double total_itens);

}  // namespace pedidos
