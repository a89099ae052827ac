#pragma once
// Conversion of the server's text form of a value into the kit's types.
#include <libpq-fe.h>

#include "platform/data/field_type.hpp"
#include "platform/rtl/variant.hpp"

namespace data {

// Field type of a column by its type OID: every number type is Float.
FieldType FieldTypeForOid(Oid oid);

// text/length as PQgetvalue gives them (text format).
rtl::Variant PgTextToVariant(FieldType type, const char* text, int length);
double PgTextToDouble(const char* text, int length);
// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+zz]" or "HH:MM:SS" -> day count.
rtl::TDateTime PgTextToDateTime(const char* text, int length);
// "\x0a0b..." -> bytes.
std::string PgByteaToBytes(const char* text, int length);

}  // namespace data
