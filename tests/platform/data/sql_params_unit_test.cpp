// Parameter discovery: what is a parameter, what must be left alone.
#include "platform/data/sql_params.hpp"

#include <gtest/gtest.h>

using data::ParseSqlParams;

// The first occurrence fixes both the number and the spelling kept: :Codigo becomes $1, :CODIGO
// reuses it, and :outro takes $2. So names[i] belongs to placeholder i + 1.
TEST(SqlParams, RepeatedNameTakesOnePlaceholderWhateverItsCase) {
    auto p = ParseSqlParams("select * from t where a = :Codigo or b = :CODIGO and c = :outro");
    EXPECT_EQ(p.text, "select * from t where a = $1 or b = $1 and c = $2");
    ASSERT_EQ(p.names.size(), 2u);
    EXPECT_EQ(p.names[0], "Codigo");
    EXPECT_EQ(p.names[1], "outro");
}

// A name may be all digits, and an accented letter must not end it: DESCRIÇÃO is kept whole rather
// than cut at the Ç.
TEST(SqlParams, NumericNamesAndAccentedNames) {
    auto p = ParseSqlParams("SELECT x FROM t WHERE k = :1 AND d = :DESCRIÇÃO");
    EXPECT_EQ(p.text, "SELECT x FROM t WHERE k = $1 AND d = $2");
    EXPECT_EQ(p.names, (std::vector<std::string>{"1", "DESCRIÇÃO"}));
}

struct Untouched {
    const char* sql;
};
class SqlParamsLeavesAlone : public ::testing::TestWithParam<Untouched> {};
TEST_P(SqlParamsLeavesAlone, TextWithoutParameters) {
    auto p = ParseSqlParams(GetParam().sql);
    // The text must come back unchanged, character for character, comments and spacing included.
    EXPECT_EQ(p.text, GetParam().sql);
    EXPECT_TRUE(p.names.empty());
}
// Each text has a colon a naive scan could take for a parameter. A doubled quote does not end a
// literal, and in E'a\' :no' the backslash escapes the quote, so :no is still inside. Comments
// nest: :b follows the inner close but is still in the outer comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlParamsLeavesAlone,
    ::testing::Values(Untouched{"select '10:30' :: time, x::numeric(10,2) from t"},
                      Untouched{"select 'it''s :not' from t"},
                      Untouched{"select E'a\\' :no' from t"},
                      Untouched{"select \"odd:name\" from t"},
                      Untouched{"select 1 -- :comment\nfrom t"},
                      Untouched{"/*PRG# 0263*/ select /* :a /* :nested */ :b */ 1"},
                      Untouched{"do $$ begin x := :y; end $$"},
                      Untouched{"select $tag$ :z $tag$"},
                      Untouched{"select a := 1"}));

// The name ends at the cast's first colon. The quoted ':a' uses no number, so :b gets $2.
TEST(SqlParams, ParameterRightAfterACast) {
    auto p = ParseSqlParams("select :a::numeric, ':a', :b");
    EXPECT_EQ(p.text, "select $1::numeric, ':a', $2");
}

TEST(SqlParams, OnlyComments) {
    EXPECT_TRUE(data::IsOnlyComments(""));
    // Blanks, line ends and a lone semicolon count as nothing to run.
    EXPECT_TRUE(data::IsOnlyComments("  /* nada */\r\n-- tambem nada\n ; "));
    EXPECT_FALSE(data::IsOnlyComments("/* x */ delete from t"));
}
