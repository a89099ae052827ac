// The one field-kind mapping the grid and the report kits read a dataset's
// columns through, and what each kind counts as.
#include <gtest/gtest.h>

#include "platform/data/field_type.hpp"

using data::FieldType;
using rtl::FieldKind;

// Checks the mapping from dataset field types to kinds, then the predicates that group kinds as
// numeric, floating or date-time. The first test runs a table of field types through FieldKindOf
// and asks the predicates about the kind it returned. The second covers kinds that this table does
// not yield, such as SmallInt or Bcd.
TEST(FieldKinds, EachFieldTypeHasOneKindForEveryKit) {
    struct Case {
        FieldType type;
        FieldKind kind;
        bool numeric, floating, temporal;
    };
    // Currency counts as floating as well as numeric, while Integer is numeric only. An Unknown
    // field type falls back to the String kind, not to FieldKind::Unknown.
    const Case cases[] = {
        {FieldType::String, FieldKind::String, false, false, false},
        {FieldType::Memo, FieldKind::Memo, false, false, false},
        {FieldType::Integer, FieldKind::Integer, true, false, false},
        {FieldType::Float, FieldKind::Float, true, true, false},
        {FieldType::Currency, FieldKind::Currency, true, true, false},
        {FieldType::Boolean, FieldKind::Boolean, false, false, false},
        {FieldType::DateTime, FieldKind::DateTime, false, false, true},
        {FieldType::Blob, FieldKind::Blob, false, false, false},
        {FieldType::Unknown, FieldKind::String, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(data::FieldTypeName(c.type));
        const FieldKind kind = data::FieldKindOf(c.type);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(rtl::IsNumericKind(kind), c.numeric);
        EXPECT_EQ(rtl::IsFloatKind(kind), c.floating);
        EXPECT_EQ(rtl::IsDateTimeKind(kind), c.temporal);
    }
}

TEST(FieldKinds, TheKitsOtherSpellingsAreTheSameKinds) {
    // Both names hold one value, so a switch over kinds cannot have a case for each.
    EXPECT_EQ(FieldKind::Text, FieldKind::String);
    for (FieldKind integer : {FieldKind::SmallInt, FieldKind::Word, FieldKind::LargeInt}) {
        EXPECT_TRUE(rtl::IsIntegerKind(integer));
        EXPECT_FALSE(rtl::IsFloatKind(integer));
    }
    EXPECT_TRUE(rtl::IsFloatKind(FieldKind::Bcd));
    for (FieldKind temporal : {FieldKind::Date, FieldKind::Time}) EXPECT_TRUE(rtl::IsDateTimeKind(temporal));
    EXPECT_FALSE(rtl::IsNumericKind(FieldKind::Unknown));
}
