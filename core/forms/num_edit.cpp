#include "core/forms/num_edit.hpp"

#include <algorithm>

#include "platform/forms/application.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/utf8.hpp"

namespace formularios {

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;

char32_t DecimalSeparator() { return static_cast<char32_t>(rtl::GetFormatSettings().DecimalSeparator); }

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

}  // namespace

TNumEdit::TNumEdit(forms::TComponent* owner) : forms::TCustomEdit(owner) { SetValue(0); }

// ---------------------------------------------------------------- value

double TNumEdit::Value() const {
    if (!Name().empty() && text_ == Name()) return 0;
    const char32_t separator = DecimalSeparator();
    std::u32string number = U"0";
    bool separator_seen = false;
    for (char32_t ch : rtl::utf8::decode(text_)) {
        if (IsDigit(ch)) {
            number.push_back(ch);
        } else if (ch == separator && !separator_seen) {
            number.push_back(ch);
            separator_seen = true;
        }
    }
    std::string digits = rtl::utf8::encode(number);
    if (digits.back() == static_cast<char>(separator)) digits.pop_back();  // "12," is 12
    double value = 0;
    if (!rtl::TryStrToFloat(digits, value)) return 0;
    if (digits != "0" && rtl::utf8::decode(text_).starts_with(U'-')) value = -value;
    return value == 0 ? 0.0 : value;  // no negative zero
}

std::string TNumEdit::Formatted(double value) const {
    return rtl::FloatToStrF(value, rtl::FloatFormat::Fixed, 15, decimals_);
}

void TNumEdit::SetValue(double value) {
    SetText(Formatted(value));
    if (Focused()) SelectAll();
    Invalidate();
}

void TNumEdit::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, 255);
    SetValue(Value());
}

void TNumEdit::SetAlignment(forms::TAlignment alignment) {
    alignment_ = alignment;
    ++window_generation_;  // the alignment is a style of the window
    if (Focused()) SelectAll();
}

void TNumEdit::SetShowSeparator(bool value) {
    show_separator_ = value;
    Invalidate();
}

bool TNumEdit::InRange() const {
    if (MaxValue == 0 && MinValue == 0) return true;
    const double value = Value();
    return MinValue <= value && value <= MaxValue;
}

// ---------------------------------------------------------------- display

std::string TNumEdit::DisplayText() const {
    if (Focused()) return text_;
    const double value = Value();
    if (!show_separator_) return Formatted(value);
    return rtl::FloatToStrF(value, rtl::FloatFormat::Number, 15, decimals_);
}

forms::TColor TNumEdit::DisplayColor() const { return Enabled() ? Font.Color : forms::clGrayText; }

// ---------------------------------------------------------------- focus

void TNumEdit::DoEnter() {
    SetValue(Value());
    forms::TCustomEdit::DoEnter();
    SelectAll();
}

void TNumEdit::DoExit() {
    if (InRange()) {
        Invalidate();
        forms::TCustomEdit::DoExit();
        return;
    }
    if (OnOutOfRange) OnOutOfRange(this);
    else forms::Beep();
    SelectAll();
    rtl::Abort();  // the focus stays here
}

// ---------------------------------------------------------------- keys

bool TNumEdit::AllSelected() const {
    return SelStart <= 0 && SelLength >= static_cast<int>(rtl::utf8::length(text_));
}

void TNumEdit::ReplaceSelection(const std::string& text) {
    std::u32string chars = rtl::utf8::decode(text_);
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(std::max(SelStart, 0)), chars.size());
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(SelLength, 0)), chars.size() - start);
    const std::u32string inserted = rtl::utf8::decode(text);
    chars.replace(start, length, inserted);
    const std::string changed = rtl::utf8::encode(chars);
    SelStart = static_cast<int>(start + inserted.size());
    SelLength = 0;
    if (changed == text_) return;
    text_ = changed;
    Change();
}

