// Filtering, ordering and grouping of a view's rows, and its summaries.
#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/grid/table_view.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"

namespace grid {

namespace {
// The type goes into the key, so the integer 1 and the string "1" give different parts. A clear
// value has a marker without a type.
std::string group_key_part(const rtl::Variant& v) {
    if (v.is_clear()) return "\x01";
    return std::to_string(static_cast<int>(v.type())) + ":" + rtl::VarToStr(v);
}
}  // namespace

// A live source may have delivered just part of its rows. Sorting, filtering and grouping need the
// whole set, or later rows would be missing from the order.
void TableView::read_all_rows() {
    if (live_ != nullptr && !live_->complete()) live_->read_all();
}

void TableView::refresh() {
    // A view in plain record order can go on with the rows it has, so a long list need not be read
    // to its end just to refresh.
    if (filter_.active() || !sorted_columns().empty() || !grouped_columns().empty()) read_all_rows();
    mark_dirty();
}

void TableView::sort_by(Column& column, SortOrder order) {
    // Turning the sort off needs no further rows.
    if (order != SortOrder::None) read_all_rows();
    // One column sorts at a time through this method. The loop resets the given column too, so its
    // order is set afterwards. A grouped column that was descending returns to ascending, since
    // its direction is kept in the same field.
    for (auto& c : columns_) {
        c->sort_order = SortOrder::None;
        c->sort_index = -1;
    }
    column.sort_order = order;
    column.sort_index = order == SortOrder::None ? -1 : 0;
    mark_dirty();
}

std::vector<Column*> TableView::sorted_columns() const {
    std::vector<Column*> out;
    for (const auto& c : columns_)
        if (c->sort_order != SortOrder::None && c->group_index < 0) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Column* a, const Column* b) {
        // A column sorted without an index goes after those that have one, and the stable sort
        // keeps such columns in column order.
        const int ia = a->sort_index < 0 ? 1 << 20 : a->sort_index;
        const int ib = b->sort_index < 0 ? 1 << 20 : b->sort_index;
        return ia < ib;
    });
    return out;
}

std::vector<Column*> TableView::grouped_columns() const {
    std::vector<Column*> out;
    for (const auto& c : columns_)
        if (c->group_index >= 0) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(),
                     [](const Column* a, const Column* b) { return a->group_index < b->group_index; });
    return out;
}

void TableView::group_by(Column& column, int group_index) {
    // A negative index takes the column out of the grouping, which needs no more rows. The indexes
    // of the other grouped columns are not changed.
    if (group_index >= 0) read_all_rows();
    column.group_index = group_index;
    mark_dirty();
}

bool TableView::record_passes_filter(int record) const {
    if (!filter_.active()) return true;
    // Conditions on one column are alternatives; columns must all pass.
    std::map<std::string, bool> by_column;
    for (const auto& condition : filter_.conditions()) {
        const Column* column = find_column(condition.column_name);
        if (column == nullptr)
            throw rtl::Exception("Filtro sobre coluna inexistente na visão " + name_ + ": " + condition.column_name);
        // The entry starts as false, so a column passes once one of its conditions holds. With A =
        // 1, A = 2 and B = 3, a record with A 2 and B 3 passes, and one with A 2 and B 4 does not.
        bool& passes = by_column.try_emplace(condition.column_name, false).first->second;
        if (!passes) passes = ViewFilter::holds(condition, value(record, *column));
    }
    return std::all_of(by_column.begin(), by_column.end(), [](const auto& entry) { return entry.second; });
}

std::function<bool(int)> TableView::filter_predicate() const {
    // The function refers to this view and reads its filter at each call, so it follows later
    // changes and must not outlive the view.
    return [this](int record) { return record >= 0 && record < record_count() && record_passes_filter(record); };
}

const std::vector<int>& TableView::filtered_records() const {
    ensure_built();
    // A plain view leaves order_ empty until someone asks for the list, then fills it with 0, 1, 2
    // and so on; the flag keeps that from being repeated before the next build.
    if (plain_ && !order_listed_) {
        order_.resize(static_cast<std::size_t>(record_count()));
        std::iota(order_.begin(), order_.end(), 0);
        order_listed_ = true;
    }
    return order_;
}

