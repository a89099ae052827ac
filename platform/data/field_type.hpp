#pragma once
// Data types of fields and parameters.
#include "platform/rtl/field_kind.hpp"

namespace data {

enum class FieldType {
    Unknown,
    String,
    Integer,   // parameters only: every number column reads as Float
    Float,
    Currency,  // parameters only
    Boolean,
    DateTime,
    Blob,
    Memo       // long text read as a blob stream
};

const char* FieldTypeName(FieldType type);

// What a field of the type holds for the grid and the report kits: the one
// mapping both use. A type the kit does not know reads as text, as the
// server's text is all there is of it.
rtl::FieldKind FieldKindOf(FieldType type);

}  // namespace data
