#pragma once
// The order detail's price rule: one query on the server's price function,
// the item grid's minimum prices, the price-table lookup statement and
// whether the header may still be saved before an item changes.
#include <string>

#include "platform/rtl/datetime.hpp"

namespace pedidos {

namespace sql_regra_preco {
// Q_PPL_TABELA_PRECO: every column of the price function for one product
// under one sale (15 parameters, see AbreRegraPreco).
std::string Q_PPL_TABELA_PRECO();
// Q_VerificaTabelaPrecoCliente: the customer's own price tables.
std::string Q_VerificaTabelaPrecoCliente();
}  // namespace sql_regra_preco

// What the header says about whether it may still be saved.
struct SituacaoCabecalho {
    bool derivado = false;          // SEQUENCIAL_PEDIDO_ORIGEM not null
    double fechado = 0;             // FECHADO
    std::string situacao{};         // SITUACAO_PED
    double refaturado = 0;          // PEDIDO_REFATURADO
    std::string condicao{};         // CONDICAO_PEDIDO
    bool possui_distribuidos = false;
    std::string origem{};           // the list's origem
    bool com_lacre = false;         // NUMERO_LACRE not null
};
bool PodeGravarCabecalho(const SituacaoCabecalho& s);

// The customer statement handed out as the lookup's: upper-cased (a to z
// only) with the customer code in place of its parameter.
std::string SqlTabelasDoCliente(const std::string& texto, const std::string& cliente);
// The representative's tables; empresa empty unless price tables are kept
// per company.
std::string SqlTabelasDoRepresentante(const std::string& tipo, const std::string& representante,
                                      const std::string& empresa);

// The quantity a row's minimum price is asked for.
double QuantidadeDoMinimo(bool mix, double prevista, double total_itens, double fator);

// Decimal rounding of prices: n = 2 or 4 places, ties to even, the product
// kept in extended precision up to the rounding (another n: to n places).
double Arredonda(unsigned char n, double x);
// Cut to n decimals toward zero.
double TruncaDecimais(unsigned char n, double x);
// Two decimals, a positive value rounded half up, a negative one cut.
double Truncar(double Valor);

}  // namespace pedidos
