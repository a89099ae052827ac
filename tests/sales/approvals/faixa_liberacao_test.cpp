// The check of a discount against the releasing user's ranges: no discount
// passes untested, limits belong to a range, the discount is compared after
// rounding, any range that holds it grants it, and only the last range (the
// highest minimum) names the refusal's text; the staff right turns every
// refusal into a release outside the ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/approvals/liberacao_preco_regras.hpp"

namespace {

using aprovacoes::AvaliaFaixaLiberacao;
using aprovacoes::FaixaLiberacao;
using Tipo = aprovacoes::ResultadoFaixa::Tipo;

const std::vector<FaixaLiberacao> kPercentualEValor{{0, 5, "P"}, {3, 10, "V"}};
const std::vector<FaixaLiberacao> kValorEPercentual{{0, 1, "V"}, {2, 3, "P"}};

struct Caso {
    const char* nome;
    double anterior;
    double liberado;
    std::vector<FaixaLiberacao> faixas;
    bool direito;
    Tipo esperado;
    std::string mensagem;
};

class FaixaLiberacaoTest : public ::testing::TestWithParam<Caso> {};

TEST_P(FaixaLiberacaoTest, Evaluates) {
    const Caso& c = GetParam();
    const aprovacoes::ResultadoFaixa r = AvaliaFaixaLiberacao(c.anterior, c.liberado, c.faixas, c.direito);
    EXPECT_EQ(r.tipo, c.esperado);
    EXPECT_EQ(r.mensagem, c.mensagem);
}

const std::string kSemFaixas = "Usuário não tem permissão para liberação de preço.";
const std::string kForaDe = "Usuário não tem permissão de liberação de preço de ";

INSTANTIATE_TEST_SUITE_P(
    Casos, FaixaLiberacaoTest,
    ::testing::Values(
        Caso{"PriceNotBelowThePreviousOne", 100, 100, {}, false, Tipo::SemDesconto, ""},
        Caso{"NoRangesNoRight", 100, 99, {}, false, Tipo::Recusado, kSemFaixas},
        Caso{"NoRangesWithTheRight", 100, 1, {}, true, Tipo::ForaDaAlcada, ""},
        Caso{"OnTheRangesLimit", 100, 95, kPercentualEValor, false, Tipo::DentroDaFaixa, ""},
        Caso{"RoundedOntoTheLimit", 100, 94.996, {{0, 5, "P"}}, false, Tipo::DentroDaFaixa, ""},
        Caso{"ThroughTheValueRange", 100, 92, kPercentualEValor, false, Tipo::DentroDaFaixa, ""},
        Caso{"NeitherRangeTheLastIsOfValue", 100, 85, kPercentualEValor, false, Tipo::Recusado,
             kForaDe + "R$ 85,0000"},
        Caso{"NeitherRangeTheLastIsOfPercent", 80, 70, kValorEPercentual, false, Tipo::Recusado, kForaDe + "12,5%"},
        Caso{"NeitherRangeWithTheRight", 100, 85, kPercentualEValor, true, Tipo::ForaDaAlcada, ""},
        Caso{"AReleasedPriceOfNothingIsAWholeDiscount", 100, 0, {{0, 100, "P"}}, false, Tipo::DentroDaFaixa, ""}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
