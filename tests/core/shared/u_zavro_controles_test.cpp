// Enabling of entry controls and the grid export with its file dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/shared/u_zavro.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/row_source.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/grid/spreadsheet_reader.hpp"

using namespace forms;

namespace {

// Builds a control under the given parent and names it. The caller gets a plain pointer and does
// not delete it.
template <class T>
T* Make(TControl* parent, const std::string& name) {
    T* c = new T(parent);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

// A small form with two levels, so that the tests can see whether a walk over the controls goes
// into the group box. Members are initialised in declaration order: root must stay ahead of
// everything, and group ahead of the controls placed in it.
struct Tela {
    TPanel* root = new TPanel(nullptr);
    TEdit* edit = Make<TEdit>(root, "Edit1");
    TMemo* memo = Make<TMemo>(root, "Memo1");
    TButton* button = Make<TButton>(root, "B_Grava");
    TCheckBox* check = Make<TCheckBox>(root, "CheckBox1");
    TLabel* label = Make<TLabel>(root, "Label1");
    TComboBox* combo = Make<TComboBox>(root, "ComboBox1");
    TGroupBox* group = Make<TGroupBox>(root, "GroupBox1");
    TEdit* inner_edit = Make<TEdit>(group, "Edit2");
    TSpeedButton* inner_speed = Make<TSpeedButton>(group, "SpeedButton1");
    TDateEdit* date = Make<TDateEdit>(group, "DateEdit1");
    TRadioGroup* radio = Make<TRadioGroup>(group, "RadioGroup1");
    grid::TcxGrid* grade = Make<grid::TcxGrid>(root, "cxGrid1");
    // Only the root is freed here; the other pointers are for access and must not be used
    // afterwards.
    ~Tela() { root->Free(); }
};

}  // namespace

// Single-line edits become read-only but stay enabled, while the other listed classes are
// disabled. The group box itself stays enabled, yet the controls inside it change, so the walk
// must enter containers it does not alter. The second call, with true, has to undo both
// treatments.
TEST(UZavroControles, HabilitaControlesMakesEditsReadOnlyAndDisablesTheListedClasses) {
    Tela s;
    U_ZAVRO::HabilitaControles(*s.root, false);
    for (TCustomEdit* e : {static_cast<TCustomEdit*>(s.edit), static_cast<TCustomEdit*>(s.inner_edit)}) {
        SCOPED_TRACE(e->Name());
        EXPECT_TRUE(e->ReadOnly);
        EXPECT_TRUE(e->Enabled());  // stays enabled: the text can still be selected
    }
    for (TControl* c : std::vector<TControl*>{s.memo, s.button, s.check, s.inner_speed, s.date, s.radio, s.grade}) {
        SCOPED_TRACE(c->Name());
        EXPECT_FALSE(c->Enabled());
    }
    // Left alone: labels, combo boxes, containers.
    for (TControl* c : std::vector<TControl*>{s.label, s.combo, s.group}) {
        SCOPED_TRACE(c->Name());
        EXPECT_TRUE(c->Enabled());
    }
    // A memo is disabled instead of being made read-only, so the two treatments must not be mixed.
    EXPECT_FALSE(s.memo->ReadOnly);

    U_ZAVRO::HabilitaControles(*s.root, true);
    EXPECT_FALSE(s.edit->ReadOnly);
    EXPECT_FALSE(s.inner_edit->ReadOnly);
    for (TControl* c : std::vector<TControl*>{s.memo, s.button, s.check, s.inner_speed, s.date, s.radio, s.grade})
        EXPECT_TRUE(c->Enabled()) << c->Name();
}

// Gives each test its own empty directory, a view loaded with two products and a scripted user who
// answers the dialogs. The process id and test name in the path keep parallel runs apart.
class UZavroExportacao : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("exporta_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A workbook left from an earlier run would bring up the replace question, for which most
        // tests queue no answer.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        rows_.add({1, "Picanha"}).add({2, "Alcatra"});
        view_.add_column("codigo", "CODIGO", "Código");
        view_.add_column("descricao", "DESCRICAO", "Descrição");
        view_.load(rows_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    grid::MemoryRows rows_{{{"CODIGO", grid::FieldKind::Integer, ""}, {"DESCRICAO", grid::FieldKind::Text, ""}}};
    grid::TableView view_{"tvProdutos"};
    forms::testing::ScriptedUser user_;
};

// Cells are keyed "row,column" from zero with the captions in row 0, so "2,1" is the description
// of the second product. The upper-case .XLS shows that the extension is matched whatever its
// case.
TEST_F(UZavroExportacao, WritesAReadableWorkbookOfTheChosenKind) {
    for (const std::string name : {"produtos.xlsx", "produtos.XLS"}) {
        SCOPED_TRACE(name);
        // Answers are queued before the export in the order it asks: first the file name, then the
        // closing message.
        user_.AnswerFile(path(name)).AnswerDialog(mrOk, "Exportação do grid concluída.");
        U_ZAVRO::ExportaGrid(view_);
        const auto cells = gridtest::read_spreadsheet(path(name));
        EXPECT_EQ(cells.at("0,1"), "text:Descrição");
        EXPECT_EQ(cells.at("2,1"), "text:Alcatra");
        EXPECT_EQ(cells.at("1,0"), "number:1.0");
        EXPECT_EQ(user_.LastDialog().kind, mtInformation);
    }
    const FileDialogRequest& asked = user_.FileDialogs().front().request;
    EXPECT_EQ(asked.kind, FileDialogKind::Save);
    EXPECT_EQ(asked.title, "Exportar dados do grid");
    EXPECT_EQ(asked.filter, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
}

// The user types "produtos" and the file is found as produtos.xlsx, so the extension is added
// before writing.
TEST_F(UZavroExportacao, ANameWithoutExtensionBecomesAnXlsxWorkbook) {
    user_.AnswerFile(path("produtos")).AnswerDialog(mrOk, "Exportação do grid concluída.");
    U_ZAVRO::ExportaGrid(view_);
    EXPECT_EQ(gridtest::read_spreadsheet(path("produtos.xlsx")).at("1,1"), "text:Picanha");
}

// A grid control exports the view that has the focus, not always its first.
TEST_F(UZavroExportacao, AGridControlExportsItsFocusedView) {
    // The first view has only a code column and no rows, the focused one only descriptions.
    // Finding "Descrição" at "0,0" therefore proves which of the two was exported.
    grid::TcxGrid grade(nullptr);
    auto& primeira = grade.CreateView("tvVazia");
    primeira.add_column("codigo", "CODIGO", "Código");
    grade.AddLevel("nivel1", primeira);
    auto& focada = grade.CreateView("tvProdutos");
    focada.add_column("descricao", "DESCRICAO", "Descrição");
    focada.load(rows_);
    grade.SetFocusedView(&focada);
    user_.AnswerFile(path("grade.xlsx")).AnswerDialog(mrOk, "Exportação do grid concluída.");
    U_ZAVRO::ExportaGrid(grade);
    const auto cells = gridtest::read_spreadsheet(path("grade.xlsx"));
    EXPECT_EQ(cells.at("0,0"), "text:Descrição");
    EXPECT_EQ(cells.at("2,0"), "text:Alcatra");
}

// Answering no must leave the file as it was and end the export without a closing message;
// answering yes replaces it with a workbook that can be read.
TEST_F(UZavroExportacao, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    const std::string target = path("produtos.xlsx");
    std::ofstream(target) << "antigo";
    user_.AnswerFile(target).AnswerDialog(mrNo, "Arquivo já existe. Deseja substituí-lo?");
    U_ZAVRO::ExportaGrid(view_);
    EXPECT_EQ(user_.Dialogs().size(), 1u);  // no completion message
    // "antigo" is 6 bytes long, so an unchanged size shows that the file was not truncated or
    // rewritten.
    EXPECT_EQ(std::filesystem::file_size(target), 6u);
    EXPECT_EQ(user_.LastDialog().kind, mtConfirmation);

    // A second round needs three answers: the file, the yes to replacing it, and the closing
    // message.
    user_.AnswerFile(target).AnswerDialog(mrYes, "Deseja substituí-lo?").AnswerDialog(mrOk, "concluída");
    U_ZAVRO::ExportaGrid(view_);
    EXPECT_EQ(gridtest::read_spreadsheet(target).at("1,1"), "text:Picanha");
}

// A cancelled file dialog is a normal way out, with no message and no exception. An extension
// other than the two workbook kinds raises an exception, which is left to the caller to show, and
// it must do so before any file is created.
TEST_F(UZavroExportacao, CancelStopsSilentlyAndAnotherExtensionIsRefused) {
    // An empty optional stands for the user cancelling the file dialog.
    user_.AnswerFile(std::nullopt);
    U_ZAVRO::ExportaGrid(view_);
    EXPECT_TRUE(user_.Dialogs().empty());

    user_.AnswerFile(path("produtos.csv"));
    try {
        U_ZAVRO::ExportaGrid(view_);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    EXPECT_TRUE(user_.Dialogs().empty());
    EXPECT_FALSE(std::filesystem::exists(path("produtos.csv")));
}
