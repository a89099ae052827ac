#pragma once
// Data types of fields and parameters.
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

}  // namespace data
