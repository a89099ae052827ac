#pragma once
// Standard controls: labels, edits, memos, buttons, check and radio boxes,
// radio groups, combo boxes and containers.
#include <string>
#include <vector>

#include "platform/forms/control.hpp"
#include "platform/forms/edit_mask.hpp"

namespace forms {

// A control that can hold the focus.
class TWinControl : public TControl {
    FORMS_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner) : TControl(owner) { TabStop = true; }
    bool IsWindowed() const override { return true; }
};

// ---------------------------------------------------------------- containers

class TPanel : public TWinControl {
    FORMS_CLASS(TPanel, TWinControl)
public:
    explicit TPanel(TComponent* owner) : TWinControl(owner) { TabStop = false; }
    Property<TAlignment> Alignment{this, "Alignment", taCenter};
    Property<bool> ParentColor{this, "ParentColor", false};
};

class TGroupBox : public TWinControl {
    FORMS_CLASS(TGroupBox, TWinControl)
public:
    explicit TGroupBox(TComponent* owner) : TWinControl(owner) { TabStop = false; }
};

class TScrollBox : public TWinControl {
    FORMS_CLASS(TScrollBox, TWinControl)
public:
    explicit TScrollBox(TComponent* owner) : TWinControl(owner) { TabStop = false; }
};

class TToolBar : public TWinControl {
    FORMS_CLASS(TToolBar, TWinControl)
public:
    explicit TToolBar(TComponent* owner) : TWinControl(owner) { TabStop = false; }
    Property<int> ButtonWidth{this, "ButtonWidth", 23};
    Property<int> ButtonHeight{this, "ButtonHeight", 22};
    Property<bool> Flat{this, "Flat", false};
    Property<bool> ShowCaptions{this, "ShowCaptions", false};
};

// ---------------------------------------------------------------- graphic controls

class TLabel : public TControl {
    FORMS_CLASS(TLabel, TControl)
public:
    explicit TLabel(TComponent* owner) : TControl(owner) {}
    TControl* FocusControl = nullptr;
    Property<TAlignment> Alignment{this, "Alignment", taLeftJustify};
    Property<bool> AutoSize{this, "AutoSize", true};
    Property<bool> WordWrap{this, "WordWrap", false};
    Property<bool> Transparent{this, "Transparent", false};
    // Off for a label that shows data: a window draws its "&" as it is.
    Property<bool> ShowAccelChar{this, "ShowAccelChar", true};
    // Focuses FocusControl.
    bool UserAccelerator() override;
};

enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
    FORMS_CLASS(TBevel, TControl)
public:
    explicit TBevel(TComponent* owner) : TControl(owner) {}
    Property<TBevelShape> Shape{this, "Shape", TBevelShape::bsBox};
    Property<TBevelStyle> Style{this, "Style", TBevelStyle::bsLowered};
};

class TImage : public TControl {
    FORMS_CLASS(TImage, TControl)
public:
    explicit TImage(TComponent* owner) : TControl(owner) {}
    // The picture as encoded bytes (JPEG, PNG, BMP) and its format name.
    Property<std::vector<unsigned char>> Picture{this, "Picture"};
    Property<std::string> PictureFormat{this, "Picture"};
    Property<bool> Stretch{this, "Stretch", false};
    Property<bool> Center{this, "Center", false};
    Property<bool> Proportional{this, "Proportional", false};
    Property<bool> Transparent{this, "Transparent", false};
    bool HasPicture() const { return !Picture->empty(); }
};

// ---------------------------------------------------------------- buttons

class TButton : public TWinControl {
    FORMS_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* owner) : TWinControl(owner) {}
    TModalResult ModalResult = mrNone;
    Property<bool> Default{this, "Default", false};
    Property<bool> Cancel{this, "Cancel", false};
    // Sets the form's modal result (when it has one), then OnClick.
    void Click() override;
    bool TakesDialogKey(Word key, const TControl* focused) const override;
    // Space clicks a focused button.
    void UserChar(char32_t ch) override;
    bool UserAccelerator() override;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
    FORMS_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* owner) : TButton(owner) {}
    Property<TBitBtnKind> Kind{this, "Kind", TBitBtnKind::bkCustom};
};

