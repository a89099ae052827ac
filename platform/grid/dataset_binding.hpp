#pragma once

#include "platform/data/data_source.hpp"
#include "platform/grid/table_view.hpp"

namespace data {
class TDataSet;
}

namespace grid {

// Binds a view to a data source: the view's copy of rows follows the
// dataset (open, close, refresh, post, cancel, field changes), the view's
// focus follows the dataset's cursor and the other way round, and cell edits
// go into the dataset's fields (posted at once for immediate-post editors,
// else when the focus leaves the record).
class DataSetBinding : public data::DataLink, public RecordWriter {
public:
    DataSetBinding(TableView& view, data::TDataSource& source);
    ~DataSetBinding() override;
    DataSetBinding(const DataSetBinding&) = delete;
    DataSetBinding& operator=(const DataSetBinding&) = delete;

    TableView& view() const { return view_; }
    // The source bound at construction (gone once source_gone() is true).
    data::TDataSource& source() const { return source_; }
    bool source_gone() const { return source_gone_; }

    // Copies the dataset's rows into the view again.
    void reload();

    // Applies the view's own column filter to the dataset (the listing
    // prints the dataset), or takes it off again.
    void apply_view_filter_to_dataset(bool apply);

    // data::DataLink
    void StateChanged(data::TDataSource&, data::DataSetState old_state, data::DataSetState new_state) override;
    void DataSetChanged(data::TDataSource&) override;
    void RecordChanged(data::TDataSource&) override;
    void FieldChanged(data::TDataSource&, data::TField& field) override;
    // The view keeps the rows it has and writes nowhere any more.
    void SourceDestroyed() override;

    // RecordWriter
    void write(int record, const std::string& field_name, const rtl::Variant& value, bool post) override;
    int append() override;

private:
    data::TDataSet* dataset() const;
    bool move_cursor(int record);
    void follow_cursor();
    void reload_while_editing(data::TDataSet& ds);

    TableView& view_;
    data::TDataSource& source_;
    bool loading_ = false;     // walking the dataset
    bool moving_ = false;      // the view moves the cursor
    bool following_ = false;   // the cursor moves the view
    bool pending_reload_ = false;
    bool source_gone_ = false;
};

FieldKind field_kind(int data_field_type);

}  // namespace grid
