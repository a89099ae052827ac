/*
 * Implements page controls with their sheets, the coloured log, the timer's start notice, and spin
 * and date entry. For pages and the date-time picker, setters called by code only report the
 * change, while the User functions also fire OnChange. A sheet's SetPageControl keeps the page
 * list, the active page and the parent in step. The spin edit stores no number and parses its text
 * on each read, whereas the date edit stores a date and reads typed characters into it when the
 * focus leaves.
 */
#include "platform/forms/extctrls.hpp"

#include "platform/forms/application.hpp"

#include <algorithm>
#include <cmath>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace forms {

// ---------------------------------------------------------------- pages

TTabSheet::~TTabSheet() {
    // Catches a sheet still attached at this point; its page control would otherwise keep a
    // dangling pointer in its list.
    if (page_control_) SetPageControl(nullptr);
}

void TTabSheet::BeforeDestruction() {
    SetPageControl(nullptr);
    TWinControl::BeforeDestruction();
}

void TTabSheet::SetPageControl(TPageControl* control) {
    // Setting the same control again must do nothing, or the sheet would move to the end of the
    // list and could lose its place as active page.
    if (control == page_control_) return;
    if (page_control_) {
        auto& pages = page_control_->pages_;
        pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
        // Runs after the erase so that front() is a remaining page: with A, B, C and C active,
        // removing C activates A.
        if (page_control_->active_ == this) page_control_->active_ = pages.empty() ? nullptr : pages.front();
        page_control_->Changed("ActivePage");
    }
    page_control_ = control;
    SetParent(control);
    if (control) {
        control->pages_.push_back(this);
        // The first sheet added becomes active by itself; later ones leave the active page alone.
        if (!control->active_) control->active_ = this;
        control->Changed("ActivePage");
    }
}

int TTabSheet::PageIndex() const {
    if (!page_control_) return -1;
    const auto& pages = page_control_->pages_;
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A page of another control is ignored, while nullptr is accepted and leaves no page active.
    if (page && page->PageControl() != this) return;
    if (page == active_) return;
    active_ = page;
    Changed("ActivePage");
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range is not ignored: it clears the active page.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr);
}

void TPageControl::UserSelectPage(TTabSheet* page) {
    // RefuseUserAction must not return, since the next check dereferences page.
    if (!page || page->PageControl() != this) RefuseUserAction(*this, "the page is not one of its pages");
    if (!page->TabVisible) RefuseUserAction(*this, "the tab of " + page->Name() + " is hidden");
    if (page == active_) return;
    bool allow = true;
    // OnChanging runs while the old page is still active, and OnChange after the switch. A veto
    // leaves everything untouched.
    Fire(OnChanging, this, allow);
    if (!allow) return;
    active_ = page;
    Changed("ActivePage");
    Fire(OnChange, this);
}

bool TPageControl::ShowsChild(const TControl* child) const {
    auto* sheet = dynamic_cast<const TTabSheet*>(child);
    return !sheet || sheet == active_;
}

// ---------------------------------------------------------------- rich edit

void TRichEdit::AddLine(const std::string& text) { AddLine(text, SelAttributes.Color); }

void TRichEdit::AddLine(const std::string& text, TColor color) {
    lines_.push_back(Line{text, color, SelAttributes.Style});
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) joined += "\r\n";
        joined += lines_[i].text;
    }
    // The whole text is rebuilt from the lines, so "a" and "b" give "a\r\nb". It is written
    // straight to text_, so both notices are sent here.
    text_ = joined;
    Changed("Text");
    Change();
}

void TRichEdit::ClearLines() {
    // AddLine rebuilds the text from this list, so lines left here would reappear with the next
    // one.
    lines_.clear();
    TCustomEdit::SetText("");
}

// ---------------------------------------------------------------- timer

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Application().Driver().TimerChanged(*this, Running()); }

// ---------------------------------------------------------------- spin edit

int TSpinEdit::Clamp(int value) const {
    if (MinValue == 0 && MaxValue == 0) return value;
    // std::clamp is undefined when the lower bound exceeds the upper, so the upper is raised:
    // minimum 5 and maximum 0 turn every value into 5.
    return std::clamp(value, MinValue, std::max(MinValue, MaxValue));
}

