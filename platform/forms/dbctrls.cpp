/*
 * Moves values between dataset fields and controls. In the typed controls a link notice runs
 * ShowField, user input first puts the dataset into edit and then marks the link modified, and
 * StoreField writes the value on exit or when the dataset posts. The check box, radio group and
 * lookup combo write to the field as soon as the user chooses. The grids and the navigator keep no
 * field values: they act on the dataset directly and ask the driver to redraw when it changes.
 * User actions that are not possible go to RefuseUserAction, and the code after such a check
 * relies on that call not returning.
 */
#include "platform/forms/dbctrls.hpp"

#include <algorithm>

#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/form.hpp"
#include "platform/rtl/strutils.hpp"

namespace forms {

namespace {

// Cuts values at each ';' and compares piece by piece. With "Y;Yes" the first pass tests "Y"
// (start 0, end 1), the second "Yes" (start 2, no further ';') and then gives up. An empty list
// still yields one empty piece, so it matches an empty text.
bool MatchesOneOf(const std::string& text, const std::string& values) {
    std::size_t start = 0;
    for (;;) {
        std::size_t end = values.find(';', start);
        std::string value = values.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (rtl::SameText(text, value)) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// The first listed value is the one written to a field: "Y;Yes" gives "Y". Without a ';' find
// returns npos and the whole string is taken.
std::string FirstOf(const std::string& values) { return values.substr(0, values.find(';')); }

}  // namespace

// ---------------------------------------------------------------- edit, memo

void TDBEdit::ShowField(data::TField* field, bool focused) {
    // The focused control shows the edit text, otherwise the formatted one. DoExit sets leaving_
    // before it reloads, so focused arrives here as false and the formatted text comes back even
    // though the focus has not moved yet.
    std::string text = field ? (focused ? field->Text() : field->DisplayText()) : std::string();
    // LoadFromField holds loading_ true around this call, so a Change raised from here does not
    // count as typing.
    TCustomEdit::SetText(text);
}

// If the field rejects the text with an exception, WriteToField stops before it clears modified,
// and the typed text stays pending.
void TDBEdit::StoreField(data::TField& field) { field.Text(text_); }

void TDBEdit::Change() {
    MarkModified();
    TCustomEdit::Change();
}

void TDBEdit::UserType(const std::string& text) {
    BeginUserEdit();
    // BeginUserEdit looks only at the field and its dataset, so the control's own ReadOnly needs
    // this separate test.
    if (ReadOnly) RefuseUserAction(*this, "it is read-only");
    TCustomEdit::UserType(text);
}

void TDBEdit::UserChar(char32_t ch) {
    // Only printable characters and backspace (8) change the text; other control characters reach
    // the base without putting the dataset into edit. Edit comes before the base handles the
    // character because a state change is also reported to the link, and a reload after the
    // insertion would overwrite it.
    if (ch >= 32 || ch == 8) {
        if (!CanModify() || !link_.Edit()) return;  // ignored, as the platform beeps
    }
    TCustomEdit::UserChar(ch);
}

// The memo reads and writes through AsString, so it shows the same text with or without the focus.
void TDBMemo::ShowField(data::TField* field, bool) { TMemo::SetText(field ? field->AsString() : std::string()); }

void TDBMemo::StoreField(data::TField& field) { field.AsString(text_); }

void TDBMemo::Change() {
    MarkModified();
    TMemo::Change();
}

void TDBMemo::UserType(const std::string& text) {
    BeginUserEdit();
    TMemo::UserType(text);
}

void TDBMemo::UserChar(char32_t ch) {
    // Carriage return counts as a change here, unlike in the single-line edit, because it adds a
    // line to the memo.
    if (ch >= 32 || ch == 8 || ch == U'\r') {
        if (!CanModify() || !link_.Edit()) return;
    }
    TMemo::UserChar(ch);
}

// ---------------------------------------------------------------- date edit

void TDBDateEdit::ShowField(data::TField* field, bool) {
    // Date 0 stands for "no date": a missing field and a null field both show as 0, and StoreField
    // turns 0 back into null.
    SetDate(field && !field->IsNull() ? field->AsDateTime() : 0);
}

void TDBDateEdit::StoreField(data::TField& field) {
    TakeTyped();  // characters typed but not read yet (the dataset posts)
    if (Date() == 0) field.Clear();
    else field.AsDateTime(Date());
}

void TDBDateEdit::UserType(const std::string& text) {
    BeginUserEdit();
    TDateEdit::UserType(text);
    // This class does not override Change as the edit and memo do, so user input has to mark the
    // link itself.
    MarkModified();
}

void TDBDateEdit::UserChar(char32_t ch) {
    if (ch >= 32 || ch == 8) {
        if (!CanModify() || !link_.Edit()) return;  // ignored, as the platform beeps
    }
    // The text is compared before and after, so a key that leaves it as it was does not cause a
    // write on exit.
    std::string before = text_;
    TDateEdit::UserChar(ch);
    if (text_ != before) MarkModified();
}

// ---------------------------------------------------------------- combo

void TDBComboBox::ShowField(data::TField* field, bool) {
    std::string text = field ? field->Text() : std::string();
    TComboBox::SetText(text);
}

void TDBComboBox::StoreField(data::TField& field) { field.Text(text_); }

// Edit comes first, since entering it can reload the old value over the new pick. The mark is set
// before the write so that a write that throws leaves the pick pending for the next exit or post.
// A successful write clears it and reloads the combo from the field.
void TDBComboBox::UserPick(int index) {
    BeginUserEdit();
    TComboBox::UserPick(index);
    MarkModified();
    WriteToField();
}

void TDBComboBox::UserType(const std::string& text) {
    BeginUserEdit();
    TComboBox::UserType(text);
    // Typing is only marked; the field gets it on exit or when the dataset posts.
    MarkModified();
}

// ---------------------------------------------------------------- text

TDBText::TDBText(TComponent* owner) : TLabel(owner) {
    // Only the showing side of the link is connected, so this control never writes to the field.
    link_.on_data_change = [this] {
        data::TField* field = link_.Field();
        TLabel::SetText(field ? field->DisplayText() : std::string());
    };
}

// ---------------------------------------------------------------- check box

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCheckBox(owner) {
    link_.on_data_change = [this] { LoadFromField(); };
}

// A null value, or a text found in neither list, shows grayed when AllowGrayed is on and unchecked
// otherwise. A text present in both lists counts as checked because ValueChecked is tested first.
// Without a field the box is unchecked.
void TDBCheckBox::LoadFromField() {
    data::TField* field = link_.Field();
    TCheckBoxState state = TCheckBoxState::cbUnchecked;
    if (field && !field->IsNull()) {
        std::string text = field->Text();
        if (MatchesOneOf(text, ValueChecked)) state = TCheckBoxState::cbChecked;
        else if (!MatchesOneOf(text, ValueUnchecked) && AllowGrayed) state = TCheckBoxState::cbGrayed;
    } else if (field && AllowGrayed) {
        state = TCheckBoxState::cbGrayed;
    }
    SetState(state);  // a different state fires OnClick, as on the platform
}

void TDBCheckBox::UserClick() {
    if (ReadOnly || !link_.CanModify()) RefuseUserAction(*this, "its field cannot be changed");
    if (!link_.Edit()) RefuseUserAction(*this, "its dataset is not in edit and does not edit by itself");
    // The state is read after Edit, because going into edit can reload the box from the field.
    bool checked = !Checked();
    SetChecked(checked);
    // The box already has its new state here, so a reload caused by this write normally finds
    // nothing to change.
    if (data::TField* field = link_.Field()) field->Text(FirstOf(checked ? ValueChecked : ValueUnchecked));
}

// ---------------------------------------------------------------- radio group

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TRadioGroup(owner) {
    link_.on_data_change = [this] { LoadFromField(); };
}

// Values takes precedence index by index, and the item text fills the gaps. With items "Low",
// "High" and Values holding just "L", index 0 gives "L" and index 1 gives "High". An index outside
// both lists gives an empty string.
std::string TDBRadioGroup::ValueOf(int index) const {
    if (index < 0) return "";
    auto i = static_cast<std::size_t>(index);
    if (i < Values.size()) return Values[i];
    return i < items_.size() ? items_[i] : std::string();
}

std::string TDBRadioGroup::Value() const { return ValueOf(item_index_); }

void TDBRadioGroup::LoadFromField() {
    data::TField* field = link_.Field();
    int index = -1;
    if (field && !field->IsNull()) {
        std::string text = field->Text();
        // The search runs from the end, so when two items share a value the last one is chosen.
        // The comparison is exact, and no match leaves -1, no choice.
        for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
            if (ValueOf(i) == text) {
                index = i;
                break;
            }
    }
    if (index == item_index_) return;
    item_index_ = index;  // no OnClick for a record change
    Changed("ItemIndex");
}

void TDBRadioGroup::UserPick(int index) {
    if (ReadOnly || !link_.CanModify()) RefuseUserAction(*this, "its field cannot be changed");
    if (!link_.Edit()) RefuseUserAction(*this, "its dataset is not in edit and does not edit by itself");
    if (index < 0 || index >= static_cast<int>(items_.size())) RefuseUserAction(*this, "no such item");
    TRadioGroup::SetItemIndex(index);
    if (data::TField* field = link_.Field()) field->Text(ValueOf(index));
}

// ---------------------------------------------------------------- lookup combo

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner) : TWinControl(owner) {
    Color = clWindow;
    link_.on_data_change = [this] { LoadFromField(); };
    // A change in the list dataset only redraws the control; the shown text is looked up again in
    // SetKeyValue.
    list_link_.on_change = [this] { Application().Driver().BoundDataChanged(*this); };
}

void TDBLookupComboBox::LoadFromField() {
    // Without a field the current key is kept, which lets the control work with a list alone.
    if (data::TField* field = link_.Field()) SetKeyValue(field->Value());
}

// The key is stored even when no row has it; only the text becomes empty then. A successful Locate
// moves the list dataset's cursor, so everything else bound to that list follows. Redrawing is
// requested only when the text differs.
void TDBLookupComboBox::SetKeyValue(const rtl::Variant& key) {
    key_ = key;
    std::string text;
    data::TDataSet* list = list_link_.DataSet();
    if (list && list->Active() && !KeyField.empty() && !rtl::VarIsNull(key) && list->Locate(KeyField, key)) {
        if (data::TField* shown = list->FindField(ListField)) text = shown->DisplayText();
    }
    if (text == text_) return;
    text_ = text;
    Changed("Text");
}

std::vector<std::string> TDBLookupComboBox::ListItems() const {
    std::vector<std::string> items;
    data::TDataSet* list = list_link_.DataSet();
    if (!list || !list->Active()) return items;
    // Reading the items walks the real cursor, so the position is saved first and the bound
    // controls are silenced for the walk. The cursor goes back before EnableControls, so they wake
    // up on the original row. An empty list may give a null bookmark, and then there is nothing to
    // restore.
    data::TBookmark mark = list->GetBookmark();
    list->DisableControls();
    for (list->First(); !list->Eof(); list->Next()) items.push_back(list->FieldByName(ListField).DisplayText());
    if (!mark.IsNull() && list->BookmarkValid(mark)) list->GotoBookmark(mark);
    list->EnableControls();
    return items;
}

void TDBLookupComboBox::UserPickText(const std::string& text) {
    if (ReadOnly) RefuseUserAction(*this, "it is read-only");
    data::TDataSet* list = list_link_.DataSet();
    if (!list || !list->Active()) RefuseUserAction(*this, "its list is not open");
    if (!list->Locate(ListField, rtl::Variant(text))) RefuseUserAction(*this, "no row shows \"" + text + "\"");
    // Locate has just made the chosen row current, so the key must be read from it before anything
    // moves the list again.
    rtl::Variant key = list->FieldByName(KeyField).Value();
    if (link_.Field()) {
        if (!link_.CanModify() || !link_.Edit()) RefuseUserAction(*this, "its field cannot be changed");
        link_.Field()->Value(key);
    }
    // Needed when no field is bound, as no link notice sets the key then. The events follow it, so
    // their handlers already see the new KeyValue.
    SetKeyValue(key);
    Click();
    Fire(OnChange, this);
    Fire(OnCloseUp, this);
}

// ---------------------------------------------------------------- grid

TDBGrid::TDBGrid(TComponent* owner) : TWinControl(owner) {
    Color = clWindow;
    link_.on_change = [this] { Application().Driver().BoundDataChanged(*this); };
}

TColumn& TDBGrid::AddColumn(const std::string& field_name, const std::string& title) {
    TColumn column;
    column.FieldName = field_name;
    column.Title = title.empty() ? field_name : title;
    columns_.push_back(column);
    Changed("Columns");
    // The reference points into columns_ and is valid only until columns are added or cleared.
    // Changes made through it do not call Changed.
    return columns_.back();
}

void TDBGrid::SetColumn(int index, const TColumn& column) {
    // A negative index becomes a huge unsigned number in the cast, so at() rejects it too.
    columns_.at(static_cast<std::size_t>(index)) = column;
    Changed("Columns");
}

void TDBGrid::ClearColumns() {
    columns_.clear();
    Changed("Columns");
}

// Designed columns are returned as they are, whatever their Visible flag; the generated ones leave
// out hidden fields. Column numbers therefore differ from field numbers: with ID hidden before
// NAME and CITY, column 0 is NAME. The result is a copy, rebuilt on each call.
std::vector<TColumn> TDBGrid::Columns() const {
    if (!columns_.empty()) return columns_;
    std::vector<TColumn> defaults;
    if (data::TDataSet* ds = DataSet(); ds && ds->Active())
        for (int i = 0; i < ds->FieldCount(); ++i) {
            if (!ds->Fields(i).Visible) continue;
            TColumn column;
            column.FieldName = ds->Fields(i).FieldName();
            column.Title = ds->Fields(i).DisplayLabel();
            defaults.push_back(column);
        }
    return defaults;
}

// OnColExit runs while the old column is still selected, OnColEnter once the new one is. The index
// is not checked against the columns here; SelectedField does that when it is used.
void TDBGrid::SetSelectedIndex(int index) {
    if (index == selected_index_) return;
    Fire(OnColExit, this);
    selected_index_ = index;
    Changed("SelectedIndex");
    Fire(OnColEnter, this);
}

data::TField* TDBGrid::SelectedField() const {
    auto columns = Columns();
    data::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || selected_index_ < 0 || selected_index_ >= static_cast<int>(columns.size()))
        return nullptr;
    return ds->FindField(columns[static_cast<std::size_t>(selected_index_)].FieldName);
}

bool TDBGrid::SameRow(const data::TBookmark& a, const data::TBookmark& b) const { return a.key == b.key && a.row == b.row; }

bool TDBGrid::CurrentRowSelected() const {
    data::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return false;
    data::TBookmark mark = ds->GetBookmark();
    return std::any_of(selected_rows_.begin(), selected_rows_.end(),
                       [&](const data::TBookmark& b) { return SameRow(b, mark); });
}

void TDBGrid::SetCurrentRowSelected(bool selected) {
    data::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    data::TBookmark mark = ds->GetBookmark();
    auto it = std::find_if(selected_rows_.begin(), selected_rows_.end(),
                           [&](const data::TBookmark& b) { return SameRow(b, mark); });
    // A row is added only if it is not there yet, so one erase is enough to deselect it.
    if (selected && it == selected_rows_.end()) selected_rows_.push_back(mark);
    if (!selected && it != selected_rows_.end()) selected_rows_.erase(it);
}

void TDBGrid::UserClickCell(int recno, int column, TShiftState shift) {
    data::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) RefuseUserAction(*this, "its dataset is closed");
    if (recno < 1 || recno > ds->RecordCount()) RefuseUserAction(*this, "there is no row " + std::to_string(recno));
    auto columns = Columns();
    if (column < 0 || column >= static_cast<int>(columns.size()))
        RefuseUserAction(*this, "there is no column " + std::to_string(column));
    // The row moves before the column and the selection, because the Ctrl toggle below works on
    // the current row. If the move throws, both stay as they were.
    if (ds->RecNo() != recno) ds->SetRecNo(recno);
    SetSelectedIndex(column);
    if (Options.contains(TDBGridOption::dgMultiSelect)) {
        if (shift.contains(ssCtrl)) SetCurrentRowSelected(!CurrentRowSelected());
        else selected_rows_.clear();
    }
    // The column comes from the copy taken above, so a handler that redesigns the grid during the
    // click does not invalidate it.
    if (OnCellClick) OnCellClick(this, columns[static_cast<std::size_t>(column)]);
}

