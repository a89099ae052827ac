/*
 * Holds statement parameters and turns them into the arrays that libpq takes. Each TParam setter
 * stores a value together with its type and marks it bound; TParams keeps the parameters in order
 * and finds them by name. PgParamValues takes them one at a time through Add, which writes the
 * server's text form, or raw bytes for blobs. Finish then builds the pointers and lengths, so it
 * must come after the last Add.
 */
#include "platform/data/params.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/data/errors.hpp"
#include "platform/data/sql_params.hpp"

namespace data {

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Unknown: return "Unknown";
        case FieldType::String: return "String";
        case FieldType::Integer: return "Integer";
        case FieldType::Float: return "Float";
        case FieldType::Currency: return "Currency";
        case FieldType::Boolean: return "Boolean";
        case FieldType::DateTime: return "DateTime";
        case FieldType::Blob: return "Blob";
        case FieldType::Memo: return "Memo";
    }
    return "Unknown";
}

void TParam::Value(const rtl::Variant& v) {
    // The type follows the value, so assigning a string to a parameter declared as Float makes it
    // a String parameter.
    value_ = v;
    Bound = true;
    switch (v.type()) {
        case rtl::VarType::Integer: DataType = FieldType::Integer; break;
        case rtl::VarType::Float: DataType = FieldType::Float; break;
        case rtl::VarType::Currency: DataType = FieldType::Currency; break;
        case rtl::VarType::String: DataType = FieldType::String; break;
        case rtl::VarType::DateTime: DataType = FieldType::DateTime; break;
        case rtl::VarType::Boolean: DataType = FieldType::Boolean; break;
        case rtl::VarType::Blob: DataType = FieldType::Blob; break;
        case rtl::VarType::Empty:
        case rtl::VarType::Null: break;  // keeps the declared type
    }
}

// The declared type stays, so a cleared DateTime parameter is still sent as a timestamp null.
void TParam::Clear() { value_ = rtl::Variant::Null(); Bound = true; }
void TParam::AsString(std::string_view v) { value_ = rtl::Variant(v); Bound = true; DataType = FieldType::String; }
void TParam::AsFloat(double v) { value_ = rtl::Variant(v); Bound = true; DataType = FieldType::Float; }
void TParam::AsInteger(std::int64_t v) { value_ = rtl::Variant(static_cast<long long>(v)); Bound = true; DataType = FieldType::Integer; }
void TParam::AsCurrency(double v) { value_ = rtl::Variant::FromCurrency(v); Bound = true; DataType = FieldType::Currency; }
void TParam::AsDateTime(rtl::TDateTime v) { value_ = rtl::Variant::FromDateTime(v); Bound = true; DataType = FieldType::DateTime; }
void TParam::AsBoolean(bool v) { value_ = rtl::Variant(v); Bound = true; DataType = FieldType::Boolean; }
void TParam::AsBlob(std::string bytes) { value_ = rtl::Variant::FromBlob(std::move(bytes)); Bound = true; DataType = FieldType::Blob; }
std::string TParam::AsBlob() const { return value_.is_clear() ? std::string() : value_.blob(); }

