/*
 * Ties a control to a data source and, through it, to one field of the dataset. Changes from the
 * data side arrive in Changed, which drops the pending edit mark and calls on_data_change; edits
 * go the other way when UpdateData calls on_update_data.
 */
#include "platform/forms/data_link.hpp"

namespace forms {

SourceLink::~SourceLink() {
    if (source_) source_->RemoveLink(this);
}

// False means the source was the same already, and callers then skip their refresh, so a pending
// edit survives.
bool SourceLink::Attach(data::TDataSource* source) {
    if (source == source_) return false;
    if (source_) source_->RemoveLink(this);
    source_ = source;
    if (source_) source_->AddLink(this);
    return true;
}

void FieldDataLink::SetDataSource(data::TDataSource* source) {
    if (!Attach(source)) return;
    modified = false;
    Changed();
}

void FieldDataLink::SetFieldName(const std::string& name) {
    field_name_ = name;
    modified = false;
    Changed();
}

bool FieldDataLink::Active() const {
    data::TDataSet* ds = DataSet();
    return ds && ds->Active();
}

data::TField* FieldDataLink::Field() const {
    if (!Active() || field_name_.empty()) return nullptr;
    // Looked up on each call, so no field pointer is held while the dataset closes or changes.
    return DataSet()->FindField(field_name_);
}

bool FieldDataLink::Editing() const { return DataSource() && data::IsEditing(DataSource()->State()); }

bool FieldDataLink::Edit() {
    if (!DataSource() || !Active()) return false;
    if (Editing()) return true;
    return DataSource()->Edit();
}

bool FieldDataLink::CanModify() const {
    data::TField* field = Field();
    return field && !field->ReadOnly && DataSet()->CanModify() && !field->Calculated();
}

void FieldDataLink::FieldChanged(data::TDataSource&, data::TField& field) {
    if (&field == Field()) Changed();
}

void FieldDataLink::UpdateData(data::TDataSource&) {
    if (modified && on_update_data && !updating_) {
        // Writing the field may report back through FieldChanged; while the flag is set, Changed
        // ignores that and the control is not reloaded in mid-write.
        updating_ = true;
        try {
            on_update_data();
        } catch (...) {
            // Left set after a failure, the flag would block every later refresh.
            updating_ = false;
            throw;
        }
        updating_ = false;
    }
}

void FieldDataLink::Changed() {
    if (updating_) return;
    modified = false;
    if (on_data_change) on_data_change();
}

void DataSetLink::SetDataSource(data::TDataSource* source) {
    if (Attach(source)) Fire();
}

}  // namespace forms
