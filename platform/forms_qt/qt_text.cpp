/*
 * Translates the kit's values into Qt's: captions, colours, fonts, alignments and key presses. The
 * functions keep no state and depend only on their arguments and the font helpers of faces.hpp.
 * Colours also need the caller's palette, because the kit's system colours have no fixed value.
 * Keys are split into a key code, a shift state and a typed character, each worked out separately.
 */
#include "platform/forms_qt/qt_text.hpp"

#include <QKeyEvent>

#include "platform/forms_qt/faces.hpp"

namespace forms_qt {

QString PlainCaption(const std::string& caption) { return Q(forms::StripAccelerator(caption)); }

QColor ToQColor(forms::TColor color, const QPalette& palette) {
    // Tested before the system colours and the channel split. The result is an invalid QColor,
    // which callers can tell from a real colour with isValid().
    if (color == forms::clNone || color == forms::clDefault) return {};
    if ((color & forms::clSystemColor) == forms::clSystemColor) {
        // The low byte is the index of the system colour, so the constants are masked the same way
        // to match. An index not listed gets the window background.
        switch (color & 0xFF) {
            case forms::clWindow & 0xFF: return palette.color(QPalette::Base);
            case forms::clWindowText & 0xFF: return palette.color(QPalette::Text);
            case forms::clBtnFace & 0xFF: return palette.color(QPalette::Button);
            case forms::clBtnText & 0xFF: return palette.color(QPalette::ButtonText);
            case forms::clHighlight & 0xFF: return palette.color(QPalette::Highlight);
            case forms::clHighlightText & 0xFF: return palette.color(QPalette::HighlightedText);
            case forms::clGrayText & 0xFF: return palette.color(QPalette::Disabled, QPalette::Text);
            case forms::clInfoBk & 0xFF: return palette.color(QPalette::ToolTipBase);
            case forms::clActiveCaption & 0xFF: return palette.color(QPalette::Highlight);
            default: return palette.color(QPalette::Window);
        }
    }
    // Red sits in the low byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont ToQFont(const forms::TFont& font) {
    QFont q(FamilyFor(font.Name));
    // Only where a mapped file is missing does the machine choose; then at
    // least a fixed-pitch face for a fixed-pitch name.
    q.setStyleHint(FixedPitchFace(font.Name) ? QFont::TypeWriter : QFont::SansSerif);
    // A size of zero or less falls back to that of a default TFont, as Qt refuses a pixel size
    // that is not positive.
    q.setPixelSize(PixelSizeFor(font.Size > 0 ? font.Size : forms::TFont{}.Size));
    q.setBold(font.Style.contains(forms::fsBold));
    q.setItalic(font.Style.contains(forms::fsItalic));
    q.setUnderline(font.Style.contains(forms::fsUnderline));
    q.setStrikeOut(font.Style.contains(forms::fsStrikeOut));
    return q;
}

QFont DefaultFont() { return ToQFont(forms::TFont{}); }

// The kit's value is only horizontal; vertical centring is added in each case.
Qt::Alignment ToQAlignment(forms::TAlignment alignment) {
    switch (alignment) {
        case forms::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case forms::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        case forms::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A key without a case below can still type: a comma leaves the key code as KitKey starts it and
// sets only the character.
KitKey ToKitKey(const QKeyEvent& event) {
    KitKey k;
    Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier) k.shift += forms::ssShift;
    if (mods & Qt::ControlModifier) k.shift += forms::ssCtrl;
    if (mods & Qt::AltModifier) k.shift += forms::ssAlt;
    int key = event.key();
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        // Returns early, with the shift state filled in but neither key nor character.
        case Qt::Key_CapsLock: k.modifier_only = true; return k;
        case Qt::Key_Backspace: k.key = forms::VK_BACK; break;
        // Qt reports Shift+Tab as a key of its own; here it becomes Tab with shift again.
        case Qt::Key_Backtab:
            k.key = forms::VK_TAB;
            k.shift += forms::ssShift;
            break;
        case Qt::Key_Tab: k.key = forms::VK_TAB; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: k.key = forms::VK_RETURN; break;
        case Qt::Key_Escape: k.key = forms::VK_ESCAPE; break;
        case Qt::Key_Space: k.key = forms::VK_SPACE; break;
        case Qt::Key_PageUp: k.key = forms::VK_PRIOR; break;
        case Qt::Key_PageDown: k.key = forms::VK_NEXT; break;
        case Qt::Key_End: k.key = forms::VK_END; break;
        case Qt::Key_Home: k.key = forms::VK_HOME; break;
        case Qt::Key_Left: k.key = forms::VK_LEFT; break;
        case Qt::Key_Up: k.key = forms::VK_UP; break;
        case Qt::Key_Right: k.key = forms::VK_RIGHT; break;
        case Qt::Key_Down: k.key = forms::VK_DOWN; break;
        case Qt::Key_Insert: k.key = forms::VK_INSERT; break;
        case Qt::Key_Delete: k.key = forms::VK_DELETE; break;
        default:
            // Both ranges run in sequence, so F3 is VK_F1 + 2.
            if (key >= Qt::Key_F1 && key <= Qt::Key_F12) k.key = static_cast<forms::Word>(forms::VK_F1 + (key - Qt::Key_F1));
            else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
                k.key = static_cast<forms::Word>(key);  // the same codes
            break;
    }
    // The character typed: control characters only for the keys that type
    // them in the kit (Enter, Tab, Esc, backspace); none with Ctrl or Alt.
    if (!(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // Whole code points, so a character outside the basic plane is not cut into surrogate
        // halves. Only the first one is kept.
        QList<uint> chars = event.text().toUcs4();
        char32_t ch = chars.isEmpty() ? 0 : static_cast<char32_t>(chars.front());
        // Keeps the case of what was typed: "a" gives the character 97 with the key code 65. The
        // bound and the 127 test hold back control codes, including the one Delete may carry.
        if (ch >= 32 && ch != 127) k.ch = ch;
        else if (k.key == forms::VK_RETURN) k.ch = U'\r';
        else if (k.key == forms::VK_TAB) k.ch = U'\t';
        else if (k.key == forms::VK_ESCAPE) k.ch = 27;
        else if (k.key == forms::VK_BACK) k.ch = 8;
    }
    return k;
}

}  // namespace forms_qt
