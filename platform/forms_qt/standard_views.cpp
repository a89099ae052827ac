// Views of the standard controls: containers, labels, buttons, edits,
// memos, check and radio boxes, combos, pages, progress and status bars, the
// navigator and self-drawn controls.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/forms_qt/form_window.hpp"
#include "platform/forms_qt/grid_views.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/forms_qt/text_fit.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms_qt {

namespace {

// Tells the text views which keys Qt's widget may handle by itself: those that move the caret or
// read the text without changing it. Ctrl+X and Ctrl+V give false. The shift state is not looked
// at for the four caret keys, so Shift+Left passes as well, while the Ctrl test is exact and
// Ctrl+Shift+C does not match.
bool NavigationKey(const KitKey& k) {
    switch (k.key) {
        case forms::VK_LEFT:
        case forms::VK_RIGHT:
        case forms::VK_HOME:
        case forms::VK_END: return true;
        default: break;
    }
    // Select all and copy leave the text alone.
    return k.shift == forms::TShiftState{forms::ssCtrl} && (k.key == 'A' || k.key == 'C');
}

// A label's caption with its accelerator underlined, as rich text.
QString LabelText(const std::string& caption) {
    QString plain;
    QString html;
    // Decoded to code points first, so an accented letter after the mark is taken whole and not as
    // one byte of its UTF-8 form.
    std::u32string chars = rtl::utf8::decode(caption);
    // One letter at most is underlined; a later "&" before a letter is still dropped, but its
    // letter is written plainly.
    bool marked = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t ch = chars[i];
        // A mark needs a character after it, so a lone "&" at the end stays as text. "A && B&x"
        // gives "A &amp; B<u>x</u>": the pair collapses to one literal ampersand and the next mark
        // underlines the x.
        if (ch == U'&' && i + 1 < chars.size()) {
            ch = chars[++i];
            if (ch != U'&' && !marked) {
                marked = true;
                // The result is read as rich text, so the caption's own "<" and "&" have to be
                // escaped here and below, or Qt would take them for markup.
                html += "<u>" + QString(Q(rtl::utf8::encode(ch))).toHtmlEscaped() + "</u>";
                continue;
            }
        }
        html += Q(rtl::utf8::encode(ch)).toHtmlEscaped();
    }
    return html;
}

// ---------------------------------------------------------------- containers

// A panel: bevel, colour and a centred caption.
class PanelWidget : public QFrame, public DrawsTexts {
public:
    using QFrame::QFrame;
    // PanelView::Apply writes these two fields directly. They do not repaint by themselves, so
    // whoever changes them must call update() afterwards.
    QString caption;
    Qt::Alignment alignment = Qt::AlignCenter;

    // Reports the caption with the rectangle, font and alignment that paintEvent uses. The two
    // have to change together, or the report no longer tells what is on screen.
    std::vector<DrawnText> DrawnTexts() const override {
        if (caption.isEmpty()) return {};
        return {{caption, CaptionRect(), font(), alignment}};
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class draws the bevel first, and the caption goes on top of it.
        QFrame::paintEvent(event);
        if (caption.isEmpty()) return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(CaptionRect(), static_cast<int>(alignment), caption);
    }

private:
    // Keeps the text 4 pixels clear of the frame at the left and right: contents 98 wide starting
    // at x 1 leave the caption 90 pixels from x 5.
    QRect CaptionRect() const { return contentsRect().adjusted(4, 0, -4, 0); }
};

// Shows panels, tab sheets and toolbars, and serves as MakeView's last resort for a control that
// matches none of its other tests.
class PanelView : public ControlView {
public:
    PanelView(FormWindow& window, forms::TControl& control, bool framed)
        : ControlView(window, control, new PanelWidget), panel_(static_cast<PanelWidget*>(widget())) {
        if (framed) {
            panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel_->setLineWidth(1);
        }
    }
    // Children are placed inside the bevel: contentsRect leaves out the frame's width, which is
    // zero for an unframed panel.
    QRect ChildArea() const override { return panel_->contentsRect(); }
    bool FlowsChildren() const override { return forms::Is<forms::TToolBar>(&control_); }
    QSize Preferred() const override { return {80, 24}; }
    bool ClickOnRelease() const override { return true; }

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        // A tab sheet's caption belongs to its tab, not to the page.
        QString caption = forms::Is<forms::TTabSheet>(&control_) ? QString() : PlainCaption(control_.Caption());
        Qt::Alignment alignment = Qt::AlignCenter;
        // Alignment is read from a TPanel; other controls shown by this view keep the centred
        // default.
        if (auto* p = forms::As<forms::TPanel>(&control_)) alignment = ToQAlignment(p->Alignment);
        // The widget has plain fields and no setters that notice a change, so the comparison here
        // decides whether a repaint is asked for. Without it each mirror pass would repaint the
        // panel.
        if (caption != panel_->caption || alignment != panel_->alignment) {
            panel_->caption = caption;
            panel_->alignment = alignment;
            panel_->update();
        }
    }

private:
    PanelWidget* panel_;
};

// A group box drawn as the screens were drawn: the top line of its frame
// runs through the middle of its title, so the controls placed just under
// the title clear the frame (Qt's own box puts its frame under the title).
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // Paints the whole box without calling QGroupBox's own painting. The order matters: the frame
    // lines first, then a patch of background that breaks the top line, then the title on that
    // patch.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics fm(font());
        // The top edge sits at half the title's height: with a font 16 pixels high it is at y 8,
        // while the title fills y 0 to 15. The -1 at the right and bottom leaves room for
        // drawRect, whose outline reaches one pixel beyond the rectangle's size.
        const QRect frame = rect().adjusted(0, fm.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        // The light outline is the dark one moved one pixel right and down, which gives the etched
        // look. Both stay within the widget.
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        const QString text = title();  // the views set it without accelerator marks
        if (text.isEmpty()) return;
        // The extra space widens the patch beyond the text; as the title is centred in it, half a
        // space of gap shows on either side before the line goes on.
        const QRect room(kTitleLeft, 0, fm.horizontalAdvance(text + ' '), fm.height());
        painter.fillRect(room, palette().color(backgroundRole()));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(room, Qt::AlignCenter, text);
    }

private:
    static constexpr int kTitleLeft = 8;
};

// Shows a group box through GroupFrame. The title is set without accelerator marks, because
// GroupFrame paints title() exactly as it stands.
class GroupBoxView : public ControlView {
public:
    GroupBoxView(FormWindow& window, forms::TControl& control)
        : ControlView(window, control, new GroupFrame), box_(static_cast<QGroupBox*>(widget())) {}
    // The children's area starts 4 pixels under the title and 6 inside the other edges. A box of
    // 200 by 100 with a font 16 high gives 188 by 74 from (6, 20), well below the frame line at y
    // 8.
    QRect ChildArea() const override {
        int title = box_->fontMetrics().height();
        return box_->rect().adjusted(6, title + 4, -6, -6);
    }

protected:
    void Apply() override {
        QString title = PlainCaption(control_.Caption());
        if (box_->title() != title) box_->setTitle(title);
    }

private:
    QGroupBox* box_;
};

