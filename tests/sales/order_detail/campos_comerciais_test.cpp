// The commercial header's decisions as tables: the negotiated quantity of a
// price table, how its description is read, the minimum instalment text,
// the payment terms code worth checking, the SUFRAMA validity and the
// discounts tab.
#include "sales/order_detail/campos_comerciais.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pedidos::comercial;

// The two outputs hang on different conditions. The columns show for a variation other than zero,
// while each flag also needs the variation to be exactly 1: type "I" with 2 shows the columns and
// sets neither flag. Type "P" with 0 turns everything off.
TEST(CamposComerciais, NegotiatedQuantityFlagsAndColumnsFollowTheTable) {
    struct Caso {
        const char* tipo;
        double variacao;
        bool mix, por_item, colunas;
    };
    const std::vector<Caso> casos = {
        {"P", 1, true, false, true},  {"I", 1, false, true, true},  {"P", 0, false, false, false},
        {"I", 2, false, false, true}, {"", 0, false, false, false},
    };
    for (const Caso& c : casos) {
        // std::to_string writes a double with six decimals, so the trace reads "P/1.000000" and
        // tells apart the rows that share a type.
        SCOPED_TRACE(std::string(c.tipo) + "/" + std::to_string(c.variacao));
        const QtdeNegociada q = AvaliaQtdeNegociada(c.tipo, c.variacao);
        EXPECT_EQ(q.mix_produto, c.mix);
        EXPECT_EQ(q.por_item, c.por_item);
        EXPECT_EQ(q.colunas_visiveis, c.colunas);
    }
}

// The four rows are every combination of the two inputs. The index follows pais alone, and
// da_empresa is true when either input is, so only false with false leaves both results off.
TEST(CamposComerciais, TheTableDescriptionIsTheCompanysForPerCompanyTablesOrTheIndexCountry) {
    struct Caso {
        bool descentralizada, pais;
        bool da_empresa, com_indice;
    };
    for (const Caso& c : std::vector<Caso>{{true, false, true, false},
                                           {true, true, true, true},
                                           {false, false, false, false},
                                           {false, true, true, true}}) {
        const DescricaoTabela d = ComoDescreveTabela(c.descentralizada, c.pais);
        // The inputs are streamed as digits, so a failure ending in 10 means descentralizada
        // without pais.
        EXPECT_EQ(d.da_empresa, c.da_empresa) << c.descentralizada << c.pais;
        EXPECT_EQ(d.com_indice, c.com_indice) << c.descentralizada << c.pais;
    }
}

TEST(CamposComerciais, MinimumInstalmentAndTermsCodeWorthChecking) {
    // The first argument decides before the amount is looked at: with "0" or an empty text the 150
    // is ignored. With "1" the amount is written with a dot for thousands and a comma for
    // decimals.
    EXPECT_EQ(DescricaoMinimoParcela("0", 150), "Não há");
    EXPECT_EQ(DescricaoMinimoParcela("", 150), "Não há");
    EXPECT_EQ(DescricaoMinimoParcela("1", 1500), "1.500,00");

    // The second argument says whether terms coded 0 exist, and it matters only for the code "0".
    // An empty code is turned down even with true, and "9" goes on to be checked even with false.
    EXPECT_FALSE(CondicaoDigitadaValida("", true));
    EXPECT_FALSE(CondicaoDigitadaValida("0", false)) << "no terms coded 0: nothing happens";
    EXPECT_TRUE(CondicaoDigitadaValida("0", true));
    EXPECT_TRUE(CondicaoDigitadaValida("9", false)) << "checked, and refused as not authorised";
}

TEST(CamposComerciais, ASuframaRegistrationCountsUntilItsValidity) {
    const double dia = 46000;
    // An empty registration fails at once. With the third argument's flag false the validity 0 is
    // ignored, otherwise "123" would count as long expired. The validity day itself still counts:
    // 46000 against 46000 passes, 45999 does not.
    EXPECT_FALSE(SuframaValido("", false, 0, dia));
    EXPECT_TRUE(SuframaValido("123", false, 0, dia));
    EXPECT_TRUE(SuframaValido("123", true, dia, dia));
    EXPECT_FALSE(SuframaValido("123", true, dia - 1, dia));
}

TEST(CamposComerciais, TheDiscountsTabShowsWhatMayBeGivenAndFixesWhatConditionsImpose) {
    struct Linha {
        bool visivel, habilitado;
        // An empty value and 0.0 are different answers, and optional's comparison keeps them
        // apart: a free row proposes no value, while a hidden row carries zero.
        std::optional<double> valor;
    };
    struct Caso {
        const char* nome;
        EntradaDescontos e;
        bool aba;
        bool suframa;
        Linha promocional, financeiro, especial;
    };
    // A hidden row is still expected to be enabled. Only a row fixed by a condition or by SUFRAMA
    // has habilitado false.
    const Linha oculta{false, true, 0.0};
    const Linha livre{true, true, std::nullopt};
    // The designated initialisers leave the inputs they don't name at their defaults, so a row
    // lists only what it grants or imposes. An imposed value beats the SUFRAMA rate: with 7 and a
    // promotional 3 the row is fixed at 3, yet the suframa flag stays true. The special discount
    // opens only when representative and customer both allow it.
    const std::vector<Caso> casos = {
        {"nada permitido", {}, false, false, livre, livre, livre},
        {"representante dá promocional", {.representante_promocional = true}, true, false, livre, oculta, oculta},
        {"suframa", {.suframa_valido = true, .taxa_suframa = 7}, true, true, {true, false, 7.0}, oculta, oculta},
        {"condição promocional vence suframa",
         {.suframa_valido = true, .taxa_suframa = 7, .promocional = 3},
         true,
         true,
         {true, false, 3.0},
         oculta,
         oculta},
        {"condição financeira sem direito do representante",
         {.financeiro = 2},
         true,
         false,
         oculta,
         {true, false, 2.0},
         oculta},
        {"especial só com cliente e representante",
         {.representante_especial = true, .cliente_especial = true},
         true,
         false,
         oculta,
         oculta,
         livre},
        {"especial do representante, cliente não permite",
         {.representante_financeiro = true, .representante_especial = true},
         true,
         false,
         oculta,
         livre,
         oculta},
        {"condição especial",
         {.representante_especial = true, .cliente_especial = true, .especial = 4},
         true,
         false,
         oculta,
         oculta,
         {true, false, 4.0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const DecisaoDescontos d = DecideDescontos(c.e);
        EXPECT_EQ(d.aba_visivel, c.aba);
        // With the tab hidden the rows are not compared, so the three values in the first case are
        // mere fillers.
        if (!c.aba) continue;
        EXPECT_EQ(d.suframa, c.suframa);
        const auto confere = [](const LinhaDesconto& real, const Linha& esperada) {
            EXPECT_EQ(real.visivel, esperada.visivel);
            EXPECT_EQ(real.habilitado, esperada.habilitado);
            EXPECT_EQ(real.valor, esperada.valor);
        };
        confere(d.promocional, c.promocional);
        confere(d.financeiro, c.financeiro);
        confere(d.especial, c.especial);
    }
}

}  // namespace
