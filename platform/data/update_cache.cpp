/*
 * Scans cached rows for unsettled changes and settles them in one pass: surviving rows are moved,
 * in order, to a fresh vector that replaces the store's, each with status Unmodified.
 */
#include "platform/data/update_cache.hpp"

namespace data {

bool HasPendingUpdates(const RowStore& store) {
    for (int i = 0; i < store.Count(); ++i)
        if (store.At(i).status != UpdateStatus::Unmodified) return true;
    return false;
}

int SettleUpdates(RowStore& store, bool commit, int keep_row) {
    const UpdateStatus leaving = commit ? UpdateStatus::Deleted : UpdateStatus::Inserted;
    std::vector<RowStore::Row>& rows = store.Rows();
    std::vector<RowStore::Row> kept;
    kept.reserve(rows.size());
    int new_keep = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        RowStore::Row& r = rows[static_cast<size_t>(i)];
        if (r.status == leaving) continue;
        if (r.status != UpdateStatus::Unmodified) {
            if (commit) r.base = r.cur;
            else r.cur = r.base;
        }
        r.status = UpdateStatus::Unmodified;
        // The kept count is the row's new index: with row 0 leaving and keep_row 2, row 2 lands at
        // 1.
        if (i == keep_row) new_keep = static_cast<int>(kept.size());
        kept.push_back(std::move(r));
    }
    rows.swap(kept);
    return new_keep;
}

}  // namespace data
