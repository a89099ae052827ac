#pragma once
// A small ERP database for the per-order documents printed through the
// loaded library, and the host's road around one export: company 1 with
// inspection number 1234, customer 10, load list 1, order 100 invoiced on
// invoice 4711 of 5 March 2026 with `itens` products ("CORTE CONGELADO 01"
// ..., each 1.234,500 kg in 50 boxes), each product's lot under 1234 (4001,
// 4002, ...) and, for the first product, a lot of another service (4999);
// order 300 of the same company invoiced nothing.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "host/formulario_certificado.hpp"
#include "platform/charprint/job.hpp"
#include "platform/data/database.hpp"
#include "tests/deliverables/biblioteca_carregada.hpp"

namespace teste_por_pedido {

using certificados::TF_CertificadoInspecao;
using teste_bibliotecas::Biblioteca;
using teste_bibliotecas::BibliotecaTest;
using teste_bibliotecas::ErroDe;
using teste_bibliotecas::FnImpressao;

constexpr int kNumeroDocumento = 4521;

struct Cenario {
    int itens = 3;
    bool comestivel = true;
    std::string observacao{};  // the order's certificate observation ("" none)
    int imprime_dados = 0;     // the company's IMPRIME_DADOS_CERTIFICADO (0: no parameters row)
};

class PorPedidoBibliotecaTest : public BibliotecaTest {
protected:
    void Prepara(const Cenario& c) {
        using testsupport::quote_literal;
        auto& db = testsupport::database();
        db.exec(R"SQL(
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, cidade, uf, sif)
              VALUES (1, 'CALBRIO EMBARCADORA', 'CALBRIO REMETENTE', 'CHAPECÓ', 'SC', '1234');
            INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
              VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP');
            INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, placa_carreta, numero_lacre, local_expedicao)
              VALUES (1, 1, 'ABC1D23', 'XYZ9K87', 'L-778899', 'CHAPECO - SC');
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, nr_nf, data_emissao, marca)
              VALUES (500, 100, 1, 10, 1, 4711, '2026-03-05', 'CALBRIO');
            INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
              VALUES (300, 1, 10, 1);
        )SQL");
        if (c.imprime_dados != 0)
            db.exec("INSERT INTO zavro_ven.parametros (codigo_empresa, imprime_dados_certificado) VALUES (1, " +
                    std::to_string(c.imprime_dados) + ")");
        db.exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
                " observacao_certificado) VALUES (100, 1, 10, 1, " +
                (c.observacao.empty() ? std::string("NULL") : quote_literal(c.observacao)) + ")");
        const std::string n = std::to_string(c.itens);
        db.exec("INSERT INTO zavro_ven.produto (sequencial_produto, descricao, descricao_certificado, especie_volume,"
                " comestivel) SELECT 1000 + i, 'CORTE', 'CORTE CONGELADO ' || lpad(i::text, 2, '0'), 'CAIXA', " +
                std::string(c.comestivel ? "1" : "0") + " FROM generate_series(1, " + n + ") i;"
                "INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)"
                " SELECT 500, 1000 + i, 1234.5, 50 FROM generate_series(1, " + n + ") i;"
                "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
                " SELECT 2000 + i, 100, 1000 + i FROM generate_series(1, " + n + ") i;"
                "INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)"
                " SELECT 2000 + i, 2000 + i FROM generate_series(1, " + n + ") i;"
                "INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)"
                " SELECT 4000 + i, 2000 + i, '1234' FROM generate_series(1, " + n + ") i");
        db.exec("INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento,"
                " numero_documento) VALUES (4999, 2001, '999', 'X', 7)");
    }

    // What the host does around a guide export: the orders into key 0, its
    // form prepared with the document kind "Guia de Trânsito", what the user
    // typed, the job open, the export called with the address of its
    // variable, the job closed. Returns the exception text ("" none).
    std::string Imprime(const std::string& exportacao, const std::vector<double>& pedidos,
                        const std::function<void(TF_CertificadoInspecao&)>& usuario = {}) {
        Biblioteca biblioteca(teste_bibliotecas::kDovrantis);
        biblioteca.DBSync(Conexao());
        data::TDatabase banco("Data_Base");
        banco.SetHandle(Conexao());
        charprint::Trabalho trabalho;
        auto* form = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho);
        std::string erro = ErroDe([&] {
            const double empresa = host::PreencheClausulaIn(pedidos);
            host::PreparaCertificado(*form, {.empresa = empresa,
                                             .numero_documento = kNumeroDocumento,
                                             .quantidade_pedidos = static_cast<int>(pedidos.size())});
            form->AdrockRadioGroup1->SetItemIndex(0);
            if (usuario) usuario(*form);
            trabalho.Abrir(exportacao);
            void* variavel_do_host = form;
            biblioteca.Rotina<FnImpressao>(exportacao)(&variavel_do_host);
        });
        if (trabalho.aberto()) impressao_ = trabalho.Fechar();
        form->Free();
        biblioteca.LibExit();
        return erro;
    }

    std::string Lote(int id) {
        return Sql("SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')"
                   " FROM zavro_pcp.lote_entrada WHERE id_lote_entrada = " + std::to_string(id))
            .at(0)
            .value_or("?");
    }

    charprint::Impressao impressao_;
};

}  // namespace teste_por_pedido
