/*
 * Checks text, rounding and date routines against tables of inputs and expected values, without a
 * database or any user interface. Each test stands alone; the one piece of process-wide state
 * touched is the floating-point rounding mode, which the rounding test changes and then sets back.
 * Table-driven tests put the input in a SCOPED_TRACE, so a failure shows which row broke.
 */
#include "core/shared/rotinas.hpp"

#include <gtest/gtest.h>

#include <cfenv>

using namespace Rotinas;

TEST(Rotinas, AlinhaDireitaPadsByTheGivenLengthThenTrims) {
    struct Case { std::string texto; int largura; std::string esperado; };
    const Case cases[] = {
        {"12", 6, "    12"},
        {" 12 ", 6, "  12"},        // the blanks count, then go
        {"1234567", 6, "1234567"},  // never cut
        {"Março", 7, "  Março"},    // characters, not bytes
        {"", 3, "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(AlinhaDireita(c.texto, c.largura), c.esperado);
    }
}

TEST(Rotinas, BlanksAreTheOnlyCharactersTrimmed) {
    EXPECT_EQ(TiraEspacosEsquerda("   abc "), "abc ");
    EXPECT_EQ(TiraEspacosDireita(" abc   "), " abc");
    EXPECT_EQ(TiraEspacos("  a b  "), "a b");
    EXPECT_EQ(TiraEspacos("\tabc\t"), "\tabc\t");
    EXPECT_EQ(TiraEspacos("    "), "");
}

TEST(Rotinas, JustificaTexto) {
    struct Case { std::string texto; int largura; std::string esperado; };
    // "a b c" is 5 wide, so a width of 9 leaves 4 blanks to share over two gaps. The accented row
    // has 10 characters but 13 bytes, so counting bytes against 12 would cut it instead of
    // widening both gaps by one.
    const Case cases[] = {
        {"a b c", 9, "a  b    c"},      // one extra in the first gap, three in the second
        {"a b c", 5, "a b c"},
        {"palavra", 12, "palavra"},     // no blank: unpadded
        {"texto longo demais", 5, "texto"},
        {"ação é boa", 12, "ação  é  boa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(JustificaTexto(c.texto, c.largura), c.esperado);
    }
}

TEST(Rotinas, ArredondaDecimaisTiesToEvenInExtendedPrecision) {
    struct Case { int casas; double valor; double esperado; };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes to the even 12 and
    // 37.5 to the even 38.
    const Case cases[] = {
        {2, 0.125, 0.12}, {2, 0.375, 0.38}, {2, 2.675, 2.67},  // 2.675 lies just below the tie
        {0, 2.5, 2.0},    {0, 3.5, 4.0},    {3, 1.0005, 1.0},   {2, -0.125, -0.12},
    };
    std::fesetround(FE_UPWARD);  // a caller's rounding mode must not leak in
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(ArredondaDecimais(static_cast<std::uint8_t>(c.casas), c.valor), c.esperado);
    }
    // Later tests in the same process would otherwise inherit upward rounding.
    std::fesetround(FE_TONEAREST);
}

TEST(Rotinas, DatesAndMonths) {
    const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(NomeMes(m), meses[m - 1]);

    const auto fim_marco = rtl::EncodeDateTime(2024, 3, 31, 23, 59, 0, 0);
    // The time has to go along with the day: 31 March 23:59 becomes 1 March at midnight.
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(fim_marco), rtl::EncodeDate(2024, 3, 1));

    TDataHora p{};
    DecodificaDataHora(p, rtl::EncodeDateTime(2025, 7, 4, 13, 5, 9, 250));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<int>{p.Ano, p.Mes, p.Dia, p.Hora, p.Minuto, p.Segundo, p.Milissegundo}),
              (std::vector<int>{2025, 7, 4, 13, 5, 9, 250}));
}

TEST(Rotinas, DigitsAndRepetition) {
    EXPECT_EQ(SomenteDigitos("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(ReplicaCaractere('-', 3), "---");
    EXPECT_EQ(ReplicaCaractere('-', -1), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", 0), "");
}
