// The base screens of the libraries in windows, driven with Qt's own test
// events over a real table: the record editor with data-aware edits, the
// lookup dialog it opens from an exit handler, and the print base with its
// preview. Each test writes a screenshot of its screen into the build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "core/forms/c_detailgrid5.hpp"
#include "core/forms/c_print_form5.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "core/forms/u_preview.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tests/core/forms/bases_fixture.hpp"
#include "tests/core/forms/relatorio_teste.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"

namespace {

using basesteste::BasesDbTest;
using formularios::TF_DetailGrid5;
using formularios::TF_PesquisaGlobal5;
using qtteste::ClickButton;
using qtteste::ModalDialog;
using qtteste::TypeText;
using qtteste::WhenShown;
using testing::ElementsAre;

// Writes a screenshot of window into the build tree, for a person to look
// at and for the README.
void Screenshot(QWidget& window, const char* name) {
    // Saving a pixmap creates no folders, so the path is made first; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    QString path = QString(DOVR_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The window of the visible form of class T, nullptr while there is none.
template <class T>
T* Showing() {
    // dynamic_cast also accepts classes derived from T, and the first match in the order of
    // VisibleForms wins. Callers test the result for nullptr before they use it, since the form
    // may not be up yet.
    for (forms::TForm* f : forms::Screen().VisibleForms())
        if (auto* t = dynamic_cast<T*>(f)) return t;
    return nullptr;
}

// An item editor as the order screens build them: data-aware edits on the
// list's query and a grid. Leaving the code empty opens the lookup.
class TF_ItemJanela : public TF_DetailGrid5 {
    FORMS_CLASS(TF_ItemJanela, TF_DetailGrid5)
public:
    // Wires the controls and handlers only. DS has no data set yet, so the handlers, which use
    // DS.DataSet() unchecked, rely on the fixture attaching one before the editor is shown.
    explicit TF_ItemJanela(forms::TComponent* owner) : TF_DetailGrid5(owner) {
        SetCaption("Item de Pedido — Manutenção");
        SetBounds(0, 0, 560, 360);
        L_Codigo = Rotulo("L_Codigo", "&Código");
        E_Codigo = Edit("E_Codigo", "CODIGO");
        L_Descricao = Rotulo("L_Descricao", "&Descrição");
        E_Descricao = Edit("E_Descricao", "DESCRICAO");
        // The "&" in a label's caption marks its accelerator key, and FocusControl names the edit
        // that key leads to. Both edits must exist by now.
        L_Codigo->FocusControl = E_Codigo;
        L_Descricao->FocusControl = E_Descricao;
        Grade = new forms::TDBGrid(this);
        Grade->SetName("Grade");
        Grade->SetParent(this);
        Grade->Align = forms::alBottom;
        Grade->SetHeight(150);
        Grade->SetDataSource(&DS);
        Grade->ReadOnly = true;
        FirstTabField = E_Codigo;
        // The lookup opens only for an empty code. A new record gets it on leaving the field; a
        // record whose code is 1, as in the second test, passes straight through.
        E_Codigo->OnExit = [this](forms::TObject*) {
            log.push_back("exit E_Codigo");
            if (!E_Codigo->Text().empty()) return;
            // Open returns once the lookup is closed, so the focus change that triggered this
            // handler waits here. The query adds 100 to each code: Picanha, stored as 2, comes
            // back as 102 and can be told apart from the existing row.
            rtl::Variant codigo = formularios::F_PesquisaGlobal5->Open(
                "SELECT codigo + 100 AS codigo, descricao FROM public.bases_item", 1, 2, 3, formularios::pgWordSearch, "");
            // Logged before the field is written, because writing it fires OnChange, which logs
            // too. A null result is logged as well, but leaves the record alone.
            log.push_back("lookup " + rtl::VarToStr(codigo));
            if (!rtl::VarIsNull(codigo)) DS.DataSet()->FieldByName("CODIGO").Value(codigo);
        };
        E_Descricao->OnEnter = [this](forms::TObject*) { log.push_back("enter E_Descricao"); };
        E_Descricao->OnExit = [this](forms::TObject*) {
            // Reads the field rather than the edit's text, so the log shows whether the edit had
            // already written to the record when its exit handler ran.
            log.push_back("exit E_Descricao: " + DS.DataSet()->FieldByName("DESCRICAO").AsString());
        };
    }
    forms::TLabel* Rotulo(const char* nome, const char* caption) {
        auto* l = new forms::TLabel(this);
        l->SetName(nome);
        l->SetParent(this);
        l->SetCaption(caption);
        return l;
    }
    // The binding is made by field name, before any data set is attached to DS.
    forms::TDBEdit* Edit(const char* nome, const char* campo) {
        auto* e = new forms::TDBEdit(this);
        e->SetName(nome);
        e->SetParent(this);
        e->SetDataSource(&DS);
        e->SetDataField(campo);
        return e;
    }
    // Shared by the grid, both edits and the exit handlers. The controls keep its address, so it
    // has to stay in place as long as they use it.
    data::TDataSource DS;
    forms::TLabel* L_Codigo;
    forms::TDBEdit* E_Codigo;
    forms::TLabel* L_Descricao;
    forms::TDBEdit* E_Descricao;
    forms::TDBGrid* Grade;
    // One list for the form's focus events and the fixture's field changes, so a test can check
    // their order relative to each other.
    std::vector<std::string> log;
};

// The driver, user, is a member: it exists before SetUp creates the forms and until after TearDown
// has freed them. The forms are made afresh for each test.
class ScreensDbTest : public BasesDbTest {
protected:
    void SetUp() override {
        BasesDbTest::SetUp();
        // Fills the global pointer that the editor's exit handler dereferences without a check, so
        // it must come before any test shows the editor.
        forms::Application().CreateForm(formularios::F_PesquisaGlobal5);
        editor = forms::Create<TF_ItemJanela>(&forms::Application());
        editor->DS.SetDataSet(&tabela);
        tabela.FieldByName("CODIGO").OnChange = [this](data::TField& f) {
            editor->log.push_back("CODIGO mudou para " + f.AsString());
        };
    }
    // The editor goes before the base fixture's teardown because its DS points at tabela. Events
    // still queued are run while user and the base fixture are there.
    void TearDown() override {
        editor->Free();
        formularios::F_PesquisaGlobal5->Free();
        // Free destroys the object but cannot reset this global, which would otherwise keep
        // pointing at it.
        formularios::F_PesquisaGlobal5 = nullptr;
        QCoreApplication::processEvents();
        BasesDbTest::TearDown();
    }
    // Gives nullptr when the control's widget is not a T. The tests use the result unchecked, so T
    // must match the widget the driver makes: QToolButton for B_Grava, QPushButton for B_Localiza.
    template <class T = QWidget>
    T* W(const forms::TControl& control) {
        return qobject_cast<T*>(user.WidgetOf(control));
    }
    QLineEdit* Edit(const forms::TControl& control) { return W<QLineEdit>(control); }

    forms_qt::QtUser user;
    TF_ItemJanela* editor = nullptr;
};

// Both steps are armed before NovoRegistro, which returns only when the editor closes. The
// lookup's step stands first but runs second, nested inside the editor step's click; each has its
// own timer, so the inner one can fire while the outer is still at work.
TEST_F(ScreensDbTest, AnExitHandlerOpensTheLookupDuringAFocusChangeAndItsValueReachesTheRecord) {
    std::vector<std::string> linhas;
    WhenShown([&]() -> QWidget* { return Showing<TF_PesquisaGlobal5>() ? user.WindowOf(*Showing<TF_PesquisaGlobal5>()) : nullptr; },
              [&](QWidget& janela) {
                  TF_PesquisaGlobal5& f = *Showing<TF_PesquisaGlobal5>();
                  EXPECT_TRUE(f.Word_Search->Focused());
                  TypeText(Edit(*f.Word_Search), "a");
                  QTest::mouseClick(W<QPushButton>(*f.B_Localiza), Qt::LeftButton);
                  // Inside this lambda the name hides the fixture's tabela: here it is the grid's
                  // view. Column 1 of its model is the description, the second column of the
                  // query.
                  auto* tabela = W<QTableView>(*f.DBGrid1);
                  for (int r = 0; r < tabela->model()->rowCount(); ++r)
                      linhas.push_back(forms_qt::S(tabela->model()->index(r, 1).data().toString()));
                  Screenshot(janela, "janela-pesquisa");
                  // A double click on Picanha's row confirms it.
                  int picanha = std::find(linhas.begin(), linhas.end(), "Picanha") - linhas.begin();
                  // visualRect answers in viewport coordinates, so the double click goes to the
                  // viewport and not to the table itself. The row was found by its text; with the
                  // expected list it is 1.
                  QRect celula = tabela->visualRect(tabela->model()->index(picanha, 1));
                  QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
              });
    WhenShown([&]() -> QWidget* { return Showing<TF_ItemJanela>() ? user.WindowOf(*editor) : nullptr; },
              [&](QWidget& janela) {
                  EXPECT_TRUE(editor->E_Codigo->Focused());
                  // The person clicks the description: the code's exit runs
                  // first and opens the lookup inside this very click.
                  QTest::mouseClick(Edit(*editor->E_Descricao), Qt::LeftButton);
                  // The click returns only after the lookup has closed, and the focus must still
                  // end up where the person clicked.
                  EXPECT_TRUE(editor->E_Descricao->Focused());
                  EXPECT_EQ(Edit(*editor->E_Codigo)->text(), "102");
                  TypeText(Edit(*editor->E_Descricao), QString::fromUtf8("Picanha à moda"));
                  // Leaving the edit is what writes its text to the field, so the check on the
                  // record has to follow the Tab.
                  QTest::keyClick(Edit(*editor->E_Descricao), Qt::Key_Tab);
                  EXPECT_EQ(tabela.FieldByName("DESCRICAO").AsString(), "Picanha à moda") << "written on leaving";
                  Screenshot(janela, "janela-editor");
                  QTest::mouseClick(W<QToolButton>(*editor->B_Grava), Qt::LeftButton);
              });
    editor->NovoRegistro(tabela);

    EXPECT_THAT(linhas, ElementsAre("Alcatra", "Picanha", "Costela D'Ouro", "x'; DROP TABLE public.bases_item; --"));
    // A single "exit E_Codigo" shows that opening the lookup did not fire the exit again, and
    // "enter E_Descricao" comes only once the exit handler is done.
    EXPECT_THAT(editor->log, ElementsAre("exit E_Codigo", "lookup 102", "CODIGO mudou para 102", "enter E_Descricao",
                                         "exit E_Descricao: Picanha à moda"));
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo = 102"), ElementsAre("Picanha à moda"));
}

TEST_F(ScreensDbTest, TheCloseQuestionsAnswerReachesTheEditorAndADisabledButtonTakesNoClick) {
    // AlteraRegistro works on the current record, so the test stops here if record 1 cannot be
    // found.
    ASSERT_TRUE(tabela.Locate("CODIGO", 1));
    std::vector<QString> perguntas;
    // Must be called before the click that raises the question, since that click does not return
    // until the dialog is answered. botao is captured by value because the step runs after this
    // lambda has returned; perguntas outlives it and is captured by reference.
    auto responde = [&](const char* botao) {
        WhenShown(ModalDialog, [&, botao](QWidget& dialogo) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialogo)) perguntas.push_back(box->text());
            EXPECT_TRUE(ClickButton(dialogo, QString::fromUtf8(botao)));
        });
    };
    WhenShown([&]() -> QWidget* { return Showing<TF_ItemJanela>() ? user.WindowOf(*editor) : nullptr; },
              [&](QWidget&) {
                  QTest::mouseClick(Edit(*editor->E_Descricao), Qt::LeftButton);
                  // Selects the old description so that the typed text replaces it instead of
                  // being inserted into it.
                  QTest::keyClick(Edit(*editor->E_Descricao), Qt::Key_A, Qt::ControlModifier);
                  TypeText(Edit(*editor->E_Descricao), "Alcatra fatiada");
                  // Cancel keeps the editor open; then Yes saves and closes.
                  responde("Cancelar");
                  // The edit has not been left yet, so the question must also come for text still
                  // being typed.
                  QTest::mouseClick(W<QToolButton>(*editor->B_Sair), Qt::LeftButton);
                  EXPECT_TRUE(editor->Visible());
                  // The library switches to English: the windows follow.
                  modulo_->siLangDispatcher_Main.set_active_language(3);
                  // The caption is read within this same step, so the windows are brought up to
                  // date with the forms first.
                  user.Sync();
                  EXPECT_EQ(W<QToolButton>(*editor->B_Sair)->text(), "E&xit");
                  // The answer is still sought as "Sim" after the switch, although the question's
                  // text is now English.
                  responde("Sim");
                  QTest::mouseClick(W<QToolButton>(*editor->B_Sair), Qt::LeftButton);
              });
    editor->AlteraRegistro(tabela);
    EXPECT_THAT(perguntas, ElementsAre(QString::fromUtf8("Dados alterados. Deseja gravar o registro?"),
                                       QString("Do you save record?")));
    EXPECT_THAT(Coluna("SELECT descricao FROM public.bases_item WHERE codigo = 1"), ElementsAre("Alcatra fatiada"));

    // The read-only display: the save button is off and a click does nothing.
    modulo_->siLangDispatcher_Main.set_active_language(1);
    int gravacoes = 0;
    // Set only after the first edit has ended, so its save is not counted.
    editor->OnCommit = [&](bool) { ++gravacoes; };
    WhenShown([&]() -> QWidget* { return Showing<TF_ItemJanela>() ? user.WindowOf(*editor) : nullptr; },
              [&](QWidget&) {
                  EXPECT_FALSE(W(*editor->B_Grava)->isEnabled());
                  QTest::mouseClick(W<QToolButton>(*editor->B_Grava), Qt::LeftButton);
                  EXPECT_TRUE(editor->Visible());
                  // No answer is armed here: nothing was changed, so no question is expected. If
                  // one came, nobody would close it and the test would hang.
                  QTest::mouseClick(W<QToolButton>(*editor->B_Sair), Qt::LeftButton);
              });
    editor->ConsultaRegistro(tabela);
    EXPECT_EQ(gravacoes, 0);
}

