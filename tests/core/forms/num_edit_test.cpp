// The numeric edit box as a user meets it: what each typed key does, what
// number a text reads as, what the box shows without the focus, and a value
// out of range keeping the focus.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/forms/num_edit.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/exceptions.hpp"

namespace {

using formularios::TNumEdit;
using forms::testing::ScriptedUser;

class NumEditOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        form = forms::Create<forms::TForm>(&forms::Application());
        form->SetCaption("Quantidades");
        num = new TNumEdit(form);
        num->SetName("NumEdit1");
        // Both edits get the form as owner and parent, which is why TearDown frees the form alone.
        num->SetParent(form);
        other = new forms::TEdit(form);
        other->SetName("Edit1");
        other->SetParent(form);
        form->Show();
        other->SetFocus();  // the box starts unfocused
    }
    void TearDown() override { form->Free(); }

    // Focuses the box, then puts text, caret and selection as given.
    void Prepare(const std::string& text, int sel_start, int sel_length = 0) {
        // Focus comes first because entering the box reformats its text and selects all of it; a
        // text or caret set earlier would be lost. A failed ASSERT leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(user.Focus(*num));
        num->SetText(text);
        num->SelStart = sel_start;
        num->SelLength = sel_length;
    }

    ScriptedUser user;
    forms::TForm* form = nullptr;
    TNumEdit* num = nullptr;
    forms::TEdit* other = nullptr;
};

// ---------------------------------------------------------------- key filter

struct KeyCase {
    const char* what;
    const char* text;
    int sel_start;
    int sel_length;
    int decimals;
    const char* typed;
    const char* expected;
    int caret;  // SelStart afterwards
    int beeps;
};

// The table has no name generator, so googletest numbers the cases; this text is what identifies
// one in a failure message.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.what; }

// Adding the parameter interface to the common fixture lets the plain tests and the table share
// one SetUp.
class NumEditKeys : public NumEditOnScreen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeys, TypedCharacterIsFilteredAsTheBoxRequires) {
    const KeyCase& c = GetParam();
    // Decimals are set before the text because changing them rewrites what the box holds, as from
    // "1234,50" to "1234,500" in a test below.
    num->SetDecimals(c.decimals);
    Prepare(c.text, c.sel_start, c.sel_length);
    user.TypeChars(c.typed);
    EXPECT_EQ(num->Text(), c.expected);
    EXPECT_EQ(num->SelStart, c.caret);
    EXPECT_EQ(user.Beeps(), c.beeps);
}

// Decimals beyond the limit are cut from the right: 9 typed at caret 3 of "12,34" gives "12,934",
// kept as "12,93". A comma at caret 1 of "12345" gives "1,2345", kept as "1,23". Minus toggles the
// sign and moves the caret with its digit, from 2 to 3 in "1234", unless the whole text is
// selected, when it replaces it. In the last case the point becomes a comma, 5 and 6 fill the
// decimals, and 7 is refused with the single beep.
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditKeys,
    ::testing::Values(
        KeyCase{"a point types the comma", "12", 2, 0, 2, ".", "12,", 3, 0},
        KeyCase{"a comma types the comma", "12", 2, 0, 2, ",", "12,", 3, 0},
        KeyCase{"a digit at the end of complete decimals beeps", "12,34", 5, 0, 2, "5", "12,34", 5, 1},
        KeyCase{"a digit right after the separator pushes the last decimal out", "12,34", 3, 0, 2, "9", "12,93", 4, 0},
        KeyCase{"a digit before the last decimal replaces it", "12,34", 4, 0, 2, "9", "12,39", 5, 0},
        KeyCase{"a digit in the integer part is typed", "12,34", 1, 0, 2, "7", "172,34", 2, 0},
        KeyCase{"a second separator moves the caret past the first", "12,34", 1, 0, 2, ",", "12,34", 3, 0},
        KeyCase{"a separator inside digits keeps Decimals of them", "12345", 1, 0, 2, ",", "1,23", 2, 0},
        KeyCase{"a separator replacing the whole text is typed", "12,34", 0, 5, 2, ",", ",", 1, 0},
        KeyCase{"no separator with 0 decimals", "12", 2, 0, 0, ",", "12", 2, 1},
        KeyCase{"minus makes a positive value negative", "15", 2, 0, 2, "-", "-15", 3, 0},
        KeyCase{"minus makes a negative value positive", "-15", 3, 0, 2, "-", "15", 2, 0},
        KeyCase{"minus from the middle keeps the caret on its digit", "1234", 2, 0, 2, "-", "-1234", 3, 0},
        KeyCase{"minus leaves zero alone", "0,00", 4, 0, 2, "-", "0,00", 4, 0},
        KeyCase{"minus over the whole text is typed", "15", 0, 2, 2, "-", "-", 1, 0},
        KeyCase{"minus then digits over the whole text", "15", 0, 2, 2, "-8", "-8", 2, 0},
        KeyCase{"nothing before the minus sign", "-15", 0, 0, 2, "3", "-15", 0, 1},
        KeyCase{"a letter beeps", "12", 2, 0, 2, "a", "12", 2, 1},
        KeyCase{"a space beeps", "12", 2, 0, 2, " ", "12", 2, 1},
        KeyCase{"backspace at the end of complete decimals", "12,34", 5, 0, 2, "\b", "12,3", 4, 0},
        KeyCase{"backspace inside complete decimals removes one digit", "12,34", 4, 0, 2, "\b", "12,4", 3, 0},
        KeyCase{"a run of keys builds a number", "", 0, 0, 2, "1234.567", "1234,56", 7, 1}));

