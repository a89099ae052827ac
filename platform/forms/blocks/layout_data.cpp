// Data controls of a declaration: bound to their source and field, and the
// field checked as soon as the dataset can tell.
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/forms/blocks/layout_parts.hpp"
#include "platform/forms/data_link.hpp"
#include "platform/forms/dbctrls.hpp"

namespace forms::layout::parts {

namespace {

// A field still to be looked for. The where of the declaring control is kept with it, because the
// failure may come long after loading and must still name that control.
struct Expected {
    std::string field;
    std::string where;
};

std::string Missing(const Expected& e, const std::string& source_name) {
    return "the field " + e.field + " of " + e.where + " is not in the data source " + source_name;
}

// The fields declared on one source that its dataset did not know at load:
// checked once, the first time the dataset is open.
class FieldCheck : public TComponent {
    FORMS_CLASS(FieldCheck, TComponent)
public:
    // Follow is called in the body, when every member exists, since a notification of the source
    // leads straight into Run.
    FieldCheck(TComponent* owner, data::TDataSource& source, std::string source_name)
        : TComponent(owner), link_(*this), source_name_(std::move(source_name)) {
        link_.Follow(&source);
    }
    data::TDataSource* Source() const { return link_.DataSource(); }
    void Expect(Expected expected) { expected_.push_back(std::move(expected)); }

private:
    class Link : public SourceLink {
    public:
        explicit Link(FieldCheck& check) : check_(check) {}
        void Follow(data::TDataSource* source) { Attach(source); }
        // Both notifications lead to the same test. Those that arrive while the dataset is closed
        // are ignored by Run, so the check goes on waiting.
        void StateChanged(data::TDataSource&, data::DataSetState, data::DataSetState) override { check_.Run(); }
        void DataSetChanged(data::TDataSource&) override { check_.Run(); }

    private:
        FieldCheck& check_;
    };

    // The first missing field ends the check with an exception, so fields expected after it are
    // not reported.
    void Run() {
        data::TDataSet* dataset = link_.DataSet();
        if (dataset == nullptr || !dataset->Active()) return;
        // Detached before the loop rather than after it, so the check is spent even when a field
        // below is missing and the loop throws.
        link_.Follow(nullptr);  // once
        for (const Expected& e : expected_)
            if (dataset->FindField(e.field) == nullptr) throw EDeclarationError(Missing(e, source_name_));
    }

    Link link_;
    std::string source_name_;
    std::vector<Expected> expected_;
};

// Three results: a field already known passes, a field unknown to an open dataset raises at once,
// and the rest waits for the opening. With a closed dataset that has only CODIGO declared, CODIGO
// passes here and NOME is handed to a FieldCheck owned by the form.
void CheckField(TForm& form, data::TDataSource& source, const std::string& source_name, Expected expected) {
    // An open dataset has every field it will have; a closed one knows
    // only the fields declared on it, and may get others when it opens.
    data::TDataSet* dataset = source.DataSet();
    // This comes before the test for an open dataset, so a declared field is accepted in either
    // state. A source without a dataset fails both tests and is deferred as well.
    if (dataset != nullptr && dataset->FindField(expected.field) != nullptr) return;
    if (dataset != nullptr && dataset->Active()) throw EDeclarationError(Missing(expected, source_name));
    // One FieldCheck serves all the fields deferred on the same source: a later control adds to
    // the check its predecessor made instead of attaching another link.
    for (TComponent* c : form.Components())
        if (auto* check = dynamic_cast<FieldCheck*>(c); check && check->Source() == &source) {
            check->Expect(std::move(expected));
            return;
        }
    (new FieldCheck(&form, source, source_name))->Expect(std::move(expected));
}

// Returns false and leaves the component untouched when it is not a T, which lets the caller try
// one class after another.
template <class T>
bool WithField(TComponent& component, data::TDataSource& source, const std::string& field) {
    T* control = As<T>(&component);
    if (control == nullptr) return false;
    control->SetDataSource(&source);
    control->SetDataField(field);
    return true;
}

template <class T>
bool WithoutField(TComponent& component, data::TDataSource& source) {
    T* control = As<T>(&component);
    if (control == nullptr) return false;
    control->SetDataSource(&source);
    return true;
}

}  // namespace

void BindData(TForm& form, TComponent& component, data::TDataSource& source, const std::string& source_name,
              const std::string& field, const std::string& where) {
    // The binding is done by this expression itself: each WithField tries one class, and the first
    // that fits ends the chain, so the component is bound once. The tests below therefore look at
    // a control that is already bound.
    const bool with_field =
        WithField<TDBEdit>(component, source, field) || WithField<TDBMemo>(component, source, field) ||
        WithField<TDBDateEdit>(component, source, field) || WithField<TDBComboBox>(component, source, field) ||
        WithField<TDBText>(component, source, field) || WithField<TDBCheckBox>(component, source, field) ||
        WithField<TDBRadioGroup>(component, source, field) || WithField<TDBLookupComboBox>(component, source, field);
    if (with_field) {
        if (field.empty()) throw EDeclarationError(where + " is bound to " + source_name + " without a field");
        CheckField(form, source, source_name, {field, where});
        return;
    }
    // Raised before the classes below are tried, so a grid declared with a field is refused
    // without having been bound.
    if (!field.empty()) throw EDeclarationError(where + " (" + component.ClassName() + ") takes no field");
    if (WithoutField<TDBGrid>(component, source) || WithoutField<TDBNavigator>(component, source) ||
        WithoutField<TDBCtrlGrid>(component, source))
        return;
    throw EDeclarationError(where + " (" + component.ClassName() + ") is no data control");
}

}  // namespace forms::layout::parts
