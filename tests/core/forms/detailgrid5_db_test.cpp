// The record editor base over a real table, as a list screen calls it: the
// save transaction with its commit hook, deletion, the read-only display and
// the close question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bases_fixture.hpp"
#include "core/forms/c_detailgrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/exceptions.hpp"

namespace {

using basesteste::BasesDbTest;
using formularios::TF_DetailGrid5;
using forms::testing::ScriptedUser;
using testing::ElementsAre;

// A descendant as the order screens build them: data-aware edits on the
// caller's query and a detail grid.
class TF_ItemTeste : public TF_DetailGrid5 {
    FORMS_CLASS(TF_ItemTeste, TF_DetailGrid5)
public:
    // Binds the controls to DS while it has no dataset yet; the fixture attaches the list's query
    // afterwards. The controls are owned by the form, so nothing here deletes them.
    explicit TF_ItemTeste(forms::TComponent* owner) : TF_DetailGrid5(owner) {
        SetCaption("Item");
        E_Codigo = Edit("E_Codigo", "CODIGO");
        E_Descricao = Edit("E_Descricao", "DESCRICAO");
        Grade = new forms::TDBGrid(this);
        Grade->SetName("Grade");
        Grade->SetParent(this);
        Grade->SetDataSource(&DS);
        // Names the control that gets the focus when the editor is shown and again after a new
        // record is started with B_Novo.
        FirstTabField = E_Codigo;
    }
    // Creates a data-aware box for one column. Name, parent and binding are set here so that the
    // two edits cannot differ in anything but name and column.
    forms::TDBEdit* Edit(const char* nome, const char* campo) {
        auto* e = new forms::TDBEdit(this);
        e->SetName(nome);
        e->SetParent(this);
        e->SetDataSource(&DS);
        e->SetDataField(campo);
        return e;
    }
    data::TDataSource DS;
    forms::TDBEdit* E_Codigo;
    forms::TDBEdit* E_Descricao;
    forms::TDBGrid* Grade;
};

// Adds an editor over the base fixture's open query, with a commit hook that leaves one row in
// bases_log per save or deletion. As Log and Codigos read through another session, they show what
// was really committed.
class EditorDbTest : public BasesDbTest {
protected:
    // The base comes first: it adopts the session and opens tabela, which the editor's data source
    // needs.
    void SetUp() override {
        BasesDbTest::SetUp();
        editor = forms::Create<TF_ItemTeste>(&forms::Application());
        editor->DS.SetDataSet(&tabela);
        // What the hook writes goes through the same connection.
        editor->OnCommit = [this](bool exclusao) {
            // Noted before the hook writes, giving one entry per call; a test can then see how
            // often the hook ran and whether a transaction was open.
            emTransacao.push_back(modulo_->Database1.InTransaction());
            data::TQuery q;
            q.SQL.SetText("INSERT INTO public.bases_log VALUES (:T)");
            q.ParamByName("T").AsString(exclusao ? "exclusao" : "gravacao");
            q.ExecSQL();
            // Thrown after the insert on purpose: an empty log then proves that the hook's own
            // write was rolled back too, not just that it was never made.
            if (falhaNoGancho) throw rtl::Exception("falha no gancho");
        };
    }
    // The editor goes first, as its data source still points to tabela and its hook uses modulo_,
    // which the base closes and frees.
    void TearDown() override {
        if (editor) editor->Free();
        BasesDbTest::TearDown();
    }

    TF_ItemTeste* editor = nullptr;
    bool falhaNoGancho = false;
    std::vector<bool> emTransacao;
};

// One save must carry three things: the row the list had changed, the new record and the hook's
// log row. Row 2 is edited and posted beforehand, which with cached updates stays in memory, so
// its new text can reach the table only through the editor's save.
TEST_F(EditorDbTest, GravaEscreveRegistroLinhasDoCacheEGanchoNumaTransacao) {
    // A change the list had cached before the editor opened goes with the save.
    ASSERT_TRUE(tabela.Locate("CODIGO", 2));
    tabela.Edit();
    tabela.FieldByName("DESCRICAO").AsString("Picanha fatiada");
    tabela.Post();

    ScriptedUser user;
    // The handler is registered before NovoRegistro, because that call shows the editor modally
    // and returns once it is closed.
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        EXPECT_TRUE(f.E_Codigo->Focused()) << "the design-time active control takes the focus";
        user.Fill(*f.E_Codigo, "10");
        user.Fill(*f.E_Descricao, "Fraldinha");
        user.Click(*f.B_Grava);
    });
    editor->NovoRegistro(tabela);

    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5", "10"));
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo IN (2, 10) ORDER BY codigo"),
                ElementsAre("Picanha fatiada", "Fraldinha"));
    // A single log row for two written records: the hook runs once per save, not once per row.
    EXPECT_THAT(Log(), ElementsAre("gravacao"));
    EXPECT_THAT(emTransacao, ElementsAre(true));
    EXPECT_FALSE(modulo_->Database1.InTransaction());
    EXPECT_FALSE(tabela.UpdatesPending()) << "the cache is cleared after the commit";
    EXPECT_EQ(tabela.State(), data::DataSetState::Browse);
}

