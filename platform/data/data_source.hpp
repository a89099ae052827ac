#pragma once
// Link between one dataset and the data-aware controls that show it.
//
// A control implements DataLink and registers with a TDataSource; the dataset
// tells its data sources what happened and they pass it on to every link.
// While the dataset's controls are disabled (DisableControls) nothing is passed
// on; EnableControls sends one DataSetChanged so the controls redraw once.
#include "platform/data/dataset_state.hpp"

#include <functional>
#include <vector>

namespace data {

class TDataSet;
class TField;
class TDataSource;

// What a change of the content touched, for controls that read the rows in
// place and redo only what changed. Record numbers are RecNo's (1-based),
// counted after the change.
struct RowsChange {
    enum class Kind {
        Everything,  // anything may differ: open, refresh, filter, cancelled cache, EnableControls
        Updated,     // the values of record `recno` (a post, a cancelled edit)
        Inserted,    // a new record at `recno`; the records from there on moved one down
        Removed,     // the record that was at `recno` left; later ones moved one up
        Appended,    // `count` records arrived at the end (rows still streaming in)
    };
    Kind kind = Kind::Everything;
    int recno = 0;
    int count = 0;
};

// What a data-aware control hears. Every method has an empty default so a
// control overrides only what it needs.
class DataLink {
public:
    virtual ~DataLink() = default;
    // The dataset opened, closed, or entered/left edit or insert.
    virtual void StateChanged(TDataSource& /*source*/, DataSetState /*old_state*/, DataSetState /*new_state*/) {}
    // The whole content may differ: open, refresh, filter change, insert,
    // delete, cancel, post, EnableControls.
    virtual void DataSetChanged(TDataSource& /*source*/) {}
    // The same moment as DataSetChanged, saying what changed; a link that
    // does not care gets DataSetChanged.
    virtual void RowsChanged(TDataSource& source, const RowsChange& /*change*/) { DataSetChanged(source); }
    // Another record became current (First, Next, Locate, bookmarks ...).
    virtual void RecordChanged(TDataSource& /*source*/) {}
    // One field of the current record got a new value.
    virtual void FieldChanged(TDataSource& /*source*/, TField& /*field*/) {}
    // The dataset is about to post: write any text still being typed into
    // the field now.
    virtual void UpdateData(TDataSource& /*source*/) {}
    // The source is being destroyed: forget it without calling it again
    // (it always comes, also while the source is disabled).
    virtual void SourceDestroyed() {}
    // The source's dataset is being destroyed (the source stays): forget its
    // rows and fields (it always comes, also while the source is disabled).
    virtual void DataSetDestroyed(TDataSource& /*source*/) {}
};

class TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* dataset) { SetDataSet(dataset); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return dataset_; }
    void SetDataSet(TDataSet* dataset);

    // Controls follow the dataset only while the source is enabled.
    bool Enabled = true;
    // Typing into a control puts a browsing dataset into edit (see Edit()).
    bool AutoEdit = true;

    DataSetState State() const;
    // Called by a control when the user starts typing: edits the dataset when
    // AutoEdit is on and it is browsing. Returns whether it is now editing.
    bool Edit();

    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);

    // Events of the source itself (the form's handlers bind here).
    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&, TField*)> OnDataChange;  // field null: record or content
    std::function<void(TDataSource&)> OnUpdateData;

    // Called by the dataset.
    void NotifyStateChanged(DataSetState old_state, DataSetState new_state);
    void NotifyDataSetChanged() { NotifyRowsChanged(RowsChange{}); }
    void NotifyRowsChanged(const RowsChange& change);
    void NotifyRecordChanged();
    void NotifyFieldChanged(TField& field);
    void NotifyUpdateData();
    void DataSetDestroyed();

private:
    template <class F> void each_link(F&& f);
    TDataSet* dataset_ = nullptr;
    std::vector<DataLink*> links_;
};

}  // namespace data
