// Data-aware controls over a real query: what they show, when they edit the
// dataset and when the typed value reaches the field.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/data/hosted_database.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;

// A screen over two records, as the editors see their header query.
class TF_Cadastro : public TForm {
    FORMS_CLASS(TF_Cadastro, TForm)
public:
    explicit TF_Cadastro(TComponent* owner) : TForm(owner) {
        // Two constant rows from a VALUES list, so no table is needed. The casts fix the column
        // types, and the second row carries a null date to cover the empty case.
        Q_Main.SQL.Add(
            "select codigo, nome, ativo, situacao, entrega from (values "
            "(1::numeric, 'Ana'::text, '1'::text, 'A'::text, date '2026-03-05'), "
            "(2::numeric, 'Bruno'::text, '0'::text, 'F'::text, null::date)) v(codigo, nome, ativo, situacao, entrega) "
            "order by codigo");
        // The rows have no table behind them that Post or Delete could write to; cached updates
        // hold the changes in the dataset.
        Q_Main.SetCachedUpdates(true);
        DS_Main.SetDataSet(&Q_Main);
        // A query of its own, so the lookup can move through the list without moving Q_Main. Carla
        // exists only here.
        Q_Lista.SQL.Add(
            "select codigo, nome from (values (1::numeric, 'Ana'::text), (2::numeric, 'Bruno'::text), "
            "(3::numeric, 'Carla'::text)) v(codigo, nome) order by codigo");
        DS_Lista.SetDataSet(&Q_Lista);

        DBEdit1 = Bound<TDBEdit>("DBEdit1", "NOME");
        DBEdit2 = Bound<TDBEdit>("DBEdit2", "CODIGO");
        Edit3 = Make<TEdit>(this, "Edit3", this);
        DBCheckBox1 = Bound<TDBCheckBox>("DBCheckBox1", "ATIVO");
        // ATIVO is a text column, so the box needs to know which strings mean ticked and unticked.
        DBCheckBox1->ValueChecked = "1";
        DBCheckBox1->ValueUnchecked = "0";
        DBRadioGroup1 = Make<TDBRadioGroup>(this, "DBRadioGroup1", this);
        DBRadioGroup1->SetItems({"Aberto", "Fechado"});
        // Values pairs with the items by position: "A" in the field shows Aberto at index 0, "F"
        // shows Fechado at index 1.
        DBRadioGroup1->Values = {"A", "F"};
        DBRadioGroup1->SetDataSource(&DS_Main);
        DBRadioGroup1->SetDataField("SITUACAO");
        DBDateEdit1 = Bound<TDBDateEdit>("DBDateEdit1", "ENTREGA");
        Lookup = Make<TDBLookupComboBox>(this, "Lookup", this);
        // Only the list side is set. The lookup has no data source or data field, so choosing a
        // key does not edit Q_Main.
        Lookup->KeyField = "CODIGO";
        Lookup->ListField = "NOME";
        Lookup->SetListSource(&DS_Lista);
        Grid = Make<TDBGrid>(this, "Grid", this);
        Grid->SetDataSource(&DS_Main);
        Navigator = Make<TDBNavigator>(this, "Navigator", this);
        Navigator->SetDataSource(&DS_Main);
    }
    ~TF_Cadastro() override = default;

    template <class T>
    T* Bound(const std::string& name, const std::string& field) {
        // The form is both owner and parent. Binding happens while the query is still closed; the
        // controls show a record once SetUp opens it. Field names are given in upper case although
        // the query returns them in lower case, so the lookup by name ignores case.
        T* c = Make<T>(this, name, this);
        c->SetDataSource(&DS_Main);
        c->SetDataField(field);
        return c;
    }

