// The registry dialog, the expedition check and its login in real windows
// (Qt's offscreen platform), driven with Qt's own key and mouse events over
// the stand-in gateway and postal-code service: what the person sees in the
// widgets, the report's colours and columns as drawn, the check repainting
// between orders, and a refusal of the login as a Qt message box. Each test
// writes screenshots of its windows into the build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "sales/approvals/u_expedicao_login.hpp"
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"
#include "sales/approvals/u_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"
#include "tests/sales/approvals/servicos_simulados.hpp"
#include "tests/sales/captura_janela.hpp"

namespace {

using aprovacoes::TF_ExpedicaoLogin;
using aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz;
using aprovacoes::TF_SEFAZ;
using qtteste::ClickButton;
using qtteste::ModalDialog;
using qtteste::TypeText;
using qtteste::WhenShown;
using testsupport::StandInReply;
using testsupport::StandInServer;
using namespace servicos;

// The number is handed to ConsultaNovoCNPJ and expected back in edDocumento as the same 14 bare
// digits, so the field shows it without punctuation.
constexpr const char* kCnpj = "44555666000199";

using testesvendas::Screenshot;

// What a label shows, its accelerator mark and rich text taken off.
std::string Texto(QWidget* widget) {
    // A label not set to plain text is read through an HTML fragment, so tags and entities
    // disappear and only the drawn characters are compared. A widget of another kind, or a null
    // one, falls through every cast and gives an empty string.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return forms_qt::S(label->textFormat() == Qt::PlainText
                               ? label->text()
                               : QTextDocumentFragment::fromHtml(label->text()).toPlainText());
    // text() returns a copy, so taking the mark off leaves the button itself unchanged. Each
    // ampersand goes, not just the accelerator's, so an expected button text has to be written
    // without one; labels keep theirs, as in "M&M".
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return forms_qt::S(button->text().remove('&'));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return forms_qt::S(edit->text());
    return {};
}

// Texts the window cuts: a visible label or button narrower than what it
// has to show. (Heights were drawn for 8-point text: Qt centres a line a
// pixel or two taller and nothing of it is lost.)
std::vector<std::string> Cortados(QWidget& window) {
    // Each entry reads as name, actual width and needed width: a label L1 drawn 100 pixels wide
    // whose text needs 120 gives "L1 100 < 120". Comparing the list with an empty one therefore
    // names the offenders in the failure output.
    std::vector<std::string> cortados;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Children of a window that is not showing count as not visible, so this has to be called
        // while the window is open; otherwise it skips everything and returns an empty list.
        if (!w->isVisible()) continue;
        auto* label = qobject_cast<QLabel*>(w);
        if (!label && !qobject_cast<QAbstractButton*>(w)) continue;
        // A wrapping label breaks its text over more lines, so its preferred width says nothing
        // about whether text is cut.
        if (label && label->wordWrap()) continue;
        if (w->sizeHint().width() > w->width())
            cortados.push_back(forms_qt::S(w->objectName()) + " " + std::to_string(w->width()) + " < " +
                               std::to_string(w->sizeHint().width()));
    }
    return cortados;
}

class JanelasAprovacoesTest : public AprovacoesDbTest {
protected:
    // The base fixture comes first because the steps after it build on it. Both servers' addresses
    // are known only at run time, so they are handed over here: the gateway's port through
    // Gateway, the postal service's through the environment.
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        Gateway("127.0.0.1", std::to_string(gateway_.Port()));
        // The process id in the name keeps test processes running at the same time from
        // overwriting or removing each other's file.
        hash_ = std::filesystem::temp_directory_path() / ("dovr-cep-hash-qt-" + std::to_string(getpid()));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its permissions change and before its path is published.
        std::ofstream(hash_) << kHash << "\n";
        std::filesystem::permissions(hash_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        setenv("DOVR_CEP_SERVIDOR", cep_.BaseUrl().c_str(), 1);
        setenv("DOVR_CEP_HASH_FILE", hash_.c_str(), 1);
    }
    void TearDown() override {
        // Events still waiting are delivered while the fixture, its servers and its environment
        // exist; the base fixture is taken down last, in the reverse order of SetUp.
        QCoreApplication::processEvents();
        unsetenv("DOVR_CEP_SERVIDOR");
        unsetenv("DOVR_CEP_HASH_FILE");
        std::filesystem::remove(hash_);
        AprovacoesDbTest::TearDown();
    }