void TableView::ensure_built() const {
    if (!dirty_) return;
    // The order comes first because the rows are made from it and from the grouped_ flag it sets.
    // dirty_ is cleared last: if a filter naming an unknown column throws, the next access builds
    // again. Code called from here must not go through ensure_built(), which would start over.
    build_order();
    build_rows();
    dirty_ = false;
}

std::vector<TableView::SortKey> TableView::sort_keys() const {
    std::vector<SortKey> keys;
    // Group keys come before sort keys so that records with equal group values end up next to each
    // other, which group_records() depends on.
    for (const Column* c : grouped_columns()) keys.push_back({field_index(c->field_name), c->sort_order == SortOrder::Descending});
    for (const Column* c : sorted_columns()) keys.push_back({field_index(c->field_name), c->sort_order == SortOrder::Descending});
    return keys;
}

// Ties keep record order. The values compared are those kept for each
// record, not read again: a view reading a dataset in place converts a value
// on every read, and a record finding its place compares with a score of
// others.
bool TableView::orders_before(int a, int b) const {
    const std::size_t k = sort_keys_.size();
    for (std::size_t j = 0; j < k; ++j) {
        if (sort_keys_[j].field < 0) continue;
        // The values lie record after record, k to each: with 2 keys, record 3 uses slots 6 and 7.
        int c = compare_values(sort_values_[static_cast<std::size_t>(a) * k + j],
                               sort_values_[static_cast<std::size_t>(b) * k + j]);
        if (sort_keys_[j].descending) c = -c;
        if (c != 0) return c < 0;
    }
    // Reached when no key tells the records apart, and independent of the direction. Two different
    // records are thus never equal, so a binary search has exactly one place for each.
    return a < b;
}

// The record's values of the sort keys, read again (its values changed or it
// came in).
void TableView::keep_sort_values(int record) const {
    const std::size_t k = sort_keys_.size();
    if (k == 0) return;
    const std::size_t needed = static_cast<std::size_t>(record_count()) * k;
    // Grows for records added since the build. Slots already written stay valid because the number
    // of keys changes only in build_order(), which discards them.
    if (sort_values_.size() < needed) sort_values_.resize(needed);
    for (std::size_t j = 0; j < k; ++j)
        sort_values_[static_cast<std::size_t>(record) * k + j] =
            sort_keys_[j].field < 0 ? rtl::Variant() : cell(record, sort_keys_[j].field);
}

void TableView::place_in_order(int record) const {
    if (!record_passes_filter(record)) return;
    // The values must be stored before the search, which compares through them. The record must
    // not be in order_ already, or it would be listed twice.
    keep_sort_values(record);
    auto at = std::lower_bound(order_.begin(), order_.end(), record,
                               [this](int listed, int r) { return orders_before(listed, r); });
    order_.insert(at, record);
    // The insertion shifts the records after it by one, so the kept positions are dropped and the
    // next look-up lists them afresh.
    positions_.clear();
}