// ---------------------------------------------------------------- print base

class TelaImpressao : public formularios::TF_Print_Form5 {
    FORMS_CLASS(TelaImpressao, formularios::TF_Print_Form5)
public:
    explicit TelaImpressao(forms::TComponent* owner) : TF_Print_Form5(owner) {
        SetCaption("Parâmetros do Relatório");
        SetBounds(0, 0, 480, 220);
        i18n::FormTranslations textos;
        // The new set replaces the form's translations, so it starts from the inherited ones to
        // keep the base's texts. The captions follow the language numbers: 1 is the Portuguese one
        // and 3 the English.
        textos.inherit(Traducoes()).property(
            "", "Caption", {"Parâmetros do Relatório", "Parámetros del Informe", "Report Parameters"});
        SubstituiTraducoes(std::move(textos));
        Rotulo = new forms::TLabel(this);
        Rotulo->SetName("Rotulo");
        Rotulo->SetParent(this);
        Rotulo->SetCaption("&Lote:");
        Lote = new forms::TEdit(this);
        Lote->SetName("Lote");
        Lote->SetParent(this);
        Rotulo->FocusControl = Lote;
        // Recorded only on leaving the edit. The button's handler copies this value instead of
        // reading the edit, so loteVisto stays empty if the click runs before the exit.
        Lote->OnExit = [this](forms::TObject*) { loteAoSair = Lote->Text(); };
        B_Visualiza->OnClick = [this](forms::TObject* sender) {
            loteVisto = loteAoSair;
            Preview(sender, *relatorio);
            // What the handler changes shows in the window.
            B_Imprime->SetCaption("&Imprime lote " + loteVisto);
        };
    }
    forms::TLabel* Rotulo;
    forms::TEdit* Lote;
    // Not owned. It must be set before B_Visualiza is clicked, as the handler dereferences it.
    report::Report* relatorio = nullptr;
    std::string loteAoSair, loteVisto;
};