    template <class T = QWidget>
    T* W(const forms::TControl& control) {
        // The cast gives null when the control's widget is not a T. Many callers use the result at
        // once, so T must match the widget the kit really made; the default QWidget fits whatever
        // kind it is.
        return qobject_cast<T*>(user.WidgetOf(control));
    }
    // The window of form once it shows.
    std::function<QWidget*()> JanelaDe(const forms::TForm& form) {
        // The form is captured by reference and must outlive the returned function. Null means
        // "not yet", which lets a test arm WhenShown before the call that opens the window.
        return [this, &form]() -> QWidget* { return form.Visible() ? user.WindowOf(form) : nullptr; };
    }

    forms_qt::QtUser user;
    StandInServer gateway_;
    StandInServer cep_;
    std::filesystem::path hash_;
};

// ---------------------------------------------------------------- the registry dialog

TEST_F(JanelasAprovacoesTest, TheRegistryDialogShowsTheLookupAndTheChosenAddressInItsWidgets) {
    gateway_.Route("GET", kCaminhoGateway, StandInReply(200, respostas::UmCadastro("1")));
    cep_.Route("POST", kCaminhoCep,
               Servico([](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba})); }));
    forms::Owned<TF_SEFAZ> sefaz = forms::CreateOwned<TF_SEFAZ>(nullptr);

    // This only arms the callback. The form is not visible yet; it opens inside ConsultaNovoCNPJ
    // below, which comes back once the callback has confirmed the dialog.
    WhenShown(JanelaDe(*sefaz), [&](QWidget& janela) {
        TF_SEFAZ& f = *sefaz;
        EXPECT_EQ(janela.windowTitle(), "Consulta Cadastro");
        EXPECT_EQ(Texto(W(*f.LTipoDocumento)), "CNPJ");
        EXPECT_EQ(Texto(W(*f.edDocumento)), kCnpj);
        EXPECT_FALSE(W(*f.Panel1)->isVisible());
        const int alturaAntes = janela.height();
        Screenshot(janela, "janela-sefaz-inicio");

        // The state is walked in the list with the arrows; typing picks nothing.
        auto* uf = W<QComboBox>(*f.cmbUF);
        QTest::keyClick(uf, Qt::Key_M);
        EXPECT_EQ(uf->currentIndex(), -1);
        // The walk starts with nothing selected and is bounded, so a list lacking "MT" ends in a
        // failed expectation instead of an endless loop.
        for (int i = 0; i < 30 && uf->currentText() != "MT"; ++i) QTest::keyClick(uf, Qt::Key_Down);
        EXPECT_EQ(f.cmbUF->Text(), "MT");
        // The expectations that follow read the result without waiting, so they rely on the whole
        // lookup, gateway and postal service included, being finished when the click returns.
        QTest::mouseClick(W<QPushButton>(*f.cxButton1), Qt::LeftButton);

        EXPECT_EQ(Texto(W(*f.LProgresso)), "Escolha o endereço e clique em \"Confirmar\".");
        ASSERT_TRUE(W(*f.Panel1)->isVisible());
        EXPECT_GT(janela.height(), alturaAntes) << "the window grows to show the registration";
        // geometry() is measured in the parent's coordinates while rect() starts at 0,0, so the
        // comparison holds as long as the panel sits directly in the window.
        EXPECT_TRUE(janela.rect().contains(W(*f.Panel1)->geometry())) << "the panel lies inside the window";
        EXPECT_GE(W(*f.Panel1)->y(), W(*f.LProgresso)->geometry().bottom()) << "nothing above is covered";
        EXPECT_EQ(Texto(W(*f.L_nome)), "FRIGORÍFICO M&M LTDA");
        EXPECT_EQ(Texto(W(*f.R_endereco1)), "AV. DAS TORRES, GALPÃO 2 1200 DISTRITO INDUSTRIAL CUIABÁ-MT");
        EXPECT_EQ(Texto(W(*f.R_endereco2)), "AV. GETÚLIO VARGAS CENTRO CUIABÁ-MT");
        EXPECT_EQ(Texto(W(*f.L_cep)), "78098-000");
        EXPECT_TRUE(W<QRadioButton>(*f.R_endereco1)->isChecked());
        EXPECT_TRUE(W(*f.b_confirmar)->isEnabled());
        EXPECT_EQ(Cortados(janela), std::vector<std::string>{});
        Screenshot(janela, "janela-sefaz");

        // The postal service's address, then Alt+O confirms.
        QTest::mouseClick(W<QRadioButton>(*f.R_endereco2), Qt::LeftButton);
        EXPECT_TRUE(W<QRadioButton>(*f.R_endereco2)->isChecked());
        EXPECT_FALSE(W<QRadioButton>(*f.R_endereco1)->isChecked());
        QTest::keyClick(&janela, Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, kCnpj), 0);

    // The last request the gateway received must carry the state picked in the list, which ties
    // the widget's choice to the query sent.
    EXPECT_EQ(gateway_.Requests().back().Query("UF"), "MT");
    // The second address, shown as one line on its radio button, arrives here split into fields.
    // Street and district differ from the first address, so they prove which button was confirmed.
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "AV. GETÚLIO VARGAS");
    EXPECT_EQ(sefaz->XMLCadastro.Bairro, "CENTRO");
    EXPECT_EQ(sefaz->XMLCadastro.CEP, "78098-000");
}

