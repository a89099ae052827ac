// TDataSet: its fields, declared or made from the result's columns.
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"

namespace data {

using detail::label;

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(label(*this) + ": índice de campo fora dos limites (" + std::to_string(index) + ")");
    return *fields_[static_cast<size_t>(index)];
}

// field_index_ covers the fields chosen by the last bind_fields. On a closed dataset a declared
// field can also be found in all_fields_, so it can be set up before opening. An unknown name
// gives null here and an exception in FieldByName.
TField* TDataSet::FindField(std::string_view name) const {
    if (TField* f = field_index_.Find(name)) return f;
    if (state_ == DataSetState::Inactive)  // declared fields of a closed dataset
        for (const auto& f : all_fields_)
            if (f->persistent_ && SameFieldName(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    if (TField* f = FindField(name)) return *f;
    throw EDatabaseError(label(*this) + ": campo '" + std::string(name) + "' não encontrado");
}

TField& TDataSet::AddField(std::string name, FieldType type, FieldKind kind) {
    // Slots and field lists are laid out by bind_fields, so the set of declared fields must not
    // change while the dataset is open.
    if (Active()) throw EDatabaseError(label(*this) + ": não é possível incluir campos com o conjunto aberto");
    auto f = std::make_unique<TField>(*this, std::move(name), type, kind);
    f->persistent_ = true;
    all_fields_.push_back(std::move(f));
    // The reference stays valid as more fields are added, because all_fields_ holds pointers and
    // growing it does not move the fields themselves.
    return *all_fields_.back();
}

// Fields are compared by address, not by name. ValueAt takes -1 to mean that the field is not part
// of the open set.
int TDataSet::field_index(const TField& field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == &field) return static_cast<int>(i);
    return -1;
}

// Pairs each result column with a field, then builds fields_, the list callers see, out of
// all_fields_, which owns every field ever declared or made.
void TDataSet::bind_fields() {
    PGresult* r = store_.Result();
    const int ncols = PQnfields(r);
    // Bindings of an earlier open are dropped first, so a field whose column is gone from this
    // result stays unbound and record_value gives Null for it.
    for (auto& f : all_fields_) { f->bound_ = false; f->column_ = -1; }
    std::vector<TField*> by_column(static_cast<size_t>(ncols), nullptr);
    for (int c = 0; c < ncols; ++c) {
        const std::string_view name = PQfname(r, c);
        const FieldType type = store_.ColumnType(c);
        TField* field = nullptr;
        // Declared fields first, then fields made by an earlier open (kept so
        // references held by the application stay valid).
        for (auto& f : all_fields_)
            if (!f->bound_ && !f->Calculated() && f->persistent_ && SameFieldName(f->FieldName(), name)) { field = f.get(); break; }
        if (!field)
            for (auto& f : all_fields_)
                if (!f->bound_ && !f->Calculated() && SameFieldName(f->FieldName(), name)) { field = f.get(); break; }
        if (!field) {
            all_fields_.push_back(std::make_unique<TField>(*this, std::string(name), type, FieldKind::Data));
            field = all_fields_.back().get();
        } else if (field->FieldName() != name || field->DataType() != type) {
            // the server's spelling wins; a declared field keeps its type
            field->rename(std::string(name), field->persistent_ ? field->DataType() : type);
        }
        // A bound field is not matched again. If two columns share a name, the first takes the
        // existing field and the second gets the next unbound one of that name or a new one.
        field->bound_ = true;
        field->column_ = c;
        field->slot_ = c;
        by_column[static_cast<size_t>(c)] = field;
    }
    fields_.clear();
    calc_count_ = 0;
    bool any_persistent = false;
    // One declared field is enough to change the order: declared fields come first as declared,
    // then the remaining columns. Declaring B over a result A, B, C gives B, A, C; with none
    // declared it is A, B, C.
    for (auto& f : all_fields_) any_persistent = any_persistent || f->persistent_;
    if (any_persistent) {
        for (auto& f : all_fields_) {
            if (!f->persistent_) continue;
            if (f->Calculated()) {
                // Calculated fields number their slots separately, from 0, as indexes into
                // calc_buf_, while a data field's slot is its column. Code that uses slot_ must
                // therefore test Calculated() first.
                f->slot_ = calc_count_++;
                f->bound_ = true;
            } else if (!f->bound_) {
                throw EDatabaseError(label(*this) + ": campo '" + f->FieldName() + "' não encontrado");
            }
            fields_.push_back(f.get());
        }
        for (TField* f : by_column)
            if (!f->persistent_) fields_.push_back(f);
    } else {
        fields_ = by_column;
    }
    // Built only now, since the loop above may have renamed fields to the server's spelling.
    field_index_.Build(fields_);
    calc_buf_.assign(static_cast<size_t>(calc_count_), rtl::Variant::Null());
}

// Keeps the order of the names given; an unknown name throws through FieldByName.
std::vector<TField*> TDataSet::field_list(std::string_view names) const {
    std::vector<TField*> out;
    for (const std::string& n : detail::split_names(names)) out.push_back(&FieldByName(n));
    return out;
}

}  // namespace data
