// The list screen base over a real table: the filter builder's operators on
// text, number and date fields, the filter dialog as a user drives it, the
// toolbar by rights and rows, both title-click sorts and the quick listing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bases_fixture.hpp"
#include "core/forms/c_entrygrid5.hpp"
#include "core/forms/c_filtroglobal2.hpp"
#include "core/forms/filtro_criterios.hpp"
#include "core/forms/u_listagem5.hpp"
#include "core/forms/u_preview.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/report/devices.hpp"
#include "platform/report/engine.hpp"

namespace {

using basesteste::BasesDbTest;
using formularios::TF_EntryGrid5;
using formularios::TF_FiltroGlobal2;
using forms::testing::ScriptedUser;
using testing::ElementsAre;
using testing::ElementsAreArray;

// ---------------------------------------------------------------- operators

enum class Resultado { Linhas, DataInvalida, ErroNoCriterio };

// One criterion as typed in the dialog, with the outcome it must have. The codes are compared only
// when the outcome is Linhas, so the refused cases leave them empty.
struct CasoOperador {
    const char* campo;
    const char* operador;
    const char* valor1;
    const char* valor2;
    std::vector<int> codigos;  // rows found, by code
    Resultado resultado = Resultado::Linhas;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoOperador. A failing case then prints as its field, operator and values, not as raw bytes.
void PrintTo(const CasoOperador& c, std::ostream* os) {
    *os << c.campo << " " << c.operador << " [" << c.valor1 << "] [" << c.valor2 << "]";
}

// Serves both the parameterised cases and a plain TEST_F. GetParam is valid only in the former, so
// Filtra takes its criteria as an argument and never reads the parameter.
class OperadorDbTest : public BasesDbTest, public testing::WithParamInterface<CasoOperador> {
protected:
    // What the dialog does on OK, over the screen's query: build, try the
    // trial text, then run the real one.
    Resultado Filtra(const std::vector<formularios::TCriterio>& criterios, std::vector<int>& codigos) {
        // Taken from the open table, so names and types are those the query really returns. The
        // types let the same operator treat its value as text, number or date.
        std::vector<formularios::TCampoFiltro> campos;
        for (int i = 0; i < tabela.FieldCount(); ++i)
            campos.push_back({tabela.Fields(i).FieldName(), tabela.Fields(i).DataType()});
        formularios::TFiltroMontado filtro;
        // An impossible date is refused here, before any query is touched: 31/02/2026 returns
        // DataInvalida and tabela stays open with its old text.
        try {
            filtro = formularios::MontaFiltro(tabela.SQL.List(), criterios, campos, {});
        } catch (const formularios::EDataInvalida&) {
            return Resultado::DataInvalida;
        }
        // The trial has a query of its own. When its values cannot be assigned or the server
        // refuses it, tabela still has its previous text and rows.
        data::TQuery teste;
        teste.SQL.Assign(filtro.linhasTeste);
        try {
            formularios::AtribuiParametrosFiltro(teste, filtro);
            teste.Open();
        } catch (const std::exception&) {
            return Resultado::ErroNoCriterio;
        }
        EXPECT_TRUE(teste.IsEmpty()) << "the trial never fetches rows";
        // The real query is swapped only after the trial has opened. The new text goes in before
        // its parameters, because the parameters belong to that text.
        tabela.Close();
        tabela.SQL.Assign(filtro.linhas);
        formularios::AtribuiParametrosFiltro(tabela, filtro);
        tabela.Open();
        codigos = CodigosDa(tabela);
        return Resultado::Linhas;
    }
};

TEST_P(OperadorDbTest, FiltraComValoresLigados) {
    const CasoOperador& caso = GetParam();
    // Stays empty when Filtra returns early, so it is compared only for cases that expect rows.
    std::vector<int> codigos;
    // A lone criterion carries the connector "E", the same one the dialog gives a newly inserted
    // row.
    const Resultado r = Filtra({{"E", caso.campo, caso.operador, caso.valor1, caso.valor2}}, codigos);
    EXPECT_EQ(r, caso.resultado);
    if (caso.resultado == Resultado::Linhas) {
        EXPECT_THAT(codigos, ElementsAreArray(caso.codigos));
    }
    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5")) << "the table is still whole";
}

// Also the description of row 5. Found by IGUAL as {5}, it shows that the quote and the rest are
// compared as plain text, and the check on the whole table shows that nothing in it was executed.
constexpr const char* kHostil = "x'; DROP TABLE public.bases_item; --";

// Row 4 has no description, so no comparison finds it, not even DIFERENTE; only NULO does, and
// that ignores the typed value. Blanks around a value are dropped, also between the items of
// DENTRO. MAIOR than "Costela" includes row 3, because "Costela D'Ouro" is longer and sorts after
// it.
INSTANTIATE_TEST_SUITE_P(
    Texto, OperadorDbTest,
    testing::Values(CasoOperador{"DESCRICAO", "IGUAL", "Picanha", "", {2}},
                    CasoOperador{"descricao", "IGUAL", " Picanha ", "", {2}},
                    CasoOperador{"descricao", "DIFERENTE", "Picanha", "", {1, 3, 5}},
                    CasoOperador{"descricao", "MAIOR", "Costela", "", {2, 3, 5}},
                    CasoOperador{"descricao", "MAIOR IGUAL", "Picanha", "", {2, 5}},
                    CasoOperador{"descricao", "MENOR", "Costela", "", {1}},
                    CasoOperador{"descricao", "MENOR IGUAL", "Alcatra", "", {1}},
                    CasoOperador{"descricao", "ENTRE", "A", "D", {1, 3}},
                    CasoOperador{"descricao", "INICIADO", "Pic", "", {2}},
                    CasoOperador{"descricao", "FINALIZADO", "D'Ouro", "", {3}},
                    CasoOperador{"descricao", "CONTENDO", "ela", "", {3}},
                    CasoOperador{"descricao", "DENTRO", "Alcatra, Picanha", "", {1, 2}},
                    CasoOperador{"descricao", "NULO", "ignorado", "", {4}},
                    CasoOperador{"descricao", "IGUAL", kHostil, "", {5}},
                    CasoOperador{"descricao", "CONTENDO", "'; DROP", "", {5}},
                    CasoOperador{"descricao", "IGUAL", "Picanha' OR '1'='1", "", {}}));

// The comma is a decimal sign for a single value and a separator for DENTRO: "10,5" finds row 1,
// while "7,25" means 7 or 25 and finds rows 5 and 3. "10,50" equals 10,5, so MENOR IGUAL includes
// row 1. Row 4 has no value and is again found only by NULO.
INSTANTIATE_TEST_SUITE_P(
    Numero, OperadorDbTest,
    testing::Values(CasoOperador{"valor", "IGUAL", "25", "", {3}},
                    CasoOperador{"valor", "IGUAL", "10,5", "", {1}},
                    CasoOperador{"valor", "DIFERENTE", "25", "", {1, 2, 5}},
                    CasoOperador{"valor", "MAIOR", "25", "", {2}},
                    CasoOperador{"valor", "MAIOR IGUAL", "25", "", {2, 3}},
                    CasoOperador{"valor", "MENOR", "10,5", "", {5}},
                    CasoOperador{"valor", "MENOR IGUAL", "10,50", "", {1, 5}},
                    CasoOperador{"valor", "ENTRE", "10", "30", {1, 3}},
                    CasoOperador{"valor", "DENTRO", "7,25", "", {3, 5}},
                    CasoOperador{"valor", "NULO", "", "", {4}},
                    // The server compares no number with a pattern.
                    CasoOperador{"valor", "INICIADO", "2", "", {}, Resultado::ErroNoCriterio},
                    CasoOperador{"valor", "FINALIZADO", "5", "", {}, Resultado::ErroNoCriterio},
                    CasoOperador{"valor", "CONTENDO", "5", "", {}, Resultado::ErroNoCriterio},
                    CasoOperador{"valor", "IGUAL", "25; DELETE FROM public.bases_item", "", {},
                                 Resultado::ErroNoCriterio}));

// Values are day/month/year and must be whole, real dates whatever the operator. "01/2026" with
// INICIADO is therefore refused as a date, while CONTENDO with a full date passes that check and
// fails only in the trial. In ENTRE the second value is checked as well: 99/99/2026 refuses the
// criterion although the first date is good.
INSTANTIATE_TEST_SUITE_P(
    Data, OperadorDbTest,
    testing::Values(CasoOperador{"data_cadastro", "IGUAL", "31/01/2026", "", {2}},
                    CasoOperador{"data_cadastro", "DIFERENTE", "31/01/2026", "", {1, 3, 5}},
                    CasoOperador{"data_cadastro", "MAIOR", "31/01/2026", "", {3, 5}},
                    CasoOperador{"data_cadastro", "MAIOR IGUAL", "31/01/2026", "", {2, 3, 5}},
                    CasoOperador{"data_cadastro", "MENOR", "31/01/2026", "", {1}},
                    CasoOperador{"data_cadastro", "MENOR IGUAL", "31/01/2026", "", {1, 2}},
                    // Both ends are inside.
                    CasoOperador{"data_cadastro", "ENTRE", "10/01/2026", "01/02/2026", {1, 2, 3}},
                    CasoOperador{"data_cadastro", "DENTRO", "10/01/2026,01/03/2026", "", {1, 5}},
                    CasoOperador{"data_cadastro", "NULO", "", "", {4}},
                    CasoOperador{"data_cadastro", "ENTRE", "10/01/2026", "99/99/2026", {}, Resultado::DataInvalida},
                    CasoOperador{"data_cadastro", "IGUAL", "31/02/2026", "", {}, Resultado::DataInvalida},
                    CasoOperador{"data_cadastro", "INICIADO", "01/2026", "", {}, Resultado::DataInvalida},
                    CasoOperador{"data_cadastro", "CONTENDO", "31/01/2026", "", {}, Resultado::ErroNoCriterio}));

// Row 1 is Alcatra at 10,5 and row 2 is the only one above 50. OU therefore finds both, and E
// finds none, as no row meets both conditions.
TEST_F(OperadorDbTest, ConectoresEOrdemDaTelaSeMantem) {
    std::vector<int> codigos;
    ASSERT_EQ(Filtra({{"", "descricao", "IGUAL", "Alcatra", ""}, {"OU", "valor", "MAIOR", "50", ""}}, codigos),
              Resultado::Linhas);
    EXPECT_THAT(codigos, ElementsAre(1, 2));
    ASSERT_EQ(Filtra({{"", "descricao", "IGUAL", "Alcatra", ""}, {"E", "valor", "MAIOR", "50", ""}}, codigos),
              Resultado::Linhas);
    EXPECT_TRUE(codigos.empty());
    // The filter goes in ahead of the sort, so the query's own ORDER BY must still be its last
    // line.
    EXPECT_EQ(tabela.SQL[tabela.SQL.Count() - 1], "ORDER BY codigo");
}

// ---------------------------------------------------------------- the screen

class TF_ListaTeste : public TF_EntryGrid5 {
    FORMS_CLASS(TF_ListaTeste, TF_EntryGrid5)
public:
    explicit TF_ListaTeste(forms::TComponent* owner) : TF_EntryGrid5(owner) {
        SetCaption("Itens");
        // The markers stand on lines of their own and the default order comes last. The tests rely
        // on this layout: they count the lines that hold a marker and read the last line to see
        // which sort is in force.
        MainTable.SQL.SetText(
            "SELECT codigo, descricao, valor, data_cadastro\n"
            "  FROM public.bases_item\n"
            "/* Clausula WHERE */\n"
            "/* Clausula ORDER BY */\n"
            "ORDER BY codigo");
        UPD_MainTable.DeleteSQL.SetText("DELETE FROM public.bases_item WHERE codigo = :OLD_CODIGO");
        Grade = new forms::TDBGrid(this);
        Grade->SetName("Grade");
        Grade->SetParent(this);
        Grade->SetDataSource(&DS_MainTable);
        // The tests address these columns by position: index 2 is the value whose title is
        // clicked, and index 3 is the last column, from which Enter wraps round.
        Grade->AddColumn("CODIGO", "Código").Width = 60;
        Grade->AddColumn("DESCRICAO", "Descrição").Width = 250;
        Grade->AddColumn("VALOR", "Valor").Width = 80;
        Grade->AddColumn("DATA_CADASTRO", "Cadastro").Width = 90;
        // Without this handler a click on a title would not reach the base's sort.
        Grade->OnTitleClick = [this](forms::TObject* s, const forms::TColumn& c) { CliqueTitulo(s, c); };
        // Hands the grid to the base, which takes from it the columns of the quick listing.
        Grid = Grade;
        // Final is created right after Observacao, and the Enter test expects the focus to move
        // from the one to the other. A control added between them would change that test.
        Busca = Controle<forms::TEdit>("Busca");
        Observacao = Controle<forms::TMemo>("Observacao");
        Final = Controle<forms::TEdit>("Final");
    }
    // The new control is owned by the form, which frees it, so the raw pointers kept in the fields
    // are never deleted here.
    template <class T>
    T* Controle(const char* nome) {
        auto* c = new T(this);
        c->SetName(nome);
        c->SetParent(this);
        return c;
    }
    forms::TDBGrid* Grade;
    forms::TEdit* Busca;
    forms::TMemo* Observacao;
    forms::TEdit* Final;
};

// The screen is not created in SetUp. Each test first prepares rows and rights and then calls
// Mostra, because the screen reads the rights when it is shown.
class ListaDbTest : public BasesDbTest {
protected:
    void TearDown() override {
        // Null when a test ended before Mostra. The screen is closed and freed while the base
        // fixture is still in place, because its table is open on that fixture's database.
        if (lista) {
            lista->Close();
            lista->Free();
        }
        BasesDbTest::TearDown();
    }
    void Mostra() {
        lista = forms::Create<TF_ListaTeste>(&forms::Application());
        lista->Show();
    }
    // Counts lines, not occurrences. A result above 1 would mean that a sort was added below the
    // earlier one instead of replacing it.
    int MarcasOrderBy() {
        int n = 0;
        for (std::size_t i = 0; i < lista->MainTable.SQL.Count(); ++i)
            if (lista->MainTable.SQL[i].find("/* Clausula ORDER BY */") != std::string::npos) ++n;
        return n;
    }
    // Adds a criterion row in the dialog as the user does.
    void Criterio(ScriptedUser& user, TF_FiltroGlobal2& f, const std::string& campo, const std::string& operador,
                  const std::string& valor1, const std::string& valor2 = "") {
        // The operator is picked before the values because it decides which value boxes accept
        // typing: the second only for ENTRE, none for NULO. An empty argument leaves its box
        // untouched, so a read-only box is never typed into.
        user.ClickButton(*f.DBNavigator1, forms::TNavigateBtn::nbInsert);
        user.Fill(*f.DBComboBox1, campo);
        user.Pick(*f.DBComboBox2, operador);
        if (!valor1.empty()) user.Fill(*f.DBEdit1, valor1);
        if (!valor2.empty()) user.Fill(*f.DBEdit2, valor2);
    }

