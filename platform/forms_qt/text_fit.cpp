/*
 * Finds text in a shown window that its control is too small for, that a container cuts off, or
 * that collides with a sibling. A walk over the visible widget tree measures each widget's text
 * against the room its control leaves for it, then tests each named control against its
 * containers, and last compares siblings with one another. Those place tests share one notion of a
 * control's face, the rectangle that must stay readable, moved into the coordinates of whatever it
 * is compared with. Findings gather in one list in the order of the walk. Hidden widgets are
 * skipped, so the window must be visible and laid out beforehand, or the list comes back empty.
 */
#include "platform/forms_qt/text_fit.hpp"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <algorithm>

#include "platform/forms_qt/qt_text.hpp"

namespace forms_qt {

// Gives one line such as: Orders: panel/total "1.250,00" needs 52 px, has 40.
std::string Misfit::Describe() const { return window + ": " + control + " \"" + text + "\" " + why; }

namespace {

// Texts on one line closer than this run into each other ("Vencimento17/01").
constexpr int kMinGap = 2;

// A caption as drawn: "&&" is one "&", a single "&" marks the accelerator.
QString WithoutMnemonic(const QString& caption) {
    // An "&" with a character after it is dropped and that character is copied unexamined, so
    // "&Save" gives "Save" and "A&&B" gives "A&B". An "&" at the very end has nothing to mark and
    // is kept.
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

// Rich text is reduced to its plain characters first, since tags take no room on screen:
// "<b>Total</b>" is measured as "Total". AutoText labels go through Qt's own guess at whether the
// text is rich.
QString LabelText(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

// A widget the driver made for a control (it carries the control's name);
// Qt's own inner parts are placed by Qt and are not judged by place.
bool IsControl(const QWidget& w) {
    return !w.objectName().isEmpty() && !w.objectName().startsWith(QLatin1String("qt_"));
}

// Joins the names of the controls from the window down to the widget, as in "panel/grid". The
// window's own name is left out, and Qt's inner parts in between are skipped.
std::string PathOf(const QWidget& w, const QWidget& window) {
    QStringList parts;
    for (const QWidget* p = &w; p && p != &window; p = p->parentWidget())
        if (IsControl(*p)) parts.prepend(p->objectName());
    // A widget that is not a named control ends the path with its class name, so the header of
    // "grid" reads "panel/grid/QHeaderView" and is not mistaken for the grid itself. The window
    // passed as its own widget also gets its class name.
    if (parts.isEmpty() || !IsControl(w)) parts << QString::fromLatin1(w.metaObject()->className());
    return S(parts.join('/'));
}

// The optional part follows the unit: "needs 20 px of height, has 16".
std::string Pixels(int needed, int room, const char* what = "") {
    return "needs " + std::to_string(needed) + " px" + what + ", has " + std::to_string(room);
}

// Holds a reference to the window, which must outlive the checker. Made for a single run, because
// Run moves the findings out.
class Checker {
public:
    explicit Checker(const QWidget& window) : window_(window) {}

    std::vector<Misfit> Run() {
        Walk(window_);
        return std::move(found_);
    }

private:
    // What of a control must be seen, in its own coordinates: a label's or a
    // container's caption, a box's text beside its indicator, the whole of a
    // control that shows or takes a value. Empty when it shows no text.
    QRect Face(const QWidget& w) const {
        if (auto* label = qobject_cast<const QLabel*>(&w)) {
            const QString text = LabelText(*label);
            if (text.trimmed().isEmpty()) return {};
            if (label->wordWrap()) return label->contentsRect();
            // QFontMetrics::size honours line breaks: the width is that of the longest line and
            // the height covers all lines.
            const QSize need = QFontMetrics(label->font()).size(0, text);
            // The rectangle has the size of the text, not of the label. Text wider than the label
            // therefore yields a face that sticks out of it, on the side the alignment leaves
            // free, and the place tests see the overflow where it would be.
            return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), need, label->contentsRect());
        }
        if (auto* box = qobject_cast<const QGroupBox*>(&w)) {
            if (box->title().isEmpty()) return {};
            const QFontMetrics fm(box->font());
            return {8, 0, fm.horizontalAdvance(box->title() + ' '), fm.height()};
        }
        if (auto* check = qobject_cast<const QCheckBox*>(&w)) return BoxFace(*check, QStyle::SE_CheckBoxContents);
        if (auto* radio = qobject_cast<const QRadioButton*>(&w)) return BoxFace(*radio, QStyle::SE_RadioButtonContents);
        if (auto* drawn = dynamic_cast<const DrawsTexts*>(&w)) {
            QRect face;
            // United with an empty rectangle, a text's rectangle stays as it is, so no texts at
            // all leave an empty face, which the place tests skip.
            for (const DrawnText& t : drawn->DrawnTexts()) face |= TextRect(t);
            return face;
        }
        // A control that shows or takes a value is seen whole; a bare frame
        // (a divider, a bevel, a container) shows no text of its own.
        if (qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
            qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
            qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabBar*>(&w) ||
            !w.findChildren<QAbstractScrollArea*>(Qt::FindDirectChildrenOnly).isEmpty())
            return w.rect();
        return {};
    }
    // Runs from the left edge over the indicator to the end of the text, at full height. With
    // contents starting at 20 and a text of 50 px the face is 70 wide, even in a control of 200,
    // so the blank rest may be overlapped without a finding.
    QRect BoxFace(const QAbstractButton& b, QStyle::SubElement contents) const {
        QStyleOptionButton option;
        option.initFrom(&b);
        option.text = b.text();
        const QRect room = b.style()->subElementRect(contents, &option, &b);
        const int text = QFontMetrics(b.font()).horizontalAdvance(WithoutMnemonic(b.text()));
        return {0, 0, room.left() + text, b.height()};
    }
    static QRect TextRect(const DrawnText& t) {
        const QSize need = QFontMetrics(t.font).size(0, t.text);
        return QStyle::alignedRect(Qt::LeftToRight, t.alignment, need, t.room);
    }
    // What a control paints over what lies under it: a label without a
    // background of its own only its text.
    QRect Cover(const QWidget& w) const {
        // An empty label covers nothing, as its face is empty. Any other widget counts with its
        // full rectangle, also where it shows no text.
        if (qobject_cast<const QLabel*>(&w) && !w.autoFillBackground()) return Face(w);
        return w.rect();
    }

    void Add(const QWidget& w, const QString& text, std::string why) {
        // The values are given by position, so their order must match the members of Misfit.
        found_.push_back({S(window_.windowTitle()), PathOf(w, window_), S(text), std::move(why)});
    }
    // Text that fills the room exactly still fits; only a larger need is reported.
    void Wide(const QWidget& w, const QString& text, int needed, int room) {
        if (needed > room) Add(w, text, Pixels(needed, room));
    }
    void High(const QWidget& w, const QString& text, int needed, int room) {
        if (needed > room) Add(w, text, Pixels(needed, room, " of height"));
    }

    // Handles the children of one parent, descending into each before comparing them as siblings.
    // The parent itself is not measured, so the window's own face is never judged.
    void Walk(const QWidget& parent) {
        std::vector<const QWidget*> shown;
        for (QObject* child : parent.children()) {
            auto* w = qobject_cast<const QWidget*>(child);
            // Child windows such as dialogs are placed on the screen and not inside this parent,
            // so they are left out along with hidden widgets.
            if (!w || w->isWindow() || !w->isVisible()) continue;
            shown.push_back(w);
            Measure(*w);
            // Measuring applies to unnamed inner widgets too, which is how the line edit inside a
            // spin box or an editable combo box gets checked; only the place tests need a named
            // control.
            if (IsControl(*w)) Placed(*w);
            // Table reads header and cells through the model and reports them itself, so the walk
            // does not enter a table view.
            if (!qobject_cast<const QTableView*>(w)) Walk(*w);
        }
        Neighbours(shown);
    }

    // ---- each text against its control
    void Measure(const QWidget& w) {
        if (auto* label = qobject_cast<const QLabel*>(&w)) return Label(*label);
        if (auto* box = qobject_cast<const QGroupBox*>(&w)) return GroupBox(*box);
        if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return Button(*button);
        if (auto* edit = qobject_cast<const QLineEdit*>(&w)) return Edit(*edit);
        if (auto* combo = qobject_cast<const QComboBox*>(&w)) return Combo(*combo);
        if (auto* tabs = qobject_cast<const QTabBar*>(&w)) return Tabs(*tabs);
        if (auto* table = qobject_cast<const QTableView*>(&w)) return Table(*table);
        if (auto* drawn = dynamic_cast<const DrawsTexts*>(&w))
            for (const DrawnText& t : drawn->DrawnTexts()) {
                const QSize need = QFontMetrics(t.font).size(0, t.text);
                Wide(w, t.text, need.width(), t.room.width());
                High(w, t.text, need.height(), t.room.height());
            }
    }

    void Label(const QLabel& label) {
        const QString text = LabelText(label);
        if (text.trimmed().isEmpty()) return;
        const QRect room = label.contentsRect().marginsRemoved(QMargins(label.margin(), label.margin(), label.margin(),
                                                                        label.margin()));
        // Wrapped text adapts to the width, so what can run short is the height it needs at the
        // present width.
        if (label.wordWrap()) return High(label, text, label.heightForWidth(label.width()), label.height());
        const QSize need = QFontMetrics(label.font()).size(0, text);
        Wide(label, text, need.width(), room.width());
        High(label, text, need.height(), room.height());
    }

    void GroupBox(const QGroupBox& box) {
        if (box.title().isEmpty()) return;
        const QString title = box.title();
        // The title starts 8 px in and the frame keeps as much on the right.
        Wide(box, title, QFontMetrics(box.font()).horizontalAdvance(title + ' ') + 16, box.width());
    }

    void Button(const QAbstractButton& button) {
        const QString text = WithoutMnemonic(button.text());
        if (text.isEmpty()) return;
        const QFontMetrics fm(button.font());
        QStyleOptionButton option;
        // The style computes the contents from the option's rectangle and state, which initFrom
        // copies from the button; without it the room would be empty.
        option.initFrom(&button);
        option.text = button.text();
        QRect room;
        if (qobject_cast<const QCheckBox*>(&button))
            room = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
        else if (qobject_cast<const QRadioButton*>(&button))
            room = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
        else if (qobject_cast<const QPushButton*>(&button))
            room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        else {
            // Other buttons, tool buttons among them, are taken to have all the space inside the
            // frame.
            const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
            room = button.rect().adjusted(frame, frame, -frame, -frame);
        }
        Wide(button, text, fm.horizontalAdvance(text), room.width());
        High(button, text, fm.height(), room.height());
    }

    void Edit(const QLineEdit& edit) {
        // The text as displayed, so a password field is measured by its mask characters and not by
        // its content.
        const QString text = edit.displayText();
        if (text.isEmpty()) return;
        // Qt's line edit: its frame, its text margins and 2 px each side.
        const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
        const QMargins margins = edit.textMargins();
        // A width of 100 with a 1 px frame and no margins leaves 100 - 2 - 4 = 94 px.
        const int room = edit.width() - 2 * frame - margins.left() - margins.right() - 4;
        const QFontMetrics fm(edit.font());
        Wide(edit, text, fm.horizontalAdvance(text), room);
        High(edit, text, fm.height(), edit.height() - 2 * frame - margins.top() - margins.bottom());
    }

    // Only the current choice is measured, and only its width; the other entries of the list are
    // not looked at.
    void Combo(const QComboBox& combo) {
        if (combo.isEditable()) return;  // its line edit is measured
        const QString text = combo.currentText();
        if (text.isEmpty()) return;
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = false;
        option.frame = combo.hasFrame();
        option.currentText = text;
        const QRect field =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        // The label is drawn a pixel in from each side of the field.
        Wide(combo, text, QFontMetrics(combo.font()).horizontalAdvance(text) + 2, field.width());
    }

    void Tabs(const QTabBar& tabs) {
        const QFontMetrics fm(tabs.font());
        const int space = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
        for (int i = 0; i < tabs.count(); ++i) {
            if (!tabs.isTabVisible(i)) continue;
            const QString text = WithoutMnemonic(tabs.tabText(i));
            const QRect r = tabs.tabRect(i);
            // QRect::right() is the last pixel inside, so a tab at 150 with width 50 ends at 199
            // and still fits a bar of 200. A tab past either edge gets this finding alone, without
            // a width check.
            if (r.left() < 0 || r.right() >= tabs.width()) Add(tabs, text, "is a tab out of sight");
            else Wide(tabs, text, fm.horizontalAdvance(text) + space, r.width());
        }
    }

    void Table(const QTableView& table) {
        const QAbstractItemModel* model = table.model();
        if (!model) return;
        QStyle* style = table.style();
        const QHeaderView* header = table.horizontalHeader();
        if (header->isVisible()) {
            const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const QFontMetrics fm(header->font());
            for (int c = 0; c < model->columnCount(); ++c) {
                if (header->isSectionHidden(c)) continue;
                const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                if (!text.isEmpty())
                    Wide(*header, text, fm.horizontalAdvance(text) + 2 * margin, header->sectionSize(c));
            }
        }
        // The rows on screen, every column: Qt's item text keeps a margin
        // each side.
        const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
        const int first = table.rowAt(0);
        int last = table.rowAt(table.viewport()->height() - 1);
        // rowAt gives -1 where there is no row. At the top that means there is nothing to measure;
        // at the bottom it means the rows end above the viewport's edge, so the range runs to the
        // model's last row.
        if (first < 0) return;
        if (last < 0) last = model->rowCount() - 1;
        for (int r = first; r <= last; ++r) {
            if (table.isRowHidden(r)) continue;
            for (int c = 0; c < model->columnCount(); ++c) {
                if (table.isColumnHidden(c)) continue;
                const QModelIndex index = model->index(r, c);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                const QVariant font = index.data(Qt::FontRole);
                // A font supplied by the model for a cell, bold for instance, replaces the table's
                // font and can change the width needed.
                const QFontMetrics fm(font.isValid() ? font.value<QFont>() : table.font());
                const int room = table.visualRect(index).width();
                const int needed = fm.horizontalAdvance(text) + margin;
                // Added directly instead of through Wide so the row can be named; it is counted
                // from 1.
                if (needed > room) Add(table, text, Pixels(needed, room) + " in row " + std::to_string(r + 1));
            }
        }
    }

    // ---- each control against its containers and its neighbours
    void Placed(const QWidget& w) {
        const QRect face = Face(w);
        if (face.isEmpty()) return;
        // Each container clips what reaches past its edge (a control wholly
        // outside is one the screen folded away with its container).
        QRect at = face.translated(w.pos());
        // At each step the face is in the coordinates of p. A face 80 wide at x 50 reaches 130 and
        // is reported in a container 100 wide. The first container that cuts it ends the search,
        // so a control gets at most one such finding.
        for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
            if (!p->rect().intersects(at)) return;
            if (!p->rect().contains(at)) {
                Add(w, Shown(w), "reaches past the edge of " + PathOf(*p, window_) + " (" + Rect(at) + " outside " +
                                     Rect(p->rect()) + ")");
                return;
            }
            // The climb must end here: the window's own position is on the screen or in a parent
            // outside the check.
            if (p == &window_) return;
            at.translate(p->pos());
        }
    }

