// The print dialog as a user drives it, over the company of
// impressao_pedidos_fixture.hpp, opened as the order list opens it (key 2
// written, the marker of Q_Pedidos replaced): the model "B" lock read from
// the list's current order, the refused "Contínuo" of the dot-matrix
// printout, the focused order printed when none is marked, the printed mark
// of the runs that reach the printer, and the three A4 layouts laid out,
// written to PDF and PNG (build tree, impressao-pedidos/).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/forms/u_preview.hpp"
#include "impressao_pedidos_fixture.hpp"
#include "lista_da_biblioteca.hpp"
#include "platform/charprint/accents.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/report/devices.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/marcas_selecao.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace {

using forms::testing::ScriptedUser;
using impressaopedidos::ImpressaoPedidosDb;
using pedidos::TF_DigitacaoPedidoParametroRelatorio;
using testing::HasSubstr;
using Dialogo = TF_DigitacaoPedidoParametroRelatorio;

const std::filesystem::path& PastaDeSaida() {
    static const std::filesystem::path pasta = std::filesystem::current_path() / "impressao-pedidos";
    std::filesystem::create_directories(pasta);
    return pasta;
}

// The texts of the elements of that name, page after page.
std::vector<std::string> Textos(const report::Document& doc, std::string_view nome) {
    std::vector<std::string> textos;
    for (const report::Page& p : doc.pages)
        for (const report::PlacedItem* item : p.findAll(nome)) textos.push_back(item->text);
    return textos;
}
std::vector<std::string> Textos(const report::Page& p, std::string_view nome) {
    std::vector<std::string> textos;
    for (const report::PlacedItem* item : p.findAll(nome)) textos.push_back(item->text);
    return textos;
}

class DialogoImpressaoDb : public ImpressaoPedidosDb {
protected:
    void TearDown() override {
        lista.reset();
        ImpressaoPedidosDb::TearDown();
    }

    // The order list as the host opens it on 31 March 2026, into its form
    // variable, listing the orders of customer 300 this month.
    pedidos::TF_DigitacaoPedido& AbreLista() {
        formularios::F_PesquisaGlobal5 = forms::Create<formularios::TF_PesquisaGlobal5>(&forms::Application());
        lista.Cria();
        lista->DataHoraServidor = [] { return rtl::EncodeDate(2026, 3, 31) + 0.5; };
        lista->Show();
        user.Pick(*lista->ComboPeriodo, "Este Mês");
        user.Pick(*lista->ComboCampo, pedidos::cbCliente);
        user.Pick(*lista->ComboOperador, "=");
        user.Fill(*lista->Word_Search, "300");
        user.Click(*lista->B_Localiza);
        return *lista;
    }

    // The dialog as the list shows it, with the orders of key 2, printing
    // into stand-ins; script runs while it is up and leaves it open.
    void Mostra(const std::vector<double>& chaves, const std::function<void(Dialogo&)>& script) {
        forms::Application().CreateForm(pedidos::F_DigitacaoPedidoParametroRelatorio);
        forms::Owned<Dialogo> dialogo(pedidos::F_DigitacaoPedidoParametroRelatorio);
        dialogo->Impressora = report::PrinterDevice(spooler.string());
        dialogo->EnviaImpressoraMatricial = [this](std::string_view bytes) { matricial.emplace_back(bytes); };
        EntregaPedidos(*dialogo, chaves);
        user.OnModal<Dialogo>([&](Dialogo& d) {
            script(d);
            user.Click(*d.B_Sair);
        });
        dialogo->ShowModal();
        dialogo.reset();
        pedidos::F_DigitacaoPedidoParametroRelatorio = nullptr;
    }

    // A preview run: the pages the preview window shows.
    report::Document Visualiza(Dialogo& d) {
        report::Document paginas;
        user.OnModal<formularios::TF_Preview>([&](formularios::TF_Preview& f) {
            EXPECT_TRUE(f.Executed);
            paginas = f.ppViewer1->Modelo.document();
            user.PressKey(forms::VK_ESCAPE);
        });
        user.Click(*d.B_Visualiza);
        return paginas;
    }

