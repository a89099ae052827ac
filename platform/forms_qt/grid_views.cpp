/*
 * Shows two kinds of grid, a data-set grid and a grid with groups, bands and footers, through Qt's
 * table view. Each view owns a table model that copies the grid's shape on Refresh and reads cell
 * contents live when Qt paints. State flows down through Apply, which refreshes the model first
 * and then sets widths, options and the current cell, since an index can be made only for rows the
 * model already has. The person's clicks, moves and typing flow up: Qt's signals are translated
 * from shown positions to the grid's own rows and columns and handed over inside Act. Changes of
 * the current cell are ignored while applying_ is set, so that a mirrored move is not sent back as
 * the person's.
 */
#include "platform/forms_qt/grid_views.hpp"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/data/errors.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms_qt/form_window.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/forms_qt/text_fit.hpp"
#include "platform/grid/filter.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/hint_controller.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms_qt {

namespace {

// A cell colour may be a system colour too: the desktop resolves it.
QColor GridColor(grid::Color c) { return ToQColor(c, QApplication::palette()); }

// What every grid view does with Qt's table: compact fixed-height rows (so
// 100,000 of them cost nothing to lay out), no focus of its own.
QTableView* MakeTable(QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The hidden vertical header still decides the row height, so it is set here although nobody
    // sees it. A font 16 pixels high gives rows of 22.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->hide();
    // QHeaderView emits sectionClicked only for clickable sections, and both views build their
    // title clicks on that signal.
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    return table;
}

// Page keys move the cursor the way Qt's table does; the kit hears the new
// row as the person's move.
bool TableNativeKey(const KitKey& k) {
    // Home and End are left to the table only together with Ctrl. Without it they return false
    // here, as does any other key.
    return k.key == forms::VK_PRIOR || k.key == forms::VK_NEXT ||
           ((k.key == forms::VK_HOME || k.key == forms::VK_END) && k.shift.contains(forms::ssCtrl));
}

// ================================================================ data grid

class DBGridModel : public QAbstractTableModel {
public:
    DBGridModel(QObject* parent, forms::TDBGrid& grid) : QAbstractTableModel(parent), grid_(grid) {}

    // Follows the grid; true when its columns or its row count changed.
    bool Refresh() {
        // The shown columns are kept as copies, not as pointers into the grid. A title or width
        // edited in place can therefore be noticed by comparing with the copy from the last
        // Refresh.
        std::vector<forms::TColumn> columns;
        for (const forms::TColumn& c : grid_.Columns())
            if (c.Visible) columns.push_back(c);
        // A missing or closed data set counts as zero rows, so the table empties while its columns
        // stay.
        data::TDataSet* ds = grid_.DataSet();
        int rows = ds && ds->Active() ? ds->RecordCount() : 0;
        // The sizes are compared first because std::equal is given no end for the second range and
        // would read past a shorter columns_.
        bool same_columns = columns.size() == columns_.size() &&
                            std::equal(columns.begin(), columns.end(), columns_.begin(), [](const auto& a, const auto& b) {
                                return a.FieldName == b.FieldName && a.Title == b.Title && a.Width == b.Width &&
                                       a.Color == b.Color && a.Alignment == b.Alignment;
                            });
        if (!same_columns) {
            // A reset makes Qt drop its indexes, the current one included, so it is kept for a
            // real change of columns. Apply sets the current cell again afterwards.
            beginResetModel();
            columns_ = std::move(columns);
            rows_ = rows;
            endResetModel();
            return true;
        }
        // Taken before rows_ is overwritten below; afterwards the two counts would be equal and
        // the change lost.
        bool reshaped = rows != rows_;
        if (rows > rows_) {
            // Qt wants the first and last new row, both inclusive, and rows_ changed between the
            // begin and end calls. Going from 3 rows to 5 announces rows 3 and 4. Rows are added
            // and removed at the end whatever record really came or went; the dataChanged below
            // has the shifted contents read again.
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            // Going from 5 rows to 3 removes rows 3 and 4, the mirror of the insertion above.
            beginRemoveRows(QModelIndex(), rows, rows_ - 1);
            rows_ = rows;
            endRemoveRows();
        }
        // The model does not know which values changed, so it announces all cells. The guard keeps
        // index() from being asked for a last row or column of -1.
        if (rows_ > 0 && !columns_.empty())
            emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
        return reshaped;
    }
    const std::vector<forms::TColumn>& columns() const { return columns_; }
    // Position of a column of the grid among the shown ones, -1 when hidden.
    int ShownIndex(int grid_column) const {
        // With columns A, B and C where B is hidden, grid column 2 is shown at 1 and grid column 1
        // gives -1. An index out of range gives -1 too.
        auto all = grid_.Columns();
        if (grid_column < 0 || grid_column >= static_cast<int>(all.size()) || !all[static_cast<std::size_t>(grid_column)].Visible)
            return -1;
        int shown = 0;
        for (int i = 0; i < grid_column; ++i) shown += all[static_cast<std::size_t>(i)].Visible ? 1 : 0;
        return shown;
    }
    int GridIndex(int shown) const {
        // The inverse of ShownIndex. n counts visible columns only, because the && skips n++ for
        // hidden ones: with B hidden among A, B and C, shown 1 gives 2. A position beyond the
        // shown columns gives -1.
        auto all = grid_.Columns();
        for (int i = 0, n = 0; i < static_cast<int>(all.size()); ++i)
            if (all[static_cast<std::size_t>(i)].Visible && n++ == shown) return i;
        return -1;
    }

