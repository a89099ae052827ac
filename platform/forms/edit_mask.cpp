/*
 * Parses an edit mask once into a list of positions, each a literal or a slot with its own rule,
 * and then works on an edit text by walking both side by side. The caller owns the edit text and
 * must keep one character per position: it starts from Empty or Fill, and Type, Backspace and
 * Clear overwrite slots without inserting or erasing. Accept decides what a slot takes, NextSlot
 * steps over literals, and Value turns the edit text back into a plain value.
 */
#include "platform/forms/edit_mask.hpp"

#include <algorithm>

#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms {

namespace {

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

// Latin letters with their accented forms (the screens' languages).
bool IsLetter(char32_t ch) {
    if ((ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z')) return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit in the middle of the
    // accented letters.
    return ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7;
}

char32_t ChangeCase(char32_t ch, bool upper) {
    std::string one = rtl::utf8::encode(ch);
    std::u32string changed = rtl::utf8::decode(upper ? rtl::UpperCase(one) : rtl::LowerCase(one));
    // A slot holds exactly one character, so a case change that yields more than one keeps the
    // original.
    return changed.size() == 1 ? changed.front() : ch;
}

}  // namespace

EditMask::EditMask(std::string_view mask) {
    std::u32string text = rtl::utf8::decode(mask);
    // "mask;save literals;blank": the last two fields are optional, and a
    // ';' escaped with '\' belongs to the mask.
    std::u32string body;
    std::vector<std::u32string> fields;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The backslash stays in body because the second pass needs it to see a literal:
        // "99\;99;0;_" leaves "99\;99" as the mask. Escapes count only before the first separator.
        if (text[i] == U'\\' && i + 1 < text.size() && fields.empty()) {
            body += text[i];
            body += text[++i];
            continue;
        }
        if (text[i] == U';') {
            fields.emplace_back();
            continue;
        }
        if (fields.empty()) body += text[i];
        else fields.back() += text[i];
    }
    // Only the first character of each field counts, and an empty field keeps the default.
    // Anything but '0' saves the literals.
    if (!fields.empty() && !fields[0].empty()) save_literals_ = fields[0][0] != U'0';
    if (fields.size() > 1 && !fields[1].empty()) blank_ = fields[1][0];

    Case casing = Case::Keep;
    for (std::size_t i = 0; i < body.size(); ++i) {
        char32_t ch = body[i];
        Position p;
        switch (ch) {
            // Cases that continue add no position; they only steer the parsing, and a case mark
            // holds for the positions after it until the next one.
            case U'!': continue;
            case U'>': casing = Case::Upper; continue;
            case U'<':
                if (i + 1 < body.size() && body[i + 1] == U'>') {
                    ++i;
                    casing = Case::Keep;
                } else {
                    casing = Case::Lower;
                }
                continue;
            case U'\\':
                // A backslash at the very end of the mask has nothing to escape and becomes a
                // literal itself.
                if (i + 1 < body.size()) ch = body[++i];
                p.literal = ch;
                break;
            case U'0': p.kind = Kind::Digit; p.required = true; break;
            case U'9': p.kind = Kind::DigitOrSpace; break;
            case U'#': p.kind = Kind::DigitSignOrSpace; break;
            case U'L': p.kind = Kind::Letter; p.required = true; break;
            case U'l': p.kind = Kind::Letter; break;
            case U'A': p.kind = Kind::AlphaNumeric; p.required = true; break;
            case U'a': p.kind = Kind::AlphaNumeric; break;
            case U'C': p.kind = Kind::Any; p.required = true; break;
            case U'c': p.kind = Kind::Any; break;
            default: p.literal = ch; break;
        }
        p.casing = casing;
        positions_.push_back(p);
    }
}

// Returning 0 for a refusal is unambiguous, since no kind takes it: even Any starts at 32, which
// also keeps out control characters such as tab. The case is changed only after the character has
// passed the test.
char32_t EditMask::Accept(int pos, char32_t ch) const {
    const Position& p = positions_[static_cast<std::size_t>(pos)];
    bool ok = false;
    switch (p.kind) {
        case Kind::Literal: return 0;
        case Kind::Digit: ok = IsDigit(ch); break;
        case Kind::DigitOrSpace: ok = IsDigit(ch) || ch == U' '; break;
        case Kind::DigitSignOrSpace: ok = IsDigit(ch) || ch == U' ' || ch == U'+' || ch == U'-'; break;
        case Kind::Letter: ok = IsLetter(ch); break;
        case Kind::AlphaNumeric: ok = IsLetter(ch) || IsDigit(ch); break;
        case Kind::Any: ok = ch >= 32; break;
    }
    if (!ok) return 0;
    if (p.casing == Case::Upper) return ChangeCase(ch, true);
    if (p.casing == Case::Lower) return ChangeCase(ch, false);
    return ch;
}

int EditMask::NextSlot(int pos) const {
    while (pos < size() && !IsSlot(pos)) ++pos;
    return pos;
}

std::u32string EditMask::Empty() const {
    std::u32string edit;
    for (const Position& p : positions_) edit += p.kind == Kind::Literal ? p.literal : blank_;
    return edit;
}

std::u32string EditMask::Fill(std::u32string_view text) const {
    std::u32string edit = Empty();
    int pos = 0;
    for (char32_t ch : text) {
        if (pos >= size()) break;
        // A literal typed where the mask has it (here or further on) moves past it.
        int literal_at = -1;
        for (int p = pos; p < size(); ++p)
            if (!IsSlot(p) && positions_[static_cast<std::size_t>(p)].literal == ch) {
                literal_at = p;
                break;
            }
        int slot = NextSlot(pos);
        // A literal is stepped over when it comes before the next slot, or when that slot is
        // missing or refuses the character; otherwise the slot wins. For "1/5/2024" in 99/99/9999,
        // '1' fills position 0, '/' is refused by position 1 and moves to 3, '5' fills 3 and the
        // next '/' moves to 6, giving "1_/5_/2024".
        if (literal_at >= 0 && (slot >= size() || !Accept(slot, ch) || literal_at < slot)) {
            pos = literal_at + 1;
            continue;
        }
        if (slot >= size()) break;
        // A refused character is dropped and pos stays, so the next one tries the same slot.
        if (char32_t taken = Accept(slot, ch)) {
            edit[static_cast<std::size_t>(slot)] = taken;
            pos = slot + 1;
        }
    }
    return edit;
}

std::u32string EditMask::Value(std::u32string_view edit) const {
    bool any = false;
    std::u32string value;
    for (int pos = 0; pos < size() && pos < static_cast<int>(edit.size()); ++pos) {
        char32_t ch = edit[static_cast<std::size_t>(pos)];
        if (!IsSlot(pos)) {
            if (save_literals_) value += ch;
            continue;
        }
        // Blanks are left out, not turned into spaces: "1_/05/2024" gives "1/05/2024" with
        // literals saved and "1052024" without.
        if (ch == blank_) continue;
        any = true;
        value += ch;
    }
    // Without this test an untouched date mask that saves literals would give "//" instead of an
    // empty value.
    return any ? value : std::u32string();
}

// An edit text shorter than the mask counts as unfilled beyond its end. Optional slots such as '9'
// are not checked, so a mask made only of them is complete even when empty.
bool EditMask::Complete(std::u32string_view edit) const {
    for (int pos = 0; pos < size(); ++pos)
        if (positions_[static_cast<std::size_t>(pos)].required &&
            (pos >= static_cast<int>(edit.size()) || edit[static_cast<std::size_t>(pos)] == blank_))
            return false;
    return true;
}

int EditMask::Type(std::u32string& edit, int caret, char32_t ch) const {
    if (caret < 0) caret = 0;
    if (caret < size() && !IsSlot(caret) && positions_[static_cast<std::size_t>(caret)].literal == ch)
        return NextSlot(caret + 1);
    // The caret passed a literal by itself; typing that literal is no error.
    if (caret > 0 && caret <= size() && !IsSlot(caret - 1) &&
        positions_[static_cast<std::size_t>(caret - 1)].literal == ch)
        return caret;
    // With the caret on a literal, any other character goes to the slot behind it: '3' typed at 2
    // in 99/99/9999 lands in position 3. The text is written only after Accept agrees, so -1 means
    // nothing changed.
    int slot = NextSlot(caret);
    if (slot >= size()) return -1;
    char32_t taken = Accept(slot, ch);
    if (!taken) return -1;
    edit[static_cast<std::size_t>(slot)] = taken;
    // The caret also skips the literals that follow: filling position 1 of 99/99/9999 returns 3,
    // and a '/' typed there is then absorbed by the check on the literal just passed.
    return NextSlot(slot + 1);
}

int EditMask::Backspace(std::u32string& edit, int caret) const {
    // From caret 3 in 99/99/9999 the search passes the '/' at 2, blanks position 1 and returns 1.
    // With no slot to the left, the caret stays where it was.
    int pos = std::min(caret, size()) - 1;
    while (pos >= 0 && !IsSlot(pos)) --pos;
    if (pos < 0) return caret;
    edit[static_cast<std::size_t>(pos)] = blank_;
    return pos;
}

void EditMask::Clear(std::u32string& edit, int start, int length) const {
    // A negative start does not shift the end: start -1 with length 3 clears positions 0 and 1.
    for (int pos = std::max(start, 0); pos < start + length && pos < size(); ++pos)
        if (IsSlot(pos)) edit[static_cast<std::size_t>(pos)] = blank_;
}

std::string DateEditMask() {
    const rtl::FormatSettings& settings = rtl::GetFormatSettings();
    std::string mask = "!";
    for (char c : settings.ShortDateFormat) {
        char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == 'd' || lower == 'm' || lower == 'y') mask += '9';
        else if (c == '/') mask += settings.DateSeparator;
        else {
            // The escape keeps a character of the format from being read as a mask character;
            // "dd.mm.yyyy" gives "!99\.99\.9999;1;_".
            mask += '\\';
            mask += c;
        }
    }
    return mask + ";1;_";
}

}  // namespace forms