    void Imprime(Dialogo& d) {
        user.AnswerPrintDialog(true);
        user.Click(*d.B_Imprime);
    }

    std::vector<std::string> Impressos() {
        return Coluna("SELECT sequencial_pedido FROM zavro_ven.pedido WHERE impresso = 1 ORDER BY 1");
    }
    std::size_t PdfsImpressos() {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(spooler.parent_path()))
            if (e.path().filename().string().starts_with("impresso-")) ++n;
        return n;
    }

    static void Grava(const report::Document& doc, const std::string& nome) {
        report::writePdf(doc, PastaDeSaida() / (nome + ".pdf"));
        report::writePng(doc, 0, PastaDeSaida() / (nome + "-p1.png"));
    }

    ScriptedUser user;
    testespedidos::ListaDaBiblioteca lista;
    std::filesystem::path spooler = impressaopedidos::SpoolerDeTeste(
        std::filesystem::temp_directory_path() / ("dovr_impressao_pedidos_" + std::to_string(::getpid())));
    std::vector<std::string> matricial;
};

TEST_F(DialogoImpressaoDb, ModelBOfTheListsCurrentOrderLocksBothGroupsAndPrintsLayoutB) {
    Empresa(2);
    pedidos::TF_DigitacaoPedido& l = AbreLista();
    ASSERT_EQ(l.MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 204);
    ASSERT_EQ(l.MainTable.FieldByName("MODELO_IMPRESSAO_PEDIDO").AsString(), "B");
    report::Document paginas;
    Mostra({204}, [&](Dialogo& d) {
        EXPECT_EQ(d.Caption(), "Impressão de Pedidos");
        EXPECT_EQ(d.Label2->Caption(), "(02) FRIGORIFICO SERRA NORTE LTDA");
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
        EXPECT_FALSE(d.RadioGroup1->Enabled());
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 1);
        EXPECT_FALSE(d.RadioGroup2->Enabled());
        EXPECT_FALSE(d.CheckBox2->Enabled());
        paginas = Visualiza(d);
    });
    ASSERT_EQ(paginas.pageCount(), 1u);
    const report::Page& p = paginas.pages[0];
    // Layout B: its columns, its totals, the typist in the page footer.
    EXPECT_TRUE(p.containsText("Total Produto"));
    EXPECT_TRUE(p.containsText("Peso Líquido"));
    EXPECT_TRUE(p.containsText("Emissão:"));
    EXPECT_TRUE(p.containsText("Tabela de Preço:"));
    EXPECT_EQ(Textos(p, "lblUsuario"), std::vector<std::string>{"Usuário: ANA"});
    EXPECT_EQ(Textos(p, "calcItem"), std::vector<std::string>{"1"});
    EXPECT_EQ(Textos(p, "itCOD_NOME_PRODUTO"), std::vector<std::string>{"P1 ALCATRA KG"});
    EXPECT_EQ(Textos(p, "itQUANTIDADE"), std::vector<std::string>{"1,00"});
    EXPECT_EQ(Textos(p, "totVALOR_TOTAL"), std::vector<std::string>{"2,00"});
    EXPECT_EQ(Textos(p, "totTOTAL_ITEM"), std::vector<std::string>{"2,00"});
    EXPECT_EQ(Textos(p, "totVALOR_IPI"), std::vector<std::string>{"0,00"});
    EXPECT_EQ(Textos(p, "totPESO_BRUTO"), std::vector<std::string>{"1,100"});
    EXPECT_EQ(Textos(p, "totPESO_LIQUIDO"), std::vector<std::string>{"1,000"});
    EXPECT_EQ(Textos(p, "dbCNPJ_EMPRESA4"), std::vector<std::string>{"55.666.777/0001-88"});
    Grava(paginas, "modelo-b");
    EXPECT_TRUE(Impressos().empty());
}