TEST_F(NumEditOnScreen, ClipboardKeysCopyCutAndPaste) {
    Prepare("1234,56", 0, 4);
    // Clipboard shortcuts reach the box as control characters, through the same typing path as
    // letters. They must pass the key filter, hence the check for no beeps at the end.
    user.TypeChars("\x03");  // Ctrl+C
    EXPECT_EQ(forms::Clipboard().AsText, "1234");
    EXPECT_EQ(num->Text(), "1234,56");
    user.TypeChars("\x18");  // Ctrl+X
    EXPECT_EQ(num->Text(), ",56");
    // With the caret at 0 and nothing selected, pasting "1234" before ",56" restores the original
    // text.
    num->SelStart = 0;
    num->SelLength = 0;
    user.TypeChars("\x16");  // Ctrl+V
    EXPECT_EQ(num->Text(), "1234,56");
    EXPECT_EQ(user.Beeps(), 0);
}

// ---------------------------------------------------------------- value

struct ValueCase {
    const char* text;
    double value;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << '"' << c.text << '"'; }

class NumEditValue : public NumEditOnScreen, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(NumEditValue, TextReadsAsNumber) {
    num->SetText(GetParam().text);
    EXPECT_DOUBLE_EQ(num->Value(), GetParam().value);
    // Negative zero compares equal to zero, so the comparison above would accept it. Only the sign
    // bit tells them apart, for inputs such as "-0" and "-".
    if (GetParam().value == 0) {
        EXPECT_FALSE(std::signbit(num->Value())) << "no negative zero";
    }
}

// Points are skipped and the first comma marks the decimals; a later comma is ignored, so "12,3,4"
// reads 12.34. Foreign characters are skipped in "R$ 7,25", yet "NumEdit1", the name given to the
// box in SetUp, reads 0 despite its final digit.
INSTANTIATE_TEST_SUITE_P(Table, NumEditValue,
                         ::testing::Values(ValueCase{"", 0}, ValueCase{"1.234,56", 1234.56}, ValueCase{"-0", 0},
                                           ValueCase{"-", 0}, ValueCase{"-1.234,5", -1234.5},
                                           ValueCase{"NumEdit1", 0}, ValueCase{"12,3,4", 12.34},
                                           ValueCase{"R$ 7,25", 7.25}, ValueCase{"12,", 12}));

TEST_F(NumEditOnScreen, NegativeValueReadsNegative) {
    num->SetText("-1.234,56");
    EXPECT_DOUBLE_EQ(num->Value(), -1234.56);
}

TEST_F(NumEditOnScreen, WritingValueShowsPlainNumberWithDecimals) {
    num->SetValue(1234.5);
    EXPECT_EQ(num->Text(), "1234,50");
    num->SetDecimals(3);
    EXPECT_EQ(num->Text(), "1234,500");
    // Dropping to 0 decimals rounds the half upwards: 1234.5 becomes 1235, where rounding half to
    // even would give 1234.
    num->SetDecimals(0);
    EXPECT_EQ(num->Text(), "1235");
    // Rounded to no decimals, -0.004 is zero and must lose its sign.
    num->SetValue(-0.004);
    EXPECT_EQ(num->Text(), "0");
}

