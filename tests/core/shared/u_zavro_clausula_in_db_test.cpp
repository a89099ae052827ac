// Key lists in ZAVRO.CLAUSULA_IN.
#include <gtest/gtest.h>

#include <limits>

#include "core/shared/u_zavro.hpp"
#include "helpers_fixture.hpp"
#include "platform/rtl/datetime.hpp"

using namespace U_ZAVRO;

// There is no SetUp here: each test works on key numbers of its own and clears them with
// LimpaClausulaIn before inserting, so rows left under a key by an earlier run do not count.
class UZavroClausulaIn : public HelpersDbTest {
protected:
    // The rows of a key as "COLUMN=value" in byte order, read on the session
    // that wrote them; a row without a value reads "CARACTER=(nulo)".
    std::vector<std::string> rows(int chave) {
        data::TQuery q;
        // The CASE looks at numero first, then data, then caracter, so a row shows just the first
        // column that is filled. The "C" collation fixes the order whatever the database locale:
        // '(' sorts before letters and '{' after them.
        q.SQL.Add("SELECT v FROM (SELECT CASE WHEN numero IS NOT NULL THEN 'NUMERO=' || numero::text"
                  "            WHEN data IS NOT NULL THEN 'DATA=' || to_char(data, 'YYYY-MM-DD HH24:MI:SS')"
                  "            ELSE 'CARACTER=' || COALESCE(caracter, '(nulo)') END AS v"
                  "  FROM zavro.clausula_in WHERE chave = :CHAVE) r ORDER BY v COLLATE \"C\"");
        q.ParamByName("CHAVE").AsInteger(chave);
        q.Open();
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
        return out;
    }
};

// Every case reuses key 19 and clears it first, so the comparison expects exactly one line.
// 5000000000 does not fit in 32 bits, and 23:59:59.999 on 31 March would land on 1 April if it
// were rounded up to the next second.
TEST_F(UZavroClausulaIn, EachValueTypeGoesToItsColumn) {
    struct Case { const char* caso; rtl::Variant valor; std::string linha; };
    const Case cases[] = {
        {"integer", 5, "NUMERO=5"},
        {"float, whatever the decimal mark of the user", 2.5, "NUMERO=2.5"},
        {"currency", rtl::Variant::FromCurrency(1.2345), "NUMERO=1.2345"},
        {"large integer", 5000000000LL, "NUMERO=5000000000"},
        {"date and time", rtl::Variant::FromDateTime(rtl::EncodeDateTime(2026, 3, 15, 8, 30, 5, 0)),
         "DATA=2026-03-15 08:30:05"},
        {"date and time with milliseconds stays in its day",
         rtl::Variant::FromDateTime(rtl::EncodeDateTime(2024, 3, 31, 23, 59, 59, 999)), "DATA=2024-03-31 23:59:59"},
        {"date, day before month in the user's format", rtl::Variant::FromDateTime(rtl::EncodeDate(2026, 1, 2)),
         "DATA=2026-01-02 00:00:00"},
        {"text", "SP", "CARACTER=SP"},
        {"character", 'x', "CARACTER=x"},
        {"empty text, NULL as every empty text", "", "CARACTER=(nulo)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        LimpaClausulaIn(19);
        InsereClausulaIn(19, c.valor);
        EXPECT_EQ(rows(19), std::vector<std::string>{c.linha});
    }
}

TEST_F(UZavroClausulaIn, OtherTypesAreRefusedBeforeAnythingIsWritten) {
    LimpaClausulaIn(3);
    // A boolean is refused rather than stored as 0 or 1, and null is tried both as an explicit
    // Null and as a default-built Variant.
    const rtl::Variant refused[] = {true, rtl::Variant::Null(), rtl::Variant(), rtl::Variant::FromBlob("ab")};
    for (const auto& valor : refused) {
        SCOPED_TRACE(rtl::VarTypeName(valor.type()));
        try {
            InsereClausulaIn(3, valor);
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_TRUE(rows(3).empty());
}

// Covers NaN and both infinities as numbers, plus a date built from NaN, each inserted alone and
// in a list.
TEST_F(UZavroClausulaIn, ANumberOrDateThatIsNotANumberIsRefusedAloneOrInAList) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const rtl::Variant refused[] = {nan, inf, -inf, rtl::Variant::FromDateTime(nan)};
    LimpaClausulaIn(4);
    for (const auto& valor : refused) {
        SCOPED_TRACE(rtl::VarTypeName(valor.type()));
        EXPECT_THROW(InsereClausulaIn(4, valor), rtl::Exception);
        // The valid 1 comes first, so a version that wrote values as it went would leave a row
        // behind for the final check to find.
        EXPECT_THROW(InsereClausulaIn(4, std::vector<rtl::Variant>{1, valor}), rtl::Exception);
        // EXPECT_THROW discards the exception, so the call is repeated to read the message; that
        // it throws is already checked above.
        try {
            InsereClausulaIn(4, valor);
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), "Valor numérico inválido!");
        }
    }
    EXPECT_TRUE(rows(4).empty()) << "nothing written, not even the valid value of the list";
}

