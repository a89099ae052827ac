#include "platform/grid/dataset_binding.hpp"

#include <map>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/data/field.hpp"
#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {

FieldKind kind_of(data::FieldType type) {
    switch (type) {
    case data::FieldType::String: return FieldKind::Text;
    case data::FieldType::Integer: return FieldKind::Integer;
    case data::FieldType::Float: return FieldKind::Float;
    case data::FieldType::Currency: return FieldKind::Currency;
    case data::FieldType::Boolean: return FieldKind::Boolean;
    case data::FieldType::DateTime: return FieldKind::DateTime;
    case data::FieldType::Blob: return FieldKind::Blob;
    case data::FieldType::Memo: return FieldKind::Memo;
    default: return FieldKind::Unknown;
    }
}

// The dataset's rows as the view copies them.
class CopiedRows : public RowSource {
public:
    std::vector<FieldInfo> infos;
    std::vector<std::vector<rtl::Variant>> rows;
    std::vector<FieldInfo> fields() const override { return infos; }
    int record_count() const override { return static_cast<int>(rows.size()); }
    rtl::Variant value(int record, int field) const override {
        return rows[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
    }
};

std::vector<FieldInfo> field_infos(const data::TDataSet& ds) {
    std::vector<FieldInfo> infos;
    for (int f = 0; f < ds.FieldCount(); ++f) {
        const data::TField& field = ds.Fields(f);
        infos.push_back({field.FieldName(), kind_of(field.DataType()), field.DisplayFormat});
    }
    return infos;
}

std::vector<rtl::Variant> current_values(const data::TDataSet& ds) {
    std::vector<rtl::Variant> values;
    values.reserve(static_cast<std::size_t>(ds.FieldCount()));
    for (int f = 0; f < ds.FieldCount(); ++f) values.push_back(ds.Fields(f).Value());
    return values;
}

}  // namespace

FieldKind field_kind(int data_field_type) { return kind_of(static_cast<data::FieldType>(data_field_type)); }

DataSetBinding::DataSetBinding(TableView& view, data::TDataSource& source) : view_(view), source_(source) {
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
}

data::TDataSet* DataSetBinding::dataset() const { return source_gone_ ? nullptr : source_.DataSet(); }

void DataSetBinding::SourceDestroyed() {
    source_gone_ = true;
    if (view_.data_source() == &source_) view_.set_data_source(nullptr);
}

void DataSetBinding::reload() {
    data::TDataSet* ds = dataset();
    if (ds == nullptr || !ds->Active()) {
        view_.clear_rows();
        return;
    }
    if (data::IsEditing(ds->State())) {
        reload_while_editing(*ds);
        return;
    }
    CopiedRows rows;
    rows.infos = field_infos(*ds);
    const int position = ds->RecNo();
    // Reading the rows is no scroll of the user's: the dataset's scroll
    // handlers are kept out of the walk, which ends where it began.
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
    loading_ = true;
    ds->DisableControls();
    try {
        ScrollHandlersAside aside(*ds);
        ds->First();
        while (!ds->Eof()) {
            rows.rows.push_back(current_values(*ds));
            ds->Next();
        }
        if (position > 0) ds->SetRecNo(position);
    } catch (...) {
        ds->EnableControls();
        loading_ = false;
        throw;
    }
    ds->EnableControls();
    loading_ = false;
    following_ = true;
    view_.load(rows);
    if (position > 0) view_.focus_record(position - 1);
    following_ = false;
}

// Walking an editing dataset would post its record: the view keeps its rows
// and takes the record being edited (or inserted) from the fields.
void DataSetBinding::reload_while_editing(data::TDataSet& ds) {
    CopiedRows rows;
    rows.infos = field_infos(ds);
    const int current = ds.RecNo() - 1;
    const bool inserted = ds.RecordCount() == view_.record_count() + 1;
    for (int r = 0; r < view_.record_count(); ++r) {
        std::vector<rtl::Variant> values;
        for (const auto& info : rows.infos)
            values.push_back(view_.field_index(info.name) >= 0 ? view_.value(r, info.name) : rtl::Variant::Null());
        rows.rows.push_back(std::move(values));
    }
    if (inserted && current >= 0 && current <= static_cast<int>(rows.rows.size()))
        rows.rows.insert(rows.rows.begin() + current, current_values(ds));
    else if (current >= 0 && current < static_cast<int>(rows.rows.size()))
        rows.rows[static_cast<std::size_t>(current)] = current_values(ds);
    following_ = true;
    view_.load(rows);
    if (current >= 0) view_.focus_record(current);
    following_ = false;
}

bool DataSetBinding::move_cursor(int record) {
    if (following_ || loading_) return true;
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
    if (ds == nullptr || !ds->Active() || ds->RecNo() == 0) return;
    following_ = true;
    view_.focus_record(ds->RecNo() - 1);
    following_ = false;
}

void DataSetBinding::StateChanged(data::TDataSource&, data::DataSetState old_state, data::DataSetState new_state) {
    if (loading_) return;
    if (new_state == data::DataSetState::Inactive) {
        view_.clear_rows();
        return;
    }
    if (old_state == data::DataSetState::Inactive || new_state == data::DataSetState::Insert) {
        if (moving_) pending_reload_ = true;
        else reload();
    }
}

void DataSetBinding::DataSetChanged(data::TDataSource&) {
    if (loading_) return;
    if (moving_) {
        pending_reload_ = true;
        return;
    }
    reload();
}

void DataSetBinding::RecordChanged(data::TDataSource&) {
    if (loading_ || moving_) return;
    follow_cursor();
}

void DataSetBinding::FieldChanged(data::TDataSource&, data::TField& field) {
    if (loading_) return;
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
