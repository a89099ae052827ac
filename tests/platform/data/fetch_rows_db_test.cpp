// Opens that return once the first rows arrived (FirstFetchRows): the rest
// come as the dataset is read, and the connection is never left busy for
// another statement.
#include <gtest/gtest.h>

#include <functional>

#include "data_fixture.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/errors.hpp"

using namespace data;

class FetchRowsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        q.SQL.Add("SELECT g AS n, 'linha ' || g AS texto FROM generate_series(1, 1000) g ORDER BY g");
        q.FirstFetchRows = 10;
    }
    long long sum_by_walking() {
        long long sum = 0;
        for (q.First(); !q.Eof(); q.Next()) sum += q.FieldByName("n").AsInteger();
        return sum;
    }
    TQuery q;
};

TEST_F(FetchRowsTest, OpenReturnsWithTheFirstRowsAndReadingGoesOnToTheLast) {
    q.Open();
    EXPECT_EQ(q.RecordCount(), 10);
    EXPECT_FALSE(q.AllRowsFetched());
    EXPECT_EQ(sum_by_walking(), 500500);
    EXPECT_EQ(q.RecordCount(), 1000);
    EXPECT_TRUE(q.AllRowsFetched());
    EXPECT_EQ(q.FieldByName("texto").AsString(), "linha 1000");
}

// What needs a row not there yet reads up to it (or to the end), and a
// control on the dataset hears of the rows as they come.
TEST_F(FetchRowsTest, WhatNeedsLaterRowsReadsThem) {
    struct Case {
        const char* what;
        std::function<void()> run;
        int at_least;  // rows arrived afterwards
        int recno;
    };
    const std::vector<Case> cases = {
        {"moving past the rows there are", [&] { q.MoveBy(25); }, 26, 26},
        {"a record number further on", [&] { q.SetRecNo(300); }, 300, 300},
        {"more rows asked for", [&] { q.FetchMore(100); }, 110, 1},
        {"the last record", [&] { q.Last(); }, 1000, 1000},
        {"a locate", [&] { EXPECT_TRUE(q.Locate("n", rtl::Variant(777))); }, 1000, 777},
        {"a lookup", [&] { EXPECT_EQ(rtl::VarToStr(q.Lookup("n", rtl::Variant(999), "texto")), "linha 999"); }, 1000, 1},
        {"an append", [&] { q.Append(); q.Cancel(); }, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q.Close();
        q.Open();
        c.run();
        EXPECT_GE(q.RecordCount(), c.at_least);
        EXPECT_EQ(q.RecNo(), c.recno);
    }

    struct Counting : DataLink {
        void RowsChanged(TDataSource&, const RowsChange& change) override {
            if (change.kind == RowsChange::Kind::Appended) appended += change.count;
        }
        int appended = 0;
    } link;
    TDataSource source(&q);
    source.AddLink(&link);
    q.Close();
    q.Open();
    q.Last();
    EXPECT_EQ(link.appended, 990);
}

// Another statement on the database reads the rest first; a failure among
// the late rows reaches the dataset, not the other statement.
TEST_F(FetchRowsTest, AnotherStatementReadsTheRestFirst) {
    q.Open();
    EXPECT_EQ(scalar("SELECT 'outra consulta'"), "outra consulta");
    EXPECT_TRUE(q.AllRowsFetched());
    EXPECT_EQ(q.RecordCount(), 1000);

    TQuery failing;
    failing.SQL.Add("SELECT 1000 / (500 - g) AS n FROM generate_series(1, 1000) g");
    failing.FirstFetchRows = 10;
    failing.Open();
    EXPECT_EQ(scalar("SELECT 'ainda funciona'"), "ainda funciona");
    try {
        failing.Last();
        FAIL() << "division by zero never reported";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.SqlState(), "22012");
    }
    EXPECT_TRUE(failing.AllRowsFetched());
    EXPECT_GE(failing.RecordCount(), 10);
}

