// The stand-in host as a program: its whole road with a library, the grid
// kit's translation file found beside the host executable only, and a
// refused login reported without the password.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/pg_test_env.hpp"

namespace {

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
        std::string comando = "env DOVR_HOST_SERVER='host=" + s->host + " port=" + s->port +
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

TEST_F(HostTest, AbreAListaDePedidosEDescarregaSemMostrarASenha) {
    Resultado r = Host("pedidos --modal", senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: parâmetro USER NAME=HOST_PROGRAMA"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: parâmetro PASSWORD=(oculto)"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: formulário modal TF_DigitacaoPedido"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: descarregada\n"));
    EXPECT_THAT(r.saida, Not(HasSubstr(senha_)));
}

TEST_F(HostTest, LoginRecusadoETratadoSemMostrarASenha) {
    Resultado r = Host("pedidos", "senha-errada-123");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.saida, HasSubstr("dovrantis-host: erro: não foi possível conectar como HOST_PROGRAMA"));
    EXPECT_THAT(r.saida, Not(HasSubstr("senha-errada-123")));
}

struct CasoLocalizador {
    const char* nome;
    bool ao_lado_do_host;
    const char* conteudo;
    const char* esperado;  // journal text after "localizador: <path> "
};
void PrintTo(const CasoLocalizador& caso, std::ostream* os) { *os << caso.nome; }


class LocalizadorTest : public HostTest, public ::testing::WithParamInterface<CasoLocalizador> {};

// The host and the libraries live in different folders; only the file
// beside the host counts.
TEST_P(LocalizadorTest, ArquivoDeTraducaoSoAoLadoDoHost) {
    fs::path pasta_host = pasta_ / "host", pasta_bibliotecas = pasta_ / "lib";
    fs::create_directories(pasta_host);
    fs::create_directories(pasta_bibliotecas);
    fs::copy_file(DOVR_HOST_EXE, pasta_host / "dovrantis-host");
    for (const char* b : {"libDovrantis.so", "libDovrantis_2.so"})
        fs::copy_file(fs::path(DOVR_LIB_DIR) / b, pasta_bibliotecas / b);
    fs::path arquivo = (GetParam().ao_lado_do_host ? pasta_host : pasta_bibliotecas) / "traducaodevexpress.ini";
    std::ofstream(arquivo) << GetParam().conteudo;

    Resultado r = Host("estoque", senha_, (pasta_host / "dovrantis-host").string(), pasta_bibliotecas.string());
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis_2: localizador: " + (pasta_host / "traducaodevexpress.ini").string() +
                                   " " + GetParam().esperado + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LocalizadorTest,
    ::testing::Values(
        CasoLocalizador{"SegundoIdiomaDoArquivo", true, "[Portugues]\nsMenu=Menu\n[Espanol]\nsMenu=Menú\n",
                        "carregado, idioma Espanol"},
        CasoLocalizador{"UmSoIdiomaFicaComOUltimo", true, "[Portugues]\nsMenu=Menu\n", "carregado, idioma Portugues"},
        CasoLocalizador{"ArquivoVazio", true, "", "carregado, idioma (nenhum)"},
        CasoLocalizador{"AoLadoDaBibliotecaNaoConta", false, "[Portugues]\nsMenu=Menu\n[Espanol]\nsMenu=Menú\n",
                        "ausente"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
