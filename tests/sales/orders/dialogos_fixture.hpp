#pragma once
// What the tests of the order list's small dialogs (cancel, move, balance,
// load-list picker) share: the library's data module on a session of an ERP
// user with its current company, the lookup dialog, the errors the event
// boundary received, and the order list itself when a dialog reads from it.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "lista_da_biblioteca.hpp"
#include "lista_pedidos_fixture.hpp"
#include "sessao_do_usuario.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "support/pg_test_env.hpp"

namespace dialogospedido {

// The order list's scenario (lista_pedidos_fixture.hpp) with what its
// dialogs read besides: a third company, LISTA_BUSCA may use all three; the
// companies' list filter ("R" by region for 1, "E" by team for 2) and the
// configuration; two products and order 111 (number 1100) of company 1,
// approved and closed, of customer 301 and representative 7, with one item
// worth 10.
inline void CarregaListaDosDialogos() {
    listapedidos::CarregaCenario();
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, tipo_nome_cliente) VALUES (3, 'EMPRESA TRES', 'R');
INSERT INTO zavro.permissao_empresa (username, codigo_empresa)
SELECT 'LISTA_BUSCA', e FROM generate_series(1, 3) e;
INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido) VALUES (1, 'R'), (2, 'E'), (3, 'R');
INSERT INTO zavro.config_zavro (gerar_romaneio_pedido, controla_numeracao_pedido, calculo_faturamento)
VALUES (1, 0, 'METODO_M');
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido)
VALUES (1, '101', 'ALCATRA', 'KG', 1), (2, '102', 'PICANHA', 'KG', 1);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido, usuario_digitacao,
    sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra)
VALUES (111, 1100, 1, 'A', 1, '2026-03-12 09:00:00', 301, 7, 10, 1, 'OUTRO', 1, 1, 1, 'H');
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, valor_unitario, quantidade_original)
VALUES (5, 111, 1, 'P', 0, 4, 2.5, 4);
)SQL");
}

class DialogosDb : public ::testing::Test {
protected:
    void TearDown() override { Sai(); }

    // The library's module on a session of this ERP user, company "empresa"
    // as the session's current one. Errors that reach the event boundary are
    // kept in erros instead of being shown.
    void Entra(const std::string& usuario, double empresa = 1) {
        sessao_.Abre(usuario, empresa);
        forms::Application().OnException = [this](forms::TObject*, const std::exception&) {
            erros.push_back(std::current_exception());
        };
    }

    void Sai() {
        forms::Application().OnException = nullptr;
        lista.reset();
        sessao_.Fecha();
    }

    // The order list as the host opens it (into F_DigitacaoPedido), on
    // server day "dia".
    pedidos::TF_DigitacaoPedido& AbreLista(rtl::TDateTime dia) {
        hoje_ = dia + 0.5;
        lista.Cria();
        lista->DataHoraServidor = [this] { return hoje_; };
        lista->Show();
        return *lista;
    }

    // The one error the event boundary received, raised again.
    void RelancaErro() {
        ASSERT_EQ(erros.size(), 1u);
        std::exception_ptr erro = erros.front();
        erros.clear();
        std::rethrow_exception(erro);
    }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    static std::string Valor(const std::string& sql) {
        const auto valores = Coluna(sql);
        return valores.empty() ? std::string("<no row>") : valores.front();
    }
    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }

    std::vector<std::exception_ptr> erros;
    testespedidos::ListaDaBiblioteca lista;

private:
    rtl::TDateTime hoje_ = 0;
    testespedidos::SessaoDaBiblioteca sessao_;
};

}  // namespace dialogospedido
