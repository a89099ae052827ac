#pragma once
// A small company of orders to print, and the print dialog opened as the
// order list opens it, run by ERP user IMPRIME (sees every order without a
// sales team; of team 1 only those he typed).
//
// Company 1 charges IPI (the configuration recovers it) and names customers
// by their company name; company 2 charges no IPI, names customers by their
// trade name and prints with model "B". Customer 300 (SP, region 10) has the ICMS row of
// category 1 for SP (12 %); customer 301 is in PR but of region 11, so the
// rates of an order of region 10 find no row for him. Products: P1 kilograms
// (IPI 5 %), P2 boxes of 10 kg net / 11 kg gross (IPI 5 %), P3 a carcass by
// the piece ("CCO") weighed in kilograms, P4 of an ICMS group without rates.
//
//  order number company customer freight      items (product, kind, quantity, price)
//  201   5001   1       300      C 10,00      P1 P 2,5 × 4,90;  P2 U 1 × 7,75
//  202   5002   1       301      F            P3 U 0,5 × 0,50;  P4 P 1 × 7,125   (price table in USD; two invoices)
//  203   5003   1       300      C 50,00      P1 P 0 × 3
//  204   5004   2       300      C 0          P1 P 1 × 2
//  205   5005   1       300      -            (team 1, typed by OUTRO: not IMPRIME's)
//  206   5006   1       300      -            P2 U 2 × 1,2345 (team 1, typed by IMPRIME)
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "sales/orders/sql_impressao_pedidos.hpp"
#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"
#include "support/pg_test_env.hpp"
#include "tests/sales/orders/sessao_do_usuario.hpp"

namespace impressaopedidos {

inline constexpr const char* kUsuario = "IMPRIME";

// A 120 × 40 PNG: the company's logo.
inline constexpr const char* kLogo =
    "iVBORw0KGgoAAAANSUhEUgAAAHgAAAAoCAIAAAC6iKlyAAAAfUlEQVR42u3asQ3AIAwEQIagziTMyUzZKnSIAtHEiiL5Xi6/us6WyyOfpCAADVpeQvd6zblb287a0T/3QYMGDS4SGlBsHzRo0OBAgwYNGnQOaEA2Q9D6oEGDBgcatL57tM0QNDjQoPVBgwYNzj3aZqgPGnRuaPHxD1pA/yoDxpxrZbuYNdAAAAAASUVORK5CYII=";

inline void CarregaCenario() {
    testsupport::database().exec(std::string(R"SQL(
INSERT INTO zavro.config_zavro (recupera_ipi, codigo_pais_empresa, calculo_faturamento) VALUES ('1', 1058, 'METODO_C');
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, tipo_nome_cliente, cgc, incide_ipi, logotipo) VALUES
  (1, 'FRIGORIFICO SERRA AZUL LTDA', 'R', '11222333000144', 1, decode(')SQL") + kLogo + R"SQL(', 'base64')),
  (2, 'FRIGORIFICO SERRA NORTE LTDA', 'F', '55666777000188', 0, NULL);
INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('IMPRIME', 1), ('IMPRIME', 2);
INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido, modelo_impressao_pedido) VALUES
  (1, 'R', NULL), (2, 'R', 'B');
INSERT INTO zavro_rh.funcionario (username, visualizar_pedidos, visualiza_pedidos_usuario, cancelar_pedido,
                                  permite_liberar_preco_venda) VALUES ('IMPRIME', 1, 0, 0, 0);
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'NORMAL');
INSERT INTO zavro_fin.cidade (id_cidade, descricao, uf) VALUES (1, 'SÃO PAULO', 'SP'), (2, 'LONDRINA', 'PR');
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, id_cidade, cep) VALUES
  (70, 7000, 'REPRESENTANTE SETE', 'SETE', '70', NULL, NULL),
  (91, 9100, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', '99888777000166', 1, '01001-000'),
  (92, 9200, 'SUPERMERCADOS BOA COMPRA DO VALE LTDA', 'BOA COMPRA', '12345678000190', 2, '86010-000');
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade) VALUES (7, 70);
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, sequencial_situacao_cliente,
                               uf, sequencial_regiao_venda, endereco, numero, bairro, fone) VALUES
  (300, 91, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', 1, 'SP', 10, 'RUA DAS FLORES', '120', 'CENTRO',
   '(11) 3333-4444'),
  (301, 92, 'SUPERMERCADOS BOA COMPRA DO VALE LTDA', 'BOA COMPRA', 1, 'PR', 11, 'AV. BRASIL', '9', 'JARDIM', NULL);
INSERT INTO zavro_fin.indice (codigo_indice, descricao, simbolo) VALUES (2, 'DOLAR', 'USD');
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida,
                                    codigo_indice) VALUES (1, 11, 'TABELA GERAL', 0, NULL), (2, 12, 'TABELA DOLAR', 0, 2);
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
VALUES (1, 28, '28 DIAS');
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA');
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (3, 'BOLETO');
INSERT INTO zavro_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (10, 'REGIAO 10'), (11, 'REGIAO 11');
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (1, 101, 'EQUIPE 101');
INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username, visualiza_pedido_equipe) VALUES (1, 'IMPRIME', 0);
INSERT INTO zavro_mat.estado (uf, codigo_regiao_uf) VALUES ('SP', 1), ('PR', 2);
INSERT INTO zavro_ven.item_grupo_icms (sequencial_grupo_icms, sequencial_categoria_pedido, destino, aliquota) VALUES
  (1, 1, '1', 12), (1, 1, '2', 7);
