#pragma once
// Cached updates over a row store: each changed row carries its status
// (modified, inserted, deleted) until the cache is committed or cancelled.
#include "platform/data/row_store.hpp"

namespace data {

bool HasPendingUpdates(const RowStore& store);

// Commits (the changes count as the server's from now on, deleted rows
// leave) or cancels (inserted rows leave, changed rows get their old
// values, deleted rows come back) every cached change. Returns where
// keep_row is now, -1 when it left the store.
int SettleUpdates(RowStore& store, bool commit, int keep_row);

// The status a row takes when a post puts its values in the cache.
inline UpdateStatus StatusAfterPost(UpdateStatus status, bool inserting) {
    if (inserting) return UpdateStatus::Inserted;
    return status == UpdateStatus::Unmodified ? UpdateStatus::Modified : status;
}

}  // namespace data
