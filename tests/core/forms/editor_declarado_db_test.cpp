// An item editor written with the building blocks over the record editor
// base: its controls declared on top of the base's, bound to the list's
// data source; the list's before-post checks as a rule chain running inside
// the editor's save transaction; the read-only display over a descendant's
// own button and grid classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bases_fixture.hpp"
#include "core/forms/c_detailgrid5.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/testing/scripted_user.hpp"

namespace {

using basesteste::BasesDbTest;
using formularios::TF_DetailGrid5;
using forms::testing::ScriptedUser;
using ::testing::ElementsAre;
namespace rules = forms::rules;

// A screen's own speed button and grid classes.
class TBotaoVerde : public forms::TSpeedButton {
    FORMS_CLASS(TBotaoVerde, forms::TSpeedButton)
public:
    explicit TBotaoVerde(forms::TComponent* owner) : forms::TSpeedButton(owner) {}
};

class TGradeZebrada : public forms::TDBGrid {
    FORMS_CLASS(TGradeZebrada, forms::TDBGrid)
public:
    explicit TGradeZebrada(forms::TComponent* owner) : forms::TDBGrid(owner) {}
};

class TF_ItemDeclarado : public TF_DetailGrid5 {
    FORMS_CLASS(TF_ItemDeclarado, TF_DetailGrid5)
public:
    // The base constructor runs first, so its toolbar exists before MontaTela places B_Conferir in
    // it by the parent name "ToolBar1".
    TF_ItemDeclarado(forms::TComponent* owner, data::TDataSource& lista) : TF_DetailGrid5(owner) {
        using namespace forms::layout;
        using T = TF_ItemDeclarado;
        // Built once and shared by each later instance, so it holds member pointers and names, not
        // addresses of one editor's controls. What differs per editor, the list's data source, is
        // passed to MontaTela instead.
        static const Screen tela{
            .form = {.caption = {"Item", "Artículo", "Item"}},
            .items = {{.is = Member(&T::B_Conferir), .name = "B_Conferir", .parent = "ToolBar1",
                       .caption = {"&Conferir"}},
                      {.is = Member(&T::E_Codigo), .name = "E_Codigo", .source = "DS_MainTable", .field = "CODIGO"},
                      {.is = Member(&T::E_Descricao), .name = "E_Descricao", .source = "DS_MainTable",
                       .field = "DESCRICAO"},
                      {.is = Member(&T::E_Valor), .name = "E_Valor", .source = "DS_MainTable", .field = "VALOR"},
                      {.is = Member(&T::Grade), .name = "Grade", .source = "DS_MainTable"}},
            .translation = {.name = "siLang_F_ItemDeclarado"}};
        // The map resolves the source name "DS_MainTable" of the items to the list's data source,
        // so the three edits and the grid follow the list's current record.
        formularios::MontaTela(*this, tela, Methods<T>{}, {{"DS_MainTable", &lista}});
        // Has to come after MontaTela: until then E_Codigo is still null.
        FirstTabField = E_Codigo;
    }
    TBotaoVerde* B_Conferir = nullptr;
    forms::TDBEdit* E_Codigo = nullptr;
    forms::TDBEdit* E_Descricao = nullptr;
    forms::TDBEdit* E_Valor = nullptr;
    TGradeZebrada* Grade = nullptr;
};

// The list's before-post checks of an item.
struct Item {
    // Borrowed for one run of the chain; the record and the editor both outlive it.
    data::TDataSet& registro;
    TF_ItemDeclarado* tela;
};

// Runs first in the chain, so its row is already written when a later rule refuses. That order
// lets the test see the rollback take the row away.
rules::Outcome Reserva(Item&) {
    // A write of the checks themselves, kept or undone with the save.
    data::TQuery q;
    q.SQL.SetText("INSERT INTO public.bases_log VALUES ('reserva')");
    q.ExecSQL();
    return rules::GoOn();
}

rules::Outcome DescricaoInformada(Item& i) {
    if (!i.registro.FieldByName("DESCRICAO").AsString().empty()) return rules::GoOn();
    return rules::Warning("Informe a descrição.").Focus(i.tela->E_Descricao);
}

// The limit itself passes: 100 goes on without a question, 150 asks. Yes changes the record before
// it is posted, so the suffix is stored by the same save; No turns into a refusal that sends the
// focus back to the value.
rules::Outcome ValorConferido(Item& i) {
    if (i.registro.FieldByName("VALOR").AsFloat() <= 100) return rules::GoOn();
    return rules::Ask("Valor acima de 100. Confirma?", forms::mbYesNo)
        .On(forms::mrYes,
            [&i] {
                data::TField& descricao = i.registro.FieldByName("DESCRICAO");
                descricao.AsString(descricao.AsString() + " conferido");
                return rules::GoOn();
            })
        .On(forms::mrNo, [&i] { return rules::Warning("Corrija o valor.").Focus(i.tela->E_Valor); });
}

// Order matters, since a refusal ends the run. With an empty description and a value of 150, only
// the description's message appears; the question about the value waits for the next save.
const rules::Chain<Item> kAntesDeGravar{"MainTableBeforePost",
                                        {{"reserva", Reserva},
                                         {"descricao", DescricaoInformada},
                                         {"valor conferido", ValorConferido}}};

class EditorDeclaradoDbTest : public BasesDbTest {
protected:
    void SetUp() override {
        BasesDbTest::SetUp();
        lista.SetDataSet(&tabela);
        editor = forms::Create<TF_ItemDeclarado>(&forms::Application(), lista);
        // Leaves a second log row beside the one from Reserva, so the log tells a completed save
        // from one that was refused.
        editor->OnCommit = [](bool) {
            data::TQuery q;
            q.SQL.SetText("INSERT INTO public.bases_log VALUES ('gravacao')");
            q.ExecSQL();
        };
        tabela.BeforePost = [this](data::TDataSet& registro) {
            // Lives on the stack for the whole Run call, which keeps the references captured by
            // the answers in ValorConferido valid.
            Item item{registro, editor};
            kAntesDeGravar.Run(item);
        };
    }
    void TearDown() override {
        // The handler hands the editor to the rules, so it is removed before the editor is freed.
        tabela.BeforePost = nullptr;
        editor->Free();
        BasesDbTest::TearDown();
    }

