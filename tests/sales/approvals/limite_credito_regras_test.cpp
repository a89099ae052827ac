// The rules of the credit-limit requests without a screen: the permission
// chain step by step, the kind of person's captions and tax-id mask, and the
// client code of the list's filter.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "sales/approvals/u_solicita_alteracao_limite_credito_regras.hpp"

namespace {

using aprovacoes::PermissaoSolicitarCredito;

// One row of the permission table. The two numbers go into PermissaoSolicitarCredito in this
// order. passo must be "" and not null when nothing refuses, because the test reads its first
// character.
struct CasoPermissao {
    const char* nome;
    double ativar;
    double solicitar;
    const char* passo;  // the step that refuses, "" when both go on
    const char* inicio;  // the start of its message
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const CasoPermissao& caso, std::ostream* os) { *os << caso.nome; }

class PermissaoCreditoTest : public ::testing::TestWithParam<CasoPermissao> {};

// Runs the steps one by one until the first refusal. With 1 and 0, the first step goes on and the
// second refuses; with 0 and 0, both conditions fail but the first step is the one reported, which
// fixes their order.
TEST_P(PermissaoCreditoTest, EachStepRefusesWithItsErrorAndClosesTheScreen) {
    const CasoPermissao& caso = GetParam();
    int fechamentos = 0;
    // The callback stands for closing the screen and counts its calls.
    PermissaoSolicitarCredito p{caso.ativar, caso.solicitar, [&] { ++fechamentos; }};
    std::string recusou;
    for (const auto& passo : aprovacoes::VerificaPermissaoCredito().steps()) {
        forms::rules::Outcome resultado = passo.run(p);
        if (resultado.goes_on()) continue;
        recusou = passo.name;
        ASSERT_TRUE(resultado.stops());
        ASSERT_TRUE(resultado.message().has_value());
        EXPECT_EQ(resultado.message()->kind, forms::mtError);
        // rfind limited to position 0 is a prefix test; the rest of the message is left free.
        EXPECT_EQ(resultado.message()->text.rfind(caso.inicio, 0), 0u) << resultado.message()->text;
        // Closing is returned as an action for the caller to run, so the test runs it itself and
        // then expects one call.
        resultado.action()();
        break;
    }
    EXPECT_EQ(recusou, caso.passo);
    // An empty passo begins with the terminating zero, so it means no refusal and no closing.
    EXPECT_EQ(fechamentos, *caso.passo ? 1 : 0);
}

// The value 2 in the last case shows that the control is on at 1 and not at just any non-zero
// number. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, PermissaoCreditoTest,
    ::testing::Values(
        CasoPermissao{"AnaliseEPermissao", 1, 1, "", ""},
        CasoPermissao{"SemPermissao", 1, 0, "usuário pode solicitar crédito",
                      "Atenção! Usuário concectado não possui permissão"},
        CasoPermissao{"AnaliseDesligada", 0, 1, "controle de análise de crédito ativo",
                      "Atenção! Só é permitido utilizar esse programa"},
        CasoPermissao{"NadaLido", 0, 0, "controle de análise de crédito ativo",
                      "Atenção! Só é permitido utilizar esse programa"},
        CasoPermissao{"OutroValorNaoLiga", 2, 1, "controle de análise de crédito ativo",
                      "Atenção! Só é permitido utilizar esse programa"}),
    [](const ::testing::TestParamInfo<CasoPermissao>& info) { return std::string(info.param.nome); });

// "F" and "J" are matched exactly: a lower-case "j" or an empty type gives no appearance, which
// leaves the caller's captions alone. The mask turns 12345678909 into 123.456.789-09, and an empty
// mask returns the text unchanged.
TEST(TipoPessoaTest, APersonShowsItsCpfACompanyItsCnpjAndAnythingElseChangesNothing) {
    const auto pessoa = aprovacoes::AparenciaDoTipoPessoa("F");
    ASSERT_TRUE(pessoa);
    EXPECT_EQ(pessoa->captionDocumento, "CPF ");
    EXPECT_EQ(pessoa->captionNome, "Nome ");
    EXPECT_EQ(aprovacoes::DocumentoMascarado("12345678909", pessoa->mascaraDocumento), "123.456.789-09");
    const auto empresa = aprovacoes::AparenciaDoTipoPessoa("J");
    ASSERT_TRUE(empresa);
    EXPECT_EQ(empresa->captionDocumento, "CNPJ ");
    EXPECT_EQ(empresa->captionNome, "Razão Social ");
    EXPECT_EQ(aprovacoes::DocumentoMascarado("11222333000181", empresa->mascaraDocumento), "11.222.333/0001-81");
    EXPECT_EQ(aprovacoes::DocumentoMascarado("11.222.333/0001-81", empresa->mascaraDocumento),
              "11.222.333/0001-81")
        << "a tax id stored with its punctuation shows the same";
    EXPECT_FALSE(aprovacoes::AparenciaDoTipoPessoa(""));
    EXPECT_FALSE(aprovacoes::AparenciaDoTipoPessoa("j"));
    EXPECT_EQ(aprovacoes::DocumentoMascarado("ABC", ""), "ABC");
}

// Two results must stay apart: 0 means no filter by client, nullopt means the text is not a code.
// Blanks around the digits are dropped, so " 11 " is 11, while a sign, a comma or words after the
// digits give nullopt. Comparing an empty optional with 0.0 is false, so the two cannot be
// confused here.
TEST(CodigoClienteFiltroTest, EmptyIsEveryClientAndOnlyDigitsAreACode) {
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro(""), 0.0);
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro("  "), 0.0);
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro("0"), 0.0);
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro(" 11 "), 11.0);
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro("11 OR 1=1"), std::nullopt);
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro("-5"), std::nullopt);
    EXPECT_EQ(aprovacoes::CodigoClienteFiltro("1,5"), std::nullopt);
}

}  // namespace
