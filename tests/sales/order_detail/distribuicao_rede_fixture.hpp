#pragma once
// Order 501's customer 300 heads a chain (its CGC_MATRIZ is its own tax
// number) with the stores 301 "BOI GORDO CENTRO", 302 "NORTE" (its latest
// history, two rows of one day, unblocked it) and 303 "SUL" (blocked);
// 399 belongs to another chain. Order 501 is distributed and has a weight
// item 1 (12.5 kg) and a unit item 2 (3 units of 2 kg on average).
#include <string>

#include "detalhe_pedido_fixture.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhes_rede_lojas.hpp"

namespace detalhepedido {

inline void CarregaRede() {
    testsupport::database().exec(R"SQL(
UPDATE zavro_fin.cliente SET cgc = '11111111000191', cgc_matriz = '11111111000191' WHERE codigo_cliente = 300;
INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, cgc_matriz, razao_social, nome_fantazia) VALUES
  (301, '11111111000272', '11111111000191', 'BOI GORDO LOJA CENTRO LTDA', 'BOI GORDO CENTRO'),
  (302, '11111111000353', '11111111000191', 'BOI GORDO LOJA NORTE LTDA', 'NORTE'),
  (303, '11111111000434', '11111111000191', 'BOI GORDO LOJA SUL LTDA', 'SUL'),
  (399, '22222222000100', '22222222000100', 'OUTRA REDE LTDA', 'OUTRA');
INSERT INTO zavro_fin.historico_bloqueio_cliente (codigo_cliente, data, id_historico_bloqueio, tipo) VALUES
  (303, '2026-03-01', 1, 'D'), (303, '2026-03-05', 2, 'B'),
  (302, '2026-03-05', 4, 'D'), (302, '2026-03-05', 3, 'B');
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   expedido, quantidade, quantidade_original, valor_unitario, peso_medio_estoque)
VALUES (1, 501, 1, 'P', 0, 12.5, 12.5, 21.9, NULL), (2, 501, 1, 'U', 0, 3, 3, 18, 2);
UPDATE zavro_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = 501;
)SQL");
}

// A distribution row of item `item` with the store of column n given.
inline std::string LinhaDistribuicao(int id, int item, const std::string& colunas, const std::string& valores) {
    return "INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido" +
           (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(id) + ", " +
           std::to_string(item) + (valores.empty() ? "" : ", " + valores) + ");";
}

}  // namespace detalhepedido
