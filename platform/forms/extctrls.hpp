#pragma once
// Page controls, timers, progress bars, the coloured log, spin and date edits.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/datetime.hpp"

namespace forms {

class TPageControl;

class TTabSheet : public TWinControl {
    FORMS_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner) : TWinControl(owner) { TabStop = false; }
    ~TTabSheet() override;
    TPageControl* PageControl() const { return page_control_; }
    void SetPageControl(TPageControl* control);
    int PageIndex() const;
    // The tab shown in the strip; distinct from Visible (the page itself).
    Property<bool> TabVisible{this, "TabVisible", true};
    int ImageIndex = -1;

protected:
    void BeforeDestruction() override;

private:
    TPageControl* page_control_ = nullptr;
};

class TPageControl : public TWinControl {
    FORMS_CLASS(TPageControl, TWinControl)
public:
    explicit TPageControl(TComponent* owner) : TWinControl(owner) {}
    const std::vector<TTabSheet*>& Pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* ActivePage() const { return active_; }
    // In code: no change events.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

    // The user clicks a tab: OnChanging may refuse; then OnChange.
    void UserSelectPage(TTabSheet* page);

    bool ShowsChild(const TControl* child) const override;

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

// Fired by the driver (tests) or the real loop; never by a hidden thread.
// The driver hears when it starts or stops (enabled with an interval).
class TTimer : public TComponent {
    FORMS_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    Property<bool> Enabled{this, "Enabled", true};
    Property<unsigned> Interval{this, "Interval", 1000};  // ms
    TNotifyEvent OnTimer;
    bool Running() const { return Enabled && Interval > 0; }
    // One tick: runs OnTimer when enabled and assigned.
    void Tick() {
        if (Running()) Fire(OnTimer, this);
    }
};

class TProgressBar : public TWinControl {
    FORMS_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner) : TWinControl(owner) { TabStop = false; }
    Property<int> Min{this, "Min", 0};
    Property<int> Max{this, "Max", 100};
    Property<int> Position{this, "Position", 0};
    int Step = 10;
    void StepIt() { Position = Position + Step > Max ? Min + (Position + Step - Max) : Position + Step; }
    void StepBy(int delta) { Position = std::min<int>(Max, Position + delta); }
};

// A read-only log of coloured lines.
class TRichEdit : public TCustomEdit {
    FORMS_CLASS(TRichEdit, TCustomEdit)
public:
    explicit TRichEdit(TComponent* owner) : TCustomEdit(owner) {}
    struct Line {
        std::string text;
        TColor color = clWindowText;
        TFontStyles style;
    };
    // Attributes of the text added next.
    struct {
        TColor Color = clWindowText;
        TFontStyles Style;
    } SelAttributes;
    void AddLine(const std::string& text);
    void AddLine(const std::string& text, TColor color);
    const std::vector<Line>& ColoredLines() const { return lines_; }
    void ClearLines();

private:
    std::vector<Line> lines_;
};

class TSpinEdit : public TCustomEdit {
    FORMS_CLASS(TSpinEdit, TCustomEdit)
public:
    explicit TSpinEdit(TComponent* owner) : TCustomEdit(owner) { TCustomEdit::SetText("0"); }
    int MinValue = 0;
    int MaxValue = 0;  // both 0: no limits
    int Increment = 1;
    int Value() const;
    void SetValue(int value);
    void UserType(const std::string& text) override;

private:
    int Clamp(int value) const;
};

// Date (or time) entry; the value 0 is "empty" and shows no text.
// Characters typed one by one fill the date mask of the short date format
// ("__/__/____"); the date is read when the focus leaves.
class TDateEdit : public TCustomEdit {
    FORMS_CLASS(TDateEdit, TCustomEdit)
public:
    explicit TDateEdit(TComponent* owner) : TCustomEdit(owner) {}
    rtl::TDateTime Date() const { return date_; }
    void SetDate(rtl::TDateTime value);
    // Typing a date in the short date format; an empty text clears it. An
    // unreadable text raises rtl::EConvertError.
    void UserType(const std::string& text) override;
    void UserChar(char32_t ch) override;
    const EditMask& Mask() const override;
    // Reads what was typed character by character (an unreadable date
    // raises rtl::EConvertError and keeps the focus).
    void DoExit() override;

protected:
    // Makes the typed characters the date now; true when there were any.
    bool TakeTyped();

private:
    rtl::TDateTime date_ = 0;
    bool typed_ = false;
    mutable EditMask mask_;
    mutable std::string mask_for_;
};

enum class TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TWinControl {
    FORMS_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* owner) : TWinControl(owner) {}
    Property<TDateTimeKind> Kind{this, "Kind", TDateTimeKind::dtkDate};
    Property<bool> ShowCheckbox{this, "ShowCheckbox", false};
    Property<bool> Checked{this, "Checked", true};
    rtl::TDateTime DateTime() const { return value_; }
    // In code: no OnChange.
    void SetDateTime(rtl::TDateTime value);
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime value);
    rtl::TDateTime Time() const;
    void SetTime(rtl::TDateTime value);
    TNotifyEvent OnChange;
    // The user picks a value: OnChange.
    void UserPick(rtl::TDateTime value);
    void UserType(const std::string& text) override;

private:
    rtl::TDateTime value_ = 0;
};

}  // namespace forms
