/*
 * Turns user input and calls from code into new control state, then tells the window and the
 * screen's handlers. Text controls work on decoded characters, apply case and length limits, store
 * the text with caret or selected index, and then report through Changed before a handler runs, so
 * handlers read the new state. Masked edits keep two texts in step: the edit text with literals
 * and blanks, and the value in text_; SyncMask must run before the edit text is used. Memo lines
 * are computed from the text on demand. Input a control cannot accept is either ignored or ends in
 * RefuseUserAction, which throws.
 */
#include "platform/forms/stdctrls.hpp"

#include <algorithm>

#include "platform/forms/application.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/form.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms {

// The default policy: an exception that names the control and its class. A driver may override it,
// and the free function below copes with an override that returns.
void UserDriver::RefuseUserAction(const TControl& control, const std::string& why) {
    throw EUserDriverError("the user cannot act on " + control.Name() + " (" + control.ClassName() + "): " + why);
}

// Callers count on this not returning: TComboBox::UserPick uses the index on items_ right after
// its range check.
void RefuseUserAction(const TControl& control, const std::string& why) {
    Application().Driver().RefuseUserAction(control, why);
    // A driver's policy must end the action; one that returned gets the
    // script's answer.
    throw EUserDriverError("the driver let a refused action on " + control.Name() + " go on: " + why);
}

// ---------------------------------------------------------------- labels

bool TLabel::UserAccelerator() {
    // FocusControl alone is the label's field, the control to focus; form->FocusControl is the
    // form's method.
    TForm* form = ParentForm();
    if (!FocusControl || !form || !FocusControl->CanFocus()) return false;
    form->FocusControl(FocusControl);
    return true;
}

// ---------------------------------------------------------------- buttons

