// Every certificate and transit guide the library exports, printed by the
// stand-in host as the demo does, for the demo's shipped and invoiced order
// 1010 (invoice 45002, three products): each prints the order's lines. The
// per-invoice layouts find its invoice in a state they list, the per-order
// ones its lots, the loose-invoice ones its invoice lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/demo_data.hpp"
#include "support/pg_test_env.hpp"
#include "tests/deliverables/exportacoes_esperadas.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ImpressaoDemo : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::load_demo_data();
        pasta_ = fs::temp_directory_path() / ("dovr-demo-impressao-" + std::to_string(::getpid()));
        fs::create_directories(pasta_);
        // The demo user's password in a file of its own, as the demo hands
        // it to the host: never on a command line.
        senha_ = pasta_ / "senha";
        std::ofstream(senha_) << testsupport::PgServer::get()->role_password << "\n";
        ::chmod(senha_.c_str(), 0600);
    }
    void TearDown() override { fs::remove_all(pasta_); }

    // The host's "imprimir" of one export for one order as GERENTE;
    // standard output and error together, and the exit code.
    std::pair<int, std::string> Imprime(const std::string& exportacao, const std::string& pedido) {
        const auto* s = testsupport::PgServer::get();
        const std::string fuso = testsupport::database().column("SHOW timezone").at(0);
        const std::string comando = "env TZ='" + fuso + "' DOVR_HOST_SERVER='host=" + s->host + " port=" + s->port +
                                    " dbname=" + testsupport::database().name() +
                                    "' DOVR_HOST_USER=GERENTE DOVR_HOST_PASSWORD_FILE='" + senha_.string() +
                                    "' DOVR_LIB_DIR='" DOVR_LIB_DIR "' '" DOVR_HOST_EXE "' imprimir " + exportacao +
                                    " " + pedido + " --saida '" + Saida().string() + "' 2>&1";
        std::string saida;
        FILE* p = ::popen(comando.c_str(), "r");
        std::array<char, 4096> bloco{};
        while (std::size_t n = std::fread(bloco.data(), 1, bloco.size(), p)) saida.append(bloco.data(), n);
        const int estado = ::pclose(p);
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, saida};
    }

    fs::path Saida() const { return pasta_ / "impressao"; }

    // Everything the export printed, on every printer component.
    std::string Impresso(const std::string& exportacao) const {
        std::string texto;
        for (const auto& e : fs::directory_iterator(Saida())) {
            const std::string nome = e.path().filename().string();
            if (nome.starts_with(exportacao + "-RDprint") && nome.ends_with(".txt")) {
                std::ifstream in(e.path(), std::ios::binary);
                std::stringstream s;
                s << in.rdbuf();
                texto += s.str();
            }
        }
        return texto;
    }

private:
    fs::path pasta_;
    fs::path senha_;
};

TEST_F(ImpressaoDemo, EveryCertificateAndGuidePrintsTheInvoicedOrdersLines) {
    const std::string pedido =
        testsupport::database().column("SELECT sequencial_pedido FROM zavro_ven.pedido WHERE numero_pedido = 1010").at(0);
    for (const auto& [exportacao, rotina] : teste_bibliotecas::kExportacoesImpressao) {
        SCOPED_TRACE(std::string(exportacao));
        const auto [codigo, saida] = Imprime(std::string(exportacao), pedido);
        ASSERT_EQ(codigo, 0) << saida;
        const std::string impresso = Impresso(std::string(exportacao));
        EXPECT_THAT(impresso, HasSubstr("PICANHA BOVINA RESFRIADA"));
        EXPECT_THAT(impresso, HasSubstr("LOMBO SUINO CONGELADO"));
        EXPECT_THAT(impresso, HasSubstr("COSTELA SUINA CONGELADA"));
    }
}

}  // namespace
