#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/stdctrls.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/grid/table_view.hpp"

namespace grid {

// A level of the grid: the view it shows and the detail levels under it.
class GridLevel {
public:
    GridLevel(std::string name, TableView* view) : name_(std::move(name)), view_(view) {}
    const std::string& name() const { return name_; }
    TableView* view() const { return view_; }
    // A detail level; the master view shows it per master record by key.
    GridLevel& add_level(std::string name, TableView& view, std::string master_key_field,
                         std::string detail_key_field);
    const std::vector<std::unique_ptr<GridLevel>>& levels() const { return levels_; }

private:
    std::string name_;
    TableView* view_;
    std::vector<std::unique_ptr<GridLevel>> levels_;
};

// The grid control on a form: owns its views, shows the view of its top
// level, and turns the user's keys, typing and clicks into view actions.
// Enter moves to the next cell when the view asks for it, Tab walks the
// cells when the view focuses cells on Tab; a refused cell value shows its
// error text in an error dialog and keeps the focus in the grid.
class TcxGrid : public forms::TWinControl {
    FORMS_CLASS(TcxGrid, forms::TWinControl)
public:
    explicit TcxGrid(forms::TComponent* owner);
    ~TcxGrid() override;

    TableView& CreateView(const std::string& name);
    BandedTableView& CreateBandedView(const std::string& name);
    GridLevel& AddLevel(const std::string& name, TableView& view);
    const std::vector<std::unique_ptr<GridLevel>>& Levels() const { return levels_; }
    // Binds one of this grid's views to a data source. The grid keeps the
    // binding and lets it go before its views, so a form never has to order
    // the two by hand.
    DataSetBinding& BindView(TableView& view, data::TDataSource& source);

    // The view that has the keyboard (the top level's unless another was
    // focused).
    TableView* FocusedView() const;
    void SetFocusedView(TableView* view) { focused_view_ = view; }

    void BeginUpdate();
    void EndUpdate();

    // ---- the user's side (the form kit's driver and tests) ----
    bool WantsKey(forms::Word key) const override;
    void UserKeyDefault(forms::Word key, forms::TShiftState shift) override;
    // Typing replaces the focused cell's text; it is taken on Enter, on a
    // move to another cell or when the grid is left.
    void UserType(const std::string& text) override;
    void UserClickCell(int row_index, Column& column);
    void UserClickHeader(Column& column);
    void UserCellDblClick(int row_index, Column& column);
    // The mouse over one of the grid's views, and the mouse leaving it.
    void UserMouseMove(TableView& view, const MousePosition& where);
    void UserMouseLeave(TableView& view);
    void DoExit() override;

private:
    std::vector<std::unique_ptr<TableView>> views_;
    std::vector<std::unique_ptr<GridLevel>> levels_;
    // Declared after views_: destroyed first.
    std::vector<std::unique_ptr<DataSetBinding>> bindings_;
    TableView* focused_view_ = nullptr;
};

// The grid kit's export of a grid: its focused (or top) view with all rows,
// groups expanded, values typed.
void ExportGridToXLSX(const TcxGrid& grid, const std::string& path);
void ExportGridToXLS(const TcxGrid& grid, const std::string& path);

}  // namespace grid