// ---------------------------------------------------------------- graphic controls

class LabelView : public ControlView {
public:
    LabelView(FormWindow& window, forms::TLabel& label)
        : ControlView(window, label, new QLabel),
          label_(label),
          widget_label_(static_cast<QLabel*>(widget())),
          // A field's text is shown as it is: its "&" marks nothing.
          field_(forms::Is<forms::TDBText>(&label)) {}
    // The size hint follows the text and font the QLabel holds now, so it matches the caption once
    // Apply has copied it.
    QSize Preferred() const override { return widget_label_->sizeHint(); }
    // A label left to size itself takes its text's size in the screens'
    // face, kept at its declared left, right or centre by its alignment (the
    // declared width was its text's in the face it was drawn in). A data
    // label keeps the size it was drawn at.
    QRect Fitted(const QRect& declared) const override {
        // The declared rectangle stands for data labels, for labels that do not size themselves,
        // for wrapped ones and for empty captions, whose text would give no useful width.
        if (field_ || !label_.AutoSize || label_.WordWrap || label_.Caption().empty()) return declared;
        // Keeps the anchored edge while the width changes. Declared at x 100 and 80 wide with a
        // text of 60, a right-justified label moves to x 120 and still ends at 180, and a centred
        // one moves to 110. A text wider than declared moves x to the left in the same way.
        const QSize text = widget_label_->sizeHint();
        int x = declared.x();
        if (label_.Alignment == forms::taRightJustify) x = declared.x() + declared.width() - text.width();
        else if (label_.Alignment == forms::taCenter) x = declared.x() + (declared.width() - text.width()) / 2;
        return {x, declared.y(), text.width(), text.height()};
    }
    bool ClickOnRelease() const override { return true; }
    // An opaque label given a colour of its own (a state title) fills its
    // rectangle with it; one left at the default takes its parent's.
    bool PaintsBackground() const override { return !label_.Transparent && label_.Color.get() != forms::clBtnFace; }

protected:
    void Apply() override {
        const bool accelerator = !field_ && label_.ShowAccelChar;
        // The format is set outright and not left for QLabel to detect, so field data such as
        // "<b>" is shown as those characters. It has to agree with the text chosen below, as
        // LabelText returns markup and Q returns the bare caption.
        Qt::TextFormat format = accelerator ? Qt::RichText : Qt::PlainText;
        if (widget_label_->textFormat() != format) widget_label_->setTextFormat(format);
        QString text = accelerator ? LabelText(label_.Caption()) : Q(label_.Caption());
        if (widget_label_->text() != text) widget_label_->setText(text);
        if (widget_label_->wordWrap() != label_.WordWrap) widget_label_->setWordWrap(label_.WordWrap);
        Qt::Alignment alignment = ToQAlignment(label_.Alignment);
        if (widget_label_->alignment() != alignment) widget_label_->setAlignment(alignment);
    }

private:
    forms::TLabel& label_;
    QLabel* widget_label_;
    // Decided once from the control's type when the view is made; it turns off both the
    // accelerator handling and the automatic fitting.
    bool field_;
};

// Shows a bevel as a bare QFrame whose shape and shadow carry the whole appearance.
class BevelView : public ControlView {
public:
    BevelView(FormWindow& window, forms::TBevel& bevel)
        : ControlView(window, bevel, new QFrame), bevel_(bevel), frame_(static_cast<QFrame*>(widget())) {}
    QSize Preferred() const override { return {50, 2}; }

protected:
    void Apply() override {
        // Shapes not named in the switch are drawn as a box.
        int shape = QFrame::Box;
        switch (bevel_.Shape.get()) {
            case forms::TBevelShape::bsTopLine:
            case forms::TBevelShape::bsBottomLine: shape = QFrame::HLine; break;
            case forms::TBevelShape::bsLeftLine:
            case forms::TBevelShape::bsRightLine: shape = QFrame::VLine; break;
            case forms::TBevelShape::bsSpacer: shape = QFrame::NoFrame; break;
            default: break;
        }
        int shadow = bevel_.Style == forms::TBevelStyle::bsRaised ? QFrame::Raised : QFrame::Sunken;
        // QFrame keeps shape and shadow combined in one number, so a single comparison covers a
        // change in either.
        if (frame_->frameStyle() != (shape | shadow)) frame_->setFrameStyle(shape | shadow);
    }

private:
    forms::TBevel& bevel_;
    QFrame* frame_;
};

// Shows a picture held by the kit as encoded bytes. The bytes are decoded again when they differ
// from the last ones shown, not at each mirror pass.
class ImageView : public ControlView {
public:
    ImageView(FormWindow& window, forms::TImage& image)
        : ControlView(window, image, new QLabel), image_(image), label_(static_cast<QLabel*>(widget())) {}
    // Without a decoded picture the size falls back to 32 by 32, so an empty image still takes up
    // some room.
    QSize Preferred() const override { return label_->pixmap().isNull() ? QSize(32, 32) : label_->pixmap().size(); }
    bool ClickOnRelease() const override { return true; }

protected:
    void Apply() override {
        if (image_.Picture.get() != shown_) {
            shown_ = image_.Picture;
            QPixmap pixmap;
            // Qt finds the format from the data itself. If the bytes are empty or cannot be
            // decoded the pixmap stays null, the label goes blank and Preferred returns its
            // fallback.
            pixmap.loadFromData(shown_.data(), static_cast<uint>(shown_.size()));
            label_->setPixmap(pixmap);
        }
        label_->setScaledContents(image_.Stretch);
        label_->setAlignment(image_.Center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    }

private:
    forms::TImage& image_;
    QLabel* label_;
    // A copy of the bytes last handed to Qt, kept for the comparison in Apply even when decoding
    // them failed.
    std::vector<unsigned char> shown_;
};

// A control that draws itself: its face as a picture.
class FaceView : public ControlView {
public:
    FaceView(FormWindow& window, forms::TControl& control)
        : ControlView(window, control, new QLabel), label_(static_cast<QLabel*>(widget())) {
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The label fills itself with the dark palette colour, which shows wherever the picture is
        // smaller than the control.
        label_->setAutoFillBackground(true);
        label_->setBackgroundRole(QPalette::Dark);
    }
    QSize Preferred() const override { return {400, 300}; }

protected:
    void Apply() override {
        // The key stands for the look of the face, and the picture is requested only when the key
        // differs. A control that draws itself therefore has to change its key whenever its
        // picture changes, or the old one stays on screen.
        std::string key = control_.FaceKey();
        if (key == key_) return;
        // Remembered before the picture is made, so a face whose making throws is not asked for
        // again until its key changes.
        key_ = key;
        std::string png = control_.FacePng();
        QPixmap pixmap;
        pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "PNG");
        label_->setPixmap(pixmap);
    }

private:
    QLabel* label_;
    std::string key_;
};

