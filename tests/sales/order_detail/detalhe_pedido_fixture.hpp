#pragma once
// An orderable company for the order detail's tests, and the order list
// opened on it as an ERP user, with the detail opened from the list as the
// list's "Novo" and "Altera" open it.
//
// Company 1 sells in region 10 (and 11), team 101 (id 1). Customer 300 is
// entity 9100, representative 7 is entity 7000 and representative 8 entity
// 8000: a rule that takes the number shown in the customer or representative
// field for the customer's or representative's own code picks nothing.
// Every entity is active. Price table 1, payment terms 1, payment kinds 1
// (BOLETO, allowed to representative 7) and 2 (CARTAO, type "CT", allowed
// to nobody), category 1 (active).
//
// Users: DETALHE_GERENTE (no entity: not a representative),
// DETALHE_VENDEDOR (entity 7000: representative 7, kind "V"),
// DETALHE_SUPERVISOR (entity 8000: representative 8, kind "S").
//
// Order 501 (number 501) is open: emitted Friday 2026-03-06, customer 300,
// representative 7, region 10, no delivery date, registry "H". The server's
// day is Tuesday 2026-03-10 10:00.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "support/pg_test_env.hpp"
#include "tests/sales/orders/lista_da_biblioteca.hpp"
#include "tests/sales/orders/sessao_do_usuario.hpp"

namespace detalhepedido {

inline constexpr const char* kGerente = "DETALHE_GERENTE";
inline constexpr const char* kVendedor = "DETALHE_VENDEDOR";
inline constexpr const char* kSupervisor = "DETALHE_SUPERVISOR";

inline void CarregaCadastroComercial();

inline void CarregaEmpresa() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, tipo_nome_cliente) VALUES (1, 'EMPRESA UM', 'R');
INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido, filtro_categoria_pedido, frete_padrao)
VALUES (1, 'R', 0, 1);
INSERT INTO zavro.config_zavro (gerar_romaneio_pedido, controla_numeracao_pedido, calculo_faturamento)
VALUES (0, 1, 'METODO_M');
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'NORMAL');
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj) VALUES
  (70, 7000, 'REPRESENTANTE SETE', 'SETE', '70'), (80, 8000, 'REPRESENTANTE OITO', 'OITO', '80'),
  (91, 9100, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', '11111111000191');
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade, tipo_agente, venda_padrao) VALUES
  (7, 70, 'V', 'N'), (8, 80, 'S', 'T');
INSERT INTO zavro_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, sequencial_situacao_cliente,
                               uf, endereco, numero, bairro, cidade, cep)
VALUES (300, 91, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', 1, 'SP', 'RUA DAS FLORES', 10, 'CENTRO',
        'SAO PAULO', '01000000');
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida)
VALUES (1, 1, 'TABELA', 0);
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
VALUES (1, 1, 'A VISTA');
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA');
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'BOLETO', 'CO'),
  (2, 'CARTAO', 'CT');
INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7, 1);
INSERT INTO zavro_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (10, 'REGIAO 10'), (11, 'REGIAO 11');
INSERT INTO zavro_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (1, 101, 'EQUIPE 101');
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido)
VALUES (1, 'P1', 'PRODUTO UM', 'KG', 1);
INSERT INTO zavro_rh.funcionario (username, id_entidade, visualizar_pedidos, visualiza_pedidos_usuario,
                                  cancelar_pedido, alterar_pedidos) VALUES
  ('DETALHE_GERENTE', NULL, 1, 0, 1, 1), ('DETALHE_VENDEDOR', 70, 1, 0, 1, 1),
  ('DETALHE_SUPERVISOR', 80, 1, 0, 1, 1);
INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES
  ('DETALHE_GERENTE', 1), ('DETALHE_VENDEDOR', 1), ('DETALHE_SUPERVISOR', 1);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido, usuario_digitacao,
    sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra)
VALUES (501, 501, 1, 'A', 0, '2026-03-06 00:00:00', 300, 7, 10, 1, 'DETALHE_GERENTE', 1, 1, 1, 'H');
SELECT setval('zavro_ven.sq_pedido', 5000);
UPDATE zavro_ven.entidade SET ativa = 1;
UPDATE zavro_ven.categoria_pedido SET ativa = 1;
)SQL");
    CarregaCadastroComercial();
}