// A record whose values changed moves to its new place; only the records
// between its old and new place move (one step each).
void TableView::move_in_order(int record) const {
    keep_sort_values(record);
    const int at = position_of(record);
    const bool passes = record_passes_filter(record);
    // The record enters or leaves the filtered list, or stays outside it. This changes the length
    // of the list rather than moving one entry within it, so the positions are dropped instead of
    // being counted as a move.
    if (at < 0 || !passes) {
        if (at >= 0) order_.erase(order_.begin() + at);
        if (passes) place_in_order(record);
        positions_.clear();
        return;
    }
    auto less = [this](int listed, int r) { return orders_before(listed, r); };
    const auto begin = order_.begin();
    const int n = static_cast<int>(order_.size());
    int to = at;
    // The other records are still in order, so comparing with the two neighbours tells which way
    // to go. In {5, 8, 3, 6}, if 6 now belongs before 8, the search finds index 1 and the rotation
    // gives {5, 6, 8, 3}.
    if (at > 0 && orders_before(record, order_[static_cast<std::size_t>(at - 1)])) {
        const auto place = std::lower_bound(begin, begin + at, record, less);
        std::rotate(place, begin + at, begin + at + 1);
        to = static_cast<int>(place - begin);
    } else if (at + 1 < n && orders_before(order_[static_cast<std::size_t>(at + 1)], record)) {
        // In {5, 8, 3, 6}, if 5 now belongs after 3, the search stops at index 3 and the rotation
        // gives {8, 3, 5, 6}. The record lands at 2, one less than the place found, because its
        // own removal shifts the others down.
        const auto place = std::lower_bound(begin + at + 1, order_.end(), record, less);
        std::rotate(begin + at, begin + at + 1, place);
        to = static_cast<int>(place - begin) - 1;
    }
    if (to == at) return;
    // The records in between moved one step each: their positions are left
    // as they were, known to be off by at most one more step (see position_of).
    ++moves_;
    positions_[static_cast<std::size_t>(record)] = to;
    // The moved record's position is exact, so it is stamped with the current count and is read
    // back without a search until another record moves.
    position_moves_[static_cast<std::size_t>(record)] = moves_;
}

// Each move of one record shifts the others by one place at most, so a
// position written k moves ago is within k places of the true one: it is
// looked for there, and all positions are listed again only when they have
// grown too stale for that to be cheap.
int TableView::position_of(int record) const {
    if (record < 0 || record >= record_count()) return -1;
    // In plain order the row number is the record number.
    if (plain_) return record;
    constexpr long long kStale = 1024;
    const auto r = static_cast<std::size_t>(record);
    if (!positions_.empty()) {
        const int known = positions_[r];
        const long long k = moves_ - position_moves_[r];
        const int n = static_cast<int>(order_.size());
        // A record not in the list stays at -1 however many moves follow, since a record coming in
        // clears the positions altogether.
        if (known < 0 || k == 0) return known;
        if (k <= kStale) {
            const int step = static_cast<int>(k);
            // A position of 10 written 3 moves ago is looked for from 7 to 13, cut off at the ends
            // of the list.
            const int lo = std::max(0, known - step), hi = std::min(n - 1, known + step);
            for (int i = lo; i <= hi; ++i) {
                if (order_[static_cast<std::size_t>(i)] != record) continue;
                // The find is written back with the current count, so repeated look-ups of the
                // same record stay quick.
                positions_[r] = i;
                position_moves_[r] = moves_;
                return i;
            }
        }
    }
    list_positions();
    return positions_[r];
}

void TableView::list_positions() const {
    // Records left out by the filter keep the -1. The stamps start at the current move count, so
    // each position counts as exact.
    positions_.assign(static_cast<std::size_t>(record_count()), -1);
    position_moves_.assign(static_cast<std::size_t>(record_count()), moves_);
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (order_[i] < record_count()) positions_[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
}

void TableView::build_order() const {
    order_.clear();
    order_listed_ = false;
    positions_.clear();
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<rtl::Variant>().swap(sort_values_);
    const std::vector<SortKey> keys = sort_keys();
    sort_keys_ = keys;
    grouped_ = !grouped_columns().empty();
    // With neither filter nor keys, order_ stays empty and rows map straight to records, so
    // building costs nothing per record.
    plain_ = !filter_.active() && keys.empty();
    if (plain_) return;
    const int count = record_count();
    for (int r = 0; r < count; ++r)
        if (record_passes_filter(r)) order_.push_back(r);
    // With a filter alone the records were added in rising number, which is already the final
    // order.
    if (keys.empty()) {
        list_positions();
        return;
    }
    // Each value is read once, not at every comparison, and kept for the
    // records that move later (a grouped view is built again instead).
    sort_values_.assign(static_cast<std::size_t>(count) * keys.size(), rtl::Variant());
    for (int r : order_) keep_sort_values(r);
    std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) { return orders_before(a, b); });
    // A grouped view is built again on any change and finds its rows by
    // walking them; the others list where each record went now, a small
    // part of the sort, rather than at the first look-up after it.
    if (grouped_) std::vector<rtl::Variant>().swap(sort_values_);
    else list_positions();
}

