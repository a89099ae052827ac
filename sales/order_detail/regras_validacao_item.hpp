#pragma once
// The arithmetic of the item checks as plain functions of values, tested as
// tables; the chain's steps (cadeia_item_pedido) read the item, the header
// and the rule and hand them here.
#include <optional>
#include <string>

namespace pedidos {

namespace regras_item {

// A unit type as stored: "KG" is "P", "UN" is "U"; others unchanged.
std::string UnidadeGravada(const std::string& tipo);

// The average units caption without thousands separators: "." removed under
// a decimal comma, "," removed under a decimal point.
std::string SemSeparadorDeMilhar(std::string texto, char separador_decimal);

// The configuration's items per order refuse a new item once the order has
// that many stored; a change is never refused by it.
bool ExcedeLimiteDeItens(int limite, bool inserindo, double itens_gravados);

// The units and weight of the item: a unit item's quantity with the editor's
// average weight, else the editor's average units with the item's weight.
struct QuantidadePeso {
    double quantidade = 0;
    double peso = 0;
};
QuantidadePeso QuantidadeEPeso(const std::string& tipo_gravado, double quantidade, int media_quantidade,
                               double media_peso);

// A mix order prices the item for its quantity or the predicted one,
// whichever is greater.
double QuantidadeDoMix(double quantidade, double prevista);

// Prices compared on four decimals: rounded (ties to even), cut after the
// fourth decimal, and rounded to even by a power of ten.
double Quatro(double x);
double QuatroTruncado(double x);
double QuatroPar(double x);

// What the price rule answered for the item (Q_PPL_TABELA_PRECO's row).
struct RegraDoItem {
    double venda_liberada = 0;
    double preco_fifo = 0;
    double preco_tabela = 0;
    double preco_liberado = 0;
    double preco_acordo = 0;
    double preco_promocao = 0;
    double preco_base = 0;
    double tabela_preco_base = 0;
    bool produto_base_nulo = true;  // SEQUENCIAL_PRODUTO_BASE is null
    std::string numero_tabela_base{};
    double preco_minimo = 0;
    double preco_minimo_tabela = 0;
    double preco_maximo = 0;
    double peso_minimo_negociado = 0;
};

// A unit price below the FIFO campaign's (both rounded to even): refused.
bool AbaixoDaCampanhaFifo(double valor_unitario, double preco_fifo);

// The price floor of the item, by the company's and the order's rules.
struct EntradaPisoDePreco {
    bool abaixo_tabela = false;      // company parameter item_pedido_abaixo_tabela not 0
    bool condicao_acrescer = false;  // the header's CONDICAO_DESCONTO_ACRESCER is 1
    bool valida_tabela = false;      // the company checks prices against tables
    bool campanha_fifo = false;      // the item's ID_CAMPANHA_FIFO is not 0
    double valor_unitario = 0;
    RegraDoItem regra{};
};
struct PisoDePreco {
    // The price the item may not go below, when it is refused.
    std::optional<double> recusa{};
    // The product is missing from the table the order's table derives from.
    bool sem_produto_base = false;
    // Columns the item takes (nothing: left as they are).
    std::optional<double> valor_unitario_tabela{};
    std::optional<double> peso_minimo_negociado{};
    std::optional<double> valor_unitario_minimo{};
    // The category's ceiling is checked next.
    bool valida_maximo = false;
    // The table's minimum price, 0 when the table rules did not run.
    double minimo_tabela = 0;
};
PisoDePreco AvaliaPisoDePreco(const EntradaPisoDePreco& e);

// The value the item adds to the order, to two decimals: an edit adds the
// difference to the stored value.
double ValorAcrescido(bool editando, double valor_total, double valor_total_gravado);

// The item's shipping figures before it is stored.
struct EntradaExpedicao {
    bool le_gravados = false;  // not re-invoicing: the stored figures count
    bool tem_lote = false;     // the stored item has shipped lots
    double expedido_gravado = 0, quantidade_expedido_gravada = 0, quantidade_peso_gravada = 0;
    double quantidade = 0;         // the item's new quantity
    double quantidade_editor = 0;  // its quantity when the editor opened
    double expedido_atual = 0, quantidade_expedido_atual = 0, quantidade_peso_atual = 0;
    bool simplificado = false;  // simplified manual shipping
    std::string modo_embarque{};
};
struct Expedicao {
    double expedido = 0, quantidade_expedido = 0, quantidade_peso = 0;
};
Expedicao FigurasDeExpedicao(const EntradaExpedicao& e);

// A re-invoiced item's shipped quantity and weight.
struct Refaturamento {
    double quantidade_expedido = 0;
    double quantidade_peso = 0;
};
Refaturamento QuantidadesDeRefaturamento(const std::string& tipo_gravado, double quantidade, double peso_bruto,
                                         const std::string& codigo_unidade_medida, double quantidade_embalagem);

// An order of the 5860 company country holds at most that many items per
// invoice: n is this item plus the order's other stored items.
bool ExcedeItensPorNota(double codigo_pais, double total_itens_nota, double outros_itens);

}  // namespace regras_item

}  // namespace pedidos
