#pragma once
// TNumEdit: the edit box for numbers with a fixed number of decimal places.
//
// While focused it holds the plain number and filters every typed character
// so only a well-formed number can be entered; unfocused it shows the number
// formatted with thousands separators. Leaving it with a value outside
// MinValue..MaxValue is refused: the focus stays in the box. The number is
// held as its digits, up to kMaxDigits of them: a key or a paste that would
// make it longer is refused with a beep and changes nothing.
#include <cstddef>
#include <string>

#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/decimal_number.hpp"

namespace formularios {

class TNumEdit : public forms::TCustomEdit {
    FORMS_CLASS(TNumEdit, forms::TCustomEdit)
public:
    explicit TNumEdit(forms::TComponent* owner);

    // The most significant digits the box holds, decimals included.
    static constexpr int kMaxDigits = 20;

    // Reading parses the text: every digit and the first decimal separator,
    // negative when the text starts with "-"; "" and the control's own name
    // (how a zero looks in the designer) read 0. Writing shows the value with
    // Decimals places, without thousands separators; a value that does not
    // fit in kMaxDigits digits raises EConvertError and leaves the box as it
    // was.
    double Value() const;
    void SetValue(double value);
    // The same reading with every digit kept: the box holds its number as
    // typed, never through a double.
    rtl::DecimalNumber ExactValue() const;

    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);

    forms::TAlignment Alignment() const { return alignment_; }
    forms::TAlignment TextAlignment() const override { return alignment_; }
    void SetAlignment(forms::TAlignment alignment);

    bool ShowSeparator() const { return show_separator_; }
    void SetShowSeparator(bool value);

    // Both 0: no range.
    double MaxValue = 0;
    double MinValue = 0;
    // Runs when the focus tries to leave with a value out of range (a beep
    // when none is set); the focus stays either way.
    forms::TNotifyEvent OnOutOfRange;

    // How the edit window is made: the alignment's style and no automatic
    // scrolling, so a long number never scrolls past the box's width.
    struct WindowStyle {
        forms::TAlignment alignment;
        bool auto_hscroll;
        bool auto_vscroll;
    };
    WindowStyle CreateParams() const { return {alignment_, false, false}; }
    // How many times the window was made (alignment changes remake it).
    int WindowGeneration() const { return window_generation_; }

    // What the box shows: the text while focused, otherwise the formatted
    // value drawn by the control itself, in its font colour (grey when
    // disabled).
    std::string DisplayText() const override;
    forms::TColor DisplayColor() const;
    // Paint requests since creation (value and separator changes, exits).
    int PaintCount() const { return paint_count_; }

    bool InRange() const;

    // ---- the user's side ----
    void UserChar(char32_t ch) override;
    // Typing goes through the key filter character by character, over the
    // whole text selected.
    void UserType(const std::string& text) override;
    void DoEnter() override;
    void DoExit() override;

private:
    std::string Formatted(const rtl::DecimalNumber& value) const;
    // Whether the number, taken to Decimals places, fits in kMaxDigits.
    bool Fits(const rtl::DecimalNumber& value) const;
    void ShowNumber(const rtl::DecimalNumber& value);
    // The text as it would read with the selection replaced by text.
    std::u32string WithSelectionReplaced(const std::u32string& text, std::size_t& caret) const;
    rtl::DecimalNumber NumberOf(const std::string& text) const;
    void Invalidate() { ++paint_count_; }
    bool AllSelected() const;
    bool FilterKey(char32_t& ch);
    void ToggleSign();
    void ReplaceSelection(const std::string& text);

    forms::TAlignment alignment_ = forms::taRightJustify;
    int decimals_ = 2;
    bool show_separator_ = true;
    int window_generation_ = 1;
    int paint_count_ = 0;
};

}  // namespace formularios
