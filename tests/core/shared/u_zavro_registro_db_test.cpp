// The record-changed test and marker replacement in a query's SQL.
#include <gtest/gtest.h>

#include "core/shared/u_zavro.hpp"
#include "helpers_fixture.hpp"

using namespace U_ZAVRO;

// Runs the record-changed test against queries in different states, then edits a query's SQL
// through its markers. open gives a fresh query one row with a number, a text and two nulls, plus
// a calculated field; a table of cases then leaves that row in browse, edit or insert state and
// compares the answer. Nothing is posted, so the cases do not affect one another.
class UZavroRegistro : public HelpersDbTest {
protected:
    void open(data::TQuery& q) {
        q.SQL.Add("SELECT 1::numeric AS A, 'x'::varchar AS B, NULL::varchar AS C, NULL::bytea AS D FROM dual");
        q.AddField("A", data::FieldType::Float);
        q.AddField("B", data::FieldType::String);
        q.AddField("C", data::FieldType::String);
        q.AddField("D", data::FieldType::Blob);
        q.AddField("DOBRO", data::FieldType::Float, data::FieldKind::Calculated);
        // DOBRO follows A, giving 2 for the row's 1, and is not in the SELECT, so it has no stored
        // value of its own.
        q.OnCalcFields = [](data::TDataSet& d) { d.FieldByName("DOBRO").AsFloat(d.FieldByName("A").AsFloat() * 2); };
        q.Open();
    }
};

TEST_F(UZavroRegistro, RegistroAlteradoLooksAtTheStateAndTheFields) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    data::TQuery q;
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.SQL.Add("SELECT 1 AS A FROM dual WHERE false");
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // no record
    q.Append();
    q.FieldByName("A").AsFloat(5);
    EXPECT_TRUE(RegistroAlterado(&q));  // a new record in an empty result is a record

    // An edit counts when a value differs from the one read, not when it was merely written: B
    // from "x" to "x" is false, A from 1 to 2 is true.
    struct Case {
        const char* caso;
        std::function<void(data::TQuery&)> muda;
        bool esperado;
    };
    const Case cases[] = {
        {"browse", [](data::TQuery&) {}, false},
        {"edit, untouched", [](data::TQuery& d) { d.Edit(); }, false},
        {"edit, same value written", [](data::TQuery& d) { d.Edit(); d.FieldByName("B").AsString("x"); }, false},
        {"edit, value changed", [](data::TQuery& d) { d.Edit(); d.FieldByName("A").AsFloat(2); }, true},
        {"edit, null to empty text counts as unchanged",
         [](data::TQuery& d) { d.Edit(); d.FieldByName("C").Value(rtl::Variant("")); }, false},
        {"edit, null to text", [](data::TQuery& d) { d.Edit(); d.FieldByName("C").AsString("y"); }, true},
        {"edit, blob written", [](data::TQuery& d) { d.Edit(); d.FieldByName("D").AsBlob("\x01"); }, true},
        {"edit, a calculated field does not count", [](data::TQuery& d) { d.Edit(); }, false},
        {"insert, nothing filled", [](data::TQuery& d) { d.Append(); }, false},
        {"insert, one value", [](data::TQuery& d) { d.Append(); d.FieldByName("B").AsString("z"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        data::TQuery d;
        open(d);
        c.muda(d);
        EXPECT_EQ(RegistroAlterado(&d), c.esperado);
    }
}

TEST_F(UZavroRegistro, SubstituiTextoSQLReplacesLineByLineAndClosesTheQuery) {
    data::TQuery q;
    q.SQL.Add("SELECT nome FROM zavro_ven.entidade");
    q.SQL.Add("WHERE /*FILTRO*/ true");
    q.SQL.Add("ORDER BY /*ORDEM");
    q.SQL.Add("*/ 1");
    // Both markers are SQL comments, so the text is valid before any replacement and runs as WHERE
    // true ORDER BY 1.
    q.Open();
    SubstituiTextoSQL(q, "/*FILTRO*/", "ativa = :ATIVA AND");
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.SQL[1], "WHERE ativa = :ATIVA AND true");
    // The parameter appears only in the inserted text, so the parameter list must have followed
    // the new SQL.
    EXPECT_TRUE(q.HasParam("ATIVA"));
    // A marker split over two lines is not found.
    SubstituiTextoSQL(q, "/*ORDEM\r\n*/", "2");
    EXPECT_EQ(q.SQL[2], "ORDER BY /*ORDEM");
    // An absent marker leaves the text as it was.
    const std::string antes = q.SQL.Text();
    SubstituiTextoSQL(q, "#NADA#", "x");
    EXPECT_EQ(q.SQL.Text(), antes);
}
