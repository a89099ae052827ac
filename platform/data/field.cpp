/*
 * Converts values between callers and the dataset's current record; a field keeps no value of its
 * own. The typed setters all end in Value(v), which converts to the field's type and hands the
 * result to write_value, while Clear writes Null directly. Reads take a variant from Value() or go
 * straight to a typed read of the dataset. Text for display and editing is built by formatted and
 * then offered to OnGetText; typed text comes back through Text(v) and the same setters.
 */
#include "platform/data/field.hpp"

#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "platform/data/dataset.hpp"
#include "platform/data/errors.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

TField::TField(TDataSet& dataset, std::string name, FieldType type, FieldKind kind)
    : dataset_(&dataset), name_(std::move(name)), type_(type), kind_(kind) {}

int TField::Index() const { return dataset_->field_index(*this); }

rtl::Variant TField::Value() const { return dataset_->read_value(*this); }
rtl::Variant TField::OldValue() const { return dataset_->read_old_value(*this); }
bool TField::IsNull() const { return dataset_->read_is_null(*this); }
void TField::Clear() { dataset_->write_value(*this, rtl::Variant::Null()); }

namespace {
// Stores a value converted to the field's own type, so a Float field always
// holds a number whatever setter was used.
rtl::Variant to_field_type(FieldType type, const rtl::Variant& v) {
    // An empty variant and a Null one are both stored as Null, whatever the field's type.
    if (v.is_clear()) return rtl::Variant::Null();
    switch (type) {
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::Currency:
            // Blank text counts as no value for a number: "  " becomes Null before as_float gets
            // to see it.
            if (v.type() == rtl::VarType::String && rtl::Trim(v.as_string()).empty()) return rtl::Variant::Null();
            // Integer and Currency fields are held as floating-point numbers too, so the currency
            // variant built by AsCurrency ends here as a plain number.
            return rtl::Variant(v.as_float());
        case FieldType::DateTime:
            if (v.type() == rtl::VarType::String && rtl::Trim(v.as_string()).empty()) return rtl::Variant::Null();
            return rtl::Variant::FromDateTime(v.as_datetime());
        case FieldType::Boolean: return rtl::Variant(v.as_bool());
        case FieldType::Blob:
            return v.type() == rtl::VarType::Blob ? v : rtl::Variant::FromBlob(v.as_string());
        case FieldType::String:
        case FieldType::Memo:
            if (v.type() == rtl::VarType::String) return v;
            return rtl::Variant(v.as_string());
        case FieldType::Unknown: break;
    }
    return v;
}
}  // namespace

// A calculated field stores the variant as given, so its value may have another type than the
// field declares.
void TField::Value(const rtl::Variant& v) { dataset_->write_value(*this, Calculated() ? v : to_field_type(type_, v)); }

std::string TField::AsString() const {
    // String fields are read directly, without building a variant first; the other types are
    // turned into text by the type of the value found, not by the type of the field.
    if (type_ == FieldType::String) return dataset_->read_string(*this);
    rtl::Variant v = Value();
    if (v.is_clear()) return {};
    if (v.type() == rtl::VarType::DateTime) return rtl::DateTimeToStr(v.as_datetime());
    if (v.type() == rtl::VarType::Boolean) return v.as_bool() ? "True" : "False";
    if (v.type() == rtl::VarType::Blob) return v.blob();
    return rtl::VarToStr(v);
}
void TField::AsString(std::string_view v) { Value(rtl::Variant(v)); }

double TField::AsFloat() const { return dataset_->read_float(*this); }
void TField::AsFloat(double v) { Value(rtl::Variant(v)); }

std::int64_t TField::AsInteger() const {
    rtl::Variant v = Value();
    return v.is_clear() ? 0 : v.as_int();
}
void TField::AsInteger(std::int64_t v) { Value(rtl::Variant(static_cast<long long>(v))); }
void TField::AsCurrency(double v) { Value(rtl::Variant::FromCurrency(v)); }

