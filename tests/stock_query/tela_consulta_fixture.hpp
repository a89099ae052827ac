#pragma once
// The stock query screen over the small plant of fixture.sql, as the library
// opens it: its data module on a session of CONSULTA_ESTOQUE (companies 1 and
// 2, company 1 current), the lookup dialogs, and the errors the event
// boundary received.
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/host/datamodule_library.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "stock_query/grade_consulta_estoque.hpp"
#include "stock_query/u_consulta_estoque_vendas.hpp"
#include "stock_query/u_pesquisa_global5_report.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace teste_tela_estoque {

class TelaEstoqueDb : public ::testing::Test {
protected:
    static constexpr const char* kUsuario = "CONSULTA_ESTOQUE";

    // The plant, the user (stored base "base", may change orders) and the
    // configuration.
    void SetUp() override {
        std::ifstream in(std::string(DOVR_SOURCE_DIR) + "/tests/stock_query/fixture.sql");
        std::stringstream s;
        s << in.rdbuf();
        Executa(s.str());
        Executa(std::string("INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('") + kUsuario +
                "', 1), ('" + kUsuario + "', 2);"
                "INSERT INTO zavro_rh.funcionario (username, nome, base_estoque_comercial, verifica_estoque, "
                "alterar_pedidos, visualizar_pedidos) VALUES ('" + kUsuario + "', 'CONSULTA', 'F', 1, 1, 1)");
    }
    void TearDown() override { Sai(); }

    void Entra(double empresa = 1) {
        session_ = testcore::ConectaPapel(kUsuario);
        ASSERT_TRUE(session_);
        modulo_ = new biblioteca::TDataModule_Library(nullptr);
        biblioteca::DataModule_Library = modulo_;
        modulo_->Database1.SetHandle(session_.get());
        modulo_->SetEmpresa(empresa);
        formularios::F_PesquisaGlobal5 = forms::Create<formularios::TF_PesquisaGlobal5>(&forms::Application());
        consulta_estoque::F_PesquisaGlobal5Report =
            forms::Create<consulta_estoque::TF_PesquisaGlobal5Report>(&forms::Application());
        forms::Application().OnException = [this](forms::TObject*, const std::exception&) {
            erros.push_back(std::current_exception());
        };
    }

    // The screen as the export makes it, shown (its show searches once).
    consulta_estoque::TF_ConsultaEstoqueVendas& Abre() {
        tela.reset();  // one screen at a time: the form names are the application's
        tela.reset(forms::Create<consulta_estoque::TF_ConsultaEstoqueVendas>(&forms::Application()));
        consulta_estoque::F_ConsultaEstoqueVendas = tela.get();
        tela->Show();
        return *tela;
    }

    void Sai() {
        forms::Application().OnException = nullptr;
        tela.reset();
        consulta_estoque::F_ConsultaEstoqueVendas = nullptr;
        if (consulta_estoque::F_PesquisaGlobal5Report) consulta_estoque::F_PesquisaGlobal5Report->Free();
        consulta_estoque::F_PesquisaGlobal5Report = nullptr;
        if (formularios::F_PesquisaGlobal5) formularios::F_PesquisaGlobal5->Free();
        formularios::F_PesquisaGlobal5 = nullptr;
        if (modulo_) {
            biblioteca::DataModule_Library = nullptr;
            modulo_->Free();
            modulo_ = nullptr;
        }
        session_.reset();
    }

    // The one error the event boundary received, raised again.
    void RelancaErro() {
        ASSERT_EQ(erros.size(), 1u);
        std::exception_ptr erro = erros.front();
        erros.clear();
        std::rethrow_exception(erro);
    }

    static std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    static void Executa(const std::string& sql) { testsupport::database().exec(sql); }

    // Visible bands of the product view, by index.
    static std::vector<int> BandasVisiveis(const grid::TableView& v) {
        std::vector<int> bandas;
        for (int i = 0; i < v.band_count(); ++i)
            if (v.band(i).visible) bandas.push_back(i);
        return bandas;
    }

    std::vector<std::exception_ptr> erros;
    forms::Owned<consulta_estoque::TF_ConsultaEstoqueVendas> tela;

private:
    testsupport::PgConnPtr session_;
    biblioteca::TDataModule_Library* modulo_ = nullptr;
};

}  // namespace teste_tela_estoque
