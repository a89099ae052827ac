/*
 * Builds the outcomes of rules and carries them out. Resolve puts questions to the user until an
 * outcome remains that asks nothing, and Enforce then returns if it goes on, or shows its message,
 * runs its action, moves the focus and throws ERefused. Callers rely on that exception to skip
 * whatever follows the refused step.
 */
#include "platform/forms/blocks/rule_chain.hpp"

#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"

namespace forms::rules {

Outcome Outcome::Stop(Message message) {
    Outcome outcome(Kind::Stop);
    outcome.message_ = std::move(message);
    return outcome;
}

Outcome Outcome::Ask(std::string question, TMsgDlgButtons buttons, TMsgDlgType kind) {
    Outcome outcome(Kind::Ask);
    outcome.question_ = std::move(question);
    outcome.buttons_ = buttons;
    outcome.question_kind_ = kind;
    return outcome;
}

// Null is ignored, so an optional control can be passed untested. The order of the calls is the
// order in which MoveFocus tries the controls.
Outcome& Outcome::Focus(TControl* control) {
    if (control != nullptr) focus_.push_back(control);
    return *this;
}

Outcome& Outcome::Then(std::function<void()> action) {
    action_ = std::move(action);
    return *this;
}

// A second function for the same answer replaces the first.
Outcome& Outcome::On(TModalResult answer, Answer what) {
    answers_[answer] = std::move(what);
    return *this;
}

// An answer without a function goes on. If only mrNo was given one, Yes lets the chain continue
// and No yields whatever that function returns.
Outcome Outcome::Answered(TModalResult answer) const {
    auto found = answers_.find(answer);
    if (found == answers_.end() || !found->second) return GoOn();
    return found->second();
}

// The empty third part is the box caption, which makes Show use MessageDlg instead of a captioned
// message box.
Outcome Warning(std::string text) { return Outcome::Stop({mtWarning, std::move(text), {}}); }
Outcome Error(std::string text) { return Outcome::Stop({mtError, std::move(text), {}}); }
Outcome Information(std::string text) { return Outcome::Stop({mtInformation, std::move(text), {}}); }
Outcome WarningBox(std::string caption, std::string text) {
    return Outcome::Stop({mtWarning, std::move(text), std::move(caption)});
}

namespace {

int BoxIcon(TMsgDlgType kind) {
    switch (kind) {
        case mtError: return MB_ICONERROR;
        case mtInformation: return MB_ICONINFORMATION;
        case mtConfirmation: return MB_ICONQUESTION;
        case mtWarning: return MB_ICONWARNING;
        case mtCustom: break;
    }
    // Zero adds no icon when it is combined with MB_OK.
    return 0;
}

void Show(const Message& message) {
    if (message.box_caption.empty())
        MessageDlg(message.text, message.kind, {mbOK});
    else
        Application().MessageBox(message.text, message.box_caption, MB_OK | BoxIcon(message.kind));
}

// The first control that can take the focus gets it; a control that cannot
// after all (it refused as the focus arrived) is passed over.
void MoveFocus(const std::vector<TControl*>& targets) {
    for (TControl* target : targets) {
        if (!target->CanFocus()) continue;
        // Only rtl exceptions are passed over in favour of the next control; others leave the
        // function. When no control accepts, the focus stays where it is.
        try {
            target->SetFocus();
            return;
        } catch (const rtl::Exception&) {
        }
    }
}

}  // namespace

// A loop, because the function behind an answer may return another question.
Outcome Resolve(Outcome outcome) {
    while (outcome.asks())
        outcome = outcome.Answered(MessageDlg(outcome.question(), outcome.question_kind(), outcome.buttons()));
    return outcome;
}

// The focus moves after the action, so a control the action has just enabled or shown can receive
// it. An exception from the action replaces ERefused and leaves the focus unmoved.
void Enforce(Outcome outcome, const std::string& chain, const std::string& step) {
    outcome = Resolve(std::move(outcome));
    if (outcome.goes_on()) return;
    if (outcome.message()) Show(*outcome.message());
    if (outcome.action()) outcome.action()();
    MoveFocus(outcome.focus());
    throw ERefused(chain, step);
}

}  // namespace forms::rules