rtl::TDateTime TField::AsDateTime() const { return dataset_->read_datetime(*this); }
void TField::AsDateTime(rtl::TDateTime v) { Value(rtl::Variant::FromDateTime(v)); }

bool TField::AsBoolean() const { return dataset_->read_bool(*this); }
void TField::AsBoolean(bool v) { Value(rtl::Variant(v)); }

std::string TField::AsBlob() const {
    rtl::Variant v = Value();
    if (v.is_clear()) return {};
    if (v.type() == rtl::VarType::Blob || v.type() == rtl::VarType::String) return v.blob();
    return rtl::VarToStr(v);
}
void TField::AsBlob(std::string bytes) { Value(rtl::Variant::FromBlob(std::move(bytes))); }

std::unique_ptr<std::istream> TField::CreateBlobStream() const {
    // The stream works on its own copy of the bytes, so moving to another record does not change
    // what it reads.
    return std::make_unique<std::istringstream>(AsBlob());
}
void TField::SaveToStream(std::ostream& out) const {
    std::string bytes = AsBlob();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
void TField::LoadFromStream(std::istream& in) {
    // Reads from the stream's current position to its end and stores the bytes in one write, not
    // piece by piece.
    AsBlob(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::string TField::formatted(bool display) const {
    rtl::Variant v = Value();
    // Null leaves before any mask is applied, so a null number shows as empty text and not as a
    // formatted zero.
    if (v.is_clear()) return {};
    // The conditional gives a temporary string, which this const reference keeps alive until the
    // method returns.
    const std::string& mask = display ? DisplayFormat : (EditFormat.empty() ? std::string() : EditFormat);
    switch (type_) {
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::Currency: {
            // Editing a number shows its plain digits unless an edit mask is set.
            if (!display && EditFormat.empty()) return rtl::FloatToStr(v.as_float());
            return mask.empty() ? rtl::FloatToStr(v.as_float()) : rtl::FormatFloat(mask, v.as_float());
        }
        case FieldType::DateTime:
            return mask.empty() ? rtl::DateTimeToStr(v.as_datetime()) : rtl::FormatDateTime(mask, v.as_datetime());
        default: return AsString();
    }
}

std::string TField::DisplayText() const {
    std::string text = formatted(true);
    // The handler runs after formatting, for null values too, and edits the text in place. It
    // takes a non-const field, hence the cast in this const method.
    if (OnGetText) OnGetText(const_cast<TField&>(*this), text, true);
    return text;
}

std::string TField::Text() const {
    std::string text = formatted(false);
    if (OnGetText) OnGetText(const_cast<TField&>(*this), text, false);
    return text;
}

void TField::Text(std::string_view v) {
    // With a handler set nothing is stored here: the handler must write the field itself.
    if (OnSetText) {
        OnSetText(*this, std::string(v));
        return;
    }
    // Blank input clears the field, except in String and Memo fields, which keep the spaces as
    // typed.
    if (rtl::Trim(v).empty() && type_ != FieldType::String && type_ != FieldType::Memo) {
        Clear();
        return;
    }
    switch (type_) {
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::Currency: {
            // Typed numbers may carry thousands separators ("1.234,50").
            std::string digits;
            const auto& fs = rtl::GetFormatSettings();
            for (char c : rtl::Trim(v))
                if (c != fs.ThousandSeparator) digits += c;
            // With "." as thousands separator, "1.234,50" arrives here as "1234,50". The text is
            // converted before the setter is called, so a conversion that throws leaves the field
            // unchanged.
            AsFloat(rtl::StrToFloat(digits));
            break;
        }
        case FieldType::DateTime: AsDateTime(rtl::StrToDateTime(v)); break;
        case FieldType::Boolean: AsBoolean(rtl::StrToBool(v)); break;
        default: AsString(v); break;
    }
}

}  // namespace data