    // A table has no child rows, so a valid parent reports none. Qt expects this of every table
    // model.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(columns_.size()))
            return {};
        return Q(columns_[static_cast<std::size_t>(section)].Title);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        data::TDataSet* ds = grid_.DataSet();
        // The data set is asked again instead of trusting rows_: it may have closed or lost
        // records since the last Refresh, and Qt can still ask for the old rows.
        if (!index.isValid() || !ds || !ds->Active() || index.row() >= ds->RecordCount() ||
            index.column() >= static_cast<int>(columns_.size()))
            return {};
        const forms::TColumn& column = columns_[static_cast<std::size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole: {
                // The field is looked up by name on each call, so no field pointer is held between
                // paints. A column whose field does not exist shows empty cells. Row 0 of the
                // table is record 1.
                data::TField* field = ds->FindField(column.FieldName);
                return field ? CellText(*ds, *field, index.row() + 1) : QVariant();
            }
            case Qt::TextAlignmentRole: return static_cast<int>(ToQAlignment(column.Alignment));
            case Qt::BackgroundRole: {
                // The default window colour returns nothing, which leaves the background to the
                // table's own palette and style.
                if (column.Color == forms::clWindow) return {};
                return ToQColor(column.Color, QApplication::palette());
            }
            default: return {};
        }
    }

private:
    // The current record shows what its field shows (handlers included);
    // the others are read in place and formatted as the field formats them.
    static QString CellText(data::TDataSet& ds, data::TField& field, int recno) {
        // The record number counts from 1, as RecNo does.
        if (recno == ds.RecNo()) return Q(field.DisplayText());
        rtl::Variant value;
        try {
            value = ds.ValueAt(recno, field);
        } catch (const data::EDatabaseError&) {
            return {};  // a calculated field exists for the current record only
        }
        // A cleared value shows as an empty cell; without this return it would go on to be
        // converted to a number or a date.
        if (value.is_clear()) return {};
        const std::string& mask = field.DisplayFormat;
        switch (field.DataType()) {
            case data::FieldType::Float:
            case data::FieldType::Integer:
            case data::FieldType::Currency:
                // The three numeric kinds are all formatted as floating point. An empty mask means
                // the plain conversion, not an empty text.
                return Q(mask.empty() ? rtl::FloatToStr(value.as_float()) : rtl::FormatFloat(mask, value.as_float()));
            case data::FieldType::DateTime:
                return Q(mask.empty() ? rtl::DateTimeToStr(value.as_datetime())
                                      : rtl::FormatDateTime(mask, value.as_datetime()));
            default: return Q(rtl::VarToStr(value));
        }
    }

    forms::TDBGrid& grid_;
    std::vector<forms::TColumn> columns_;
    int rows_ = 0;
};

