#pragma once
// The link of one data-aware control to one field of a data source.
#include <functional>
#include <string>

#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/field.hpp"

namespace forms {

// A link that follows one data source: registered with it while set, and
// let go when the source is replaced or destroyed.
class SourceLink : public data::DataLink {
public:
    SourceLink() = default;
    ~SourceLink() override;
    SourceLink(const SourceLink&) = delete;
    SourceLink& operator=(const SourceLink&) = delete;

    data::TDataSource* DataSource() const { return source_; }
    data::TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    void SourceDestroyed() override { source_ = nullptr; }

protected:
    // Registers with source (nullptr: none); false when it already was the
    // source.
    bool Attach(data::TDataSource* source);

private:
    data::TDataSource* source_ = nullptr;
};

class FieldDataLink : public SourceLink {
public:
    void SetDataSource(data::TDataSource* source);
    const std::string& FieldName() const { return field_name_; }
    void SetFieldName(const std::string& name);

    bool Active() const;
    // The field of the open dataset, nullptr when closed or unknown.
    data::TField* Field() const;
    bool Editing() const;
    // Puts the dataset into edit when the source allows (AutoEdit); true
    // when it is editing now.
    bool Edit();
    // A field that can be written: present, not read-only, dataset writable.
    bool CanModify() const;

    // The control's text differs from the field and must be written.
    bool modified = false;

    // Called when the control must show the field again (record moved,
    // field changed, dataset opened or closed).
    std::function<void()> on_data_change;
    // Called when the dataset posts: write what is being typed.
    std::function<void()> on_update_data;

    void StateChanged(data::TDataSource&, data::DataSetState, data::DataSetState) override { Changed(); }
    void DataSetChanged(data::TDataSource&) override { Changed(); }
    void RecordChanged(data::TDataSource&) override { Changed(); }
    void FieldChanged(data::TDataSource&, data::TField& field) override;
    void UpdateData(data::TDataSource&) override;

private:
    void Changed();
    std::string field_name_;
    bool updating_ = false;
};

// Lets a dataset-wide control (grid, navigator) follow a source.
class DataSetLink : public SourceLink {
public:
    void SetDataSource(data::TDataSource* source);
    bool Active() const { return DataSet() && DataSet()->Active(); }
    std::function<void()> on_change;
    void StateChanged(data::TDataSource&, data::DataSetState, data::DataSetState) override { Fire(); }
    void DataSetChanged(data::TDataSource&) override { Fire(); }
    void RecordChanged(data::TDataSource&) override { Fire(); }

private:
    void Fire() {
        if (on_change) on_change();
    }
};

}  // namespace forms
