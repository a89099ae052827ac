// TDataSet: writing rows through the update object, and the cache of
// changes kept for ApplyUpdates.
#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/update_cache.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

using detail::check_open;
using detail::label;

void TDataSet::SetCachedUpdates(bool value) {
    if (value == cached_updates_) return;
    // Pending changes must be committed or cancelled first, since the live path of Post does not
    // look at the marks they left on their rows.
    if (Active() && UpdatesPending())
        throw EDatabaseError(label(*this) + ": há atualizações pendentes");
    cached_updates_ = value;
}

bool TDataSet::UpdatesPending() const { return HasPendingUpdates(store_); }

UpdateStatus TDataSet::RecordUpdateStatus() const {
    // Answered from the state, because the row's own status is set only by Post.
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    if (state_ == DataSetState::Inactive || view_.Empty()) return UpdateStatus::Unmodified;
    return store_.At(view_.CursorRow()).status;
}

void TDataSet::apply_row(UpdateKind kind, int row) {
    if (!UpdateObject)
        throw EDatabaseError(label(*this) + ": nenhum objeto de atualização definido");
    UpdateObject->Apply(
        Database(), kind,
        [&](std::string_view name) -> std::optional<std::pair<rtl::Variant, FieldType>> {
            // OLD_PRICE asks for the base value of PRICE, in any letter case; OLD_ alone is not a
            // prefix.
            bool old = name.size() > 4 && rtl::SameText(name.substr(0, 4), "OLD_");
            TField* f = FindField(old ? name.substr(4) : name);
            // If no field PRICE exists, the whole name is tried, so a column really called
            // OLD_PRICE gives its current value.
            if (old && !f) { f = FindField(name); old = false; }
            if (!f || f->Calculated()) return std::nullopt;
            return std::make_pair(old ? store_.BaseValue(row, f->slot_) : store_.Value(row, f->slot_), f->DataType());
        });
}

// Walks the store and not the view, since deleted rows are hidden there. Statuses are left as they
// are: if a row fails, every change is still marked pending, and a second call sends them all
// again unless CommitUpdates or CancelUpdates has settled them.
void TDataSet::ApplyUpdates() {
    check_open(*this);
    CheckBrowseMode();
    for (int i = 0; i < store_.Count(); ++i) {
        switch (store_.At(i).status) {
            case UpdateStatus::Unmodified: break;
            case UpdateStatus::Modified: apply_row(UpdateKind::Modify, i); break;
            case UpdateStatus::Inserted: apply_row(UpdateKind::Insert, i); break;
            case UpdateStatus::Deleted: apply_row(UpdateKind::Delete, i); break;
        }
    }
}

void TDataSet::CommitUpdates() {
    if (!Active()) return;
    settle_cache(true);
}

void TDataSet::CancelUpdates() {
    if (!Active()) return;
    settle_cache(false);
    // The rebuilt view keeps its place where it can, so neither flag is set unless no rows are
    // left.
    view_.bof = view_.Empty();
    view_.eof = view_.Empty();
    calc_fields();
    notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
}

void TDataSet::settle_cache(bool commit) {
    // Must come before the current row is read: cancelling an insert erases its row and shifts the
    // numbers of later ones. SettleUpdates gets that row, or -1 if there is none, and returns the
    // one rebuild_view should keep.
    if (IsEditing(state_)) Cancel();
    const int keep = view_.Empty() ? -1 : view_.CursorRow();
    rebuild_view(SettleUpdates(store_, commit, keep));
}

}  // namespace data