// The view of the data-set grid. It keeps no cursor of its own: the data set's RecNo and the
// grid's SelectedIndex are the truth, and the table's current cell follows them.
class DBGridView : public ControlView {
public:
    DBGridView(FormWindow& window, forms::TDBGrid& grid)
        : ControlView(window, grid, MakeTable(nullptr)), grid_(grid), table_(static_cast<QTableView*>(widget())) {
        // The table is the model's parent, so Qt deletes the model with it and model_ needs no
        // delete.
        model_ = new DBGridModel(table_, grid_);
        table_->setModel(model_);
        // In a Qt item view the mouse events arrive at the viewport and at the header, not at the
        // table widget itself, so both parts are adopted.
        Adopt(table_->viewport());
        Adopt(table_->horizontalHeader());
        Connect(table_, &QTableView::clicked, [this](const QModelIndex& index) {
            int column = model_->GridIndex(index.column());
            // Only Ctrl is passed on; the other modifiers are not reported with a cell click.
            forms::TShiftState shift;
            if (QApplication::keyboardModifiers() & Qt::ControlModifier) shift += forms::ssCtrl;
            Act([this, index, column, shift] { grid_.UserClickCell(index.row() + 1, column, shift); });
        });
        Connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, [this](int section) {
            int column = model_->GridIndex(section);
            Act([this, column] { grid_.UserTitleClick(column); });
        });
        // setModel creates the selection model, so this connection has to come after it. Another
        // setModel call would leave it tied to the old selection model.
        Connect(table_->selectionModel(), &QItemSelectionModel::currentChanged,
                [this](const QModelIndex& current, const QModelIndex&) {
                    if (applying_ || !current.isValid()) return;
                    int column = model_->GridIndex(current.column());
                    Act([this, current, column] {
                        // The record is set only when it differs, so a move along one row changes
                        // the column without repositioning the data set. The data set is fetched
                        // inside the action, not captured earlier.
                        if (data::TDataSet* ds = grid_.DataSet(); ds && ds->RecNo() != current.row() + 1)
                            ds->SetRecNo(current.row() + 1);
                        if (column >= 0) grid_.SetSelectedIndex(column);
                    });
                });
    }
    bool FocusOnClick() const override { return true; }
    bool OwnDoubleClick() const override { return true; }
    // The cell under the pointer becomes current, then OnDblClick runs.
    bool DoubleClicked(QObject* part, QPoint pos) override {
        // A double click on the header is left unhandled by returning false. On the viewport the
        // answer is true even beside the cells, so it counts as handled there without running
        // OnDblClick.
        if (part != table_->viewport()) return false;
        QModelIndex index = table_->indexAt(pos);
        if (!index.isValid()) return true;
        int column = model_->GridIndex(index.column());
        Act([this, index, column] {
            grid_.UserClickCell(index.row() + 1, column);
            grid_.DblClick();
        });
        return true;
    }
    QSize Preferred() const override { return {320, 160}; }
    bool NativeKey(const KitKey& k) const override { return TableNativeKey(k); }
    void TypedChar(char32_t ch) override {
        data::TDataSet* ds = grid_.DataSet();
        if (!ds || !ds->Active()) return;
        // typed_ holds the whole text typed into one cell, and the pair of record and column tells
        // when that cell changed. The starting pair of -1 and -1 makes the first character begin
        // with an empty text.
        std::pair<int, int> cell{ds->RecNo(), grid_.SelectedIndex()};
        if (cell != typing_cell_) typed_.clear();
        typing_cell_ = cell;
        if (ch == 8) {
            // Backspace removes a whole code point, so the text is decoded first; cutting one byte
            // could split a UTF-8 sequence. With nothing typed yet the key does nothing.
            std::u32string chars = rtl::utf8::decode(typed_);
            if (chars.empty()) return;
            chars.pop_back();
            typed_ = rtl::utf8::encode(chars);
        } else if (ch >= 32) {
            // The grid receives the complete text each time, not the single character: typing 4
            // and then 2 sends "4" and then "42", and a backspace after that sends "4" again.
            typed_ += rtl::utf8::encode(ch);
        } else {
            return;
        }
        std::string text = typed_;
        Act([this, text] { grid_.UserTypeCell(text); });
    }

protected:
    void Apply() override {
        // Refresh is also true when only the row count changed, so widths are set again then and a
        // fitted column can follow the new rows.
        if (model_->Refresh()) {
            for (std::size_t i = 0; i < model_->columns().size(); ++i) {
                int column = static_cast<int>(i);
                int width = model_->columns()[i].Width;
                // A column nobody sized (the kit's default) fits its texts,
                // as far as the rows on screen tell.
                if (width == forms::TColumn{}.Width) {
                    table_->resizeColumnToContents(column);
                    // The fitted width gets 8 pixels of air and stays between 40 and 320: a
                    // content width of 30 becomes 38 and is raised to 40, while 400 is cut to 320.
                    width = std::clamp(table_->columnWidth(column) + 8, 40, 320);
                }
                table_->setColumnWidth(column, width);
            }
        }
        forms::TDBGridOptions options = grid_.Options;
        table_->horizontalHeader()->setVisible(options.contains(forms::TDBGridOption::dgTitles));
        // Qt's table has one switch for lines in both directions, so either option turns on both.
        table_->setShowGrid(options.contains(forms::TDBGridOption::dgColLines) ||
                            options.contains(forms::TDBGridOption::dgRowLines));
        table_->setSelectionBehavior(options.contains(forms::TDBGridOption::dgRowSelect) ? QAbstractItemView::SelectRows
                                                                                         : QAbstractItemView::SelectItems);
        data::TDataSet* ds = grid_.DataSet();
        // Records count from 1 and rows from 0. With no data set, a closed one or an empty one the
        // row is -1, which below becomes an invalid index and clears the current cell.
        int row = ds && ds->Active() && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
        // When the selected column is hidden, ShownIndex gives -1 and the first shown column
        // stands in for it, so the current row can still be marked.
        int column = std::max(0, model_->ShownIndex(grid_.SelectedIndex()));
        QModelIndex current = row >= 0 ? model_->index(row, column) : QModelIndex();
        // The table moves and scrolls only when the position differs. An Apply for another reason
        // therefore does not pull back a person who has scrolled away.
        if (table_->currentIndex() != current) {
            table_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
            if (current.isValid()) table_->scrollTo(current);
        }
    }

