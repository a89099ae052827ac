#pragma once
// TcxGridStatus: what the user sees in a grid view (expanded groups,
// selected rows and columns, focused row, top row), remembered before its
// dataset is closed and put back once it has been reopened. Rows are found
// again by their record key (the view's key field names) and their level in
// the grouping, never by position, so a reload that moves or drops rows
// restores what is still there and skips the rest.
#include <optional>
#include <vector>

#include "platform/grid/table_view.hpp"
#include "platform/rtl/variant.hpp"

namespace consulta_estoque {

// One remembered row.
struct TRecordInfo {
    rtl::Variant KeyValues;  // the record key the view reports for the row's record
    int ALevel = 0;          // the row's level: 0 outermost grouping (or ungrouped data)
};
using TRecordInfos = std::vector<TRecordInfo>;

class TcxGridStatus {
public:
    // Records the view's state at once; the view is not kept.
    explicit TcxGridStatus(const grid::TableView& AGridView);

    // Puts the recorded state back on the view (reloaded meanwhile), with
    // one repaint at the end whatever happens on the way.
    void Restore(grid::TableView& AGridView) const;

    const TRecordInfos& GroupRecords() const { return GroupRecords_; }
    const TRecordInfos& SelectedRecords() const { return SelectedRecords_; }
    int SelStartItem() const { return SelStartItem_; }
    int SelEndItem() const { return SelEndItem_; }
    const std::optional<TRecordInfo>& AFocusedRow() const { return AFocusedRow_; }
    const std::optional<TRecordInfo>& TopRow() const { return TopRow_; }

    // The visible row of the remembered one, expanding the groups on the way
    // to it; -1 when its record is gone (or now lies in another group).
    static int FindRow(grid::TableView& AGridView, const TRecordInfo& info);

private:
    void SaveSelected(const grid::TableView& view);
    void SaveExpanded(const grid::TableView& view);
    void SaveFocused(const grid::TableView& view);
    void RestoreExpanded(grid::TableView& view) const;
    void RestoreSelected(grid::TableView& view) const;
    void RestoreFocused(grid::TableView& view) const;

    TRecordInfos GroupRecords_;
    TRecordInfos SelectedRecords_;
    int SelStartItem_ = -1;
    int SelEndItem_ = -1;
    std::optional<TRecordInfo> AFocusedRow_;
    std::optional<TRecordInfo> TopRow_;
};

}  // namespace consulta_estoque
