#pragma once
// One column of a dataset (or a calculated value), read and written through
// the dataset's current record.
//
// Every server number type reads as a Float field, dates and timestamps as
// DateTime, boolean as Boolean, bytea as Blob, everything else as String.
// Values stay as the server sent them until read: a field converts on access.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/field_type.hpp"
#include "platform/rtl/variant.hpp"

namespace data {

class TDataSet;

enum class FieldKind { Data, Calculated };

class TField {
public:
    TField(TDataSet& dataset, std::string name, FieldType type, FieldKind kind);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    FieldKind Kind() const { return kind_; }
    bool Calculated() const { return kind_ == FieldKind::Calculated; }
    TDataSet& DataSet() const { return *dataset_; }
    int Index() const;  // position in the dataset's Fields, -1 when not bound

    // Caption for grids and messages; the field name until set.
    std::string DisplayLabel() const { return label_.empty() ? name_ : label_; }
    void DisplayLabel(std::string label) { label_ = std::move(label); }
    // Delphi number masks (",0.00", "###,###,##0.000", " ,0.000;- ,0.000") or
    // date masks ("dd/mm/yyyy"); empty means the plain form. EditFormat is
    // used for editing text and falls back to DisplayFormat for numbers.
    std::string DisplayFormat;
    std::string EditFormat;
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    int DisplayWidth = 0;

    // Runs with the new value already readable; an exception rejects it and
    // the old value comes back.
    std::function<void(TField&)> OnValidate;
    // After the value changed.
    std::function<void(TField&)> OnChange;
    // (field, text to show, display_text): replaces DisplayText / Text.
    std::function<void(TField&, std::string&, bool)> OnGetText;
    // (field, typed text): replaces the conversion done by Text(value).
    std::function<void(TField&, const std::string&)> OnSetText;

    rtl::Variant Value() const;
    void Value(const rtl::Variant& v);
    // The value before this record was changed (as last read from or written
    // to the server); Null for a record inserted since.
    rtl::Variant OldValue() const;
    bool IsNull() const;
    void Clear();

    // Null reads as "", 0, 0.0, false. Numbers to text use the current
    // format settings ("1234,5"); text to numbers likewise.
    std::string AsString() const;
    void AsString(std::string_view v);
    double AsFloat() const;
    void AsFloat(double v);
    std::int64_t AsInteger() const;
    void AsInteger(std::int64_t v);
    double AsCurrency() const { return AsFloat(); }
    void AsCurrency(double v);
    rtl::TDateTime AsDateTime() const;
    void AsDateTime(rtl::TDateTime v);
    bool AsBoolean() const;
    void AsBoolean(bool v);
    // Raw bytes of a blob (or the text of any other field).
    std::string AsBlob() const;
    void AsBlob(std::string bytes);

    // Blob streams.
    std::unique_ptr<std::istream> CreateBlobStream() const;
    void SaveToStream(std::ostream& out) const;
    void LoadFromStream(std::istream& in);
    // Set when a blob field was written in the current edit.
    bool Modified() const { return modified_; }

    // Text for display (DisplayFormat, OnGetText) and for editing
    // (EditFormat, OnGetText); Text(v) stores typed text (OnSetText or
    // conversion by type, empty text -> Null).
    std::string DisplayText() const;
    std::string Text() const;
    void Text(std::string_view v);

    // Kit internals.
    int column_ = -1;       // result column, -1 for calculated fields
    int slot_ = -1;         // index in the record buffer (data) or calc buffer
    bool persistent_ = false;
    bool bound_ = false;
    bool modified_ = false;
    bool kind_is_data_of(FieldType type) const { return kind_ == FieldKind::Data && type_ == type; }
    void rename(std::string name, FieldType type) { name_ = std::move(name); type_ = type; }

private:
    std::string formatted(bool display) const;
    TDataSet* dataset_;
    std::string name_;
    FieldType type_;
    FieldKind kind_;
    std::string label_;
};

}  // namespace data