    // Qt draws later siblings over earlier ones: an earlier control's text
    // must not lie under a later one, nor run into a later label's text.
    void Neighbours(const std::vector<const QWidget*>& shown) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QWidget& under = *shown[i];
            if (!IsControl(under)) continue;
            const QRect face = Face(under).translated(under.pos());
            if (face.isEmpty()) continue;
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QWidget& over = *shown[j];
                if (!IsControl(over)) continue;
                const QRect cover = Cover(over).translated(over.pos());
                if (cover.isEmpty()) continue;
                if (face.intersects(cover)) {
                    Add(under, Shown(under), "lies under " + PathOf(over, window_) + " (" + Rect(face) + " under " +
                                                 Rect(cover) + ")");
                    // One finding per pair: controls that overlap are not also tested for their
                    // gap.
                    continue;
                }
                const bool same_line = face.top() <= cover.bottom() && cover.top() <= face.bottom();
                if (!same_line || !qobject_cast<const QLabel*>(&under) || !qobject_cast<const QLabel*>(&over)) continue;
                // The two share rows but do not intersect, so one lies wholly to the side of the
                // other. As right() is inclusive, a text ending at 99 and one starting at 101 have
                // 101 - 99 - 1 = 1 px between them, which is reported; starting at 102 would pass.
                const int gap = cover.left() > face.right() ? cover.left() - face.right() - 1
                                                            : face.left() - cover.right() - 1;
                if (gap < kMinGap)
                    Add(under, Shown(under), "runs into " + PathOf(over, window_) + " \"" + S(Shown(over)) + "\"");
            }
        }
    }

    // The text quoted in place findings. Controls of other kinds, a spin box or a table for
    // example, give an empty text and are recognised by their path.
    static QString Shown(const QWidget& w) {
        if (auto* label = qobject_cast<const QLabel*>(&w)) return LabelText(*label);
        if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return WithoutMnemonic(button->text());
        if (auto* box = qobject_cast<const QGroupBox*>(&w)) return box->title();
        if (auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->displayText();
        if (auto* combo = qobject_cast<const QComboBox*>(&w)) return combo->currentText();
        if (auto* drawn = dynamic_cast<const DrawsTexts*>(&w)) {
            QStringList texts;
            for (const DrawnText& t : drawn->DrawnTexts()) texts << t.text;
            return texts.join(" | ");
        }
        return {};
    }
    static std::string Rect(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }

    const QWidget& window_;
    std::vector<Misfit> found_;
};

}  // namespace

// Each call uses a fresh checker, so findings do not carry over. Like all access to widgets, it
// belongs on the GUI thread.
std::vector<Misfit> TextsThatDoNotFit(const QWidget& window) { return Checker(window).Run(); }

}  // namespace forms_qt