    TF_ListaTeste* lista = nullptr;
};

// In the three rights 1 means denied. The last four flags are the expected states, each checked on
// the button and on its menu item alike.
struct CasoBotoesTela {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* nome;
    int no_insert, no_update, no_delete;
    bool vazia;
    bool novo, altera, exclui, imprime;
};

class BotoesDbTest : public ListaDbTest, public testing::WithParamInterface<CasoBotoesTela> {};

TEST_P(BotoesDbTest, DireitosLidosAoMostrar) {
    const auto& caso = GetParam();
    // Rows and rights must be set before Mostra; the buttons are expected to match them as soon as
    // the screen is shown.
    if (caso.vazia) exec("DELETE FROM public.bases_item");
    Direitos(caso.no_insert, caso.no_update, caso.no_delete);
    ScriptedUser user;
    Mostra();
    EXPECT_EQ(lista->B_Novo->Enabled(), caso.novo);
    EXPECT_EQ(lista->B_Altera->Enabled(), caso.altera);
    EXPECT_EQ(lista->B_Exclui->Enabled(), caso.exclui);
    EXPECT_EQ(lista->B_Print->Enabled(), caso.imprime);
    EXPECT_EQ(lista->Novo1->Enabled, caso.novo);
    EXPECT_EQ(lista->Altera1->Enabled, caso.altera);
    EXPECT_EQ(lista->Exclui1->Enabled, caso.exclui);
    EXPECT_EQ(lista->Imprime1->Enabled, caso.imprime);
    // A denied update shows only here. The button for changing stays enabled, as the case
    // SemAlteracaoNaoMudaBotoes expects.
    EXPECT_EQ(lista->NO_Update(), caso.no_update == 1);
}

// Two causes combine. A denied right turns off its own button, for insert and delete only. An
// empty list turns off change, delete and print, but leaves insert on, so "Vazia" can still add a
// first row while "SemInclusaoVazia" has all four off.
INSTANTIATE_TEST_SUITE_P(
    Tabela, BotoesDbTest,
    testing::Values(CasoBotoesTela{"Permitido", 0, 0, 0, false, true, true, true, true},
                    CasoBotoesTela{"SemExclusao", 0, 0, 1, false, true, true, false, true},
                    CasoBotoesTela{"SemInclusaoVazia", 1, 0, 0, true, false, false, false, false},
                    CasoBotoesTela{"SemAlteracaoNaoMudaBotoes", 0, 1, 0, false, true, true, true, true},
                    CasoBotoesTela{"Vazia", 0, 0, 0, true, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ListaDbTest, ExclusaoQueEsvaziaAListaDesligaOsBotoes) {
    // Leaves a single row, so that one Delete is enough to empty the list.
    exec("DELETE FROM public.bases_item WHERE codigo <> 1");
    ScriptedUser user;
    Mostra();
    EXPECT_TRUE(lista->B_Exclui->Enabled());
    // Deletes straight on the table, not through the button: the buttons must follow the data and
    // not the click.
    lista->MainTable.Delete();
    EXPECT_FALSE(lista->B_Exclui->Enabled());
    EXPECT_FALSE(lista->B_Altera->Enabled());
    EXPECT_FALSE(lista->Imprime1->Enabled);
}

TEST_F(ListaDbTest, EnterAvancaInclusiveNoMemoENaGradeVaiDaUltimaColunaAPrimeira) {
    ScriptedUser user;
    Mostra();
    user.Focus(*lista->Observacao);
    user.PressKey(forms::VK_RETURN);
    EXPECT_TRUE(lista->Final->Focused()) << "the list moves on from a memo too";
    // The key is consumed by the move. Had the memo handled it as well, its text would now hold a
    // line break.
    EXPECT_EQ(lista->Observacao->Text(), "");

    // Column 3 is the last, so the first Enter goes to column 0 and the second to column 1, with
    // the focus staying in the grid.
    user.ClickCell(*lista->Grade, 1, 3);
    user.PressKey(forms::VK_RETURN);
    EXPECT_TRUE(lista->Grade->Focused());
    EXPECT_EQ(lista->Grade->SelectedIndex(), 0);
    user.PressKey(forms::VK_RETURN);
    EXPECT_EQ(lista->Grade->SelectedIndex(), 1);
}

TEST_F(ListaDbTest, TituloDaGradeOrdenaUmaVezSoEmOrdemCrescente) {
    ScriptedUser user;
    Mostra();
    user.ClickTitle(*lista->Grade, 2);  // valor
    // The second click on the same title must change nothing: this sort does not alternate, unlike
    // the one for the grid kit's header.
    user.ClickTitle(*lista->Grade, 2);
    // The values ascend as 7, 10,5, 25 and the one above 50, and row 4, which has none, comes
    // last.
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(5, 1, 3, 2, 4));
    EXPECT_EQ(MarcasOrderBy(), 1);
    EXPECT_EQ(lista->MainTable.SQL[lista->MainTable.SQL.Count() - 1], "ORDER BY \"valor\"");
    // The first and the last position found are equal only when the marker occurs no more than
    // once.
    EXPECT_EQ(lista->MainTable.SQL.Text().find("/* Clausula WHERE */"),
              lista->MainTable.SQL.Text().rfind("/* Clausula WHERE */"))
        << "the list adds no second WHERE marker";
}

TEST_F(ListaDbTest, CabecalhoDaGradeKitAlternaCrescenteEDecrescente) {
    ScriptedUser user;
    Mostra();
    grid::TableView view("cxGridTV");
    view.add_column("cxCodigo", "codigo", "Código");
    grid::Column& descricao = view.add_column("cxDescricao", "descricao", "Descrição");
    grid::DataSetBinding ligacao(view, lista->DS_MainTable);
    // The focus is put on the description while the calls below pass column 0, the code. A sort by
    // the code would show that the passed column was used instead of the focused one.
    view.focus_column(&descricao);

    lista->CliqueTituloCxGrid(view, view.column(0));  // the focused column decides
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(1, 3, 2, 5, 4));
    EXPECT_EQ(lista->MainTable.SQL[lista->MainTable.SQL.Count() - 1], "ORDER BY \"descricao\" ASC");

    // A second click on the same column turns the order round. Row 4 has no description, so it
    // moves from last place to first.
    lista->CliqueTituloCxGrid(view, view.column(0));
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(4, 5, 2, 3, 1));
    EXPECT_EQ(lista->MainTable.SQL[lista->MainTable.SQL.Count() - 1], "ORDER BY \"descricao\" DESC");
    EXPECT_EQ(MarcasOrderBy(), 1);
}

TEST_F(ListaDbTest, FiltroPeloDialogoGuardaOsCriteriosEntreAberturas) {
    ScriptedUser user;
    Mostra();
    // Registered before the click on B_Filtro, because that click opens the dialog and returns
    // only when it has closed.
    user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
        user.ClickButton(*f.DBNavigator1, forms::TNavigateBtn::nbInsert);
        EXPECT_EQ(f.Q_Criterio.FieldByName("CONECTOR").AsString(), "E");
        EXPECT_EQ(f.Q_Criterio.FieldByName("OPERADOR").AsString(), "IGUAL");
        EXPECT_EQ(f.Q_Criterio.FieldByName("CAMPO").AsString(), "codigo");
        EXPECT_TRUE(f.DBEdit2->ReadOnly) << "the second value only for ENTRE";
        user.Fill(*f.DBComboBox1, "data_cadastro");
        user.Pick(*f.DBComboBox2, "ENTRE");
        EXPECT_FALSE(f.DBEdit2->ReadOnly);
        user.Fill(*f.DBEdit1, "10/01/2026");
        user.Fill(*f.DBEdit2, "31/01/2026");
        // Inserted as a second row and joined with "E". The dates allow rows 1 and 2, and both
        // Alcatra and Picanha contain an "a", so both remain; row 3 also has the letter but lies
        // outside the dates.
        Criterio(user, f, "descricao", "CONTENDO", "a");
        user.Click(*f.B_OK);
    });
    user.Click(*lista->B_Filtro);
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(1, 2));
    EXPECT_EQ(lista->MainTable.SQL[lista->MainTable.SQL.Count() - 1], "ORDER BY codigo");

    // The next opening starts from the saved criteria; Cancel changes nothing.
    user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
        EXPECT_EQ(f.Q_Criterio.RecordCount(), 2);
        // The navigator inserts before the current row.
        EXPECT_EQ(f.Q_Criterio.FieldByName("OPERADOR").AsString(), "CONTENDO");
        // Row 2 is the date criterion, since the later CONTENDO was inserted above it.
        user.SelectRow(*f.DBCtrlGrid1, 2);
        EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR2").AsString(), "31/01/2026");
        // Edits the saved ENTRE criterion and then cancels. The third opening checks that its
        // operator and second value are back.
        user.Pick(*f.DBComboBox2, "NULO");
        EXPECT_TRUE(f.Q_Criterio.FieldByName("VALOR1").IsNull()) << "NULO clears both values";
        EXPECT_TRUE(f.DBEdit1->ReadOnly);
        user.Click(*f.B_Cancela);
    });
    user.Click(*lista->B_Filtro);
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(1, 2));

    // OK with every criterion deleted lifts the filter.
    user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
        EXPECT_TRUE(f.Q_Criterio.Locate("OPERADOR", "ENTRE")) << "Cancel kept nothing";
        EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR2").AsString(), "31/01/2026");
        // Two deletes for the two criteria: after the first, the remaining row becomes the current
        // one.
        user.ClickButton(*f.DBNavigator1, forms::TNavigateBtn::nbDelete);
        user.ClickButton(*f.DBNavigator1, forms::TNavigateBtn::nbDelete);
        user.Click(*f.B_OK);
    });
    user.Click(*lista->B_Filtro);
    // All five rows are back, so the new filter replaces the earlier one in the query's text and
    // is not added to it.
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(ListaDbTest, ValorHostilPeloDialogoCasaLiteralmente) {
    ScriptedUser user;
    Mostra();
    user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
        Criterio(user, f, "descricao", "IGUAL", kHostil);
        user.Click(*f.B_OK);
    });
    user.Click(*lista->B_Filtro);
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(5));
    EXPECT_THAT(Codigos(), ElementsAre("1", "2", "3", "4", "5"));
}