// ---------------------------------------------------------------- buttons

class ButtonView : public ControlView {
public:
    ButtonView(FormWindow& window, forms::TButton& button)
        : ControlView(window, button, new QPushButton), button_(button), push_(static_cast<QPushButton*>(widget())) {
        // A click goes through Act, so an exception from the handler is routed by the kit, and the
        // mirror that follows shows what the handler changed.
        Connect(push_, &QPushButton::clicked, [this] { Act([this] { button_.UserClick(); }); });
    }
    bool FocusOnClick() const override { return true; }
    // The text may widen the button, but it is not made smaller than 75 by 25.
    QSize Preferred() const override { return push_->sizeHint().expandedTo(QSize(75, 25)); }

protected:
    void Apply() override {
        QString text = Caption(button_.Caption());
        if (push_->text() != text) {
            // setText makes Qt derive a shortcut from the "&" in the caption, so the reset below
            // has to follow it each time; clearing the shortcut once in the constructor would not
            // last.
            push_->setText(text);
            // The accelerator is the kit's (Alt+letter reaches the form).
            push_->setShortcut(QKeySequence());
        }
        if (push_->isDefault() != button_.Default) push_->setDefault(button_.Default);
    }

private:
    forms::TButton& button_;
    QPushButton* push_;
};

class SpeedButtonView : public ControlView {
public:
    SpeedButtonView(FormWindow& window, forms::TSpeedButton& button)
        : ControlView(window, button, new QToolButton), button_(button), tool_(static_cast<QToolButton*>(widget())) {
        tool_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        Connect(tool_, &QToolButton::clicked, [this] { Act([this] { button_.UserClick(); }); });
    }
    QSize Preferred() const override { return tool_->sizeHint().expandedTo(QSize(23, 22)); }

protected:
    void Apply() override {
        QString text = Caption(button_.Caption());
        // A glyph-only button (its picture is not the kit's) shows its hint
        // where the hint fits its face, else a mark that tells it is a
        // button (its hint shows on the pointer).
        if (text.isEmpty()) {
            const QString hint = PlainCaption(button_.Hint.get());
            const int frame = tool_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool_);
            // A width of zero or less counts as fitting, as there is nothing to measure against
            // yet. Otherwise the hint needs its own width plus a frame on both sides: 40 pixels of
            // text with a frame of 2 needs 44, so a button 25 wide shows the mark and one 60 wide
            // shows the hint.
            const bool fits = button_.Width() <= 0 ||
                              tool_->fontMetrics().horizontalAdvance(hint) + 2 * frame <= button_.Width();
            text = hint.isEmpty() || !fits ? QString::fromUtf8("…") : hint;
        }
        if (tool_->text() != text) {
            tool_->setText(text);
            tool_->setShortcut(QKeySequence());
        }
        if (tool_->autoRaise() != button_.Flat) tool_->setAutoRaise(button_.Flat);
        // Qt ignores setChecked on a button that is not checkable, so this is set first. A button
        // that is Down outside a group is made checkable too, or its state could not be shown.
        bool checkable = button_.GroupIndex != 0 || button_.Down;
        if (tool_->isCheckable() != checkable) tool_->setCheckable(checkable);
        // Qt toggles a checkable button by itself at the click. This puts it back to Down as the
        // kit left it after its own handling.
        if (tool_->isChecked() != button_.Down) tool_->setChecked(button_.Down);
    }

private:
    forms::TSpeedButton& button_;
    QToolButton* tool_;
};

// A tool button with neither caption nor handler: the divider of a bar.
class DividerView : public ControlView {
public:
    // Needs no Apply of its own: the line has no text or state to mirror. MakeView chooses this
    // view when the control is first shown.
    DividerView(FormWindow& window, forms::TControl& control) : ControlView(window, control, new QFrame) {
        static_cast<QFrame*>(widget())->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    }
    QSize Preferred() const override { return {8, 22}; }
};

// ---------------------------------------------------------------- edits

// Offsets in the kit's text (lines end in CR LF) and in Qt's (LF).
int ToQtOffset(const std::u32string& kit, int offset) {
    // Counts the characters before the offset, leaving out the CR of each CR LF pair. In
    // "ab\r\ncd" offset 4, just before the c, gives 3; offset 3, between CR and LF, gives 2, the
    // end of the first line. An offset past the end stops at the text's length.
    int q = 0;
    for (int i = 0; i < offset && i < static_cast<int>(kit.size()); ++i) {
        // A CR without an LF after it is counted, because MemoView turns it into a line break of
        // its own. Both conversions and that replacement have to treat it alike.
        if (kit[static_cast<std::size_t>(i)] == U'\r' && i + 1 < static_cast<int>(kit.size()) &&
            kit[static_cast<std::size_t>(i) + 1] == U'\n')
            continue;
        ++q;
    }
    return q;
}

// The way back from Qt's offsets. In "ab\r\ncd" offset 3 gives 4 and offset 2 gives 2: the walk
// stops before a CR or after the whole pair and does not end between the two. An offset past the
// end gives the kit text's length.
int ToKitOffset(const std::u32string& kit, int q_offset) {
    int q = 0;
    int i = 0;
    for (; i < static_cast<int>(kit.size()) && q < q_offset; ++i) {
        if (kit[static_cast<std::size_t>(i)] == U'\r' && i + 1 < static_cast<int>(kit.size()) &&
            kit[static_cast<std::size_t>(i) + 1] == U'\n')
            continue;
        ++q;
    }
    return i;
}

