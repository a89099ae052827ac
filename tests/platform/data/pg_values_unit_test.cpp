// The server's text forms read into kit values.
#include "platform/data/pg_values.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/rtl/datetime.hpp"

using namespace data;

// Feeds the server's text for numbers, dates and bytea to the parsing functions, and type oids to
// the field-type mapping. The parsers take a pointer and a length, and numbers are held to the
// result of std::from_chars.
TEST(PgValues, NumbersReadExactlyAsTheStandardParserWould) {
    for (const char* text : {"0", "-0.5", "1234.5678", "0.1", "0.3000", "99999999999999.9", "123456789012345",
                             "1234567890123456789", "1e-7", "-12.000000000000000000001", "0.00000000000000000000000001"}) {
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        // Compared with no tolerance: 1234567890123456789 has more digits than a double holds, so
        // careless accumulation could miss the nearest value.
        EXPECT_EQ(PgTextToDouble(text, static_cast<int>(std::strlen(text))), expected) << text;
    }
    EXPECT_TRUE(std::isnan(PgTextToDouble("NaN", 3)));
}

TEST(PgValues, DatesAndTimesAsDayCounts) {
    struct Case { const char* text; rtl::TDateTime expected; };
    // Day zero is 1899-12-30. Before it the sign covers the day only and the fraction still runs
    // forward: 06:00 on the day before is -1.25, not -0.75. A zone suffix such as -03 does not
    // shift the time.
    const Case cases[] = {
        {"1899-12-30", 0.0},
        {"2026-03-15", rtl::EncodeDate(2026, 3, 15)},
        {"2026-03-15 13:45:10", rtl::EncodeDateTime(2026, 3, 15, 13, 45, 10, 0)},
        {"2026-03-15 13:45:10.25", rtl::EncodeDateTime(2026, 3, 15, 13, 45, 10, 250)},
        {"2026-03-15 13:45:10-03", rtl::EncodeDateTime(2026, 3, 15, 13, 45, 10, 0)},
        {"1899-12-29 06:00:00", -1.25},
        {"06:00:00", 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PgTextToDateTime(c.text, static_cast<int>(std::strlen(c.text))), c.expected, 1e-9) << c.text;
}

TEST(PgValues, ByteaHexAndTypesByOid) {
    // The literal is split because \xffA would read as one hex escape, and the length is given
    // because the first byte is zero.
    EXPECT_EQ(PgByteaToBytes("\\x00ff41", 8), std::string("\x00\xff" "A", 3));
    EXPECT_EQ(FieldTypeForOid(23), FieldType::Float);    // int4
    EXPECT_EQ(FieldTypeForOid(1700), FieldType::Float);  // numeric
    EXPECT_EQ(FieldTypeForOid(1114), FieldType::DateTime);
    EXPECT_EQ(FieldTypeForOid(25), FieldType::String);
}
