// The stock balance dialog opened from the order list: the shares of the
// region or team the list searches by, by the company's filter read at
// every show, the grid's columns, the printed report (rows shaded
// alternately, the logo loaded once), and the shows that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/forms/u_preview.hpp"
#include "dialogos_fixture.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/report/document.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/u_digitacao_pedido_consulta_saldo.hpp"

namespace {

using dialogospedido::DialogosDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoConsultaSaldo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The availability of company 1 on March 31 (and, not to be listed, of
// March 30 and of company 2), products 101 ALCATRA, 102 PICANHA, 103 COSTELA,
// 104 MAMINHA, 105 BISTECA.
//
//  share of        product   start  reallocated  sold
//  region 10       ALCATRA   100    20           30
//  region 10       PICANHA   10     -            15      sold more than given
//  region 10       COSTELA   0      50           0       no start: not listed
//  region 10       MAMINHA   -      5            -       no start: not listed
//  region 10       BISTECA   5      -            -
//  region 11       ALCATRA   999    -            -
//  team 101        ALCATRA   40     0            5
//  team 101        PICANHA   0      9            0       no start: not listed
//  team 202        COSTELA   7      -            -
constexpr const char* kDisponibilidade = R"SQL(
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
  (3, '103', 'COSTELA'), (4, '104', 'MAMINHA'), (5, '105', 'BISTECA');
INSERT INTO zavro_ven.disponibilidade_venda (id_disponibilidade_venda, codigo_empresa, data) VALUES
  (1, 1, '2026-03-31'), (2, 1, '2026-03-30'), (3, 2, '2026-03-31');
INSERT INTO zavro_ven.disponibilidade_produto (id_disponibilidade_produto, id_disponibilidade_venda, sequencial_produto)
VALUES (11, 1, 1), (12, 1, 2), (13, 1, 3), (14, 1, 4), (15, 1, 5), (21, 2, 1), (31, 3, 1);
INSERT INTO zavro_ven.disponibilidade_regiao (id_disponibilidade_produto, sequencial_regiao_venda, quantidade_inicial,
                                              quantidade_realocada, vendido) VALUES
  (11, 10, 100, 20, 30), (12, 10, 10, NULL, 15), (13, 10, 0, 50, 0), (14, 10, NULL, 5, NULL), (15, 10, 5, NULL, NULL),
  (11, 11, 999, NULL, NULL), (21, 10, 777, NULL, NULL), (31, 10, 555, NULL, NULL);
INSERT INTO zavro_ven.disponibilidade_equipe_venda (id_disponibilidade_produto, id_equipe_venda, quantidade_inicial,
                                                    quantidade_realocada, vendido) VALUES
  (11, 1, 40, 0, 5), (12, 1, 0, 9, 0), (13, 2, 7, NULL, NULL), (21, 1, 888, NULL, NULL);
)SQL";

// Keeps one order list open for the whole test and creates each dialog with that list as owner,
// which is how the dialog gets at the search field and text. A test therefore sets the search and
// the company's filter first, and only then shows the dialog.
class ConsultaSaldoDb : public DialogosDb {
protected:
    void SetUp() override {
        dialogospedido::CarregaListaDosDialogos();
        Executa(kDisponibilidade);
        Entra("LISTA_BUSCA");
        // The day has to match the availability of March 31. The shares of March 30 carry odd
        // amounts such as 777 and 888, so a wrong day would show at once in the rows.
        AbreLista(rtl::EncodeDate(2026, 3, 31));
    }

    // The list searching by this field and text.
    void Pesquisa(ScriptedUser& user, int campo, const std::string& texto) {
        user.Pick(*lista->ComboCampo, campo);
        user.Fill(*lista->Word_Search, texto);
    }