    // Each query is declared before its source. Members are destroyed in reverse order, so a
    // source goes before the query it points to.
    data::TQuery Q_Main;
    data::TDataSource DS_Main;
    data::TQuery Q_Lista;
    data::TDataSource DS_Lista;
    // Set by the constructor and not deleted here: the form owns these controls as components.
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    TEdit* Edit3;
    TDBCheckBox* DBCheckBox1;
    TDBRadioGroup* DBRadioGroup1;
    TDBDateEdit* DBDateEdit1;
    TDBLookupComboBox* Lookup;
    TDBGrid* Grid;
    TDBNavigator* Navigator;
};

class DataControls : public datatest::HostedDatabaseTest {
protected:
    void SetUp() override {
        // If the database cannot be set up, this returns at once and form stays null, which is why
        // TearDown tests it.
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        form = Create<TF_Cadastro>(&Application());
        // Both queries are open before the form is shown, so tests start on the first record, Ana.
        form->Q_Main.Open();
        form->Q_Lista.Open();
        form->Show();
    }
    void TearDown() override {
        Application().OnException = nullptr;
        // The form and its queries go before the base class takes the database down.
        if (form) form->Free();
        HostedDatabaseTest::TearDown();
    }
    // Reads the current record of Q_Main, so the same call gives another value after the dataset
    // moves.
    data::TField& F(const char* name) { return form->Q_Main.FieldByName(name); }

    ScriptedUser user;
    TF_Cadastro* form = nullptr;
};

