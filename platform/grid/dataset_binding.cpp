#include "platform/grid/dataset_binding.hpp"

#include <map>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/data/field.hpp"
#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {

// Reading the rows is no scroll of the user's: the dataset's scroll handlers
// are kept out of a walk, which ends where it began.
struct ScrollHandlersAside {
    data::TDataSet& ds;
    data::TDataSet::Event before = std::move(ds.BeforeScroll);
    data::TDataSet::Event after = std::move(ds.AfterScroll);
    explicit ScrollHandlersAside(data::TDataSet& set) : ds(set) {
        ds.BeforeScroll = nullptr;
        ds.AfterScroll = nullptr;
    }
    ~ScrollHandlersAside() {
        ds.BeforeScroll = std::move(before);
        ds.AfterScroll = std::move(after);
    }
};

}  // namespace

// The dataset's records as the view reads them: in place, through the fields
// bound when the rows were last reset, and as many as the view was told of.
// Calculated fields exist for the current record only, so theirs are the
// only values kept here, one set per record (none without such fields).
class DataSetRows : public RowSource {
public:
    data::TDataSet* dataset() const { return ds_; }

    void reset(data::TDataSet* ds) {
        ds_ = ds;
        infos_.clear();
        fields_.clear();
        calc_slot_.clear();
        calc_.clear();
        calc_count_ = 0;
        count_ = 0;
        if (ds_ == nullptr || !ds_->Active()) return;
        for (int f = 0; f < ds_->FieldCount(); ++f) {
            const data::TField& field = ds_->Fields(f);
            infos_.push_back({field.FieldName(), data::FieldKindOf(field.DataType()), field.DisplayFormat});
            fields_.push_back(&field);
            calc_slot_.push_back(field.Calculated() ? calc_count_++ : -1);
        }
        count_ = ds_->RecordCount();
        if (calc_count_ > 0) walk_calculated();
    }
    void forget() { reset(nullptr); }

    std::vector<FieldInfo> fields() const override { return infos_; }
    int record_count() const override { return count_; }
    rtl::Variant value(int record, int field) const override {
        if (ds_ == nullptr || record < 0 || record >= count_) return rtl::Variant::Null();
        const int slot = calc_slot_[static_cast<std::size_t>(field)];
        if (slot >= 0) return calc_[static_cast<std::size_t>(record)][static_cast<std::size_t>(slot)];
        return ds_->record_value(record + 1, *fields_[static_cast<std::size_t>(field)]);
    }
    bool complete() const override { return ds_ == nullptr || !ds_->Active() || ds_->AllRowsFetched(); }
    // The rows arrive through the dataset's notice of appended records.
    void read_all() const override {
        if (!complete()) ds_->FetchAll();
    }

    void changed(int record) {
        if (calc_count_ > 0 && record >= 0 && record < count_ && record == ds_->RecNo() - 1)
            calc_[static_cast<std::size_t>(record)] = current_calculated();
    }
    void inserted(int record) {
        ++count_;
        if (calc_count_ > 0) calc_.insert(calc_.begin() + record, current_calculated());
    }
    void removed(int record) {
        --count_;
        if (calc_count_ > 0) calc_.erase(calc_.begin() + record);
    }
    void appended(int count) {
        count_ += count;
        if (calc_count_ > 0)
            calc_.resize(static_cast<std::size_t>(count_), std::vector<rtl::Variant>(static_cast<std::size_t>(calc_count_)));
    }

    bool walking = false;

private:
    std::vector<rtl::Variant> current_calculated() const {
        std::vector<rtl::Variant> values;
        for (std::size_t f = 0; f < fields_.size(); ++f)
            if (calc_slot_[f] >= 0) values.push_back(fields_[f]->Value());
        return values;
    }

    // The calculated values of every record, computed by walking the
    // dataset with its controls quiet. A record being edited is not left
    // (that would post it): then only the current record has them.
    void walk_calculated() {
        calc_.assign(static_cast<std::size_t>(count_), std::vector<rtl::Variant>(static_cast<std::size_t>(calc_count_)));
        const int position = ds_->RecNo();
        if (data::IsEditing(ds_->State())) {
            if (position > 0 && position <= count_) calc_[static_cast<std::size_t>(position - 1)] = current_calculated();
            return;
        }
        walking = true;
        ds_->DisableControls();
        try {
            ScrollHandlersAside aside(*ds_);
            int r = 0;
            for (ds_->First(); !ds_->Eof() && r < count_; ds_->Next()) calc_[static_cast<std::size_t>(r++)] = current_calculated();
            if (position > 0) ds_->SetRecNo(position);
        } catch (...) {
            ds_->EnableControls();
            walking = false;
            throw;
        }
        ds_->EnableControls();
        walking = false;
    }