    // A new dialog owned by the list, its logo source counted.
    forms::Owned<TF_DigitacaoPedidoConsultaSaldo> NovoDialogo() {
        forms::Owned<TF_DigitacaoPedidoConsultaSaldo> dialogo =
            forms::CreateOwned<TF_DigitacaoPedidoConsultaSaldo>(lista.get());
        // Stands in for the real logo source. It returns no image and only counts the calls. It
        // captures the fixture, which outlives the dialogs because they are locals of the test
        // body.
        dialogo->Logotipo = [this] {
            ++cargasLogotipo;
            return std::shared_ptr<const report::ImageData>();
        };
        return dialogo;
    }

    // The rows the grid shows: product|allocated|sold|balance.
    static std::vector<std::string> Linhas(const TF_DigitacaoPedidoConsultaSaldo& d) {
        std::vector<std::string> linhas;
        // Reads through the grid's own data set instead of a named query, so the rows come from
        // whichever statement the dialog bound to the grid.
        data::TDataSet* dados = d.DBGrid1->DataSet();
        // A grid without a data set or with a closed one gives no rows, the same result as an open
        // query that found nothing. Tests that need to tell these apart must check Active
        // themselves.
        if (dados == nullptr || !dados->Active()) return linhas;
        // The walk leaves the cursor past the last row, so a caller that reads fields afterwards
        // has to go back to First.
        for (dados->First(); !dados->Eof(); dados->Next())
            linhas.push_back(dados->FieldByName("DESCRICAO_PRODUTO").AsString() + "|" +
                             dados->FieldByName("ESTOQUE").AsString() + "|" + dados->FieldByName("VENDIDOS").AsString() +
                             "|" + dados->FieldByName("DISPONIVEL").AsString());
        return linhas;
    }

    // The pages "&Imprime" shows in the preview.
    report::Document Imprime(ScriptedUser& user, TF_DigitacaoPedidoConsultaSaldo& d) {
        report::Document documento;
        // The handler is registered before the click because the preview is modal and the click
        // returns only after it closes. The document is taken inside the handler, while the
        // preview form still exists.
        user.OnModal<formularios::TF_Preview>([&](formularios::TF_Preview& p) {
            documento = p.ppViewer1->Modelo.document();
            user.PressKey(forms::VK_ESCAPE);
        });
        user.Click(*d.SpeedButton1);
        EXPECT_EQ(formularios::F_Preview, nullptr) << "the preview is released";
        return documento;
    }