void TDBGrid::UserTitleClick(int column) {
    auto columns = Columns();
    if (column < 0 || column >= static_cast<int>(columns.size()))
        RefuseUserAction(*this, "there is no column " + std::to_string(column));
    if (OnTitleClick) OnTitleClick(this, columns[static_cast<std::size_t>(column)]);
}

void TDBGrid::UserTypeCell(const std::string& text) {
    auto columns = Columns();
    data::TField* field = SelectedField();
    if (!field) RefuseUserAction(*this, "no cell is focused");
    // Safe to index: SelectedField returned a field, which it does only for an index within the
    // columns.
    const TColumn& column = columns[static_cast<std::size_t>(selected_index_)];
    if (ReadOnly || column.ReadOnly || field->ReadOnly || !Options.contains(TDBGridOption::dgEditing) ||
        !DataSet()->CanModify())
        RefuseUserAction(*this, "the cell " + column.FieldName + " is read-only");
    // A dataset already in edit or insert is used as it is; otherwise the source must agree to
    // start editing. The text then goes straight into the field, with no pending state in the
    // grid.
    if (!data::IsEditing(DataSet()->State()) && !(DataSource() && DataSource()->Edit()))
        RefuseUserAction(*this, "its dataset does not edit by itself");
    field->Text(text);
}

