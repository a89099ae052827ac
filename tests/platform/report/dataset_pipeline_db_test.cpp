// A query of the data-access kit printed and exported through its pipeline.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/report/dataset_pipeline.hpp"
#include "platform/report/devices.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/xlsx_writer.hpp"
#include "platform/rtl/exceptions.hpp"
#include "report_fixtures.hpp"
#include "tests/platform/data/hosted_database.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Feeds the rows of a real database query to the report engine and to the spreadsheet writer.
// SetUp fills a small table and opens an ordered query on it; a test wraps that query in a
// DataSetPipeline and reads back the pages, the PDF text, the workbook or the error. The query has
// to be open before a pipeline reads it, and it is closed before the base class tears down. The
// null weight and null date in the rows follow the empty-value path through both outputs.
class DataSetReport : public datatest::HostedDatabaseTest {
protected:
    data::TQuery query;

    void SetUp() override {
        // Leaves SetUp at once if the base set-up failed, so no statement runs without a database.
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        // The table may remain from an earlier test, hence the create-if-missing followed by a
        // truncate: the starting point is the same three rows each time.
        testsupport::database().exec(
            "create table if not exists rel_saldo (familia text, produto text, peso numeric(12,3), "
            "emissao timestamp(0));"
            "truncate rel_saldo;"
            "insert into rel_saldo values "
            "('Bovinos', 'Picanha Maturação', 12.5, '2026-03-05 08:15:00'),"
            "('Bovinos', 'Acém', 1234.25, null),"
            "('Suínos', 'Lombo Defumado', null, '2026-03-06 00:00:00');");
        // The ordering keeps each family's rows together for the group, and puts Acém before
        // Picanha although it was inserted after it.
        query.SQL.Add("select familia, produto, peso, emissao from rel_saldo order by familia, produto");
        query.Open();
        query.FieldByName("PESO").DisplayFormat = "#,0.000";
    }
    void TearDown() override {
        query.Close();
        HostedDatabaseTest::TearDown();
    }
};

TEST_F(DataSetReport, AGroupedReportReadsTheQueryWithItsDisplayFormats) {
    report::DataSetPipeline pipe(query, "Saldo");
    report::Report rep;
    rep.pipeline = &pipe;
    auto& family = rep.addGroup("Familia", "FAMILIA");
    // Two families therefore give two pages: Bovinos on the first, Suínos on the second.
    family.newPage = true;
    family.header.height = 8;
    auto& name = family.header.add<report::DBText>("Familia");
    name.pipeline = &pipe, name.fieldName = "familia", name.width = 60, name.height = 6;
    rep.detail.height = 6;
    auto& product = rep.detail.add<report::DBText>("Produto");
    product.pipeline = &pipe, product.fieldName = "PRODUTO", product.width = 80, product.height = 5;
    auto& weight = rep.detail.add<report::DBText>("Peso");
    // No displayFormat is set on this element, so the format has to come from the query's PESO
    // field.
    weight.pipeline = &pipe, weight.fieldName = "PESO", weight.left = 90, weight.width = 40, weight.height = 5;

    report::Document doc = report::generate(rep);

    ASSERT_EQ(doc.pageCount(), 2u);
    auto texts = [&](std::size_t page, const char* element) {
        std::vector<std::string> out;
        for (const auto* item : doc.pages[page].findAll(element)) out.push_back(item->text);
        return out;
    };
    EXPECT_THAT(texts(0, "Familia"), ElementsAre("Bovinos"));
    EXPECT_THAT(texts(0, "Produto"), ElementsAre("Acém", "Picanha Maturação"));
    // With #,0.000 the value 1234.25 prints as 1.234,250 and 12.5 as 12,500.
    EXPECT_THAT(texts(0, "Peso"), ElementsAre("1.234,250", "12,500"));
    EXPECT_THAT(texts(1, "Familia"), ElementsAre("Suínos"));
    // A null weight is still placed, as one item with empty text, rather than left out.
    EXPECT_THAT(texts(1, "Peso"), ElementsAre(""));

    auto dir = reporttest::outputDir("DataSetReport");
    report::writePdf(doc, dir / "saldo.pdf");
    EXPECT_THAT(reporttest::pdfToText(dir / "saldo.pdf"), HasSubstr("Picanha Maturação"));
}

TEST_F(DataSetReport, TheSpreadsheetExportTypesTheQueryColumns) {
    report::DataSetPipeline pipe(query, "Q_Registro");
    auto dir = reporttest::outputDir("DataSetXlsx");
    report::writePipelineToXlsx(pipe, dir / "saldo.xlsx");
    auto script = dir / "read.py";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before Python reads it.
    std::ofstream(script) << "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "for row in ws.iter_rows(values_only=True):\n"
                             "    print('|'.join(f'{type(v).__name__}:{v}' for v in row))\n";
    // Error output is merged in, so a Python traceback shows up in the failed comparison.
    std::string rows =
        reporttest::runCommand("/usr/bin/python3 '" + script.string() + "' '" + (dir / "saldo.xlsx").string() + "' 2>&1");
    // Cells carry typed values, not display texts: the weight is the float 1234.25 in spite of the
    // field's format, and nulls become empty cells.
    EXPECT_EQ(rows,
              "str:familia|str:produto|str:peso|str:emissao\n"
              "str:Bovinos|str:Acém|float:1234.25|NoneType:None\n"
              "str:Bovinos|str:Picanha Maturação|float:12.5|datetime:2026-03-05 08:15:00\n"
              "str:Suínos|str:Lombo Defumado|NoneType:None|datetime:2026-03-06 00:00:00\n");
}

TEST_F(DataSetReport, AnUnknownFieldIsAClearError) {
    report::DataSetPipeline pipe(query, "Saldo");
    // Moves to a row first, so the exception below can only come from the unknown name.
    pipe.first();
    EXPECT_THROW(pipe.field("NAO_EXISTE"), rtl::Exception);
}

}  // namespace
