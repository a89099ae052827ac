// Text helpers, rounding, and the checks on names pasted into SQL.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/shared/sql_names.hpp"
#include "core/shared/u_zavro.hpp"

using namespace U_ZAVRO;

// Runs text and number functions over tables of inputs and expected results, without opening a
// query. The first groups cover replacement, line joining, choice by condition and rounding; the
// rest cover the checks that stand between a caller's string and the SQL it is pasted into.
// SubstituiTextoSQL joins the two sides: it replaces a marker by a fragment, and a refused pair
// must throw and leave the query's text as it was.
TEST(UZavroTexto, SubstituiTextoReplacesEveryOccurrenceLeftToRight) {
    // In "aaa" the match at the start uses up two letters and the search goes on after it, so the
    // last "a" stays and the result is "ba".
    struct Case { std::string texto, antigo, novo, esperado; };
    const Case cases[] = {
        {"a :X b :X", ":X", "1", "a 1 b 1"},
        {"aaa", "aa", "b", "ba"},            // no overlaps
        {"Abc abc", "abc", "x", "Abc x"},    // case matters
        {"abc", "", "x", "abc"},             // empty marker changes nothing
        {"abc", "z", "x", "abc"},
        {"::", ":", "::", "::::"},           // the replacement is not rescanned
        {"Março :M", ":M", "Abril", "Março Abril"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto + " / " + c.antigo);
        EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.esperado);
    }
}

