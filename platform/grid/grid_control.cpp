/*
 * Passes a user's keys, typing and clicks on to a table view and keeps the views, levels and data
 * bindings made for the grid. Keys, typed text, leaving the grid and exports act on FocusedView(),
 * while a click first makes the clicked column's view the focused one. A view has to be created
 * before a level or binding can refer to it. Levels hold plain pointers, so a view must outlive
 * the levels that show it.
 */
#include "platform/grid/grid_control.hpp"

#include "platform/forms/dialogs.hpp"
#include "platform/grid/export_sheet.hpp"
#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {

void show_validation_error(TableView&, const std::string& text) {
    forms::MessageDlg(text, forms::mtError, {forms::mbOK});
}

}  // namespace

GridLevel& GridLevel::add_level(std::string name, TableView& view, std::string master_key_field,
                                std::string detail_key_field) {
    // The master-detail link is made on this level's own view, so a level built with a null view
    // still gets the child level but no key link.
    if (view_ != nullptr) view_->set_detail(view, std::move(master_key_field), std::move(detail_key_field));
    levels_.push_back(std::make_unique<GridLevel>(std::move(name), &view));
    return *levels_.back();
}

TcxGrid::TcxGrid(forms::TComponent* owner) : forms::TWinControl(owner) {
    TabStop = true;
    Color = forms::clWindow;
}

TcxGrid::~TcxGrid() = default;

DataSetBinding& TcxGrid::BindView(TableView& view, data::TDataSource& source) {
    bindings_.push_back(std::make_unique<DataSetBinding>(view, source));
    return *bindings_.back();
}

TableView& TcxGrid::CreateView(const std::string& name) {
    views_.push_back(std::make_unique<TableView>(name));
    views_.back()->OnValidationError = show_validation_error;
    return *views_.back();
}

BandedTableView& TcxGrid::CreateBandedView(const std::string& name) {
    auto view = std::make_unique<BandedTableView>(name);
    view->OnValidationError = show_validation_error;
    // The reference is taken before the move, because the unique_ptr is null once views_ owns the
    // view.
    BandedTableView& ref = *view;
    views_.push_back(std::move(view));
    return ref;
}

GridLevel& TcxGrid::AddLevel(const std::string& name, TableView& view) {
    levels_.push_back(std::make_unique<GridLevel>(name, &view));
    return *levels_.back();
}

TableView* TcxGrid::FocusedView() const {
    if (focused_view_ != nullptr) return focused_view_;
    // Until a view is focused, the first level's view answers; later levels are not tried. A grid
    // without levels gives null, which callers have to check.
    return levels_.empty() ? nullptr : levels_.front()->view();
}

void TcxGrid::BeginUpdate() {
    for (auto& view : views_) view->BeginUpdate();
}

void TcxGrid::EndUpdate() {
    for (auto& view : views_) view->EndUpdate();
}

bool TcxGrid::WantsKey(forms::Word key) const {
    const TableView* view = FocusedView();
    if (view == nullptr) return false;
    switch (key) {
    case forms::VK_UP:
    case forms::VK_DOWN:
    case forms::VK_LEFT:
    case forms::VK_RIGHT:
    case forms::VK_F2: return true;
    // An open edit claims Enter even when go_to_next_cell_on_enter is off.
    case forms::VK_RETURN: return view->options.go_to_next_cell_on_enter || view->editing();
    case forms::VK_TAB: return view->options.focus_cell_on_tab;
    case forms::VK_ESCAPE: return view->editing();
    default: return false;
    }
}

void TcxGrid::UserKeyDefault(forms::Word key, forms::TShiftState shift) {
    TableView* view = FocusedView();
    if (view == nullptr) return;
    KeyEvent event;
    event.key = key;
    event.shift = shift.contains(forms::ssShift);
    event.ctrl = shift.contains(forms::ssCtrl);
    event.alt = shift.contains(forms::ssAlt);
    view->key_down(event);
}

void TcxGrid::UserType(const std::string& text) {
    TableView* view = FocusedView();
    // begin_edit() is called for its effect as well as its answer: the text goes into the edit it
    // starts. A refusal throws instead of dropping the text silently.
    if (view == nullptr || !view->begin_edit())
        throw rtl::Exception("A célula focada de " + Name() + " não aceita digitação");
    view->set_edit_value(text);
}

void TcxGrid::UserClickCell(int row_index, Column& column) {
    // Set before the click is passed on, so a handler that asks FocusedView() during the click
    // gets the clicked view.
    focused_view_ = &column.view();
    column.view().cell_click(row_index, column);
}

void TcxGrid::UserClickHeader(Column& column) {
    focused_view_ = &column.view();
    column.view().header_click(column);
}

void TcxGrid::UserCellDblClick(int row_index, Column& column) {
    focused_view_ = &column.view();
    column.view().cell_dbl_click(row_index, column);
}

void TcxGrid::UserMouseMove(TableView& view, const MousePosition& where) {
    if (view.OnMouseMove) view.OnMouseMove(view, where);
}

void TcxGrid::UserMouseLeave(TableView& view) {
    if (view.OnMouseLeave) view.OnMouseLeave(view);
}

void TcxGrid::DoExit() {
    TableView* view = FocusedView();
    // A value that does not pass keeps the focus in the grid; its error was
    // already shown.
    if (view != nullptr && view->editing() && !view->post_edit()) rtl::Abort();
    // Comes last, so an open edit is posted before the base class handles the exit.
    forms::TWinControl::DoExit();
}

void ExportGridToXLSX(const TcxGrid& grid, const std::string& path) {
    const TableView* view = grid.FocusedView();
    if (view == nullptr) throw rtl::Exception("A grade " + grid.Name() + " não tem visão para exportar");
    export_to_xlsx(*view, path);
}

void ExportGridToXLS(const TcxGrid& grid, const std::string& path) {
    const TableView* view = grid.FocusedView();
    if (view == nullptr) throw rtl::Exception("A grade " + grid.Name() + " não tem visão para exportar");
    export_to_xls(*view, path);
}

}  // namespace grid
