/*
 * Checks a value that carries its type at run time: how it is built, converted and compared. The
 * constructor argument picks the type, except for dates, currency and blobs, which share a C++
 * type with plain numbers or text and so need a named factory. Conversions read and write text
 * with the default comma settings unless others are passed, and throw when the value does not fit
 * the type asked for.
 */
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/variant.hpp"

using namespace rtl;

TEST(Variant, EmptyNullAndTypeTests) {
    const Variant empty;
    const Variant null = Variant::Null();
    EXPECT_EQ(empty.type(), VarType::Empty);
    EXPECT_TRUE(VarIsEmpty(empty));
    EXPECT_FALSE(VarIsNull(empty));
    EXPECT_TRUE(VarIsNull(null));
    // VarToStr accepts Null and gives empty text, whereas as_string throws on it.
    EXPECT_EQ(VarToStr(null), "");
    EXPECT_EQ(VarToStr(empty), "");
    // Empty reads as zero values; Null has no value to read.
    EXPECT_EQ(empty.as_int(), 0);
    EXPECT_EQ(empty.as_string(), "");
    EXPECT_THROW(null.as_float(), EConvertError);
    EXPECT_THROW(null.as_string(), EConvertError);

    EXPECT_EQ(Variant(5).type(), VarType::Integer);
    // 2 to the power of 40 does not fit 32 bits, so this fails if the value is narrowed on the way
    // in or out.
    EXPECT_EQ(Variant(std::int64_t{1} << 40).as_int(), std::int64_t{1} << 40);
    EXPECT_EQ(Variant(2.5).type(), VarType::Float);
    EXPECT_EQ(Variant("x").type(), VarType::String);
    EXPECT_EQ(Variant(std::string("x")).type(), VarType::String);
    EXPECT_EQ(Variant(true).type(), VarType::Boolean);
    EXPECT_EQ(Variant(std::size_t{3}).as_int(), 3);
    // A char is held as text of one character, not as its code number.
    EXPECT_EQ(Variant('x'), Variant("x"));
    EXPECT_EQ(Variant::FromDateTime(1.5).type(), VarType::DateTime);
    EXPECT_EQ(Variant::FromCurrency(1.5).type(), VarType::Currency);
    EXPECT_TRUE(VarIsNumeric(Variant(5)) && VarIsNumeric(Variant(2.5)) &&
                VarIsNumeric(Variant::FromCurrency(1)));
    EXPECT_FALSE(VarIsNumeric(Variant("5")) || VarIsNumeric(null) ||
                 VarIsNumeric(Variant::FromDateTime(1)));
    EXPECT_TRUE(VarIsStr(Variant("")));
    EXPECT_FALSE(VarIsStr(Variant::FromBlob("x")));
}

