// The detail level of a view: one detail view per expanded master record.
#include "platform/grid/table_view.hpp"
#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {

// The rows of a pattern view that belong to one master.
class DetailRows : public RowSource {
public:
    // Row i of this source is pattern record records_[i]: with records {2, 5}, record 1 reads
    // pattern record 5. The list is owned but the pattern is only referenced, so it has to outlive
    // this object.
    DetailRows(const TableView& pattern, std::vector<int> records) : pattern_(pattern), records_(std::move(records)) {}
    std::vector<FieldInfo> fields() const override { return pattern_.fields(); }
    int record_count() const override { return static_cast<int>(records_.size()); }
    rtl::Variant value(int record, int field) const override {
        return pattern_.value(records_[static_cast<std::size_t>(record)],
                              pattern_.fields()[static_cast<std::size_t>(field)].name);
    }

private:
    const TableView& pattern_;
    std::vector<int> records_;
};

// A clear key gets a text of its own, so it does not share an entry with an empty string in the
// sets and maps below.
std::string key_text(const rtl::Variant& key) { return key.is_clear() ? std::string("\x01") : rtl::VarToStr(key); }

}  // namespace

// The cached views were cloned from the previous pattern, so they are dropped, and pointers from
// detail_view() end with them. The set of expanded keys is kept.
void TableView::set_detail(TableView& pattern, std::string master_key_field, std::string detail_key_field) {
    detail_pattern_ = &pattern;
    master_key_field_ = std::move(master_key_field);
    detail_key_field_ = std::move(detail_key_field);
    detail_views_.clear();
    detail_generation_.clear();
}

void TableView::expand_detail(int record) {
    if (detail_pattern_ == nullptr) return;
    // Expansion is remembered by key value, not record number, so it survives reordering, and two
    // masters with equal keys open together.
    expanded_details_.insert(key_text(value(record, master_key_field_)));
    invalidate();
}

void TableView::collapse_detail(int record) {
    if (detail_pattern_ == nullptr) return;
    const std::string key = key_text(value(record, master_key_field_));
    expanded_details_.erase(key);
    // Dropping the cached view ends any pointer detail_view() returned for this key; expanding
    // again clones and loads a new one.
    detail_views_.erase(key);
    detail_generation_.erase(key);
    invalidate();
}

bool TableView::detail_expanded(int record) const {
    if (detail_pattern_ == nullptr) return false;
    return expanded_details_.count(key_text(value(record, master_key_field_))) != 0;
}

void TableView::expand_all_details() {
    if (detail_pattern_ == nullptr) return;
    for (int r = 0; r < record_count(); ++r) expanded_details_.insert(key_text(value(r, master_key_field_)));
    invalidate();
}

void TableView::collapse_all_details() {
    expanded_details_.clear();
    detail_views_.clear();
    detail_generation_.clear();
    invalidate();
}

void TableView::load_detail(int record, TableView& detail) const {
    const rtl::Variant& key = value(record, master_key_field_);
    std::vector<int> rows;
    // A master without a key gets no rows, not even detail rows whose own key is null.
    if (!key.is_clear()) {
        for (int r = 0; r < detail_pattern_->record_count(); ++r)
            if (compare_values(detail_pattern_->value(r, detail_key_field_), key) == 0) rows.push_back(r);
    }
    detail.load(DetailRows(*detail_pattern_, std::move(rows)));
}

TableView* TableView::detail_view(int record) {
    if (detail_pattern_ == nullptr || !detail_expanded(record)) return nullptr;
    const std::string key = key_text(value(record, master_key_field_));
    auto& view = detail_views_[key];
    if (!view) view = detail_pattern_->clone_layout(detail_pattern_->name() + "[" + key + "]");
    // Reloaded whenever the pattern's rows changed since, so the pointer
    // handed out stays valid and its rows stay current.
    int& loaded = detail_generation_[key];
    // A new entry in detail_generation_ starts at 0, which a pattern never changed could match;
    // the empty-view test makes sure the first load happens anyway. It also means a detail without
    // rows is searched for again on each call.
    if (loaded != detail_pattern_->generation_ || view->record_count() == 0) {
        load_detail(record, *view);
        loaded = detail_pattern_->generation_;
    }
    return view.get();
}

}  // namespace grid