// B_Novo saves the current record and opens another in the same form. The codes are read while the
// form is still open, so the commit has already happened by then. The final count is 5 + 1 = 6:
// the second, untouched record is dropped on exit.
TEST_F(EditorDbTest, NovoGravaEComecaOutroRegistroNoPrimeiroCampo) {
    ScriptedUser user;
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        user.Fill(*f.E_Codigo, "10");
        user.Fill(*f.E_Descricao, "Fraldinha");
        user.Click(*f.B_Novo);
        EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5", "10"));
        EXPECT_EQ(tabela.State(), data::DataSetState::Insert);
        EXPECT_TRUE(f.E_Codigo->Focused()) << "the show handler ran again";
        user.Click(*f.B_Sair);  // the new record is untouched: no question
    });
    editor->NovoRegistro(tabela);
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(tabela.RecordCount(), 6);
}

// Novo1 is disabled beforehand to tell restoring from enabling. After the display, saving is
// available again, while the new-record button and its menu item stay off as they were.
TEST_F(EditorDbTest, ConsultaDesligaGravarENovoSoEnquantoMostra) {
    editor->Novo1->Enabled = false;
    ScriptedUser user;
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_FALSE(f.B_Novo->Enabled());
        EXPECT_FALSE(f.Grava1->Enabled);
        EXPECT_EQ(tabela.State(), data::DataSetState::Browse);
        user.Click(*f.B_Sair);
    });
    editor->ConsultaRegistro(tabela);
    EXPECT_TRUE(editor->B_Grava->Enabled());
    EXPECT_TRUE(editor->Grava1->Enabled);
    EXPECT_FALSE(editor->B_Novo->Enabled()) << "the menu item's earlier state is given back";
    EXPECT_FALSE(editor->Novo1->Enabled);
}

// Two dialogs are expected in turn: the hook's error on saving, then the question on leaving,
// answered No. In between, the record must still be in edit with what the user typed, although the
// database has already been rolled back.
TEST_F(EditorDbTest, GanchoComErroNaoDeixaNadaGravadoEORegistroSegueEmEdicao) {
    falhaNoGancho = true;
    ScriptedUser user;
    user.AnswerDialog(forms::mrOk, "falha no gancho");
    user.AnswerDialog(forms::mrNo, "Dados alterados. Deseja gravar o registro?");
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        user.Fill(*f.E_Codigo, "10");
        user.Fill(*f.E_Descricao, "Fraldinha");
        user.Click(*f.B_Grava);
        // The error was shown; the form and the user's data stay.
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(data::IsEditing(tabela.State()));
        EXPECT_EQ(tabela.FieldByName("DESCRICAO").AsString(), "Fraldinha");
        EXPECT_TRUE(Log().empty()) << "the hook's write is rolled back with the record";
        EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5"));
        EXPECT_FALSE(modulo_->Database1.InTransaction());
        user.Click(*f.B_Sair);
    });
    editor->NovoRegistro(tabela);

    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_FALSE(tabela.UpdatesPending()) << "No discards the cached insert";
    EXPECT_EQ(tabela.RecordCount(), 5);
}

// Calls Grava without showing the form, so the query is assigned to MainTable by hand and the
// server's error reaches the test instead of a dialog. After the failure the same record is still
// being edited: changing its code from 3 to 30 is enough for the second save, without inserting
// again.
TEST_F(EditorDbTest, ErroAoAplicarDevolveORegistroAEdicaoESalvaNaSegundaTentativa) {
    // Code 3 exists already: the insert fails on the server's key.
    editor->MainTable = &tabela;
    tabela.Insert();
    tabela.FieldByName("CODIGO").AsInteger(3);
    tabela.FieldByName("DESCRICAO").AsString("Duplicado");
    EXPECT_ANY_THROW(editor->Grava());
    EXPECT_TRUE(data::IsEditing(tabela.State()));
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(modulo_->Database1.InTransaction());

    tabela.FieldByName("CODIGO").AsInteger(30);
    editor->Grava();
    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5", "30"));
}