// ---------------------------------------------------------------- the expedition check

using Dialogo = TF_ExpedicaoNovoConsultaClienteSefaz;

// One line of the report as the widget draws it.
struct LinhaDesenhada {
    std::string texto;
    std::string cor;
    bool operator==(const LinhaDesenhada&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// a failed comparison then prints colour and text instead of raw bytes.
void PrintTo(const LinhaDesenhada& l, std::ostream* os) { *os << l.cor << " " << l.texto; }

std::vector<LinhaDesenhada> Desenhadas(QTextEdit& edit) {
    std::vector<LinhaDesenhada> linhas;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        // A document has at least one block, so an empty report gives no lines rather than one
        // empty line. Empty lines in the middle are kept.
        if (b.text().isEmpty() && !b.next().isValid()) break;  // after the last line
        // The colour is that of the line's first fragment, so a line of mixed colours reports only
        // how it begins. An empty line, or text with no colour set, comes out as "#000000".
        QColor cor = b.begin().atEnd() ? QColor() : b.begin().fragment().charFormat().foreground().color();
        linhas.push_back({forms_qt::S(b.text()), forms_qt::S(cor.name())});
    }
    return linhas;
}

// Where, in pixels, each "|" or "+" of a table line is drawn.
std::vector<int> Colunas(QTextEdit& edit, const QTextBlock& bloco) {
    std::vector<int> xs;
    for (int i = 0; i < bloco.text().size(); ++i) {
        if (bloco.text()[i] != '|' && bloco.text()[i] != '+') continue;
        QTextCursor c(bloco);
        // Cursor positions count from the start of the document, hence the block's own offset plus
        // the index in the line.
        c.setPosition(bloco.position() + i);
        xs.push_back(edit.cursorRect(c).left());
    }
    return xs;
}

class JanelaVerificacaoTest : public JanelasAprovacoesTest {
protected:
    void SetUp() override {
        JanelasAprovacoesTest::SetUp();
        exec("INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, consulta_sit_cliente_sefaz) "
             "VALUES (1, NULL)");
        exec("INSERT INTO zavro_ven.romaneio (sequencial_romaneio, local_expedicao) VALUES (60, 'F')");
        exec("INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, uf, nome_fantazia, tipo_pessoa) VALUES "
             "(201, '20000000000201', 'MT', 'FRIGORÍFICO E AÇOUGUE DO TRABALHADOR', 'J'), "
             "(202, '20000000000202', 'MT', 'BLOQUEADA', 'J'), (204, '20000000000204', 'GO', 'INATIVA', 'J'), "
             "(206, '20000000000206', 'MT', 'FORA DO AR', 'J'), (207, '20000000000207', 'MT', 'PEDIDO TRAVADO', 'J')");
        // Client 202 has a block dated yesterday and no answer among the gateway's routes below;
        // the report expects it as NAO CONSULTADO and blocked.
        exec("INSERT INTO zavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) "
             "VALUES (1, 202, localtimestamp(0) - interval '1 day', 'B')");
        exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, "
             "sequencial_categoria_pedido, sequencial_romaneio) VALUES "
             "(2001, 1, 201, 1, 60), (2002, 1, 202, 1, 60), (2004, 1, 204, 1, 60), (2007, 1, 206, 1, 60), "
             "(2008, 1, 207, 1, 60)");
        // Only order 2008 fails, and only on update, so the insert above is unaffected. RETURN NEW
        // matters for the others: a BEFORE row trigger that returned null would silently drop
        // their updates.
        exec("CREATE FUNCTION zavro_ven.teste_trava_pedido() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.sequencial_pedido = 2008 THEN RAISE EXCEPTION 'pedido travado'; END IF; RETURN NEW; END $$");
        exec("CREATE TRIGGER teste_trava_pedido BEFORE UPDATE ON zavro_ven.pedido FOR EACH ROW "
             "EXECUTE FUNCTION zavro_ven.teste_trava_pedido()");
        gateway_.Route("GET", kCaminhoGateway,
                       GatewayPorCnpj({{"20000000000201", StandInReply(200, respostas::UmCadastro("1"))},
                                       {"20000000000204", StandInReply(200, respostas::UmCadastro("0"))},
                                       {"20000000000206", StandInReply(500, "falha interna", "text/plain")},
                                       {"20000000000207", StandInReply(200, respostas::UmCadastro("1"))}}));
        dialogo_ = forms::CreateOwned<Dialogo>(nullptr);
    }