// What makes order 501 (and a new order of customer 300 with representative
// 7 or 8) pass the header's validation on a save: the postal data of the
// customer and its entity, active parties, the customer served by both
// representatives, price table 1 ("UN", of both representatives), payment
// terms 1 authorised to the customer's situation with one instalment (30
// days), both representatives in regions 10 and 11, the users not held to
// their own regions, and category 1 active and allowed to both
// representatives in any company.
inline void CarregaCadastroComercial() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fin.cidade (id_cidade, descricao, codigo_municipio_ibge) VALUES (1, 'SAO PAULO', 3550308);
INSERT INTO zavro_fin.cep (cep, codigo_cidade) VALUES ('01000000', 1);
UPDATE zavro_ven.entidade SET ativa = 1;
UPDATE zavro_ven.entidade SET cep = '01000000' WHERE id_entidade = 91;
INSERT INTO zavro_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (300, 7), (300, 8);
UPDATE zavro_ven.tabela_preco SET tipo_preco = 'UN' WHERE sequencial_tabela_preco = 1;
INSERT INTO zavro_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) VALUES (1, 7), (1, 8);
INSERT INTO zavro_fin.condicao_situacao (sequencial_condicao_pagamento, sequencial_situacao_cliente) VALUES (1, 1);
INSERT INTO zavro_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (1, 1, 30);
INSERT INTO zavro_fin.regiao_representante (codigo_representante, sequencial_regiao_venda) VALUES
  (7, 10), (7, 11), (8, 10), (8, 11);
UPDATE zavro_rh.funcionario SET visualizar_regioes = 1;
UPDATE zavro_ven.categoria_pedido SET ativa = 1, permissao_empresa = 0 WHERE sequencial_categoria_pedido = 1;
INSERT INTO zavro_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante) VALUES
  (1, 7), (1, 8);
)SQL");
}

class DetalhePedidoDb : public ::testing::Test {
protected:
    void SetUp() override { CarregaEmpresa(); }
    void TearDown() override { Sai(); }

    void Sai() {
        lista.reset();
        sessao_.Fecha();
    }

    // The library on a session of this ERP user, company 1 current.
    void Entra(const std::string& usuario = kGerente) { sessao_.Abre(usuario); }

    // The list as the host opens it, on the server day, listing order 501.
    pedidos::TF_DigitacaoPedido& Abre(forms::testing::ScriptedUser& user) {
        lista.Cria();
        lista->DataHoraServidor = [this] { return agora; };
        lista->Show();
        user.Pick(*lista->ComboCampo, pedidos::cbNumeroPedido);
        user.Pick(*lista->ComboOperador, "=");
        user.Fill(*lista->Word_Search, "501");
        user.Click(*lista->B_Localiza);
        return *lista;
    }

    // The same in a window test, which drives the list's controls directly
    // (no scripted user): searched by order number for 501.
    pedidos::TF_DigitacaoPedido& AbreNaJanela() {
        lista.Cria();
        lista->DataHoraServidor = [this] { return agora; };
        lista->Show();
        lista->ComboCampo->SetItemIndex(pedidos::cbNumeroPedido);
        lista->ComboOperador->SetItemIndex(lista->ComboOperador->IndexOf("="));
        lista->Word_Search->SetText("501");
        lista->B_Localiza->Click();
        return *lista;
    }

    // Opens the order detail as the list's "Novo" (novo) or "Altera" does:
    // made with the list as owner into F_DigitacaoPedidoDetalhe, asked for
    // the registry check, run modally on the list's MainTable, released
    // when it returns. script runs while the screen is up and must close it.
    void AbreDetalhe(forms::testing::ScriptedUser& user, bool novo,
                     std::function<void(pedidos::TF_DigitacaoPedidoDetalhe&)> script) {
        if (script) user.OnModal<pedidos::TF_DigitacaoPedidoDetalhe>(std::move(script));
        user.Do(novo ? static_cast<forms::TObject*>(lista->B_Novo) : lista->B_Altera, [this, novo] {
            pedidos::F_DigitacaoPedidoDetalhe = forms::Create<pedidos::TF_DigitacaoPedidoDetalhe>(lista.get());
            struct Libera {
                ~Libera() {
                    if (pedidos::TF_DigitacaoPedidoDetalhe* tela = pedidos::F_DigitacaoPedidoDetalhe) {
                        pedidos::F_DigitacaoPedidoDetalhe = nullptr;
                        tela->Free();
                    }
                }
            } libera;
            pedidos::F_DigitacaoPedidoDetalhe->realiza_consulta = 1;
            pedidos::F_DigitacaoPedidoDetalhe->btnHabilitaPedido->SetEnabled(false);
            if (novo)
                pedidos::F_DigitacaoPedidoDetalhe->NovoRegistro(lista->MainTable);
            else
                pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
        });
    }

    // Closes the screen without saving; a new or changed order is abandoned.
    static void SaiSemGravar(forms::testing::ScriptedUser& user, pedidos::TF_DigitacaoPedidoDetalhe& tela,
                             bool pergunta) {
        if (pergunta) user.AnswerDialog(forms::mrNo, "Deseja gravar");
        user.Click(*tela.B_Sair);
    }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    static std::string Valor(const std::string& sql) {
        const auto valores = Coluna(sql);
        return valores.empty() ? std::string("<no row>") : valores.front();
    }
    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }

    rtl::TDateTime agora = rtl::EncodeDate(2026, 3, 10) + 10.0 / 24;
    testespedidos::ListaDaBiblioteca lista;

private:
    testespedidos::SessaoDaBiblioteca sessao_;
};

}  // namespace detalhepedido
