#pragma once
// A built library loaded as the host loads it (dlopen, local symbols), with
// the journal it writes, and the host's side of a session: an ERP user's
// connection from the test cluster and the "*BDE*" rows.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/biblioteca_carregada.hpp"
#include "support/pg_test_env.hpp"

namespace teste_bibliotecas {

inline const std::string kDovrantis = DOVR_LIB_DOVRANTIS;
inline const std::string kDovrantis2 = DOVR_LIB_DOVRANTIS_2;

using host::FnFormulario;
using host::FnImpressao;
// The host's own loader, as the host uses it.
using Biblioteca = host::BibliotecaCarregada;

// The text of the exception a library call raised ("" when none).
template <class Chamada>
std::string ErroDe(Chamada&& chamada) {
    try {
        chamada();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

class BibliotecaTest : public ::testing::Test {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/dovr-diario-XXXXXX";
        int fd = mkstemp(modelo);
        ASSERT_GE(fd, 0);
        close(fd);
        diario_ = modelo;
        setenv("DOVR_LIBRARY_JOURNAL", diario_.c_str(), 1);
        setenv("DOVR_UI_DRIVER", "auto", 1);
        senha_ = testsupport::database().login_role(kUsuario);
        conexao_ = testsupport::database().connect_as(kUsuario, senha_);
        ASSERT_TRUE(conexao_);
        // The machine runs in the server's time zone, as the plant's do.
        setenv("TZ", Sql("SHOW timezone").at(0)->c_str(), 1);
        tzset();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "diário das bibliotecas:\n" << DiarioBruto();
        std::remove(diario_.c_str());
    }

    PGconn* Conexao() const { return conexao_.get(); }

    // Runs SQL on the host's connection; returns the first column of each row.
    std::vector<std::optional<std::string>> Sql(const std::string& sql) {
        PGresult* r = PQexec(conexao_.get(), sql.c_str());
        std::vector<std::optional<std::string>> linhas;
        auto estado = PQresultStatus(r);
        if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) {
            std::string erro = PQerrorMessage(conexao_.get());
            PQclear(r);
            throw std::runtime_error(erro);
        }
        for (int i = 0; i < PQntuples(r); ++i)
            linhas.push_back(PQgetisnull(r, i, 0) ? std::nullopt : std::optional<std::string>(PQgetvalue(r, i, 0)));
        PQclear(r);
        return linhas;
    }

    struct Linha {
        std::string nome;
        std::optional<std::string> valor;
        int ordem;
    };
    // An empty value is written as NULL, the only way the database holds it.
    void GravaSessao(const std::vector<Linha>& linhas) {
        using testsupport::quote_literal;
        for (const Linha& l : linhas)
            Sql("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES (" + quote_literal(l.nome) + ", " +
                (l.valor && !l.valor->empty() ? quote_literal(*l.valor) : std::string("NULL")) + ", " +
                std::to_string(l.ordem) + ")");
    }

    // Journal lines of one library, without its name.
    std::vector<std::string> Diario(const std::string& biblioteca = "Dovrantis") const {
        std::ifstream entrada(diario_);
        std::vector<std::string> linhas;
        std::string linha, prefixo = biblioteca + ": ";
        while (std::getline(entrada, linha))
            if (linha.rfind(prefixo, 0) == 0) linhas.push_back(linha.substr(prefixo.size()));
        return linhas;
    }
    // Journal lines of one library that start with a prefix.
    std::vector<std::string> DiarioCom(const std::string& prefixo, const std::string& biblioteca = "Dovrantis") const {
        std::vector<std::string> todas = Diario(biblioteca), escolhidas;
        for (const auto& l : todas)
            if (l.rfind(prefixo, 0) == 0) escolhidas.push_back(l);
        return escolhidas;
    }
    std::string DiarioBruto() const {
        std::ifstream entrada(diario_);
        return std::string(std::istreambuf_iterator<char>(entrada), {});
    }

    static constexpr const char* kUsuario = "HOST_BIBLIOTECA";
    std::string senha_;

private:
    std::string diario_;
    testsupport::PgConnPtr conexao_;
};

}  // namespace teste_bibliotecas