    // As a member of the derived fixture it is destroyed before the base's members, so the dialog
    // goes while user still exists.
    forms::Owned<Dialogo> dialogo_;
};

// Records what the report's widget showed each time it painted.
class PinturasDoRelatorio : public QObject {
public:
    // A function, not a pointer, because the filter is installed before the window shows; the
    // widget is looked up afresh on each paint, and null means there is nothing to record yet.
    std::function<QTextEdit*()> relatorio;
    std::function<QProgressBar*()> barra;
    struct Pintura {
        int linhas;
        int posicao;
    };
    std::vector<Pintura> pinturas;
    std::function<void()> primeiraParcial;  // once, on the first paint of a report not complete

protected:
    // Installed on the application, this sees the events of all its objects ahead of their
    // receivers. It returns false on each path, so nothing is swallowed and the widgets still
    // paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        QTextEdit* edit = relatorio();
        // A text edit paints on its viewport, not on itself, so the viewport is the object to
        // match.
        if (!edit || watched != edit->viewport()) return false;
        pinturas.push_back({static_cast<int>(Desenhadas(*edit).size()), barra() ? barra()->value() : -1});
        // The complete report has 9 lines: three borders, the heading, four orders and the error
        // line. One to eight lines therefore mean that the check is still under way.
        if (primeiraParcial && pinturas.back().linhas > 0 && pinturas.back().linhas < 9) {
            primeiraParcial();
            // The callback is cleared only after it has run, so one that painted directly would
            // enter here again; it must just post its work.
            primeiraParcial = nullptr;
        }
        return false;
    }
};