// Shows a single-line edit. The kit owns text and caret: Apply writes both into the QLineEdit, and
// TakeCaret carries back the caret moves Qt made. Typed characters are not native keys here, so
// they reach the text through the kit.
class EditView : public ControlView {
public:
    EditView(FormWindow& window, forms::TCustomEdit& edit)
        : ControlView(window, edit, new QLineEdit), edit_(edit), line_(static_cast<QLineEdit*>(widget())) {
        // Both signals are needed: the caret can move with no selection involved, and a selection
        // can change without the caret moving.
        Connect(line_, &QLineEdit::selectionChanged, [this] { TakeCaret(); });
        Connect(line_, &QLineEdit::cursorPositionChanged, [this] { TakeCaret(); });
    }
    bool FocusOnClick() const override { return true; }
    QSize Preferred() const override { return {121, std::max(21, line_->sizeHint().height())}; }
    // The kit edits at its own SelStart, so the widget's present caret is taken over just before a
    // key is handled.
    void BeforeKey() override { TakeCaret(); }
    bool NativeKey(const KitKey& k) const override { return NavigationKey(k); }

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        bool focused = edit_.Focused();
        // A focused field shows the text being edited, and an unfocused one its display form.
        // Gaining or losing the focus can therefore replace the text although the value stayed the
        // same.
        QString text = Q(focused ? edit_.EditText() : edit_.DisplayText());
        // setText moves Qt's caret to the end and drops the selection. It is skipped when nothing
        // changed, and the caret is restored further down, after it.
        if (line_->text() != text) line_->setText(text);
        if (line_->isReadOnly() != edit_.ReadOnly) line_->setReadOnly(edit_.ReadOnly);
        QLineEdit::EchoMode echo = edit_.PasswordChar != 0 ? QLineEdit::Password : QLineEdit::Normal;
        if (line_->echoMode() != echo) line_->setEchoMode(echo);
        Qt::Alignment alignment = ToQAlignment(edit_.TextAlignment());
        if (line_->alignment() != alignment) line_->setAlignment(alignment);
        if (focused) {
            int length = static_cast<int>(text.size());
            // The kit's caret may lie beyond a text that became shorter. With 5 characters, a
            // start of 4 and a length of 10 become 4 and 1. The start is clamped first, so the
            // upper bound for the length cannot be negative.
            int start = std::clamp(edit_.SelStart, 0, length);
            int count = std::clamp(edit_.SelLength, 0, length - start);
            if (count > 0) {
                if (line_->selectionStart() != start || line_->selectedText().size() != count)
                    line_->setSelection(start, count);
            } else if (line_->cursorPosition() != start || line_->hasSelectedText()) {
                // Setting the position also removes a selection, which is why this branch is taken
                // for a leftover selection even when the caret is already in place.
                line_->setCursorPosition(start);
            }
        }
    }

private:
    // The person moved the caret (mouse, arrows): the kit types there next.
    void TakeCaret() {
        // setText and setSelection emit the same signals as the person's moves. Taking them while
        // applying_ is set would overwrite the kit's caret with a passing position; an unfocused
        // edit has no caret to report.
        if (applying_ || !edit_.Focused()) return;
        if (line_->hasSelectedText()) {
            // The start is the left end of the selection whichever way it was dragged, while
            // cursorPosition could be either end.
            edit_.SelStart = line_->selectionStart();
            edit_.SelLength = static_cast<int>(line_->selectedText().size());
        } else {
            edit_.SelStart = line_->cursorPosition();
            edit_.SelLength = 0;
        }
    }

    forms::TCustomEdit& edit_;
    QLineEdit* line_;
};

// Shows a multi-line memo. It works as EditView does, but line ends differ between the two sides:
// each position goes through ToQtOffset on its way to Qt and through ToKitOffset on its way back.
class MemoView : public ControlView {
public:
    MemoView(FormWindow& window, forms::TMemo& memo)
        : ControlView(window, memo, new QPlainTextEdit), memo_(memo), text_(static_cast<QPlainTextEdit*>(widget())) {
        // A text edit is a scroll area, and Qt delivers the mouse events over its text to the
        // viewport, so the viewport is adopted along with the widget.
        Adopt(text_->viewport());
        Connect(text_, &QPlainTextEdit::cursorPositionChanged, [this] { TakeCaret(); });
        Connect(text_, &QPlainTextEdit::selectionChanged, [this] { TakeCaret(); });
    }
    bool FocusOnClick() const override { return true; }
    QSize Preferred() const override { return {185, 89}; }
    void BeforeKey() override { TakeCaret(); }
    // Up, Down and the page keys are added to the caret keys because where they lead depends on
    // how Qt has wrapped and laid out the lines.
    bool NativeKey(const KitKey& k) const override {
        return NavigationKey(k) || k.key == forms::VK_UP || k.key == forms::VK_DOWN || k.key == forms::VK_PRIOR ||
               k.key == forms::VK_NEXT;
    }

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        QString text = Q(memo_.Text());
        // The pairs go first. Replacing lone CRs before them would turn each CR LF into two line
        // breaks and put an empty line after each line.
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
        // toPlainText returns LF line ends, so the comparison works on the converted text.
        // setPlainText resets the caret and the undo history, hence the skip when nothing changed.
        if (text_->toPlainText() != text) text_->setPlainText(text);
        if (text_->isReadOnly() != memo_.ReadOnly) text_->setReadOnly(memo_.ReadOnly);
        auto wrap = memo_.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (text_->lineWrapMode() != wrap) text_->setLineWrapMode(wrap);
        if (memo_.Focused()) {
            std::u32string kit = rtl::utf8::decode(memo_.Text());
            int start = ToQtOffset(kit, memo_.SelStart);
            // A negative length counts as no selection, and start and end then coincide.
            int end = ToQtOffset(kit, memo_.SelStart + std::max(0, memo_.SelLength));
            QTextCursor cursor = text_->textCursor();
            // The ends are compared and not the caret itself, so a selection dragged from right to
            // left matches and keeps its direction.
            if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
                cursor.setPosition(start);
                // Keeping the anchor at the start makes this move select the range; with equal
                // ends it leaves a plain caret.
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                text_->setTextCursor(cursor);
            }
        }
    }

private:
    void TakeCaret() {
        if (applying_ || !memo_.Focused()) return;
        std::u32string kit = rtl::utf8::decode(memo_.Text());
        QTextCursor cursor = text_->textCursor();
        memo_.SelStart = ToKitOffset(kit, cursor.selectionStart());
        // The difference of two kit offsets counts both characters of a line end. Selecting from
        // the b to the c in "ab\r\ncd" is 3 characters in Qt, but runs from 1 to 5 here, a length
        // of 4.
        memo_.SelLength = ToKitOffset(kit, cursor.selectionEnd()) - memo_.SelStart;
    }

    forms::TMemo& memo_;
    QPlainTextEdit* text_;
};

// The coloured log: shown, never typed into. One paragraph a line, its
// spaces kept: the screens write reports in columns.
class RichEditView : public ControlView {
public:
    RichEditView(FormWindow& window, forms::TRichEdit& rich)
        : ControlView(window, rich, new QTextEdit), rich_(rich), text_(static_cast<QTextEdit*>(widget())) {
        text_->setReadOnly(true);
        Adopt(text_->viewport());
    }
    bool FocusOnClick() const override { return true; }
    QSize Preferred() const override { return {185, 89}; }
    // The text is read-only, so Qt's keys can scroll, select and copy but not edit. Tab and Esc
    // are held back for the form.
    bool NativeKey(const KitKey& k) const override { return k.key != forms::VK_TAB && k.key != forms::VK_ESCAPE; }

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        const auto& lines = rich_.ColoredLines();
        // Lines are mostly added at the end (a log, a report as it runs):
        // only the new ones are written then.
        std::size_t kept = 0;
        while (kept < shown_.size() && kept < lines.size() && Same(shown_[kept], lines[kept])) ++kept;
        if (kept == shown_.size() && kept == lines.size()) return;
        // A separate cursor writes straight into the document. This works although the widget is
        // read-only, and it does not set the widget's own caret.
        QTextCursor cursor(text_->document());
        // A line already shown has changed or gone, so the whole text is rewritten. The cursor
        // needs no move, as a cleared document leaves it at the start.
        if (kept < shown_.size()) {
            text_->clear();
            shown_.clear();
            kept = 0;
        } else {
            cursor.movePosition(QTextCursor::End);
        }
        QPalette palette = QApplication::palette();
        for (std::size_t i = kept; i < lines.size(); ++i) {
            const auto& line = lines[i];
            // The break goes before each line but the first, as an empty document already holds
            // one paragraph. The log so has no empty line at its end.
            if (i > 0) cursor.insertBlock();
            QTextCharFormat format;
            format.setForeground(ToQColor(line.color, palette));
            format.setFontWeight(line.style.contains(forms::fsBold) ? QFont::Bold : QFont::Normal);
            cursor.insertText(Q(line.text), format);
            shown_.push_back(line);
        }
    }

