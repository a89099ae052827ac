#pragma once
// Orders each invoiced on an invoice of its own, with coded products: the
// rows the standard certificates and guides read through the host's
// queries. Every invoice line is 1.234,500 kg in 50 boxes of "CORTE
// CONGELADO 01" ... (product 1001 ..., code "0001" ...).
#include <cstdio>
#include <string>
#include <vector>

#include "support/pg_test_env.hpp"

namespace teste_por_nota {

// Products primeiro ... primeiro + itens - 1 on invoice `nota`, their
// descriptions followed by `sufixo_descricao`; a product already there is
// kept.
inline void ProdutosNaNota(int nota, int primeiro, int itens, const std::string& sufixo_descricao = "") {
    using testsupport::quote_literal;
    auto& db = testsupport::database();
    for (int i = primeiro; i < primeiro + itens; ++i) {
        char descricao[32], codigo[16];
        std::snprintf(descricao, sizeof descricao, "CORTE CONGELADO %02d", i);
        std::snprintf(codigo, sizeof codigo, "%04d", i);
        const std::string produto = std::to_string(1000 + i);
        db.exec("INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao,"
                " descricao_certificado, especie_volume, comestivel) VALUES (" + produto + ", " +
                quote_literal(codigo) + ", 'CORTE', " + quote_literal(descricao + sufixo_descricao) +
                ", 'CAIXA', 1) ON CONFLICT DO NOTHING");
        db.exec("INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso,"
                " quantidade) VALUES (" + std::to_string(nota) + ", " + produto + ", 1234.5, 50)");
    }
}

// An order and its invoice: invoice number, customer, how many products
// from which one, the order's certificate observation.
struct Pedido {
    int sequencial;
    int nota;
    int cliente;
    int itens;
    int primeiro_produto = 1;
    std::string observacao{};
};

// Company 1 "FRIGORIFICO PELLARDO SA" of CHAPECÓ - SC (sender "PELLARDO
// REMETENTE", inspection number 1234, origin establishment "UNIDADE
// CHAPECO"); customers 10 "SUPERMERCADO BOA COMPRA LTDA" of SAO PAULO - SP
// and 11 "MERCEARIA DO PORTO LTDA" of SANTOS - SP; load list 1 with vehicle
// 7 "CAMINHAO BAU REFRIGERADO", plate ABC1D23, seal L-778899, left on 5
// March 2026 at 07:45; the orders on it, each invoice issued 5 March 2026.
inline void PreparaPellardo(const std::vector<Pedido>& pedidos) {
    using testsupport::quote_literal;
    auto& db = testsupport::database();
    db.exec(R"SQL(
        INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, cidade, uf, sif, estabelecimento_origem)
          VALUES (1, 'FRIGORIFICO PELLARDO SA', 'PELLARDO REMETENTE', 'CHAPECÓ', 'SC', '1234', 'UNIDADE CHAPECO');
        INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
          VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP'), (11, 'MERCEARIA DO PORTO LTDA', 'SANTOS', 'SP');
        INSERT INTO zavro_fro.equipamento (codigo_equipamento, descricao) VALUES (7, 'CAMINHAO BAU REFRIGERADO');
        INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, placa_veiculo, numero_lacre, data_saida)
          VALUES (1, 1, 7, 'ABC1D23', 'L-778899', '2026-03-05 07:45:00');
    )SQL");
    for (const Pedido& p : pedidos) {
        const std::string pedido = std::to_string(p.sequencial), nota = std::to_string(p.nota),
                          cliente = std::to_string(p.cliente);
        db.exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
                " observacao_certificado) VALUES (" + pedido + ", 1, " + cliente + ", 1, " +
                (p.observacao.empty() ? std::string("NULL") : quote_literal(p.observacao)) + ")");
        db.exec("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa,"
                " codigo_cliente, sequencial_romaneio, nr_nf, nota_saida, serie, situacao, data_emissao)"
                " VALUES (" + nota + ", " + pedido + ", 1, " + cliente + ", 1, " + nota + ", " + nota +
                ", '1', 'I', '2026-03-05')");
        ProdutosNaNota(p.nota, p.primeiro_produto, p.itens);
    }
}

// The order numbers, as the host puts them into key 0.
inline std::vector<double> Sequenciais(const std::vector<Pedido>& pedidos) {
    std::vector<double> sequenciais;
    for (const Pedido& p : pedidos) sequenciais.push_back(p.sequencial);
    return sequenciais;
}

}  // namespace teste_por_nota
