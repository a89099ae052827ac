#pragma once
// Rule chains: a named, ordered list of steps, each a small function of a
// context (the record and whatever the rules read) that answers go on, stop
// (with a message, the controls to focus and what else to do), or ask the
// user (with what each answer does).
//
// A step is a plain function: a test builds the context, runs one step and
// looks at the outcome, without a form and without dialogs. The chain runs
// the steps in order through the form kit's dialogs: a question is asked and
// its answer's outcome taken in place of the step's (an answer may change
// the record; the chain goes on with the next step); the first refusal
// shows its message, runs its action, moves the focus and aborts silently
// with ERefused, an rtl::EAbort, exactly as a hand-written check does, also
// inside a save transaction (which the abort then rolls back).
//
//   rules::Outcome CategoriaAtiva(Cabecalho& c) {
//       if (CategoriaPedidoAtiva(c.categoria)) return rules::GoOn();
//       return rules::Stop().Focus(c.tela.DBEdit3);  // the service told the user already
//   }
//   const rules::Chain<Cabecalho> kAntesDeGravar{"MainTableBeforePost", {
//       {"categoria ativa", CategoriaAtiva},
//       {"tipo de frete", TipoDeFrete}}};
//   kAntesDeGravar.Run(cabecalho);
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/control.hpp"
#include "platform/forms/types.hpp"
#include "platform/rtl/exceptions.hpp"

namespace forms::rules {

// What a refusal shows: a message dialog of its kind with an OK button, or,
// when box_caption is set, the platform's message box with the kind's icon
// and that caption.
struct Message {
    TMsgDlgType kind = mtWarning;
    std::string text{};
    std::string box_caption{};
};

class Outcome {
public:
    enum class Kind { GoOn, Stop, Ask };
    using Answer = std::function<Outcome()>;

    static Outcome GoOn() { return Outcome(Kind::GoOn); }
    // A refusal without a message: the step has told the user already.
    static Outcome Stop() { return Outcome(Kind::Stop); }
    static Outcome Stop(Message message);
    static Outcome Ask(std::string question, TMsgDlgButtons buttons, TMsgDlgType kind = mtConfirmation);

    // A refusal moves the focus to the first of these controls that can take
    // it (none that can: the focus stays); nullptr entries are skipped.
    Outcome& Focus(TControl* control);
    // Runs after the message, before the focus moves (enable a field, paint
    // it, clear a column).
    Outcome& Then(std::function<void()> action);
    // What an answer of a question does; answers not listed go on.
    Outcome& On(TModalResult answer, Answer what);

    Kind kind() const { return kind_; }
    bool goes_on() const { return kind_ == Kind::GoOn; }
    bool stops() const { return kind_ == Kind::Stop; }
    bool asks() const { return kind_ == Kind::Ask; }
    const std::optional<Message>& message() const { return message_; }
    const std::vector<TControl*>& focus() const { return focus_; }
    const std::function<void()>& action() const { return action_; }
    const std::string& question() const { return question_; }
    TMsgDlgButtons buttons() const { return buttons_; }
    TMsgDlgType question_kind() const { return question_kind_; }
    // The outcome of answering the question: what On gave for that answer,
    // run now, or GoOn.
    Outcome Answered(TModalResult answer) const;

private:
    explicit Outcome(Kind kind) : kind_(kind) {}
    Kind kind_;
    std::optional<Message> message_;
    std::vector<TControl*> focus_;
    std::function<void()> action_{};
    std::string question_;
    TMsgDlgButtons buttons_;
    TMsgDlgType question_kind_ = mtConfirmation;
    std::map<TModalResult, Answer> answers_;
};

inline Outcome GoOn() { return Outcome::GoOn(); }
inline Outcome Stop() { return Outcome::Stop(); }
Outcome Warning(std::string text);
Outcome Error(std::string text);
Outcome Information(std::string text);
// The platform's message box with a warning icon and caption.
Outcome WarningBox(std::string caption, std::string text);
inline Outcome Ask(std::string question, TMsgDlgButtons buttons, TMsgDlgType kind = mtConfirmation) {
    return Outcome::Ask(std::move(question), buttons, kind);
}

// The silent abort of a refusal; says which chain and step refused.
class ERefused : public rtl::EAbort {
public:
    ERefused(std::string chain, std::string step) : chain_(std::move(chain)), step_(std::move(step)) {}
    const std::string& Chain() const { return chain_; }
    const std::string& Step() const { return step_; }

private:
    std::string chain_;
    std::string step_;
};

// Asks a question outcome's question until it is answered with something
// else than a question, and returns that outcome; any other outcome comes
// back unchanged.
Outcome Resolve(Outcome outcome);

// Resolves the outcome; a refusal is shown, its action run, the focus moved
// and ERefused thrown naming chain and step. Go on returns.
void Enforce(Outcome outcome, const std::string& chain, const std::string& step);

template <class Context>
struct Step {
    std::string name{};
    std::function<Outcome(Context&)> run{};
};

template <class Context>
class Chain {
public:
    Chain(std::string name, std::vector<Step<Context>> steps) : name_(std::move(name)), steps_(std::move(steps)) {}

    const std::string& name() const { return name_; }
    const std::vector<Step<Context>>& steps() const { return steps_; }

    // One step by name, to run on its own; std::out_of_range naming it when
    // the chain has no such step.
    const Step<Context>& step(std::string_view name) const {
        for (const Step<Context>& s : steps_)
            if (s.name == name) return s;
        throw std::out_of_range("the chain " + name_ + " has no step " + std::string(name));
    }

    // Every step in order; stops at the first refusal (see the top).
    void Run(Context& context) const {
        for (const Step<Context>& s : steps_) Enforce(s.run(context), name_, s.name);
    }

private:
    std::string name_;
    std::vector<Step<Context>> steps_;
};

}  // namespace forms::rules