TParam& TParams::Items(int index) {
    if (index < 0 || index >= Count())
        throw EDatabaseError("Índice de parâmetro fora dos limites (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}
// Shares the bounds check of the non-const version; nothing is modified through the cast.
const TParam& TParams::Items(int index) const { return const_cast<TParams*>(this)->Items(index); }

TParam* TParams::FindParam(std::string_view name) {
    // Where two parameters have the same name, the first one is found.
    for (auto& p : items_)
        if (SameName(p->Name, name)) return p.get();
    return nullptr;
}
const TParam* TParams::FindParam(std::string_view name) const {
    return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(std::string_view name) {
    if (TParam* p = FindParam(name)) return *p;
    throw EDatabaseError("Parâmetro '" + std::string(name) + "' não encontrado");
}

TParam& TParams::CreateParam(std::string name, ParamType kind, FieldType type) {
    auto p = std::make_unique<TParam>(std::move(name), kind);
    p->DataType = type;
    // Parameters are held by pointer, so the returned reference stays valid when the list grows.
    items_.push_back(std::move(p));
    return *items_.back();
}

void TParams::Assign(const TParams& other) {
    // The old parameters are destroyed here, so references to them taken earlier must not be used
    // afterwards. The new ones are copies, independent of the other list.
    items_.clear();
    for (const auto& p : other.items_) items_.push_back(std::make_unique<TParam>(*p));
}

void TParams::AssignValues(const TParams& other) {
    for (const auto& p : other.items_)
        if (TParam* mine = FindParam(p->Name)) {
            // Value marks the parameter bound and sets its type from the variant, so type and
            // bound flag are copied after it; the other order would lose them. Names missing on
            // either side are skipped and keep what they had.
            mine->Value(p->Value());
            mine->DataType = p->DataType;
            mine->Bound = p->Bound;
        }
}

std::string NumberToSqlText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // to_chars writes the shortest text that reads back as the same number, with "." in any
    // locale: 0.1 gives "0.1". The buffer is ample for any double.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Whole seconds, truncated: the columns hold seconds (as the platform's
// date-times did), and a fraction left in would be rounded by the server,
// taking 23:59:59.999 into the next day.
std::string DateTimeToSqlText(rtl::TDateTime value) {
    rtl::DateTimeParts p = rtl::ToParts(value);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return buf;
}

// Writes a PostgreSQL array literal. The elements a"b, empty and c give {"a\"b",NULL,"c"}: an
// empty text becomes NULL, as it does for a single text parameter in Add.
std::string SqlArrayText(const std::vector<std::optional<std::string>>& elements) {
    std::string out = "{";
    for (const auto& e : elements) {
        // More than the opening brace means that an element was already written, since each adds
        // at least its quotes or NULL.
        if (out.size() > 1) out += ',';
        if (!e || e->empty()) {
            out += "NULL";
            continue;
        }
        // Quoted, so any text is one element; quote and backslash escaped.
        out += '"';
        for (char c : *e) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}

namespace {
// Object ids of PostgreSQL's built-in types, which are the same in every database.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kNumeric = 1700, kTimestamp = 1114;

FieldType effective_type(const TParam& p) {
    // A declared type wins over the type of the value; the value decides only when none was
    // declared.
    if (p.DataType != FieldType::Unknown) return p.DataType;
    switch (p.Value().type()) {
        case rtl::VarType::Integer: return FieldType::Integer;
        case rtl::VarType::Float: return FieldType::Float;
        case rtl::VarType::Currency: return FieldType::Currency;
        case rtl::VarType::DateTime: return FieldType::DateTime;
        case rtl::VarType::Boolean: return FieldType::Boolean;
        case rtl::VarType::Blob: return FieldType::Blob;
        default: return FieldType::String;
    }
}

Oid oid_of(FieldType t) {
    switch (t) {
        case FieldType::Integer: return kInt8;
        case FieldType::Float:
        case FieldType::Currency: return kNumeric;
        case FieldType::DateTime: return kTimestamp;
        case FieldType::Boolean: return kBool;
        case FieldType::Blob: return kBytea;
        // For text the type is left as 0, which lets the server infer it from where the parameter
        // is used.
        default: return 0;
    }
}
}  // namespace

// Appends one entry to each of the four lists, which must stay equal in length because Finish and
// libpq match them by index.
void PgParamValues::Add(const TParam& param) {
    const rtl::Variant& v = param.Value();
    FieldType type = effective_type(param);
    Oid oid = oid_of(type);
    std::string text;
    bool is_null = v.is_clear();
    int format = 0;
    if (!is_null) {
        switch (type) {
            case FieldType::Integer: text = std::to_string(v.as_int()); break;
            case FieldType::Float: text = NumberToSqlText(v.as_float()); break;
            case FieldType::Currency: {
                std::int64_t scaled = v.type() == rtl::VarType::Currency
                                          ? v.currency_scaled()
                                          : rtl::Variant::FromCurrency(v.as_float()).currency_scaled();
                // The scaled value counts ten-thousandths, so 12.5 is 125000 and prints as
                // 12.5000. The sign is written apart because the whole part can lose it: -0.5
                // gives whole 0 and frac -5000, printed as "-0.5000".
                std::int64_t whole = scaled / 10000, frac = scaled % 10000;
                char buf[48];
                std::snprintf(buf, sizeof buf, "%s%lld.%04lld", scaled < 0 ? "-" : "",
                              static_cast<long long>(whole < 0 ? -whole : whole),
                              static_cast<long long>(frac < 0 ? -frac : frac));
                text = buf;
                break;
            }
            case FieldType::DateTime: text = DateTimeToSqlText(v.as_datetime()); break;
            case FieldType::Boolean: text.assign(1, v.as_bool() ? 't' : 'f'); break;
            case FieldType::Blob:
                text = v.type() == rtl::VarType::Blob || v.type() == rtl::VarType::String ? v.blob()
                                                                                          : v.as_string();
                // Format 1 is libpq's binary form: the bytes go unescaped, and the length from
                // Finish tells where they end, as they may contain zeros.
                format = 1;
                break;
            default:
                // Numbers and dates sent as text keep a machine-readable form.
                if (v.type() == rtl::VarType::Float || v.type() == rtl::VarType::Currency)
                    text = NumberToSqlText(v.as_float());
                else if (v.type() == rtl::VarType::DateTime)
                    text = DateTimeToSqlText(v.as_datetime());
                else if (v.type() == rtl::VarType::Blob)
                    text = v.blob();
                else
                    text = v.as_string();
                is_null = text.empty();  // Oracle: '' is NULL
                break;
        }
    }
    // A null gets an entry too, with empty text, so later parameters keep their places.
    storage_.push_back(std::move(text));
    null_.push_back(is_null);
    formats_.push_back(format);
    types_.push_back(oid);
}

// Names the text type for parameters whose type was left to the server. It changes those added so
// far, so it belongs after the last Add.
void PgParamValues::TypeUnknownAsText() {
    for (Oid& t : types_)
        if (t == 0) t = 25;
}

void PgParamValues::Finish() {
    // Starting from empty lists lets Finish run again after more values were added.
    pointers_.clear();
    lengths_.clear();
    for (size_t i = 0; i < storage_.size(); ++i) {
        // A null pointer is how libpq is told NULL. The others point into storage_, so a later
        // Add, which may move the strings, makes them invalid until Finish runs again.
        pointers_.push_back(null_[i] ? nullptr : storage_[i].c_str());
        lengths_.push_back(static_cast<int>(storage_[i].size()));
    }
}

}  // namespace data