TEST_F(DialogoImpressaoDb, TheDotMatrixPrintoutTakesTwoAPageAndRefusesContinuo) {
    Mostra({201}, [&](Dialogo& d) {
        EXPECT_TRUE(d.RadioGroup1->Enabled());
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 0);
        // "Contínuo" is fine for the A4 layouts.
        user.Pick(*d.RadioGroup2, 1);
        user.Pick(*d.RadioGroup2, 0);
        EXPECT_TRUE(user.Dialogs().empty());

        user.Pick(*d.RadioGroup1, 1);
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 2);
        EXPECT_FALSE(d.CheckBox2->Enabled());
        user.AnswerDialog(forms::mrOk);
        user.Pick(*d.RadioGroup2, 0);
        ASSERT_EQ(user.Dialogs().size(), 1u);
        EXPECT_EQ(user.LastDialog().kind, forms::mtInformation);
        EXPECT_EQ(user.LastDialog().text, "Opção não permitida para \"Venda (Matricial)\"");
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 2);
        user.Pick(*d.RadioGroup2, 1);
        EXPECT_EQ(d.RadioGroup2->ItemIndex(), 1);

        user.Pick(*d.RadioGroup1, 2);
        EXPECT_TRUE(d.CheckBox2->Enabled());
        user.Pick(*d.RadioGroup1, 0);
        EXPECT_FALSE(d.CheckBox2->Enabled());
    });
}

// No order marked: the list hands over its focused order alone, and that is
// the one printed (and marked).
TEST_F(DialogoImpressaoDb, WithNoOrderMarkedTheFocusedOrderIsPrinted) {
    pedidos::TF_DigitacaoPedido& l = AbreLista();
    std::vector<double> linhas;
    for (l.MainTable.First(); !l.MainTable.Eof(); l.MainTable.Next())
        linhas.push_back(l.MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    ASSERT_EQ(linhas.size(), 3u);
    ASSERT_TRUE(l.MainTable.Locate("SEQUENCIAL_PEDIDO", 203));
    const pedidos::MarcasSelecao marcas;
    const std::vector<double> entregues = marcas.PedidosParaImprimir(linhas, 203);
    ASSERT_EQ(entregues, std::vector<double>{203});

    report::Document previa;
    Mostra(entregues, [&](Dialogo& d) {
        EXPECT_EQ(d.Label2->Caption(), "(01) FRIGORIFICO SERRA AZUL LTDA");
        user.Pick(*d.RadioGroup1, 1);
        previa = Visualiza(d);
        Imprime(d);
    });
    // The preview shows the sheets the printer gets.
    ASSERT_EQ(previa.pageCount(), 1u);
    EXPECT_EQ(Textos(previa, "Linha2"), (std::vector<std::string>{"PEDIDO", "5003", "DATA", "12/03/2026"}));
    // Each word at its column: 10 mm of margin, a tenth of an inch a column.
    const auto palavras = previa.pages[0].findAll("Linha2");
    EXPECT_NEAR(palavras[0]->left, 10 + 1 * 2.54, 1e-9);
    EXPECT_NEAR(palavras[2]->left, 10 + 65 * 2.54, 1e-9);
    ASSERT_EQ(matricial.size(), 1u);
    EXPECT_NE(matricial[0].find("PEDIDO 5003"), std::string::npos);
    EXPECT_EQ(matricial[0].find("PEDIDO 5001"), std::string::npos);
    EXPECT_EQ(matricial[0].find("PEDIDO 5006"), std::string::npos);
    EXPECT_NE(matricial[0].find("DESCRICAO"), std::string::npos) << "accents transliterated";
    EXPECT_EQ(Impressos(), std::vector<std::string>{"203"});
}

// Only a run that reached the printer marks its orders, and exactly those;
// "Somente Pedidos não Impressos" leaves the printed ones out of its own run
// and of no other.
TEST_F(DialogoImpressaoDb, AnOrderIsMarkedPrintedOnlyByARunThatReachedThePrinter) {
    Mostra({201, 202, 203}, [&](Dialogo& d) {
        // A preview marks nothing.
        EXPECT_EQ(Textos(Visualiza(d), "ppDBText20"), (std::vector<std::string>{"5001", "5002", "5003"}));
        EXPECT_TRUE(Impressos().empty());

        // Nor does a run the printer refused, nor one whose printer dialog
        // was cancelled.
        const report::PrinterDevice aceita = d.Impressora;
        d.Impressora = report::PrinterDevice(
            impressaopedidos::SpoolerDeTeste(spooler.parent_path() / "recusa", true).string());
        user.AnswerDialog(forms::mrOk, "impressora fora de linha");
        Imprime(d);
        d.Impressora = aceita;
        user.AnswerPrintDialog(false);
        user.Click(*d.B_Imprime);
        EXPECT_TRUE(Impressos().empty());
        EXPECT_EQ(PdfsImpressos(), 0u);

        // A printed run marks its orders, and no other.
        U_ZAVRO::LimpaClausulaIn(2);
        U_ZAVRO::InsereClausulaIn(2, std::vector<rtl::Variant>{201, 203});
        Imprime(d);
        EXPECT_EQ(PdfsImpressos(), 1u);
        EXPECT_EQ(Impressos(), (std::vector<std::string>{"201", "203"}));

        // "Distribuição" without the printed ones: this run only.
        U_ZAVRO::LimpaClausulaIn(2);
        U_ZAVRO::InsereClausulaIn(2, std::vector<rtl::Variant>{201, 202, 203});
        user.Pick(*d.RadioGroup1, 2);
        user.Tick(*d.CheckBox2);
        EXPECT_EQ(Textos(Visualiza(d), "ppDBText1"), std::vector<std::string>{"5002"});
        Imprime(d);
        EXPECT_EQ(Impressos(), (std::vector<std::string>{"201", "202", "203"}));
        EXPECT_EQ(Textos(Visualiza(d), "ppDBText1"), std::vector<std::string>{}) << "all printed now";
        user.Pick(*d.RadioGroup1, 0);
        EXPECT_EQ(Textos(Visualiza(d), "ppDBText20"), (std::vector<std::string>{"5001", "5002", "5003"}));
    });
    EXPECT_EQ(PdfsImpressos(), 2u);
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_ven.pedido WHERE impresso = 1 AND sequencial_pedido > 203"),
              std::vector<std::string>{"0"});
}