// Key 0 is an ordinary key, not a wildcard: clearing it removes 100 and 101 but leaves the 7 under
// key 2.
TEST_F(UZavroClausulaIn, LimpaClausulaInClearsOnlyItsKey) {
    LimpaClausulaIn(0);
    LimpaClausulaIn(2);
    for (int pedido : {100, 101}) InsereClausulaIn(0, pedido);
    InsereClausulaIn(2, 7);
    EXPECT_EQ(rows(0), (std::vector<std::string>{"NUMERO=100", "NUMERO=101"}));
    LimpaClausulaIn(0);
    EXPECT_TRUE(rows(0).empty());
    EXPECT_EQ(rows(2), std::vector<std::string>{"NUMERO=7"});
}

// A list goes in one statement whatever its length, each value to the
// column a single insert gives it, and a text is one element whatever it
// holds.
TEST_F(UZavroClausulaIn, AListGoesInOneStatementEachValueToItsColumn) {
    LimpaClausulaIn(21);
    // Commas, quotes, backslashes, braces and the word NULL all have a meaning in PostgreSQL array
    // literals, so each must come back as plain text. Only the empty text turns into a null; the
    // text "NULL" stays a value.
    const std::vector<rtl::Variant> lista = {
        5,
        2.5,
        rtl::Variant::FromDateTime(rtl::EncodeDateTime(2024, 3, 31, 23, 59, 59, 999)),
        "SP",
        "a,b",
        "aspas \" e barra \\",
        "{}",
        "NULL",
        "",
    };
    // The counter is cumulative, so it is read after the clearing call and the difference belongs
    // to the insert alone.
    const long long antes = db_->RoundTrips();
    InsereClausulaIn(21, lista);
    EXPECT_EQ(db_->RoundTrips() - antes, 1);
    EXPECT_EQ(rows(21), (std::vector<std::string>{"CARACTER=(nulo)", "CARACTER=NULL", "CARACTER=SP", "CARACTER=a,b",
                                                  "CARACTER=aspas \" e barra \\", "CARACTER={}",
                                                  "DATA=2024-03-31 23:59:59", "NUMERO=2.5", "NUMERO=5"}));

    std::vector<rtl::Variant> pedidos;
    for (int p = 1; p <= 5000; ++p) pedidos.push_back(p);
    LimpaClausulaIn(22);
    InsereClausulaIn(22, pedidos);
    // The sum of 1 to 5000 is 5000 * 5001 / 2 = 12502500; together with the count it catches lost
    // or repeated values.
    EXPECT_EQ(scalar("SELECT count(*) || ':' || sum(numero) FROM zavro.clausula_in WHERE chave = 22"),
              "5000:12502500");
}

// The two valid numbers stand before the boolean, so the whole list must be checked before the
// first row is written.
TEST_F(UZavroClausulaIn, AListWithARefusedTypeWritesNothing) {
    LimpaClausulaIn(23);
    try {
        InsereClausulaIn(23, std::vector<rtl::Variant>{1, 2, true});
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    // An empty list is accepted without an error and adds no row, so the check below covers both
    // calls.
    InsereClausulaIn(23, std::vector<rtl::Variant>{});
    EXPECT_TRUE(rows(23).empty());
}