private:
    // Covers the same three properties that Apply writes. One that is drawn but not compared here
    // would leave old lines unchanged on screen.
    static bool Same(const forms::TRichEdit::Line& a, const forms::TRichEdit::Line& b) {
        return a.text == b.text && a.color == b.color && a.style == b.style;
    }

    forms::TRichEdit& rich_;
    QTextEdit* text_;
    std::vector<forms::TRichEdit::Line> shown_;
};

// ---------------------------------------------------------------- check and radio

class CheckBoxView : public ControlView {
public:
    CheckBoxView(FormWindow& window, forms::TCheckBox& box)
        : ControlView(window, box, new QCheckBox), box_(box), check_(static_cast<QCheckBox*>(widget())) {
        // Qt has toggled already; the kit decides and the next mirror shows it.
        Connect(check_, &QCheckBox::clicked, [this] { Act([this] { box_.UserClick(); }); });
    }
    bool FocusOnClick() const override { return true; }

protected:
    void Apply() override {
        QString text = Caption(box_.Caption());
        if (check_->text() != text) {
            check_->setText(text);
            check_->setShortcut(QKeySequence());
        }
        // Set at each pass without a comparison, since showing the greyed state below makes Qt
        // turn the third state on by itself.
        check_->setTristate(box_.AllowGrayed);
        Qt::CheckState state = box_.State() == forms::TCheckBoxState::cbChecked   ? Qt::Checked
                               : box_.State() == forms::TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                                 : Qt::Unchecked;
        // After a click Qt's mark may differ from the kit's answer, for example when the handler
        // refused the change; this brings it back to the kit's state.
        if (check_->checkState() != state) check_->setCheckState(state);
    }

private:
    forms::TCheckBox& box_;
    QCheckBox* check_;
};

// Shows a single radio button. The kit decides which one is checked, and Apply copies that mark to
// the widget.
class RadioButtonView : public ControlView {
public:
    RadioButtonView(FormWindow& window, forms::TRadioButton& radio)
        : ControlView(window, radio, new QRadioButton), radio_(radio), button_(static_cast<QRadioButton*>(widget())) {
        button_->setAutoExclusive(false);  // the kit unchecks the others
        Connect(button_, &QRadioButton::clicked, [this] { Act([this] { radio_.UserClick(); }); });
    }
    bool FocusOnClick() const override { return true; }

protected:
    void Apply() override {
        QString text = Caption(radio_.Caption());
        if (button_->text() != text) {
            button_->setText(text);
            button_->setShortcut(QKeySequence());
        }
        // With auto-exclusion off, Qt unchecks a checked button when it is clicked again. This
        // restores the mark from the kit's state.
        if (button_->isChecked() != radio_.Checked()) button_->setChecked(radio_.Checked());
    }

private:
    forms::TRadioButton& radio_;
    QRadioButton* button_;
};

// Shows a group of choices as one control: a GroupFrame with a QRadioButton for each item. The
// buttons are rebuilt when items or columns change; a change of the chosen index only moves the
// mark.
class RadioGroupView : public ControlView {
public:
    RadioGroupView(FormWindow& window, forms::TRadioGroup& group)
        : ControlView(window, group, new GroupFrame), group_(group), box_(static_cast<QGroupBox*>(widget())) {
        // The box is given as parent, so it owns the layout, and Rebuild finds it again through
        // box_->layout().
        new QGridLayout(box_);
    }
    bool FocusOnClick() const override { return true; }
    QSize Preferred() const override { return box_->sizeHint().expandedTo(QSize(120, 40)); }

protected:
    void Apply() override {
        QString title = PlainCaption(group_.Caption());
        if (box_->title() != title) box_->setTitle(title);
        if (group_.Items() != items_ || group_.Columns != columns_) Rebuild();
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            // An ItemIndex that matches no button, such as -1, leaves the whole group unchecked.
            bool checked = static_cast<int>(i) == group_.ItemIndex();
            if (buttons_[i]->isChecked() != checked) buttons_[i]->setChecked(checked);
        }
    }

private:
    void Rebuild() {
        // Disposed of and not deleted at once: the rebuild may come from the mirror that follows a
        // click on one of these buttons, while Qt is still delivering that click.
        for (QRadioButton* b : buttons_) window_.user().Dispose(b);
        buttons_.clear();
        items_ = group_.Items();
        columns_ = std::max(1, group_.Columns.get());
        auto* grid = static_cast<QGridLayout*>(box_->layout());
        // Rounds up so that the last items get a place: 5 items in 2 columns need 3 rows. Items
        // run down each column first, so item 3 goes to row 0 of column 1 and item 4 below it.
        int rows = (static_cast<int>(items_.size()) + columns_ - 1) / columns_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            auto* b = new QRadioButton(Caption(items_[i]), box_);
            b->setAutoExclusive(false);
            // The group as a whole takes the focus, as the kit knows one control here and not one
            // for each button.
            b->setFocusPolicy(Qt::NoFocus);
            b->setShortcut(QKeySequence());
            int index = static_cast<int>(i);
            grid->addWidget(b, rows ? index % rows : 0, rows ? index / rows : 0);
            // The index is captured by value and stays valid because the buttons are replaced
            // together whenever the items change.
            Connect(b, &QRadioButton::clicked, [this, index] { Act([this, index] { group_.UserPick(index); }); });
            Adopt(b);
            buttons_.push_back(b);
        }
    }

    forms::TRadioGroup& group_;
    QGroupBox* box_;
    // Button i stands for item i; Apply and the click handlers rely on this order. The box owns
    // the widgets.
    std::vector<QRadioButton*> buttons_;
    std::vector<std::string> items_;
    int columns_ = 1;
};

// ---------------------------------------------------------------- combos

