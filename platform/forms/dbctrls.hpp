#pragma once
// Data-aware controls over a data source: they show the field's text, put the
// dataset into edit when the user types, and write the value when the focus
// leaves (or when the dataset posts).
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/data_link.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/variant.hpp"

namespace forms {

// Shared behaviour of the typed data controls (edit, memo, date edit, combo).
template <class Base>
class TDBTypedControl : public Base {
public:
    explicit TDBTypedControl(TComponent* owner) : Base(owner) {
        link_.on_data_change = [this] { LoadFromField(); };
        link_.on_update_data = [this] { WriteToField(); };
    }
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    data::TField* Field() const { return link_.Field(); }
    // Writes pending typing now (what leaving the control does).
    void UpdateRecord() {
        if (link_.modified) WriteToField();
    }

    void DoEnter() override {
        if (!link_.modified) LoadFromField();
        Base::DoEnter();
    }
    // The text reaches the field before OnExit; a failing write keeps the
    // focus (the exception goes to the caller of the focus change).
    void DoExit() override {
        leaving_ = true;
        try {
            UpdateRecord();
            if (link_.Active()) LoadFromField();  // the display text again
        } catch (...) {
            leaving_ = false;
            throw;
        }
        leaving_ = false;
        Base::DoExit();
    }

protected:
    // Show the field (editing: the edit text; otherwise the display text).
    virtual void ShowField(data::TField* field, bool focused) = 0;
    // Store the control's value into the field.
    virtual void StoreField(data::TField& field) = 0;

    void LoadFromField() {
        loading_ = true;
        try {
            ShowField(link_.Field(), this->Focused() && !leaving_);
        } catch (...) {
            loading_ = false;
            throw;
        }
        loading_ = false;
        link_.modified = false;
    }
    void WriteToField() {
        data::TField* field = link_.Field();
        if (!field) return;
        if (!link_.Editing() && !link_.Edit()) return;
        StoreField(*field);
        link_.modified = false;
        LoadFromField();
    }
    // Before the user changes the value: the dataset goes into edit.
    void BeginUserEdit() {
        if (!link_.CanModify()) RefuseUserAction(*this, "its field cannot be changed");
        if (!link_.Edit()) RefuseUserAction(*this, "its dataset is not in edit and does not edit by itself");
    }
    void MarkModified() {
        if (!loading_) link_.modified = true;
    }