bool TDBGrid::WantsKey(Word key) const {
    return (key == VK_TAB && Options.contains(TDBGridOption::dgTabs)) || key == VK_UP || key == VK_DOWN ||
           key == VK_LEFT || key == VK_RIGHT;
}

void TDBGrid::UserKeyDefault(Word key, TShiftState shift) {
    data::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    int count = ColumnCount();
    switch (key) {
        case VK_UP: ds->Prior(); break;
        case VK_DOWN: ds->Next(); break;
        case VK_LEFT:
            if (selected_index_ > 0) SetSelectedIndex(selected_index_ - 1);
            break;
        case VK_RIGHT:
            if (selected_index_ + 1 < count) SetSelectedIndex(selected_index_ + 1);
            break;
        case VK_TAB:
            // Tab wraps around the columns. With 3 columns, Tab on column 2 gives (2 + 1) % 3 = 0,
            // and Shift+Tab on column 0 gives (0 + 2) % 3 = 2. Adding count - 1 instead of
            // subtracting 1 keeps the remainder from going negative, and the count test avoids a
            // division by zero.
            if (count > 0) SetSelectedIndex((selected_index_ + (shift.contains(ssShift) ? count - 1 : 1)) % count);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- navigator

TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner) {
    link_.on_change = [this] { Application().Driver().BoundDataChanged(*this); };
}

// Moving, deleting, starting an edit and refreshing are off while a record is being edited,
// leaving post, cancel and, on a writable dataset, insert. Edit stays enabled on an empty dataset,
// delete does not.
bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
    data::TDataSet* ds = link_.DataSet();
    if (!ds || !ds->Active()) return false;
    bool editing = data::IsEditing(ds->State());
    switch (button) {
        case TNavigateBtn::nbFirst:
        case TNavigateBtn::nbPrior: return !editing && !ds->Bof();
        case TNavigateBtn::nbNext:
        case TNavigateBtn::nbLast: return !editing && !ds->Eof();
        case TNavigateBtn::nbInsert: return ds->CanModify();
        case TNavigateBtn::nbDelete: return !editing && ds->CanModify() && !ds->IsEmpty();
        case TNavigateBtn::nbEdit: return !editing && ds->CanModify();
        case TNavigateBtn::nbPost:
        case TNavigateBtn::nbCancel: return editing;
        case TNavigateBtn::nbRefresh: return !editing;
    }
    return false;
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    data::TDataSet* ds = link_.DataSet();
    if (!ds) return;
    // An exception from BeforeAction, or from the action itself, skips the rest, including
    // OnNavClick.
    if (BeforeAction) BeforeAction(this, button);
    switch (button) {
        case TNavigateBtn::nbFirst: ds->First(); break;
        case TNavigateBtn::nbPrior: ds->Prior(); break;
        case TNavigateBtn::nbNext: ds->Next(); break;
        case TNavigateBtn::nbLast: ds->Last(); break;
        case TNavigateBtn::nbInsert: ds->Insert(); break;
        case TNavigateBtn::nbEdit: ds->Edit(); break;
        case TNavigateBtn::nbPost: ds->Post(); break;
        case TNavigateBtn::nbCancel: ds->Cancel(); break;
        case TNavigateBtn::nbRefresh: ds->Refresh(); break;
        case TNavigateBtn::nbDelete:
            // An empty dataset is left alone without asking. With ConfirmDelete off the dialog is
            // never opened. OnNavClick still fires after a declined delete.
            if (ds->IsEmpty()) break;
            if (!ConfirmDelete || MessageDlg("Excluir registro?", mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}) == mrOk)
                ds->Delete();
            break;
    }
    if (OnNavClick) OnNavClick(this, button);
}

void TDBNavigator::UserClickButton(TNavigateBtn button) {
    if (!VisibleButtons.contains(button)) RefuseUserAction(*this, "that button is not shown");
    if (!link_.Active()) RefuseUserAction(*this, "its dataset is closed");
    BtnClick(button);
}

TDBCtrlGrid::TDBCtrlGrid(TComponent* owner) : TWinControl(owner) {
    TabStop = false;
    link_.on_change = [this] { Application().Driver().BoundDataChanged(*this); };
}

void TDBCtrlGrid::UserSelectRow(int recno) {
    data::TDataSet* ds = link_.DataSet();
    if (!ds || !ds->Active()) RefuseUserAction(*this, "its dataset is closed");
    if (recno < 1 || recno > ds->RecordCount()) RefuseUserAction(*this, "there is no row " + std::to_string(recno));
    // Moving the shared dataset is all that is needed: child controls bound to the same source
    // follow through their own links.
    ds->SetRecNo(recno);
}

}  // namespace forms