void TButton::Click() {
    // The result is set before the click handler runs, so the handler can still replace it.
    if (ModalResult != mrNone)
        if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

void TButton::UserChar(char32_t ch) {
    if (ch == U' ') UserClick();
}

bool TButton::UserAccelerator() {
    UserClick();
    return true;
}

bool TSpeedButton::UserAccelerator() {
    UserClick();
    return true;
}

// Escape goes by Cancel alone, wherever the focus is. For Enter, with the focus in an edit or
// nowhere, the Default button takes it; with the focus on another TButton (a TBitBtn counts), this
// one declines even if it is the default.
bool TButton::TakesDialogKey(Word key, const TControl* focused) const {
    if (key == VK_ESCAPE) return Cancel;
    if (key != VK_RETURN) return false;
    // A focused button takes Enter itself; otherwise the default button does,
    // unless another button has the focus.
    if (focused == this) return true;
    return Default && !dynamic_cast<const TButton*>(focused);
}

// ---------------------------------------------------------------- edits

namespace {

const EditMask& NoMask() {
    // Static because Mask() returns a reference: the object must outlive the call, and plain edits
    // share it.
    static const EditMask none;
    return none;
}

}  // namespace

const EditMask& TCustomEdit::Mask() const { return NoMask(); }

// Refills mask_edit_ from text_ when the mask is no longer the one it was made for. Without this,
// positions and literals of the old mask would be edited under the new one. It is const, with
// mutable fields, because EditText() needs it too.
void TCustomEdit::SyncMask() const {
    const EditMask& mask = Mask();
    if (mask.empty()) return;
    // The mask object is rebuilt when EditMask changes; compare by content.
    std::string source = rtl::utf8::encode(mask.Empty()) + (mask.save_literals() ? "1" : "0");
    // The source ends in "0" or "1" and so is never empty, while mask_source_ starts empty: the
    // first call with a mask always fills the edit text.
    if (source == mask_source_) return;
    mask_source_ = source;
    mask_edit_ = mask.Fill(rtl::utf8::decode(text_));
}

std::string TCustomEdit::EditText() const {
    if (Mask().empty()) return text_;
    SyncMask();
    return rtl::utf8::encode(mask_edit_);
}

// Replaces the whole text and puts the caret at its end. In a plain edit equal text returns early,
// so a handler that sets the same text again does not recurse.
void TCustomEdit::SetText(const std::string& text) {
    const EditMask& mask = Mask();
    if (!mask.empty()) {
        SyncMask();
        std::u32string edit = mask.Fill(rtl::utf8::decode(text));
        MaskedEdited(edit, static_cast<int>(edit.size()));
        return;
    }
    if (text == text_) return;
    text_ = text;
    SelStart = static_cast<int>(rtl::utf8::length(text_));
    SelLength = 0;
    Changed("Text");
    Change();
}

// Takes the new edit text by value and derives the value from it. If only the edit text differs,
// the window hears of it but OnChange stays silent; if the value differs too, both happen.
void TCustomEdit::MaskedEdited(std::u32string edit, int caret) {
    std::string value = rtl::utf8::encode(Mask().Value(edit));
    // Compared before the move below, which leaves edit without usable content.
    bool edit_changed = edit != mask_edit_;
    mask_edit_ = std::move(edit);
    SelStart = caret;
    SelLength = 0;
    if (!edit_changed && value == text_) return;
    Changed("Text");
    if (value == text_) return;
    text_ = value;
    Change();
}

void TCustomEdit::SelectAll() {
    SelStart = 0;
    // Measured on EditText(), so the selection of a masked edit covers its literals and blanks as
    // well.
    SelLength = static_cast<int>(rtl::utf8::length(EditText()));
    Changed("Selection");
}

void TCustomEdit::DoEnter() {
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

// Case is changed before the cut, so the limit holds for the final text. The length counts
// characters, not bytes: "ação" is 6 bytes in UTF-8 but fits a MaxLength of 4.
std::string TCustomEdit::Typed(const std::string& text) const {
    std::string result = text;
    if (CharCase == ecUpperCase) result = rtl::UpperCase(result);
    else if (CharCase == ecLowerCase) result = rtl::LowerCase(result);
    if (MaxLength > 0 && rtl::utf8::length(result) > static_cast<std::size_t>(MaxLength))
        result = rtl::utf8::left(result, static_cast<std::size_t>(MaxLength));
    return result;
}

// Stands for typing a whole new text: it replaces what was there instead of inserting at the
// caret. Unlike UserChar, which ignores a read-only edit, it refuses with an error.
void TCustomEdit::UserType(const std::string& text) {
    if (!CanModify()) RefuseUserAction(*this, "it is read-only");
    SetText(Typed(text));
}

void TCustomEdit::UserChar(char32_t ch) {
    if (ch == U'\r' || ch == 27 || ch == U'\t') return;
    if (!CanModify()) return;  // the platform beeps and keeps the text
    if (const EditMask& mask = Mask(); !mask.empty()) {
        SyncMask();
        // Works on a copy: if no position takes the character, the early return leaves the edit
        // text and its selection as they were, although the copy was already cleared.
        std::u32string edit = mask_edit_;
        // SelStart and SelLength are public and may hold anything, so both are brought into the
        // mask's range first.
        int start = std::clamp(SelStart, 0, mask.size());
        int length = std::clamp(SelLength, 0, mask.size() - start);
        if (length > 0) mask.Clear(edit, start, length);
        int caret = start;
        // With a selection, Backspace is done once the selection is cleared; only without one does
        // it step back.
        if (ch == 8) {
            if (length == 0) caret = mask.Backspace(edit, start);
        } else {
            // Only the case matters here, as one character cannot exceed a positive MaxLength.
            std::string typed = Typed(rtl::utf8::encode(ch));
            std::u32string chars = rtl::utf8::decode(typed);
            caret = chars.empty() ? -1 : mask.Type(edit, start, chars.front());
            if (caret < 0) {
                Beep();  // no position takes it: the text stays
                return;
            }
        }
        MaskedEdited(std::move(edit), caret);
        return;
    }
    std::u32string chars = rtl::utf8::decode(text_);
    // Typing replaces the selection: "abcd" with SelStart 1 and SelLength 2, typing x, gives "axd"
    // with the caret at 2. Backspace there gives "ad" with the caret at 1.
    std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(std::max(SelStart, 0)), chars.size());
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max(SelLength, 0)), chars.size() - start);
    if (ch == 8) {
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
        chars.erase(start, length);
    } else {
        chars.replace(start, length, 1, ch);
        ++start;
    }
    std::string typed = Typed(rtl::utf8::encode(chars));
    // Covers Backspace at the start of the text and typing at the end of a full edit, where Typed
    // cuts the new character off again: no report, no OnChange.
    if (typed == text_) return;
    text_ = typed;
    // The cut can leave the text shorter than the caret position: "abcdef" set in code with
    // MaxLength 3, then x typed at the end, leaves "abc", and the caret goes from 7 to 3.
    SelStart = static_cast<int>(std::min(start, rtl::utf8::length(text_)));
    SelLength = 0;
    Changed("Text");
    Change();
}

