// The exports and the query screen base over a real query of the test
// cluster: the typed spreadsheet of a query, the export dialog's Excel
// choice, and the title-click sort of a query screen's grid.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/forms/c_consult_form5.hpp"
#include "core/forms/c_print_form5.hpp"
#include "core/forms/u_relatorio_exportar.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "relatorio_teste.hpp"
#include "support/pg_test_env.hpp"

namespace {

using forms::testing::ScriptedUser;
using testing::HasSubstr;

// Fixture that opens one real query over three known orders for each test. SetUp gives Database1
// the connection before the query opens. The handle is only the raw pointer of conexao, so conexao
// has to stay alive while anything still reads through Database1.
class ConsultaDePedidos : public ::testing::Test {
protected:
    void SetUp() override {
        conexao = testsupport::database().connect_superuser();
        ASSERT_TRUE(conexao);
        biblioteca::DataModule_Library->Database1.SetHandle(conexao.get());
        // Creating only when missing and then truncating makes every test start from the same
        // three rows, whatever an earlier test or run left behind. Ascending cliente and ascending
        // peso give opposite orders here (1234.5, 88.125, 0.5), so a change of sort column shows
        // in the first row.
        testsupport::database().exec(
            "create table if not exists exp_pedidos (cliente text, itens integer, peso numeric(12,3), "
            "emissao date, alterado timestamp(0));"
            "truncate exp_pedidos;"
            "insert into exp_pedidos values "
            "('Açougue São João', 3, 1234.5, '2026-03-05', '2026-03-05 08:15:00'),"
            "('Casa de Carnes Vellos', 12, 88.125, null, null),"
            "('Mercado Narvic', 1, 0.5, '2026-03-04', null);");
        // The statement is added line by line because the title-click test compares it line by
        // line. The ORDER BY line sits directly under its marker comment, and that is the line the
        // sort replaces.
        query.SQL.Add("select cliente, itens, peso, emissao, alterado from exp_pedidos");
        query.SQL.Add("/* Clausula WHERE */");
        query.SQL.Add("/* Clausula ORDER BY */");
        query.SQL.Add("ORDER BY cliente");
        query.Open();
        // Only these two fields get a label. The others keep their column names, which is why the
        // exported header mixes "Cliente" with "itens".
        query.FieldByName("CLIENTE").DisplayLabel("Cliente");
        query.FieldByName("PESO").DisplayLabel("Peso Líquido");
        tela = forms::Create<formularios::TF_Print_Form5>(&forms::Application());
    }
    void TearDown() override {
        tela->Free();
        query.Close();
    }

