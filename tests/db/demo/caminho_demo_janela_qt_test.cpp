// The demo road in windows on Qt's offscreen platform, driven with Qt's own
// mouse and key events from the order list: GERENTE types a new order
// through the lookups' windows with a unit item and a weight item priced by
// the price rule, saves and closes it, reopens it, changes the weight item
// and closes it again, cancels ANA's open order with a reason, moves 1002 to
// the northern branch, puts the new order on a load list and sends it to
// expedition, and previews its printout. After each step the database holds
// what was done; every value is the fixture's, worked out by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "caminho_demo_fixture.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "core/forms/u_preview.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"
#include "sales/orders/u_digitacao_pedido_mover.hpp"
#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"

namespace {

using caminhodemo::kItens;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;
using qtteste::WhenShown;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The visible form of class T, nullptr while there is none.
template <class T>
T* Mostrada() {
    for (forms::TForm* f : forms::Screen().VisibleForms())
        if (auto* t = dynamic_cast<T*>(f)) return t;
    return nullptr;
}

class CaminhoDemoJanela : public caminhodemo::CaminhoDemo {
protected:
    void TearDown() override {
        CaminhoDemo::TearDown();
        QCoreApplication::processEvents();  // widgets whose delete was deferred
    }

    // Runs passo once a form of class T shows in its window.
    template <class T>
    void QuandoAbrir(std::function<void(T&, QWidget&)> passo) {
        WhenShown([this]() -> QWidget* { return Mostrada<T>() ? user.WindowOf(*Mostrada<T>()) : nullptr; },
                  [passo = std::move(passo)](QWidget& janela) { passo(*Mostrada<T>(), janela); });
    }

