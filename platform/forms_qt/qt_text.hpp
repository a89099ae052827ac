#pragma once
// The small translations between the form kit's values and Qt's: texts
// (UTF-8 both ways), captions with their accelerators, colours (the kit's
// 0x00BBGGRR and its system colours), fonts, alignments and keys.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string>

#include "platform/forms/types.hpp"

class QKeyEvent;

namespace forms_qt {

inline QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// A caption for a Qt button or menu: the kit's "&" marks are Qt's too.
inline QString Caption(const std::string& caption) { return Q(caption); }
// A caption for a widget that draws no accelerator (a plain label).
QString PlainCaption(const std::string& caption);

// The colour a kit colour stands for; system colours are read from palette.
// clNone and clDefault give an invalid colour (keep the widget's own).
QColor ToQColor(forms::TColor color, const QPalette& palette);

// The font a kit font asks for: the family its face maps to (faces.hpp),
// its size in pixels as the screens were drawn, its styles.
QFont ToQFont(const forms::TFont& font);
// The font of a control that sets none (the kit's default font); the
// driver makes it the application's while it runs.
QFont DefaultFont();

Qt::Alignment ToQAlignment(forms::TAlignment alignment);

// A key as the kit sees it: the virtual key (0 for a key the kit has no
// code for), the shift state and the character it types (0 for none).
struct KitKey {
    forms::Word key = 0;
    forms::TShiftState shift;
    char32_t ch = 0;
    bool modifier_only = false;  // Shift, Ctrl or Alt pressed alone
};
KitKey ToKitKey(const QKeyEvent& event);

}  // namespace forms_qt
