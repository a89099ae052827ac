// The window driver with small screens built on the kit, driven by Qt's own
// test events: typing, leaving, clicking, keys, dialogs, modal forms,
// controls freed by their handlers, grids read on demand.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/rtl/exceptions.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"

namespace {

using namespace forms;
using qtteste::ClickButton;
using qtteste::ModalDialog;
using qtteste::TypeText;
using qtteste::WhenShown;

// Owner and parent are separate: TF_Observacao owns its edit but places it inside a panel. The
// caller receives a plain pointer.
template <class T>
T* Make(TComponent* owner, const std::string& name, TControl* parent) {
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

// An entry screen: a name, a code with an exit check, a note, buttons.
class TF_Cadastro : public TForm {
    FORMS_CLASS(TF_Cadastro, TForm)
public:
    explicit TF_Cadastro(TComponent* owner) : TForm(owner) {
        SetCaption("Cadastro de Clientes");
        SetBounds(0, 0, 480, 260);
        L_Nome = Make<TLabel>(this, "L_Nome", this);
        L_Nome->SetCaption("&Nome");
        E_Nome = Make<TEdit>(this, "E_Nome", this);
        // Gives the label's Alt+N somewhere to go: the accelerator moves the focus to this edit.
        L_Nome->FocusControl = E_Nome;
        E_Codigo = Make<TEdit>(this, "E_Codigo", this);
        E_Obs = Make<TEdit>(this, "E_Obs", this);
        Status = Make<TPanel>(this, "Status", this);
        Status->Align = alBottom;
        Status->SetHeight(24);
        B_Grava = Make<TButton>(this, "B_Grava", this);
        B_Grava->SetCaption("&Gravar");
        B_Sair = Make<TButton>(this, "B_Sair", this);
        B_Sair->SetCaption("&Sair");
        for (TControl* c : std::vector<TControl*>{E_Nome, E_Codigo, E_Obs}) {
            c->OnEnter = [this](TObject* s) { log.push_back("enter " + static_cast<TComponent*>(s)->Name()); };
            c->OnExit = [this](TObject* s) { log.push_back("exit " + static_cast<TComponent*>(s)->Name()); };
        }
        // Replaces the exit handler that the loop above gave to E_Codigo, so it must come after
        // the loop. It logs before it checks, so a refused exit appears in the log too.
        E_Codigo->OnExit = [this](TObject*) {
            log.push_back("exit E_Codigo");
            if (E_Codigo->Text() == "0") throw rtl::Exception("Código inválido");
        };
        // Changes a caption, a colour and an enabled state in one click, so that a test can see
        // whether the window picks up each kind of change.
        B_Grava->OnClick = [this](TObject*) {
            ++gravacoes;
            Status->SetCaption("Gravado: " + E_Nome->Text());
            Status->Color = clRed;
            E_Obs->SetEnabled(false);
        };
    }
    TLabel* L_Nome;
    TEdit* E_Nome;
    TEdit* E_Codigo;
    TEdit* E_Obs;
    TPanel* Status;
    TButton* B_Grava;
    TButton* B_Sair;
    std::vector<std::string> log;
    int gravacoes = 0;
};

// A small modal dialog that asks for a quantity.
class TF_Quantidade : public TForm {
    FORMS_CLASS(TF_Quantidade, TForm)
public:
    explicit TF_Quantidade(TComponent* owner) : TForm(owner) {
        SetCaption("Quantidade");
        SetBounds(0, 0, 240, 120);
        Valor = Make<TEdit>(this, "Valor", this);
        B_OK = Make<TButton>(this, "B_OK", this);
        B_OK->SetCaption("OK");
        B_OK->ModalResult = mrOk;
        // Enter in the edit presses this button, whose ModalResult then ends ShowModal with mrOk.
        B_OK->Default = true;
    }
    TEdit* Valor;
    TButton* B_OK;
};

// The driver is a member, so it exists before SetUp shows the form and is destroyed after TearDown
// has freed it. Widgets are looked up from their kit controls each time, as a handler may free
// either.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        tela = Create<TF_Cadastro>(&Application());
        tela->Show();
    }
    void TearDown() override {
        // The reference is weak because a test may let the form free itself; it is then empty and
        // nothing is freed twice. It is also empty if the test never called Keep.
        if (TF_Cadastro* t = vivo.get()) t->Free();
        QCoreApplication::processEvents();
    }
    template <class T = QWidget>
    T* W(const TControl& control) {
        // Gives null when the control's widget is of another Qt class, not just when there is no
        // widget.
        return qobject_cast<T*>(user.WidgetOf(control));
    }
    QLineEdit* Edit(const TControl& control) { return W<QLineEdit>(control); }

