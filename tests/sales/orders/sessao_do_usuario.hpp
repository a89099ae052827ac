#pragma once
// The order entry's tests on a connection of one ERP user, as the host gives
// it: either the library's data module over the session, with its current
// company (and, for the screens, the global lookup form their searches
// open), or only the "Data_Base" alias over it for the statements alone.
// Each closes what it opened, in the reverse order, and clears the variables
// it set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/host/datamodule_library.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace testespedidos {

class SessaoDaBiblioteca {
public:
    SessaoDaBiblioteca() = default;
    ~SessaoDaBiblioteca() { Fecha(); }
    SessaoDaBiblioteca(const SessaoDaBiblioteca&) = delete;
    SessaoDaBiblioteca& operator=(const SessaoDaBiblioteca&) = delete;

    // The module alone, company "empresa" the session's current one.
    void AbreModulo(const std::string& usuario, double empresa = 1) {
        sessao_ = testcore::ConectaPapel(usuario);
        ASSERT_TRUE(sessao_);
        modulo_ = new biblioteca::TDataModule_Library(nullptr);
        biblioteca::DataModule_Library = modulo_;
        modulo_->Database1.SetHandle(sessao_.get());
        modulo_->SetEmpresa(empresa);
    }

    // The module and the global lookup form, as for the order list.
    void Abre(const std::string& usuario, double empresa = 1) {
        AbreModulo(usuario, empresa);
        if (!modulo_) return;
        formularios::F_PesquisaGlobal5 = forms::Create<formularios::TF_PesquisaGlobal5>(&forms::Application());
    }

    void Fecha() {
        if (formularios::F_PesquisaGlobal5) formularios::F_PesquisaGlobal5->Free();
        formularios::F_PesquisaGlobal5 = nullptr;
        if (modulo_) {
            biblioteca::DataModule_Library = nullptr;
            modulo_->Free();
            modulo_ = nullptr;
        }
        sessao_.reset();
    }

    biblioteca::TDataModule_Library& Modulo() const { return *modulo_; }

private:
    testsupport::PgConnPtr sessao_;
    biblioteca::TDataModule_Library* modulo_ = nullptr;
};

class BancoDoUsuario {
public:
    // "Data_Base" on a connection of the login role usuario, replacing the
    // previous user's.
    data::TDatabase& Conecta(const std::string& usuario) {
        banco_.reset();
        sessao_ = testcore::ConectaPapel(usuario);
        EXPECT_TRUE(sessao_);
        banco_ = std::make_unique<data::TDatabase>("Data_Base");
        banco_->SetHandle(sessao_.get());
        return *banco_;
    }

    void Fecha() {
        banco_.reset();
        sessao_.reset();
    }

private:
    testsupport::PgConnPtr sessao_;
    std::unique_ptr<data::TDatabase> banco_;
};

// A column of numbers read on the library's session (the rows private to the
// session, key 2 of ZAVRO.CLAUSULA_IN say, are its own), ascending.
inline std::vector<int> ColunaDaSessao(const std::string& sql) {
    data::TQuery q;
    q.SQL.SetText(sql);
    q.Open();
    std::vector<int> valores;
    for (q.First(); !q.Eof(); q.Next()) valores.push_back(static_cast<int>(q.Fields(0).AsFloat()));
    std::sort(valores.begin(), valores.end());
    return valores;
}

}  // namespace testespedidos