// In a transaction the open is one round trip like any statement, a failure
// among its rows undoes only itself, and a dataset closed before its last
// row leaves the connection ready.
TEST_F(FetchRowsTest, InsideATransaction) {
    exec("CREATE TABLE IF NOT EXISTS public.fr_nota (id int primary key)");
    exec("TRUNCATE public.fr_nota");
    TQuery ins;
    ins.SQL.Add("INSERT INTO public.fr_nota VALUES (:id)");
    db_->StartTransaction();
    ins.ParamByName("id").AsInteger(1);
    ins.ExecSQL();

    const long long before = db_->RoundTrips();
    q.Open();
    EXPECT_EQ(db_->RoundTrips() - before, 1);
    q.Close();  // rows still coming

    TQuery failing;
    failing.SQL.Add("SELECT 1000 / (500 - g) AS n FROM generate_series(1, 1000) g");
    failing.FirstFetchRows = 10;
    failing.Open();
    EXPECT_THROW(failing.Last(), EDBEngineError);

    ins.ParamByName("id").AsInteger(2);
    ins.ExecSQL();
    db_->Commit();
    EXPECT_EQ(column("SELECT string_agg(id::text, ',' ORDER BY id) FROM public.fr_nota")[0], "1,2");
}

// Rows read one by one are held compactly: every value reads as a whole open
// reads it, nulls apart from empty texts, in rows short and long (past the
// two-byte ends of a row, and past the size of one chunk of storage), and
// values changed locally keep their own buffers.
TEST_F(FetchRowsTest, RowsReadOneByOneReadAsAWholeOpenReadsThem) {
    const char* sql =
        "SELECT g AS n, CASE WHEN g % 3 = 0 THEN NULL WHEN g % 3 = 1 THEN '' ELSE 'texto ' || g END AS texto, "
        "(g * 1.25)::numeric(12,2) AS valor, timestamp '2026-01-01 08:00:00' + g * interval '1 hour' AS quando, "
        "g % 2 = 0 AS par, CASE WHEN g = 1007 THEN repeat('y', 1500000) WHEN g % 500 = 7 THEN repeat('x', 400000 + g) END AS longo, "
        "CASE WHEN g % 4 = 0 THEN NULL ELSE g END AS talvez "
        "FROM generate_series(1, 3000) g ORDER BY g";
    TQuery whole, streamed;
    whole.SQL.Add(sql);
    streamed.SQL.Add(sql);
    streamed.FirstFetchRows = 7;
    whole.Open();
    streamed.Open();
    ASSERT_EQ(streamed.RecordCount(), 7);
    streamed.FetchAll();
    ASSERT_EQ(streamed.RecordCount(), whole.RecordCount());
    for (int recno = 1; recno <= whole.RecordCount(); ++recno) {
        whole.SetRecNo(recno);
        streamed.SetRecNo(recno);
        for (int f = 0; f < whole.FieldCount(); ++f) {
            const TField& a = whole.Fields(f);
            const TField& b = streamed.Fields(f);
            ASSERT_EQ(a.IsNull(), b.IsNull()) << recno << " " << a.FieldName();
            ASSERT_EQ(a.AsString(), b.AsString()) << recno << " " << a.FieldName();
            ASSERT_EQ(rtl::VarToStr(whole.ValueAt(recno, a)), rtl::VarToStr(streamed.ValueAt(recno, b)));
        }
    }
    streamed.SetRecNo(2);
    EXPECT_EQ(streamed.FieldByName("texto").AsString(), "texto 2");
    EXPECT_EQ(streamed.FieldByName("valor").AsFloat(), 2.5);
    streamed.SetRecNo(7);
    EXPECT_EQ(streamed.FieldByName("longo").AsString().size(), 400007u);
    streamed.SetRecNo(1007);
    EXPECT_EQ(streamed.FieldByName("longo").AsString().size(), 1500000u);
    EXPECT_EQ(streamed.FieldByName("n").AsInteger(), 1007);
    streamed.SetRecNo(7);
    streamed.Edit();
    streamed.FieldByName("texto").AsString("mudado");
    streamed.Post();
    EXPECT_EQ(streamed.FieldByName("texto").AsString(), "mudado");
    EXPECT_EQ(streamed.FieldByName("longo").AsString().size(), 400007u);
    streamed.SetRecNo(8);
    EXPECT_EQ(streamed.FieldByName("texto").AsString(), "texto 8");
}