// The A4 layouts over orders 201, 202, 203: one group per order, its items
// and totals, the three page formats; the registration-problem warning
// follows the run's first order.
TEST_F(DialogoImpressaoDb, TheA4LayoutsLaidOut) {
    Mostra({201, 202, 203}, [&](Dialogo& d) {
        const report::Document continuo = Visualiza(d);
        ASSERT_EQ(continuo.pageCount(), 1u);
        const report::Page& p = continuo.pages[0];
        EXPECT_EQ(Textos(p, "ppLabelTitulo"), std::vector<std::string>{"Pedidos de Venda"});
        EXPECT_NE(p.find("ppImage1"), nullptr) << "the company's logo";
        EXPECT_EQ(Textos(p, "ppDBText20"), (std::vector<std::string>{"5001", "5002", "5003"}));
        EXPECT_EQ(Textos(p, "dbNOME_CLIENTE1"),
                  (std::vector<std::string>{"CASA DE CARNES BOI GORDO LTDA", "SUPERMERCADOS BOA COMPRA DO VALE LTDA",
                                            "CASA DE CARNES BOI GORDO LTDA"}));
        EXPECT_EQ(Textos(p, "dbDATA_EMISSAO0")[0], "10/03/2026");
        EXPECT_EQ(Textos(p, "dbRAZAO_SOCIAL_EMPRESA4")[0], "1 - FRIGORIFICO SERRA AZUL LTDA");
        EXPECT_EQ(Textos(p, "dbCGC_CLIENTE1")[0], "99.888.777/0001-66");
        EXPECT_EQ(Textos(p, "itCODIGO_PRODUTO"), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P1"}));
        EXPECT_EQ(Textos(p, "itQUANTIDADE"), (std::vector<std::string>{"2,500", "1,000", "0,500", "1,000", "0,000"}));
        EXPECT_EQ(Textos(p, "itTIPO_UNIDADE_MEDIDA_PRODUTO"), (std::vector<std::string>{"KG", "CX", "PC", "KG", "KG"}));
        // Two decimals for 201 and 203, four for 202 (7,125).
        EXPECT_EQ(Textos(p, "itVALOR_UNITARIO"),
                  (std::vector<std::string>{"4,90", "7,75", "0,5000", "7,1250", "3,00"}));
        EXPECT_EQ(Textos(p, "itVALOR_TOTAL"), (std::vector<std::string>{"12,25", "7,75", "0,13", "7,13", "0,00"}));
        EXPECT_EQ(Textos(p, "itPROBLEMA_CADASTRAL"), (std::vector<std::string>{"", "", "*", "*", ""}));
        EXPECT_EQ(Textos(p, "lblTotal").size(), 3u);
        EXPECT_EQ(Textos(p, "totVALOR_TOTAL"), (std::vector<std::string>{"20,00", "7,26", "0,00"}));
        EXPECT_EQ(Textos(p, "totPESO_LIQUIDO"), (std::vector<std::string>{"12,500", "1,250", "0,000"}));
        EXPECT_EQ(Textos(p, "totQUANTIDADE"), (std::vector<std::string>{"3,500", "1,500", "0,000"}));
        EXPECT_EQ(Textos(p, "dbObservacoes")[0], "PEDIDO: ENTREGAR PELA MANHA\r\n\r\nFATURAMENTO: NF COM PEDIDO");
        // 201 has no registration problem: no warning in this run.
        EXPECT_TRUE(Textos(p, "lblDivergencia").empty());
        EXPECT_EQ(Textos(p, "lblSistema"), std::vector<std::string>{"VARNELLA Software"});
        EXPECT_EQ(Textos(p, "ppSystemVariable2"), std::vector<std::string>{"1"});

        user.Pick(*d.RadioGroup2, 1);
        const report::Document um = Visualiza(d);
        ASSERT_EQ(um.pageCount(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Textos(um.pages[i], "ppDBText20"), std::vector<std::string>{std::to_string(5001 + i)});

        user.Pick(*d.RadioGroup2, 2);
        const report::Document dois = Visualiza(d);
        ASSERT_EQ(dois.pageCount(), 2u);
        EXPECT_EQ(Textos(dois.pages[0], "ppDBText20"), (std::vector<std::string>{"5001", "5002"}));
        EXPECT_EQ(Textos(dois.pages[1], "ppDBText20"), std::vector<std::string>{"5003"});
        Grava(dois, "venda-dois-por-pagina");

        user.Pick(*d.RadioGroup1, 2);
        const report::Document distribuicao = Visualiza(d);
        ASSERT_EQ(distribuicao.pageCount(), 2u);
        const report::Page& q = distribuicao.pages[0];
        EXPECT_EQ(Textos(q, "ppDBText1"), (std::vector<std::string>{"5001", "5002"}));
        EXPECT_TRUE(q.containsText("Qtde. Solicitada"));
        EXPECT_TRUE(q.containsText("Data Embarque:"));
        EXPECT_TRUE(q.containsText("Observações:"));
        EXPECT_FALSE(q.containsText("Val.Unitário"));
        EXPECT_EQ(Textos(q, "totQUANTIDADE"), (std::vector<std::string>{"3,500", "1,500"}));
        Grava(distribuicao, "distribuicao");

        // A run whose first order has a registration problem shows the
        // warning under every order.
        U_ZAVRO::LimpaClausulaIn(2);
        U_ZAVRO::InsereClausulaIn(2, std::vector<rtl::Variant>{202, 203});
        user.Pick(*d.RadioGroup1, 0);
        user.Pick(*d.RadioGroup2, 0);
        const report::Document aviso = Visualiza(d);
        EXPECT_EQ(Textos(aviso, "lblDivergencia").size(), 2u);
        Grava(aviso, "venda-divergencia");
    });
    EXPECT_TRUE(Impressos().empty());
}

}  // namespace