private:
    forms::TDBGrid& grid_;
    QTableView* table_;
    DBGridModel* model_;
    std::string typed_;
    std::pair<int, int> typing_cell_{-1, -1};
};

// ================================================================ grid kit

// The model's rows are the view's lines: its rows, and in a grouped view
// with group footers a footer line under each group too.
class TableViewModel : public QAbstractTableModel {
public:
    // The user object is kept to report errors raised by screen handlers during a paint.
    TableViewModel(QObject* parent, QtUser& user) : QAbstractTableModel(parent), user_(user) {}

    bool Refresh(grid::TableView* view) {
        std::vector<grid::Column*> columns = view ? view->visible_columns() : std::vector<grid::Column*>{};
        // An ungrouped view's lines are its rows: nothing is listed for them.
        lines_.clear();
        // Both line maps are rebuilt together with lines_ on each Refresh. An empty lines_ is also
        // the sign of an ungrouped view, on which RowOf and LineOf rely.
        line_of_row_.clear();
        group_lines_.clear();
        if (view && !view->grouped_columns().empty()) {
            lines_ = view->lines();
            line_of_row_.assign(static_cast<std::size_t>(view->row_count()), -1);
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (lines_[i].group_footer) continue;
                line_of_row_[static_cast<std::size_t>(lines_[i].row)] = static_cast<int>(i);
                if (view->row(lines_[i].row).is_group()) group_lines_.push_back(static_cast<int>(i));
            }
        }
        int rows = !view ? 0 : lines_.empty() ? view->row_count() : static_cast<int>(lines_.size());
        // Values, styles or focus may have changed since the last paint, so the remembered
        // appearance is dropped. Data asks for rows from 0 up, so -1 never matches.
        cached_row_ = -1;
        // Columns are compared by address and order. Another view, or columns shown, hidden or
        // moved, cause a reset; a changed caption or width of the same column does not.
        if (view != view_ || columns != columns_) {
            beginResetModel();
            view_ = view;
            columns_ = std::move(columns);
            rows_ = rows;
            endResetModel();
            return true;
        }
        if (rows > rows_) {
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows(QModelIndex(), rows, rows_ - 1);
            rows_ = rows;
            endRemoveRows();
        }
        if (rows_ > 0 && !columns_.empty())
            emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
        // A mere change of rows returns false, unlike in the data-set model. The view then leaves
        // the column widths alone, and a width the person dragged survives.
        return false;
    }
    grid::TableView* view() const { return view_; }
    const std::vector<grid::Column*>& columns() const { return columns_; }
    int ColumnIndex(const grid::Column* column) const {
        auto it = std::find(columns_.begin(), columns_.end(), column);
        return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
    }
    // The view's row on a line, -1 for a group footer.
    int RowOf(int line) const {
        // In an ungrouped view the line is returned as it is, without a range check, so callers
        // must check the result against the row count, as data does.
        if (lines_.empty()) return line;
        if (line < 0 || line >= static_cast<int>(lines_.size())) return -1;
        const grid::ViewLine& l = lines_[static_cast<std::size_t>(line)];
        return l.group_footer ? -1 : l.row;
    }
    int LineOf(int row) const {
        // The same shortcut as in RowOf: ungrouped rows come back unchecked, and Apply compares
        // the result with rowCount before making an index.
        if (lines_.empty()) return row;
        return row >= 0 && row < static_cast<int>(line_of_row_.size()) ? line_of_row_[static_cast<std::size_t>(row)] : -1;
    }
    // The lines of the group rows: their text runs across the whole line.
    const std::vector<int>& GroupLines() const { return group_lines_; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(columns_.size()))
            return {};
        return Q(columns_[static_cast<std::size_t>(section)]->caption);
    }

    // A group footer is never selected: it holds no record.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Leaving out ItemIsSelectable keeps the footer line out of the selection, while
        // ItemIsEnabled keeps it from being drawn greyed.
        if (index.isValid() && RowOf(index.row()) < 0) return Qt::ItemIsEnabled;
        return QAbstractTableModel::flags(index);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!view_ || !index.isValid() || index.row() >= rows_ || index.column() >= static_cast<int>(columns_.size()))
            return {};
        grid::Column& column = *columns_[static_cast<std::size_t>(index.column())];
        // Screen handlers run here (display texts, custom draw): a failure
        // is the person's error dialog, shown once the paint is over.
        try {
            // On a footer line the row member names the group the footer belongs to, so it goes to
            // FooterData; RowOf would give -1 for that line.
            if (!lines_.empty() && lines_[static_cast<std::size_t>(index.row())].group_footer)
                return FooterData(lines_[static_cast<std::size_t>(index.row())].row, column, role);
            const int row = RowOf(index.row());
            if (row < 0 || row >= view_->row_count()) return {};
            return Data(row, column, role);
        } catch (const std::exception&) {
            // Qt does not support exceptions passing through its event and paint code, so nothing
            // may escape from here. The cell is left blank and the user object gets the exception.
            user_.ReportLater(std::current_exception());
            return {};
        }
    }

