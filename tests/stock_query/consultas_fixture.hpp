#pragma once
// The small plant of fixture.sql, read by the ERP user CONSULTA_ESTOQUE (who
// may see companies 1 and 2) through "Data_Base", as the screen reads it.
// Statements run through the data kit; their rows come back sorted, one text
// line per row, so two statements compare whatever their order of ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "stock_query/consultas_estoque.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace teste_estoque {

inline std::string LeArquivo(const std::string& relativo) {
    std::ifstream in(std::string(DOVR_SOURCE_DIR) + "/" + relativo);
    EXPECT_TRUE(in.good()) << relativo;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A reference port kept beside the tests.
inline std::string Referencia(const std::string& nome) {
    return LeArquivo("tests/stock_query/referencia/" + nome + ".sql");
}

// The text with one passage put back as the original had it; the passage must
// occur exactly as given.
inline std::string Trocando(std::string texto, const std::string& de, const std::string& para) {
    const auto pos = texto.find(de);
    EXPECT_NE(pos, std::string::npos) << "passage not found: " << de;
    if (pos == std::string::npos) return texto;
    EXPECT_EQ(texto.find(de, pos + 1), std::string::npos) << "passage found twice: " << de;
    return texto.replace(pos, de.size(), para);
}

struct Resultado {
    std::vector<std::string> colunas;
    std::vector<std::string> linhas;  // sorted
    bool operator==(const Resultado&) const = default;
};

inline void PrintTo(const Resultado& r, std::ostream* os) {
    for (const auto& c : r.colunas) *os << c << '|';
    *os << '\n';
    for (const auto& l : r.linhas) *os << l << '\n';
}

class ConsultasEstoqueDb : public ::testing::Test {
protected:
    static constexpr const char* kUsuario = "CONSULTA_ESTOQUE";

    void SetUp() override {
        exec(LeArquivo("tests/stock_query/fixture.sql"));
        exec(std::string("INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('") + kUsuario +
             "', 1), ('" + kUsuario + "', 2);"
             "INSERT INTO zavro_rh.funcionario (username, nome, base_estoque_comercial, verifica_estoque, "
             "alterar_pedidos, visualizar_pedidos) VALUES ('" + kUsuario + "', 'CONSULTA', 'C', 1, 1, 0),"
             " ('OUTRO', 'OUTRO', 'F', 0, 0, 0)");
        sessao_ = testcore::ConectaPapel(kUsuario);
        ASSERT_TRUE(sessao_);
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        db_->SetHandle(sessao_.get());
    }
    void TearDown() override { db_.reset(); }

    // As superuser, outside the user's session.
    static void exec(const std::string& sql) { testsupport::database().exec(sql); }

    // Statement without rows on the user's session.
    void executa(const std::string& sql) {
        data::TQuery q;
        q.SQL.SetText(sql);
        q.ExecSQL();
    }

    // Warehouses of the search filter (key 1), as the screen writes them.
    void Almoxarifados(const std::vector<int>& codigos) { Chave(1, codigos); }
    void Chave(int chave, const std::vector<int>& numeros) {
        executa("DELETE FROM zavro.clausula_in WHERE chave = " + std::to_string(chave));
        for (int n : numeros)
            executa("INSERT INTO zavro.clausula_in (chave, numero) VALUES (" + std::to_string(chave) + ", " +
                    std::to_string(n) + ")");
    }

    // Opens the text with the parameters the binder gives and reads every row.
    Resultado Abre(const std::string& sql, const std::function<void(data::TQuery&)>& vincula) {
        data::TQuery q;
        consulta_estoque::DefineSql(q, sql);
        vincula(q);
        q.Open();
        Resultado r;
        for (int c = 0; c < q.FieldCount(); ++c) r.colunas.push_back(q.Fields(c).FieldName());
        for (q.First(); !q.Eof(); q.Next()) {
            std::string linha;
            for (int c = 0; c < q.FieldCount(); ++c) {
                const auto& f = q.Fields(c);
                linha += (f.IsNull() ? std::string("<null>") : f.AsString()) + '|';
            }
            r.linhas.push_back(linha);
        }
        std::sort(r.linhas.begin(), r.linhas.end());
        return r;
    }

    // One column of every row, in the statement's order.
    std::vector<std::string> Coluna(const std::string& sql, const std::function<void(data::TQuery&)>& vincula,
                                    const std::string& campo) {
        data::TQuery q;
        consulta_estoque::DefineSql(q, sql);
        vincula(q);
        q.Open();
        std::vector<std::string> v;
        for (q.First(); !q.Eof(); q.Next())
            v.push_back(q.FieldByName(campo).IsNull() ? "<null>" : q.FieldByName(campo).AsString());
        return v;
    }

    // Days counted from the server's today, as the fixture's dates are.
    rtl::TDateTime DaquiA(int dias) {
        data::TQuery q;
        q.SQL.SetText("SELECT date_trunc('day', localtimestamp(0)) + :dias * interval '1 day'");
        q.ParamByName("dias").AsInteger(dias);
        q.Open();
        return q.Fields(0).AsDateTime();
    }

    testsupport::PgConnPtr sessao_;
    std::unique_ptr<data::TDatabase> db_;
};

}  // namespace teste_estoque
