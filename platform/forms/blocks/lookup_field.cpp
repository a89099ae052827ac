/*
 * Ties a code edit to its lookup by taking over the events of the edit and its button. Search and
 * leaving the edit both end in Check, which queries the description, shows or stores it and turns
 * the result into an outcome. Whether the code sits in a dataset field or only in the edit is
 * decided anew at each use, through CodeField. Refusals leave as exceptions from rules::Enforce,
 * so the description is brought up to date before an outcome is enforced.
 */
#include "platform/forms/blocks/lookup_field.hpp"

#include <stdexcept>

#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/rtl/strutils.hpp"

namespace forms {

namespace {

// The field behind a data-aware code edit; nullptr for a plain edit.
data::TField* CodeField(TCustomEdit* code) {
    auto* bound = dynamic_cast<TDBEdit*>(code);
    return bound != nullptr ? bound->Field() : nullptr;
}

// The text goes in first, because the parameters are then looked up by the names that occur in it.
void Bind(data::TQuery& query, const BoundSql& statement) {
    query.SQL.SetText(statement.sql);
    for (const auto& [name, value] : statement.params) query.ParamByName(name).Value(value);
}

}  // namespace

// Every test comes before the first assignment, so a refused binding leaves this object and the
// controls as they were. The handlers capture this, so the object must live as long as the
// controls can fire them. Attaching twice to one edit is refused, since its exit is then taken.
void LookupField::Attach(Binding binding) {
    const std::string name = binding.name.empty() ? std::string("lookup field") : binding.name;
    if (binding.code == nullptr) throw std::invalid_argument(name + ": no code edit");
    if (!binding.describe) throw std::invalid_argument(name + ": no description statement");
    if (!binding.not_found) throw std::invalid_argument(name + ": nothing said for a code not found");
    if (binding.button != nullptr && (!binding.dialog || !binding.search))
        throw std::invalid_argument(name + ": a search button without a dialog and its statement");
    if (binding.code->OnExit) throw std::invalid_argument(name + ": the exit of " + binding.code->Name() + " is taken");
    if (binding.button != nullptr && binding.button->OnClick)
        throw std::invalid_argument(name + ": the click of " + binding.button->Name() + " is taken");
    binding_ = std::move(binding);

    binding_.code->OnExit = [this](TObject*) { Check(); };
    if (binding_.button == nullptr) return;
    binding_.button->OnClick = [this](TObject*) { Search(); };
    // Copied before the slot is overwritten, so the new handler can pass on the keys it does not
    // use.
    TKeyEvent other_keys = binding_.code->OnKeyDown;
    binding_.code->OnKeyDown = [this, other_keys](TObject* sender, Word& key, TShiftState shift) {
        // Only F3 without modifiers counts: Shift+F3 goes to the earlier handler. With the button
        // disabled F3 does nothing, but it is still kept from that handler.
        if (key == VK_F3 && shift.empty()) {
            if (binding_.button->Enabled()) binding_.button->Click();
            return;
        }
        Fire(other_keys, sender, key, shift);
    };
}

void LookupField::Search() {
    TCustomEdit* code = binding_.code;
    if (code->CanFocus()) code->SetFocus();
    const rtl::Variant chosen = binding_.dialog(binding_.search());
    if (chosen.is_clear()) return;
    WriteCode(chosen);
    // Called directly, because writing the code does not leave the edit and so would not fire its
    // exit.
    Check();
}

void LookupField::WriteCode(const rtl::Variant& code) {
    data::TField* field = CodeField(binding_.code);
    if (field == nullptr) {
        binding_.code->SetText(rtl::VarToStr(code));
        return;
    }
    auto* bound = static_cast<TDBEdit*>(binding_.code);
    // Edit is called only when the record is not being edited yet. Without a data source, or when
    // Edit returns false, this throws before the field is touched.
    if (!data::IsEditing(field->DataSet().State()) && !(bound->DataSource() && bound->DataSource()->Edit()))
        throw std::logic_error(binding_.name + ": the record of " + binding_.code->Name() + " cannot be edited");
    field->Value(code);
}

void LookupField::Check() {
    // Spaces around the code do not count: " 12 " is looked up as "12", and spaces alone are an
    // empty code.
    const std::string code = rtl::Trim(binding_.code->Text());
    if (code.empty()) {
        Describe("");
        // Enforced without Refuse, so an empty outcome that stops moves the focus only to a
        // control it names itself.
        rules::Enforce(binding_.empty ? binding_.empty() : rules::GoOn(), binding_.name, "empty");
        return;
    }
    data::TField* field = CodeField(binding_.code);
    data::TQuery query;
    // A data-aware code is looked up in the database of its own record. For a plain edit the query
    // keeps its default.
    if (field != nullptr) query.SetDatabase(&field->DataSet().Database());
    Bind(query, binding_.describe(code));
    query.Open();
    if (!query.IsEmpty()) {
        // The description is the first column of the first row; further rows are ignored.
        Describe(query.Fields(0).AsString());
        if (binding_.found) Refuse(binding_.found(code), "found");
        return;
    }
    Describe("");
    Refuse(binding_.not_found(code), "not found");
}

// The field is written only while the record is already being edited. Merely passing through the
// edit thus never puts a record into edit state.
void LookupField::Describe(const std::string& text) {
    if (binding_.description != nullptr) binding_.description->SetCaption(text);
    if (binding_.description_field.empty()) return;
    data::TField* code = CodeField(binding_.code);
    if (code == nullptr || !data::IsEditing(code->DataSet().State())) return;
    data::TField& description = code->DataSet().FieldByName(binding_.description_field);
    if (text.empty())
        description.Clear();
    else
        description.AsString(text);
}

void LookupField::Refuse(rules::Outcome outcome, const std::string& why) {
    if (outcome.stops() && outcome.focus().empty()) outcome.Focus(binding_.code);
    rules::Enforce(std::move(outcome), binding_.name, why);
}

}  // namespace forms