TEST_F(NumEditOnScreen, ValueWrittenWhileFocusedIsSelected) {
    ASSERT_TRUE(user.Focus(*num));
    num->SetValue(42);
    EXPECT_EQ(num->SelStart, 0);
    EXPECT_EQ(num->SelLength, 5);  // "42,00"
}

// ---------------------------------------------------------------- display

TEST_F(NumEditOnScreen, UnfocusedBoxShowsThousandsSeparators) {
    // Grouping exists only in DisplayText. The value is shown to two decimals, so .891 appears as
    // ,89.
    num->SetValue(1234567.891);
    EXPECT_EQ(num->DisplayText(), "1.234.567,89");
    num->SetValue(-1234.5);
    EXPECT_EQ(num->DisplayText(), "-1.234,50");
    num->SetShowSeparator(false);
    EXPECT_EQ(num->DisplayText(), "-1234,50");
    EXPECT_EQ(num->DisplayColor(), num->Font.Color);
    num->SetEnabled(false);
    EXPECT_EQ(num->DisplayColor(), forms::clGrayText);
}

TEST_F(NumEditOnScreen, FocusedBoxShowsThePlainNumberAllSelected) {
    // Entering the box turns "1.234,5" into "1234,50": the point goes and the second decimal is
    // filled in, making the seven selected characters. Leaving brings the point back, in the
    // display only.
    num->SetText("1.234,5");  // as pasted or set in code
    ASSERT_TRUE(user.Focus(*num));
    EXPECT_EQ(num->Text(), "1234,50");
    EXPECT_EQ(num->DisplayText(), "1234,50");
    EXPECT_EQ(num->SelStart, 0);
    EXPECT_EQ(num->SelLength, 7);
    user.Focus(*other);
    EXPECT_EQ(num->DisplayText(), "1.234,50");
}

TEST_F(NumEditOnScreen, ClickIntoTheBoxSelectsTheWholeNumber) {
    num->SetValue(7.5);
    user.Click(*num);
    EXPECT_EQ(num->SelStart, 0);
    EXPECT_EQ(num->SelLength, 4);  // "7,50"
    // Because the click selected all of "7,50", the typed digit replaces it instead of being
    // inserted.
    user.TypeChars("3");
    EXPECT_EQ(num->Text(), "3");
}

TEST_F(NumEditOnScreen, WindowIsRightAlignedWithoutScrolling) {
    EXPECT_EQ(num->CreateParams().alignment, forms::taRightJustify);
    EXPECT_FALSE(num->CreateParams().auto_hscroll);
    EXPECT_FALSE(num->CreateParams().auto_vscroll);
    // Alignment is part of the window's creation parameters, so changing it must recreate the
    // window, and exactly once.
    const int before = num->WindowGeneration();
    num->SetAlignment(forms::taCenter);
    EXPECT_EQ(num->CreateParams().alignment, forms::taCenter);
    EXPECT_EQ(num->WindowGeneration(), before + 1);
}

// ---------------------------------------------------------------- range

TEST_F(NumEditOnScreen, OutOfRangeExitKeepsTheFocusAndRaisesOnOutOfRange) {
    num->MinValue = 1;
    num->MaxValue = 10;
    int raised = 0;
    num->OnOutOfRange = [&](forms::TObject* sender) {
        EXPECT_EQ(sender, num);
        ++raised;
    };
    // OnExit counts only exits that succeed; a refused one must raise OnOutOfRange and leave this
    // at 0.
    int exits = 0;
    num->OnExit = [&](forms::TObject*) { ++exits; };
    // Fill also tries to leave the box after typing, so the first refusal has already happened
    // when it returns. Each further attempt raises the event again.
    user.Fill(*num, "0");
    EXPECT_TRUE(num->Focused());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(num->SelLength, static_cast<int>(num->Text().size()));
    EXPECT_FALSE(user.Focus(*other));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(user.Beeps(), 0);

    // The upper limit belongs to the range: 10 is accepted with MaxValue 10, and the focus moves
    // on.
    user.Type(*num, "10");
    EXPECT_TRUE(user.Focus(*other));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(raised, 2);
}

