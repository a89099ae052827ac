/*
 * Edits a decimal number kept only as text: the value is parsed from text_ whenever it is asked
 * for. Setting the value or the decimals, and entering the box, rewrite that text rounded. A typed
 * character goes through UserChar to FilterKey, which handles it, drops it or prepares the text
 * for it, and then to the base class. Fits bounds the digits on typing, pasting and setting, while
 * the allowed range is checked only on leaving, when a value outside it keeps the focus in the
 * box.
 */
#include "core/forms/num_edit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/forms/application.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/utf8.hpp"

namespace formularios {

namespace {

// Control keys arrive as characters: Ctrl with a letter gives the letter's place in the alphabet,
// so C is 3, V is 22 and X is 24.
constexpr char32_t kBackspace = 8;
constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlV = 22;
constexpr char32_t kCtrlX = 24;

char32_t DecimalSeparator() { return static_cast<char32_t>(rtl::GetFormatSettings().DecimalSeparator); }

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

}  // namespace

TNumEdit::TNumEdit(forms::TComponent* owner) : forms::TCustomEdit(owner) { SetValue(0); }

// ---------------------------------------------------------------- value

rtl::DecimalNumber TNumEdit::NumberOf(const std::string& text) const {
    // A text equal to the component's own name counts as zero; otherwise a digit in the name, as
    // in "Edit1", would read as the number 1.
    if (!Name().empty() && text == Name()) return {};
    const char32_t separator = DecimalSeparator();
    std::string integer, fraction;
    bool separator_seen = false;
    // Whatever is neither a digit nor the first separator is skipped. With a comma as separator
    // "1.234,56" reads as 1234.56 and "1,2,3" as 1.23.
    for (char32_t ch : rtl::utf8::decode(text)) {
        if (IsDigit(ch)) {
            (separator_seen ? fraction : integer).push_back(static_cast<char>(ch));
        } else if (ch == separator && !separator_seen) {
            separator_seen = true;
        }
    }
    // The minus counts only as the very first character.
    return rtl::DecimalNumber(text.starts_with('-'), integer, fraction);
}

rtl::DecimalNumber TNumEdit::ExactValue() const { return NumberOf(text_); }

double TNumEdit::Value() const { return ExactValue().ToDouble(); }

std::string TNumEdit::Formatted(const rtl::DecimalNumber& value) const {
    return value.Rounded(decimals_).ToString(static_cast<char>(DecimalSeparator()));
}

bool TNumEdit::Fits(const rtl::DecimalNumber& value) const {
    const std::size_t integer_places = static_cast<std::size_t>(std::max(kMaxDigits - decimals_, 0));
    return value.Rounded(decimals_).IntegerDigits().size() <= integer_places;
}

void TNumEdit::ShowNumber(const rtl::DecimalNumber& value) {
    SetText(Formatted(value));
    // With everything selected, the next typed digit replaces the number instead of adding to it.
    if (Focused()) SelectAll();
    Invalidate();
}

void TNumEdit::SetValue(double value) {
    // Always throws, so the code after a call to it runs only for accepted values, and a refused
    // value leaves the text as it was.
    const auto refuse = [&] {
        throw rtl::EConvertError("O valor " + rtl::FloatToStr(value) + " não cabe na caixa numérica (até " +
                                 std::to_string(kMaxDigits) + " dígitos, " + std::to_string(decimals_) +
                                 " deles decimais).");
    };
    // Infinity and NaN have no decimal digits, so they are stopped before the conversion.
    if (!std::isfinite(value)) refuse();
    const rtl::DecimalNumber number = rtl::DecimalNumber::FromDouble(value, decimals_);
    if (!Fits(number)) refuse();
    ShowNumber(number);
}

void TNumEdit::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, 255);
    // Fewer decimals round the stored text itself; raising them again does not bring the lost
    // digits back.
    ShowNumber(ExactValue());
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
    // Both limits at zero mean no limit. With only one at zero both apply: 0 to 10 refuses -1.
    if (MaxValue == 0 && MinValue == 0) return true;
    const double value = Value();
    return MinValue <= value && value <= MaxValue;
}

// ---------------------------------------------------------------- display

std::string TNumEdit::DisplayText() const {
    // While editing, the raw text is shown so that the caret positions match it; the thousands
    // separators exist only in the display and never enter text_.
    if (Focused()) return text_;
    const rtl::DecimalNumber value = ExactValue().Rounded(decimals_);
    const char thousands = show_separator_ ? rtl::GetFormatSettings().ThousandSeparator : '\0';
    return value.ToString(static_cast<char>(DecimalSeparator()), thousands);
}

forms::TColor TNumEdit::DisplayColor() const { return Enabled() ? Font.Color : forms::clGrayText; }

// ---------------------------------------------------------------- focus

void TNumEdit::DoEnter() {
    // ShowNumber selects the text only if the box already has the focus, hence the SelectAll at
    // the end.
    ShowNumber(ExactValue());
    forms::TCustomEdit::DoEnter();
    SelectAll();
}

void TNumEdit::DoExit() {
    if (InRange()) {
        Invalidate();
        forms::TCustomEdit::DoExit();
        return;
    }
    // A handler takes the place of the beep, but the exit is aborted either way and the base class
    // is not told of it.
    if (OnOutOfRange) OnOutOfRange(this);
    else forms::Beep();
    SelectAll();
    rtl::Abort();  // the focus stays here
}