    // The next message box answered with the button of that caption; its
    // text goes to perguntas.
    void Responde(const char* botao) {
        WhenShown([]() -> QWidget* { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                  [this, botao](QWidget& caixa) {
                      perguntas.push_back(forms_qt::S(qobject_cast<QMessageBox*>(&caixa)->text()));
                      EXPECT_TRUE(qtteste::ClickButton(caixa, QString::fromUtf8(botao))) << botao;
                  });
    }

    QWidget* Janela(const forms::TControl& controle) {
        user.Sync();
        QWidget* w = user.WidgetOf(controle);
        EXPECT_NE(w, nullptr) << controle.Name();
        return w;
    }
    void Clica(const forms::TControl& controle) {
        QWidget* w = Janela(controle);
        if (w == nullptr) return;
        EXPECT_TRUE(w->isEnabled()) << controle.Name();
        QTest::mouseClick(w, Qt::LeftButton);
        user.Sync();
    }
    // Types text key by key into the field, the focus on it first.
    void Digita(forms::TWinControl& controle, const std::string& texto) {
        controle.SetFocus();
        auto* campo = qobject_cast<QLineEdit*>(Janela(controle));
        ASSERT_NE(campo, nullptr) << controle.Name();
        campo->selectAll();
        qtteste::TypeText(campo, QString::fromStdString(texto));
        user.Sync();
    }
    // Typed, then left with Tab.
    void Preenche(forms::TWinControl& controle, const std::string& texto) {
        Digita(controle, texto);
        QTest::keyClick(Janela(controle), Qt::Key_Tab);
        user.Sync();
    }
    // The item of that text picked from the open list of a combo box.
    void EscolheNaLista(const forms::TControl& controle, const std::string& texto) {
        auto* combo = qobject_cast<QComboBox*>(Janela(controle));
        ASSERT_NE(combo, nullptr) << controle.Name();
        const int indice = combo->findText(QString::fromStdString(texto));
        ASSERT_GE(indice, 0) << texto;
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* lista_aberta = combo->view();
        const int atual = combo->currentIndex() < 0 ? 0 : combo->currentIndex();
        for (int i = atual; i < indice; ++i) QTest::keyClick(lista_aberta, Qt::Key_Down);
        for (int i = atual; i > indice; --i) QTest::keyClick(lista_aberta, Qt::Key_Up);
        QTest::keyClick(lista_aberta, Qt::Key_Return);
        user.Sync();
        ASSERT_EQ(combo->currentText().toStdString(), texto);
    }
    // A click on the row (from 0) of a grid's table.
    void ClicaLinha(const forms::TControl& grade, int linha, int coluna = 0) {
        auto* tabela = Janela(grade)->findChild<QTableView*>();
        if (tabela == nullptr) tabela = qobject_cast<QTableView*>(Janela(grade));
        ASSERT_NE(tabela, nullptr) << grade.Name();
        const QRect celula = tabela->visualRect(tabela->model()->index(linha, coluna));
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
        user.Sync();
    }

    // The next lookup window: the word searched (when given), then the row
    // whose "Código" is codigo confirmed with OK.
    void Escolhe(const std::string& busca, const std::string& codigo) {
        QuandoAbrir<formularios::TF_PesquisaGlobal5>([this, busca, codigo](formularios::TF_PesquisaGlobal5& p, QWidget&) {
            if (!busca.empty()) {
                Digita(*p.Word_Search, busca);
                Clica(*p.B_Localiza);
                if (!p.Visible()) return;  // one row found: taken at once
            }
            ASSERT_TRUE(p.Query.Locate("Código", rtl::Variant(codigo), 0)) << codigo;
            ClicaLinha(*p.DBGrid1, p.Query.RecNo() - 1);
            Clica(*p.B_OK);
        });
    }

    // The list searched by order number.
    void Busca(const std::string& numero) {
        EscolheNaLista(*lista->ComboCampo, "Número Pedido");
        EscolheNaLista(*lista->ComboOperador, "=");
        Digita(*lista->Word_Search, numero);
        Clica(*lista->B_Localiza);
        ASSERT_EQ(lista->MainTable.RecordCount(), 1) << numero;
    }

    static std::string Dinheiro(double valor) { return rtl::FormatFloat(",0.00", valor); }

    forms_qt::QtUser user;
    std::vector<std::string> perguntas;
};

TEST_F(CaminhoDemoJanela, AClerkWalksTheDemoRoadInWindows) {
    Entra("GERENTE");
    lista.Cria();
    lista->Show();
    user.Sync();
    ASSERT_NE(user.WindowOf(*lista), nullptr);

    // A new order through the lookups, its two items in the editor's window.
    std::string chave;
    std::vector<std::string> precos_propostos;
    QuandoAbrir<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f, QWidget& janela) {
        chave = f.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsString();
        Escolhe("", "1003");
        Clica(*f.b_representante);
        Escolhe("ZÉ", "2004");
        Clica(*f.B_Cliente);
        EXPECT_EQ(f.DBTextCliente->Caption(), "JOSÉ DA SILVA AÇOUGUE ME");
        Escolhe("", "1");
        Clica(*f.B_Categoria);
        Escolhe("", "1");
        Clica(*f.B_EspeciePagamento);
        QuandoAbrir<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e, QWidget& editor) {
            for (const caminhodemo::ItemDoCaminho& item : kItens) {
                SCOPED_TRACE(item.codigo);
                Escolhe("", item.codigo);
                Clica(*e.B_Produto);
                EXPECT_EQ(e.DBText1->Caption(), item.descricao);
                Preenche(*e.DBEdit2, item.quantidade);
                precos_propostos.push_back(forms_qt::S(qobject_cast<QLineEdit*>(Janela(*e.DBEdit3))->text()));
                EXPECT_EQ(e.DBText3->Caption(), Dinheiro(item.total));
                if (&item == &kItens.back()) testesvendas::Screenshot(editor, "demo-item-pedido");
                // Leaving the proposed price stores the item and starts the next.
                QTest::keyClick(Janela(*e.DBEdit3), Qt::Key_Tab);
                user.Sync();
            }
            // Enter on the empty product leaves the editor.
            QTest::keyClick(Janela(*e.Codigo_Produto), Qt::Key_Return);
            user.Sync();
        });
        Escolhe("", "2842");
        Clica(*f.B_CondicaoPagamento);
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 2);
        testesvendas::Screenshot(janela, "demo-detalhe-pedido");
        Responde("Sim");  // "Fechar o pedido?"
        Clica(*f.B_Grava);
    });
    Clica(*lista->B_Novo);
    ASSERT_FALSE(chave.empty());
    EXPECT_THAT(precos_propostos, ElementsAre(kItens[0].preco, kItens[1].preco));
    EXPECT_EQ(Cabecalho(chave), kCabecalhoFechado);
    EXPECT_THAT(ItensGravados(chave), ElementsAre("3001|U|12|83.16", "1002|P|25|36.91"));
    EXPECT_DOUBLE_EQ(TotalGravado(chave), caminhodemo::kTotalNovo);

    // Reopened, the weight item changed, closed again.
    Busca(chave);
    QuandoAbrir<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f, QWidget&) {
        Clica(*f.B_FecharPedido);  // "&Reabrir"
        EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = " + chave), "0");
        ClicaLinha(*f.cxGridItens, 1, 1);
        ASSERT_EQ(f.Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").AsString(), "1002");
        QuandoAbrir<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e, QWidget&) {
            Preenche(*e.DBEdit2, caminhodemo::kQuantidadeAlterada);
            EXPECT_EQ(e.DBText3->Caption(), Dinheiro(caminhodemo::kTotalAlcatraAlterada));
            e.DBEdit3->SetFocus();
            QTest::keyClick(Janela(*e.DBEdit3), Qt::Key_Tab);  // saves the item and closes the editor
            user.Sync();
        });
        Clica(*f.B_Altera);
        Responde("Sim");
        Clica(*f.B_Grava);
    });
    Clica(*lista->B_Altera);
    EXPECT_EQ(Cabecalho(chave), kCabecalhoFechado);
    EXPECT_THAT(ItensGravados(chave), ElementsAre("3001|U|12|83.16", "1002|P|30|36.91"));
    EXPECT_DOUBLE_EQ(TotalGravado(chave), caminhodemo::kTotalAlterado);

    // ANA's open order cancelled with a reason.
    Busca("1001");
    Responde("Sim");  // "Deseja cancelar o pedido selecionado ?"
    QuandoAbrir<pedidos::TF_DigitacaoPedidoCancelamento>([&](pedidos::TF_DigitacaoPedidoCancelamento& c, QWidget&) {
        EscolheNaLista(*c.cmbMotivo, "CLIENTE DESISTIU DA COMPRA");
        Clica(*c.btnConfirmar);
    });
    Clica(*lista->B_Cancela);
    EXPECT_EQ(Valor("SELECT situacao || '|' || sequencial_motivo_cancelamento FROM zavro_ven.pedido "
                    "WHERE numero_pedido = 1001"),
              "C|2");

    // 1002 moved to the northern branch.
    Busca("1002");
    QuandoAbrir<pedidos::TF_DigitacaoPedidoMover>([&](pedidos::TF_DigitacaoPedidoMover& m, QWidget&) {
        Responde("Sim");
        Clica(*m.B_Confirmar);
    });
    Clica(*lista->B_MoverPedido);
    EXPECT_EQ(Valor("SELECT situacao FROM zavro_ven.pedido WHERE numero_pedido = 1002"), "C");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE codigo_empresa = 2 AND codigo_cliente = 100"), "1");

    // The new order on a new load list, sent to expedition.
    Busca(chave);
    std::string romaneio;
    std::vector<std::string> relatorio;
    QuandoAbrir<pedidos::TF_AdicionaPedidoRomaneio>([&](pedidos::TF_AdicionaPedidoRomaneio& r, QWidget&) {
        Responde("Sim");  // "Deseja gerar um novo romaneio? "
        Clica(*r.b_Adiciona_Todos);
        romaneio = r.sequencial_romaneio;
        Digita(*r.Edit1, "DOCA 2");
        QuandoAbrir<aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz>(
            [&](aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz& s, QWidget&) {
                for (const auto& linha : s.redtResultado->ColoredLines()) relatorio.push_back(linha.text);
                Clica(*s.B_Sair);
            });
        Clica(*r.b_enviar);
        Clica(*r.B_Sair);
    });
    Clica(*lista->B_Carregamento);
    ASSERT_FALSE(romaneio.empty());
    EXPECT_EQ(Valor("SELECT expedido || '|' || observacoes FROM zavro_ven.romaneio WHERE sequencial_romaneio = " +
                    romaneio),
              "1|DOCA 2");
    EXPECT_EQ(Valor("SELECT sequencial_romaneio FROM zavro_ven.pedido WHERE sequencial_pedido = " + chave), romaneio);
    EXPECT_THAT(relatorio, Contains(HasSubstr("AÇOUGUE DO ZÉ")));

    // Its printout previewed.
    std::vector<std::string> textos;
    QuandoAbrir<pedidos::TF_DigitacaoPedidoParametroRelatorio>(
        [&](pedidos::TF_DigitacaoPedidoParametroRelatorio& d, QWidget&) {
            QuandoAbrir<formularios::TF_Preview>([&](formularios::TF_Preview& p, QWidget& janela) {
                for (const report::Page& pagina : p.ppViewer1->Modelo.document().pages)
                    for (const report::PlacedItem& item : pagina.items) textos.push_back(item.text);
                testesvendas::Screenshot(janela, "demo-impressao-pedido");
                QTest::keyClick(&janela, Qt::Key_Escape);
                user.Sync();
            });
            Clica(*d.B_Visualiza);
            Clica(*d.B_Sair);
        });
    Clica(*lista->B_Print);
    EXPECT_THAT(textos, Contains(HasSubstr(kItens[0].descricao)));
    EXPECT_THAT(textos, Contains(HasSubstr(Dinheiro(caminhodemo::kTotalAlterado))));

    // Nothing on the road was refused: the only boxes were questions.
    EXPECT_THAT(perguntas, ElementsAre("Fechar o pedido?", "Fechar o pedido?", "Deseja cancelar o pedido selecionado ?",
                                       HasSubstr("O Pedido 1002 será cancelado na Empresa 1"),
                                       "Deseja gerar um novo romaneio? "));
}

}  // namespace