TEST_F(JanelaVerificacaoTest, TheReportIsDrawnInColourAndColumnsAndRepaintsBetweenOrders) {
    PinturasDoRelatorio pinturas;
    pinturas.relatorio = [&] { return W<QTextEdit>(*dialogo_->redtResultado); };
    pinturas.barra = [&] { return W<QProgressBar>(*dialogo_->barraProgressoConsulta); };
    // Painting mid-check: the screenshot is taken at the next turn of the
    // kit's messages, never inside a paint.
    std::vector<LinhaDesenhada> parcial;
    pinturas.primeiraParcial = [&] {
        forms::Application().Post([&] {
            parcial = Desenhadas(*W<QTextEdit>(*dialogo_->redtResultado));
            Screenshot(*user.WindowOf(*dialogo_), "janela-verificacao-andamento");
        });
    };
    qApp->installEventFilter(&pinturas);

    std::vector<LinhaDesenhada> relatorio;
    std::vector<std::vector<int>> colunas;
    WhenShown(JanelaDe(*dialogo_), [&](QWidget& janela) {
        Dialogo& f = *dialogo_;
        QTextEdit& edit = *W<QTextEdit>(*f.redtResultado);
        relatorio = Desenhadas(edit);
        // The error line starts with "*" and is left out, which leaves 8 table lines: three
        // borders, the heading and four orders, each giving five positions.
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith("|") || b.text().startsWith("+")) colunas.push_back(Colunas(edit, b));
        EXPECT_EQ(Texto(W(*f.lblConsultandoRomaneio)), "Consultando o Romaneio... 60");
        EXPECT_EQ(W<QProgressBar>(*f.barraProgressoConsulta)->value(), 5);
        EXPECT_EQ(W<QProgressBar>(*f.barraProgressoConsulta)->maximum(), 5);
        EXPECT_TRUE(edit.font().fixedPitch() || QFontInfo(edit.font()).fixedPitch()) << "the report is in columns";
        EXPECT_EQ(Cortados(janela), std::vector<std::string>{});
        Screenshot(janela, "janela-verificacao");
        QTest::keyClick(&janela, Qt::Key_Escape);
    });
    dialogo_->gerenciaConsultaClienteSefaz(60);
    qApp->removeEventFilter(&pinturas);

    const std::string verde = QColor(Qt::darkGreen).name().toStdString();  // the kit's clGreen
    const std::string vermelho = "#ff0000", preto = "#000000";
    const std::string borda = "+--------+-------------------------------+-----------------+------------+";
    // Client 201's name is cut to fit its column, and its accented letters take one place each
    // although they are two bytes in UTF-8. Order 2008, whose update fails, has no line, yet the
    // bar ends at 5 of 5.
    EXPECT_EQ(relatorio, (std::vector<LinhaDesenhada>{
                             {borda, preto},
                             {"| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", preto},
                             {borda, preto},
                             {"|    2001|     201-FRIGORÍFICO E AÇOUGUE | HABILITADO      |     NÃO    |", verde},
                             {"|    2002|     202-BLOQUEADA             | NAO CONSULTADO  |     SIM    |", vermelho},
                             {"|    2004|     204-INATIVA               | BLOQUEADO       |     SIM    |", vermelho},
                             {"|    2007|     206-FORA DO AR            | NAO CONSULTADO  |     NÃO    |", preto},
                             {"***ERRO NA CONSULTA A SEFAZ***", vermelho},
                             {borda, preto},
                         }));
    // Every "|" of the table at the same place on every line.
    ASSERT_EQ(colunas.size(), 8u);
    for (const auto& linha : colunas) EXPECT_EQ(linha, colunas.front());

    // The window showed and repainted once the first order was done, inside the check.
    ASSERT_FALSE(pinturas.pinturas.empty());
    // The very first paint already holds four lines, the heading between its borders plus order
    // 2001, with the bar at 1.
    EXPECT_EQ(pinturas.pinturas.front().linhas, 4);
    EXPECT_EQ(pinturas.pinturas.front().posicao, 1);
    EXPECT_EQ(parcial.size(), 4u);
    // Orders 2002 and 2007 both read NAO CONSULTADO, but the counter stands at 1, not 2.
    EXPECT_EQ(dialogo_->qtdeNaoConsultado, 1);
}

// ---------------------------------------------------------------- the login of a release