// A flat toolbar-style button: it never takes the focus, so clicking it does
// not make the focused control's exit run.
class TSpeedButton : public TControl {
    FORMS_CLASS(TSpeedButton, TControl)
public:
    explicit TSpeedButton(TComponent* owner) : TControl(owner) {}
    Property<bool> Flat{this, "Flat", false};
    int GroupIndex = 0;
    Property<bool> Down{this, "Down", false};
    bool AllowAllUp = false;
    bool UserAccelerator() override;
};

class TToolButton : public TSpeedButton {
    FORMS_CLASS(TToolButton, TSpeedButton)
public:
    explicit TToolButton(TComponent* owner) : TSpeedButton(owner) {}
    Property<int> ImageIndex{this, "ImageIndex", -1};
};

// ---------------------------------------------------------------- edits

class TCustomEdit : public TWinControl {
    FORMS_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* owner) : TWinControl(owner) { Color = clWindow; }
    TEditCharCase CharCase = ecNormal;
    Property<char32_t> PasswordChar{this, "PasswordChar", 0};
    Property<bool> ReadOnly{this, "ReadOnly", false};
    int MaxLength = 0;  // characters; 0 = no limit
    bool AutoSelect = true;
    TNotifyEvent OnChange;

    // Setting the text in code fires OnChange when it differs. A masked
    // edit fills its mask with the text's characters.
    void SetText(const std::string& text) override;
    void SelectAll();
    // Caret and selection, in characters of the edit text.
    int SelStart = 0;
    int SelLength = 0;
    void Clear() { SetText(""); }

    // What the box shows while typing: the text, or for a masked edit the
    // mask with its literals and blanks ("123.456.___-__").
    std::string EditText() const;
    // The edit's mask; empty for a plain edit.
    virtual const EditMask& Mask() const;
    // What the box shows while it does not have the focus (a number edit
    // formats its value); the edit text by default.
    virtual std::string DisplayText() const { return EditText(); }
    // How the text sits in the box.
    virtual TAlignment TextAlignment() const { return taLeftJustify; }

    void UserType(const std::string& text) override;
    void UserChar(char32_t ch) override;
    // Delete removes the selection, or the character after the caret.
    void UserKeyDefault(Word key, TShiftState shift) override;
    void DoEnter() override;

protected:
    virtual void Change() { Fire(OnChange, this); }
    // Text as the user's typing leaves it (char case, length).
    std::string Typed(const std::string& text) const;
    // A data-aware edit puts its dataset into edit here; false refuses.
    virtual bool CanModify() { return !ReadOnly; }
    // The typed edit text of a masked edit changed: keeps the text (its
    // value) in step and fires OnChange.
    void MaskedEdited(std::u32string edit, int caret);
    // Brings the edit text in step with a mask that changed.
    void SyncMask() const;

    mutable std::u32string mask_edit_;   // edit text of a masked edit
    mutable std::string mask_source_;    // the mask mask_edit_ was made for
};

class TEdit : public TCustomEdit {
    FORMS_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};