    FieldDataLink link_;
    bool loading_ = false;
    bool leaving_ = false;
};

class TDBEdit : public TDBTypedControl<TCustomEdit> {
    using Base_ = TDBTypedControl<TCustomEdit>;
    FORMS_CLASS(TDBEdit, Base_)
public:
    explicit TDBEdit(TComponent* owner) : Base_(owner) {}
    void UserType(const std::string& text) override;
    void UserChar(char32_t ch) override;

protected:
    bool CanModify() override { return !ReadOnly && link_.CanModify(); }
    void Change() override;
    void ShowField(data::TField* field, bool focused) override;
    void StoreField(data::TField& field) override;
};

class TDBMemo : public TDBTypedControl<TMemo> {
    using Base_ = TDBTypedControl<TMemo>;
    FORMS_CLASS(TDBMemo, Base_)
public:
    explicit TDBMemo(TComponent* owner) : Base_(owner) {}
    void UserType(const std::string& text) override;
    void UserChar(char32_t ch) override;

protected:
    bool CanModify() override { return !ReadOnly && link_.CanModify(); }
    void Change() override;
    void ShowField(data::TField* field, bool focused) override;
    void StoreField(data::TField& field) override;
};

// Date field; empty (null) shows as 0 / no text.
class TDBDateEdit : public TDBTypedControl<TDateEdit> {
    using Base_ = TDBTypedControl<TDateEdit>;
    FORMS_CLASS(TDBDateEdit, Base_)
public:
    explicit TDBDateEdit(TComponent* owner) : Base_(owner) {}
    void UserType(const std::string& text) override;
    void UserChar(char32_t ch) override;

protected:
    bool CanModify() override { return !ReadOnly && link_.CanModify(); }
    void ShowField(data::TField* field, bool focused) override;
    void StoreField(data::TField& field) override;
};

// Combo box over a field: picking an item writes at once; typing writes when
// the focus leaves.
class TDBComboBox : public TDBTypedControl<TComboBox> {
    using Base_ = TDBTypedControl<TComboBox>;
    FORMS_CLASS(TDBComboBox, Base_)
public:
    explicit TDBComboBox(TComponent* owner) : Base_(owner) {}
    void UserPick(int index) override;
    void UserType(const std::string& text) override;

protected:
    void ShowField(data::TField* field, bool focused) override;
    void StoreField(data::TField& field) override;
};

// Read-only text of a field.
class TDBText : public TLabel {
    FORMS_CLASS(TDBText, TLabel)
public:
    explicit TDBText(TComponent* owner);
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    data::TField* Field() const { return link_.Field(); }

private:
    FieldDataLink link_;
};

// Check box over a field: the field's text compared with ValueChecked and
// ValueUnchecked (each may list several values separated by ';').
class TDBCheckBox : public TCheckBox {
    FORMS_CLASS(TDBCheckBox, TCheckBox)
public:
    explicit TDBCheckBox(TComponent* owner);
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    Property<bool> ReadOnly{this, "ReadOnly", false};
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    data::TField* Field() const { return link_.Field(); }
    // The user's click edits the dataset and writes the new value at once.
    void UserClick() override;

private:
    void LoadFromField();
    FieldDataLink link_;
};

// Radio group over a field: one value per item (the item text when Values is
// empty). A record change moves the choice without OnClick.
class TDBRadioGroup : public TRadioGroup {
    FORMS_CLASS(TDBRadioGroup, TRadioGroup)
public:
    explicit TDBRadioGroup(TComponent* owner);
    std::vector<std::string> Values;
    Property<bool> ReadOnly{this, "ReadOnly", false};
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    data::TField* Field() const { return link_.Field(); }
    std::string Value() const;
    // The user's choice edits the dataset and writes the item's value.
    void UserPick(int index) override;

private:
    std::string ValueOf(int index) const;
    void LoadFromField();
    FieldDataLink link_;
    bool user_pick_ = false;
};

// Combo box whose list comes from a dataset: KeyField is stored, ListField
// shown. Setting KeyValue makes that row current in the list dataset; an
// unknown key leaves the list where it is and shows nothing.
class TDBLookupComboBox : public TWinControl {
    FORMS_CLASS(TDBLookupComboBox, TWinControl)
public:
    explicit TDBLookupComboBox(TComponent* owner);
    std::string KeyField;
    std::string ListField;
    Property<bool> ReadOnly{this, "ReadOnly", false};
    data::TDataSource* ListSource() const { return list_link_.DataSource(); }
    void SetListSource(data::TDataSource* source) { list_link_.SetDataSource(source); }
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }

    const rtl::Variant& KeyValue() const { return key_; }
    void SetKeyValue(const rtl::Variant& key);
    // ListField texts of the list dataset's rows, in order.
    std::vector<std::string> ListItems() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnCloseUp;
    // The user chooses the row whose ListField shows this text.
    void UserPickText(const std::string& text);

private:
    void LoadFromField();
    FieldDataLink link_;
    DataSetLink list_link_;
    rtl::Variant key_;
};

// ---------------------------------------------------------------- grid

enum class TDBGridOption {
    dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
    dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = Set<TDBGridOption>;

struct TColumn {
    std::string FieldName;
    std::string Title;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    TColor Color = clWindow;
    TAlignment Alignment = taLeftJustify;
};

class TDBGrid : public TWinControl {
    FORMS_CLASS(TDBGrid, TWinControl)
public:
    explicit TDBGrid(TComponent* owner);
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    data::TDataSet* DataSet() const { return link_.DataSet(); }

