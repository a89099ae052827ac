// Queries against the real server: parameters bound by value, types, fields.
#include <gtest/gtest.h>

#include "data_fixture.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/errors.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format_settings.hpp"

using namespace data;

// Runs queries through TQuery against one scratch table and checks both what reaches the server
// and what the fields give back. Parameters are set by name, then ExecSQL or Open sends them, and
// results are read from fields or through a separate plain query. Later tests cover changes to the
// SQL text, prepared statements, server errors and a detail query tied to a master. The table is
// emptied before each test, so ids can be reused freely.
class QueryTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        exec("CREATE TABLE IF NOT EXISTS public.q_item (id numeric(10) primary key, nome varchar(60), "
             "valor numeric(15,4), dia date, momento timestamp(0), ativo boolean, foto bytea)");
        exec("TRUNCATE public.q_item");
    }
};

TEST_F(QueryTest, RepeatedParameterTakesOneValue) {
    TQuery q;
    // The parameter is spelled :V and :v but set once, so the sum is 21 + 21. The :: of a cast
    // must not be taken for the start of a parameter.
    q.SQL.Add("SELECT :V::int + :v::int AS soma, :V::int AS um");
    q.ParamByName("v").AsInteger(21);
    q.Open();
    EXPECT_EQ(q.FieldByName("SOMA").AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("um").AsFloat(), 21.0);
}

TEST_F(QueryTest, QuoteInsideBoundValueIsOnlyData) {
    TQuery ins;
    ins.SQL.Add("INSERT INTO public.q_item (id, nome) VALUES (:id, :nome)");
    ins.ParamByName("id").AsInteger(1);
    // Spliced into the statement, this text would close the literal and drop the table; bound, it
    // comes back unchanged as the name.
    ins.ParamByName("nome").AsString("O'Brien'); DROP TABLE public.q_item; --");
    EXPECT_EQ(ins.ExecSQL(), 1);
    EXPECT_EQ(column("SELECT nome FROM public.q_item WHERE id = 1")[0], "O'Brien'); DROP TABLE public.q_item; --");
}

TEST_F(QueryTest, EmptyTextBindsAsNullAndClearIsNull) {
    TQuery q;
    q.SQL.Add("SELECT :a IS NULL AS a_null, :b IS NULL AS b_null, :c::text AS c");
    q.ParamByName("a").AsString("");
    q.ParamByName("b").Clear();
    // A single space is kept as text, so only the empty string turns into null.
    q.ParamByName("c").AsString(" ");
    q.Open();
    EXPECT_TRUE(q.FieldByName("a_null").AsBoolean());
    EXPECT_TRUE(q.FieldByName("b_null").AsBoolean());
    EXPECT_EQ(q.FieldByName("c").AsString(), " ");
}

TEST_F(QueryTest, TypedAndUntypedBindingIntoNumberAndDateColumns) {
    TQuery ins;
    ins.SQL.SetText("INSERT INTO public.q_item (id, valor, dia, momento)\r\nVALUES (:id, :valor, :dia, :momento)");
    // typed
    ins.ParamByName("id").AsInteger(1);
    ins.ParamByName("valor").AsFloat(1234.5678);
    ins.ParamByName("dia").AsDateTime(rtl::EncodeDate(2026, 3, 15));
    ins.ParamByName("momento").AsDateTime(rtl::EncodeDateTime(2026, 3, 15, 13, 45, 10, 0));
    ins.ExecSQL();
    // untyped text: the server converts
    ins.ParamByName("id").AsString("2");
    ins.ParamByName("valor").AsString("0.1");
    ins.ParamByName("dia").AsString("2026-12-25");
    ins.ParamByName("momento").AsString("2026-12-25 08:00:00");
    ins.ExecSQL();
    // a number in a variant travels with "." whatever the format settings
    ins.ParamByName("id").Value(rtl::Variant(3.0));
    // Stored as 2.2500, because the column keeps four decimals.
    ins.ParamByName("valor").Value(rtl::Variant(2.25));
    ins.ParamByName("dia").Clear();
    ins.ParamByName("momento").Clear();
    ins.ExecSQL();

    // Nulls become "-" here, since || with a null operand would make the whole row's text null.
    EXPECT_EQ(column("SELECT valor::text || '|' || coalesce(dia::text,'-') || '|' || coalesce(momento::text,'-') "
                     "FROM public.q_item ORDER BY id"),
              (std::vector<std::string>{"1234.5678|2026-03-15|2026-03-15 13:45:10",
                                        "0.1000|2026-12-25|2026-12-25 08:00:00", "2.2500|-|-"}));

    TQuery q;
    q.SQL.Add("SELECT id, valor, dia, momento FROM public.q_item WHERE id = :id");
    q.ParamByName("id").AsString("1");
    q.Open();
    // The column is numeric(10), without decimals, and still reads as Float rather than Integer.
    EXPECT_EQ(q.FieldByName("id").DataType(), FieldType::Float);
    EXPECT_DOUBLE_EQ(q.FieldByName("valor").AsFloat(), 1234.5678);
    EXPECT_DOUBLE_EQ(q.FieldByName("dia").AsDateTime(), rtl::EncodeDate(2026, 3, 15));
    // The tolerance is in days: 1e-9 of a day is under a tenth of a millisecond.
    EXPECT_NEAR(q.FieldByName("momento").AsDateTime(), rtl::EncodeDateTime(2026, 3, 15, 13, 45, 10, 0), 1e-9);
    EXPECT_EQ(q.FieldByName("valor").AsString(), "1234,5678");  // pt-BR decimal mark
}