private:
    QVariant Data(int r, grid::Column& column, int role) const {
        const grid::ViewRow& row = view_->row(r);
        bool check = column.properties.kind == grid::EditorKind::CheckBox;
        switch (role) {
            case Qt::DisplayRole: {
                // Only the first shown column of a group row carries text, because SpanGroupRows
                // stretches that cell over the others.
                if (row.is_group()) return &column == columns_.front() ? GroupText(row) : QVariant();
                if (check) return {};
                // The cell being edited shows the pending edit value; asking for its display text
                // would show the record's value instead of what is being typed.
                if (view_->editing() && r == view_->focused_row_index() && &column == view_->focused_column())
                    return Q(rtl::VarToStr(view_->edit_value()));
                return Q(view_->display_text(row.record_index, column));
            }
            case Qt::CheckStateRole: {
                if (row.is_group() || !check) return {};
                // Whatever does not compare equal to value_checked is shown unticked, so there is
                // no third state. The display text of such a column is empty, which leaves the box
                // alone in the cell.
                bool ticked = grid::compare_values(view_->value(row.record_index, column), column.properties.value_checked) == 0;
                return ticked ? Qt::Checked : Qt::Unchecked;
            }
            case Qt::TextAlignmentRole: {
                if (row.is_group()) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
                return Alignment(column);
            }
            case Qt::BackgroundRole: return GridColor(Appearance(r, column).background);
            case Qt::ForegroundRole: return GridColor(Appearance(r, column).text);
            case Qt::FontRole: {
                if (!Appearance(r, column).bold) return {};
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            default: return {};
        }
    }

    // A group footer: each group summary under its own column, drawn as the
    // grid's footer is (its style, else the desktop's button face).
    QVariant FooterData(int group_row, grid::Column& column, int role) const {
        const grid::Style* style = view_->styles.footer;
        switch (role) {
            case Qt::DisplayRole: return Q(view_->group_footer_text(group_row, column));
            case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                // A style may exist and still leave its colour open, so both are tested before the
                // palette is used. The same holds for the text colour and for bold below.
                return style && style->color ? GridColor(*style->color) : QApplication::palette().color(QPalette::Button);
            case Qt::ForegroundRole:
                return style && style->text_color ? GridColor(*style->text_color)
                                                  : QApplication::palette().color(QPalette::ButtonText);
            case Qt::FontRole: {
                if (!style || !style->bold || !*style->bold) return {};
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            default: return {};
        }
    }

    QVariant Alignment(const grid::Column& column) const {
        grid::Alignment alignment = grid::Alignment::Left;
        // An alignment set on the column wins. Otherwise numeric fields go to the right, and
        // everything else, including a column whose field is unknown, stays left.
        if (column.alignment) {
            alignment = *column.alignment;
        } else if (int f = view_->field_index(column.field_name); f >= 0 && grid::is_numeric(view_->fields()[static_cast<std::size_t>(f)].kind)) {
            alignment = grid::Alignment::Right;
        }
        if (alignment == grid::Alignment::Right) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        if (alignment == grid::Alignment::Center) return static_cast<int>(Qt::AlignCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // One cell asked for three roles in a row: its colours are worked out once.
    const grid::CellAppearance& Appearance(int r, grid::Column& column) const {
        // The key is row and column together. The returned reference points at the single cached
        // entry, which the next cell overwrites, so callers take what they need at once and do not
        // keep it.
        if (r != cached_row_ || &column != cached_column_) {
            cached_ = view_->cell_appearance(r, column);
            cached_row_ = r;
            cached_column_ = &column;
        }
        return cached_;
    }

    QString GroupText(const grid::ViewRow& row) const {
        QString marker = row.expanded ? QString::fromUtf8("▾ ") : QString::fromUtf8("▸ ");
        // Each level indents by two spaces: an expanded group at level 2 starts with four spaces,
        // then the open marker and the text.
        return QString(row.level * 2, ' ') + marker + Q(view_->group_row_text(row));
    }

    QtUser& user_;
    grid::TableView* view_ = nullptr;
    std::vector<grid::Column*> columns_;
    int rows_ = 0;
    std::vector<grid::ViewLine> lines_;  // grouped views only
    std::vector<int> line_of_row_;
    std::vector<int> group_lines_;
    mutable int cached_row_ = -1;
    mutable const grid::Column* cached_column_ = nullptr;
    mutable grid::CellAppearance cached_;
};

// The strip above or below the column headers of a banded view or a footer:
// painted from the header's section positions, so it scrolls with the rows.
class HeaderStrip : public QWidget, public DrawsTexts {
public:
    // One piece of the strip over a run of shown columns. A band may cover several columns; a
    // footer text has the same first and last.
    struct Cell {
        int first = 0;  // shown columns, inclusive
        int last = 0;
        QString text;
        Qt::Alignment alignment = Qt::AlignCenter;
    };
    HeaderStrip(QTableView& table, bool footer) : table_(table), footer_(footer) {
        setFixedHeight(fontMetrics().height() + 8);
        setFocusPolicy(Qt::NoFocus);
    }
    void SetCells(std::vector<Cell> cells) {
        cells_ = std::move(cells);
        update();
    }
    std::vector<DrawnText> DrawnTexts() const override {
        std::vector<DrawnText> texts;
        // The texts are reported with the same cell rectangles and alignment that paintEvent uses,
        // so both have to change together. Cells without text are left out.
        for (const Cell& cell : cells_)
            if (!cell.text.isEmpty())
                texts.push_back({cell.text, TextRoom(CellRect(cell)), font(), TextAlignment(cell)});
        return texts;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const Cell& cell : cells_) {
            const QRect r = CellRect(cell);
            if (footer_) {
                painter.setPen(palette().color(QPalette::Mid));
                // With a one-pixel pen drawRect paints a pixel beyond the given width and height,
                // so the box is shrunk by one to keep its right and bottom lines inside the cell.
                painter.drawRect(r.adjusted(0, 0, -1, -1));
                painter.setPen(palette().color(QPalette::WindowText));
                painter.drawText(TextRoom(r), static_cast<int>(TextAlignment(cell)), cell.text);
            } else {
                QStyleOptionHeader option;
                option.initFrom(this);
                option.rect = r;
                option.text = cell.text;
                option.textAlignment = TextAlignment(cell);
                // A band is drawn by the desktop style as a header section, so it looks like the
                // column titles below it.
                style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            }
        }
    }

private:
    QRect CellRect(const Cell& cell) const {
        QHeaderView* header = table_.horizontalHeader();
        // The strip is the table's sibling, not its ancestor: go through the
        // screen to line its cells up with the table's columns.
        const int offset = mapFromGlobal(table_.viewport()->mapToGlobal(QPoint(0, 0))).x();
        // Section positions are relative to the viewport and already include scrolling, so they
        // may be negative. For a band over sections at 100 and 180, the last one 50 wide, x1 is
        // 100 and x2 is 230, a width of 130.
        const int x1 = header->sectionViewportPosition(cell.first);
        const int x2 = header->sectionViewportPosition(cell.last) + header->sectionSize(cell.last);
        return {offset + x1, 0, x2 - x1, height()};
    }
    // Where the text goes: inside the footer's box, or inside the header
    // style's margins.
    QRect TextRoom(const QRect& cell) const {
        const int margin = footer_ ? 3 : style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        return cell.adjusted(margin, 0, -margin, 0);
    }
    Qt::Alignment TextAlignment(const Cell& cell) const { return footer_ ? cell.alignment : Qt::AlignCenter; }

    QTableView& table_;
    bool footer_;
    std::vector<Cell> cells_;
};

// The view of the grid with groups and bands. Its widget is a plain container that stacks the band
// strip, the table and the footer strip; the model translates table lines to view rows, and lines
// that are group footers are kept out of clicks and focus.
class GridKitView : public ControlView {
public:
    GridKitView(FormWindow& window, grid::TcxGrid& grid)
        : ControlView(window, grid, new QWidget), grid_(grid) {
        auto* layout = new QVBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        table_ = MakeTable(widget());
        // Without tracking, Qt reports mouse moves only while a button is held.
        table_->viewport()->setMouseTracking(true);  // handlers follow the cell under the mouse
        // The strips keep a reference to the table and read its header while painting, so the
        // table is created before them.
        bands_ = new HeaderStrip(*table_, false);
        footer_ = new HeaderStrip(*table_, true);
        layout->addWidget(bands_);
        layout->addWidget(table_);
        layout->addWidget(footer_);
        model_ = new TableViewModel(table_, window.user());
        table_->setModel(model_);
        for (QObject* part : std::initializer_list<QObject*>{table_, table_->viewport(), table_->horizontalHeader(), bands_, footer_})
            Adopt(part);
        // The strips work out their positions at each paint, so after a scroll or a resized column
        // a repaint is enough and the cells need not be built again.
        auto repaint_strips = [this] {
            bands_->update();
            footer_->update();
        };
        Connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, repaint_strips);
        Connect(table_->horizontalHeader(), &QHeaderView::sectionResized, repaint_strips);
        Connect(table_, &QTableView::clicked, [this](const QModelIndex& index) {
            grid::Column* column = ColumnAt(index.column());
            // RowOf gives -1 for a group footer, so a click there ends at the check below and the
            // grid does not hear of it.
            const int row = model_->RowOf(index.row());
            if (!column || row < 0) return;
            Act([this, row, column] { grid_.UserClickCell(row, *column); });
        });
        Connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, [this](int section) {
            grid::Column* column = ColumnAt(section);
            if (!column) return;
            Act([this, column] { grid_.UserClickHeader(*column); });
        });
        Connect(table_->selectionModel(), &QItemSelectionModel::currentChanged,
                [this](const QModelIndex& current, const QModelIndex&) {
                    // Without a view there is nothing to focus. The view pointer is taken now and
                    // used inside the action below.
                    if (applying_ || !current.isValid() || !model_->view()) return;
                    grid::TableView* view = model_->view();
                    grid::Column* column = ColumnAt(current.column());
                    const int row = model_->RowOf(current.row());
                    if (row < 0) return;  // a group footer takes no focus
                    Act([view, row, column] {
                        view->focus_row(row);
                        if (column) view->focus_column(column);
                    });
                });
    }
    bool FocusOnClick() const override { return true; }
    bool OwnDoubleClick() const override { return true; }
    bool DoubleClicked(QObject* part, QPoint pos) override {
        if (part != table_->viewport()) return false;
        QModelIndex index = table_->indexAt(pos);
        // An invalid index has column -1, for which ColumnAt gives null. A double click on empty
        // space or on a group footer thus counts as handled but reaches no handler.
        grid::Column* column = ColumnAt(index.column());
        const int row = index.isValid() ? model_->RowOf(index.row()) : -1;
        if (row < 0 || !column) return true;
        Act([this, row, column] {
            // The click goes first, in the same action, so that the grid has been told of the cell
            // before its double-click handler runs.
            grid_.UserClickCell(row, *column);
            grid_.UserCellDblClick(row, *column);
        });
        return true;
    }
    void MouseMoved(QObject* part, QPoint pos) override {
        grid::TableView* view = model_->view();
        // Having either handler is enough to go on: MouseLeft acts only when a move was recorded
        // here, so a view with just OnMouseLeave needs this too.
        if (part != table_->viewport() || !view || (!view->OnMouseMove && !view->OnMouseLeave)) return;
        QModelIndex index = table_->indexAt(pos);
        // Over a group footer the row is -1 with a real column; beyond the cells both are empty.
        // These places are reported as well, so a handler learns that the mouse has left a row.
        grid::MousePosition where{index.isValid() ? model_->RowOf(index.row()) : -1, ColumnAt(index.column()),
                                  pos.x(), pos.y()};
        // Handlers care about the cell under the mouse, not each pixel.
        if (hovering_ && where.row_index == hovered_.row_index && where.column == hovered_.column) return;
        hovering_ = true;
        hovered_ = where;
        const QPoint global = table_->viewport()->mapToGlobal(pos);
        Act([this, view, where, global] {
            grid_.UserMouseMove(*view, where);
            ShowHints(global);
        });
    }
    void MouseLeft(QObject* part) override {
        grid::TableView* view = model_->view();
        if (part != table_->viewport() || !view || !hovering_) return;
        // Cleared before the action, so one leave is reported for one stay, and the next move
        // counts as new even over the same cell.
        hovering_ = false;
        Act([this, view] {
            grid_.UserMouseLeave(*view);
            ShowHints(QCursor::pos());
        });
    }
    QWidget* FocusTarget() const override { return table_; }
    QSize Preferred() const override { return {400, 200}; }
    bool NativeKey(const KitKey& k) const override { return TableNativeKey(k); }
    void TypedChar(char32_t ch) override {
        grid::TableView* view = model_->view();
        // Control characters are dropped, except 8, which is backspace.
        if (!view || (ch < 32 && ch != 8)) return;
        grid::Column* column = view->focused_column();
        int row = view->focused_row_index();
        // The check comes before typed_ is touched, so a refused key only beeps and leaves no text
        // behind for the next cell.
        if (row < 0 || !column || !view->can_edit(row, *column)) {
            window_.user().Beep();
            return;
        }
        // Outside an edit the old text is dropped and typing begins afresh. As long as the view is
        // editing, characters add up: "a" and then "b" send "a" and "ab".
        if (!view->editing()) typed_.clear();
        if (ch == 8) {
            std::u32string chars = rtl::utf8::decode(typed_);
            // Unlike in the data-set grid, a backspace with nothing typed still goes on and sends
            // an empty text.
            if (!chars.empty()) chars.pop_back();
            typed_ = rtl::utf8::encode(chars);
        } else {
            typed_ += rtl::utf8::encode(ch);
        }
        std::string text = typed_;
        Act([this, text] { grid_.UserType(text); });
    }

protected:
    void Apply() override {
        // The first level's view is the one shown; only a grid without levels falls back to its
        // focused view. Either may be null, which empties the model.
        grid::TableView* view = grid_.Levels().empty() ? grid_.FocusedView() : grid_.Levels().front()->view();
        if (model_->Refresh(view))
            for (std::size_t i = 0; i < model_->columns().size(); ++i)
                table_->setColumnWidth(static_cast<int>(i), model_->columns()[i]->width);
        // Spans come after Refresh because they use its group lines and need those lines to exist
        // in the model.
        SpanGroupRows();
        if (!view) return;
        table_->horizontalHeader()->setVisible(true);
        // Bands over their columns, in the order the columns show.
        std::vector<HeaderStrip::Cell> bands;
        const auto& columns = model_->columns();
        if (view->banded()) {
            int last_band = -1;
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                int band = columns[static_cast<std::size_t>(i)]->band_index;
                // Only neighbours of the same band are joined. Band numbers 0, 0, 1 give one cell
                // over columns 0 to 1 and one over column 2, whereas 0, 1, 0 give three cells.
                if (!bands.empty() && band == last_band) {
                    bands.back().last = i;
                    continue;
                }
                // A column with a band number out of range still gets a cell, with no caption, so
                // the strip has no gap above it.
                QString caption = band >= 0 && band < view->band_count() ? Q(view->band(band).caption) : QString();
                bands.push_back({i, i, caption, Qt::AlignCenter});
                last_band = band;
            }
        }
        // Visibility is decided before the cells are moved away; afterwards bands could no longer
        // be asked whether it was empty.
        bands_->setVisible(!bands.empty());
        bands_->SetCells(std::move(bands));
        // Footer texts under their columns.
        std::vector<HeaderStrip::Cell> footer;
        if (view->options.footer) {
            for (int i = 0; i < static_cast<int>(view->footer_summaries.size()); ++i) {
                grid::Column* under = view->find_column(view->footer_summaries[static_cast<std::size_t>(i)].column_name);
                int at = model_->ColumnIndex(under);
                // A summary whose column is not among the shown ones has no place in the strip and
                // is skipped.
                if (at < 0) continue;
                footer.push_back({at, at, Q(view->footer_text(i)), Qt::AlignRight | Qt::AlignVCenter});
            }
        }
        // The footer follows its option alone, so it stays visible as an empty strip when no
        // summary has a shown column.
        footer_->setVisible(view->options.footer);
        footer_->SetCells(std::move(footer));
        // The kit's focused cell, followed only when the kit moved it (the
        // person may be scrolling elsewhere).
        int row = model_->LineOf(view->focused_row_index());
        int column = std::max(0, model_->ColumnIndex(view->focused_column()));
        // LineOf may return -1 or an unchecked row, so both ends are tested. Without a valid line
        // the index is invalid and the table's current cell is cleared.
        QModelIndex current = row >= 0 && row < model_->rowCount({}) ? model_->index(row, column) : QModelIndex();
        if (table_->currentIndex() != current) {
            table_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
            if (current.isValid()) table_->scrollTo(current);
        }
    }

