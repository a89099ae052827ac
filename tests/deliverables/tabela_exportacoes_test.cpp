// Every print export hands exactly its one argument to its own layout
// routine. The export source is built here against stand-in layout routines
// that record what reached them.
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "deliverables/dovrantis/layouts.hpp"
#include "tests/deliverables/exportacoes_esperadas.hpp"

namespace {
std::vector<std::pair<std::string, void*>> chamadas;
}  // namespace

using certificados::TF_CertificadoInspecao;
using certificados::TF_CertificadoInspecaoAvulsa;

// Stand-ins for the 38 layout routines (the table names each once).
#define EXPORTACAO_IMPRESSAO(exportacao, rotina, formulario) \
    void rotina(formulario** form) {                         \
        std::string nome = #rotina;                          \
        chamadas.emplace_back(nome.substr(nome.rfind(':') + 1), form); \
    }
#include "deliverables/dovrantis/exportacoes_impressao.def"
#undef EXPORTACAO_IMPRESSAO

// The exports, declared as the host sees them.
#define EXPORTACAO_IMPRESSAO(exportacao, rotina, formulario) extern "C" void exportacao(formulario** form);
#include "deliverables/dovrantis/exportacoes_impressao.def"
#undef EXPORTACAO_IMPRESSAO

namespace {

using Exportacao = void (*)(void*);

std::vector<std::pair<std::string, Exportacao>> Exportacoes() {
    return {
#define EXPORTACAO_IMPRESSAO(exportacao, rotina, formulario) {#exportacao, reinterpret_cast<Exportacao>(&exportacao)},
#include "deliverables/dovrantis/exportacoes_impressao.def"
#undef EXPORTACAO_IMPRESSAO
    };
}

TEST(TabelaExportacoesTest, CadaExportacaoPassaOPonteiroASuaRotina) {
    auto exportacoes = Exportacoes();
    ASSERT_EQ(exportacoes.size(), teste_bibliotecas::kExportacoesImpressao.size());
    for (const auto& [exportacao, rotina] : teste_bibliotecas::kExportacoesImpressao) {
        auto achada = std::find_if(exportacoes.begin(), exportacoes.end(),
                                   [&](const auto& e) { return e.first == exportacao; });
        ASSERT_NE(achada, exportacoes.end()) << exportacao;
        chamadas.clear();
        void* variavel_do_host = reinterpret_cast<void*>(0x1234);
        achada->second(&variavel_do_host);
        ASSERT_EQ(chamadas.size(), 1u) << exportacao;
        EXPECT_EQ(chamadas[0].first, rotina) << exportacao;
        EXPECT_EQ(chamadas[0].second, static_cast<void*>(&variavel_do_host)) << exportacao;
    }
}

}  // namespace