// ---------------------------------------------------------------- keys

bool TNumEdit::AllSelected() const {
    // An empty text counts as fully selected, so a minus typed into an empty box is entered as a
    // character.
    return SelStart <= 0 && SelLength >= static_cast<int>(rtl::utf8::length(text_));
}

// Works out the text without changing the box, so callers can test it first. The selection is
// clamped to the text. Replacing 2 characters from position 1 of "12345" by "9" gives "1945" with
// the caret at 2.
std::u32string TNumEdit::WithSelectionReplaced(const std::u32string& text, std::size_t& caret) const {
    std::u32string chars = rtl::utf8::decode(text_);
    const std::size_t start = std::min<std::size_t>(static_cast<std::size_t>(std::max(SelStart, 0)), chars.size());
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(SelLength, 0)), chars.size() - start);
    chars.replace(start, length, text);
    caret = start + text.size();
    return chars;
}

void TNumEdit::ReplaceSelection(const std::string& text) {
    std::size_t caret = 0;
    const std::string changed = rtl::utf8::encode(WithSelectionReplaced(rtl::utf8::decode(text), caret));
    // The caret is set before Change, so a handler already finds it in its new place. An unchanged
    // text raises no Change.
    SelStart = static_cast<int>(caret);
    SelLength = 0;
    if (changed == text_) return;
    text_ = changed;
    Change();
}

void TNumEdit::ToggleSign() {
    const rtl::DecimalNumber value = ExactValue();
    // Zero takes no sign.
    if (value.IsZero()) return;
    std::u32string chars = rtl::utf8::decode(text_);
    if (!value.Negative()) {
        chars.insert(chars.begin(), U'-');
        // The caret moves along with its digit: "12" with the caret at 2 becomes "-12" with the
        // caret at 3.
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
    // Either key gives the decimal separator. ch is a reference, so UserChar goes on with the
    // replaced character.
    if (ch == U',' || ch == U'.') ch = separator;

    const bool accepted = IsDigit(ch) || ch == separator || ch == U'-' || ch == kBackspace || ch == kCtrlC ||
                          ch == kCtrlV || ch == kCtrlX;
    if (!accepted) {
        forms::Beep();
        return false;
    }
    // Nothing may stand before the minus sign.
    if (ch != U'-' && SelLength == 0 && SelStart == 0 && ExactValue().Negative()) {
        forms::Beep();
        return false;
    }
    if (ch == separator && decimals_ == 0) {
        forms::Beep();
        return false;
    }

    // Copying comes before the read-only check because it changes nothing.
    if (ch == kCtrlC) {
        forms::Clipboard().AsText = rtl::utf8::substr(text_, static_cast<std::size_t>(std::max(SelStart, 0)),
                                               static_cast<std::size_t>(std::max(SelLength, 0)));
        return false;
    }
    // In a read-only box the keys that would change the text here are dropped; the rest is left to
    // the base class.
    if (!CanModify()) return ch != kCtrlV && ch != kCtrlX && ch != U'-';
    if (ch == kCtrlX) {
        forms::Clipboard().AsText = rtl::utf8::substr(text_, static_cast<std::size_t>(std::max(SelStart, 0)),
                                               static_cast<std::size_t>(std::max(SelLength, 0)));
        ReplaceSelection("");
        return false;
    }
    if (ch == kCtrlV) {
        // A paste that makes the number longer than the box holds changes
        // nothing: it never reads as some other number.
        const std::string pasted = forms::Clipboard().AsText;
        std::size_t caret = 0;
        if (!Fits(NumberOf(rtl::utf8::encode(WithSelectionReplaced(rtl::utf8::decode(pasted), caret))))) {
            forms::Beep();
            return false;
        }
        ReplaceSelection(pasted);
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
            // A second separator only moves the caret behind the existing one: in "12,34" it goes
            // to 3.
            SelStart = static_cast<int>(separator_at + 1);
            SelLength = 0;
            return false;
        }
        // At most Decimals characters may follow the separator about to be typed.
        const std::size_t keep = caret + static_cast<std::size_t>(decimals_);
        // With 2 decimals and the caret at 1, "12345" is cut to "123", so the separator then makes
        // it "1,23". The selection is shortened to what is left.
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
        // Typing 9 right after the separator of "1,23" with 2 decimals first cuts the text to
        // "1,2" and then gives "1,92".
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
    if (!FilterKey(ch)) return;
    if (IsDigit(ch) && CanModify()) {
        // Tested on the text as it would be after typing, so a digit that replaces a selected one
        // is accepted even in a full box.
        std::size_t caret = 0;
        if (!Fits(NumberOf(rtl::utf8::encode(WithSelectionReplaced(std::u32string(1, ch), caret))))) {
            forms::Beep();  // one digit more than the box holds
            return;
        }
    }
    forms::TCustomEdit::UserChar(ch);
}

void TNumEdit::UserType(const std::string& text) {
    if (!CanModify()) forms::RefuseUserAction(*this, "it is read-only");
    // The first character replaces the old text, and each one passes the same checks as a key
    // press: with a comma as separator "12.5" is entered as "12,5" if the box has decimals.
    SelectAll();
    for (char32_t ch : rtl::utf8::decode(text)) UserChar(ch);
}

}  // namespace formularios