void TNumEdit::ToggleSign() {
    const double value = Value();
    if (value == 0) return;
    std::u32string chars = rtl::utf8::decode(text_);
    if (value > 0) {
        chars.insert(chars.begin(), U'-');
        ++SelStart;
    } else {
        chars.erase(chars.begin());  // a negative value's text starts with "-"
        SelStart = std::max(SelStart - 1, 0);
    }
    text_ = rtl::utf8::encode(chars);
    Change();
}

// Decides what one typed character does. Returns true when the character is
// then typed as usual (the text may have been prepared for it), false when it
// was handled here or dropped.
bool TNumEdit::FilterKey(char32_t& ch) {
    const char32_t separator = DecimalSeparator();
    if (ch == U',' || ch == U'.') ch = separator;

    const bool accepted = IsDigit(ch) || ch == separator || ch == U'-' || ch == kBackspace || ch == kCtrlC ||
                          ch == kCtrlV || ch == kCtrlX;
    if (!accepted) {
        forms::Beep();
        return false;
    }
    // Nothing may stand before the minus sign.
    if (ch != U'-' && SelLength == 0 && SelStart == 0 && Value() < 0) {
        forms::Beep();
        return false;
    }
    if (ch == separator && decimals_ == 0) {
        forms::Beep();
        return false;
    }

    if (ch == kCtrlC) {
        forms::Clipboard().AsText = rtl::utf8::substr(text_, static_cast<std::size_t>(std::max(SelStart, 0)),
                                               static_cast<std::size_t>(std::max(SelLength, 0)));
        return false;
    }
    if (!CanModify()) return ch != kCtrlV && ch != kCtrlX && ch != U'-';
    if (ch == kCtrlX) {
        forms::Clipboard().AsText = rtl::utf8::substr(text_, static_cast<std::size_t>(std::max(SelStart, 0)),
                                               static_cast<std::size_t>(std::max(SelLength, 0)));
        ReplaceSelection("");
        return false;
    }
    if (ch == kCtrlV) {
        ReplaceSelection(forms::Clipboard().AsText);
        return false;
    }

    const bool all_selected = AllSelected();
    if (ch == U'-') {
        if (all_selected) return true;  // replaces the text like any character
        ToggleSign();
        return false;
    }

    std::u32string chars = rtl::utf8::decode(text_);
    const std::size_t length = chars.size();
    const std::size_t separator_at = chars.find(separator);
    const std::size_t caret = std::min<std::size_t>(static_cast<std::size_t>(std::max(SelStart, 0)), length);

    if (ch == separator) {
        if (all_selected) return true;
        if (separator_at != std::u32string::npos) {
            SelStart = static_cast<int>(separator_at + 1);
            SelLength = 0;
            return false;
        }
        // At most Decimals characters may follow the separator about to be typed.
        const std::size_t keep = caret + static_cast<std::size_t>(decimals_);
        if (keep < length) {
            chars.resize(keep);
            text_ = rtl::utf8::encode(chars);
            SelLength = std::min(SelLength, static_cast<int>(keep - caret));
        }
        return true;
    }

    // A digit after complete decimals: inside them it pushes the last one
    // out, at the end it does not fit. Backspace and the clipboard keys never
    // lengthen the decimals, so they pass untouched.
    if (IsDigit(ch) && SelLength == 0 && separator_at != std::u32string::npos && caret > separator_at &&
        length - separator_at - 1 >= static_cast<std::size_t>(decimals_)) {
        if (caret < length) {
            chars.pop_back();
            text_ = rtl::utf8::encode(chars);
            return true;
        }
        forms::Beep();
        return false;
    }
    return true;
}

void TNumEdit::UserChar(char32_t ch) {
    if (FilterKey(ch)) forms::TCustomEdit::UserChar(ch);
}

void TNumEdit::UserType(const std::string& text) {
    if (!CanModify()) forms::RefuseUserAction(*this, "it is read-only");
    SelectAll();
    for (char32_t ch : rtl::utf8::decode(text)) UserChar(ch);
}

}  // namespace formularios
