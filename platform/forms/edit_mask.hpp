#pragma once
// Edit masks of masked edits and date edits, written as the screens write
// them: "99.999.999/9999-99;0;_" is the mask, whether the literals belong to
// the value (1) or not (0), and the blank shown in an empty position.
//
// Mask characters: 0 digit (required), 9 digit or space, # digit, sign or
// space, L letter (required), l letter, A letter or digit (required), a
// letter or digit, C any character (required), c any character; > upper
// case from here, < lower case, <> neither; \ takes the next character as a
// literal; ! (blanks lead) is accepted and changes nothing here. Every other
// character is a literal.
//
// A masked edit keeps its edit text: one character per mask position, the
// literals in place and the blank in every position nobody filled.
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(std::string_view mask);

    bool empty() const { return positions_.empty(); }
    int size() const { return static_cast<int>(positions_.size()); }
    bool save_literals() const { return save_literals_; }
    char32_t blank() const { return blank_; }

    // The edit text of an empty edit: literals and blanks.
    std::u32string Empty() const;
    // Fills an empty edit text with the characters of text, in order: a
    // character goes into the next position that takes it; one equal to a
    // literal ahead moves past that literal (so "1/5/2024" fits 99/99/9999);
    // characters no position takes are dropped.
    std::u32string Fill(std::u32string_view text) const;
    // The value of an edit text: the filled positions, with the literals
    // when the mask saves them; "" when no position is filled.
    std::u32string Value(std::u32string_view edit) const;
    // Whether every required position is filled.
    bool Complete(std::u32string_view edit) const;

    // The user types ch with the caret at caret: returns the caret after it,
    // or -1 when no position takes the character (the edit is unchanged).
    int Type(std::u32string& edit, int caret, char32_t ch) const;
    // Backspace with the caret at caret: empties the position before it
    // (skipping literals); returns the new caret.
    int Backspace(std::u32string& edit, int caret) const;
    // Empties the positions of [start, start + length).
    void Clear(std::u32string& edit, int start, int length) const;

private:
    enum class Kind { Literal, Digit, DigitOrSpace, DigitSignOrSpace, Letter, AlphaNumeric, Any };
    enum class Case { Keep, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case casing = Case::Keep;
        char32_t literal = 0;
    };
    // The character as position pos takes it, 0 when refused.
    char32_t Accept(int pos, char32_t ch) const;
    bool IsSlot(int pos) const { return positions_[static_cast<std::size_t>(pos)].kind != Kind::Literal; }
    int NextSlot(int pos) const;  // first slot at or after pos; size() when none

    std::vector<Position> positions_;
    bool save_literals_ = true;
    char32_t blank_ = U'_';
};

// The mask of a date edit in the short date format ("dd/mm/yyyy" gives
// "!99/99/9999;1;_").
std::string DateEditMask();

}  // namespace forms