std::vector<TableView::GroupNode> TableView::group_records(const std::vector<int>& records, std::size_t depth,
                                                           const std::string& parent_key) const {
    std::vector<GroupNode> nodes;
    const auto grouped = grouped_columns();
    if (depth >= grouped.size()) return nodes;
    const Column* column = grouped[depth];
    for (int r : records) {
        const rtl::Variant v = value(r, *column);
        // Only the latest group is compared, which is enough because the order has put equal
        // values side by side.
        if (nodes.empty() || compare_values(nodes.back().value, v) != 0) {
            GroupNode node;
            node.level = static_cast<int>(depth);
            node.column = column;
            node.value = v;
            // The key is the path from the outermost group: the same city under two countries gets
            // two keys. Being made of values, it lets the expansion survive a rebuild.
            node.key = parent_key + "\x1f" + group_key_part(v);
            nodes.push_back(std::move(node));
        }
        nodes.back().records.push_back(r);
    }
    // Done once the groups are complete, since each child level splits the full record list of its
    // parent. The recursion ends when there is no further grouped column.
    for (auto& node : nodes) node.children = group_records(node.records, depth + 1, node.key);
    return nodes;
}

void TableView::build_rows() const {
    rows_.clear();
    groups_.clear();
    if (!grouped_) return;  // data rows are made on request
    groups_ = group_records(order_, 0, "");
    add_group_rows(groups_, rows_, false);
}

// Gives the rows as if every group were open, without touching expanded_groups_ or the rows on
// screen.
std::vector<ViewRow> TableView::expanded_rows() const {
    ensure_built();
    if (!grouped_) {
        std::vector<ViewRow> out(static_cast<std::size_t>(order_size()));
        for (int i = 0; i < order_size(); ++i) out[static_cast<std::size_t>(i)].record_index = order_at(i);
        return out;
    }
    if (groups_.empty()) return rows_;
    std::vector<ViewRow> out;
    add_group_rows(groups_, out, true);
    return out;
}

void TableView::add_group_rows(const std::vector<GroupNode>& nodes, std::vector<ViewRow>& out,
                               bool all_expanded) const {
    for (const auto& node : nodes) {
        ViewRow row;
        row.kind = RowKind::Group;
        row.level = node.level;
        // A group is created together with its first record, so front() has one to return.
        row.record_index = node.records.front();
        row.expanded = all_expanded || expanded_groups_.count(node.key) != 0;
        row.group_column = node.column;
        row.group_value = node.value;
        row.records = node.records;
        row.group_key = node.key;
        const bool expanded = row.expanded;
        out.push_back(std::move(row));
        // A collapsed group adds its own row and nothing below it. An innermost group of 3 records
        // takes 1 row closed and 4 open.
        if (!expanded) continue;
        if (!node.children.empty()) {
            add_group_rows(node.children, out, all_expanded);
        } else {
            for (int r : node.records) {
                // Built in place: a moved local trips GCC 12's -O3 -Wmaybe-uninitialized.
                ViewRow& data = out.emplace_back();
                data.level = node.level + 1;
                data.record_index = r;
            }
        }
    }
}

int TableView::row_count() const {
    ensure_built();
    return grouped_ ? static_cast<int>(rows_.size()) : order_size();
}

const ViewRow& TableView::row(int index) const {
    ensure_built();
    if (index < 0 || index >= row_count())
        throw rtl::EListError("Linha fora dos limites da visão " + name_ + ": " + std::to_string(index));
    if (grouped_) return rows_[static_cast<std::size_t>(index)];
    // An ungrouped row is made in one shared object, and the next call to row() overwrites it. A
    // caller that needs it longer, or calls anything that may ask for another row, has to copy it.
    made_row_ = ViewRow{};
    made_row_.record_index = order_at(index);
    return made_row_;
}

int TableView::row_index_of_record(int record) const {
    ensure_built();
    if (!grouped_) return position_of(record);
    // Rows of a grouped view are walked one by one. A record under a collapsed group has no row
    // and gives -1.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].is_group() && rows_[i].record_index == record) return static_cast<int>(i);
    return -1;
}