TEST_F(QueryTest, FieldNamesIgnoreCaseAndKeepTheServerSpelling) {
    TQuery q;
    q.SQL.Add("SELECT 1 AS \"Descrição Longa\", 'x' AS codigo, NULL::numeric AS \"VALOR\"");
    q.Open();
    EXPECT_EQ(q.FieldByName("DESCRIÇÃO LONGA").FieldName(), "Descrição Longa");
    EXPECT_EQ(q.FieldByName("CODIGO").FieldName(), "codigo");
    // A null reads as empty text and as 0.0, so only IsNull tells it from a real zero.
    EXPECT_TRUE(q.FieldByName("valor").IsNull());
    EXPECT_EQ(q.FieldByName("valor").AsString(), "");
    EXPECT_EQ(q.FieldByName("valor").AsFloat(), 0.0);
    // FindField answers a missing name with nullptr, while FieldByName throws; code that treats a
    // column as optional needs the first.
    EXPECT_EQ(q.FindField("nao_existe"), nullptr);
    EXPECT_THROW(q.FieldByName("nao_existe"), EDatabaseError);
    // Fields counts from zero, so index 1 is codigo, and both calls return the same object.
    EXPECT_EQ(&q.Fields(1), &q.FieldByName("Codigo"));
}

TEST_F(QueryTest, EditingSqlClosesAndKeepsSurvivingParameterValues) {
    TQuery q;
    q.SQL.Add("SELECT :a::int AS a");
    q.SQL.Add("/*FILTRO*/");
    q.ParamByName("a").AsInteger(7);
    q.Open();
    ASSERT_TRUE(q.Active());
    // Any change to the text closes the open query and reads its parameters anew: b appears, and a
    // keeps 7 because its name is still there.
    q.SQL.SetStrings(1, ", :b::int AS b");
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.HasParam("B"));
    EXPECT_EQ(q.ParamByName("A").AsInteger(), 7);
    q.ParamByName("b").AsInteger(8);
    q.Open();
    EXPECT_EQ(q.FieldByName("b").AsInteger(), 8);
    // Parameter b leaves with its line, so the next Open needs a value for a alone.
    q.SQL.Delete(1);
    EXPECT_FALSE(q.HasParam("b"));
    q.SQL.Insert(0, "/*PRG# 0263*/");
    q.Open();
    EXPECT_EQ(q.FieldByName("a").AsInteger(), 7);
}

TEST_F(QueryTest, ExecSqlCountsRowsAndPreparedStatementsRunAgain) {
    exec("INSERT INTO public.q_item (id, nome) SELECT g, 'n' || g FROM generate_series(1, 5) g");
    TQuery upd;
    upd.SQL.Add("UPDATE public.q_item SET nome = :nome WHERE id <= :limite");
    upd.ParamByName("nome").AsString("x");
    upd.ParamByName("limite").AsFloat(3);
    upd.Prepare();
    EXPECT_TRUE(upd.Prepared());
    EXPECT_EQ(upd.ExecSQL(), 3);
    // Only the value changes, so the prepared statement serves again: ids 1 to 3 were updated
    // before, 1 to 4 now.
    upd.ParamByName("limite").AsFloat(4);
    EXPECT_EQ(upd.ExecSQL(), 4);
    EXPECT_EQ(upd.RowsAffected(), 4);
    // New text no longer matches what was prepared, so the query stops being prepared.
    upd.SQL.Add("AND id > 100");
    EXPECT_FALSE(upd.Prepared());
}

