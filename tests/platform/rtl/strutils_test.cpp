/*
 * Checks string helpers on UTF-8 text with Portuguese accents. Positions start at 1 and count
 * characters, so an accented letter is one step although it takes two bytes. CompareText and
 * CompareTextPortugues may order texts differently but must agree on which are equal.
 */
#include <gtest/gtest.h>

#include "platform/rtl/strutils.hpp"

using namespace rtl;

TEST(StrUtils, CaseChangesPortugueseAccents) {
    // The signs × and ÷ lie among the accented letters, 32 apart like a letter and its other case,
    // so a plain shift over that range would turn one into the other.
    EXPECT_EQ(UpperCase("ação é çá ü ñ x÷y"), "AÇÃO É ÇÁ Ü Ñ X÷Y");
    EXPECT_EQ(LowerCase("AÇÃO É ÇÁ Ü × Z"), "ação é çá ü × z");
    EXPECT_TRUE(SameText("Região", "REGIÃO"));
    EXPECT_FALSE(SameText("Regiao", "REGIÃO"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(CompareText("ÁRVORE", "árvore"), 0);
}

TEST(StrUtils, PortugueseComparisonReadsBaseLettersFirst) {
    struct Caso {
        const char* a;
        const char* b;
        int esperado;
    };
    const Caso casos[] = {
        {"FÍGADO", "FRANGO", -1},  // byte order puts "Í" after every ASCII letter
        {"AÇÃO", "ACHA", -1},
        {"ÁGUA", "Abacate", 1},
        {"coração", "Costela", -1},
        {"Regiao", "REGIÃO", -1},    // the accent breaks the tie
        {"frango", "FRANGO", 0},     // case alone never does, as in CompareText
        {"Região", "REGIÃO", 0},
        {"ÉPOCA", "ESPECIAL", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // The result is compared exactly, so it has to be -1, 0 or 1 and not just carry the right
        // sign. Swapping the arguments must flip it, which a sort relies on.
        EXPECT_EQ(CompareTextPortugues(c.a, c.b), c.esperado);
        EXPECT_EQ(CompareTextPortugues(c.b, c.a), -c.esperado);
        EXPECT_EQ(CompareTextPortugues(c.a, c.b) == 0, CompareText(c.a, c.b) == 0);
    }
}

TEST(StrUtils, PositionsAndLengthsCountCharacters) {
    EXPECT_EQ(Length("Março"), 5u);
    EXPECT_EQ(Pos("ç", "Março"), 4u);
    EXPECT_EQ(Pos("o", "Março"), 5u);
    EXPECT_EQ(Pos("x", "Março"), 0u);
    // An empty search text counts as not found and gives 0.
    EXPECT_EQ(Pos("", "Março"), 0u);
    EXPECT_EQ(Copy("Março", 4, 2), "ço");
    // A start below 1 is taken as 1 and the count is not shortened, so two characters still come
    // back.
    EXPECT_EQ(Copy("Março", 0, 2), "Ma");
    EXPECT_EQ(Copy("Março", 5, 10), "o");
    EXPECT_EQ(Copy("Março", 9, 1), "");
    EXPECT_EQ(Copy("Março", 2, -1), "");
    EXPECT_EQ(Delete("Março", 3, 2), "Mao");
    EXPECT_EQ(PadLeft("Março", 7), "  Março");
    EXPECT_EQ(PadRight("Março", 6, '.'), "Março.");
    // A text already longer than the width is returned whole, never cut.
    EXPECT_EQ(PadLeft("Março", 3), "Março");
}

TEST(StrUtils, TrimReplaceSplitQuote) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", false), "a+b-c");
    // The last flag ignores case for accented letters too, so all three spellings are replaced.
    EXPECT_EQ(StringReplace("São SÃO são", "sÃo", "X", true, true), "X X X");
    EXPECT_EQ(SplitString("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(QuotedStr("d'Ávila"), "'d''Ávila'");
    EXPECT_TRUE(StartsText("sel", "SELECT"));
    EXPECT_TRUE(EndsText(".XLSX", "dados.xlsx"));
    EXPECT_TRUE(ContainsText("Pedido de Venda", "VENDA"));
}
