/*
 * Checks that Format fills a pattern from a list of variants, obeying width, precision and
 * argument index, and throws EConvertError when a directive and its argument do not match.
 */
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format_string.hpp"

using namespace rtl;

TEST(Format, DelphiDirectives) {
    EXPECT_EQ(Format("Valor unitário não pode ser menor que %.4F !", {1.00005}),
              "Valor unitário não pode ser menor que 1,0001 !");
    EXPECT_EQ(Format("|%8d|%8d-", {1234, -56}), "|    1234|     -56-");
    EXPECT_EQ(Format("%-6s|%s", {"ab", "ção"}), "ab    |ção");
    EXPECT_EQ(Format("%5s|%.2s", {"ção", "abc"}), "  ção|ab");
    EXPECT_EQ(Format("%.3d %x %.4x", {7, 255, 255}), "007 FF 00FF");
    EXPECT_EQ(Format("%n / %.0n / %f", {1234567.891, 1234.5, 2}), "1.234.567,89 / 1.235 / 2,00");
    EXPECT_EQ(Format("%g %e", {0.1 + 0.2, 1500.0}), "0,3 1,50000000000000E+003");
    // An index also moves the reading position: after %0:s has taken "a", the plain %s goes on
    // with "b".
    EXPECT_EQ(Format("%1:s %0:s %s", {"a", "b"}), "b a b");
    // The star takes its width, 4, from the list before the value 7 is read.
    EXPECT_EQ(Format("%*d|100%%", {4, 7}), "   7|100%");
    EXPECT_EQ(Format("%d %s", {"12", 3.5}), "12 3,5");
}

TEST(Format, MismatchesThrowConvertError) {
    EXPECT_THROW(Format("%d", {2.5}), EConvertError);
    EXPECT_THROW(Format("%d %d", {1}), EConvertError);
    EXPECT_THROW(Format("%f", {"abc"}), EConvertError);
    EXPECT_THROW(Format("%q", {1}), EConvertError);
    EXPECT_THROW(Format("%s", {Variant::Null()}), EConvertError);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand.
    try {
        Format("%d", {"x"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
    }
}