    forms_qt::QtUser user;
    TF_Cadastro* tela = nullptr;
    WeakRef<TF_Cadastro> vivo{nullptr};
    // Called at the start of a test so that TearDown frees the form, and so that the test can ask
    // later whether the form still exists.
    void Keep() { vivo = WeakRef<TF_Cadastro>(tela); }
};

// Showing the form already gives the focus to E_Nome, hence the first entry in the expected log.
// The accented text checks the way between the kit's UTF-8 strings and Qt's own strings in both
// directions.
TEST_F(WindowTest, TypingAndLeavingRunTheHandlersInTheKitsOrder) {
    Keep();
    ASSERT_NE(Edit(*tela->E_Codigo), nullptr);
    QTest::mouseClick(Edit(*tela->E_Codigo), Qt::LeftButton);
    EXPECT_TRUE(tela->E_Codigo->Focused());
    TypeText(Edit(*tela->E_Codigo), QString::fromUtf8("Ação 7"));
    EXPECT_EQ(tela->E_Codigo->Text(), "Ação 7");
    EXPECT_EQ(Edit(*tela->E_Codigo)->text(), QString::fromUtf8("Ação 7"));
    QTest::keyClick(Edit(*tela->E_Codigo), Qt::Key_Tab);
    EXPECT_TRUE(tela->E_Obs->Focused());
    // Without a window system that activates windows, Qt reports no active window and its focus
    // cannot be checked; the kit's focus is checked either way.
    EXPECT_TRUE(Edit(*tela->E_Obs)->hasFocus() || !QApplication::activeWindow())
        << "Qt's focus follows the kit's when the window is active";
    std::vector<std::string> expected{"enter E_Nome", "exit E_Nome", "enter E_Codigo", "exit E_Codigo", "enter E_Obs"};
    EXPECT_EQ(tela->log, expected);
}

TEST_F(WindowTest, AnExitThatFailsKeepsTheFocusAndTheClickIsLost) {
    Keep();
    QTest::mouseClick(Edit(*tela->E_Codigo), Qt::LeftButton);
    TypeText(Edit(*tela->E_Codigo), "0");
    QString shown;
    // Set up before the click, because the error box runs its own loop inside mouseClick and the
    // test gets no turn until the box closes.
    WhenShown(ModalDialog, [&](QWidget& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shown = box->text();
        EXPECT_TRUE(ClickButton(dialog, "OK"));
    });
    QTest::mouseClick(W<QPushButton>(*tela->B_Grava), Qt::LeftButton);
    // The handler throws the text without a full stop; the dialog shows it with one.
    EXPECT_EQ(shown, QString::fromUtf8("Código inválido."));
    EXPECT_TRUE(tela->E_Codigo->Focused()) << "the exit refused: the focus stays";
    EXPECT_EQ(tela->gravacoes, 0) << "the click that could not take the focus is lost";
}

