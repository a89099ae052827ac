#pragma once
// The record editor and list screen bases over a small real table: an ERP
// login role's session adopted by the library's data module (whose language
// dispatcher the screens bind to), the table `public.bases_item` with text,
// number and date columns, and the query a list screen would hand over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/host/datamodule_library.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/application.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace basesteste {

// codigo, descricao, valor, data_cadastro
inline constexpr const char* kLinhas =
    "INSERT INTO public.bases_item VALUES"
    " (1, 'Alcatra', 10.50, '2026-01-10'),"
    " (2, 'Picanha', 59.90, '2026-01-31'),"
    " (3, 'Costela D''Ouro', 25.00, '2026-02-01'),"
    " (4, NULL, NULL, NULL),"
    " (5, 'x''; DROP TABLE public.bases_item; --', 7, '2026-03-01');";

class BasesDbTest : public ::testing::Test {
protected:
    static constexpr const char* kUser = "BASES_USER";

    void SetUp() override {
        exec(
            "CREATE TABLE IF NOT EXISTS public.bases_item (codigo numeric PRIMARY KEY, descricao varchar(60),"
            " valor numeric(12,2), data_cadastro timestamp(0));"
            "CREATE TABLE IF NOT EXISTS public.bases_log (texto varchar(60));"
            "TRUNCATE public.bases_item, public.bases_log;"
            "GRANT ALL ON public.bases_item, public.bases_log TO zavro_user;");
        exec(kLinhas);
        session_ = testcore::ConectaPapel(kUser);
        ASSERT_TRUE(session_);
        modulo_ = new biblioteca::TDataModule_Library(nullptr);
        biblioteca::DataModule_Library = modulo_;
        modulo_->Database1.SetHandle(session_.get());
        PreparaConsulta(tabela);
        tabela.Open();
    }
    void TearDown() override {
        tabela.Close();
        biblioteca::DataModule_Library = nullptr;
        modulo_->Free();
    }

    // The list screen's query: sorted by code, cached updates.
    void PreparaConsulta(data::TQuery& q) {
        q.Name = "MainTable";
        q.SQL.SetText(
            "SELECT codigo, descricao, valor, data_cadastro\n"
            "  FROM public.bases_item\n"
            "/* Clausula WHERE */\n"
            "/* Clausula ORDER BY */\n"
            "ORDER BY codigo");
        atualizacao.InsertSQL.SetText(
            "INSERT INTO public.bases_item (codigo, descricao, valor, data_cadastro)"
            " VALUES (:CODIGO, :DESCRICAO, :VALOR, :DATA_CADASTRO)");
        atualizacao.ModifySQL.SetText(
            "UPDATE public.bases_item SET descricao = :DESCRICAO, valor = :VALOR WHERE codigo = :OLD_CODIGO");
        atualizacao.DeleteSQL.SetText("DELETE FROM public.bases_item WHERE codigo = :OLD_CODIGO");
        q.UpdateObject = &atualizacao;
        q.SetCachedUpdates(true);
    }

    // The screen's rights for the session (1 = denied).
    void Direitos(int no_insert, int no_update, int no_delete) {
        data::TQuery q;
        q.SQL.SetText("SELECT zavro.pkg_zavro__set_direitos_tela(:I, :U, :D)");
        q.ParamByName("I").AsInteger(no_insert);
        q.ParamByName("U").AsInteger(no_update);
        q.ParamByName("D").AsInteger(no_delete);
        q.Open();
    }

    // What another session sees: only committed rows.
    std::vector<std::string> Coluna(const std::string& sql) { return testsupport::database().column(sql); }
    std::vector<std::string> Codigos() {
        return Coluna("SELECT codigo::int::text AS c FROM public.bases_item ORDER BY codigo");
    }
    std::vector<std::string> Log() { return Coluna("SELECT texto FROM public.bases_log ORDER BY texto"); }
    void exec(const std::string& sql) { testsupport::database().exec(sql); }

    // Codes of the query's rows in their order.
    static std::vector<int> CodigosDa(data::TDataSet& q) {
        std::vector<int> codigos;
        q.First();
        while (!q.Eof()) {
            codigos.push_back(static_cast<int>(q.FieldByName("CODIGO").AsInteger()));
            q.Next();
        }
        q.First();
        return codigos;
    }

    testsupport::PgConnPtr session_;
    biblioteca::TDataModule_Library* modulo_ = nullptr;
    data::TUpdateSQL atualizacao;
    data::TQuery tabela;
};

}  // namespace basesteste
