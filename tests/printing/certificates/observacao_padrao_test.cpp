// The observation texts of the standard layouts: which fixed slices of the
// memo print, and how many lines the per-invoice block takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/certificates/observacao_padrao.hpp"

namespace certificados {
namespace {

// Characters "a".."z" over and over: every position tells where it was cut.
std::string Texto(std::size_t tamanho) {
    std::string t;
    for (std::size_t i = 0; i < tamanho; ++i) t += static_cast<char>('a' + i % 26);
    return t;
}

struct CasoFatias {
    const char* nome;
    std::string memo;
    std::vector<std::string> fatias;
};
void PrintTo(const CasoFatias& c, std::ostream* os) { *os << c.nome; }

class FatiasDoMemoTest : public ::testing::TestWithParam<CasoFatias> {};

TEST_P(FatiasDoMemoTest, FatiasQueImprimem) {
    EXPECT_EQ(FatiasDoMemo(GetParam().memo, 126, 3), GetParam().fatias);
}

INSTANTIATE_TEST_SUITE_P(
    Limiares, FatiasDoMemoTest,
    ::testing::Values(
        CasoFatias{"UmCaractereNaoImprime", "a", {}},
        CasoFatias{"CentoEVinteESeisUmaFatia", Texto(126), {Texto(126)}},
        // the 127th character alone on the second line
        CasoFatias{"CentoEVinteESeteDuas", Texto(127), {Texto(126), Texto(127).substr(126)}},
        CasoFatias{"DuzentosECinquentaEDoisDuas", Texto(252), {Texto(126), Texto(252).substr(126)}},
        // the third slice holds character 253: none is lost
        CasoFatias{"DuzentosECinquentaETresTres", Texto(253),
                   {Texto(126), Texto(252).substr(126), Texto(253).substr(252)}},
        // what lies past character 378 is not printed
        CasoFatias{"QuatrocentosTresCortado", Texto(400),
                   {Texto(126), Texto(252).substr(126), Texto(378).substr(252)}},
        // the length is measured trimmed, the slices cut from the memo as
        // typed: two leading line breaks take two of the first slice's places
        CasoFatias{"QuebrasNoInicioContamNoCorte", "\r\n" + Texto(127), {Texto(124), Texto(127).substr(124)}},
        // a line break inside a slice prints as a blank; blanks around are trimmed
        CasoFatias{"QuebraDeLinhaViraBranco", "  CARGA\r\nLACRADA  ", {"CARGA  LACRADA"}}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoBloco {
    const char* nome;
    std::size_t observacao;  // characters of the observation
    int linhas;
};
void PrintTo(const CasoBloco& c, std::ostream* os) { *os << c.nome; }

class LinhasDoBlocoTest : public ::testing::TestWithParam<CasoBloco> {};

// The block adds 130 characters (126 "*" and "Obs:") before the observation.
TEST_P(LinhasDoBlocoTest, LinhasQueOBlocoOcupa) {
    const std::string bloco = BlocoDeObservacao(Texto(GetParam().observacao), 126);
    EXPECT_EQ(LinhasDoBloco(bloco, 126), GetParam().linhas);
    if (GetParam().observacao > 0) {
        EXPECT_EQ(bloco.substr(0, 130), std::string(126, '*') + "Obs:");
        EXPECT_EQ(bloco.size(), 130 + GetParam().observacao);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, LinhasDoBlocoTest,
    ::testing::Values(CasoBloco{"SemObservacaoSemBloco", 0, 0}, CasoBloco{"UmCaractere", 1, 2},
                      CasoBloco{"DuzentosECinquentaEDoisNoTotal", 122, 2},
                      CasoBloco{"DuzentosECinquentaETresNoTotal", 123, 3},
                      CasoBloco{"OnzeLinhasExatas", 1256, 11}, CasoBloco{"DozeLinhas", 1257, 12}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace certificados
