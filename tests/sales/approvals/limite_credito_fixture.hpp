/*
 * Seeds the credit scenario, then builds the global objects the forms work with, and takes them
 * down in reverse order. SetUp writes the rows through the test database, opens a second session
 * as kUsuario, hands that session to the library module and creates the shared lookup form last.
 * Tests add requests with Solicitacao, which goes through the test database and not through the
 * user's session. sessao_ must outlive modulo_, which is given its raw handle.
 */
#pragma once
// The credit-limit requests' scenario: the library's module on a session of
// an ERP user allowed to request credit in company 1, where credit analysis
// is in use; a store chain (head office 10 and store 11) and a person (20),
// with limits, open receivables and orders; the shared lookup dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/host/datamodule_library.hpp"
#include "platform/forms/application.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace limitecredito {

// Must match the user name written out in kCenario's permission row, since that text is not built
// from this constant.
inline constexpr const char* kUsuario = "LIMITE_CREDITO_USR";

// Client 11's balance comes out of these rows: limit 20000, less the open receivable of 3000, less
// order 500 at 100 x 25 = 2500, leaves 14500. Receivable 2 has a settlement date and orders 501
// (C) and 502 (F) do not count, so counting one of them by mistake changes the figure. Store 11 is
// tied to head office 10 by cgc_matriz, which repeats the head office's cgc.
inline constexpr const char* kCenario = R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, cgc) VALUES (1, '11222333000181');
INSERT INTO zavro_ven.parametros (codigo_empresa, ativar_controle_anali_credito) VALUES (1, 1);
INSERT INTO zavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)
  VALUES (1, 'LIMITE_CREDITO_USR', 1);
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'LIBERADO PARA VENDA');
INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, cgc_matriz, razao_social, nome_fantazia, tipo_pessoa,
                               limite_credito, limite_pedido, sequencial_situacao_cliente) VALUES
  (10, '11111111000191', NULL, 'SUPERMERCADOS BOA COMPRA LTDA', 'BOA COMPRA MATRIZ', 'J', 50000, 8000, 1),
  (11, '11111111000272', '11111111000191', 'BOA COMPRA CENTRO LTDA', 'BOA COMPRA CENTRO', 'J', 20000, 0, 1),
  (20, '12345678909', NULL, 'JOSÉ DA SILVA', 'ZÉ DO AÇOUGUE', 'F', 5000, 1000, NULL);
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor, data_baixa) VALUES
  (1, 11, 3000, NULL), (2, 11, 1000, '2026-01-05'), (3, 20, 250.5, NULL);
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_unidade_medida, peso_liquido) VALUES (1, 'KG', 1);
INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_cliente, codigo_empresa, situacao) VALUES
  (500, 11, 1, 'E'), (501, 11, 1, 'C'), (502, 11, 1, 'F');
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
                                   tipo_unidade_medida, quantidade, valor_unitario, expedido) VALUES
  (1, 500, 1, 'P', 100, 25, 0), (2, 501, 1, 'P', 10, 99, 0), (3, 502, 1, 'P', 10, 99, 0);
)SQL";

class LimiteCreditoDb : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::database().exec(kCenario);
        sessao_ = testcore::ConectaPapel(kUsuario);
        ASSERT_TRUE(sessao_);
        modulo_ = new biblioteca::TDataModule_Library(nullptr);
        biblioteca::DataModule_Library = modulo_;
        // The module gets the bare pointer; sessao_ keeps ownership of the connection.
        modulo_->Database1.SetHandle(sessao_.get());
        modulo_->SetEmpresa(1);
        formularios::F_PesquisaGlobal5 = forms::Create<formularios::TF_PesquisaGlobal5>(&forms::Application());
    }
    // This also runs when SetUp stopped at its assertion, so the form and the module may still be
    // null. The form goes first, then the module, and the session closes last.
    void TearDown() override {
        if (formularios::F_PesquisaGlobal5) formularios::F_PesquisaGlobal5->Free();
        formularios::F_PesquisaGlobal5 = nullptr;
        biblioteca::DataModule_Library = nullptr;
        if (modulo_) modulo_->Free();
        modulo_ = nullptr;
        sessao_.reset();
    }

    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }
    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }

    // A request written as the credit analysis leaves it.
    static void Solicitacao(int id, int cliente, const std::string& data, const std::string& situacao,
                            const std::string& origem = "MA", const std::string& valor = "1000") {
        // The arguments are joined into the SQL text as they stand: valor must be a number with a
        // decimal point, and the other strings must not contain a single quote.
        Executa("INSERT INTO zavro_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario,"
                " valor_solicitado, motivo, situacao, origem) VALUES (" +
                std::to_string(id) + ", " + std::to_string(cliente) + ", '" + data + "', 'ANA', " + valor +
                ", 'AUMENTO DE COMPRAS', '" + situacao + "', '" + origem + "')");
    }

    testsupport::PgConnPtr sessao_;
    biblioteca::TDataModule_Library* modulo_ = nullptr;
};

}  // namespace limitecredito