void TableView::expand_row(int index, bool recursive) {
    const ViewRow& target = row(index);
    if (!target.is_group()) return;
    const std::string key = target.group_key;
    expanded_groups_.insert(key);
    if (recursive) {
        // The walk goes over the group tree, as groups below a collapsed one have no rows. Once
        // the target is met, inside stays true all the way down, so its whole branch is opened and
        // its siblings are not.
        std::function<void(const std::vector<GroupNode>&, bool)> walk = [&](const std::vector<GroupNode>& nodes,
                                                                            bool inside) {
            for (const auto& node : nodes) {
                const bool in = inside || node.key == key;
                if (in) expanded_groups_.insert(node.key);
                walk(node.children, in);
            }
        };
        walk(groups_, false);
    }
    mark_dirty();
}

void TableView::collapse_row(int index, bool recursive) {
    const ViewRow& target = row(index);
    if (!target.is_group()) return;
    const std::string key = target.group_key;
    expanded_groups_.erase(key);
    if (recursive) {
        // The closing separator limits the match to groups below this one: without it, collapsing
        // the group with value 1 would also close a sibling with value 12. When not recursive,
        // inner groups keep their state and reappear as they were on reopening.
        const std::string prefix = key + "\x1f";
        std::erase_if(expanded_groups_, [&](const std::string& k) { return k.rfind(prefix, 0) == 0; });
    }
    mark_dirty();
}

void TableView::full_expand() {
    // The tree must be current, or groups that came with the latest change would stay closed.
    ensure_built();
    std::function<void(const std::vector<GroupNode>&)> walk = [&](const std::vector<GroupNode>& nodes) {
        for (const auto& node : nodes) {
            expanded_groups_.insert(node.key);
            walk(node.children);
        }
    };
    walk(groups_);
    mark_dirty();
}

void TableView::full_collapse() {
    expanded_groups_.clear();
    mark_dirty();
}

// ---------------------------------------------------------------- summaries

rtl::Variant TableView::summary_value(const SummaryItem& item, const std::vector<int>& records) const {
    // Counts records, not values, so nulls are included and no column is needed.
    if (item.kind == SummaryKind::Count) return rtl::Variant(static_cast<long long>(records.size()));
    std::string field = item.field_name;
    if (field.empty()) {
        const Column* column = find_column(item.column_name);
        if (column == nullptr)
            throw rtl::Exception("Resumo sobre coluna inexistente na visão " + name_ + ": " + item.column_name);
        field = column->field_name;
    }
    // A view whose dataset is closed has no fields yet: its footers are blank
    // until rows arrive, as a window may draw them before the first open.
    if (fields_.empty()) return rtl::Variant();
    const int f = field_index(field);
    if (f < 0) throw rtl::Exception("Campo inexistente na visão " + name_ + ": " + field);
    double sum = 0;
    bool all_integers = true;
    int counted = 0;
    rtl::Variant best;
    for (int r : records) {
        const rtl::Variant v = cell(r, f);
        // Clear values take no part: 10, null and 20 average to 30 / 2 = 15, not 10.
        if (v.is_clear()) continue;
        ++counted;
        switch (item.kind) {
        case SummaryKind::Sum:
        case SummaryKind::Average:
            sum += v.as_float();
            // One value of another type turns the whole sum into a floating one; otherwise the
            // result is an integer.
            if (v.type() != rtl::VarType::Integer) all_integers = false;
            break;
        case SummaryKind::Min:
            // An empty best means no value has been seen yet, as clear values were skipped above.
            if (best.is_empty() || compare_values(v, best) < 0) best = v;
            break;
        case SummaryKind::Max:
            if (best.is_empty() || compare_values(v, best) > 0) best = v;
            break;
        default: break;
        }
    }
    switch (item.kind) {
    case SummaryKind::Sum:
        // No rows sum to 0, so a count-like sum reads "0" on an empty list.
        if (all_integers) return rtl::Variant(static_cast<long long>(sum));
        return rtl::Variant(sum);
    case SummaryKind::Average: return counted == 0 ? rtl::Variant::Null() : rtl::Variant(sum / counted);
    case SummaryKind::Min:
    case SummaryKind::Max: return best.is_empty() ? rtl::Variant::Null() : best;
    default: return rtl::Variant::Null();
    }
}

