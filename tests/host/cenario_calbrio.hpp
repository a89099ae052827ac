#pragma once
// The ERP rows of one invoiced order of the Calbrio company, shared by the
// library's per-order prints and the host program's: company 1 "CALBRIO
// EMBARCADORA" of CHAPECÓ - SC (sender "CALBRIO REMETENTE", inspection
// number 1234), customer 10 "SUPERMERCADO BOA COMPRA LTDA" of SAO PAULO -
// SP, load list 1 (plates ABC1D23 and XYZ9K87, seal L-778899, boarding point
// "CHAPECO - SC"), and invoice 500 of order 100 (number 4711 of 5 March
// 2026, brand CALBRIO).
#include <string>
#include <vector>

#include "support/pg_test_env.hpp"

namespace teste_calbrio {

inline constexpr const char* kEmpresaClienteRomaneioENota = R"SQL(
    INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, cidade, uf, sif)
      VALUES (1, 'CALBRIO EMBARCADORA', 'CALBRIO REMETENTE', 'CHAPECÓ', 'SC', '1234');
    INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
      VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP');
    INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, placa_carreta, numero_lacre, local_expedicao)
      VALUES (1, 1, 'ABC1D23', 'XYZ9K87', 'L-778899', 'CHAPECO - SC');
    INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,
                                      sequencial_romaneio, nr_nf, data_emissao, marca)
      VALUES (500, 100, 1, 10, 1, 4711, '2026-03-05', 'CALBRIO');
)SQL";

// Order 100's `itens` products (1001 ... "CORTE CONGELADO 01" ..., edible
// as `comestivel` says) on invoice 500, each line 1.234,500 kg in 50 boxes;
// its items 2001 ... with their lot links 2001 ..., and each one's lot 4001
// ... under 1234, not yet on a document. Run once order 100 exists.
inline std::string ItensDoPedido100(int itens, bool comestivel = true) {
    const std::string n = std::to_string(itens);
    return "INSERT INTO zavro_ven.produto (sequencial_produto, descricao, descricao_certificado, especie_volume,"
           " comestivel) SELECT 1000 + i, 'CORTE', 'CORTE CONGELADO ' || lpad(i::text, 2, '0'), 'CAIXA', " +
           std::string(comestivel ? "1" : "0") + " FROM generate_series(1, " + n + ") i;"
           "INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)"
           " SELECT 500, 1000 + i, 1234.5, 50 FROM generate_series(1, " + n + ") i;"
           "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
           " SELECT 2000 + i, 100, 1000 + i FROM generate_series(1, " + n + ") i;"
           "INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)"
           " SELECT 2000 + i, 2000 + i FROM generate_series(1, " + n + ") i;"
           "INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)"
           " SELECT 4000 + i, 2000 + i, '1234' FROM generate_series(1, " + n + ") i";
}

// Order 200's two products (1001, 1002, items 2004 and 2005), their lots
// 4004 and 4005 gone out on guide 17 and certificate 41. Run once order 200
// and the products exist.
inline constexpr const char* kLotesDoPedido200 = R"SQL(
    INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
      VALUES (2004, 200, 1001), (2005, 200, 1002);
    INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)
      VALUES (2004, 2004), (2005, 2005);
    INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento, numero_documento)
      VALUES (4004, 2004, '1234', 'G', 17), (4005, 2005, '1234', 'C', 41);
)SQL";

// Company, customer, load list and invoice (kEmpresaClienteRomaneioENota),
// the orders `pedidos` of customer 10 on load list 1 (order 100 among
// them), and order 100's `itens` products with their lots.
inline void PreparaPedidos(const std::vector<int>& pedidos, int itens, bool comestivel = true) {
    auto& db = testsupport::database();
    db.exec(kEmpresaClienteRomaneioENota);
    std::string valores;
    for (int p : pedidos) valores += (valores.empty() ? "(" : ", (") + std::to_string(p) + ", 1, 10, 1)";
    db.exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)"
            " VALUES " + valores);
    db.exec(ItensDoPedido100(itens, comestivel));
}

}  // namespace teste_calbrio