// Grava does not nest: it joins a transaction that is already open and commits it, including the
// caller's own row. A caller must therefore not expect to roll back after a save. The log is
// sorted by text, so "chamador" comes before "gravacao".
TEST_F(EditorDbTest, GravaConfirmaATransacaoQueOChamadorAbriu) {
    modulo_->Database1.StartTransaction();
    {
        data::TQuery q;
        q.SQL.SetText("INSERT INTO public.bases_log VALUES ('chamador')");
        q.ExecSQL();
    }
    editor->MainTable = &tabela;
    ASSERT_TRUE(tabela.Locate("CODIGO", 1));
    editor->Altera();
    tabela.FieldByName("DESCRICAO").AsString("Alcatra maturada");
    editor->Grava();

    EXPECT_FALSE(modulo_->Database1.InTransaction());
    EXPECT_THAT(Log(), ElementsAre("chamador", "gravacao"));
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo = 1"), ElementsAre("Alcatra maturada"));
}

// One of the two answers counts in a case: resposta when the user is asked, retorno when not. The
// other is filled with 0 or mrNone.
struct CasoExclusao {
    const char* nome;
    bool pergunta;
    int retorno;                 // the caller's answer when no question is asked
    forms::TModalResult resposta;  // the user's answer to the question
    bool exclui;
};

// EditorDbTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ExclusaoDbTest : public EditorDbTest, public testing::WithParamInterface<CasoExclusao> {};

// An answer is prepared only when the question is due. The result is then checked in two places:
// the committed table and the open query, whose count must follow, 4 after a deletion and 5
// otherwise. In both outcomes no cached change may remain.
TEST_P(ExclusaoDbTest, SoExcluiComSim) {
    const CasoExclusao& caso = GetParam();
    ScriptedUser user;
    if (caso.pergunta) user.AnswerDialog(caso.resposta, "Deseja excluir registro?");
    ASSERT_TRUE(tabela.Locate("CODIGO", 2));
    editor->ExcluiRegistro(tabela, caso.pergunta, caso.retorno);

    if (caso.exclui) {
        EXPECT_THAT(Codigos(), ElementsAre("1", "3", "4", "5"));
        EXPECT_THAT(Log(), ElementsAre("exclusao"));
        EXPECT_EQ(tabela.RecordCount(), 4);
    } else {
        EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5"));
        EXPECT_TRUE(Log().empty());
        EXPECT_EQ(tabela.RecordCount(), 5);
    }
    EXPECT_FALSE(tabela.UpdatesPending());
}

