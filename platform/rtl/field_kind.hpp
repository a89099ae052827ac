#pragma once
// The one field-kind vocabulary: what a column holds, as the grid (alignment,
// editing, export cells) and the report kit (listing alignment, spreadsheet
// cells) tell columns apart. The data kit maps its field types onto it
// (data::FieldKindOf); the other names are the spellings each kit was
// written with and mean the same kind.
namespace rtl {

enum class FieldKind {
    String,
    Memo,
    Integer,
    Float,
    Currency,
    Boolean,
    Date,
    Time,
    DateTime,
    Blob,
    Unknown,  // no such field
    // the same kinds under other names
    Text = String,
    SmallInt = Integer,
    Word = Integer,
    LargeInt = Integer,
    Bcd = Float,
};

constexpr bool IsIntegerKind(FieldKind kind) { return kind == FieldKind::Integer; }
constexpr bool IsFloatKind(FieldKind kind) { return kind == FieldKind::Float || kind == FieldKind::Currency; }
constexpr bool IsNumericKind(FieldKind kind) { return IsIntegerKind(kind) || IsFloatKind(kind); }
constexpr bool IsDateTimeKind(FieldKind kind) {
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

}  // namespace rtl
