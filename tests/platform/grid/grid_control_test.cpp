// The grid on a form, driven by a scripted user.
#include "platform/grid/grid_control.hpp"

#include <gtest/gtest.h>

#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"

namespace {

using namespace forms;
using forms::testing::ScriptedUser;

// The validator hands out this text and the tests compare the dialog with it in full, while the
// fragments given to AnswerDialog are cut from it. A change of wording has to keep those fragments
// intact.
const char* const kTooMuch =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. "
    "Por favor verifique.";

// The store distribution grid: a read-only quantity, two store columns
// checked against it; Enter goes to the next cell.
class TF_Distribuicao : public TForm {
    FORMS_CLASS(TF_Distribuicao, TForm)
public:
    // Every control gets the form as owner, so freeing the form frees them too. The grid comes
    // before the button in tab order, and rows, focused row and focused column are set last, once
    // the columns they refer to exist.
    explicit TF_Distribuicao(TComponent* owner) : TForm(owner) {
        Edit1 = new TEdit(this);
        Edit1->SetName("Edit1");
        Edit1->SetParent(this);
        Grid = new grid::TcxGrid(this);
        Grid->SetName("cxGridDistribuicaoRede");
        Grid->SetParent(this);
        Grid->SetTabOrder(1);
        B_OK = new TButton(this);
        B_OK->SetName("B_OK");
        B_OK->SetParent(this);
        // A default button is clicked by an Enter that the focused control leaves alone. With
        // ok_clicks counting, a grid that let the key through would be noticed.
        B_OK->Default = true;
        B_OK->SetTabOrder(2);
        B_OK->OnClick = [this](TObject*) { ++ok_clicks; };
        View = &Grid->CreateBandedView("cxGridDistribuicaoRedeDBBTV");
        Grid->AddLevel("lvl", *View);
        View->add_band("", 531, grid::BandFixed::Left);
        View->add_column("QTDE", "QUANTIDADE", "Qtde").editing = false;
        View->add_band("Distribuição");
        for (int n = 1; n <= 2; ++n) {
            const std::string number = std::to_string(n);
            auto& c = View->add_column(std::string("Q").append(number), std::string("QUANTIDADE_").append(number));
            // n is captured by value because the handler runs long after the loop has ended.
            c.properties.OnValidate = [this, n](grid::Column&, rtl::Variant& display, std::string& error_text,
                                                bool& error) {
                const int r = View->focused_record();
                const int other = n == 1 ? 2 : 1;
                const std::string typed = rtl::VarToStr(display);
                // The column's own stored value is left out, since the typed one replaces it. In
                // record 0, typing "10" into Q1 gives 10 + 0 from Q2, not 14. An empty text counts
                // as 0 and never reaches StrToFloat.
                const double total = (typed.empty() ? 0 : rtl::StrToFloat(typed)) +
                                     View->value(r, "QUANTIDADE_" + std::to_string(other)).as_float();
                // Only a total strictly above the quantity is refused: with a quantity of 10, "10"
                // passes and "10,5" does not.
                if (total > View->value(r, "QUANTIDADE").as_float()) {
                    error_text = kTooMuch;
                    error = true;
                }
            };
        }
        View->options.go_to_next_cell_on_enter = true;
        View->OnCellDblClick = [this](grid::TableView&, int record, grid::Column&, bool&) { opened = record; };
        grid::MemoryRows rows({{"QUANTIDADE", grid::FieldKind::Float, ""},
                               {"QUANTIDADE_1", grid::FieldKind::Float, ""},
                               {"QUANTIDADE_2", grid::FieldKind::Float, ""}});
        rows.add({10.0, 4.0, 0.0}).add({5.0, 1.0, 1.0});
        View->load(rows);
        View->focus_row(0);
        View->focus_column(View->find_column("Q1"));
    }
    TEdit* Edit1;
    grid::TcxGrid* Grid;
    TButton* B_OK;
    grid::BandedTableView* View;
    int ok_clicks = 0;
    int opened = -1;
};

class GridOnAForm : public ::testing::Test {
protected:
    void SetUp() override {
        // The application owns the form, and TearDown frees it after each test, so no test sees
        // another's values. If the grid can't take the focus, the assertion skips the test body
        // but TearDown still runs.
        form = Create<TF_Distribuicao>(&Application());
        form->Show();
        ASSERT_TRUE(user.Focus(*form->Grid));
    }
    void TearDown() override { form->Free(); }
    ScriptedUser user;
    TF_Distribuicao* form = nullptr;
};

TEST_F(GridOnAForm, EnterTakesTheTypedValueAndGoesToTheNextCellNotTheDefaultButton) {
    user.Type(*form->Grid, "10");
    user.PressKey(VK_RETURN);
    EXPECT_DOUBLE_EQ(form->View->value(0, "QUANTIDADE_1").as_float(), 10.0) << "equal to the quantity";
    EXPECT_EQ(form->View->focused_column()->name, "Q2");
    // Nothing was typed in Q2, so this Enter only moves on: Q2 is the last column and the focus
    // passes to the next row.
    user.PressKey(VK_RETURN);
    EXPECT_EQ(form->View->focused_row_index(), 1);
    EXPECT_EQ(form->ok_clicks, 0);
    EXPECT_TRUE(form->Grid->Focused());
}

TEST_F(GridOnAForm, RefusedValueShowsItsErrorAndKeepsTheFocusInTheGrid) {
    // The answer is given before the key is pressed, because the dialog opens while PressKey is
    // still running.
    user.AnswerDialog(mrOk, "ultrapassar a quantidade do pedido");
    user.Type(*form->Grid, "10,5");
    user.PressKey(VK_RETURN);
    EXPECT_EQ(user.LastDialog().text, kTooMuch);
    EXPECT_DOUBLE_EQ(form->View->value(0, "QUANTIDADE_1").as_float(), 4.0);
    EXPECT_EQ(form->View->focused_column()->name, "Q1");

    user.AnswerDialog(mrOk, "ultrapassar");
    // No Enter follows this text, so it is still in the editor when the focus tries to leave. That
    // attempt validates it, 10.001 against 10, and the refusal keeps the focus in the grid.
    user.Type(*form->Grid, "10,001");
    EXPECT_FALSE(user.Focus(*form->Edit1)) << "leaving with a refused value";
    EXPECT_TRUE(form->Grid->Focused());
}

TEST_F(GridOnAForm, DoubleClickOnACellReachesTheView) {
    // Record 1 differs from the initial -1 of opened and from the focused record 0, so only the
    // double click can have put it there. The double click also makes QTDE the cell that the next
    // typing goes to.
    form->Grid->UserCellDblClick(1, *form->View->find_column("QTDE"));
    EXPECT_EQ(form->opened, 1);
    EXPECT_THROW(form->Grid->UserType("3"), rtl::Exception) << "read-only cell";
}

}  // namespace
