/*
 * Maps the data kit's field types to the kinds of the run-time library with a single switch and a
 * text fallback behind it.
 */
#include "platform/data/field_type.hpp"

namespace data {

rtl::FieldKind FieldKindOf(FieldType type) {
    switch (type) {
        case FieldType::Integer: return rtl::FieldKind::Integer;
        case FieldType::Float: return rtl::FieldKind::Float;
        case FieldType::Currency: return rtl::FieldKind::Currency;
        case FieldType::Boolean: return rtl::FieldKind::Boolean;
        case FieldType::DateTime: return rtl::FieldKind::DateTime;
        case FieldType::Blob: return rtl::FieldKind::Blob;
        case FieldType::Memo: return rtl::FieldKind::Memo;
        // Both leave the switch for the shared String result; they are listed so that the switch
        // names each type.
        case FieldType::String:
        case FieldType::Unknown: break;
    }
    return rtl::FieldKind::String;
}

}  // namespace data
