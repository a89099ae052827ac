// TDataSet: rows that arrive after Open returned (FirstFetchRows).
#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/row_stream.hpp"

namespace data {

bool TDataSet::AllRowsFetched() const { return !stream_ || stream_->Done(); }

int TDataSet::FetchMore(int rows) {
    if (!stream_) return 0;
    int arrived = 0;
    try {
        arrived = stream_->Fetch(rows);
    } catch (...) {
        stream_.reset();  // the statement failed: no more rows will come
        throw;
    }
    if (stream_->Done()) stream_.reset();
    return arrived;
}

void TDataSet::need_records(int count) {
    const int chunk = FirstFetchRows > 0 ? FirstFetchRows : 0;
    while (stream_ && view_.Count() < count) FetchMore(chunk);
}

// The rows the stream added to the result: taken into the store, shown
// when they pass the filter, told to the controls.
void TDataSet::rows_arrived(int) {
    const int first_row = store_.Count();
    const int added = store_.TakeNewServerRows();
    std::vector<int> shown;
    for (int row = first_row; row < first_row + added; ++row)
        if (row_visible(row)) shown.push_back(row);
    if (shown.empty()) return;
    const int before = view_.Count();
    view_.Append(shown);
    const RowsChange appended{RowsChange::Kind::Appended, before + 1, static_cast<int>(shown.size())};
    notify([&](TDataSource& s) { s.NotifyRowsChanged(appended); });
}

}  // namespace data
