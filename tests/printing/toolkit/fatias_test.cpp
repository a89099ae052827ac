// Observation slicing and sizing, from tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/toolkit/fatias.hpp"

namespace impressao {
namespace {

using std::string;

struct CasoFatias {
    const char* nome;
    Fatiamento variante;
    int largura;
    string texto;
    std::vector<string> fatias;  // the slices cut one after the other
    string resto;                // what is left after them
};

class FatiasTest : public ::testing::TestWithParam<CasoFatias> {};

TEST_P(FatiasTest, CortaDaFrente) {
    const CasoFatias& c = GetParam();
    string resto = c.texto;
    for (std::size_t i = 0; i < c.fatias.size(); ++i)
        EXPECT_EQ(ProximaFatia(resto, c.largura, c.variante), c.fatias[i]) << "fatia " << i + 1;
    EXPECT_EQ(resto, c.resto);
}

INSTANTIATE_TEST_SUITE_P(
    Variantes, FatiasTest,
    ::testing::Values(
        // trimmed at both ends, line breaks left inside print as blanks
        CasoFatias{"AparadaTrocaQuebras", Fatiamento::Aparada, 8, " ab\r\ncd e fim", {"ab  cd", "e fim", ""}, ""},
        // characters, not bytes
        CasoFatias{"AparadaContaCaracteres", Fatiamento::Aparada, 4, "açãoéfim", {"ação", "éfim"}, ""},
        // a slice of blanks prints nothing but is still a slice
        CasoFatias{"AparadaFatiaEmBranco", Fatiamento::Aparada, 3, "ab    cd", {"ab", "", "cd"}, ""},
        // padded with X before it is trimmed: the leading blank goes, the X stay
        CasoFatias{"CompletaComXUltimaFatia", Fatiamento::CompletaComX, 6, " abcdefg", {"abcde", "fgXXXX"}, ""},
        CasoFatias{"CompletaComXTextoEsgotado", Fatiamento::CompletaComX, 4, "", {"XXXX", "XXXX"}, ""},
        CasoFatias{"CompletaComXQuebras", Fatiamento::CompletaComX, 6, "a\r\nb", {"a  bXX"}, ""},
        // as cut, padded with asterisks, never trimmed
        CasoFatias{"CompletaComAsteriscos", Fatiamento::CompletaComAsteriscos, 5, "OBS: AB C", {"OBS: ", "AB C*"}, ""},
        CasoFatias{"CompletaComAsteriscosVazio", Fatiamento::CompletaComAsteriscos, 3, "", {"***"}, ""},
        CasoFatias{"RestoGuardado", Fatiamento::Aparada, 3, "abcdefgh", {"abc"}, "defgh"}),
    [](const ::testing::TestParamInfo<CasoFatias>& info) { return string(info.param.nome); });

struct CasoLinhas {
    Dimensionamento variante;
    std::size_t tamanho;
    int maximo;
    int linhas;
};

class LinhasTest : public ::testing::TestWithParam<CasoLinhas> {};

TEST_P(LinhasTest, LinhasDaObservacao) {
    const CasoLinhas& c = GetParam();
    EXPECT_EQ(LinhasDaObservacao(c.tamanho, 120, c.variante, c.maximo), c.linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, LinhasTest,
    ::testing::Values(
        // the Calbrio block: one character and more than eight slices reserve nothing
        CasoLinhas{Dimensionamento::Bloco, 0, 8, 0}, CasoLinhas{Dimensionamento::Bloco, 1, 8, 0},
        CasoLinhas{Dimensionamento::Bloco, 2, 8, 1}, CasoLinhas{Dimensionamento::Bloco, 120, 8, 1},
        CasoLinhas{Dimensionamento::Bloco, 121, 8, 2}, CasoLinhas{Dimensionamento::Bloco, 960, 8, 8},
        CasoLinhas{Dimensionamento::Bloco, 961, 8, 0},
        // a single character reserves a line
        CasoLinhas{Dimensionamento::BlocoDesdeUmCaractere, 0, 8, 0},
        CasoLinhas{Dimensionamento::BlocoDesdeUmCaractere, 1, 8, 1},
        CasoLinhas{Dimensionamento::BlocoDesdeUmCaractere, 121, 8, 2},
        CasoLinhas{Dimensionamento::BlocoDesdeUmCaractere, 960, 8, 8},
        CasoLinhas{Dimensionamento::BlocoDesdeUmCaractere, 961, 8, 0},
        // fixed slices: none for one character, the rest beyond the last dropped
        CasoLinhas{Dimensionamento::FatiasLimitadas, 1, 3, 0}, CasoLinhas{Dimensionamento::FatiasLimitadas, 2, 3, 1},
        CasoLinhas{Dimensionamento::FatiasLimitadas, 240, 3, 2},
        CasoLinhas{Dimensionamento::FatiasLimitadas, 241, 3, 3},
        CasoLinhas{Dimensionamento::FatiasLimitadas, 5000, 3, 3},
        CasoLinhas{Dimensionamento::Teto, 1, 8, 1}, CasoLinhas{Dimensionamento::Teto, 5000, 8, 42}),
    [](const ::testing::TestParamInfo<CasoLinhas>& info) {
        return "Variante" + std::to_string(int(info.param.variante)) + "_" + std::to_string(info.param.tamanho);
    });

}  // namespace
}  // namespace impressao