    // Counts across all dialogs of one test. It starts at 0 each time because GoogleTest builds a
    // new fixture object for every test.
    int cargasLogotipo = 0;
};

// The brushes of the row shapes of a page, as "grey" or "white".
std::vector<std::string> Fundos(const report::Page& pagina, const char* forma) {
    std::vector<std::string> fundos;
    // One entry per shape of that name on the page. A brush that is neither of the two expected
    // colours becomes "other", so it fails the comparison instead of being skipped.
    for (const report::PlacedItem* item : pagina.findAll(forma))
        fundos.push_back(item->brush == report::Color::fromBgr(14408667) ? "grey"
                         : item->brush == report::kWhite                 ? "white"
                                                                         : "other");
    return fundos;
}

// Covers a whole session of the region dialog: the grid is read first, then the report is printed
// twice from the same dialog, since the shading and the logo carry over from one print to the
// next. Values are copied out in the handler and compared after the dialog closes.
TEST_F(ConsultaSaldoDb, ByRegionTheGridListsTheSharesGivenAStartAndTheReportShadesItsRowsWithOneLogoLoad) {
    ScriptedUser user;
    Pesquisa(user, pedidos::cbRegiaoVenda, "10");
    forms::Owned<TF_DigitacaoPedidoConsultaSaldo> dialogo = NovoDialogo();
    std::vector<std::string> linhas, cabecalho, barra;
    std::vector<forms::TColumn> colunas;
    report::Document primeiro, segundo;
    user.OnModal<TF_DigitacaoPedidoConsultaSaldo>([&](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(d.FiltroDigitacaoPedido(), "R");
        EXPECT_EQ(d.DBGrid1->DataSource(), &d.DS_ConsultaEstoqueR);
        linhas = Linhas(d);
        // Linhas left the cursor at the end, so it goes back to the first row before the header
        // fields are read.
        d.Q_ConsultaEstoqueR.First();
        for (const char* campo : {"REGIAO_VENDA", "DATA", "USUARIO"})
            cabecalho.push_back(d.Q_ConsultaEstoqueR.FieldByName(campo).AsString());
        colunas = d.DBGrid1->Columns();
        for (const forms::TControl* b : d.ToolBar1->Controls()) barra.push_back(b->Name());
        primeiro = Imprime(user, d);
        // The second print from the same dialog shows what is kept between prints: the row shading
        // and the loaded logo.
        segundo = Imprime(user, d);
        user.Click(*d.B_Sair);
    });
    dialogo->ShowModal();

    EXPECT_EQ(dialogo->Caption(), "Consulta Saldo Estoque");
    // Allocated is start plus reallocated, and the balance is allocated minus sold, with nulls
    // counting as 0: ALCATRA 100 + 20 = 120, less 30 sold leaves 90; BISTECA 5 + 0 = 5; PICANHA 10
    // - 15 = -5. The rows follow the product's name, not its code, which is why 105 comes before
    // 102.
    EXPECT_THAT(linhas, ElementsAre("000101-ALCATRA|120|30|90", "000105-BISTECA|5|0|5", "000102-PICANHA|10|15|-5"));
    // The region number is padded to three digits and has a leading blank, which the printed
    // report repeats.
    EXPECT_THAT(cabecalho, ElementsAre(" 010 - REGIAO 10", rtl::DateToStr(rtl::EncodeDate(2026, 3, 31)), "LISTA_BUSCA"));
    ASSERT_EQ(colunas.size(), 4u);
    EXPECT_EQ(colunas[0].Title, "Descrição Produto");
    EXPECT_EQ(colunas[0].Width, 500);
    EXPECT_EQ(colunas[1].Title, "Alocado ") << "with its trailing blank";
    EXPECT_EQ(colunas[2].Title, "Vendidos");
    EXPECT_EQ(colunas[2].Width, 58);
    EXPECT_EQ(colunas[3].Title, "Saldo p/ Venda");
    EXPECT_EQ(colunas[3].Width, 94);
    EXPECT_EQ(colunas[3].Color, 14606014);
    EXPECT_THAT(barra, ElementsAre("ToolButton1", "SpeedButton1", "B_Sair"));

    ASSERT_EQ(primeiro.pageCount(), 1u);
    const report::Page& pagina = primeiro.pages[0];
    for (const char* texto : {"Saldo Estoque", "Região de Venda:", " 010 - REGIAO 10", "Produto", "Alocado", "Vendido",
                              "Saldo para Venda", "000102-PICANHA", "Usuário:", "LISTA_BUSCA"})
        EXPECT_TRUE(pagina.containsText(texto)) << texto;
    EXPECT_TRUE(pagina.containsText(rtl::FormatFloat("#,##0.00", -5))) << "a negative balance is listed";
    // Three products give three shaded rows, beginning with grey in a new dialog.
    EXPECT_THAT(Fundos(pagina, "ppShape1"), ElementsAre("grey", "white", "grey"));
    // Because the first print has an odd number of rows, it ends on grey and the next one begins
    // with white. With an even number both prints would look alike and this check would prove
    // nothing.
    EXPECT_THAT(Fundos(segundo.pages.at(0), "ppShape1"), ElementsAre("white", "grey", "white"))
        << "the shading goes on from where the last row left it";
    // The source delivered no image, yet the second print did not ask again, so a missing logo
    // also counts as loaded.
    EXPECT_EQ(cargasLogotipo, 1) << "once in the dialog's life";
    EXPECT_EQ(dialogo->imageR->tag, 1);
    EXPECT_TRUE(erros.empty());
}

// The order list stays open across the cases while the parameter row changes underneath it. Each
// new dialog must follow the new value, so the filter cannot come from something the list read
// when it was opened.
TEST_F(ConsultaSaldoDb, TheCompanysFilterReadAtEveryShowPicksTheStatementOrNothing) {
    struct Caso {
        const char* filtro;
        int campo;
        const char* texto;
        std::vector<std::string> linhas;
        bool imprime;  // "&Imprime" shows a report
    };
    // For team 101, ALCATRA gives 40 + 0 - 5 = 35, and PICANHA is left out because its start is 0
    // even though 9 were reallocated. "X" matches neither kind of share, so no statement is
    // opened.
    const std::vector<Caso> casos = {
        {"E", pedidos::cbEquipeVenda, "101", {"000101-ALCATRA|40|5|35"}, true},
        {"R", pedidos::cbCliente, "300", {}, true},  // RegVenda "0": region 0 has no share
        {"X", pedidos::cbRegiaoVenda, "10", {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        Executa(std::string("UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = '") + c.filtro +
                "' WHERE codigo_empresa = 1");
        ScriptedUser user;
        Pesquisa(user, c.campo, c.texto);
        forms::Owned<TF_DigitacaoPedidoConsultaSaldo> dialogo = NovoDialogo();
        std::vector<std::string> linhas;
        report::Document documento;
        user.OnModal<TF_DigitacaoPedidoConsultaSaldo>([&](TF_DigitacaoPedidoConsultaSaldo& d) {
            linhas = Linhas(d);
            // A report is also expected when the statement ran but found no rows, as with customer
            // 300. Only the filter that opens no statement leaves the print button without effect.
            if (c.imprime) {
                documento = Imprime(user, d);
            } else {
                // The empty row list alone would not show that nothing was opened, since a query
                // without rows gives the same list.
                EXPECT_FALSE(d.Q_ConsultaEstoqueR.Active());
                EXPECT_FALSE(d.Q_ConsultaEstoqueE.Active());
                user.Click(*d.SpeedButton1);  // a preview here would be an unscripted modal form
            }
            user.Click(*d.B_Sair);
        });
        dialogo->ShowModal();
        EXPECT_EQ(linhas, c.linhas);
        // The team report has its own label and its own row shape, ppShape2 instead of ppShape1.
        // Its single row is grey because every case uses a new dialog, so no shading is left over
        // from the case before.
        if (std::string(c.filtro) == "E") {
            ASSERT_EQ(documento.pageCount(), 1u);
            EXPECT_TRUE(documento.pages[0].containsText("Equipe de Venda:"));
            EXPECT_TRUE(documento.pages[0].containsText("101 - EQUIPE 101"));
            EXPECT_THAT(Fundos(documento.pages[0], "ppShape2"), ElementsAre("grey"));
        }
    }
}

// Both errors come out of ShowModal to the caller, so they are caught here with EXPECT_THROW and
// not looked for in erros. No modal handler is scripted, because neither dialog gets as far as
// being used.
TEST_F(ConsultaSaldoDb, AShowFailsOnACompanyWithoutTheFilterAndOnARegionThatIsNoWholeNumber) {
    ScriptedUser user;
    Pesquisa(user, pedidos::cbRegiaoVenda, "10");
    // The company's row stays but its filter is null, and a null does not convert to the text the
    // dialog needs.
    Executa("UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = NULL WHERE codigo_empresa = 1");
    forms::Owned<TF_DigitacaoPedidoConsultaSaldo> semFiltro = NovoDialogo();
    EXPECT_THROW(semFiltro->ShowModal(), rtl::EVariantTypeCastError);
    semFiltro.reset();

    // The filter is valid again, so the second failure can only come from the region's text.
    Executa("UPDATE zavro_ven.parametros SET filtro_digitacao_pedido = 'R' WHERE codigo_empresa = 1");
    // The second character is the letter O, not a zero, so the text looks like region 10 but does
    // not convert to a whole number.
    Pesquisa(user, pedidos::cbRegiaoVenda, "1O");
    forms::Owned<TF_DigitacaoPedidoConsultaSaldo> regiaoInvalida = NovoDialogo();
    EXPECT_THROW(regiaoInvalida->ShowModal(), rtl::EConvertError);
}

}  // namespace
