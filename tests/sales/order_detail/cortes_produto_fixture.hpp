#pragma once
// Company 1 cuts items (corte_automatico_pedido 1). Order 501 has a weight
// item 1 (12.5 kg of product 1 "P1", 2.5 kg a box on average, at 20 a kg)
// and a unit item 2 (3 units of product 2 "10" PICANHA, 2 kg on average, at
// 18 a unit). Order 502 (number 502) is the same customer's; order 503
// (number 503) another customer's. Product 1 (material 1) has 10 boxes and
// 25 kg available today, product 2 (material 2) 4 boxes and 8 kg, product 3
// "2" (material 3) a balance of nothing; product 4 (material 4) no balance
// at all.
#include <string>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "sales/order_detail/limites_valor_pendente.hpp"
#include "sales/order_detail/u_digitacao_pedido_corte_produto.hpp"
#include "sales/order_detail/u_digitacao_pedido_lista_cortes_produtos.hpp"

namespace detalhepedido {

inline void CarregaCortes() {
    testsupport::database().exec(R"SQL(
UPDATE zavro_ven.parametros SET corte_automatico_pedido = 1;
UPDATE zavro_ven.produto SET codigo_material = 1 WHERE sequencial_produto = 1;
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido,
                               codigo_material)
VALUES (2, '10', 'PICANHA', 'UN', 2, 2), (3, '2', 'ALCATRA', 'KG', 1, 3), (4, '30', 'COSTELA', 'KG', 1, 4);
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) VALUES (1, 1);
INSERT INTO zavro_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, sequencial_produto, data, quantidade, peso)
VALUES (1, 1, 1, date_trunc('day', localtimestamp(0)) - interval '1 day', 10, 25),
       (1, 1, 2, date_trunc('day', localtimestamp(0)) - interval '1 day', 4, 8),
       (1, 1, 3, date_trunc('day', localtimestamp(0)) - interval '1 day', 0, 0);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido)
VALUES (502, 502, 1, 'A', 0, '2026-03-02', 300, 7, 10, 1), (503, 503, 1, 'A', 0, '2026-03-02', 399, 7, 10, 1);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   expedido, quantidade, quantidade_original, valor_unitario, valor_unitario_tabela,
                                   peso_medio_estoque, modo_embarque)
VALUES (1, 501, 1, 'P', 0, 12.5, 12.5, 20, 21, 2.5, 'B'), (2, 501, 2, 'U', 0, 3, 3, 18, 19, 2, 'B');
SELECT setval('zavro_ven.sq_item_pedido', 9000);
)SQL");
}

// A cut item: `quantidade_corte` cut off item `item` of order `pedido`.
inline std::string ItemCortado(int item, int pedido, int produto, const char* tipo, const std::string& corte,
                               const std::string& peso_medio, const std::string& valor,
                               const std::string& extra_colunas = "", const std::string& extra_valores = "") {
    return "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
           "tipo_unidade_medida, quantidade, quantidade_original, quantidade_corte, quantidade_resgatada, "
           "peso_medio_estoque, valor_unitario, valor_unitario_tabela, modo_embarque, data_corte, usuario_corte, "
           "justificativa_corte" +
           extra_colunas + ") VALUES (" + std::to_string(item) + ", " + std::to_string(pedido) + ", " +
           std::to_string(produto) + ", '" + tipo + "', 0, " + corte + ", " + corte + ", 0, " + peso_medio + ", " +
           valor + ", " + valor + ", 'L', '2026-03-03 08:00', 'OUTRO', 'SEM ESTOQUE'" + extra_valores + ");";
}

// The limit answers of a test, the standing ones given back when it ends.
class LimitesDeTeste {
public:
    LimitesDeTeste() : antes_(pedidos::RespostasLimites()) {}
    ~LimitesDeTeste() { pedidos::RespostasLimites() = antes_; }
    LimitesDeTeste(const LimitesDeTeste&) = delete;
    LimitesDeTeste& operator=(const LimitesDeTeste&) = delete;

private:
    pedidos::LimitesDetalhe antes_;
};

}  // namespace detalhepedido
