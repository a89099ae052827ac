// TDataSet: reading and writing the values of fields.
#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/pg_values.hpp"

namespace data {

using detail::check_open;
using detail::label;

// Looks in order at the calculated values, the edit buffer and the stored row. An open dataset
// without records gives Null, while a closed one throws.
rtl::Variant TDataSet::read_value(const TField& field) const {
    if (state_ == DataSetState::Inactive)
        throw EDatabaseError(label(*this) + ": conjunto de dados fechado");
    if (field.Calculated()) return calc_buf_[static_cast<size_t>(field.slot_)];
    if (editing_buffer()) return edit_buf_[static_cast<size_t>(field.slot_)];
    if (view_.Empty()) return rtl::Variant::Null();
    return store_.Value(view_.CursorRow(), field.slot_);
}

bool TDataSet::read_is_null(const TField& field) const {
    // Outside browsing the value may be in a buffer instead of the store, so the general path
    // decides. While browsing, the store is asked directly and no Variant is made.
    if (state_ != DataSetState::Browse || field.Calculated()) return read_value(field).is_clear();
    if (view_.Empty()) return true;
    return store_.IsNull(view_.CursorRow(), field.slot_);
}

// Fast paths read straight from the server's text when the current record
// is an untouched server row. A null number or date comes as an empty text,
// which no real value of those types has.
double TDataSet::read_float(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::Float, length))
        return length == 0 ? 0.0 : PgTextToDouble(text, length);
    // The general path gives the same 0.0 for null as the fast one; callers that must tell null
    // from zero need read_is_null.
    rtl::Variant v = read_value(field);
    return v.is_clear() ? 0.0 : v.as_float();
}

rtl::TDateTime TDataSet::read_datetime(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::DateTime, length))
        return length == 0 ? 0.0 : PgTextToDateTime(text, length);
    rtl::Variant v = read_value(field);
    return v.is_clear() ? 0.0 : v.as_datetime();
}

bool TDataSet::read_bool(const TField& field) const {
    int length = 0;
    // PostgreSQL writes true as "t" in its text form. A null has length 0 and so reads as false.
    if (const char* text = raw_text(field, FieldType::Boolean, length)) return length > 0 && text[0] == 't';
    rtl::Variant v = read_value(field);
    return !v.is_clear() && v.as_bool();
}

std::string TDataSet::read_string(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::String, length))
        return std::string(text, static_cast<size_t>(length));  // null reads "" either way
    return rtl::VarToStr(read_value(field));
}

rtl::Variant TDataSet::read_old_value(const TField& field) const {
    if (field.Calculated()) return rtl::Variant::Null();
    int row = -1;
    // While editing, the row being edited counts, wherever the cursor stands; otherwise it is the
    // current row. Calculated fields have no stored base and give Null, as does a dataset with no
    // row.
    if (IsEditing(state_) && edit_row_ >= 0) row = edit_row_;
    else if (state_ != DataSetState::Inactive && !view_.Empty()) row = view_.CursorRow();
    if (row < 0) return rtl::Variant::Null();
    return store_.BaseValue(row, field.slot_);
}