    data::TDataSource lista;
    TF_ItemDeclarado* editor = nullptr;
};

TEST_F(EditorDeclaradoDbTest, ARefusalInsideTheSaveUndoesTheChecksWritesAndKeepsTheRecordInEdit) {
    ScriptedUser user;
    // Four answers for three clicks on save, used in this order: the first click takes one, the
    // second takes the question and its refusal, the third takes the last question.
    user.AnswerDialog(forms::mrOk, "Informe a descrição.");
    user.AnswerDialog(forms::mrNo, "Valor acima de 100. Confirma?");
    user.AnswerDialog(forms::mrOk, "Corrija o valor.");
    user.AnswerDialog(forms::mrYes, "Valor acima de 100. Confirma?");
    user.OnModal<TF_ItemDeclarado>([&](TF_ItemDeclarado& f) {
        EXPECT_EQ(f.Caption(), "Item");
        user.Fill(*f.E_Codigo, "10");
        user.Fill(*f.E_Valor, "150");
        user.Click(*f.B_Grava);
        EXPECT_EQ(user.Dialogs().size(), 1u) << "the refusal's message only: the abort is silent";
        EXPECT_TRUE(f.Visible());
        // The refused record stays in insert mode, so the next click on save tries the same record
        // again with what was typed.
        EXPECT_EQ(tabela.State(), data::DataSetState::Insert);
        EXPECT_TRUE(f.E_Descricao->Focused());
        EXPECT_TRUE(Log().empty()) << "the reservation went with the rolled back save";
        EXPECT_FALSE(modulo_->Database1.InTransaction());

        // With the description filled, the chain now gets as far as the value rule, and 150 raises
        // the question.
        user.Fill(*f.E_Descricao, "Fraldinha");
        user.Click(*f.B_Grava);  // the question answered No
        EXPECT_TRUE(f.E_Valor->Focused());
        EXPECT_EQ(tabela.State(), data::DataSetState::Insert);
        EXPECT_TRUE(Log().empty());

        user.Click(*f.B_Grava);  // answered Yes: the answer changes the record, the chain goes on
    });
    editor->NovoRegistro(tabela);

    EXPECT_EQ(user.Dialogs().size(), 4u);
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo = 10"),
                ElementsAre("Fraldinha conferido"));
    // One row of each: the reservations of the two refused saves are gone, and only the third
    // click's writes remain.
    EXPECT_THAT(Log(), ElementsAre("gravacao", "reserva"));
    EXPECT_EQ(tabela.State(), data::DataSetState::Browse);
}

TEST_F(EditorDeclaradoDbTest, TheReadOnlyDisplayTreatsADescendantsButtonAndGridAsTheirBase) {
    // The arguments deny insert, update and delete in that order, so here only changing a record
    // is denied and AlteraRegistro opens the editor read-only.
    Direitos(0, 1, 0);
    ScriptedUser user;
    user.OnModal<TF_ItemDeclarado>([&](TF_ItemDeclarado& f) {
        EXPECT_FALSE(f.B_Conferir->Enabled()) << "a speed button of the screen's own class";
        EXPECT_TRUE(f.Grade->ReadOnly) << "a data grid of the screen's own class";
        EXPECT_TRUE(f.Template_Separator1->Enabled()) << "toolbar buttons are no speed buttons";
        user.Click(*f.B_Sair);
    });
    ASSERT_TRUE(tabela.Locate("CODIGO", 1));
    editor->AlteraRegistro(tabela);

    // The same editor instance is opened again with full rights, which shows that the disabled
    // button and the read-only grid are restored and do not stick from the first opening.
    Direitos(0, 0, 0);
    user.OnModal<TF_ItemDeclarado>([&](TF_ItemDeclarado& f) {
        EXPECT_TRUE(f.B_Conferir->Enabled());
        EXPECT_FALSE(f.Grade->ReadOnly);
        user.Click(*f.B_Sair);
    });
    editor->NovoRegistro(tabela);
}

}  // namespace