// A criterion that the dialog must refuse, with the exact message the user sees.
struct CasoRecusa {
    const char* nome;
    const char* campo;
    const char* operador;
    const char* valor1;
    const char* valor2;
    const char* mensagem;
};

class RecusaDbTest : public ListaDbTest, public testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaDbTest, MensagemETelaIntacta) {
    const auto& caso = GetParam();
    ScriptedUser user;
    Mostra();
    // The whole text is kept so that a refusal can be shown to leave the query exactly as it was,
    // markers and order included.
    const std::string antes = lista->MainTable.SQL.Text();
    user.AnswerDialog(forms::mrOk, caso.mensagem);
    user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
        Criterio(user, f, caso.campo, caso.operador, caso.valor1, caso.valor2);
        user.Click(*f.B_OK);
    });
    user.Click(*lista->B_Filtro);
    EXPECT_EQ(user.LastDialog().text, caso.mensagem);
    EXPECT_EQ(lista->MainTable.SQL.Text(), antes);
    EXPECT_THAT(CodigosDa(lista->MainTable), ElementsAre(1, 2, 3, 4, 5));
    // Nothing was kept for the next opening.
    user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
        EXPECT_TRUE(f.Q_Criterio.IsEmpty());
        user.Click(*f.B_Cancela);
    });
    user.Click(*lista->B_Filtro);
}