int TSpinEdit::Value() const {
    // Unreadable text counts as MinValue. With limits 1 to 10, "abc" reads as 1 and "50" as 10,
    // though the text itself stays.
    return Clamp(static_cast<int>(rtl::StrToIntDef(rtl::Trim(Text()), MinValue)));
}

void TSpinEdit::SetValue(int value) { SetText(std::to_string(Clamp(value))); }

void TSpinEdit::UserType(const std::string& text) {
    if (!CanModify()) RefuseUserAction(*this, "it is read-only");
    SetText(Typed(text));
}

// ---------------------------------------------------------------- dates

void TDateEdit::SetDate(rtl::TDateTime value) {
    date_ = value;
    // A date set by code replaces pending typing, so leaving the field does not read it again.
    typed_ = false;
    TCustomEdit::SetText(value == 0 ? std::string() : rtl::DateToStr(value));
}

const EditMask& TDateEdit::Mask() const {
    // Follows the short date format in force.
    std::string mask = DateEditMask();
    // The parsed mask is cached under its source string and rebuilt only when the date format
    // changes.
    if (mask != mask_for_) {
        mask_ = EditMask(mask);
        mask_for_ = mask;
    }
    return mask_;
}

void TDateEdit::UserType(const std::string& text) {
    if (!CanModify()) RefuseUserAction(*this, "it is read-only");
    std::string trimmed = rtl::Trim(text);
    if (trimmed.empty()) {
        SetDate(0);
        return;
    }
    // The conversion comes first, so an unreadable text raises before the old date and text are
    // touched.
    SetDate(rtl::StrToDate(trimmed));
}

void TDateEdit::UserChar(char32_t ch) {
    std::string before = text_;
    TCustomEdit::UserChar(ch);
    // A refused character leaves the text equal and so does not force a new reading on exit.
    if (text_ != before) typed_ = true;
}

bool TDateEdit::TakeTyped() {
    if (!typed_) return false;
    std::string text = rtl::Trim(text_);
    // Positions left blank inside the date ("1_/05/2024") read as absent.
    if (text.empty()) date_ = 0;
    else date_ = rtl::StrToDate(text);
    // Cleared only after a successful conversion; after an error the old date stays and the next
    // exit tries again.
    typed_ = false;
    return true;
}

void TDateEdit::DoExit() {
    // Done before the base exit handling, which then works with the new date and is skipped if the
    // conversion raises.
    TakeTyped();
    TCustomEdit::DoExit();
}

void TDateTimePicker::SetDateTime(rtl::TDateTime value) {
    if (value == value_) return;
    value_ = value;
    Changed("DateTime");
}
rtl::TDateTime TDateTimePicker::Date() const { return std::floor(value_); }
// The whole part of a value is the day and the fraction the time. From 45000.75, SetDate(45001.5)
// gives 45001.75 and SetTime(0.25) gives 45000.25.
void TDateTimePicker::SetDate(rtl::TDateTime value) { SetDateTime(std::floor(value) + (value_ - std::floor(value_))); }
rtl::TDateTime TDateTimePicker::Time() const { return value_ - std::floor(value_); }
void TDateTimePicker::SetTime(rtl::TDateTime value) { SetDateTime(std::floor(value_) + (value - std::floor(value))); }

void TDateTimePicker::UserPick(rtl::TDateTime value) {
    SetDateTime(value);
    // Fires even when the picked value equals the current one; SetDateTime then skips only its own
    // notice.
    Fire(OnChange, this);
}

void TDateTimePicker::UserType(const std::string& text) {
    // 30/12/1899 is day zero of this date type, so a typed time parses to a bare fraction, and
    // SetTime keeps the current day.
    rtl::TDateTime value = Kind == TDateTimeKind::dtkDate ? rtl::StrToDate(rtl::Trim(text))
                                                          : rtl::StrToDateTime("30/12/1899 " + rtl::Trim(text));
    if (Kind == TDateTimeKind::dtkDate) SetDate(value);
    else SetTime(value);
    Fire(OnChange, this);
}

}  // namespace forms