INSERT INTO zavro_fis.classificacao_fiscal (sequencial_classificacao_fiscal, descricao, aliquota_ipi) VALUES
  (1, '0201.30.00', 5);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido, peso_bruto, quantidade_embalagem, sequencial_grupo_icms,
                               sequencial_classificacao_fiscal, tipo_classificacao) VALUES
  (1, 'P1', 'ALCATRA KG', 'KG', 'KG', 1, 1.05, 1, 1, 1, NULL),
  (2, 'P2', 'CAIXA PICANHA', 'CX', 'CX', 10, 11, 2, 1, 1, NULL),
  (3, 'P3', 'CARCACA', 'PC', 'KG', 0.5, 0.6, 1, 1, NULL, 'CCO'),
  (4, 'P4', 'MIUDOS BOVINOS', 'KG', 'KG', 1, 1, 1, 2, NULL, NULL);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    data_entrega, data_faturamento, codigo_cliente, codigo_representante, sequencial_regiao_venda,
    sequencial_categoria_pedido, id_equipe_venda, usuario_digitacao, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra, tipo_frete, valor_frete,
    observacao_pedido, observacao, observacao_nota)
SELECT s, n, e, 'E', 1, em::timestamp, em::timestamp + interval '2 days', NULL, cli, 7, 10, 1, eq, usr, tab, 1, 3, 'H',
       fr, vf, op, oe, ofat
  FROM (VALUES
    (201, 5001, 1, '2026-03-10', 300, NULL, 'ANA', 1, 'C', 10.00, 'ENTREGAR PELA MANHA', '  ', 'NF COM PEDIDO'),
    (202, 5002, 1, '2026-03-11', 301, NULL, 'ANA', 2, 'F', NULL, NULL, 'DOCA 3', NULL),
    (203, 5003, 1, '2026-03-12', 300, NULL, 'ANA', 1, 'C', 50.00, NULL, NULL, NULL),
    (204, 5004, 2, '2026-03-12', 300, NULL, 'ANA', 1, 'C', 0, NULL, NULL, NULL),
    (205, 5005, 1, '2026-03-12', 300, 1, 'OUTRO', 1, NULL, NULL, NULL, NULL, NULL),
    (206, 5006, 1, '2026-03-12', 300, 1, 'IMPRIME', 1, NULL, NULL, NULL, NULL, NULL)
  ) AS v(s, n, e, em, cli, eq, usr, tab, fr, vf, op, oe, ofat);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   expedido, quantidade, valor_unitario, quantidade_original, quantidade_peso_bruto)
VALUES (1, 201, 1, 'P', 0, 2.5, 4.90, 2.5, 2.6), (2, 201, 2, 'U', 0, 1, 7.75, 1, NULL),
       (3, 202, 3, 'U', 0, 0.5, 0.50, 0.5, NULL), (4, 202, 4, 'P', 0, 1, 7.125, 1, NULL),
       (5, 203, 1, 'P', 0, 0, 3, 0, NULL),
       (6, 204, 1, 'P', 0, 1, 2, 1, 1.1),
       (7, 206, 2, 'U', 0, 2, 1.2345, 2, NULL);
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, nr_nf, serie, especie, situacao_nf) VALUES
  (1, 202, 100, '1', 'NF', 'C'), (2, 202, 101, '1', 'NF', 'I');
)SQL");
}

// The library's data module on a session of IMPRIME with company empresa
// current, for the whole test.
class ImpressaoPedidosDb : public ::testing::Test {
protected:
    void SetUp() override {
        CarregaCenario();
        sessao_.AbreModulo(kUsuario);
    }
    void TearDown() override { sessao_.Fecha(); }

    // The session's current company.
    void Empresa(double empresa) { sessao_.Modulo().SetEmpresa(empresa); }

    // Key 2 and the marker of Q_Pedidos as the list hands them over.
    static void EntregaPedidos(pedidos::TF_DigitacaoPedidoParametroRelatorio& dialogo,
                               const std::vector<double>& pedidos) {
        U_ZAVRO::LimpaClausulaIn(2);
        std::vector<rtl::Variant> chaves(pedidos.begin(), pedidos.end());
        U_ZAVRO::InsereClausulaIn(2, chaves);
        U_ZAVRO::SubstituiTextoSQL(dialogo.Q_Pedidos, pedidos::sql_impressao_pedidos::FILTRO,
                                   pedidos::sql_impressao_pedidos::FiltroPedidosDaChave2);
    }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }

private:
    testespedidos::SessaoDaBiblioteca sessao_;
};

// A stand-in for the spooler's lp: keeps every document it is given in its
// folder (impresso-N.pdf) and logs its arguments; "recusa" makes it refuse.
inline std::filesystem::path SpoolerDeTeste(const std::filesystem::path& pasta, bool recusa = false) {
    std::filesystem::create_directories(pasta);
    const std::filesystem::path lp = pasta / "lp";
    std::ofstream script(lp);
    if (recusa) {
        script << "#!/bin/sh\necho 'lp: impressora fora de linha' >&2\nexit 1\n";
    } else {
        script << "#!/bin/sh\nfor ultimo; do :; done\n"
               << "n=$(ls '" << pasta.string() << "' | grep -c '^impresso-')\n"
               << "cp \"$ultimo\" '" << pasta.string() << "/impresso-'$n'.pdf'\n"
               << "echo \"$@\" >> '" << pasta.string() << "/lp.log'\n";
    }
    script.close();
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    return lp;
}

}  // namespace impressaopedidos
