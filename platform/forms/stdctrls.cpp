#include "platform/forms/stdctrls.hpp"

#include <algorithm>

#include "platform/forms/driver.hpp"
#include "platform/forms/form.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms {

void RefuseUserAction(const TControl& control, const std::string& why) {
    throw EUserDriverError("the user cannot act on " + control.Name() + " (" + control.ClassName() + "): " + why);
}

// ---------------------------------------------------------------- buttons

void TButton::Click() {
    if (ModalResult != mrNone)
        if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
    TWinControl::Click();
}

bool TButton::TakesDialogKey(Word key, const TControl* focused) const {
    if (key == VK_ESCAPE) return Cancel;
    if (key != VK_RETURN) return false;
    // A focused button takes Enter itself; otherwise the default button does,
    // unless another button has the focus.
    if (focused == this) return true;
    return Default && !dynamic_cast<const TButton*>(focused);
}

// ---------------------------------------------------------------- edits

void TCustomEdit::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    SelStart = static_cast<int>(rtl::utf8::length(text_));
    SelLength = 0;
    Change();
}

void TCustomEdit::SelectAll() {
    SelStart = 0;
    SelLength = static_cast<int>(rtl::utf8::length(text_));
}

void TCustomEdit::DoEnter() {
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

std::string TCustomEdit::Typed(const std::string& text) const {
    std::string result = text;
    if (CharCase == ecUpperCase) result = rtl::UpperCase(result);
    else if (CharCase == ecLowerCase) result = rtl::LowerCase(result);
    if (MaxLength > 0 && rtl::utf8::length(result) > static_cast<std::size_t>(MaxLength))
        result = rtl::utf8::left(result, static_cast<std::size_t>(MaxLength));
    return result;
}

void TCustomEdit::UserType(const std::string& text) {
    if (!CanModify()) RefuseUserAction(*this, "it is read-only");
    SetText(Typed(text));
}

void TCustomEdit::UserChar(char32_t ch) {
    if (ch == U'\r' || ch == 27 || ch == U'\t') return;
    if (!CanModify()) return;  // the platform beeps and keeps the text
    std::u32string chars = rtl::utf8::decode(text_);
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
    if (typed == text_) return;
    text_ = typed;
    SelStart = static_cast<int>(std::min(start, rtl::utf8::length(text_)));
    SelLength = 0;
    Change();
}

namespace {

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
    std::size_t begin;
    std::size_t end;
};

// Paragraph [begin, end) in lines of at most `width` characters.
void WrapParagraph(const std::u32string& text, std::size_t begin, std::size_t end, std::size_t width,
                   std::vector<LineSpan>& lines) {
    std::size_t start = begin;
    while (width > 0 && end - start > width) {
        // a blank right after `width` characters still ends the line there
        std::size_t blank = start + width;
        while (blank > start && text[blank] != U' ') --blank;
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
        if (start == end) return;
    }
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
    auto paragraphs = SplitLines(text_);
    paragraphs.push_back(line);
    SetLines(paragraphs);
}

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
        if (MaxLength > 0 && rtl::utf8::length(typed) > static_cast<std::size_t>(MaxLength)) return;
        text_ = typed;
        SelStart = static_cast<int>(rtl::utf8::length(text_));
        Change();
        return;
    }
    TCustomEdit::UserChar(ch);
}

// ---------------------------------------------------------------- check and radio

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    Click();
}

void TCheckBox::UserClick() {
    if (AllowGrayed) {
        switch (state_) {
            case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
            case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbGrayed); break;
            case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
        }
    } else {
        SetChecked(!Checked());
    }
}

void TCheckBox::UserChar(char32_t ch) {
    if (ch == U' ') UserClick();
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    if (!value) return;
    if (TControl* parent = Parent())
        for (TControl* sibling : parent->Controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) radio->checked_ = false;
    Click();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == item_index_) return;
    item_index_ = index;
    Click();
}

// ---------------------------------------------------------------- combo box

void TComboBox::SetItems(const std::vector<std::string>& items) {
    std::string selected = item_index_ >= 0 ? items_[static_cast<std::size_t>(item_index_)] : std::string();
    items_ = items;
    if (Sorted) std::sort(items_.begin(), items_.end());
    item_index_ = item_index_ >= 0 ? IndexOf(selected) : -1;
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
        item_index_ = -1;
        if (Style == csDropDownList) text_.clear();
    }
}

void TComboBox::ClearItems() {
    items_.clear();
    item_index_ = -1;
    if (Style == csDropDownList) text_.clear();
}

int TComboBox::IndexOf(const std::string& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (rtl::SameText(items_[i], item)) return static_cast<int>(i);
    return -1;
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    item_index_ = index;
    if (index >= 0) text_ = items_[static_cast<std::size_t>(index)];
    else if (Style == csDropDownList) text_.clear();
}

void TComboBox::SetText(const std::string& text) {
    int index = IndexOf(text);
    if (Style == csDropDownList) {
        SetItemIndex(index);
        return;
    }
    text_ = text;
    item_index_ = index;
}

void TComboBox::UserPick(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        RefuseUserAction(*this, "there is no item " + std::to_string(index));
    if (ReadOnly) RefuseUserAction(*this, "it is read-only");
    item_index_ = index;
    text_ = items_[static_cast<std::size_t>(index)];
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
    item_index_ = IndexOf(typed);
    Change();
}

}  // namespace forms