class ComboView : public ControlView {
public:
    ComboView(FormWindow& window, forms::TComboBox& combo)
        : ControlView(window, combo, new QComboBox), combo_(combo), box_(static_cast<QComboBox*>(widget())) {
        // Qt sends activated for the person's choice and not for setCurrentIndex, and it is sent
        // even when the same item is picked again.
        Connect(box_, qOverload<int>(&QComboBox::activated), [this](int index) {
            if (applying_) return;
            Act([this, index] { combo_.UserPick(index); });
        });
    }
    bool FocusOnClick() const override { return true; }
    QSize Preferred() const override { return {145, std::max(21, box_->sizeHint().height())}; }
    bool NativeKey(const KitKey& k) const override {
        if (box_->isEditable() && NavigationKey(k)) return true;
        // Walking the list and opening it: Qt picks, and the pick comes back
        // to the kit as the person's choice.
        return k.key == forms::VK_UP || k.key == forms::VK_DOWN || k.key == forms::VK_F4 ||
               (!box_->isEditable() && (k.key == forms::VK_HOME || k.key == forms::VK_END));
    }

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        bool editable = combo_.Style != forms::csDropDownList;
        if (box_->isEditable() != editable) {
            // Qt makes a new line edit when a combo becomes editable, so its focus policy and
            // adoption have to be set again here and not once in the constructor.
            box_->setEditable(editable);
            if (QLineEdit* line = box_->lineEdit()) {
                line->setFocusPolicy(Qt::NoFocus);
                Adopt(line);
            }
        }
        if (combo_.Items() != items_) {
            items_ = combo_.Items();
            // Filling an empty combo makes Qt select its first item. The current index is
            // therefore set after the list, and -1 then shows no choice.
            box_->clear();
            for (const auto& item : items_) box_->addItem(Q(item));
        }
        if (box_->currentIndex() != combo_.ItemIndex()) box_->setCurrentIndex(combo_.ItemIndex());
        if (editable) {
            // Choosing an index writes that item's text into the edit line, so free text, which
            // may match no item, has to come last.
            QString text = Q(combo_.Text());
            if (box_->currentText() != text) box_->setEditText(text);
        }
        // There is a line edit only while the combo is editable; a plain drop-down list gives null
        // here.
        if (QLineEdit* line = box_->lineEdit()) line->setReadOnly(combo_.ReadOnly);
    }

private:
    forms::TComboBox& combo_;
    QComboBox* box_;
    std::vector<std::string> items_;
};

// Shows a combo whose list comes from a dataset. The list is cached in items_ and read again after
// ListChanged; choices go to the kit as text and not as an index.
class LookupComboView : public ControlView {
public:
    LookupComboView(FormWindow& window, forms::TDBLookupComboBox& combo)
        : ControlView(window, combo, new QComboBox), combo_(combo), box_(static_cast<QComboBox*>(widget())) {
        Connect(box_, qOverload<int>(&QComboBox::activated), [this](int index) {
            if (applying_ || index < 0 || index >= static_cast<int>(items_.size())) return;
            // Copied before Act, since the pick may change the dataset and the mirror may then
            // replace items_.
            std::string text = items_[static_cast<std::size_t>(index)];
            Act([this, text] { combo_.UserPickText(text); });
        });
    }
    bool FocusOnClick() const override { return true; }
    QSize Preferred() const override { return {145, std::max(21, box_->sizeHint().height())}; }
    bool NativeKey(const KitKey& k) const override { return k.key == forms::VK_UP || k.key == forms::VK_DOWN || k.key == forms::VK_F4; }
    // Marks the cached list as outdated without reading it; the next Apply does the reading.
    // Several data changes before that cost one pass together.
    void ListChanged() { stale_ = true; }

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        if (stale_) {
            // Walking the list costs a pass over its dataset: only when it changed.
            stale_ = false;
            std::vector<std::string> items = combo_.ListItems();
            // The data may have changed without altering these texts, and the widget's list is
            // then left as it is.
            if (items != items_) {
                items_ = items;
                box_->clear();
                for (const auto& item : items_) box_->addItem(Q(item));
            }
        }
        // findText gives -1 for a text that is not in the list, which shows the combo with no
        // choice. Of equal texts the first is selected.
        int index = box_->findText(Q(combo_.Text()));
        if (box_->currentIndex() != index) box_->setCurrentIndex(index);
    }

private:
    forms::TDBLookupComboBox& combo_;
    QComboBox* box_;
    std::vector<std::string> items_;
    // Starts as true so that the first Apply fills the list without waiting for a data change.
    bool stale_ = true;
};

