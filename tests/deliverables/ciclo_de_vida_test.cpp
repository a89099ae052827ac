// Loading, LibExit and unloading of both built libraries, alone and together,
// and what their dynamic symbol tables export.
#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>

#include "tests/deliverables/biblioteca_carregada.hpp"
#include "tests/deliverables/exportacoes_esperadas.hpp"

namespace teste_bibliotecas {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Loads each built library through Biblioteca and judges it by the diary lines that it leaves,
// filtered by prefix and library name. The parameterized tests walk one library through loading,
// DBSync, LibExit and unloading, with the end of the inner scope doing the unloading. A further
// test interleaves both libraries in one process to show that their state is separate. The export
// tests load nothing: they run nm on the library file and compare whole sets of names, so an extra
// symbol fails as surely as a lacking one.
struct MainBlock {
    std::string biblioteca;
    std::string caminho;
    std::vector<std::string> objetos;
};
void PrintTo(const MainBlock& caso, std::ostream* os) { *os << caso.biblioteca; }


// Builds the expected diary lines in the order of the names: "criado " with {"F_Erro"} gives
// {"criado F_Erro"}. ElementsAreArray compares positions, so the order of MainBlock::objetos is
// part of what is tested.
std::vector<std::string> Prefixados(const std::string& prefixo, const std::vector<std::string>& nomes) {
    std::vector<std::string> out;
    for (const auto& n : nomes) out.push_back(prefixo + n);
    return out;
}

class CicloDeVidaTest : public BibliotecaTest, public ::testing::WithParamInterface<MainBlock> {};

TEST_P(CicloDeVidaTest, CriaNaOrdemELibExitLiberaNaMesmaOrdem) {
    const MainBlock& caso = GetParam();
    {
        Biblioteca biblioteca(caso.caminho);
        EXPECT_EQ(Diario(caso.biblioteca).front(), "unidades da grade inicializadas");
        EXPECT_THAT(DiarioCom("criado ", caso.biblioteca), ElementsAreArray(Prefixados("criado ", caso.objetos)));
        // ElementsAre() with no arguments matches only an empty list, so nothing may have been
        // released before LibExit.
        EXPECT_THAT(DiarioCom("liberado ", caso.biblioteca), ElementsAre());

        biblioteca.DBSync(Conexao());
        biblioteca.LibExit();
        // The same list serves for creation and release: objects go in the order they were
        // created, not in reverse.
        EXPECT_THAT(DiarioCom("liberado ", caso.biblioteca), ElementsAreArray(Prefixados("liberado ", caso.objetos)));
        EXPECT_EQ(Diario(caso.biblioteca).back(), "unidades da grade finalizadas");
    }
    // Must stay outside the inner scope, since the line is written when biblioteca is destroyed.
    EXPECT_EQ(Diario(caso.biblioteca).back(), "descarregada");
}

TEST_P(CicloDeVidaTest, DescarregarSemLibExitEAvisado) {
    const MainBlock& caso = GetParam();
    ::testing::internal::CaptureStderr();
    {
        // The capture has to start before this scope and be read after it, because the warning
        // appears while the library unloads at the closing brace.
        Biblioteca biblioteca(caso.caminho);
        biblioteca.DBSync(Conexao());
    }
    std::string erro = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(erro, HasSubstr(caso.biblioteca + ": Need call dxFinalize before free library!"));
    EXPECT_EQ(Diario(caso.biblioteca).back(), "descarregada sem LibExit: Need call dxFinalize before free library!");
}

INSTANTIATE_TEST_SUITE_P(
    Bibliotecas, CicloDeVidaTest,
    ::testing::Values(MainBlock{"Dovrantis", kDovrantis,
                                {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE",
                                 "F_Erro", "DataModule_Library"}},
                      MainBlock{"Dovrantis_2", kDovrantis2,
                                {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                 "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}}),
    [](const auto& info) { return info.param.biblioteca; });

// Two libraries in one process: each has its own application, data module
// and language, and shutting one down leaves the other working.
TEST_F(BibliotecaTest, AsDuasBibliotecasCarregadasJuntasSaoIndependentes) {
    Biblioteca dovrantis(kDovrantis);
    Biblioteca dovrantis2(kDovrantis2);
    // Both diaries are counted with both libraries loaded. Six is the number of objects listed for
    // each library in the parameterized cases above.
    EXPECT_EQ(DiarioCom("criado ", "Dovrantis").size(), 6u);
    EXPECT_EQ(DiarioCom("criado ", "Dovrantis_2").size(), 6u);

    // The two libraries share one connection and so one session table. The first DBSync consumes
    // the row with "2", which leaves just "3" for the second; writing both rows up front would not
    // tell the libraries apart.
    GravaSessao({{"*BDE*LANGUAGE", "2", 1}});
    dovrantis.DBSync(Conexao());
    GravaSessao({{"*BDE*LANGUAGE", "3", 1}});
    dovrantis2.DBSync(Conexao());
    EXPECT_THAT(DiarioCom("idioma", "Dovrantis"), ElementsAre("idioma 2"));
    EXPECT_THAT(DiarioCom("idioma", "Dovrantis_2"), ElementsAre("idioma 3"));

    // LibExit comes before Descarrega so that the last line is the plain "descarregada" and not
    // the warning about a missing finalization.
    dovrantis.LibExit();
    dovrantis.Descarrega();
    EXPECT_EQ(Diario("Dovrantis").back(), "descarregada");

    // The real proof of independence: a modal form opens in the second library after the first has
    // been finalized and unloaded.
    dovrantis2.Rotina<FnFormulario>("Ex_F_ConsultaEstoqueVendas")(nullptr, true);
    EXPECT_THAT(DiarioCom("formulário modal TF_", "Dovrantis_2"),
                ElementsAre(HasSubstr("TF_ConsultaEstoqueVendas")));
    dovrantis2.LibExit();
    EXPECT_EQ(DiarioCom("liberado ", "Dovrantis_2").size(), 6u);
}

std::set<std::string> SimbolosDefinidos(const std::string& caminho) {
    std::set<std::string> nomes;
    // If popen fails the pointer is null, the loop is skipped and the set comes back empty, so the
    // comparisons fail instead of passing by accident.
    std::unique_ptr<FILE, int (*)(FILE*)> saida(popen(("nm -D --defined-only " + caminho).c_str(), "r"), pclose);
    std::array<char, 512> linha{};
    while (saida && fgets(linha.data(), linha.size(), saida.get())) {
        std::string texto(linha.data());
        while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
        // Keeps what follows the last blank: "0000000000001139 T DBSync" gives "DBSync". Without a
        // blank, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole line.
        nomes.insert(texto.substr(texto.rfind(' ') + 1));
    }
    return nomes;
}

TEST(ExportacoesTest, DovrantisExportaSoAsSuasRotinas) {
    std::set<std::string> esperadas{"DBSync", "LibExit", "Ex_F_DigitacaoPedido"};
    for (const auto& [exportacao, rotina] : kExportacoesImpressao) esperadas.insert(std::string(exportacao));
    // 3 fixed names plus 38 print exports make 41. A name repeated in the table would collapse in
    // the set and stop the test here.
    ASSERT_EQ(esperadas.size(), 41u);
    EXPECT_EQ(SimbolosDefinidos(kDovrantis), esperadas);
}

TEST(ExportacoesTest, Dovrantis2ExportaAConsultaESemImpressao) {
    EXPECT_EQ(SimbolosDefinidos(kDovrantis2),
              (std::set<std::string>{"DBSync", "LibExit", "Ex_F_ConsultaEstoqueVendas"}));
}

}  // namespace
}  // namespace teste_bibliotecas