TEST_F(NumEditOnScreen, OutOfRangeWithoutHandlerBeeps) {
    num->MinValue = 1;
    num->MaxValue = 10;
    // With no OnOutOfRange handler a beep takes its place. The focus stays in the box either way.
    user.Fill(*num, "11");
    EXPECT_TRUE(num->Focused());
    EXPECT_EQ(user.Beeps(), 1);
    EXPECT_TRUE(user.Dialogs().empty());
}

TEST_F(NumEditOnScreen, NoRangeWhenBothLimitsAreZero) {
    // Both limits are still 0 here, which switches the check off instead of allowing only zero.
    user.Fill(*num, "-99999");
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(user.Beeps(), 0);
}

// ---------------------------------------------------------------- digits held

TEST_F(NumEditOnScreen, SixteenDigitsTypedLeftAndEnteredAgainReadTheSame) {
    // Sixteen digits are near the limit of a double, so ExactValue is compared as decimal text.
    // Leaving and entering again must not change a digit.
    user.Fill(*num, "12345678901234,56");
    ASSERT_TRUE(user.Focus(*other));
    EXPECT_EQ(num->DisplayText(), "12.345.678.901.234,56");
    ASSERT_TRUE(user.Focus(*num));
    EXPECT_EQ(num->Text(), "12345678901234,56");
    EXPECT_EQ(num->ExactValue().ToString(), "12345678901234.56");
    EXPECT_DOUBLE_EQ(num->Value(), 12345678901234.56);
    num->SetValue(12345678901234.56);
    EXPECT_EQ(num->Text(), "12345678901234,56") << "written from a double too";
}

struct DigitCase {
    const char* what;
    int decimals;
    const char* text;   // in the focused box, all selected unless pasting at the end
    bool paste;         // the input goes through Ctrl+V at the end of the text
    // A std::string, unlike its neighbours, because one case builds its input by repeating a
    // character 400 times.
    std::string input;
    const char* expected;
    int beeps;
};
std::ostream& operator<<(std::ostream& os, const DigitCase& c) { return os << c.what; }

class NumEditDigits : public NumEditOnScreen, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(NumEditDigits, WhatDoesNotFitIsRefusedWithABeepAndChangesNothing) {
    const DigitCase& c = GetParam();
    num->SetDecimals(c.decimals);
    // The caret goes after the last character with nothing selected, for typed and pasted input
    // alike, so the input is appended.
    Prepare(c.text, static_cast<int>(std::string(c.text).size()));
    if (c.paste) {
        forms::Clipboard().AsText = c.input;
        user.TypeChars("\x16");
    } else {
        user.TypeChars(c.input);
    }
    EXPECT_EQ(num->Text(), c.expected);
    EXPECT_EQ(user.Beeps(), c.beeps);
}

// The limit is 20 digits with the decimals reserved: 18 before the comma when Decimals is 2, 20
// when it is 0. A paste is taken or refused as a whole. In the last case ",995" rounds up and
// turns eighteen nines into a 1 with eighteen zeros, a nineteenth integer digit, so nothing is
// pasted.
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditDigits,
    ::testing::Values(
        DigitCase{"eighteen integer digits with two decimals fit", 2, "", false, "123456789012345678,99",
                  "123456789012345678,99", 0},
        DigitCase{"a nineteenth integer digit beeps", 2, "123456789012345678", false, "9", "123456789012345678", 1},
        DigitCase{"twenty digits without decimals fit", 0, "1234567890123456789", false, "0",
                  "12345678901234567890", 0},
        DigitCase{"a 400-digit paste is refused", 2, "12", true, std::string(400, '7'), "12", 1},
        DigitCase{"a paste that fits is taken", 2, "12", true, "345,6", "12345,6", 0},
        DigitCase{"a paste whose rounding needs one more digit is refused", 2, "", true,
                  "999999999999999999,995", "", 1}));

TEST_F(NumEditOnScreen, AValueTheBoxCannotHoldIsRefusedAndTheBoxKeepsItsNumber) {
    num->SetValue(42);
    // From code, a value that does not fit raises an exception where typing would beep. 1e25 needs
    // 26 integer digits. The box must still show 42,00 after both failures.
    EXPECT_THROW(num->SetValue(1e25), rtl::EConvertError);
    EXPECT_THROW(num->SetValue(std::nan("")), rtl::EConvertError);
    EXPECT_EQ(num->Text(), "42,00");
}

}  // namespace
