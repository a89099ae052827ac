// The base single form, the OK/Cancel dialog base and the release-reason
// dialog as a user meets them: Enter walking the controls, Esc running the
// descendant's own exit, and the reason dialog's close rules.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/forms/c_filter.hpp"
#include "core/forms/c_form5.hpp"
#include "core/forms/u_motivo_sintegra.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/testing/scripted_user.hpp"

namespace {

using forms::testing::ScriptedUser;
using formularios::TF_MotivoSintegra;
using formularios::TF_Single_Form5;
using formularios::TFilter;

// A screen built on the base form: two edits, a memo and a data grid with
// three designed columns; its own exit handler counts.
class TelaDeTeste : public TF_Single_Form5 {
    FORMS_CLASS(TelaDeTeste, TF_Single_Form5)
public:
    explicit TelaDeTeste(forms::TComponent* owner) : TF_Single_Form5(owner) {
        // Tab orders 0 to 3 fix the path that Enter takes in the tests: Edit1, Edit2, Memo1,
        // Grade. Changing one of these numbers changes which control the focus is expected to
        // reach.
        Edit1 = Cria<forms::TEdit>("Edit1", 0);
        Edit2 = Cria<forms::TEdit>("Edit2", 1);
        Memo1 = Cria<forms::TMemo>("Memo1", 2);
        Grade = Cria<forms::TDBGrid>("Grade", 3);
        Grade->AddColumn("A");
        Grade->AddColumn("B");
        Grade->AddColumn("C");
        // This assignment takes the place of any earlier handler on B_Sair, so the lambda has to
        // call B_SairClick itself. Without that call the click would only be counted and the base
        // exit would not run.
        B_Sair->OnClick = [this](forms::TObject* sender) {
            ++saidas;
            B_SairClick(sender);
        };
    }
    // The form is passed as owner and also set as parent, and no test frees a control on its own;
    // they only free the form.
    template <class T>
    T* Cria(const char* nome, int ordem) {
        auto* controle = new T(this);
        controle->SetName(nome);
        controle->SetParent(this);
        controle->SetTabOrder(ordem);
        return controle;
    }
    forms::TEdit* Edit1;
    forms::TEdit* Edit2;
    forms::TMemo* Memo1;
    forms::TDBGrid* Grade;
    int saidas = 0;
};

class BaseFormTest : public ::testing::Test {
protected:
    ScriptedUser user;
};

TEST_F(BaseFormTest, EnterMovesToTheNextControlWalksGridColumnsAndStaysInAMemo) {
    auto* tela = forms::Create<TelaDeTeste>(&forms::Application());
    tela->Show();

    // The first key press names its control, which puts the focus there. The later presses name
    // none and go to whatever control is active by then, so each step depends on the one before.
    user.PressKey(*tela->Edit1, forms::VK_RETURN);
    EXPECT_EQ(tela->ActiveControl(), tela->Edit2);
    user.PressKey(forms::VK_RETURN);
    EXPECT_EQ(tela->ActiveControl(), tela->Memo1);

    user.Type(*tela->Memo1, "linha");
    user.PressKey(forms::VK_RETURN);
    EXPECT_EQ(tela->ActiveControl(), tela->Memo1);
    EXPECT_EQ(tela->Memo1->Text(), "linha\r\n") << "the memo keeps Enter for its line break";

    ASSERT_TRUE(user.Focus(*tela->Grade));
    // Starting on the middle of three columns lets two presses show both moves: 1 to 2, then 2
    // back to 0. The grid keeps the focus throughout.
    tela->Grade->SetSelectedIndex(1);
    user.PressKey(forms::VK_RETURN);
    EXPECT_EQ(tela->ActiveControl(), tela->Grade);
    EXPECT_EQ(tela->Grade->SelectedIndex(), 2);
    user.PressKey(forms::VK_RETURN);
    EXPECT_EQ(tela->Grade->SelectedIndex(), 0) << "from the last column back to the first";
    tela->Free();
}

TEST_F(BaseFormTest, EscClicksTheExitButtonSoTheDescendantsOwnHandlerRuns) {
    auto* tela = forms::Create<TelaDeTeste>(&forms::Application());
    // The script is registered before ShowModal because that call does not return until the dialog
    // closes. Esc goes to an edit, not to the button, so saidas reaches 1 only if the key is
    // passed on to B_Sair.
    user.OnModal<TelaDeTeste>([&](TelaDeTeste& f) { user.PressKey(*f.Edit2, forms::VK_ESCAPE); });
    EXPECT_EQ(tela->ShowModal(), forms::mrCancel);
    EXPECT_EQ(tela->saidas, 1);
    tela->Free();
}

TEST_F(BaseFormTest, AModalFilterEndsWithCancelWhicheverButtonClosesIt) {
    // Both buttons must give mrCancel, so a caller cannot tell OK from Cancel by the modal result.
    // A new form per button keeps the second pass independent of the first.
    for (const char* botao : {"B_OK", "B_Cancela"}) {
        auto* filtro = forms::Create<TFilter>(&forms::Application());
        EXPECT_EQ(filtro->Caption(), "Filter");
        user.OnModal<TFilter>([&](TFilter& f) {
            user.Click(*static_cast<forms::TControl*>(f.FindComponent(botao)));
        });
        EXPECT_EQ(filtro->ShowModal(), forms::mrCancel) << botao;
        filtro->Free();
    }
}

// ---------------------------------------------------------------- reason dialog

struct MotivoCase {
    const char* what;
    const char* texto;
    // A word outside these three matches none of the ifs in the script, so nothing would press a
    // closing control.
    const char* acao;  // "ok", "esc", "cancelar"
    bool ok;
};
// googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const MotivoCase& c, std::ostream* os) { *os << c.what; }

class MotivoSintegraTest : public ::testing::TestWithParam<MotivoCase> {
protected:
    ScriptedUser user;
};

TEST_P(MotivoSintegraTest, ClosesWithOkOnlyWhenConfirmedWithAReason) {
    const MotivoCase& c = GetParam();
    // CreateForm fills the global pointer, which the next line dereferences, so it must run first.
    forms::Application().CreateForm(formularios::F_MotivoSintegra);
    TF_MotivoSintegra& dialogo = *formularios::F_MotivoSintegra;
    EXPECT_EQ(dialogo.Caption(), "Motivo para Liberação do Pedido");
    EXPECT_EQ(dialogo.B_Sair->Caption(), "&Ok");
    user.OnModal<TF_MotivoSintegra>([&](TF_MotivoSintegra& f) {
        user.Type(*f.Memo1, c.texto);
        if (std::string(c.acao) == "ok") user.Click(*f.B_Sair);
        if (std::string(c.acao) == "esc") user.PressKey(forms::VK_ESCAPE);
        if (std::string(c.acao) == "cancelar") user.Click(*f.SpeedButton1);
    });
    dialogo.ShowModal();
    EXPECT_EQ(dialogo.ok, c.ok);
    EXPECT_EQ(dialogo.Memo1->Text(), c.texto);
    // No warning may appear in these cases. Three blanks pass as a reason, which shows that the
    // text is not trimmed before the check.
    EXPECT_TRUE(user.Dialogs().empty());
    dialogo.Free();
    // Free leaves the global pointing at a dead form; clearing it lets the next case start from
    // null.
    formularios::F_MotivoSintegra = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Casos, MotivoSintegraTest,
                         ::testing::Values(MotivoCase{"ReasonAndOk", "Cliente com liminar", "ok", true},
                                           MotivoCase{"BlanksCountAsAReason", "   ", "ok", true},
                                           MotivoCase{"EscConfirms", "Cliente com liminar", "esc", true},
                                           MotivoCase{"CancelLeavesOkFalse", "Cliente com liminar", "cancelar", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MotivoSintegraVazio, AnEmptyReasonKeepsTheDialogOpenUntilOneIsGiven) {
    ScriptedUser user;
    auto* dialogo = forms::Create<TF_MotivoSintegra>(&forms::Application());
    // The answer must be waiting before the click on B_Sair, because the warning opens inside that
    // click.
    user.AnswerDialog(forms::mrOk, "Informe um Motivo!");
    user.OnModal<TF_MotivoSintegra>([&](TF_MotivoSintegra& f) {
        user.Click(*f.B_Sair);
        EXPECT_TRUE(f.Visible()) << "the dialog stays open";
        EXPECT_FALSE(f.ok);
        user.Type(*f.Memo1, "Pedido de exportação");
        // Esc confirms here just as the button would, since the memo now holds text.
        user.PressKey(forms::VK_ESCAPE);
    });
    dialogo->ShowModal();
    // A fatal check, because the lines below index the first dialog.
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtWarning);
    EXPECT_EQ(user.Dialogs()[0].text, "Informe um Motivo!");
    EXPECT_TRUE(dialogo->ok);
    dialogo->Free();
}

}  // namespace
