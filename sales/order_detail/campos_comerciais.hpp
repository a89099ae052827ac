#pragma once
// The commercial header fields of the order detail (price table, payment
// terms, payment kind) and its discounts tab: the decisions as plain
// functions, which the screen's methods (campos_comerciais.cpp,
// descontos_pedido.cpp) apply and the tests run on their own.
#include <optional>
#include <string>

namespace pedidos::comercial {

// What a price table's negotiated quantity sets: the order list's flags and
// the visibility of the item grid's units and minimum-price columns.
struct QtdeNegociada {
    bool mix_produto = false;  // vExibirQtdeNegociadaMixProduto
    bool por_item = false;     // vQtdeNegociadaPorItem
    bool colunas_visiveis = false;
};
QtdeNegociada AvaliaQtdeNegociada(const std::string& tipoQtdeNegociada, double variacaoUnidadeVendida);

// How the price table's description is read: by number, or of the company
// (per-company tables, or a company of country 5860); with the price index
// appended for country 5860.
struct DescricaoTabela {
    bool da_empresa = false;
    bool com_indice = false;
};
DescricaoTabela ComoDescreveTabela(bool tabelaDescentralizada, bool paisIndice);
inline constexpr const char* kPaisIndice = "5860";

// The payment kind's minimum instalment as the header shows it.
std::string DescricaoMinimoParcela(const std::string& validaMinimoParcelas, double valorMinimoParcela);

// The payment terms' code on exit: go on only with a text, and a code found
// or other than "0".
bool CondicaoDigitadaValida(const std::string& textoAparado, bool encontrada);

// The discounts tab, from what the order's representative, customer and
// discount conditions allow.
struct EntradaDescontos {
    bool representante_promocional = false;  // the representative's flags = 1
    bool representante_financeiro = false;
    bool representante_especial = false;
    bool cliente_especial = false;  // the customer's PERMITIR_DESCONTO_ESPECIAL = 1
    bool suframa_valido = false;
    double taxa_suframa = 0;
    double promocional = 0, promocional_ate = 0;  // conditions (value > 0: one exists)
    double especial = 0, especial_ate = 0;
    double financeiro = 0, financeiro_ate = 0;
};
struct LinhaDesconto {
    bool visivel = true;
    bool habilitado = true;
    std::optional<double> valor{};  // written to the header when set
};
struct DecisaoDescontos {
    bool aba_visivel = false;
    bool suframa = false;  // "Cliente" and the SUFRAMA note shown
    LinhaDesconto promocional{}, financeiro{}, especial{};
};
DecisaoDescontos DecideDescontos(const EntradaDescontos& e);

// A SUFRAMA registration counts while the order's emission is not after its
// validity (no validity: it counts).
bool SuframaValido(const std::string& suframa, bool temValidade, double validade, double emissao);

}  // namespace pedidos::comercial