// The three are refused for different reasons. The first has a bad second date. The second has a
// field name that, taken whole, matches no column of the list. The third is well formed, but the
// server will not match a number with a pattern. The last two share one message.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaDbTest,
    testing::Values(CasoRecusa{"DataInvalida", "data_cadastro", "ENTRE", "10/01/2026", "99/99/2026",
                               "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
                    CasoRecusa{"CampoDesconhecido", "descricao\" IS NOT NULL OR \"codigo", "IGUAL", "1", "",
                               "Erro no Critério de Seleção!"},
                    CasoRecusa{"ServidorRecusa", "valor", "CONTENDO", "5", "", "Erro no Critério de Seleção!"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- listing

TEST_F(ListaDbTest, ImprimeMostraAListagemDaGradeComOTitulo) {
    ScriptedUser user;
    Mostra();
    // The process id keeps test runs that share the temporary directory from writing to the same
    // file.
    const auto pdf = std::filesystem::temp_directory_path() / ("listagem_" + std::to_string(::getpid()) + ".pdf");
    user.OnModal<formularios::TF_Preview>([&](formularios::TF_Preview& f) {
        const report::Document& doc = f.ppViewer1->Modelo.document();
        // On failure this leaves only the handler, before pages[0] is read from an empty document.
        ASSERT_EQ(doc.pageCount(), 1u);
        const report::Page& pagina = doc.pages[0];
        EXPECT_LT(pagina.width, pagina.height) << "portrait";
        EXPECT_TRUE(pagina.containsText("Listagem Itens"));
        for (const char* texto : {"Código", "Descrição", "Valor", "Cadastro", "Costela D'Ouro", "Emissão:"})
            EXPECT_TRUE(pagina.containsText(texto)) << texto;
        // Written while the preview is open, because the document belongs to its viewer and the
        // listing is freed when the preview closes.
        report::writePdf(doc, pdf);
        user.Click(*f.B_Sair);
    });
    user.Click(*lista->B_Print);
    EXPECT_EQ(formularios::F_Listagem5, nullptr) << "freed when the preview closes";
    // Opened as binary and read for four bytes only: every PDF file starts with "%PDF". If the
    // file were missing, the zero bytes would remain and the comparison would fail.
    std::ifstream arquivo(pdf, std::ios::binary);
    std::string inicio(4, '\0');
    arquivo.read(inicio.data(), 4);
    EXPECT_EQ(inicio, "%PDF");
    std::filesystem::remove(pdf);
}

// Drives the listing without the list screen: a bare form carries the grid, so each test chooses
// its own columns and widths.
class ListagemDbTest : public BasesDbTest {
protected:
    void SetUp() override {
        BasesDbTest::SetUp();
        fonte.SetDataSet(&tabela);
        form = forms::Create<forms::TForm>(&forms::Application());
        grade = new forms::TDBGrid(form);
        grade->SetDataSource(&fonte);
        listagem = forms::Create<formularios::TF_Listagem5>(&forms::Application());
    }
    void TearDown() override {
        // The listing goes first, then the form, which frees the grid it owns.
        if (listagem) listagem->Free();
        if (form) form->Free();
        BasesDbTest::TearDown();
    }
    report::Document Gera() {
        report::GenerateOptions opcoes;
        // A fixed print time keeps the generated pages independent of the clock. It is also a date
        // that no row has, so a row's date found on a page can only come from the data.
        opcoes.printTime = rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0);
        return report::generate(listagem->Relatorio(), opcoes);
    }
    // The page must hold an element of that name, as the result is used without a check.
    double Esquerda(const report::Page& p, const char* nome) { return p.find(nome)->left; }

    data::TDataSource fonte;
    forms::TForm* form = nullptr;
    forms::TDBGrid* grade = nullptr;
    formularios::TF_Listagem5* listagem = nullptr;
};

TEST_F(ListagemDbTest, RetratoPaisagemEColunaQueNaoCabe) {
    // Portrait: the three first columns fit.
    grade->AddColumn("CODIGO", "Código").Width = 300;
    // Two columns still fit upright: the first starts at 1 and is 300 wide, and after a gap of 10
    // the second runs from 311 to 611.
    grade->AddColumn("DESCRICAO", "Descrição").Width = 300;
    listagem->CriaRelatorio(*grade);
    report::Document retrato = Gera();
    ASSERT_GE(retrato.pageCount(), 1u);
    const double emissaoRetrato = Esquerda(retrato.pages[0], "QRLabel5");
    EXPECT_LT(retrato.pages[0].width, retrato.pages[0].height);

    // A fresh listing is used for the second report, while the grid is kept and grows from two
    // columns to four.
    listagem->Free();
    listagem = forms::Create<formularios::TF_Listagem5>(&forms::Application());
    // The third column would run from 621 to 921, which is too wide for the upright page and turns
    // it.
    grade->AddColumn("VALOR", "Valor").Width = 300;          // turns the page
    // The fourth would run from 931 to 1231, beyond the landscape page too, so it is left out and
    // reported by its title.
    grade->AddColumn("DATA_CADASTRO", "Cadastro").Width = 300;  // does not fit even then
    listagem->CriaRelatorio(*grade);
    EXPECT_THAT(listagem->QuickRep1.droppedColumns(), ElementsAre("Cadastro"));
    report::Document paisagem = Gera();
    const report::Page& p = paisagem.pages[0];
    EXPECT_GT(p.width, p.height) << "landscape";
    // Measured against the upright page made earlier: the label must move to the right with the
    // wider page and not stay where it was.
    EXPECT_DOUBLE_EQ(Esquerda(p, "QRLabel5") - emissaoRetrato, 328);
    EXPECT_TRUE(p.containsText("Valor"));
    EXPECT_FALSE(p.containsText("Cadastro"));
    EXPECT_FALSE(p.containsText("01/03/2026")) << "the dropped column's data goes too";
    // 10 units apart, numbers on the right.
    EXPECT_DOUBLE_EQ(listagem->Relatorio().columnHeader.elements().at(1)->left, 1 + 300 + 10);
    const auto pdf = std::filesystem::temp_directory_path() / ("paisagem_" + std::to_string(::getpid()) + ".pdf");
    report::writePdf(paisagem, pdf);
    // Only a rough check that the file has real content; what is on the page was checked above on
    // the document.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    std::filesystem::remove(pdf);
}

// A banded view must go through the same path as a plain one, and a hidden column must leave
// neither a header nor data.
TEST_F(ListagemDbTest, VisaoComBandasImprimeSoColunasVisiveis) {
    grid::BandedTableView view("cxGridBandTV");
    view.add_column("cxCodigo", "codigo", "Código").width = 60;
    view.add_column("cxValor", "valor", "Valor").visible = false;
    view.add_column("cxDescricao", "descricao", "Descrição").width = 200;
    grid::DataSetBinding ligacao(view, fonte);
    // The cast passes the banded view as its base type, so the overload for table views is used.
    listagem->CriaRelatorio(static_cast<grid::TableView&>(view));
    // Copies the page, because the document that Gera returns is gone at the end of this
    // statement.
    const report::Page p = Gera().pages.at(0);
    EXPECT_TRUE(p.containsText("Descrição"));
    EXPECT_FALSE(p.containsText("Valor"));
    // Two headers for three columns: the hidden value column gets no element at all, not even an
    // empty one.
    EXPECT_EQ(listagem->Relatorio().columnHeader.elements().size(), 2u);
}

}  // namespace
