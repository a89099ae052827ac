#pragma once
// Whether a window shows every text whole: each caption, header, footer and
// value measured with its font's metrics against the room its control gives
// it, and against what lies around it.
//
// A text does not fit when
// - it is wider (or taller) than the part of its control it is drawn in: a
//   label's or a panel's face, a button's face beside its frame or box, an
//   edit's or a combo's field, a tab, a group box's title line, a grid's
//   column header, cell (the rows on screen) or band and footer cell;
// - its control reaches past the edge of a container (the container clips it);
// - it lies under a sibling drawn after it, or over another text, or runs
//   into the text beside it on its line.
// Window tests run it over every window they open (tests/platform/forms_qt).
#include <QFont>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace forms_qt {

// A text a widget draws itself in a part of its face (a panel's caption,
// a band or footer cell of a grid), for the check to measure.
struct DrawnText {
    QString text;
    QRect room;  // where it is drawn, in the widget's coordinates
    QFont font;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// Widgets of the driver that draw texts of their own (not Qt's widgets, whose
// texts the check finds by itself) list them.
class DrawsTexts {
public:
    virtual ~DrawsTexts() = default;
    virtual std::vector<DrawnText> DrawnTexts() const = 0;
};

struct Misfit {
    std::string window;   // the window's title
    std::string control;  // the widget's name, inside its named ancestors ("Panel1/Label3")
    std::string text;
    std::string why;      // "needs 58 px, has 51" ...
    std::string Describe() const;
};

// The texts of window (a top-level widget, shown) that do not fit.
std::vector<Misfit> TextsThatDoNotFit(const QWidget& window);

}  // namespace forms_qt