// Typing fills the mask position by position; a character no position
// takes beeps and is dropped. Text is the value (see edit_mask.hpp).
class TMaskEdit : public TCustomEdit {
    FORMS_CLASS(TMaskEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
    Property<std::string> EditMask{this, "EditMask"};
    const forms::EditMask& Mask() const override;

private:
    mutable forms::EditMask parsed_;
    mutable std::string parsed_from_;
};

class TMemo : public TCustomEdit {
    FORMS_CLASS(TMemo, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
    bool WantReturns = true;
    bool WantTabs = false;
    Property<bool> WordWrap{this, "WordWrap", true};
    Property<TScrollStyle> ScrollBars{this, "ScrollBars", ssNone};
    Property<TAlignment> Alignment{this, "Alignment", taLeftJustify};

    // Characters a line holds when WordWrap is on, as the host lays the memo
    // out; 0 leaves lines ending only at line breaks.
    int WrapWidth = 0;

    // Lines of the text (split at CR LF, LF or CR); the text joins them with
    // CR LF. With WordWrap and a WrapWidth, each of them is laid out in lines
    // of at most WrapWidth characters, broken at the last blank that fits (a
    // longer word is cut); the blanks a line breaks at belong to no line.
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // A new paragraph after the text's last one.
    void AddLine(const std::string& line);
    int LineCount() const { return static_cast<int>(Lines().size()); }
    // Line `index` of Lines() taken out of the text with the break after it
    // (the last line: with the break before it); the rest of the text stays
    // as it was. An index outside the lines changes nothing.
    void DeleteLine(int index);

    bool WantsKey(Word key) const override;
    void UserChar(char32_t ch) override;
};

// ---------------------------------------------------------------- check and radio

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
    FORMS_CLASS(TCheckBox, TWinControl)
public:
    explicit TCheckBox(TComponent* owner) : TWinControl(owner) {}
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    // A different value fires OnClick; the same value fires nothing.
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState state);
    bool AllowGrayed = false;
    Property<TAlignment> Alignment{this, "Alignment", taRightJustify};
    // The user's click toggles the box.
    void UserClick() override;
    void UserChar(char32_t ch) override;  // space toggles
    bool UserAccelerator() override;

protected:
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

class TRadioButton : public TWinControl {
    FORMS_CLASS(TRadioButton, TWinControl)
public:
    explicit TRadioButton(TComponent* owner) : TWinControl(owner) {}
    bool Checked() const { return checked_; }
    // Checking unchecks the other radio buttons of the same parent and fires
    // OnClick; unchecking fires nothing.
    void SetChecked(bool value);
    void UserClick() override { SetChecked(true); }
    bool UserAccelerator() override;

private:
    bool checked_ = false;
};

// Items, one of them chosen by index (-1 none).
class TRadioGroup : public TWinControl {
    FORMS_CLASS(TRadioGroup, TWinControl)
public:
    explicit TRadioGroup(TComponent* owner) : TWinControl(owner) {}
    Property<int> Columns{this, "Columns", 1};
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    int ItemIndex() const { return item_index_; }
    // A change fires OnClick (in code as well as by the user).
    virtual void SetItemIndex(int index);
    // The user picks an item.
    virtual void UserPick(int index) { SetItemIndex(index); }

protected:
    std::vector<std::string> items_;
    int item_index_ = -1;
};

// ---------------------------------------------------------------- combo box

class TComboBox : public TWinControl {
    FORMS_CLASS(TComboBox, TWinControl)
public:
    explicit TComboBox(TComponent* owner) : TWinControl(owner) { Color = clWindow; }
    Property<TComboBoxStyle> Style{this, "Style", csDropDown};  // csDropDownList: list only
    TEditCharCase CharCase = ecNormal;
    int MaxLength = 0;
    int DropDownCount = 8;
    bool Sorted = false;  // items in Portuguese order, without regard to case
    Property<bool> ReadOnly{this, "ReadOnly", false};

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    // Deleting an item keeps the selected item selected (its index moves).
    void DeleteItem(int index);
    void ClearItems();
    int IndexOf(const std::string& item) const;

    int ItemIndex() const { return item_index_; }
    // In code: selects without OnChange; the text follows.
    void SetItemIndex(int index);
    // In code: no OnChange; selects the item with that text if there is one.
    void SetText(const std::string& text) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // The user chooses an item from the list: OnClick, then OnSelect (or
    // OnChange when OnSelect is not set).
    virtual void UserPick(int index);
    // The user types into the edit part (editable style only): OnChange.
    void UserType(const std::string& text) override;
    // A character typed into the edit part (at its end; backspace takes the
    // last one off): OnChange. A list-only combo ignores it.
    void UserChar(char32_t ch) override;

protected:
    virtual void Change() { Fire(OnChange, this); }
    std::vector<std::string> items_;
    int item_index_ = -1;
};

// ---------------------------------------------------------------- misc

class TStatusBar : public TWinControl {
    FORMS_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner) : TWinControl(owner) { TabStop = false; }
    Property<bool> SimplePanel{this, "SimplePanel", false};
    Property<std::string> SimpleText{this, "SimpleText"};
    Property<std::vector<std::string>> Panels{this, "Panels"};
};

// The user asked a control for something it does not allow: the driver's
// policy decides (a script's error, or a beep in a window); never returns.
[[noreturn]] void RefuseUserAction(const TControl& control, const std::string& why);

}  // namespace forms