    data::TDataSet* ds_ = nullptr;
    std::vector<FieldInfo> infos_;
    std::vector<const data::TField*> fields_;
    std::vector<int> calc_slot_;  // per field: its place among the calculated values, -1 for data
    int calc_count_ = 0;
    std::vector<std::vector<rtl::Variant>> calc_;
    int count_ = 0;
};

FieldKind field_kind(int data_field_type) { return data::FieldKindOf(static_cast<data::FieldType>(data_field_type)); }

DataSetBinding::DataSetBinding(TableView& view, data::TDataSource& source)
    : view_(view), source_(source), rows_(std::make_unique<DataSetRows>()) {
    source_.AddLink(this);
    view_.set_writer(this);
    view_.CursorSync = [this](int record) { return move_cursor(record); };
    view_.set_data_source(&source_);
    reload();
}

DataSetBinding::~DataSetBinding() {
    if (!source_gone_) source_.RemoveLink(this);
    view_.set_writer(nullptr);
    view_.CursorSync = nullptr;
    view_.set_data_source(nullptr);
    // The rows read in place go with the binding (quietly: its owner is
    // going too, most likely).
    if (view_.reads_in_place()) view_.forget_rows();
}

data::TDataSet* DataSetBinding::dataset() const { return source_gone_ ? nullptr : source_.DataSet(); }

void DataSetBinding::SourceDestroyed() {
    source_gone_ = true;
    if (view_.data_source() == &source_) view_.set_data_source(nullptr);
    view_.keep_copy();
    rows_->forget();
}

void DataSetBinding::DataSetDestroyed(data::TDataSource&) {
    rows_->forget();
    view_.forget_rows();
}

void DataSetBinding::reload() {
    if (rows_->walking) return;
    insert_untold_ = false;
    data::TDataSet* ds = dataset();
    if (ds == nullptr || !ds->Active()) {
        rows_->forget();
        view_.clear_rows();
        return;
    }
    rows_->reset(ds);
    following_ = true;
    if (view_.reads_in_place()) view_.records_reset();
    else view_.read_in_place(*rows_);
    if (ds->RecNo() > 0) view_.focus_record(ds->RecNo() - 1);
    following_ = false;
}

bool DataSetBinding::move_cursor(int record) {
    if (following_ || rows_->walking) return true;
    data::TDataSet* ds = dataset();
    if (ds == nullptr || !ds->Active()) return true;
    if (ds->RecNo() == record + 1) return true;
    moving_ = true;
    try {
        ds->SetRecNo(record + 1);
    } catch (const rtl::EAbort&) {
        // The record could not be left (its post was aborted): the focus stays.
        moving_ = false;
        if (pending_reload_) {
            pending_reload_ = false;
            reload();
        }
        return false;
    } catch (...) {
        moving_ = false;
        pending_reload_ = false;
        throw;
    }
    moving_ = false;
    if (pending_reload_) {
        pending_reload_ = false;
        following_ = true;
        reload();
        following_ = false;
    }
    return ds->RecNo() == record + 1;
}

void DataSetBinding::follow_cursor() {
    data::TDataSet* ds = dataset();
    if (ds == nullptr || !ds->Active() || ds->RecNo() == 0 || moving_) return;
    following_ = true;
    view_.focus_record(ds->RecNo() - 1);
    following_ = false;
}

void DataSetBinding::StateChanged(data::TDataSource&, data::DataSetState old_state, data::DataSetState new_state) {
    if (rows_->walking) return;
    if (new_state == data::DataSetState::Inactive) {
        rows_->forget();
        view_.clear_rows();
        return;
    }
    if (old_state == data::DataSetState::Inactive) {
        if (moving_) pending_reload_ = true;
        else reload();
        return;
    }
    // The new record is already in the dataset; the view hears of it once
    // OnNewRecord has filled it (RowsChanged).
    if (new_state == data::DataSetState::Insert) insert_untold_ = true;
}

