/*
 * Translates shortcuts, keys, captions and dialog values to and from their text or character form.
 * The functions keep no state and share one constant key table, which is searched by name when a
 * shortcut is read and by key when it is written. A shortcut is a single number with the key in
 * its low 8 bits and the modifiers as flags beside it. Input that is not recognised gives 0 or a
 * fallback text, so callers have to test for 0.
 */
#include "platform/forms/types.hpp"

#include <array>
#include <utility>

#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms {

namespace {

// Order matters: ShortCutToText writes the first name it finds for a key, so the four entries of
// the last row are aliases for reading only. "Del" and "Delete" both give VK_DELETE, which is
// written as "Del".
const std::array<std::pair<Word, const char*>, 19> kKeyNames{{
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},   {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
    {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"}, {VK_ESCAPE, "Escape"}, {VK_RETURN, "Return"},
}};

Word KeyOfName(const std::string& name) {
    for (const auto& [key, text] : kKeyNames)
        if (rtl::SameText(name, text)) return key;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Letter and digit keys have their upper-case ASCII code as key code, so no table is
        // needed.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Word>(c);
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') return 0;
            n = n * 10 + (name[i] - '0');
        }
        // "F5" gives n = 5 and so VK_F1 + 4; "F0" and "F13" fall through to 0. A lone "F" was
        // already taken as the letter above.
        if (n >= 1 && n <= 12) return static_cast<Word>(VK_F1 + n - 1);
    }
    return 0;
}

}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    // The mask keeps a large key code from spilling into the modifier bits.
    TShortCut result = key & 0xFF;
    if (shift.contains(ssShift)) result |= scShift;
    if (shift.contains(ssCtrl)) result |= scCtrl;
    if (shift.contains(ssAlt)) result |= scAlt;
    return result;
}

TShortCut TextToShortCut(const std::string& text) {
    TShortCut modifiers = 0;
    std::string rest = text;
    for (;;) {
        auto plus = rest.find('+');
        // A plus sign at the very end is no separator. "Ctrl++" leaves "+" as the key name, which
        // KeyOfName does not know, so the result is 0.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        std::string mod = rest.substr(0, plus);
        if (rtl::SameText(mod, "Ctrl")) modifiers |= scCtrl;
        else if (rtl::SameText(mod, "Shift")) modifiers |= scShift;
        else if (rtl::SameText(mod, "Alt")) modifiers |= scAlt;
        else return 0;
        rest = rest.substr(plus + 1);
    }
    Word key = KeyOfName(rest);
    // Modifiers without a known key give 0 and not the bare flags: "Ctrl" alone is no shortcut.
    return key ? static_cast<TShortCut>(key | modifiers) : 0;
}

std::string ShortCutToText(TShortCut shortcut) {
    if (shortcut == 0) return "";
    std::string text;
    // The order is fixed, so "Ctrl+Shift+S" comes back as "Shift+Ctrl+S", which reads as the same
    // value.
    if (shortcut & scShift) text += "Shift+";
    if (shortcut & scCtrl) text += "Ctrl+";
    if (shortcut & scAlt) text += "Alt+";
    Word key = shortcut & 0xFF;
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return text + name;
    if (key >= VK_F1 && key <= VK_F12) return text + "F" + std::to_string(key - VK_F1 + 1);
    return text + std::string(1, static_cast<char>(key));
}

char32_t CharOfKey(Word key, TShiftState shift) {
    // Zero means that the key produces no character, as for a letter held with Ctrl or Alt.
    if (shift.contains(ssCtrl) || shift.contains(ssAlt)) return 0;
    switch (key) {
        case VK_RETURN: return U'\r';
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return U'\t';
        case VK_SPACE: return U' ';
        default: break;
    }
    if (key >= '0' && key <= '9') return key;
    // Key codes are upper case, so without Shift the letter is moved down: 65 - 65 + 97 gives "a".
    if (key >= 'A' && key <= 'Z') return shift.contains(ssShift) ? key : key - 'A' + 'a';
    return 0;
}

char32_t AcceleratorOf(const std::string& caption) {
    std::u32string chars = rtl::utf8::decode(caption);
    // Stopping one short leaves a trailing "&" without an accelerator, and writing it as i + 1
    // keeps an empty caption from wrapping below zero. In "A && &B" the doubled sign is skipped as
    // a pair and the result is "b".
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        if (chars[i] != U'&') continue;
        if (chars[i + 1] == U'&') {
            ++i;
            continue;
        }
        // LowerCase works on encoded strings, so the one character goes through UTF-8 and back.
        std::u32string one(1, chars[i + 1]);
        std::u32string lower = rtl::utf8::decode(rtl::LowerCase(rtl::utf8::encode(one)));
        return lower.empty() ? chars[i + 1] : lower.front();
    }
    return 0;
}

std::string StripAccelerator(const std::string& caption) {
    std::string shown;
    // Going byte by byte is enough here, as the byte for "&" does not occur inside a longer UTF-8
    // sequence. "A && &B" becomes "A & B", and a lone "&" at the end is dropped.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 == caption.size()) break;
            ++i;  // "&x" shows x, "&&" shows one "&"
        }
        shown += caption[i];
    }
    return shown;
}

std::string ModalResultName(TModalResult result) {
    static const char* names[] = {"mrNone", "mrOk",  "mrCancel", "mrAbort",    "mrRetry",   "mrIgnore",
                                  "mrYes",  "mrNo",  "mrAll",    "mrNoToAll", "mrYesToAll"};
    // The names are indexed by value, so their order must follow the constants from 0 to 10. Other
    // results show their number: 42 gives "mr42".
    if (result >= 0 && result <= 10) return names[result];
    return "mr" + std::to_string(result);
}

TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbOK: return mrOk;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        case mbAll: return mrAll;
        case mbNoToAll: return mrNoToAll;
        case mbYesToAll: return mrYesToAll;
        // Help has no modal result of its own, so mrNone stands for it.
        case mbHelp: return mrNone;
    }
    return mrNone;
}

std::string MsgDlgTypeName(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "warning";
        case mtError: return "error";
        case mtInformation: return "information";
        case mtConfirmation: return "confirmation";
        case mtCustom: return "custom";
    }
    return "?";
}

std::string ButtonsText(TMsgDlgButtons buttons) {
    // The order of this table, not that of the set, decides the text, so the same buttons read the
    // same each time. An empty set gives an empty text.
    static const std::pair<TMsgDlgBtn, const char*> names[] = {
        {mbYes, "Yes"},     {mbNo, "No"},     {mbOK, "OK"},         {mbCancel, "Cancel"},
        {mbAbort, "Abort"}, {mbRetry, "Retry"}, {mbIgnore, "Ignore"}, {mbAll, "All"},
        {mbNoToAll, "NoToAll"}, {mbYesToAll, "YesToAll"}, {mbHelp, "Help"}};
    std::string text;
    for (const auto& [button, name] : names) {
        if (!buttons.contains(button)) continue;
        if (!text.empty()) text += "/";
        text += name;
    }
    return text;
}

}  // namespace forms