TEST_F(WindowTest, ADisabledButtonCannotBeClickedAndAHandlersChangesShow) {
    Keep();
    tela->B_Grava->SetEnabled(false);
    // The change came from the test and not from a handler, so the widgets have to be brought up
    // to date by hand. After a click, as further down, no Sync is needed.
    user.Sync();
    EXPECT_FALSE(W(*tela->B_Grava)->isEnabled());
    QTest::mouseClick(W<QPushButton>(*tela->B_Grava), Qt::LeftButton);
    EXPECT_EQ(tela->gravacoes, 0);

    tela->B_Grava->SetEnabled(true);
    QTest::mouseClick(Edit(*tela->E_Nome), Qt::LeftButton);
    TypeText(Edit(*tela->E_Nome), QString::fromUtf8("João"));
    QTest::mouseClick(W<QPushButton>(*tela->B_Grava), Qt::LeftButton);
    EXPECT_EQ(tela->gravacoes, 1);
    // What the handler changed is on screen: caption, colour, enabled state.
    QWidget* status = W(*tela->Status);
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(W(*tela->E_Obs)->isEnabled());
    // The palette says which colour was set; the grabbed image says what was painted. One pixel
    // near the left edge at half height is compared.
    QImage shot = status->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, shot.height() / 2), QColor(Qt::red));
    EXPECT_EQ(tela->Status->Caption(), "Gravado: João");
}

TEST_F(WindowTest, AMessageDialogsAnswerReachesTheScreen) {
    Keep();
    TModalResult resposta = mrNone;
    // Takes the place of the screen's own save handler, so nothing is counted or disabled here.
    // The handler writes to locals of the test, which outlive the click.
    tela->B_Grava->OnClick = [&](TObject*) { resposta = MessageDlg("Deseja gravar o pedido?", mtConfirmation, mbYesNo); };
    QStringList botoes;
    WhenShown(ModalDialog, [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Confirmação"));
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) botoes << b->text();
        // ClickButton is given the label without its ampersand, while the texts collected above
        // keep it.
        EXPECT_TRUE(ClickButton(dialog, QString::fromUtf8("Não")));
    });
    QTest::mouseClick(W<QPushButton>(*tela->B_Grava), Qt::LeftButton);
    EXPECT_EQ(resposta, mrNo);
    // Looks for the two labels in any position, so the order of the buttons in the box does not
    // matter.
    EXPECT_TRUE(botoes.contains("&Sim") && botoes.contains(QString::fromUtf8("&Não"))) << botoes.join(",").toStdString();
}

TEST_F(WindowTest, AModalFormRunsInANestedLoopAndItsValueComesBack) {
    Keep();
    std::string quantidade;
    TModalResult resultado = mrNone;
    // The value is read after ShowModal returns and before Free, since the edit goes away with its
    // form.
    tela->B_Grava->OnClick = [&](TObject*) {
        auto* dialogo = Create<TF_Quantidade>(tela);
        resultado = dialogo->ShowModal();
        quantidade = dialogo->Valor->Text();
        dialogo->Free();
    };
    WhenShown(
        [&]() -> QWidget* {
            for (TForm* f : Screen().VisibleForms())
                if (f->ClassNameIs("TF_Quantidade")) return user.WindowOf(*f);
            // Null means that the form is not on screen yet. The dialog is created inside the
            // click handler, so it does not exist when this search is set up.
            return nullptr;
        },
        [&](QWidget& janela) {
            EXPECT_EQ(janela.windowModality(), Qt::ApplicationModal);
            // The cast is unchecked: it relies on the dialog being the last of the visible forms,
            // as the one shown most recently.
            auto* dialogo = static_cast<TF_Quantidade*>(Screen().VisibleForms().back());
            TypeText(Edit(*dialogo->Valor), "12");
            QTest::keyClick(Edit(*dialogo->Valor), Qt::Key_Return);  // the default button
        });
    QTest::mouseClick(W<QPushButton>(*tela->B_Grava), Qt::LeftButton);
    EXPECT_EQ(resultado, mrOk);
    EXPECT_EQ(quantidade, "12");
}

TEST_F(WindowTest, AControlFreedByItsOwnHandlerLeavesNoWidgetBehind) {
    Keep();
    // A QPointer becomes null when Qt destroys the widget, so it can be tested after the control
    // and its widget are gone.
    QPointer<QWidget> botao = W(*tela->B_Sair);
    tela->B_Sair->OnClick = [this](TObject*) { tela->B_Sair->Free(); };
    QTest::mouseClick(static_cast<QPushButton*>(botao.data()), Qt::LeftButton);
    // The button is freed while Qt is still delivering its click, so its widget can only be
    // deleted later. Those deletions wait for the event loop, and this call carries them out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(botao.isNull());

    // A form that frees itself on closing takes its window along.
    QPointer<QWidget> janela = user.WindowOf(*tela);
    tela->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form is gone, so TearDown finds an empty reference and leaves it alone.
    EXPECT_FALSE(vivo.get());
    EXPECT_TRUE(janela.isNull());
}