void DataSetBinding::DataSetChanged(data::TDataSource&) {
    if (rows_->walking) return;
    if (moving_) {
        pending_reload_ = true;
        return;
    }
    reload();
}

void DataSetBinding::RowsChanged(data::TDataSource& source, const data::RowsChange& change) {
    if (rows_->walking) return;
    // Anything but one change the view can follow record by record (or a
    // view that was given other rows meanwhile) is shown again from scratch.
    if (change.kind == data::RowsChange::Kind::Everything || rows_->dataset() != dataset() || pending_reload_ ||
        !view_.reads_in_place()) {
        DataSetChanged(source);
        return;
    }
    apply(change);
}

// One record came, went or changed: only it is redone in the view.
void DataSetBinding::apply(const data::RowsChange& change) {
    const int record = change.recno - 1;
    switch (change.kind) {
    case data::RowsChange::Kind::Updated:
        if (record < 0 || record >= view_.record_count()) return;
        rows_->changed(record);
        view_.record_changed(record);
        break;
    case data::RowsChange::Kind::Inserted:
        insert_untold_ = false;
        if (record < 0 || record > view_.record_count()) return reload();
        rows_->inserted(record);
        view_.record_inserted(record);
        break;
    case data::RowsChange::Kind::Removed:
        if (insert_untold_) {  // an insert cancelled before the view showed it
            insert_untold_ = false;
            return;
        }
        if (record < 0 || record >= view_.record_count()) return reload();
        rows_->removed(record);
        view_.record_removed(record);
        break;
    case data::RowsChange::Kind::Appended:
        rows_->appended(change.count);
        view_.records_appended(change.count);
        break;
    case data::RowsChange::Kind::Everything: break;
    }
    follow_cursor();
}

void DataSetBinding::RecordChanged(data::TDataSource&) {
    if (rows_->walking || moving_) return;
    follow_cursor();
}

void DataSetBinding::FieldChanged(data::TDataSource&, data::TField& field) {
    if (rows_->walking || insert_untold_) return;
    data::TDataSet* ds = dataset();
    if (ds == nullptr) return;
    const int record = ds->RecNo() - 1;
    if (record < 0 || record >= view_.record_count() || view_.field_index(field.FieldName()) < 0) return;
    view_.set_value(record, field.FieldName(), field.Value());
}

void DataSetBinding::write(int record, const std::string& field_name, const rtl::Variant& value, bool post) {
    data::TDataSet* ds = dataset();
    if (ds == nullptr || !ds->Active()) throw rtl::Exception("Grade sem conjunto de dados aberto: " + view_.name());
    if (ds->RecNo() != record + 1 && !move_cursor(record)) rtl::Abort();
    if (!data::IsEditing(ds->State()) && !source_.Edit()) ds->Edit();
    ds->FieldByName(field_name).Value(value);
    if (post) ds->Post();
}

int DataSetBinding::append() {
    data::TDataSet* ds = dataset();
    if (ds == nullptr || !ds->Active()) throw rtl::Exception("Grade sem conjunto de dados aberto: " + view_.name());
    ds->Append();
    return ds->RecNo() - 1;
}

void DataSetBinding::apply_view_filter_to_dataset(bool apply) {
    data::TDataSet* ds = dataset();
    if (ds == nullptr) return;
    if (!apply) {
        ds->SetOnFilterRecord(nullptr);
        ds->SetFiltered(false);
        return;
    }
    // The dataset is filtered by the same conditions, read from its own
    // fields, so its record numbers need not match the view's.
    ds->SetOnFilterRecord([this](data::TDataSet& set, bool& accept) {
        std::map<std::string, bool> by_column;
        for (const auto& condition : view_.filter().conditions()) {
            const Column* column = view_.find_column(condition.column_name);
            if (column == nullptr) continue;
            bool& passes = by_column.try_emplace(condition.column_name, false).first->second;
            if (!passes) passes = ViewFilter::holds(condition, set.FieldByName(column->field_name).Value());
        }
        accept = true;
        for (const auto& [name, passes] : by_column) accept = accept && passes;
    });
    ds->SetFiltered(view_.filter().active());
}

}  // namespace grid