TEST(Variant, ConversionsFollowDelphi) {
    EXPECT_DOUBLE_EQ(Variant("12,5").as_float(), 12.5);
    EXPECT_EQ(Variant("42").as_int(), 42);
    EXPECT_EQ(Variant("2,5").as_int(), 2);  // text read as a float, ties to even
    EXPECT_EQ(Variant(2.5).as_int(), 2);
    // Together with 2.5 giving 2, this shows ties going to the even neighbour; the digit-based
    // formatting rounds them away from zero instead.
    EXPECT_EQ(Variant(3.5).as_int(), 4);
    EXPECT_EQ(Variant(-2.6).as_int(), -3);
    // True becomes -1 as an integer, so callers must not test for 1.
    EXPECT_EQ(Variant(true).as_int(), -1);
    EXPECT_EQ(Variant(true).as_string(), "True");
    EXPECT_EQ(Variant(1234.5).as_string(), "1234,5");
    EXPECT_EQ(Variant(7).as_string(), "7");
    EXPECT_TRUE(Variant("true").as_bool());
    EXPECT_TRUE(Variant(3).as_bool());
    EXPECT_FALSE(Variant("0").as_bool());
    EXPECT_DOUBLE_EQ(Variant("17/12/2026 14:30").as_datetime(),
                     EncodeDateTime(2026, 12, 17, 14, 30, 0, 0));
    EXPECT_EQ(Variant::FromDateTime(EncodeDateTime(2026, 12, 17, 14, 30, 0, 0)).as_string(),
              "17/12/2026 14:30:00");
    // A date without a time fraction leaves the time out of its text, unlike the one above.
    EXPECT_EQ(Variant::FromDateTime(EncodeDate(2026, 12, 17)).as_string(), "17/12/2026");
    EXPECT_DOUBLE_EQ(Variant("12.5").as_float(FormatSettings::Invariant()), 12.5);
    EXPECT_EQ(Variant(2.5).as_string(FormatSettings::Invariant()), "2.5");

    // The wording is part of the check and names both the source and the target type. FAIL is
    // reached only if nothing was thrown.
    try {
        Variant("abc").as_float();
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Valor do tipo texto não pode ser convertido em número.");
    }
    try {
        Variant::Null().as_int();
        FAIL();
    } catch (const EVariantTypeCastError& e) {
        EXPECT_EQ(e.Message(), "Valor do tipo nulo não pode ser convertido em inteiro.");
    }
    EXPECT_THROW(Variant("abc").as_int(), EConvertError);
    EXPECT_THROW(Variant("abc").as_datetime(), EConvertError);
    EXPECT_THROW(Variant("talvez").as_bool(), EConvertError);
    // 1e300 is far above the int64 limit of about 9.2e18, where a plain cast would be undefined in
    // C++.
    EXPECT_THROW(Variant(1e300).as_int(), EConvertError);
}

TEST(Variant, CurrencyKeepsFourExactDecimals) {
    // Currency is held as a whole number of ten-thousandths: 1.00005 is 10000.5 of them and rounds
    // away from zero to 10001.
    EXPECT_EQ(Variant::FromCurrency(1.00005).currency_scaled(), 10001);
    EXPECT_EQ(Variant::FromCurrency(-1.00005).currency_scaled(), -10001);
    EXPECT_EQ(Variant::FromCurrency(0.1).as_string(), "0,1");
    EXPECT_EQ(Variant::FromCurrency(-0.0001).as_string(), "-0,0001");
    EXPECT_EQ(Variant::FromCurrency(12).as_string(), "12");
    EXPECT_DOUBLE_EQ(Variant::FromCurrency(1234.56789).as_currency(), 1234.5679);
    // The sum is a little above 0.3 as a double, and scaling to four decimals removes that excess.
    EXPECT_EQ(Variant(0.1 + 0.2).currency_scaled(), 3000);
    EXPECT_THROW(Variant::FromCurrency(1e300), EConvertError);
}

TEST(Variant, BlobKeepsBytes) {
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after "a".
    const std::string bytes("a\0b\xff", 4);
    const Variant blob = Variant::FromBlob(bytes);
    EXPECT_EQ(blob.type(), VarType::Blob);
    EXPECT_EQ(blob.blob(), bytes);
    EXPECT_THROW(Variant(5).blob(), EConvertError);
}

TEST(Variant, EqualityComparesValues) {
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_TRUE(Variant() == Variant());
    // Both print as empty text, yet Empty and Null stay distinct, and neither equals 0 even though
    // Empty reads as 0.
    EXPECT_FALSE(Variant() == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant(0));
    EXPECT_FALSE(Variant() == Variant(0));
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant::FromCurrency(1.5) == Variant(1.5));
    // Text against a number is compared as a number, read with the comma. Text that is no number
    // compares unequal instead of throwing, and two texts are compared exactly, case included.
    EXPECT_TRUE(Variant("1,5") == Variant(1.5));
    EXPECT_FALSE(Variant("abc") == Variant(0));
    EXPECT_TRUE(Variant("abc") == Variant("abc"));
    EXPECT_FALSE(Variant("abc") == Variant("ABC"));
    EXPECT_TRUE(Variant::FromBlob("xy") == Variant::FromBlob("xy"));
    EXPECT_FALSE(Variant(1) == Variant(2));
}