void TCustomEdit::UserKeyDefault(Word key, TShiftState /*shift*/) {
    if (key != VK_DELETE || !CanModify()) return;
    int length = static_cast<int>(rtl::utf8::length(EditText()));
    int start = std::clamp(SelStart, 0, length);
    int count = std::clamp(SelLength, 0, length - start);
    // Without a selection one character goes, the one after the caret: "abcd" with the caret at 1
    // becomes "acd". At the end of the text nothing is left to delete.
    if (count == 0) count = start < length ? 1 : 0;
    if (count == 0) return;
    if (const EditMask& mask = Mask(); !mask.empty()) {
        SyncMask();
        std::u32string edit = mask_edit_;
        mask.Clear(edit, start, count);
        MaskedEdited(std::move(edit), start);
        return;
    }
    std::u32string chars = rtl::utf8::decode(text_);
    chars.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    text_ = Typed(rtl::utf8::encode(chars));
    SelStart = start;
    SelLength = 0;
    Changed("Text");
    Change();
}

const EditMask& TMaskEdit::Mask() const {
    // Parses only when the property's text differs from the one last parsed. The reference
    // returned is to this cached object, so one obtained earlier shows the new mask after the next
    // parse.
    if (parsed_from_ != EditMask.get()) {
        parsed_ = forms::EditMask(EditMask.get());
        parsed_from_ = EditMask.get();
    }
    return parsed_;
}

namespace {

// A break closes a line, so empty lines inside the text count but a final break adds none:
// "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

}  // namespace

namespace {

// Where a laid-out line lies in the text, in characters: [begin, end).
struct LineSpan {
    // Offsets into the decoded text, not bytes of text_. Breaks and the blanks dropped at a wrap
    // lie between one span's end and the next one's begin.
    std::size_t begin;
    std::size_t end;
};

// Paragraph [begin, end) in lines of at most `width` characters.
void WrapParagraph(const std::u32string& text, std::size_t begin, std::size_t end, std::size_t width,
                   std::vector<LineSpan>& lines) {
    // With width 5, "ab cd efg" finds the blank at offset 5 and gives [0, 5) and [6, 9). The loop
    // condition keeps start + width below end, so text[blank] stays inside the paragraph.
    std::size_t start = begin;
    while (width > 0 && end - start > width) {
        // a blank right after `width` characters still ends the line there
        std::size_t blank = start + width;
        while (blank > start && text[blank] != U' ') --blank;
        // No blank to break at after the first character, so the word is cut: "abcdefg" at width 3
        // gives "abc", "def" and "g". Moving on by width, not zero, ensures the loop ends.
        if (blank == start) {
            lines.push_back({start, start + width});
            start += width;
            continue;
        }
        std::size_t last = blank;
        while (last > start && text[last - 1] == U' ') --last;
        lines.push_back({start, last});
        start = blank;
        while (start < end && text[start] == U' ') ++start;
        // Only blanks were left; they belong to no line, so no empty line is added for them.
        if (start == end) return;
    }
    // Also reached with an empty paragraph, which yields an empty span and so keeps the blank
    // line, as SplitLines does.
    lines.push_back({start, end});
}

// The lines as SplitLines finds them, each wrapped at `width` (0: none).
std::vector<LineSpan> LayOut(const std::u32string& text, std::size_t width) {
    std::vector<LineSpan> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\r' && text[i] != U'\n') continue;
        WrapParagraph(text, begin, i, width, lines);
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        begin = i + 1;
    }
    if (begin < text.size()) WrapParagraph(text, begin, text.size(), width, lines);
    return lines;
}

}  // namespace