std::string TableView::summary_text(const SummaryItem& item, const rtl::Variant& value) const {
    std::string text;
    if (!value.is_clear()) {
        // A format applies to dates and numbers; strings are shown as they are, and a clear value
        // gives blank text.
        if (!item.format.empty() && value.type() != rtl::VarType::String) {
            if (value.type() == rtl::VarType::DateTime) text = rtl::FormatDateTime(item.format, value.as_datetime());
            else text = rtl::FormatFloat(item.format, value.as_float());
        } else {
            text = rtl::VarToStr(value);
        }
    }
    // The handler has the last word and is called for a blank value too, so it can supply text for
    // one.
    if (item.OnGetText) item.OnGetText(item, value, text);
    return text;
}

rtl::Variant TableView::footer_value(int item) const {
    // Footers cover each record that passes the filter, including those hidden in collapsed
    // groups. An item number out of range throws from at().
    return summary_value(footer_summaries.at(static_cast<std::size_t>(item)), filtered_records());
}

std::string TableView::footer_text(int item) const {
    const auto& summary = footer_summaries.at(static_cast<std::size_t>(item));
    return summary_text(summary, summary_value(summary, filtered_records()));
}

rtl::Variant TableView::group_summary_value(int row_index, int item) const {
    const ViewRow& group = row(row_index);
    if (!group.is_group()) return rtl::Variant::Null();
    // The group's own record list is used, so the result is the same open or collapsed and takes
    // in its subgroups.
    return summary_value(group_summaries.at(static_cast<std::size_t>(item)), group.records);
}

std::string TableView::group_summary_text(int row_index, int item) const {
    const auto& summary = group_summaries.at(static_cast<std::size_t>(item));
    return summary_text(summary, group_summary_value(row_index, item));
}

std::string TableView::group_row_text(const ViewRow& group) const {
    if (!group.is_group() || group.group_column == nullptr) return {};
    // The value is shown through the group's first record, so it reads as it would in a cell of
    // that column.
    return group.group_column->caption + " : " + display_text(group.record_index, *group.group_column);
}

std::vector<ViewLine> TableView::lines() const {
    // Asking for the count builds the view if needed, so grouped_ and rows_ can be read directly
    // below.
    const int count = row_count();
    std::vector<ViewLine> out;
    out.reserve(static_cast<std::size_t>(count));
    const bool footers = options.group_footers && !group_summaries.empty() && grouped_;
    // The groups still open above the current row, outermost first: a row at
    // some level closes every open group at that level or deeper.
    std::vector<int> open;
    // With an outer group at level 0 holding an inner one at level 1, the next level 0 row first
    // gets the footer of the inner group, then that of the outer one, then its own line.
    auto close_down_to = [&](int level) {
        while (!open.empty() && rows_[static_cast<std::size_t>(open.back())].level >= level) {
            out.push_back({open.back(), true});
            open.pop_back();
        }
    };
    for (int i = 0; i < count; ++i) {
        if (footers) {
            const ViewRow& r = rows_[static_cast<std::size_t>(i)];
            close_down_to(r.level);
            // A group is opened after the earlier ones are closed, or it would close itself.
            // Collapsed groups are opened too and so get a footer right after their row.
            if (r.is_group()) open.push_back(i);
        }
        out.push_back({i, false});
    }
    // No row follows the last groups to close them, so this does. Without footers nothing was
    // opened and it adds no line.
    close_down_to(0);
    return out;
}

std::string TableView::group_footer_text(int row_index, const Column& column) const {
    std::string text;
    for (std::size_t i = 0; i < group_summaries.size(); ++i) {
        // Several summaries may share a column; their texts are joined with two spaces, and blank
        // ones leave no gap.
        if (group_summaries[i].column_name != column.name) continue;
        std::string one = group_summary_text(row_index, static_cast<int>(i));
        if (one.empty()) continue;
        if (!text.empty()) text += "  ";
        text += one;
    }
    return text;
}

}  // namespace grid
