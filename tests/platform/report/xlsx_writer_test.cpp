// xlsx files read back with openpyxl (a real reader) keep their cell types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/report/xlsx_writer.hpp"
#include "platform/rtl/exceptions.hpp"
#include "report_fixtures.hpp"

namespace {

using testing::HasSubstr;

// One line per cell: "row,col,python type,value".
std::string readBack(const std::filesystem::path& file) {
    // The script is written beside the workbook, so it counts as an entry in that directory. It
    // subtracts 1 from openpyxl's row and column, which start at 1, to match the zero-based
    // positions passed to write. Empty cells print nothing.
    auto script = file.parent_path() / "read.py";
    std::ofstream(script) << "import sys, openpyxl\n"
                             "wb = openpyxl.load_workbook(sys.argv[1])\n"
                             "print('sheets=' + '|'.join(wb.sheetnames))\n"
                             "ws = wb.active\n"
                             "for row in ws.iter_rows():\n"
                             "    for c in row:\n"
                             "        if c.value is not None:\n"
                             "            print(f'{c.row - 1},{c.column - 1},{type(c.value).__name__},{c.value}')\n";
    // Standard error is merged in, so a Python traceback appears in the text that the failing
    // assertion prints.
    return reporttest::runCommand("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1");
}

TEST(XlsxWriter, TypedCellsReadBackWithTheirTypes) {
    auto dir = reporttest::outputDir("Xlsx_Typed");
    report::XlsxWorkbook book(dir / "tipos.xlsx");
    book.addSheet("Relatório");
    book.write(0, 0, std::string("Descrição Produto"));
    book.write(0, 1, 1234.5);
    book.write(0, 2, std::int64_t{4711});
    // An xlsx date is a plain number that only its cell format marks as a date. Reading back
    // datetime instead of float therefore proves the format was written too. The date without a
    // time in the next cell comes back as midnight.
    book.write(0, 3, report::DateTimeCell{rtl::EncodeDateTime(2026, 3, 5, 14, 30, 15, 0)});
    book.write(0, 4, report::DateTimeCell{rtl::EncodeDate(2026, 12, 31), true});
    // An empty value must not turn into an empty string or a zero: the reader would then print a
    // line starting with "0,5,".
    book.write(0, 5, std::monostate{});
    book.save();

    std::string cells = readBack(dir / "tipos.xlsx");
    EXPECT_THAT(cells, HasSubstr("sheets=Relatório\n"));
    EXPECT_THAT(cells, HasSubstr("0,0,str,Descrição Produto\n"));
    EXPECT_THAT(cells, HasSubstr("0,1,float,1234.5\n"));
    EXPECT_THAT(cells, HasSubstr("0,2,int,4711\n"));
    EXPECT_THAT(cells, HasSubstr("0,3,datetime,2026-03-05 14:30:15\n"));
    EXPECT_THAT(cells, HasSubstr("0,4,datetime,2026-12-31 00:00:00\n"));
    EXPECT_THAT(cells, testing::Not(HasSubstr("0,5,")));
}

TEST(XlsxWriter, PipelineExportWritesLabelsThenTypedRows) {
    auto dir = reporttest::outputDir("Xlsx_Pipeline");
    report::MemoryPipeline rows{"Q_Registro", {{"CODIGO", "Código", report::FieldKind::Integer},
                                               {"NOME", "Nome", report::FieldKind::String},
                                               {"PESO", "Peso", report::FieldKind::Float},
                                               {"EMISSAO", "Emissão", report::FieldKind::DateTime},
                                               {"SITUACAO", "", report::FieldKind::Boolean}}};
    rows.addRow({7, "Picanha", 12.75, rtl::Variant::FromDateTime(rtl::EncodeDateTime(2026, 1, 2, 8, 0, 0, 0)), true});
    // Sets the display text of the row added last, which is why it is called between the two
    // addRow calls. The export writes this text, so the Boolean column reads back as str "Sim" and
    // not as bool.
    rows.setText("SITUACAO", "Sim");
    rows.addRow({8, rtl::Variant::Null(), rtl::Variant::Null(), rtl::Variant::Null(), false});
    rows.setText("SITUACAO", "Não");
    report::writePipelineToXlsx(rows, dir / "export.xlsx");

    std::string cells = readBack(dir / "export.xlsx");
    EXPECT_THAT(cells, HasSubstr("sheets=Relatório\n"));
    // One substring spans all five header cells, so it checks their order and that nothing stands
    // between them. SITUACAO appears under its field name, the others under their labels.
    EXPECT_THAT(cells, HasSubstr("0,0,str,Código\n0,1,str,Nome\n0,2,str,Peso\n0,3,str,Emissão\n0,4,str,SITUACAO\n"));
    EXPECT_THAT(cells, HasSubstr("1,0,int,7\n1,1,str,Picanha\n1,2,float,12.75\n1,3,datetime,2026-01-02 08:00:00\n"
                                 "1,4,str,Sim\n"));
    // Nulls leave their cells empty: row 2 goes straight from column 0 to column 4.
    EXPECT_THAT(cells, HasSubstr("2,0,int,8\n2,4,str,Não\n"));
}

TEST(XlsxWriter, AnEmptyPipelineWritesOnlyTheHeaderRow) {
    auto dir = reporttest::outputDir("Xlsx_Empty");
    report::MemoryPipeline rows{"Q", {{"A", "", report::FieldKind::Float}}};
    report::writePipelineToXlsx(rows, dir / "vazio.xlsx");
    // Compares the whole output, so a stray data row or a second sheet would fail the test.
    EXPECT_EQ(readBack(dir / "vazio.xlsx"), "sheets=Relatório\n0,0,str,A\n");
}

TEST(XlsxWriter, FailuresLeaveNoFileAndKeepAnExistingOne) {
    auto dir = reporttest::outputDir("Xlsx_Failures");
    auto existing = dir / "anterior.xlsx";
    std::ofstream(existing) << "anterior";
    {
        report::XlsxWorkbook book(existing);
        EXPECT_THROW(book.addSheet("Nome/Inválido"), rtl::Exception);
        // Sheet names may have at most 31 characters, so 32 is the shortest that is too long. Both
        // refusals leave the workbook usable, as the valid addSheet that follows shows.
        EXPECT_THROW(book.addSheet(std::string(32, 'x')), rtl::Exception);
        book.addSheet("Ok");
        EXPECT_THROW(book.write(-1, 0, 1.0), rtl::Exception);
        // destroyed without save()
    }
    // The book was destroyed at the closing brace above. The old content must survive, which means
    // nothing reaches the target path before save.
    std::ifstream in(existing);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "anterior");
    // The single entry is the old workbook; a temporary file left behind would make it 2. Calling
    // readBack here would break the count, since it adds its script.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // The folder does not exist, yet neither the constructor nor write complains. The failure
    // surfaces in save, where callers must expect it.
    report::XlsxWorkbook unwritable(dir / "sem-pasta" / "x.xlsx");
    unwritable.write(0, 0, 1.0);
    EXPECT_THROW(unwritable.save(), rtl::Exception);
}

}  // namespace