// Each loaded library has its own database object; both may adopt the one
// connection of the host, where prepared statements share one namespace.
TEST_F(QueryTest, TwoDatabasesOnOneConnectionPrepareWithoutClashing) {
    exec("INSERT INTO public.q_item (id, nome) SELECT g, 'n' || g FROM generate_series(1, 5) g");
    TDatabase outra("Data_Base_Outra");
    // Both databases now use the one connection that the fixture owns.
    outra.SetHandle(host_.get());
    TQuery primeira;
    primeira.SQL.Add("SELECT count(*) AS n FROM public.q_item WHERE id <= :limite");
    primeira.ParamByName("limite").AsFloat(2);
    primeira.Prepare();
    TQuery segunda;
    segunda.DatabaseName = "Data_Base_Outra";
    segunda.SQL.Add("SELECT count(*) AS n FROM public.q_item WHERE id >= :limite");
    segunda.ParamByName("limite").AsFloat(2);
    segunda.Prepare();
    // Opened only after both are prepared: of ids 1 to 5, two are <= 2 and four are >= 2, so a
    // statement run in place of the other would show in the counts.
    primeira.Open();
    segunda.Open();
    EXPECT_EQ(primeira.FieldByName("n").AsInteger(), 2);
    EXPECT_EQ(segunda.FieldByName("n").AsInteger(), 4);
    segunda.Close();
    // Lets go of the borrowed connection, which the fixture's own database goes on using.
    outra.SetHandle(nullptr);
}

TEST_F(QueryTest, BlobAndBooleanRoundTrip) {
    // The length of 6 keeps the zero byte from ending the string; the quote and backslash are
    // bytes that would need escaping in SQL text.
    std::string bytes("\x00\x01\xff'\\x", 6);
    TQuery ins;
    ins.SQL.Add("INSERT INTO public.q_item (id, ativo, foto) VALUES (1, :ativo, :foto)");
    ins.ParamByName("ativo").AsBoolean(true);
    ins.ParamByName("foto").AsBlob(bytes);
    ins.ExecSQL();
    TQuery q;
    q.SQL.Add("SELECT ativo, foto FROM public.q_item");
    q.Open();
    EXPECT_EQ(q.FieldByName("ativo").DataType(), FieldType::Boolean);
    EXPECT_TRUE(q.FieldByName("ativo").AsBoolean());
    EXPECT_EQ(q.FieldByName("foto").DataType(), FieldType::Blob);
    EXPECT_EQ(q.FieldByName("foto").AsBlob(), bytes);
}

TEST_F(QueryTest, ServerErrorCarriesSqlStateMessageAndDetail) {
    exec("INSERT INTO public.q_item (id) VALUES (1)");
    TQuery q;
    q.SQL.Add("INSERT INTO public.q_item (id) VALUES (1)");
    try {
        q.ExecSQL();
        FAIL();
    } catch (const EDBEngineError& e) {
        // 23505 is the SQLSTATE for a unique violation. The message and the detail line are kept
        // apart, so what() does not include the key.
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_EQ(std::string(e.what()), "duplicate key value violates unique constraint \"q_item_pkey\"");
        EXPECT_EQ(e.Detail(), "Key (id)=(1) already exists.");
    }
    // Raises whatever text it is given under a custom SQLSTATE, so the test controls both the code
    // and the message.
    exec("CREATE OR REPLACE FUNCTION public.q_falha(m text) RETURNS void LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION USING ERRCODE = 'Z0001', MESSAGE = m; END $$");
    q.SQL.SetText("SELECT public.q_falha(:m)");
    q.ParamByName("m").AsString("Pedido sem itens");
    try {
        q.Open();
        FAIL();
    } catch (const EDBEngineError& e) {
        // SQLSTATE Z0001 is reported as the Oracle-style number -20001, and the message arrives
        // without additions.
        EXPECT_EQ(e.OracleCode(), -20001);
        EXPECT_EQ(e.Message(), "Pedido sem itens");
    }
}

TEST_F(QueryTest, DetailQueryFollowsItsMasterRecord) {
    exec("INSERT INTO public.q_item (id, nome) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    TQuery master;
    master.SQL.Add("SELECT id, nome FROM public.q_item ORDER BY id");
    TDataSource ds(&master);
    TQuery detail;
    // ID is never set on the detail, so its value comes from the master's current record, matched
    // to the field id without regard to case.
    detail.SQL.Add("SELECT :ID::int * 10 AS dez, :fixo::text AS fixo");
    detail.SetDataSource(&ds);
    detail.ParamByName("fixo").AsString("x");  // bound: not taken from the master
    master.Open();
    // Opened after the master, which by then stands on id 1 and supplies the 10.
    detail.Open();
    EXPECT_EQ(detail.FieldByName("dez").AsInteger(), 10);
    // Moving the master is enough to run the detail again with id 2; nothing reopens it here.
    master.Next();
    EXPECT_EQ(detail.FieldByName("dez").AsInteger(), 20);
    EXPECT_EQ(detail.FieldByName("fixo").AsString(), "x");
    master.DisableControls();  // no refresh while the master's controls are off
    master.Next();
    EXPECT_EQ(detail.FieldByName("dez").AsInteger(), 20);
    // The detail catches up with the record the master stands on now, id 3, and so goes from 20 to
    // 30.
    master.EnableControls();
    EXPECT_EQ(detail.FieldByName("dez").AsInteger(), 30);
}