TEST_F(DataControls, TypingEditsTheDatasetAndClearingActiveControlWritesTheField) {
    EXPECT_EQ(form->DBEdit1->Text(), "Ana");
    user.Type(*form->DBEdit1, "Carla");
    EXPECT_EQ(form->Q_Main.State(), data::DataSetState::Edit);
    EXPECT_EQ(F("NOME").AsString(), "Ana");  // not yet: the focus is still there
    // Clearing the active control counts as leaving the edit, which is the moment the typed text
    // goes to the field.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(F("NOME").AsString(), "Carla");
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(DataControls, ExitHandlerSeesTheNewValueAndRecordMovesShowTheNextRow) {
    std::string seen;
    // The handler reads the field and not the edit, so it proves that the value is written before
    // OnExit runs.
    form->DBEdit1->OnExit = [&](TObject*) { seen = F("NOME").AsString(); };
    // Fill types and then leaves the control, unlike Type, which keeps the focus there.
    user.Fill(*form->DBEdit1, "Célia");
    EXPECT_EQ(seen, "Célia");
    form->Q_Main.Post();
    form->Q_Main.Next();
    EXPECT_EQ(form->DBEdit1->Text(), "Bruno");
    // The second row's date is null: the control reports 0 and shows an empty text, not a
    // formatted zero date.
    EXPECT_EQ(form->DBDateEdit1->Date(), 0);
    EXPECT_EQ(form->DBDateEdit1->Text(), "");
}

TEST_F(DataControls, UnreadableTextShowsTheErrorAndKeepsTheFocus) {
    user.Type(*form->DBEdit2, "abc");
    // The answer must be queued before the focus move, because the error dialog opens inside
    // Focus. CODIGO is numeric, so "abc" cannot be converted and the field keeps 1.
    user.AnswerDialog(mrOk);
    EXPECT_FALSE(user.Focus(*form->Edit3));
    EXPECT_TRUE(form->DBEdit2->Focused());
    EXPECT_EQ(user.LastDialog().kind, mtError);
    EXPECT_EQ(F("CODIGO").AsFloat(), 1.0);
}

TEST_F(DataControls, ExplicitExitPatternWritesOnceAndGivesTheFocusBack) {
    // A save button that is not focusable runs the focused edit's exit
    // itself: detach, clear the active control, call, reattach, refocus.
    int exits = 0;
    form->DBEdit1->OnExit = [&](TObject*) { ++exits; };
    user.Type(*form->DBEdit1, "Fábio");
    TNotifyEvent handler = form->DBEdit1->OnExit;
    // With the handler still attached, clearing the active control would run it and the explicit
    // call below would make two exits.
    form->DBEdit1->OnExit = nullptr;
    form->SetActiveControl(nullptr);
    EXPECT_EQ(F("NOME").AsString(), "Fábio");
    handler(form->DBEdit1);
    form->DBEdit1->OnExit = handler;
    // No control is active at this point, so taking the focus back triggers no further exit.
    form->DBEdit1->SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(form->DBEdit1->Focused());
}

TEST_F(DataControls, ControlGridChoosesTheRecordItsPanelShows) {
    auto* grid = Make<TDBCtrlGrid>(form, "DBCtrlGrid1", form);
    grid->SetDataSource(&form->DS_Main);
    // The edit's parent is the grid, so it sits on the panel. Its value still comes from DS_Main,
    // whose record SelectRow moves; rows count from 1.
    auto* inside = Make<TDBEdit>(form, "DBEditGrid", grid);
    inside->SetDataSource(&form->DS_Main);
    inside->SetDataField("NOME");
    user.SelectRow(*grid, 2);
    EXPECT_EQ(inside->Text(), "Bruno");
    user.Fill(*inside, "Beto");
    EXPECT_EQ(F("NOME").AsString(), "Beto");
}

TEST_F(DataControls, PostWritesTheTextStillBeingTyped) {
    user.Type(*form->DBEdit1, "Dora");
    // The edit still has the focus and no exit has run. Post itself has to collect the pending
    // text before it saves the record.
    form->Q_Main.Post();
    EXPECT_EQ(F("NOME").AsString(), "Dora");
}

TEST_F(DataControls, CheckBoxAndRadioGroupWriteTheirValues) {
    EXPECT_TRUE(form->DBCheckBox1->Checked());
    EXPECT_EQ(form->DBRadioGroup1->ItemIndex(), 0);
    int group_clicks = 0;
    form->DBRadioGroup1->OnClick = [&](TObject*) { ++group_clicks; };
    // The record holds "1", so the click unticks the box and writes ValueUnchecked.
    user.Click(*form->DBCheckBox1);
    EXPECT_EQ(F("ATIVO").AsString(), "0");
    // Index 1 is translated through Values to "F"; the field does not receive the caption Fechado.
    user.Pick(*form->DBRadioGroup1, 1);
    EXPECT_EQ(F("SITUACAO").AsString(), "F");
    EXPECT_EQ(group_clicks, 1);
    // Cancel drops both edits and the controls read the record again: ATIVO is back to "1" and
    // SITUACAO to "A".
    form->Q_Main.Cancel();
    EXPECT_EQ(form->DBRadioGroup1->ItemIndex(), 0);  // back to the record, no click
    EXPECT_EQ(group_clicks, 1);
    EXPECT_TRUE(form->DBCheckBox1->Checked());
}

TEST_F(DataControls, DateEditTypesADateAndEmptyClearsIt) {
    // Day comes first: 10/04/2026 is 10 April, not 4 October.
    user.Fill(*form->DBDateEdit1, "10/04/2026");
    EXPECT_EQ(F("ENTREGA").AsDateTime(), rtl::EncodeDate(2026, 4, 10));
    user.Fill(*form->DBDateEdit1, "");
    EXPECT_TRUE(F("ENTREGA").IsNull());
}

TEST_F(DataControls, LookupKeyValueMovesTheListAndAnUnknownKeyLeavesIt) {
    form->Lookup->SetKeyValue(rtl::Variant(2.0));
    EXPECT_EQ(form->Q_Lista.RecNo(), 2);
    EXPECT_EQ(form->Lookup->Text(), "Bruno");
    // No row has key 9. The list stays on record 2, but the text empties so that it does not show
    // Bruno for a key that is not his.
    form->Lookup->SetKeyValue(rtl::Variant(9.0));
    EXPECT_EQ(form->Q_Lista.RecNo(), 2);
    EXPECT_EQ(form->Lookup->Text(), "");
    EXPECT_EQ(form->Lookup->ListItems(), (std::vector<std::string>{"Ana", "Bruno", "Carla"}));
    // Picking by text works the other way round: the row of Carla supplies the key, 3.
    user.Pick(*form->Lookup, "Carla");
    EXPECT_EQ(rtl::VarToStr(form->Lookup->KeyValue()), "3");
}

TEST_F(DataControls, GridMultiSelectTitleClickAndCellTyping) {
    form->Grid->Options += TDBGridOption::dgMultiSelect;
    std::string clicked_title;
    form->Grid->OnTitleClick = [&](TObject*, const TColumn& c) { clicked_title = c.FieldName; };
    // Rows count from 1 and columns from 0, so cell (2, 1) is the second record's nome. A click
    // also moves the dataset and the selected field.
    user.ClickCell(*form->Grid, 1, 0, {ssCtrl});
    user.ClickCell(*form->Grid, 2, 1, {ssCtrl});
    EXPECT_EQ(form->Grid->SelectedRows().size(), 2u);
    EXPECT_EQ(form->Q_Main.RecNo(), 2);
    EXPECT_EQ(form->Grid->SelectedField(), &F("NOME"));
    user.ClickCell(*form->Grid, 2, 1, {ssCtrl});  // Ctrl again takes it out
    EXPECT_EQ(form->Grid->SelectedRows().size(), 1u);
    user.ClickTitle(*form->Grid, 1);
    // The column keeps the name in the query's own lower case.
    EXPECT_EQ(clicked_title, "nome");
    user.TypeCell(*form->Grid, 1, 1, "Eva");
    EXPECT_EQ(F("NOME").AsString(), "Eva");
    form->Grid->ReadOnly = true;
    EXPECT_THROW(user.TypeCell(*form->Grid, 1, 1, "x"), EUserDriverError);
    user.TakeFailures();
}

TEST_F(DataControls, NavigatorDeleteAsksFirst) {
    // The first answer also checks the question's text, the second accepts whatever is asked.
    // Cancelling keeps both records; confirming removes Ana and leaves Bruno current.
    user.AnswerDialog(mrCancel, "Excluir registro?").AnswerDialog(mrOk);
    user.ClickButton(*form->Navigator, TNavigateBtn::nbDelete);
    EXPECT_EQ(form->Q_Main.RecordCount(), 2);
    user.ClickButton(*form->Navigator, TNavigateBtn::nbDelete);
    EXPECT_EQ(form->Q_Main.RecordCount(), 1);
    EXPECT_EQ(form->DBEdit1->Text(), "Bruno");
}

// A source that goes before its controls (as a form's own members go before
// the components it owns): the controls let go of it, the dataset keeps
// moving and freeing the controls later touches nothing that is gone.
TEST_F(DataControls, ASourceDestroyedBeforeItsControlsIsDroppedByThem) {
    // A second source on the same dataset, held by a smart pointer so that the test decides when
    // it dies while DS_Main lives on.
    auto source = std::make_unique<data::TDataSource>(&form->Q_Main);
    auto* edit = Make<TDBEdit>(form, "DBEditAvulso", form);
    edit->SetDataSource(source.get());
    edit->SetDataField("NOME");
    auto* navigator = Make<TDBNavigator>(form, "NavigatorAvulso", form);
    navigator->SetDataSource(source.get());
    EXPECT_EQ(edit->Text(), "Ana");

    source.reset();
    EXPECT_EQ(edit->DataSource(), nullptr);
    EXPECT_EQ(edit->Field(), nullptr);
    EXPECT_EQ(navigator->DataSource(), nullptr);
    form->Q_Main.Next();
    EXPECT_EQ(edit->Text(), "Ana") << "an unbound control is no longer told";
    // Freed here and not left to the form, so that a control still reaching for the destroyed
    // source would fail inside this test.
    edit->Free();
    navigator->Free();
}

}  // namespace
}  // namespace formstest