// Anything but mrYes leaves the record, whether the answer comes from the user or from the caller;
// Cancel counts as No.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExclusaoDbTest,
    testing::Values(CasoExclusao{"PerguntaRespondidaNao", true, 0, forms::mrNo, false},
                    CasoExclusao{"PerguntaRespondidaSim", true, 0, forms::mrYes, true},
                    CasoExclusao{"SemPerguntaRetornoNao", false, forms::mrNo, forms::mrNone, false},
                    CasoExclusao{"SemPerguntaRetornoCancelar", false, forms::mrCancel, forms::mrNone, false},
                    CasoExclusao{"SemPerguntaRetornoSim", false, forms::mrYes, forms::mrNone, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// Asks nothing, so the hook's exception comes straight to the caller. The rollback restores the
// table, but the deletion is also held in the query's cache and has to be undone there, or the
// list would lose a row that still exists.
TEST_F(EditorDbTest, ExclusaoQueFalhaDevolveARegistroAConsulta) {
    falhaNoGancho = true;
    ASSERT_TRUE(tabela.Locate("CODIGO", 2));
    EXPECT_THROW(editor->ExcluiRegistro(tabela, false, forms::mrYes), rtl::Exception);

    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(modulo_->Database1.InTransaction());
    EXPECT_EQ(tabela.RecordCount(), 5);
    EXPECT_TRUE(tabela.Locate("CODIGO", 2)) << "the deleted record is back in the list";
    EXPECT_FALSE(tabela.UpdatesPending());
}

// Runs the same editor twice. Denying just the update right also turns off the new-record button,
// the detail menu and the grid's editing. The second opening, with all rights granted, must undo
// that: the form is reused, so a state left over from the first would stick.
TEST_F(EditorDbTest, SemDireitoDeAlterarMostraSomenteLeituraENovoRegistroRestaura) {
    Direitos(0, 1, 0);
    ScriptedUser user;
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        EXPECT_FALSE(f.B_Novo->Enabled());
        EXPECT_FALSE(f.B_Grava->Enabled());
        EXPECT_TRUE(f.B_Sair->Enabled());
        EXPECT_FALSE(f.Novo1->Enabled);
        EXPECT_FALSE(f.Grava1->Enabled);
        EXPECT_FALSE(f.Exclui1->Enabled) << "the detail grid's menu too";
        EXPECT_TRUE(f.Sair1->Enabled);
        EXPECT_TRUE(f.Grade->ReadOnly);
        EXPECT_FALSE(f.OnShow) << "the show handler is detached";
        // Edit boxes stay editable, but nothing typed can be saved and
        // closing asks nothing.
        user.Fill(*f.E_Descricao, "Não grava");
        user.PressKey(forms::VK_ESCAPE);
    });
    ASSERT_TRUE(tabela.Locate("CODIGO", 1));
    editor->AlteraRegistro(tabela);
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(tabela.State(), data::DataSetState::Browse);
    EXPECT_EQ(tabela.FieldByName("DESCRICAO").AsString(), "Alcatra");
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo = 1"), ElementsAre("Alcatra"));
    // Earlier states are kept while the form is read-only, even after it closes; the next opening
    // gives them back and leaves the count at 0.
    EXPECT_GT(editor->SavedObjectsCount(), 1);

    Direitos(0, 0, 0);
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        EXPECT_TRUE(f.B_Novo->Enabled());
        EXPECT_TRUE(f.B_Grava->Enabled());
        EXPECT_TRUE(f.Novo1->Enabled);
        EXPECT_TRUE(f.Grava1->Enabled);
        EXPECT_TRUE(f.Exclui1->Enabled);
        EXPECT_FALSE(f.Grade->ReadOnly);
        EXPECT_TRUE(f.OnShow);
        EXPECT_TRUE(f.E_Codigo->Focused());
        user.Click(*f.B_Sair);  // a new record left untouched: no question
    });
    editor->NovoRegistro(tabela);
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(editor->SavedObjectsCount(), 0);
    EXPECT_FALSE(tabela.UpdatesPending());
}

// The answers are used in order: Cancel for Esc, Yes for the exit button. Type does not leave the
// box, so closing has to bring the pending text into the record before checking for changes. One
// log row shows that the cancelled attempt saved nothing.
TEST_F(EditorDbTest, FecharComAlteracaoPerguntaECancelarMantemATela) {
    ScriptedUser user;
    user.AnswerDialog(forms::mrCancel, "Dados alterados. Deseja gravar o registro?");
    user.AnswerDialog(forms::mrYes, "Dados alterados. Deseja gravar o registro?");
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        // Typed but not yet left: Esc still finds the change.
        user.Focus(*f.E_Descricao);
        user.Type(*f.E_Descricao, "Alcatra em bife");
        user.PressKey(forms::VK_ESCAPE);
        EXPECT_TRUE(f.Visible()) << "Cancel keeps the form open";
        EXPECT_EQ(tabela.State(), data::DataSetState::Edit);
        EXPECT_EQ(tabela.FieldByName("DESCRICAO").AsString(), "Alcatra em bife");
        user.Click(*f.B_Sair);
    });
    ASSERT_TRUE(tabela.Locate("CODIGO", 1));
    editor->AlteraRegistro(tabela);
    EXPECT_EQ(user.Dialogs().size(), 2u);
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo = 1"), ElementsAre("Alcatra em bife"));
    EXPECT_THAT(Log(), ElementsAre("gravacao"));
}

// The language is switched before the form is shown, and with 3 active both the button caption and
// the questions are in English. Both answers are No: the edit goes back to "Alcatra", and all five
// records remain.
TEST_F(EditorDbTest, PerguntasSeguemOIdiomaAtivo) {
    modulo_->siLangDispatcher_Main.set_active_language(3);
    ScriptedUser user;
    user.AnswerDialog(forms::mrNo, "Do you save record?");
    user.AnswerDialog(forms::mrNo, "Do you delete record?");
    user.OnModal<TF_ItemTeste>([&](TF_ItemTeste& f) {
        EXPECT_EQ(f.B_Sair->Caption(), "E&xit");
        user.Fill(*f.E_Descricao, "Alcatra em cubos");
        user.Click(*f.B_Sair);
    });
    ASSERT_TRUE(tabela.Locate("CODIGO", 1));
    editor->AlteraRegistro(tabela);
    EXPECT_EQ(tabela.FieldByName("DESCRICAO").AsString(), "Alcatra") << "No discards the change";
    editor->ExcluiRegistro(tabela, true, 0);
    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5"));
}

}  // namespace