TEST(UZavroTexto, JuntaLinhasTrimsEachLineAndJoinsWithBlanks) {
    // A \r\n pair counts as one break, and so does a lone \n or \r. "a\r\n\r\nb" is the lines "a",
    // "" and "b", hence two blanks. The joined text is trimmed too, so breaks and blanks alone
    // give "".
    struct Case { std::string texto, esperado; };
    const Case cases[] = {
        {"  SELECT *\r\n   FROM t  \r\n WHERE x = 1 ", "SELECT * FROM t WHERE x = 1"},
        {"a\nb\rc", "a b c"},
        {"a\r\n\r\nb", "a  b"},  // an empty line still takes its blank
        {"", ""},
        {"\r\n  \r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(JuntaLinhas(c.texto), c.esperado);
    }
}

TEST(UZavroTexto, SeVariantChoosesByTheConditionAsBoolean) {
    // Numbers and text serve as the condition too, but a null throws instead of picking the second
    // value.
    EXPECT_EQ(SeVariant(true, 1, "x"), rtl::Variant(1));
    EXPECT_EQ(SeVariant(0, 1, "x"), rtl::Variant("x"));
    EXPECT_EQ(SeVariant("True", 1, 2), rtl::Variant(1));
    EXPECT_THROW(SeVariant(rtl::Variant::Null(), 1, 2), rtl::EVariantTypeCastError);
}

TEST(UZavroTexto, ArredondaInteiroRoundsHalfUpAndCutsNegativesTowardZero) {
    // 2.49995 becomes 2.5 at four decimals and then 3, while 2.4999 stays below the half.
    // Negatives lose their fraction: -1.7 gives -1, not -2.
    struct Case { double valor; std::int64_t esperado; };
    const Case cases[] = {
        {2.4999, 2}, {2.5, 3}, {2.49995, 3},  // the amount is taken to four decimals first
        {0, 0},      {7, 7},   {-2.5, -2},    {-1.5, -1}, {-1.7, -1}, {-0.4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ArredondaInteiro(c.valor), c.esperado);
    }
}

TEST(UZavroTexto, ArredondaInteiroKeepsTheHalfOfLargeAmountsAndRefusesWhatIsNoAmount) {
    // At 1e14 a double still holds .5 exactly, but times 10000 it is 1e18 + 5000, where doubles
    // lie 128 apart, so scaling in double would lose the half.
    struct Case { double valor; std::int64_t esperado; };
    const Case cases[] = {
        {100000000000000.5, 100000000000001}, {100000000000000.25, 100000000000000},
        {-100000000000000.5, -100000000000000}, {123456789012345.5, 123456789012346},
        {99999999999.99995, 100000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(ArredondaInteiro(c.valor), c.esperado);
    }
    // 9.2e14 scaled to four decimals is 9.2e18, close to the signed 64-bit limit of about 9.22e18.
    // NaN compares false with any limit, so a plain "greater than" test would let it through.
    for (double fora : {9.2e14, -1e20, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(fora);
        try {
            ArredondaInteiro(fora);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Valor fora do limite para arredondar: ", 0), 0u) << e.what();
        }
    }
}

TEST(UZavroTexto, SubstituiTextoSQLTakesOnlyMarkersAndCheckedFragments) {
    struct Case { const char* antigo; const char* novo; bool aceito; };
    const Case cases[] = {
        {"/*FILTRO_PEDIDOS*/",
         " AND EXISTS (SELECT 1 FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ", true},
        {"/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ", true},
        {"/*FILTRO*/", "", true},
        {"/*FILTRO*/", "/*OUTRO*/", true},
        {"#NADA#", "x", true},
        {"zavro_ven.pedido", "zavro_ven.pedido_hist", true},
        {"/*FILTRO*/", "x' OR '1'='1", false},
        {"/*FILTRO*/", "1; DROP TABLE zavro_ven.pedido", false},
        {"/*FILTRO*/", "AND 1 = 1 -- resto", false},
        {"/*FILTRO*/", "$$x$$", false},
        {"/*FILTRO*/", "/*a*/ OR 1=1 /*b*/", false},
        {"WHERE 1 = 1", "WHERE 1 = 0", false},
        {"/*a*/ x /*b*/", "y", false},
        {"#NA DA#", "y", false},
        {"", "y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.antigo) + " -> " + c.novo);
        data::TQuery q;
        q.SQL.Add("SELECT 1 FROM zavro_ven.pedido WHERE 1 = 1 /*FILTRO*/ /*FILTRO_DATA*/ #NADA#");
        const std::string antes = q.SQL.Text();
        if (c.aceito) {
            EXPECT_NO_THROW(SubstituiTextoSQL(q, c.antigo, c.novo));
        } else {
            try {
                SubstituiTextoSQL(q, c.antigo, c.novo);
                ADD_FAILURE() << "accepted";
            } catch (const rtl::Exception& e) {
                // The word is cut before its ending so that both inválido and inválida match.
                EXPECT_NE(std::string(e.what()).find("inválid"), std::string::npos) << e.what();
            }
            EXPECT_EQ(q.SQL.Text(), antes);
        }
    }
}

TEST(SqlNames, AcceptsPlainAndQualifiedNamesOnly) {
    // Names of up to three dotted parts pass. The 64-letter one is a byte over PostgreSQL's usual
    // limit of 63, past which the server cuts a name short.
    struct Case { std::string nome; bool simples, qualificado; };
    const Case cases[] = {
        {"CODIGO_EMPRESA", true, true},
        {"zavro_ven.produto", false, true},
        {"a.b.c", false, true},
        {"a.b.c.d", false, false},
        {"_x1", true, true},
        {"1x", false, false},
        {"", false, false},
        {"a..b", false, false},
        {"a b", false, false},
        {"\"QUOTED\"", false, false},
        {"x;DROP TABLE y", false, false},
        {"nextval('s')", false, false},
        {std::string(64, 'a'), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(sqlnames::IsIdentifier(c.nome), c.simples);
        EXPECT_EQ(sqlnames::IsQualifiedIdentifier(c.nome), c.qualificado);
    }
}

TEST(SqlNames, ConditionsMayNotCarryQuotedTextCommentsOrSeparators) {
    // Casts, calls and :parameters pass. A text value has to come in as a parameter, since quotes
    // are refused.
    for (const char* boa : {"NVL(ATIVO,1) = 1 ", "ativa = 1", "CODIGO_EMPRESA = :EMPRESA",
                            "ZAVRO_FIN.PKG_X__PERMITIDA(ID, :TERMOS) = 1", "x::numeric > 2 * 3"}) {
        SCOPED_TRACE(boa);
        EXPECT_NO_THROW(sqlnames::RequireCondition(boa));
    }
    for (const char* ma : {"nome = 'x'", "1=1; DELETE FROM t", "1=1 -- x", "1=1 /* x */", "a = $$x$$",
                           "\"A\" = 1", "a = E\\'x", "", "   "}) {
        SCOPED_TRACE(ma);
        EXPECT_THROW(sqlnames::RequireCondition(ma), rtl::Exception);
    }
    EXPECT_NO_THROW(sqlnames::RequireColumnList("DESCRICAO, TIPO ,t.VALOR"));
    // The trailing comma leaves an empty last name, which is refused.
    EXPECT_THROW(sqlnames::RequireColumnList("DESCRICAO,"), rtl::Exception);
    EXPECT_THROW(sqlnames::RequireColumnList("(SELECT senha FROM u)"), rtl::Exception);
}