// Shows a date or a time. The kit's value is a number of days from kEpoch with the time of day as
// its fraction, and this view converts it both ways.
class DateTimePickerView : public ControlView {
public:
    DateTimePickerView(FormWindow& window, forms::TDateTimePicker& picker)
        : ControlView(window, picker, new QDateTimeEdit), picker_(picker), edit_(static_cast<QDateTimeEdit*>(widget())) {
        edit_->setCalendarPopup(true);
        Connect(edit_, &QDateTimeEdit::dateTimeChanged, [this](const QDateTime& value) {
            if (applying_) return;
            // Whole days plus the part of the day in milliseconds: 1 January 1900 at 18:00 is 2
            // days after the epoch plus 64800000 / 86400000, so 2.75.
            double days = static_cast<double>(kEpoch.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / 86400000.0;
            Act([this, days] { picker_.UserPick(days); });
        });
    }
    bool FocusOnClick() const override { return true; }
    // Digits, arrows and the calendar are the widget's; Tab, Enter and Esc
    // stay the form's.
    bool NativeKey(const KitKey& k) const override {
        return k.key != forms::VK_TAB && k.key != forms::VK_RETURN && k.key != forms::VK_ESCAPE;
    }

protected:
    void Apply() override {
        bool date = picker_.Kind == forms::TDateTimeKind::dtkDate;
        QString format = date ? "dd/MM/yyyy" : "HH:mm:ss";
        if (edit_->displayFormat() != format) edit_->setDisplayFormat(format);
        double value = picker_.DateTime();
        // Rounding down, where a cast would round towards zero, keeps the remainder from 0 up to 1
        // for values before the epoch too: -0.25 becomes day -1 with 0.75 of a day.
        double whole = std::floor(value);
        // The time is rounded to whole milliseconds, not cut off, so a value the widget gave out
        // comes back as the same time despite the inexact fraction, and the comparison below finds
        // no change.
        QDateTime shown(kEpoch.addDays(static_cast<qint64>(whole)),
                        QTime(0, 0).addMSecs(static_cast<int>(std::lround((value - whole) * 86400000.0))));
        if (edit_->dateTime() != shown) edit_->setDateTime(shown);
    }

private:
    static inline const QDate kEpoch{1899, 12, 30};
    forms::TDateTimePicker& picker_;
    QDateTimeEdit* edit_;
};

// ---------------------------------------------------------------- pages

class PageControlView : public ControlView {
public:
    PageControlView(FormWindow& window, forms::TPageControl& pages)
        : ControlView(window, pages, new QWidget), pages_(pages), tabs_(new QTabBar(widget())) {
        tabs_->setFocusPolicy(Qt::NoFocus);
        tabs_->setDrawBase(true);
        Adopt(tabs_);
    }
    // Qt's tab bar would switch at the press; the kit asks OnChanging first
    // and the next mirror shows what it decided.
    bool Pressed(QObject* part, QPoint pos) override {
        // A press on another part of the control is not handled here; true means the press has
        // been consumed and Qt's tab bar does not switch by itself.
        if (part != tabs_) return false;
        int index = tabs_->tabAt(pos);
        // tabAt gives -1 beside the last tab. Such a press is consumed without effect.
        if (index < 0 || index >= static_cast<int>(shown_.size())) return true;
        // Held weakly because the focus change inside the step runs screen code, which may free
        // the page before it is selected.
        forms::WeakRef<forms::TTabSheet> page(shown_[static_cast<std::size_t>(index)]);
        Act([this, page] {
            // The tab takes the focus first: the focused field's exit runs,
            // and one that refuses keeps the focus and loses the click.
            forms::TForm& form = window().form();
            // Both checks are needed: FocusControl may report success while a handler has already
            // moved the focus elsewhere. A page control that cannot take the focus skips this and
            // switches directly.
            if (pages_.CanFocus() && !pages_.Focused() &&
                !(form.FocusControl(&pages_) && form.ActiveControl() == &pages_))
                return;
            if (forms::TTabSheet* p = page.get()) pages_.UserSelectPage(p);
        });
        return true;
    }
    // The pages lie below the tab bar with a margin of 2. For 300 by 200 and tabs 24 high that is
    // 296 by 172 from (2, 26).
    QRect ChildArea() const override {
        QRect r = widget()->rect();
        r.setTop(tabs_->sizeHint().height());
        return r.adjusted(2, 2, -2, -2);
    }
    QSize Preferred() const override { return {300, 200}; }
    // The tab bar is in no layout and has to be placed by hand after the control gets its size.
    // Its height must be the one ChildArea reserves, or the pages would overlap it or leave a gap.
    void Arranged() override { tabs_->setGeometry(0, 0, widget()->width(), tabs_->sizeHint().height()); }

protected:
    void Apply() override {
        std::vector<forms::TTabSheet*> shown;
        std::vector<QString> captions;
        for (forms::TTabSheet* page : pages_.Pages())
            if (page->TabVisible) {
                shown.push_back(page);
                captions.push_back(Caption(page->Caption()));
            }
        // Tabs are rebuilt as a whole when a page appears, goes, moves or is renamed. A plain
        // switch of page leaves them alone and changes the index below.
        if (shown != shown_ || captions != captions_) {
            shown_ = shown;
            captions_ = captions;
            while (tabs_->count() > 0) tabs_->removeTab(0);
            for (const QString& caption : captions_) tabs_->addTab(caption);
        }
        auto it = std::find(shown_.begin(), shown_.end(), pages_.ActivePage());
        // No tab is current when there is no active page or its tab is hidden.
        int index = it == shown_.end() ? -1 : static_cast<int>(it - shown_.begin());
        if (tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
    }

private:
    forms::TPageControl& pages_;
    QTabBar* tabs_;
    // The visible pages in tab order: tab i stands for entry i. Pressed and Apply both use this to
    // get from one to the other, hidden pages being left out.
    std::vector<forms::TTabSheet*> shown_;
    std::vector<QString> captions_;
};

// ---------------------------------------------------------------- bars

class ProgressView : public ControlView {
public:
    ProgressView(FormWindow& window, forms::TProgressBar& bar)
        : ControlView(window, bar, new QProgressBar), bar_(bar), progress_(static_cast<QProgressBar*>(widget())) {
        progress_->setTextVisible(false);
    }
    QSize Preferred() const override { return {150, 16}; }

protected:
    void Apply() override {
        // The range goes before the value because QProgressBar ignores a value outside its range.
        // Moving from 0..100 at 50 to 0..500 at 300 would otherwise lose the 300.
        if (progress_->minimum() != bar_.Min || progress_->maximum() != bar_.Max) progress_->setRange(bar_.Min, bar_.Max);
        if (progress_->value() != bar_.Position) progress_->setValue(bar_.Position);
    }

private:
    forms::TProgressBar& bar_;
    QProgressBar* progress_;
};

// Shows the status texts as a row of labels, one for each panel, or a single one when the bar is
// in its simple mode. Labels are reused, and only the difference in number is made or disposed of.
class StatusBarView : public ControlView {
public:
    StatusBarView(FormWindow& window, forms::TStatusBar& bar)
        : ControlView(window, bar, new QFrame), bar_(bar), frame_(static_cast<QFrame*>(widget())) {
        frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* layout = new QHBoxLayout(frame_);
        layout->setContentsMargins(4, 1, 4, 1);
    }
    QSize Preferred() const override { return {200, frame_->fontMetrics().height() + 8}; }

protected:
    void Apply() override {
        std::vector<std::string> texts = bar_.SimplePanel ? std::vector<std::string>{bar_.SimpleText} : bar_.Panels.get();
        // Surplus labels go from the end, so those that stay keep their place: going from 3 panels
        // to the simple text disposes of two and reuses the first.
        while (labels_.size() > texts.size()) {
            window_.user().Dispose(labels_.back());
            labels_.pop_back();
        }
        while (labels_.size() < texts.size()) {
            // The frame is the parent and owns the label; labels_ holds bare pointers, so an entry
            // has to leave the list when its label is disposed of.
            auto* label = new QLabel(frame_);
            frame_->layout()->addWidget(label);
            Adopt(label);
            labels_.push_back(label);
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (labels_[i]->text() != Q(texts[i])) labels_[i]->setText(Q(texts[i]));
    }

private:
    forms::TStatusBar& bar_;
    QFrame* frame_;
    std::vector<QLabel*> labels_;
};

// Shows the record navigator as a row of tool buttons. They are all made once in the constructor;
// Apply then hides and disables them to follow the kit.
class NavigatorView : public ControlView {
public:
    NavigatorView(FormWindow& window, forms::TDBNavigator& navigator)
        : ControlView(window, navigator, new QWidget), navigator_(navigator) {
        auto* layout = new QHBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        struct Button {
            forms::TNavigateBtn button;
            const char* text;
            const char* hint;
        };
        // The order of this table is the order on screen from left to right.
        static const Button buttons[] = {
            {forms::TNavigateBtn::nbFirst, "|◀", "Primeiro"},   {forms::TNavigateBtn::nbPrior, "◀", "Anterior"},
            {forms::TNavigateBtn::nbNext, "▶", "Próximo"},      {forms::TNavigateBtn::nbLast, "▶|", "Último"},
            {forms::TNavigateBtn::nbInsert, "+", "Inserir"},    {forms::TNavigateBtn::nbDelete, "−", "Excluir"},
            {forms::TNavigateBtn::nbEdit, "▲", "Editar"},       {forms::TNavigateBtn::nbPost, "✓", "Gravar"},
            {forms::TNavigateBtn::nbCancel, "✗", "Cancelar"},   {forms::TNavigateBtn::nbRefresh, "↻", "Atualizar"},
        };
        for (const Button& b : buttons) {
            auto* tool = new QToolButton(widget());
            tool->setText(QString::fromUtf8(b.text));
            tool->setToolTip(QString::fromUtf8(b.hint));
            // The buttons do not take Qt's focus at a click, so pressing one does not by itself
            // pull it away from the field being edited.
            tool->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(tool);
            forms::TNavigateBtn which = b.button;
            Connect(tool, &QToolButton::clicked, [this, which] { Act([this, which] { navigator_.UserClickButton(which); }); });
            Adopt(tool);
            tools_.emplace_back(which, tool);
        }
    }
    QSize Preferred() const override { return {240, 25}; }

protected:
    void Apply() override {
        for (auto& [button, tool] : tools_) {
            bool visible = navigator_.VisibleButtons.contains(button);
            // Asks whether the button would show if the navigator did. isVisible would be false
            // for each of them while the window is hidden, and the comparison would then be wrong.
            if (tool->isVisibleTo(widget()) != visible) tool->setVisible(visible);
            bool enabled = navigator_.ButtonEnabled(button);
            if (tool->isEnabled() != enabled) tool->setEnabled(enabled);
        }
    }

private:
    forms::TDBNavigator& navigator_;
    std::vector<std::pair<forms::TNavigateBtn, QToolButton*>> tools_;
};

// The form itself: its window's title and colour.
class FormView : public ControlView {
public:
    // Unlike the other views here it makes no widget: it is given the window's top widget and
    // mirrors the form onto that.
    FormView(FormWindow& window, forms::TForm& form, QWidget* top) : ControlView(window, form, top), form_(form) {}
    QRect ChildArea() const override {
        QRect r = widget()->rect();
        // The kit's controls are placed below the menu, whose height takes up the top of the same
        // widget.
        r.setTop(menu_height);
        return r;
    }
    // Zero until SetMenuHeight is called; ChildArea reads it each time, so a new height counts
    // from the next placement of the children.
    int menu_height = 0;

protected:
    bool PaintsBackground() const override { return true; }
    void Apply() override {
        QString title = Q(form_.Caption());
        if (widget()->windowTitle() != title) widget()->setWindowTitle(title);
    }

private:
    forms::TForm& form_;
};

}  // namespace

// FormView is local to this file's unnamed namespace, so the window makes it here and holds it as
// a plain ControlView.
std::unique_ptr<ControlView> MakeFormView(FormWindow& window, forms::TForm& form, QWidget* top) {
    return std::make_unique<FormView>(window, form, top);
}

// The cast is not checked: the view passed in has to be one made by MakeFormView.
void SetMenuHeight(ControlView& form_view, int height) { static_cast<FormView&>(form_view).menu_height = height; }

// Called by QtUser::BoundDataChanged for whichever view shows the control. Views other than the
// lookup combo keep no such cached list, so the cast gives null and nothing happens.
void MarkListChanged(ControlView& view) {
    if (auto* lookup = dynamic_cast<LookupComboView*>(&view)) lookup->ListChanged();
}

// Chooses the view by testing the control's type from top to bottom, and the first match wins. A
// more specific type therefore has to be tested before one it derives from, or it would get the
// plainer view.
std::unique_ptr<ControlView> MakeView(FormWindow& window, forms::TControl& control) {
    using namespace forms;
    // Comes before the type tests, so a control with a face of its own is shown as that picture
    // whatever its type.
    if (!control.FaceKey().empty()) return std::make_unique<FaceView>(window, control);
    if (auto* grid = As<TDBGrid>(&control)) return MakeDBGridView(window, *grid);
    // A null result means the control is not one of that group's, and the search goes on.
    if (std::unique_ptr<ControlView> view = MakeGridKitView(window, control)) return view;
    if (auto* nav = As<TDBNavigator>(&control)) return std::make_unique<NavigatorView>(window, *nav);
    if (auto* rich = As<TRichEdit>(&control)) return std::make_unique<RichEditView>(window, *rich);
    if (auto* memo = As<TMemo>(&control)) return std::make_unique<MemoView>(window, *memo);
    if (auto* edit = As<TCustomEdit>(&control)) return std::make_unique<EditView>(window, *edit);
    if (auto* lookup = As<TDBLookupComboBox>(&control)) return std::make_unique<LookupComboView>(window, *lookup);
    if (auto* combo = As<TComboBox>(&control)) return std::make_unique<ComboView>(window, *combo);
    if (auto* box = As<TCheckBox>(&control)) return std::make_unique<CheckBoxView>(window, *box);
    if (auto* radio = As<TRadioButton>(&control)) return std::make_unique<RadioButtonView>(window, *radio);
    if (auto* group = As<TRadioGroup>(&control)) return std::make_unique<RadioGroupView>(window, *group);
    if (auto* button = As<TButton>(&control)) return std::make_unique<ButtonView>(window, *button);
    // Both conditions are read when the view is made. A tool button with a caption or a handler
    // falls through to the tests below.
    if (auto* tool = As<TToolButton>(&control); tool && tool->Caption().empty() && !tool->OnClick)
        return std::make_unique<DividerView>(window, control);
    if (auto* speed = As<TSpeedButton>(&control)) return std::make_unique<SpeedButtonView>(window, *speed);
    if (auto* picker = As<TDateTimePicker>(&control)) return std::make_unique<DateTimePickerView>(window, *picker);
    if (auto* pages = As<TPageControl>(&control)) return std::make_unique<PageControlView>(window, *pages);
    if (auto* bar = As<TProgressBar>(&control)) return std::make_unique<ProgressView>(window, *bar);
    if (auto* status = As<TStatusBar>(&control)) return std::make_unique<StatusBarView>(window, *status);
    if (Is<TGroupBox>(&control)) return std::make_unique<GroupBoxView>(window, control);
    if (auto* label = As<TLabel>(&control)) return std::make_unique<LabelView>(window, *label);
    if (auto* bevel = As<TBevel>(&control)) return std::make_unique<BevelView>(window, *bevel);
    if (auto* image = As<TImage>(&control)) return std::make_unique<ImageView>(window, *image);
    // A bevel is drawn for real panels. Tab sheets, toolbars and controls of other types get the
    // same view without a frame, so an unfamiliar control still shows a surface for its children.
    bool framed = Is<TPanel>(&control) && !Is<TTabSheet>(&control);
    return std::make_unique<PanelView>(window, control, framed);
}

}  // namespace forms_qt