std::vector<std::string> TMemo::Lines() const {
    if (!WordWrap || WrapWidth <= 0) return SplitLines(text_);
    const std::u32string text = rtl::utf8::decode(text_);
    std::vector<std::string> lines;
    for (const LineSpan& l : LayOut(text, static_cast<std::size_t>(WrapWidth)))
        lines.push_back(rtl::utf8::encode(text.substr(l.begin, l.end - l.begin)));
    return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) { SetText(JoinLines(lines)); }

void TMemo::AddLine(const std::string& line) {
    // Splits at real breaks only. Starting from Lines() would turn the wrapped lines into
    // paragraphs of their own.
    auto paragraphs = SplitLines(text_);
    paragraphs.push_back(line);
    SetLines(paragraphs);
}

// Erases from the text itself instead of joining Lines() again, which would turn wraps into real
// breaks.
void TMemo::DeleteLine(int index) {
    std::u32string text = rtl::utf8::decode(text_);
    const std::size_t width = WordWrap && WrapWidth > 0 ? static_cast<std::size_t>(WrapWidth) : 0;
    const std::vector<LineSpan> lines = LayOut(text, width);
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (i + 1 < lines.size()) text.erase(lines[i].begin, lines[i + 1].begin - lines[i].begin);
    else if (i > 0) text.erase(lines[i - 1].end);
    else text.clear();
    SetText(rtl::utf8::encode(text));
}

bool TMemo::WantsKey(Word key) const {
    return (key == VK_RETURN && WantReturns) || (key == VK_TAB && WantTabs);
}

void TMemo::UserChar(char32_t ch) {
    if (ch == U'\r') {
        if (!WantReturns || !CanModify()) return;
        SelStart = static_cast<int>(rtl::utf8::length(text_));
        SelLength = 0;
        std::string typed = text_ + "\r\n";
        // CR LF counts as two characters and is refused whole: with 9 characters and MaxLength 10,
        // no lone CR is left behind.
        if (MaxLength > 0 && rtl::utf8::length(typed) > static_cast<std::size_t>(MaxLength)) return;
        text_ = typed;
        SelStart = static_cast<int>(rtl::utf8::length(text_));
        Changed("Text");
        Change();
        return;
    }
    TCustomEdit::UserChar(ch);
}

// ---------------------------------------------------------------- check and radio

void TCheckBox::SetState(TCheckBoxState state) {
    // Ends the recursion when a click handler sets the state the box already has.
    if (state == state_) return;
    state_ = state;
    Changed("Checked");
    Click();
}

bool TCheckBox::UserAccelerator() {
    TForm* form = ParentForm();
    // The focus moves before the click, so the exit of the control being left runs first and can
    // prevent the click. Both the result and Focused() are tested, since the focus may have ended
    // up elsewhere.
    if (form && CanFocus() && (!form->FocusControl(this) || !Focused())) return true;  // the exit kept the focus
    UserClick();
    return true;
}

bool TRadioButton::UserAccelerator() {
    TForm* form = ParentForm();
    if (form && CanFocus() && (!form->FocusControl(this) || !Focused())) return true;
    UserClick();
    return true;
}

void TCheckBox::UserClick() {
    if (AllowGrayed) {
        switch (state_) {
            case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
            case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbGrayed); break;
            case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
        }
    } else {
        // A box grayed by code is not Checked(), so the user's click checks it.
        SetChecked(!Checked());
    }
}

void TCheckBox::UserChar(char32_t ch) {
    if (ch == U' ') UserClick();
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    Changed("Checked");
    if (!value) return;
    // The group is the parent's direct children: radio buttons inside a nested panel are not
    // touched. The others are cleared before Click, so the handler finds this one as the group's
    // choice.
    if (TControl* parent = Parent())
        for (TControl* sibling : parent->Controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this && radio->checked_) {
                radio->checked_ = false;
                radio->Changed("Checked");
            }
    Click();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    // The choice is kept by position, not by text: index 2 survives a new list of three items and
    // becomes -1 with two. No click is fired for it.
    if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
    Changed("Items");
}