TEST(PrintBaseWindowTest, TheBaseShowsAPreviewWhosePagesArePictures) {
    relatorioteste::ComModuloDeDados modulo;
    relatorioteste::RelatorioDeTresPaginas rel;
    forms_qt::QtUser user;
    auto* tela = forms::Create<TelaImpressao>(&forms::Application());
    tela->relatorio = &rel.relatorio;
    // Show returns at once, unlike the editor's calls above, so the test drives this window
    // directly and needs WhenShown only for the preview.
    tela->Show();
    QWidget* janela = user.WindowOf(*tela);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Parâmetros do Relatório"));
    auto* lote = qobject_cast<QLineEdit*>(user.WidgetOf(*tela->Lote));
    QTest::keyClick(lote, Qt::Key_L, Qt::AltModifier);  // the label's accelerator
    EXPECT_TRUE(tela->Lote->Focused());
    TypeText(lote, QString::fromUtf8("Nº 12"));
    Screenshot(*janela, "janela-impressao");

    QImage pagina;
    QString status;
    WhenShown([&]() -> QWidget* { return Showing<formularios::TF_Preview>() ? user.WindowOf(*Showing<formularios::TF_Preview>()) : nullptr; },
              [&](QWidget& previa) {
                  formularios::TF_Preview& f = *Showing<formularios::TF_Preview>();
                  QTest::mouseClick(qobject_cast<QToolButton*>(user.WidgetOf(*f.SpeedButton5)), Qt::LeftButton);
                  auto* viewer = qobject_cast<QLabel*>(user.WidgetOf(*f.ppViewer1));
                  // Image and status are copied into the test's locals because the preview is
                  // closed before they are checked.
                  pagina = viewer->pixmap().toImage();
                  status = qobject_cast<QLabel*>(user.WidgetOf(*f.L_Status))->text();
                  Screenshot(previa, "janela-previa");
                  // Closing the preview lets the click on B_Visualiza return; nothing of the
                  // preview may be used after this.
                  QTest::keyClick(&previa, Qt::Key_Escape);
              });
    QTest::mouseClick(qobject_cast<QToolButton*>(user.WidgetOf(*tela->B_Visualiza)), Qt::LeftButton);

    EXPECT_EQ(tela->loteVisto, "Nº 12") << "the edit's exit ran before the button's handler";
    EXPECT_FALSE(pagina.isNull());
    EXPECT_GT(pagina.width(), 300);
    EXPECT_EQ(status, QString::fromUtf8("Página 2 de 3"));
    // The handler changed this caption after the preview closed, and it must reach the widget
    // without a call to Sync.
    EXPECT_EQ(qobject_cast<QToolButton*>(user.WidgetOf(*tela->B_Imprime))->text(), QString::fromUtf8("&Imprime lote Nº 12"));
    // Freed while the report and the driver, both locals of this test, still exist.
    tela->Free();
}

}  // namespace
