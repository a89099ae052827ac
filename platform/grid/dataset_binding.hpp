#pragma once

#include <memory>

#include "platform/data/data_source.hpp"
#include "platform/grid/table_view.hpp"

namespace data {
class TDataSet;
}

namespace grid {

class DataSetRows;

// Binds a view to a data source: the view reads the dataset's records in
// place (nothing is copied; a change of one record redoes only that record
// in the view), the view's focus follows the dataset's cursor and the other
// way round, and cell edits go into the dataset's fields (posted at once for
// immediate-post editors, else when the focus leaves the record).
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

    // Shows the dataset's records again from scratch (fields included).
    void reload();

    // Applies the view's own column filter to the dataset (the listing
    // prints the dataset), or takes it off again.
    void apply_view_filter_to_dataset(bool apply);

    // data::DataLink
    void StateChanged(data::TDataSource&, data::DataSetState old_state, data::DataSetState new_state) override;
    void DataSetChanged(data::TDataSource&) override;
    void RowsChanged(data::TDataSource&, const data::RowsChange& change) override;
    void RecordChanged(data::TDataSource&) override;
    void FieldChanged(data::TDataSource&, data::TField& field) override;
    // The view keeps a copy of the rows it showed and writes nowhere any more.
    void SourceDestroyed() override;
    // The view shows nothing any more (quietly: the dataset's owner is
    // going, most likely).
    void DataSetDestroyed(data::TDataSource&) override;

    // RecordWriter
    void write(int record, const std::string& field_name, const rtl::Variant& value, bool post) override;
    int append() override;

private:
    data::TDataSet* dataset() const;
    bool move_cursor(int record);
    void follow_cursor();
    void apply(const data::RowsChange& change);

    TableView& view_;
    data::TDataSource& source_;
    std::unique_ptr<DataSetRows> rows_;
    bool moving_ = false;          // the view moves the cursor
    bool following_ = false;       // the cursor moves the view
    bool pending_reload_ = false;  // everything changed while the view moved the cursor
    bool insert_untold_ = false;   // a record being inserted the view does not show yet
    bool source_gone_ = false;
};

FieldKind field_kind(int data_field_type);

}  // namespace grid