void TDataSet::write_value(TField& field, const rtl::Variant& value) {
    if (state_ == DataSetState::CalcFields) {
        if (!field.Calculated())
            throw EDatabaseError(label(*this) + ": campo '" + field.FieldName() + "' não pode ser alterado no cálculo");
        // Values set while calculating skip validation, events and modified_. Recomputing a field
        // therefore neither marks the record as changed nor starts another calculation.
        calc_buf_[static_cast<size_t>(field.slot_)] = value;
        return;
    }
    if (!IsEditing(state_))
        throw EDatabaseError(label(*this) + ": conjunto de dados não está em modo de edição ou inclusão");
    if (field.ReadOnly)
        throw EDatabaseError(label(*this) + ": campo '" + field.FieldName() + "' não pode ser alterado");
    rtl::Variant& slot = field.Calculated() ? calc_buf_[static_cast<size_t>(field.slot_)]
                                            : edit_buf_[static_cast<size_t>(field.slot_)];
    rtl::Variant old = slot;
    // Stored before OnValidate runs, so the handler can read the new value through the field. If
    // it throws, the old value is put back and neither modified_ nor the change events are
    // touched.
    slot = value;
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            (field.Calculated() ? calc_buf_ : edit_buf_)[static_cast<size_t>(field.slot_)] = old;
            throw;
        }
    }
    modified_ = true;
    // Only Blob and Memo fields carry a mark of their own; Edit and insert_record clear it for
    // each record.
    if (field.DataType() == FieldType::Blob || field.DataType() == FieldType::Memo) field.modified_ = true;
    if (field.OnChange) field.OnChange(field);
    notify([&](TDataSource& s) { s.NotifyFieldChanged(field); });
    // Only a data field starts a recalculation; one started by a calculated field would at once
    // overwrite the value just written.
    if (AutoCalcFields && !field.Calculated()) calc_fields();
}

rtl::Variant TDataSet::value_in_row(int row, const TField& field) const {
    if (field.Calculated()) {
        // calc_buf_ holds the values of one record, so a calculated field of any other row reads
        // as Null.
        const bool current = state_ != DataSetState::Inactive && !view_.Empty() && view_.CursorRow() == row;
        return current ? calc_buf_[static_cast<size_t>(field.slot_)] : rtl::Variant::Null();
    }
    // Gives the unsaved values of the row being edited, so a grid or filter that asks for it sees
    // what was typed.
    if (editing_buffer() && row == edit_row_) return edit_buf_[static_cast<size_t>(field.slot_)];
    return store_.Value(row, field.slot_);
}

// The strict way to read a record by number: a foreign field, a bad number or a calculated field
// off the current record throws. Numbers count from 1, so record 3 is view position 2.
rtl::Variant TDataSet::ValueAt(int recno, const TField& field) const {
    check_open(*this);
    if (field_index(field) < 0)
        throw EDatabaseError(label(*this) + ": campo '" + field.FieldName() + "' não pertence ao conjunto aberto");
    if (recno < 1 || recno > RecordCount())
        throw EDatabaseError(label(*this) + ": registro " + std::to_string(recno) + " fora dos limites");
    if (field.Calculated() && recno != RecNo())
        throw EDatabaseError(label(*this) + ": campo calculado '" + field.FieldName() +
                             "' só tem valor no registro atual");
    return value_in_row(view_.RowAt(recno - 1), field);
}

// Answers the same question as ValueAt but gives Null wherever that one throws, a closed dataset
// and an unbound field included.
rtl::Variant TDataSet::record_value(int recno, const TField& field) const {
    if (state_ == DataSetState::Inactive || recno < 1 || recno > RecordCount() || &field.DataSet() != this ||
        !field.bound_)
        return rtl::Variant::Null();
    if (field.Calculated() && recno != RecNo()) return rtl::Variant::Null();
    return value_in_row(view_.RowAt(recno - 1), field);
}

void TDataSet::calc_fields() {
    if (calc_count_ == 0 && !OnCalcFields) return;
    // Cleared even if no handler is set or no record exists, so a field the handler leaves alone
    // is Null instead of keeping the previous record's value.
    std::fill(calc_buf_.begin(), calc_buf_.end(), rtl::Variant::Null());
    if (!OnCalcFields || view_.Empty()) return;
    calc_saved_state_ = state_;
    // Assigned directly and not through set_state, so the sources do not hear of a state that
    // lasts only for this call. The saved state must come back on an exception too, or the dataset
    // would stay in CalcFields and write_value would refuse data fields.
    state_ = DataSetState::CalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = calc_saved_state_;
        throw;
    }
    state_ = calc_saved_state_;
}

}  // namespace data
