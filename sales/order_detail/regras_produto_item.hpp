#pragma once
// The decisions of the item editor's product and quantity entry, as plain
// functions and one rule chain, so that each can be tried on its own: the
// shipping mode a new product gets, when a price is worked out again, the
// shipped-quantity check, and the product exit's checks after the price
// table (properties, representative's line, blocked material, discount,
// product line, key, price).
#include <string>

#include "platform/forms/blocks/rule_chain.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

// The shipping mode of a new product, and whether the user may change it.
struct ModoEmbarque {
    std::string modo;           // "L" by reader, "B" manual
    bool trava_escolha = false;  // the mode group is disabled
    bool operator==(const ModoEmbarque&) const = default;
};
// tipo_material: the product's material type ("S" ships by hand);
// simplificado: the company ships everything manually; exportacao_indireta:
// the indirect-export box is shown; forma_padrao: the product's default.
ModoEmbarque ModoEmbarqueNovoProduto(const std::string& tipo_material, bool simplificado, bool exportacao_indireta,
                                     const std::string& forma_padrao);

// What decides whether a unit price is worked out again.
struct SituacaoPreco {
    bool negociada_por_item = false;         // the list's vQtdeNegociadaPorItem
    bool novo = false;                       // the item is being inserted
    bool exige_qtde_auxiliar = false;        // the detail's vExigeInfQtdeAuxiliar is 1
    bool altera_preco = false;               // the table lets the user change the price
    bool condicao_desconto_acrescer = false;  // the header's CONDICAO_DESCONTO_ACRESCER is 1
    bool produto_mudou = false;              // the code differs from the stored one
    bool preco_nulo = false;                 // VALOR_UNITARIO is null
};
// On leaving the product.
bool RecalculaPrecoNaSaidaProduto(const SituacaoPreco& s);
// On leaving a quantity whose value changed.
bool RecalculaPrecoNaSaidaQuantidade(const SituacaoPreco& s);

// Whether the shipping mode may be changed: with the company's lock the
// user must be listed, else the header's own lock decides.
bool PermiteFormaExpedicao(int bloqueia_empresa, bool usuario_liberado, double bloqueia_cabecalho);

// The refusal of a quantity below the shipped amount ("" when it passes;
// re-invoicing takes any quantity).
std::string RecusaQuantidadeExpedida(double expedido, const std::string& origem, double quantidade);

// The product exit after the price-table check. Every refusal keeps the
// focus on the product field; a line not released to the representative
// also empties it.
struct SaidaProduto {
    TF_DigitacaoPedidoDetalheProduto& tela;
    std::string codigo;
};
const forms::rules::Chain<SaidaProduto>& RegrasSaidaProduto();

}  // namespace pedidos
