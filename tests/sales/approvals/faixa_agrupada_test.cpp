// The grouped range check of the batch price sheet: the user's ranges make
// one span per kind (lowest minimum to highest maximum), and only the span
// with the higher minimum decides, so a discount inside an earlier span but
// outside the last one still needs the staff right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/approvals/liberacao_preco_produto.hpp"

namespace {

using aprovacoes::AgrupaFaixas;
using aprovacoes::AvaliaFaixaAgrupada;
using aprovacoes::FaixaLiberacao;
using Tipo = aprovacoes::ResultadoFaixa::Tipo;

TEST(FaixaAgrupada, OneSpanPerKindAscendingByItsLowestMinimum) {
    const std::vector<FaixaLiberacao> spans =
        AgrupaFaixas({{6, 8, "V"}, {2, 4, "P"}, {3, 10, "V"}, {0, 1, "P"}, {5, 7, "P"}});
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].TIPO_FAIXA, "P");
    EXPECT_EQ(spans[0].PERCENTUAL_MINIMO, 0);
    EXPECT_EQ(spans[0].PERCENTUAL_MAXIMO, 7) << "gaps between ranges of a kind are closed";
    EXPECT_EQ(spans[1].TIPO_FAIXA, "V");
    EXPECT_EQ(spans[1].PERCENTUAL_MINIMO, 3);
    EXPECT_EQ(spans[1].PERCENTUAL_MAXIMO, 10);
}

struct Caso {
    const char* nome;
    double anterior;
    double liberado;
    bool direito;
    Tipo esperado;
    std::string mensagem;
};

class FaixaAgrupadaTest : public ::testing::TestWithParam<Caso> {};

// Percentage 0–5 and value 3–10, as the user's two ranges.
TEST_P(FaixaAgrupadaTest, OnlyTheLastSpanDecides) {
    const Caso& c = GetParam();
    const aprovacoes::ResultadoFaixa r =
        AvaliaFaixaAgrupada(c.anterior, c.liberado, AgrupaFaixas({{0, 5, "P"}, {3, 10, "V"}}), c.direito);
    EXPECT_EQ(r.tipo, c.esperado);
    EXPECT_EQ(r.mensagem, c.mensagem);
}

const std::string kForaDe = "Usuário não tem permissão de liberação de preço de ";

INSTANTIATE_TEST_SUITE_P(
    Casos, FaixaAgrupadaTest,
    ::testing::Values(Caso{"NoDiscount", 100, 100, false, Tipo::SemDesconto, ""},
                      Caso{"InsideBothSpans", 100, 96, false, Tipo::DentroDaFaixa, ""},
                      Caso{"InsideTheFirstSpanOnly", 100, 98, false, Tipo::Recusado, kForaDe + "R$ 98,0000"},
                      Caso{"InsideTheFirstSpanOnlyWithTheRight", 100, 98, true, Tipo::ForaDaAlcada, ""},
                      Caso{"InsideTheLastSpanOnly", 100, 92, false, Tipo::DentroDaFaixa, ""},
                      Caso{"AReleasedPriceOfNothingIsAWholeDiscount", 45, 0, false, Tipo::Recusado,
                           kForaDe + "R$ 0,0000"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(FaixaAgrupada, WithoutRangesOnlyTheStaffRightReleases) {
    EXPECT_EQ(AvaliaFaixaAgrupada(100, 90, {}, false).mensagem, "Usuário não tem permissão para liberação de preço.");
    EXPECT_EQ(AvaliaFaixaAgrupada(100, 90, {}, true).tipo, Tipo::ForaDaAlcada);
}

TEST(FaixaAgrupada, ThePercentageTextWhenThePercentageSpanIsLast) {
    const aprovacoes::ResultadoFaixa r = AvaliaFaixaAgrupada(80, 70, AgrupaFaixas({{0, 1, "V"}, {2, 3, "P"}}), false);
    EXPECT_EQ(r.mensagem, kForaDe + "12,5%");
}

}  // namespace