void TRadioGroup::AddItem(const std::string& item) {
    items_.push_back(item);
    Changed("Items");
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == item_index_) return;
    item_index_ = index;
    Changed("ItemIndex");
    Click();
}

// ---------------------------------------------------------------- combo box

void TComboBox::SetItems(const std::vector<std::string>& items) {
    // Copied before items_ is replaced, since the selection is kept by text. With Sorted, adding
    // "B" to "A", "C" while "C" is selected moves the index from 1 to 2.
    std::string selected = item_index_ >= 0 ? items_[static_cast<std::size_t>(item_index_)] : std::string();
    items_ = items;
    if (Sorted)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const std::string& a, const std::string& b) { return rtl::CompareTextPortugues(a, b) < 0; });
    // With nothing selected the search is skipped; looking up the empty text could select an empty
    // item.
    item_index_ = item_index_ >= 0 ? IndexOf(selected) : -1;
    Changed("Items");
}

void TComboBox::AddItem(const std::string& item) {
    std::vector<std::string> items = items_;
    items.push_back(item);
    SetItems(items);
}

void TComboBox::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    items_.erase(items_.begin() + index);
    if (index < item_index_) {
        --item_index_;
    } else if (index == item_index_) {
        // A list-only combo shows the chosen item, so its text goes with it; an editable one keeps
        // the text as typed.
        item_index_ = -1;
        if (Style == csDropDownList) text_.clear();
    }
    Changed("Items");
}

void TComboBox::ClearItems() {
    items_.clear();
    item_index_ = -1;
    if (Style == csDropDownList) text_.clear();
    Changed("Items");
}

int TComboBox::IndexOf(const std::string& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (rtl::SameText(items_[i], item)) return static_cast<int>(i);
    return -1;
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    // Not compared with the old index: the text is set again and reported even for the same item.
    item_index_ = index;
    if (index >= 0) text_ = items_[static_cast<std::size_t>(index)];
    else if (Style == csDropDownList) text_.clear();
    Changed("ItemIndex");
}

// In a list-only combo, text found in no item gives index -1 and clears the box, while a match
// shows the item's own spelling. An editable combo keeps the text as given.
void TComboBox::SetText(const std::string& text) {
    int index = IndexOf(text);
    if (Style == csDropDownList) {
        SetItemIndex(index);
        return;
    }
    text_ = text;
    item_index_ = index;
    Changed("Text");
}

// Both refusals come before any change. Picking the item already selected still fires the events.
void TComboBox::UserPick(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        RefuseUserAction(*this, "there is no item " + std::to_string(index));
    if (ReadOnly) RefuseUserAction(*this, "it is read-only");
    item_index_ = index;
    text_ = items_[static_cast<std::size_t>(index)];
    Changed("ItemIndex");
    Click();
    if (OnSelect) OnSelect(this);
    else Change();
}

void TComboBox::UserType(const std::string& text) {
    if (Style == csDropDownList || ReadOnly) RefuseUserAction(*this, "its list takes no typing");
    std::string typed = text;
    if (CharCase == ecUpperCase) typed = rtl::UpperCase(typed);
    else if (CharCase == ecLowerCase) typed = rtl::LowerCase(typed);
    if (MaxLength > 0 && rtl::utf8::length(typed) > static_cast<std::size_t>(MaxLength))
        typed = rtl::utf8::left(typed, static_cast<std::size_t>(MaxLength));
    text_ = typed;
    // The index follows the text after case and length are applied, so typing an item's full text
    // selects it and other text gives -1.
    item_index_ = IndexOf(typed);
    Changed("Text");
    Change();
}

void TComboBox::UserChar(char32_t ch) {
    if (Style == csDropDownList || ReadOnly || ch == U'\r' || ch == 27 || ch == U'\t') return;
    std::u32string chars = rtl::utf8::decode(text_);
    if (ch == 8) {
        if (chars.empty()) return;
        chars.pop_back();
    } else if (ch >= 32) {
        chars += ch;
    } else {
        return;
    }
    // UserType applies case and length and finds the item. Its refusal is not reached from here,
    // because the first line already dropped input for a combo that takes no typing.
    UserType(rtl::utf8::encode(chars));
}

}  // namespace forms
