#pragma once
// The order printout of a dot-matrix printer ("Venda (Matricial)"): 80
// columns at 10 characters per inch, six lines per inch, accents
// transliterated for the printer; one order below a start row, and the page
// loop that puts one or two orders on each sheet.
//
// Rows of one order printed below start row s:
//   s+1  "PEDIDO n" at 2, "DATA d" ending in 80      s+2  rule
//   s+3  customer (cut to 49) at 2, seller (cut to 40) at 50
//   s+4  address at 2, district at 50                 s+5  city-state at 2, phone at 50
//   s+6  payment term and kind at 2                   s+7  rule
//   s+8  headings                                     s+9  rule
//   s+10 .. s+27 one item a row; an item that would go below s+27 first
//        prints "**Continua**" ending in 80 on s+28, starts a new sheet and
//        goes on from s+11
//   s+28, s+29 the footer (on the order's last sheet)
// An item never reaches the footer's rows, and the continuation mark never
// lands on an item row or on another order's rows.
#include <string>
#include <vector>

#include "platform/charprint/job.hpp"
#include "platform/charprint/page.hpp"
#include "platform/charprint/rdprint.hpp"

namespace pedidos {

// "Formato Página", by its index in the dialog's radio group.
enum class FormatoPagina { Continuo = 0, UmPorPagina = 1, DoisPorPagina = 2 };

struct ItemMatricial {
    std::string codigo;     // CODIGO_PRODUTO
    std::string descricao;  // NOME
    std::string unidade;    // TIPO_UNIDADE_MEDIDA_PRODUTO
    double quantidade = 0;
    double valor_unitario = 0;
};

// What the printout reads of one order (Q_Pedidos) and its items
// (Q_ItemPedido), as the fields' texts.
struct PedidoMatricial {
    std::string numero_pedido;
    std::string data_emissao;
    std::string codigo_cliente;
    std::string nome_cliente;
    std::string vendedor;         // NOME_FANTASIA_REPRESENTANTE
    std::string endereco_numero;  // CLIENTE_ENDERECO_NUMERO
    std::string bairro;
    std::string cidade;
    std::string uf;
    std::string fone;
    std::string condicao_pagamento;  // DESCRICAO_CONDICAO_PAGAMENTO
    std::string especie_cobranca;    // ESPECIE_COBRANCA
    int qtde_decimal = 0;            // QTDE_DECIMAL of the order's items
    std::vector<ItemMatricial> itens;
};

// The geometry of the printout's component: 33 lines a sheet for one order
// a page, 66 for two (Contínuo keeps the 33; the dialog refuses it).
charprint::Geometria GeometriaMatricial(FormatoPagina formato);

// Prints one order below row inicio, on the component's current page and
// the sheets its items run onto.
void ImprimePedidoMatricial(charprint::TRDprint& RDprint1, int inicio, const PedidoMatricial& pedido);

// The page loop: the orders in their order, one a sheet with "Um por
// Página", else two a sheet (the second from row 35). No blank sheet follows
// the last order.
void ImprimePedidosMatricial(charprint::TRDprint& RDprint1, FormatoPagina formato,
                             const std::vector<PedidoMatricial>& pedidos);

// Unit prices with two to three decimals, or four to five when some price of
// the order has three or more.
std::string FormatoUnitarioMatricial(int qtde_decimal);

}  // namespace pedidos
