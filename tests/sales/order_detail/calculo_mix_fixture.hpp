#pragma once
// Order 501 under a price table that prices by the order's negotiated total
// quantity, for the mix recalculation's tests.

namespace detalhepedido {

// Table 2 prices products 3 (50 less 1 up to 5 units, less 3 above) and 2
// (20 less 1, then less 2) by the order's total; it does not list product 1.
// The order's items total 4 + 3 + 1 = 8 units: 47 and 18 are the minimum
// prices of 8, 49 and 19 those the table gives with no quantity.
inline constexpr const char* kMix = R"SQL(
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido)
VALUES (2, 'P2', 'DOIS', 'KG', 1), (3, 'P3', 'TRES', 'KG', 1);
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida,
                                    tipo_qtde_negociada, tipo_preco)
VALUES (2, 2, 'MIX', 1, 'P', 'UN');
INSERT INTO zavro_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) VALUES (2, 7);
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto, permite_desconto,
                                  faixa1, faixa2, vlr_desconto_faixa, vlr_desconto_faixa2)
VALUES (2, 3, 50, 0, 0, 5, 1000, -1, -3), (2, 2, 20, 0, 0, 5, 1000, -1, -2);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, quantidade_original, valor_unitario)
VALUES (1, 501, 3, 'U', 0, 4, 4, 60), (2, 501, 2, 'U', 0, 3, 3, 25), (3, 501, 1, 'U', 0, 1, 1, 11);
UPDATE zavro_ven.pedido SET sequencial_tabela_preco = 2 WHERE sequencial_pedido = 501;
)SQL";

}  // namespace detalhepedido