TEST_F(WindowTest, KeysGoThroughTheKitsKeyPath) {
    Keep();
    // The screen turns typed letters to upper case and Enter into Tab.
    tela->KeyPreview = true;
    // The key comes by reference and the edit receives what the handler leaves in it. Setting it
    // to 0 swallows the key, so Enter moves the focus and nothing else.
    tela->OnKeyPress = [this](TObject*, char32_t& key) {
        if (key >= U'a' && key <= U'z') key = key - U'a' + U'A';
        if (key == U'\r') {
            tela->SelectNext(tela->ActiveControl());
            key = 0;
        }
    };
    QTest::mouseClick(Edit(*tela->E_Nome), Qt::LeftButton);
    TypeText(Edit(*tela->E_Nome), "ana");
    // The edit holds ANA with the caret at the end. Left puts the caret before the last A, and the
    // x typed there becomes X, which gives ANXA. A kit that only appended text would give ANAX.
    QTest::keyClick(Edit(*tela->E_Nome), Qt::Key_Left);  // the caret moves in the widget
    TypeText(Edit(*tela->E_Nome), "x");
    EXPECT_EQ(tela->E_Nome->Text(), "ANXA");
    QTest::keyClick(Edit(*tela->E_Nome), Qt::Key_Return);
    EXPECT_TRUE(tela->E_Codigo->Focused());
    // Alt and the marked letter: the caption's accelerator.
    QTest::keyClick(Edit(*tela->E_Codigo), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(tela->gravacoes, 1);
    // The key is sent to E_Codigo, but the letter belongs to the label, which passes the focus to
    // its FocusControl.
    QTest::keyClick(Edit(*tela->E_Codigo), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(tela->E_Nome->Focused());
    EXPECT_EQ(W<QLabel>(*tela->L_Nome)->text(), "<u>N</u>ome");
}

TEST_F(WindowTest, APopupMenuShowsTheItemsAndTheChosenOneRunsInTheKit) {
    Keep();
    auto* menu = new TPopupMenu(tela);
    int limpezas = 0;
    TMenuItem* limpa = menu->AddItem("Limpa1", "&Limpa", TextToShortCut("Ctrl+L"), [&](TObject*) { ++limpezas; });
    menu->AddItem("N1", "-");
    TMenuItem* grava = menu->AddItem("Grava1", "&Grava");
    grava->Enabled = false;
    tela->E_Obs->SetPopupMenu(menu);
    QStringList textos;
    // Waits for the popup before it is requested, since the menu's choice has to be made while it
    // is open.
    WhenShown([] { return QApplication::activePopupWidget(); },
              [&](QWidget& popup) {
                  auto* qmenu = qobject_cast<QMenu*>(&popup);
                  // A failed ASSERT leaves just this lambda; the test itself goes on to the checks
                  // below.
                  ASSERT_NE(qmenu, nullptr);
                  QAction* escolhida = nullptr;
                  for (QAction* a : qmenu->actions()) {
                      textos << (a->isSeparator() ? QString("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
                      if (a->text().startsWith("&Limpa")) escolhida = a;
                  }
                  QTest::mouseClick(qmenu, Qt::LeftButton, {}, qmenu->actionGeometry(escolhida).center());
              });
    QWidget* obs = Edit(*tela->E_Obs);
    // The request carries the same point twice, relative to the edit and on the whole screen.
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(5, 5), obs->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(obs, &pedido);
    // The shortcut follows the caption after a tab, which is how Qt menus set it in a column of
    // its own.
    EXPECT_EQ(textos, QStringList({"&Limpa\tCtrl+L", "-", "&Grava (off)"}));
    EXPECT_EQ(limpezas, 1);
    // The shortcut is the kit's: the key reaches the item through the form.
    QTest::mouseClick(obs, Qt::LeftButton);
    QTest::keyClick(obs, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(limpezas, 2);
    EXPECT_EQ(limpa->ShortCut, TextToShortCut("Ctrl+L"));
}

// The mask's second part, 0, keeps the punctuation out of Text, and the third is the character
// shown for an empty place. Typing 123a456 fills six digits and steps over the first dot; the
// letter is refused with the one beep. The widget shows the full mask while Text holds 123456.
TEST_F(WindowTest, AMaskedEditShowsItsMaskAndRefusesWhatItCannotTake) {
    Keep();
    auto* cpf = Make<TMaskEdit>(tela, "E_CPF", tela);
    cpf->EditMask = "999.999.999-99;0;_";
    user.Sync();
    // Clicked at its left end, where the caret then stands.
    QTest::mouseClick(Edit(*cpf), Qt::LeftButton, {}, QPoint(1, Edit(*cpf)->height() / 2));
    TypeText(Edit(*cpf), "123a456");
    EXPECT_EQ(Edit(*cpf)->text(), "123.456.___-__");
    EXPECT_EQ(cpf->Text(), "123456");
    EXPECT_EQ(user.Beeps(), 1);
}

// A screen with one of each of the other controls.
class TF_Controles : public TForm {
    FORMS_CLASS(TF_Controles, TForm)
public:
    explicit TF_Controles(TComponent* owner) : TForm(owner) {
        SetCaption("Controles");
        SetBounds(0, 0, 520, 320);
        Paginas = Make<TPageControl>(this, "Paginas", this);
        Paginas->Align = alClient;
        // Tab sheets are built without Make because they join their page control through
        // SetPageControl and not through SetParent.
        Geral = new TTabSheet(this);
        Geral->SetName("Geral");
        Geral->SetCaption("&Geral");
        Geral->SetPageControl(Paginas);
        Fiscal = new TTabSheet(this);
        Fiscal->SetName("Fiscal");
        Fiscal->SetCaption("&Fiscal");
        Fiscal->SetPageControl(Paginas);
        Ativo = Make<TCheckBox>(this, "Ativo", Geral);
        Ativo->SetCaption("&Ativo");
        Tipo = Make<TRadioGroup>(this, "Tipo", Geral);
        Tipo->SetCaption("Tipo");
        Tipo->SetItems({"Física", "Jurídica"});
        Uf = Make<TComboBox>(this, "Uf", Geral);
        Uf->Style = csDropDownList;
        Uf->SetItems({"GO", "SP", "MT"});
        Progresso = Make<TProgressBar>(this, "Progresso", Fiscal);
        Barra = Make<TStatusBar>(this, "Barra", this);
        Barra->Align = alBottom;
        Barra->SimplePanel = true;
        // Ativo decides whether the page may change. It starts clear, so the first attempt to
        // reach Fiscal is refused.
        Paginas->OnChanging = [this](TObject*, bool& allow) { allow = Ativo->Checked(); };
        Tipo->OnClick = [this](TObject*) { Barra->SimpleText = "Tipo " + Tipo->Items()[Tipo->ItemIndex()]; };
    }
    TPageControl* Paginas;
    TTabSheet* Geral;
    TTabSheet* Fiscal;
    TCheckBox* Ativo;
    TRadioGroup* Tipo;
    TComboBox* Uf;
    TProgressBar* Progresso;
    TStatusBar* Barra;
};

// The steps build on each other: the box must be checked before a tab click can change the page,
// and the combo must have the focus before its exit handler can hold the page back.
TEST(ControlsWindowTest, EachControlShowsItsStateAndTheChoicesGoThroughTheKit) {
    forms_qt::QtUser user;
    auto* tela = Create<TF_Controles>(&Application());
    tela->Show();
    auto* tabs = user.WidgetOf(*tela->Paginas)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "&Fiscal");

    // The page may not change while the box is clear: the kit's OnChanging
    // decides, whatever the tab bar did.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tela->Paginas->ActivePage(), tela->Geral);
    // The tab bar would have moved on its own; after the refusal it must be back on the page that
    // the kit holds active.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(user.WidgetOf(*tela->Ativo)->isVisible());

    QTest::mouseClick(qobject_cast<QCheckBox*>(user.WidgetOf(*tela->Ativo)), Qt::LeftButton);
    EXPECT_TRUE(tela->Ativo->Checked());
    // The kit has a single control for the group, so the radio buttons are found as children of
    // its widget, in the order of the items.
    QList<QRadioButton*> tipos = user.WidgetOf(*tela->Tipo)->findChildren<QRadioButton*>();
    ASSERT_EQ(tipos.size(), 2);
    QTest::mouseClick(tipos[1], Qt::LeftButton);
    EXPECT_EQ(tela->Tipo->ItemIndex(), 1);
    EXPECT_EQ(user.WidgetOf(*tela->Barra)->findChild<QLabel*>()->text(), QString::fromUtf8("Tipo Jurídica"));
    auto* uf = qobject_cast<QComboBox*>(user.WidgetOf(*tela->Uf));
    QTest::mouseClick(uf, Qt::LeftButton);  // the kit's focus, then the list opens
    QAbstractItemView* lista = uf->view();
    ASSERT_TRUE(lista->isVisible());
    // Two steps down and Enter pick MT, the third item.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);  // the person picks from the open list
    EXPECT_EQ(tela->Uf->Text(), "MT");

    // A tab click takes the focus first: the focused field's exit runs, and
    // one that refuses keeps the page.
    int saidas = 0;
    // The first exit aborts silently and the second passes, so the same tab click is tried twice:
    // first the page stays, then it changes. Ativo is checked by now, so the exit alone makes the
    // difference.
    tela->Uf->OnExit = [&](TObject*) {
        if (++saidas == 1) rtl::Abort();
    };
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(tela->Paginas->ActivePage(), tela->Geral);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(saidas, 2);
    EXPECT_EQ(tela->Paginas->ActivePage(), tela->Fiscal);
    EXPECT_FALSE(user.WidgetOf(*tela->Ativo)->isVisible()) << "only the active page shows";
    tela->Progresso->Position = 40;
    user.Sync();
    EXPECT_EQ(qobject_cast<QProgressBar*>(user.WidgetOf(*tela->Progresso))->value(), 40);
    tela->Free();
}

// A screen whose controls are anchored inside a panel that fills the window:
// a note that stretches, a close button kept at the bottom right, a help
// button that keeps its place.
class TF_Observacao : public TForm {
    FORMS_CLASS(TF_Observacao, TForm)
public:
    explicit TF_Observacao(TComponent* owner) : TForm(owner) {
        SetCaption("Observação");
        SetBounds(0, 0, 480, 300);
        Barra = Make<TStatusBar>(this, "Barra", this);
        Barra->Align = alBottom;
        Barra->SetHeight(24);
        Corpo = Make<TPanel>(this, "Corpo", this);
        Corpo->Align = alClient;
        E_Obs = Make<TEdit>(this, "E_Obs", Corpo);
        E_Obs->SetBounds(8, 8, 456, 21);
        // Anchored on both sides, the edit keeps its two margins and so takes up the whole change
        // in width.
        E_Obs->Anchors = {akLeft, akTop, akRight};
        B_Fecha = Make<TButton>(this, "B_Fecha", Corpo);
        B_Fecha->SetCaption("&Fechar");
        B_Fecha->SetBounds(392, 240, 80, 25);
        // Anchored to the right and bottom only, the button keeps its size and its distance to
        // that corner. B_Ajuda below sets no anchors and stays where it was placed.
        B_Fecha->Anchors = {akRight, akBottom};
        B_Ajuda = Make<TButton>(this, "B_Ajuda", Corpo);
        B_Ajuda->SetCaption("&Ajuda");
        B_Ajuda->SetBounds(8, 240, 80, 25);
    }
    TStatusBar* Barra;
    TPanel* Corpo;
    TEdit* E_Obs;
    TButton* B_Fecha;
    TButton* B_Ajuda;
};

// The places before the resize are the reference for the moved ones and for the way back.
// Shrinking the window by the same amount must restore them exactly, so no error may build up
// between resizes.
TEST(AnchorsWindowTest, AResizedWindowMovesAndStretchesTheAnchoredControls) {
    forms_qt::QtUser user;
    auto* tela = Create<TF_Observacao>(&Application());
    tela->Show();
    QWidget* janela = user.WindowOf(*tela);
    ASSERT_NE(janela, nullptr);
    const QRect fecha = user.WidgetOf(*tela->B_Fecha)->geometry();
    const QRect obs = user.WidgetOf(*tela->E_Obs)->geometry();
    const QRect ajuda = user.WidgetOf(*tela->B_Ajuda)->geometry();
    EXPECT_EQ(fecha, QRect(392, 240, 80, 25));

    // The person makes the window 200 wider and 100 taller.
    janela->resize(janela->width() + 200, janela->height() + 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Width(), janela->width()) << "the form was told its new size";
    EXPECT_EQ(user.WidgetOf(*tela->B_Fecha)->geometry(), fecha.translated(200, 100));
    EXPECT_EQ(user.WidgetOf(*tela->E_Obs)->geometry(), obs.adjusted(0, 0, 200, 0));
    EXPECT_EQ(user.WidgetOf(*tela->B_Ajuda)->geometry(), ajuda);
    // 392 plus the 200 added to the window; the edit's width below goes from 456 to 656 in the
    // same way.
    EXPECT_EQ(tela->B_Fecha->Left, 592) << "the kit's geometry is the window's";
    EXPECT_EQ(tela->E_Obs->Width(), 656);

    janela->resize(janela->width() - 200, janela->height() - 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(user.WidgetOf(*tela->B_Fecha)->geometry(), fecha);
    EXPECT_EQ(user.WidgetOf(*tela->E_Obs)->geometry(), obs);
    tela->Free();
}

// ---------------------------------------------------------------- grid kit

class TF_Grade : public TForm {
    FORMS_CLASS(TF_Grade, TForm)
public:
    // The bands are added before the columns, whose band_index is the position of a band: 0 for
    // Produto, 1 for Valores. The footer needs both the option and a summary, which names its
    // column by Preco and not by the field preco.
    explicit TF_Grade(TComponent* owner) : TForm(owner) {
        SetCaption("Grade");
        SetBounds(0, 0, 500, 300);
        Grade = Make<grid::TcxGrid>(this, "Grade", this);
        Grade->Align = alClient;
        View = &Grade->CreateBandedView("View");
        View->add_band("Produto");
        View->add_band("Valores");
        View->add_column("Codigo", "codigo", "Código").band_index = 0;
        View->add_column("Nome", "nome", "Nome").band_index = 0;
        View->add_column("Preco", "preco", "Preço").band_index = 1;
        View->options.footer = true;
        grid::SummaryItem total;
        total.column_name = "Preco";
        total.kind = grid::SummaryKind::Sum;
        total.format = ",0.00";
        View->footer_summaries.push_back(total);
        // The colour depends on the record's price and not on the cell being drawn, so a row above
        // 100 is red in all its columns. Exactly 100 keeps the normal colour.
        View->OnCustomDrawCell = [](grid::TableView& v, grid::CustomDrawCell& cell) {
            if (v.value(cell.row.record_index, "preco").as_float() > 100) cell.appearance.background = grid::colors::Red;
        };
        Grade->AddLevel("Level", *View);
    }
    grid::TcxGrid* Grade;
    grid::BandedTableView* View;
};

// Prices are half the code: row 300 holds code 301 and costs 150.50, so it is red, while row 10
// costs 5.50 and is not. The rows stay in scope until the form is freed, since the view reads from
// them on demand.
TEST(GridWindowTest, RowsAreReadFromTheViewWithBandsFooterAndColours) {
    forms_qt::QtUser user;
    auto* tela = Create<TF_Grade>(&Application());
    grid::MemoryRows rows({{"codigo", grid::FieldKind::Integer, ""}, {"nome", grid::FieldKind::Text, ""}, {"preco", grid::FieldKind::Float, ""}});
    for (int i = 1; i <= 1000; ++i) rows.add({i, "Corte " + std::to_string(i), i * 0.5});
    tela->View->load(rows);
    tela->Show();
    auto* table = user.WidgetOf(*tela->Grade)->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->rowCount(), 1000);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("Preço"));
    EXPECT_EQ(model->index(999, 1).data().toString(), QString::fromUtf8("Corte 1000"));
    EXPECT_EQ(model->index(300, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(model->index(10, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));

    // A click on a cell focuses its record in the kit; the kit's focus moves
    // the current row on screen.
    QRect cell = table->visualRect(model->index(3, 1));
    // The click goes to the viewport because a Qt table receives mouse events there, and
    // visualRect gives its coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(tela->View->focused_record(), 3);
    tela->View->focus_record(998);
    user.Sync();
    EXPECT_EQ(table->currentIndex().row(), 998);

    // The rows change under the view: the model follows without a copy.
    grid::MemoryRows fewer({{"codigo", grid::FieldKind::Integer, ""}, {"nome", grid::FieldKind::Text, ""}, {"preco", grid::FieldKind::Float, ""}});
    fewer.add({1, "Único", 1.0});
    // The new rows are far fewer than the focused record, 998. The model pointer taken earlier is
    // used again below, so the table must keep its model and not replace it.
    tela->View->load(fewer);
    user.Sync();
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QString::fromUtf8("Único"));
    tela->Free();
}

// A grouped grid: each group row reads across the line; group footers, when
// the view shows them, come under each group with its sums, and the rows
// after them are still the ones a click reaches.
TEST(GridWindowTest, GroupRowsSpanTheLineAndGroupFootersShowTheirSums) {
    forms_qt::QtUser user;
    auto* tela = Create<TF_Grade>(&Application());
    grid::MemoryRows rows({{"codigo", grid::FieldKind::Integer, ""}, {"nome", grid::FieldKind::Text, ""}, {"preco", grid::FieldKind::Float, ""}});
    rows.add({1, "Alcatra", 10.0}).add({2, "Alcatra", 20.5}).add({3, "Lombo", 5.0});
    grid::BandedTableView& view = *tela->View;
    view.load(rows);
    view.group_by(*view.find_column("Nome"), 0);
    view.full_expand();
    tela->Show();
    auto* table = user.WidgetOf(*tela->Grade)->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    QAbstractItemModel* model = table->model();
    // Five lines: the Alcatra group, its two records, the Lombo group and its one record. The
    // group lines are therefore 0 and 3.
    ASSERT_EQ(model->rowCount(), 5) << "no group footers unless the view shows them";
    const int columns = model->columnCount();
    EXPECT_EQ(table->columnSpan(0, 0), columns);
    EXPECT_EQ(table->columnSpan(3, 0), columns);
    EXPECT_EQ(table->columnSpan(1, 0), 1);
    // Only the end is compared, so whatever stands before the group's text is left open.
    EXPECT_TRUE(model->index(0, 0).data().toString().endsWith(QString::fromUtf8("Nome : Alcatra")));

    view.options.group_footers = true;
    grid::SummaryItem soma;
    soma.column_name = "Preco";
    soma.kind = grid::SummaryKind::Sum;
    soma.format = ",0.00";
    view.group_summaries.push_back(soma);
    view.collapse_row(3);
    user.Sync();
    // Alcatra, its two rows, its footer; Lombo collapsed, its footer.
    ASSERT_EQ(model->rowCount(), 6);
    // 10.00 plus 20.50, written with a decimal comma. A footer fills just the summed column, so
    // its first cell is empty.
    EXPECT_EQ(model->index(3, 2).data().toString(), QString::fromUtf8("30,50"));
    EXPECT_EQ(model->index(3, 0).data().toString(), QString());
    EXPECT_EQ(table->columnSpan(3, 0), 1);
    EXPECT_EQ(table->columnSpan(4, 0), columns) << "the spans follow the groups";
    // A collapsed group still shows its footer, with the sum of the record it hides.
    EXPECT_EQ(model->index(5, 2).data().toString(), QString::fromUtf8("5,00"));

    view.expand_row(3);
    user.Sync();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(5, 1)).center());
    EXPECT_EQ(view.focused_record(), 2) << "the row under the first footer";
    tela->Free();
}

}  // namespace
