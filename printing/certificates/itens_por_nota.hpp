#pragma once
// The items of the certificates printed per invoice: one row per product of
// an invoice of the orders in key 0 of CLAUSULA_IN, ordered by invoice and
// product code, and the orders chosen on the form that key 0 can be
// refilled with.
#include <string>

#include "platform/data/query.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

struct OpcoesItensPorNota {
    // Each row also carries its order's certificate observation
    // (OBSERVACAO_CERTIFICADO) and its invoice's row count (QTDE_ITEM_NOTA).
    bool observacao_do_pedido = false;
    // One row per product, order and composition over all the orders'
    // invoices, ordered by product code: NOTAS is the lowest invoice number
    // of the whole result, or the lowest, " a " and the highest, and SIF
    // the company's (the Pellardo transit guide's statement).
    bool por_produto = false;
};

// The statement. Its values are parameters: :CHAVE (the key of CLAUSULA_IN)
// and :SITUACAO_GERADA, :SITUACAO_IMPRESSA (the invoice situations printed).
//
// A row's description is its product's certificate composition's, else the
// product's certificate description, else its billing description; its
// quantity is multiplied by the composition's factor and its weight taken
// at the composition's percentage when these are not 0. CONSIGNATARIO,
// DESTINO and ENDERECO_DESTINO are "DIVERSOS" when the row covers several.
std::string SqlItensPorNota(const OpcoesItensPorNota& opcoes);

// Closes `itens`, gives it the statement for key 0 and the generated and
// printed invoices ("G", "I"), and opens it.
void AbreItensPorNota(data::TQuery& itens, const OpcoesItensPorNota& opcoes);

// Key 0 of CLAUSULA_IN emptied, then given SEQUENCIAL_PEDIDO of every row
// selected in DBGrid2, in the order they were selected; nothing selected
// leaves it empty. Q_Pedidos goes back to the row it stood on.
void PedidosSelecionadosNaChaveZero(TF_CertificadoInspecao& form);

}  // namespace certificados
