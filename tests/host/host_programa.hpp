#pragma once
// The stand-in host run as a program against the test database: its
// connection in the environment, standard output and error together; the
// pages it wrote and the lots it marked.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/pg_test_env.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace teste_host {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kUsuario = "HOST_PROGRAMA";

struct Resultado {
    int codigo;
    std::string saida;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        senha_ = testsupport::database().login_role(kUsuario);
        pasta_ = fs::temp_directory_path() / ("dovr-host-" + std::to_string(getpid()));
        fs::create_directories(pasta_);
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // Runs the host with the connection in its environment; stdout and
    // stderr together.
    Resultado Host(const std::string& argumentos, const std::string& senha, const std::string& executavel = DOVR_HOST_EXE,
                   const std::string& pasta_bibliotecas = DOVR_LIB_DIR) {
        const auto* s = testsupport::PgServer::get();
        // The machine runs in the server's time zone, as the plant's do.
        std::string fuso = testsupport::database().column("SHOW timezone").at(0);
        std::string comando = "env TZ='" + fuso + "' DOVR_HOST_SERVER='host=" + s->host + " port=" + s->port +
                              " dbname=" + testsupport::database().name() + "' DOVR_HOST_USER=" + kUsuario +
                              " DOVR_HOST_PASSWORD='" + senha + "' DOVR_LIB_DIR='" + pasta_bibliotecas +
                              "' DOVR_LIBRARY_JOURNAL=- '" + executavel + "' " + argumentos + " 2>&1";
        Resultado r{0, ""};
        FILE* p = popen(comando.c_str(), "r");
        std::array<char, 4096> bloco{};
        while (std::size_t n = fread(bloco.data(), 1, bloco.size(), p)) r.saida.append(bloco.data(), n);
        int estado = pclose(p);
        r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        return r;
    }

    // Where the print commands write their pages.
    std::string Saida() const { return (pasta_ / "impressao").string(); }

    // The document marks of the production lots the query's end picks
    // ("WHERE ... ORDER BY ..."), kind and number ("- -" none).
    std::vector<std::string> MarcasDosLotes(const std::string& onde_e_ordem) {
        return testsupport::database().column(
            "SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')"
            " FROM zavro_pcp.lote_entrada " + onde_e_ordem);
    }

    // The text the host wrote for an export's RDprint1 under Saida(),
    // compared with a golden page under `pasta` and left in the test's
    // output as host-<page>.
    void ComparaComOuro(const std::string& exportacao, const std::string& pasta, const std::string& pagina) {
        std::ifstream texto(Saida() + "/" + exportacao + "-RDprint1.txt", std::ios::binary);
        const std::string impresso((std::istreambuf_iterator<char>(texto)), {});
        certificados::teste::ComparaComPaginaDeOuro(impresso, pasta + "/" + pagina,
                                                    std::string(HOST_TEST_OUTPUT_DIR) + "/host-" + pagina);
    }

    // An export of an order without invoiced products: the layout says so
    // and aborts; the host reports it and writes no page.
    void ImprimeSemProdutos(const std::string& exportacao, const std::string& pedido) {
        SCOPED_TRACE(exportacao);
        const Resultado r = Host("imprimir " + exportacao + " " + pedido + " --saida " + Saida(), senha_);
        EXPECT_EQ(r.codigo, 1) << r.saida;
        EXPECT_THAT(r.saida, HasSubstr("Não há produtos para imprimir!"));
        EXPECT_THAT(r.saida, HasSubstr(exportacao + ": o layout interrompeu a impressão"));
        EXPECT_FALSE(fs::exists(Saida() + "/" + exportacao + "-RDprint1.txt"));
    }

    std::string senha_;
    fs::path pasta_;
};

}  // namespace teste_host
