#pragma once
// Stock to reserve for item 70 of order 501.

namespace detalhepedido {

// Pallets 11 (6 boxes), 12 (7) and 13 (2) of P1 in a sales chamber,
// produced on successive days; pallet 14 in a chamber not for sale. Box
// numbers are 1000 + the lot.
constexpr const char* kPalletsDeP1 = R"SQL(
INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) VALUES (1, 1);
INSERT INTO zavro_mat.camara (id_camara, codigo_camara, descricao, nao_disponivel_venda) VALUES
  (1, 1, 'CAMARA FRIA', 0), (2, 2, 'QUARENTENA', 1);
INSERT INTO zavro_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado)
VALUES (1, 'RUA A', 1, 1), (2, 'RUA B', 2, 1);
INSERT INTO zavro_pcp.pallet (id_pallet, id_endereco_almoxarifado, situacao) VALUES
  (11, 1, 'C'), (12, 1, 'C'), (13, 1, 'I'), (14, 2, 'C');
INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_pallet, numero_caixa, principal,
                                    expedido, cancelado, data_producao, quantidade)
SELECT g, 1, p.id_pallet, 1000 + g, 1, 0, 0, p.dia, 1
  FROM generate_series(1, 16) g
  CROSS JOIN LATERAL (SELECT CASE WHEN g <= 6 THEN 11 WHEN g <= 13 THEN 12 WHEN g <= 15 THEN 13 ELSE 14 END
                             AS id_pallet) x
  CROSS JOIN LATERAL (SELECT x.id_pallet AS id_pallet,
                             timestamp '2026-01-01' + (x.id_pallet - 11) * interval '1 day' AS dia) p;
)SQL";

}  // namespace detalhepedido
