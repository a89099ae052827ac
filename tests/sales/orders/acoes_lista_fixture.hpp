#pragma once
// A small company for the order list's services, run as an ERP user
// ("Data_Base" adopting that user's connection, as the host hands its session
// over).
//
// Company 1 (and 2); representative 7 is entity 70, the own entity of user
// ACOES_VENDEDOR; representative 8 is entity 80. Customer 300 is a company
// (CNPJ 11111111000191, SP), customer 301 a person. Employees: ACOES_VENDEDOR
// may cancel; ACOES_LIBERA may add defaulting customers to a load list,
// ACOES_SEM_DIREITO may not. Orders are added by each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acoes_lista_dialogos.hpp"
#include "sessao_do_usuario.hpp"
#include "platform/data/database.hpp"
#include "support/pg_test_env.hpp"

namespace acoeslista {

inline constexpr const char* kVendedor = "ACOES_VENDEDOR";

inline void CarregaEmpresa() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA UM'), (2, 'EMPRESA DOIS');
INSERT INTO zavro_ven.parametros (codigo_empresa) VALUES (1), (2);
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia) VALUES
  (70, 7000, 'REPRESENTANTE SETE', 'SETE'), (80, 8000, 'REPRESENTANTE OITO', 'OITO');
INSERT INTO zavro_fin.representante (codigo_representante, id_entidade) VALUES (7, 70), (8, 80);
INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa) VALUES
  (300, 'CASA DE CARNES BOI GORDO LTDA', 'BOI GORDO', '11111111000191', 'SP', 'J'),
  (301, 'JOSE DA SILVA', 'JOSE', '12345678909', 'PR', 'F');
INSERT INTO zavro_rh.funcionario (username, id_entidade, cancelar_pedido, permite_cliente_dev_romaneio) VALUES
  ('ACOES_VENDEDOR', 70, 1, 0), ('ACOES_LIBERA', NULL, 0, 1), ('ACOES_SEM_DIREITO', NULL, 0, 0);
)SQL");
}

class AcoesListaDb : public ::testing::Test {
protected:
    void SetUp() override { CarregaEmpresa(); }
    void TearDown() override { banco_.Fecha(); }

    // "Data_Base" on a connection of the login role usuario.
    data::TDatabase& ComoUsuario(const std::string& usuario = kVendedor) { return banco_.Conecta(usuario); }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    static std::string Valor(const std::string& sql) {
        const auto valores = Coluna(sql);
        return valores.empty() ? std::string("<no row>") : valores.front();
    }
    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }

private:
    testespedidos::BancoDoUsuario banco_;
};

}  // namespace acoeslista