    relatorioteste::ComModuloDeDados modulo;
    // Declared before query, so it is destroyed after it: members go in reverse order, and the
    // query never outlives its connection.
    testsupport::PgConnPtr conexao;
    ScriptedUser user;
    data::TQuery query;
    formularios::TF_Print_Form5* tela = nullptr;
    std::filesystem::path pasta = relatorioteste::PastaDoTeste();
};

TEST_F(ConsultaDePedidos, TheTypedSpreadsheetOfAQuery) {
    const auto planilha = pasta / "pedidos.xlsx";
    // The answer is queued before the export because the question comes up inside the call.
    // Answering No keeps any spreadsheet program from being started.
    user.AnswerDialog(forms::mrNo, "Deseja visualizar a planilha?");
    tela->exportar_excel2(&query, planilha.string());
    // Null values leave no cell at all: row 2 ends at column 2 and row 3 has no column 4. A plain
    // date comes back as a datetime at midnight.
    EXPECT_EQ(relatorioteste::CelulasDaPlanilha(planilha),
              "sheets:Relatório\n"
              "Relatório!0,0:str:Cliente\n"
              "Relatório!0,1:str:itens\n"
              "Relatório!0,2:str:Peso Líquido\n"
              "Relatório!0,3:str:emissao\n"
              "Relatório!0,4:str:alterado\n"
              "Relatório!1,0:str:Açougue São João\n"
              "Relatório!1,1:int:3\n"
              "Relatório!1,2:float:1234.5\n"
              "Relatório!1,3:datetime:2026-03-05 00:00:00\n"
              "Relatório!1,4:datetime:2026-03-05 08:15:00\n"
              "Relatório!2,0:str:Casa de Carnes Vellos\n"
              "Relatório!2,1:int:12\n"
              "Relatório!2,2:float:88.125\n"
              "Relatório!3,0:str:Mercado Narvic\n"
              "Relatório!3,1:int:1\n"
              "Relatório!3,2:float:0.5\n"
              "Relatório!3,3:datetime:2026-03-04 00:00:00\n");
}

TEST_F(ConsultaDePedidos, TheExportDialogWritesTheQueryWhenExcelIsChosen) {
    const auto planilha = pasta / "saldo.xlsx";
    // Registered first, since the handler runs while exportar_relatorio has the dialog open. It
    // touches no format control, so the export follows the choice the dialog starts with.
    user.OnModal<formularios::TF_RelatorioExportar>([&](formularios::TF_RelatorioExportar& f) {
        user.Type(*f.caminho, planilha.string());
        user.AnswerDialog(forms::mrNo, "Exportação concluída!");
        user.Click(*f.B_Localiza);
        user.Click(*f.B_Sair);
    });
    tela->exportar_relatorio(&query, nullptr, 0);
    EXPECT_THAT(relatorioteste::CelulasDaPlanilha(planilha), HasSubstr("Relatório!3,0:str:Mercado Narvic\n"));
}

// A query screen: the orders in a grid whose title click sorts them.
class TelaConsulta : public formularios::TF_Consult_Form5 {
    FORMS_CLASS(TelaConsulta, formularios::TF_Consult_Form5)
public:
    TelaConsulta(forms::TComponent* owner, data::TQuery& consulta) : TF_Consult_Form5(owner) {
        SetCaption("Consulta de Pedidos");
        // The data source keeps the address of the fixture's query, so the screen must be freed
        // while that query still exists.
        fonte.SetDataSet(&consulta);
        Filtro = new forms::TEdit(this);
        Filtro->SetName("Filtro");
        Filtro->SetParent(this);
        // Counts how often the focus leaves the edit, so the test can tell a real exit from none
        // or a repeated one.
        Filtro->OnExit = [this](forms::TObject*) { ++saidas; };
        Grade = new forms::TDBGrid(this);
        Grade->SetName("Grade");
        Grade->SetParent(this);
        Grade->SetDataSource(&fonte);
        // The handler is the inherited CliqueTitulo; this class only wires the grid to it.
        Grade->OnTitleClick = [this](forms::TObject* s, const forms::TColumn& c) { CliqueTitulo(s, c); };
    }
    data::TDataSource fonte;
    forms::TEdit* Filtro;
    forms::TDBGrid* Grade;
    int saidas = 0;
};

TEST_F(ConsultaDePedidos, QueryScreenSortsByTheClickedTitleAndSearchTakesTheFocusOff) {
    auto* consulta = forms::Create<TelaConsulta>(&forms::Application(), query);
    consulta->Show();
    EXPECT_TRUE(consulta->BorderIcons.contains(forms::biMaximize));
    EXPECT_EQ(consulta->B_Sair->Hint, "Fechar a janela");
    EXPECT_FALSE(consulta->b_grafico->Visible());

    // Columns count from zero: cliente is 0, itens 1, peso 2.
    user.ClickTitle(*consulta->Grade, 2);  // PESO
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < query.SQL.Count(); ++i) linhas.push_back(query.SQL[i]);
    EXPECT_THAT(linhas, testing::ElementsAre("select cliente, itens, peso, emissao, alterado from exp_pedidos",
                                             "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"peso\""));
    ASSERT_TRUE(query.Active());
    // The sort reopens the query, so the cursor is put on the first row before reading. Ascending
    // by peso, 0.5 comes first, which moves Mercado Narvic from last place to first.
    query.First();
    EXPECT_EQ(query.FieldByName("CLIENTE").AsString(), "Mercado Narvic");

    // The edit needs the focus first, or the search click would have nothing to take it from.
    user.Focus(*consulta->Filtro);
    user.Click(*consulta->B_Localiza);
    EXPECT_EQ(consulta->saidas, 1);
    EXPECT_EQ(consulta->ActiveControl(), nullptr);
    // Freed here, before TearDown closes the query that the grid shows.
    consulta->Free();
}

}  // namespace