TEST_F(JanelaVerificacaoTest, TheLoginsRefusalIsAQtMessageAndItsAnswerReturnsToThePassword) {
    constexpr const char* kSupervisor = "LIBERA_SUPERVISOR";
    constexpr const char* kSenha = "Libera-Forte_8";
    testcore::RepeteNaCorridaDePapeis([&] { return testsupport::database().login_role(kSupervisor, kSenha); });
    // Both the supervisor and the session's user get the right, so the refusal below can come only
    // from the password.
    exec("INSERT INTO zavro_rh.funcionario (username, libera_pedido_sem_sintegra) VALUES ('" +
         std::string(kSupervisor) + "', 1), ('" + std::string(kSessao) + "', 1)");

    std::vector<std::string> mensagens;
    WhenShown(
        [&]() -> QWidget* {
            // The login is created inside validarPedidosSemConsulta, so the test holds no
            // reference to it and has to find it by type among the visible forms.
            for (forms::TForm* f : forms::Screen().VisibleForms())
                if (auto* login = dynamic_cast<TF_ExpedicaoLogin*>(f)) return user.WindowOf(*login);
            return nullptr;
        },
        [&](QWidget& janela) {
            auto& f = dynamic_cast<TF_ExpedicaoLogin&>(*forms::Screen().ActiveForm());
            EXPECT_EQ(Texto(W(*f.Usuario)), kSessao);
            EXPECT_TRUE(f.Senha->Focused());
            EXPECT_EQ(W<QLineEdit>(*f.Senha)->echoMode(), QLineEdit::Password);
            EXPECT_EQ(Cortados(janela), std::vector<std::string>{});

            QTest::mouseClick(W<QLineEdit>(*f.Usuario), Qt::LeftButton);
            // The field opens with the session's user in it; selecting everything makes the typed
            // name replace it instead of being added to it.
            QTest::keyClick(W<QLineEdit>(*f.Usuario), Qt::Key_A, Qt::ControlModifier);
            TypeText(W<QLineEdit>(*f.Usuario), "libera_supervisor");
            QTest::keyClick(W<QLineEdit>(*f.Usuario), Qt::Key_Tab);
            EXPECT_EQ(Texto(W(*f.Usuario)), kSupervisor);
            TypeText(W<QLineEdit>(*f.Senha), "libera-forte_8");  // the case is wrong
            Screenshot(janela, "janela-login");

            // The box is modal and holds up the Return key's call until it is answered, so its
            // callback has to be armed before that key is sent.
            WhenShown(ModalDialog, [&](QWidget& caixa) {
                if (auto* box = qobject_cast<QMessageBox*>(&caixa)) {
                    mensagens.push_back(forms_qt::S(box->text()));
                    EXPECT_EQ(box->icon(), QMessageBox::Critical);
                }
                Screenshot(caixa, "janela-login-recusa");
                EXPECT_TRUE(ClickButton(caixa, "OK"));
            });
            QTest::keyClick(W<QLineEdit>(*f.Senha), Qt::Key_Return);
            // The answer brought the person back to the password, the dialog open.
            EXPECT_TRUE(janela.isVisible());
            EXPECT_FALSE(f.Conectou);
            // Focused() is the kit's view of the focus and focusWidget() is Qt's; both have to
            // agree, or the next keys would go elsewhere.
            EXPECT_TRUE(f.Senha->Focused());
            EXPECT_EQ(janela.focusWidget(), W(*f.Senha)) << "the window's focus as it comes to the front again";

            QTest::keyClick(W<QLineEdit>(*f.Senha), Qt::Key_A, Qt::ControlModifier);
            TypeText(W<QLineEdit>(*f.Senha), kSenha);
            QTest::keyClick(W<QLineEdit>(*f.Senha), Qt::Key_Return);
        });
    EXPECT_TRUE(dialogo_->validarPedidosSemConsulta());
    // Exactly one message shows that the second attempt, with the right password, was accepted
    // without another box.
    EXPECT_EQ(mensagens, std::vector<std::string>{"Senha e usuário não combinam !"});
}

}  // namespace