private:
    // A group row's text runs across the whole line, as a grouped grid draws
    // it; spans are laid again only when the group lines moved.
    void SpanGroupRows() {
        const int columns = static_cast<int>(model_->columns().size());
        if (model_->GroupLines() == spanned_ && columns == spanned_columns_) return;
        table_->clearSpans();
        spanned_ = model_->GroupLines();
        spanned_columns_ = columns;
        // With one column there is nothing to span, and Qt rejects a span of a single cell with a
        // warning.
        if (columns > 1)
            for (int line : spanned_) table_->setSpan(line, 0, 1, columns);
    }

    // The form's hint controllers show what the handlers asked for, as a
    // tool tip under the mouse.
    void ShowHints(QPoint global) {
        const forms::TComponent* owner = grid_.Owner();
        // The controllers are searched among the components of the grid's owner, so a grid without
        // an owner shows no hints.
        if (!owner) return;
        for (const forms::TComponent* c : owner->Components()) {
            const auto* hints = dynamic_cast<const grid::TcxHintStyleController*>(c);
            if (!hints) continue;
            if (hints->Shown())
                QToolTip::showText(global, Q(hints->Shown()->text), table_->viewport());
            else
                QToolTip::hideText();
        }
    }

    grid::Column* ColumnAt(int section) const {
        const auto& columns = model_->columns();
        // Qt uses -1 for no section and no column. It gives null here, so callers can pass such
        // values on and test only the result.
        return section >= 0 && section < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(section)]
                                                                         : nullptr;
    }

    grid::TcxGrid& grid_;
    QTableView* table_;
    HeaderStrip* bands_;
    HeaderStrip* footer_;
    TableViewModel* model_;
    std::string typed_;
    std::vector<int> spanned_;
    int spanned_columns_ = 0;
    bool hovering_ = false;
    grid::MousePosition hovered_;
};

}  // namespace

std::unique_ptr<ControlView> MakeDBGridView(FormWindow& window, forms::TDBGrid& grid) {
    return std::make_unique<DBGridView>(window, grid);
}

std::unique_ptr<ControlView> MakeGridKitView(FormWindow& window, forms::TControl& control) {
    // Null tells the caller that the control is not a grid of this kind and that no view was made.
    if (auto* grid = forms::As<grid::TcxGrid>(&control)) return std::make_unique<GridKitView>(window, *grid);
    return nullptr;
}

}  // namespace forms_qt
