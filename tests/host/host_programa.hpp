#pragma once
// The stand-in host run as a program against the test database: its
// connection in the environment, standard output and error together.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/pg_test_env.hpp"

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

    std::string senha_;
    fs::path pasta_;
};

}  // namespace teste_host
