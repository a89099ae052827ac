#pragma once
// The decisions of the item editor's pricing as plain functions, so that
// each can be tried without a form: which of the price rule's prices the
// item takes, the weight or quantity the rule is asked for, the item total,
// the average weight or units of an item, and who may change a commission.
#include <string>

namespace pedidos {

// Prices to 4 decimals, totals to 2: x * 10^n rounded to the nearest
// integer, ties to the even one, then / 10^n (n = 2 or 4).
double ArredondaCasasDecimais(int casas, double valor);

// The prices one row of the price rule gives (0 for a missing one).
struct PrecosDaRegra {
    double tabela = 0;
    double minimo = 0;
    double liberado = 0;
    double promocao = 0;
    double acordo = 0;
};
// The price the item takes, the table price of the computation (the minimum
// when there is one) and the text that tells where the price came from.
struct PrecoEscolhido {
    double preco = 0;
    double preco_tabela = 0;
    std::string descricao{};
    bool operator==(const PrecoEscolhido&) const = default;
};
// A released price beats a commercial agreement; an agreement beats a
// promotion; without either the table (or minimum) price. Every price is
// rounded to 4 decimals first.
PrecoEscolhido EscolhePreco(const PrecosDaRegra& precos);

// The average factor the price rule's weight is asked with: the number shown
// as the item's average; 0 when the text is not a positive number.
double FatorDaMedia(const std::string& texto);

// The weight and predicted quantity the price rule is asked for.
struct QuantidadesDaRegra {
    double peso = 0;
    double quantidade_prevista = 0;
    bool operator==(const QuantidadesDaRegra&) const = default;
};
// mix: the order prices by its negotiated mix quantity; tipo_unidade: the
// item's "P" (kilograms) or another (units).
QuantidadesDaRegra QuantidadesParaRegra(bool mix, double total_quantidade_item, double quantidade_prevista,
                                        const std::string& tipo_unidade, double quantidade, double fator);

// What the item total is made of.
struct ParcelasTotal {
    double valor_unitario = 0;
    double quantidade = 0;
    double desconto = 0;        // percent
    bool unidades_em_kg = false;  // counted in units, priced per kilogram
    double peso_medio = 0;      // xPeso
    bool moeda_estrangeira = false;  // country 5860 in the table's foreign currency: not rounded
};
double TotalDoItem(const ParcelasTotal& p);

// The average of an item as the editor shows it.
struct MediaDoItem {
    std::string descricao{};  // lbDescMedia
    std::string texto{};      // lbMedia
    int media_quantidade = 0;
    double peso = 0;          // xPeso
    bool operator==(const MediaDoItem&) const = default;
};
// A shipped item (expedido): its average from what it shipped (peso, contagem).
// An item not shipped: peso is the weight of one unit (xPeso). em_kg: the
// item is in kilograms; unidade_kg: its unit of measure is "KG".
MediaDoItem MediaItemExpedido(bool em_kg, bool unidade_kg, double peso, double contagem, double peso_atual,
                              int media_quantidade_atual);
MediaDoItem MediaItemAberto(bool em_kg, bool unidade_kg, double peso_unidade, double quantidade,
                            int media_quantidade_atual);

// Whether a user may change the item's commission from antiga to nova:
// "" when so, otherwise the message. visualiza: PERMITE_VISUALIZAR_COMISSAO
// is 1; modo: MODO_ALTERACAO_COMISSAO (0 only raise, 1 only lower).
std::string RecusaComissao(bool visualiza, double modo, double nova, double antiga);

}  // namespace pedidos