    Property<TDBGridOptions> Options{
        this, "Options",
        TDBGridOptions{TDBGridOption::dgEditing, TDBGridOption::dgTitles, TDBGridOption::dgIndicator,
                       TDBGridOption::dgColumnResize, TDBGridOption::dgColLines, TDBGridOption::dgRowLines,
                       TDBGridOption::dgTabs, TDBGridOption::dgConfirmDelete, TDBGridOption::dgCancelOnExit}};
    Property<bool> ReadOnly{this, "ReadOnly", false};

    // Columns as designed; none designed: one per field of the dataset.
    TColumn& AddColumn(const std::string& field_name, const std::string& title = "");
    std::vector<TColumn> Columns() const;
    // Replaces a designed column (a screen that shows another field in the
    // same place); std::out_of_range for an index not designed.
    void SetColumn(int index, const TColumn& column);
    // Drops the designed columns (a descendant screen designs its own).
    void ClearColumns();
    int ColumnCount() const { return static_cast<int>(Columns().size()); }
    int SelectedIndex() const { return selected_index_; }
    void SetSelectedIndex(int index);
    data::TField* SelectedField() const;

    // Rows chosen with multi-select, as bookmarks.
    const std::vector<data::TBookmark>& SelectedRows() const { return selected_rows_; }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void ClearSelection() { selected_rows_.clear(); }

    std::function<void(TObject*, const TColumn&)> OnTitleClick;
    std::function<void(TObject*, const TColumn&)> OnCellClick;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;

    // The user clicks a cell (record number from 1); Ctrl adds or removes
    // the row from a multi-select, a plain click clears the selection.
    void UserClickCell(int recno, int column, TShiftState shift = {});
    void UserTitleClick(int column);
    // Types into the current cell: edits the dataset and writes the field.
    void UserTypeCell(const std::string& text);
    bool WantsKey(Word key) const override;
    void UserKeyDefault(Word key, TShiftState shift) override;
    void UserType(const std::string& text) override { UserTypeCell(text); }

private:
    bool SameRow(const data::TBookmark& a, const data::TBookmark& b) const;
    DataSetLink link_;
    std::vector<TColumn> columns_;
    int selected_index_ = 0;
    std::vector<data::TBookmark> selected_rows_;
};

// ---------------------------------------------------------------- navigator

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TButtonSet = Set<TNavigateBtn>;

class TDBNavigator : public TWinControl {
    FORMS_CLASS(TDBNavigator, TWinControl)
public:
    explicit TDBNavigator(TComponent* owner);
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    Property<TButtonSet> VisibleButtons{this, "VisibleButtons",
                                        TButtonSet{TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext,
                                                   TNavigateBtn::nbLast, TNavigateBtn::nbInsert, TNavigateBtn::nbDelete,
                                                   TNavigateBtn::nbEdit, TNavigateBtn::nbPost, TNavigateBtn::nbCancel,
                                                   TNavigateBtn::nbRefresh}};
    // Whether a button does anything now (the dataset's state), as the
    // window shows it.
    bool ButtonEnabled(TNavigateBtn button) const;
    data::TDataSet* DataSet() const { return link_.DataSet(); }
    bool ConfirmDelete = true;
    std::function<void(TObject*, TNavigateBtn)> BeforeAction;
    std::function<void(TObject*, TNavigateBtn)> OnNavClick;
    // Runs the button's action on the dataset (a delete asks "Excluir
    // registro?" when ConfirmDelete is on).
    void BtnClick(TNavigateBtn button);
    // The user presses a visible button.
    void UserClickButton(TNavigateBtn button);

private:
    DataSetLink link_;
};

// ---------------------------------------------------------------- control grid

// A panel repeated per record: its child controls, bound to the same source,
// show the current record; choosing a panel makes its record current.
class TDBCtrlGrid : public TWinControl {
    FORMS_CLASS(TDBCtrlGrid, TWinControl)
public:
    explicit TDBCtrlGrid(TComponent* owner);
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    int RowCount = 3;
    int ColCount = 1;
    // The user clicks the panel of a record (from 1).
    void UserSelectRow(int recno);
    data::TDataSet* DataSet() const { return link_.DataSet(); }

private:
    DataSetLink link_;
};

}  // namespace forms
