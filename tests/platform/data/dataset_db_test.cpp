// Datasets over real rows: navigation, bookmarks, locate, filters, states,
// events and cached updates.
#include <gtest/gtest.h>

#include "data_fixture.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/update_sql.hpp"

using namespace data;

// Offers a query over four known orders and the statements that write its changes back. q and upd
// work on the kit's connection, while server_rows() reads through the other session, so comparing
// them tells what is only in the dataset's buffer from what has been committed. Tests choose
// cached updates or live writing before they edit.
class DataSetTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        exec("CREATE TABLE IF NOT EXISTS public.ds_pedido (seq numeric(10) primary key, cliente varchar(40), "
             "valor numeric(15,2), impresso numeric(1))");
        exec("TRUNCATE public.ds_pedido");
        exec("INSERT INTO public.ds_pedido VALUES (1,'Ana',10,0),(2,'Bruno',20.5,1),(3,'ana maria',30,0),"
             "(4,'Carla',NULL,1)");
        q.Name = "MainTable";
        // dobro is computed by the server and appears in none of the three write statements, so a
        // value given to it stays in the buffer. The fixed order lets tests rely on record
        // numbers.
        q.SQL.Add("SELECT seq, cliente, valor, impresso, valor * 2 AS dobro FROM public.ds_pedido ORDER BY seq");
        upd.InsertSQL.SetText("INSERT INTO public.ds_pedido (seq, cliente, valor, impresso) "
                              "VALUES (:SEQ, :CLIENTE, :VALOR, :IMPRESSO)");
        // The row is found by the key as it was read, so the key itself can be changed in the same
        // update.
        upd.ModifySQL.SetText("UPDATE public.ds_pedido SET cliente = :CLIENTE, valor = :VALOR, "
                              "seq = :SEQ WHERE seq = :OLD_SEQ");
        upd.DeleteSQL.SetText("DELETE FROM public.ds_pedido WHERE seq = :OLD_SEQ");
        q.UpdateObject = &upd;
    }
    std::vector<std::string> server_rows() {
        // Joining a null with || gives null for the whole line, so null columns are written as a
        // dash.
        return column("SELECT seq || ':' || coalesce(cliente, '-') || ':' || coalesce(valor::text, '-') FROM public.ds_pedido ORDER BY seq");
    }
    TQuery q;
    TUpdateSQL upd;
};

TEST_F(DataSetTest, NavigationCountsAndEdges) {
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    int seen = 0;
    // Reaching the last record does not set Eof; the Next that finds nothing after it does. The
    // cursor then still stands on record 4.
    while (!q.Eof()) { ++seen; q.Next(); }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(q.RecNo(), 4);
    q.Prior();
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 3);
    // MoveBy returns the distance really moved: from record 3 only two steps back are possible.
    EXPECT_EQ(q.MoveBy(-10), -2);
    EXPECT_TRUE(q.Bof());
    q.Last();
    // Last sets Eof at once, unlike arriving at the same record by Next.
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("SEQ").AsInteger(), 4);
    q.Close();
    // The added line follows ORDER BY and gives an empty result, where Bof and Eof are both true.
    q.SQL.Add("LIMIT 0");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof() && q.Bof());
}

TEST_F(DataSetTest, BookmarkSurvivesCloseAndReopenWhileTheRowExists) {
    q.Open();
    q.Locate("seq", rtl::Variant(3));
    TBookmark mark = q.GetBookmark();
    // The bookmark must recognise the row itself, not its contents, so another column is changed
    // behind the dataset's back.
    exec("UPDATE public.ds_pedido SET valor = 99 WHERE seq = 3");  // changed, still there
    q.Close();
    q.Open();
    ASSERT_TRUE(q.BookmarkValid(mark));
    q.GotoBookmark(mark);
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("valor").AsFloat(), 99);
    // rows inserted before it in the same open do not lose it either
    q.SetCachedUpdates(true);
    q.First();
    // The new record goes in front and moves seq 3 from position 3 to 4, so a bookmark that held
    // only a record number would now land on seq 2.
    q.Insert();
    q.FieldByName("seq").AsFloat(0);
    q.Post();
    q.First();
    q.GotoBookmark(mark);
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 3);
    // The pending insert is discarded before caching is switched off.
    q.CancelUpdates();
    q.SetCachedUpdates(false);
    exec("DELETE FROM public.ds_pedido WHERE seq = 3");
    // The row was deleted by another session, which the dataset learns only by reading again.
    q.Refresh();
    EXPECT_FALSE(q.BookmarkValid(mark));
    EXPECT_THROW(q.GotoBookmark(mark), EDatabaseError);
}

TEST_F(DataSetTest, LocateAndLookup) {
    q.Open();
    EXPECT_TRUE(q.Locate("CLIENTE", rtl::Variant("ANA"), loCaseInsensitive));
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 1);
    // With loPartialKey the value need only begin the field: "ana m" finds "ana maria". Without
    // it, the same search fails.
    EXPECT_TRUE(q.Locate("cliente", rtl::Variant("ana m"), loPartialKey));
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 3);
    EXPECT_FALSE(q.Locate("cliente", rtl::Variant("ana m"), 0));
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 3);  // did not move
    // Fields are separated by semicolons and matched to the values by position. A null value
    // matches a null field, so Bruno, with the same impresso but a value of 20.5, is passed over.
    EXPECT_TRUE(q.Locate("impresso;valor", {rtl::Variant(1), rtl::Variant::Null()}));
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 4);
    EXPECT_EQ(rtl::VarToStr(q.Lookup("seq", rtl::Variant(2.0), "cliente")), "Bruno");
    // A lookup that finds nothing returns null instead of throwing.
    EXPECT_TRUE(q.Lookup("seq", rtl::Variant(9), "cliente").is_null());
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 4);  // Lookup does not move
}

TEST_F(DataSetTest, FilterExpressionAndOnFilterRecord) {
    q.Open();
    // Setting the expression does not filter yet; SetFiltered turns it on. Once on, a changed
    // expression takes effect immediately.
    q.SetFilter("IMPRESSO = 0");
    q.SetFiltered(true);
    EXPECT_EQ(q.RecordCount(), 2);
    q.SetFilter(q.Filter() + " AND VALOR > 15");
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 3);
    // A trailing asterisk matches any ending, so with case ignored both "Ana" and "ana maria"
    // pass.
    q.SetFilter("cliente = 'ANA*'");
    q.FilterOptions = loCaseInsensitive;
    q.SetFiltered(false);
    // FilterOptions is assigned directly, so switching the filter off and on makes the dataset
    // evaluate its rows again with the new option.
    q.SetFiltered(true);
    EXPECT_EQ(q.RecordCount(), 2);
    q.SetFilter("");
    // The handler decides alone now that the expression is empty. Filtering is still on, so it
    // applies at once and keeps only the row whose valor is null.
    q.SetOnFilterRecord([](TDataSet& ds, bool& accept) { accept = ds.FieldByName("valor").IsNull(); });
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("seq").AsInteger(), 4);
    // A malformed expression is refused when it is set, not later while rows are being read.
    EXPECT_THROW(q.SetFilter("IMPRESSO = = 1"), EDatabaseError);
}

// Records dataset events by name in the order they fire, and can make BeforePost abort. The
// handlers capture this, so the object has to stay in place while events can reach it.
class EventLog {
public:
    void wire(TDataSet& ds) {
        // Builds one handler per event; the name is captured by value because the handler outlives
        // this call.
        auto rec = [this](const char* name) { return [this, name](TDataSet&) { log += std::string(name) + " "; }; };
        ds.BeforeInsert = rec("BeforeInsert");
        ds.AfterInsert = rec("AfterInsert");
        ds.OnNewRecord = rec("OnNewRecord");
        ds.BeforeEdit = rec("BeforeEdit");
        ds.AfterEdit = rec("AfterEdit");
        ds.AfterPost = rec("AfterPost");
        ds.BeforeCancel = rec("BeforeCancel");
        ds.AfterCancel = rec("AfterCancel");
        ds.BeforeDelete = rec("BeforeDelete");
        ds.AfterDelete = rec("AfterDelete");
        ds.BeforeScroll = rec("BeforeScroll");
        ds.AfterScroll = rec("AfterScroll");
        ds.BeforePost = [this](TDataSet& d) {
            // Logged before the abort, so that a refused post still shows that its event fired.
            log += "BeforePost ";
            if (abort_post) rtl::Abort();
            (void)d;
        };
    }
    // Emptying the log on each read means a check sees only the events since the previous one.
    std::string take() { std::string s = log; log.clear(); return s; }
    std::string log;
    bool abort_post = false;
};

TEST_F(DataSetTest, EventOrderOfInsertEditPostCancelDelete) {
    q.SetCachedUpdates(true);
    q.Open();
    // Wired after Open, so the events of opening do not mix with those under test.
    EventLog ev;
    ev.wire(q);
    EXPECT_EQ(q.BeforeInsert != nullptr, true);

    // Append also moves the cursor, so the scroll events are nested in the insert events.
    // OnNewRecord comes before AfterInsert, which therefore sees any defaults it has set.
    q.Append();
    EXPECT_EQ(ev.take(), "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll ");
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q.FieldByName("seq").AsFloat(10);
    q.FieldByName("cliente").AsString("Novo");
    q.Post();
    EXPECT_EQ(ev.take(), "BeforePost AfterPost ");

    q.Edit();
    q.Edit();  // already editing: nothing happens
    EXPECT_EQ(ev.take(), "BeforeEdit AfterEdit ");
    q.FieldByName("cliente").AsString("Mudado");
    ev.abort_post = true;
    // The abort leaves Post as an exception, and AfterPost does not fire.
    EXPECT_THROW(q.Post(), rtl::EAbort);
    EXPECT_EQ(ev.take(), "BeforePost ");
    EXPECT_EQ(q.State(), DataSetState::Edit);  // still editing, value kept
    EXPECT_EQ(q.FieldByName("cliente").AsString(), "Mudado");
    // Cancel goes back to the last posted value, "Novo", not to the state before the record was
    // appended.
    q.Cancel();
    EXPECT_EQ(ev.take(), "BeforeCancel AfterCancel ");
    EXPECT_EQ(q.FieldByName("cliente").AsString(), "Novo");

    q.First();
    // First fires scroll events of its own; they are thrown away so the next check covers only
    // Delete.
    ev.take();
    q.Delete();
    EXPECT_EQ(ev.take(), "BeforeDelete BeforeScroll AfterDelete AfterScroll ");
    // Four rows from the server plus the appended one, less the one deleted.
    EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(DataSetTest, AbortInBeforeInsertLeavesTheDataSetBrowsing) {
    q.Open();
    q.BeforeInsert = [](TDataSet&) { rtl::Abort(); };
    // The abort comes before any record is added or the state changes, so there is nothing to
    // cancel afterwards.
    EXPECT_THROW(q.Insert(), rtl::EAbort);
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(DataSetTest, CachedUpdatesApplyCommitAndCancel) {
    q.SetCachedUpdates(true);
    q.Open();
    q.Locate("seq", rtl::Variant(2));
    q.Edit();
    q.FieldByName("cliente").AsString("Bruno Alterado");
    q.FieldByName("dobro").AsFloat(-1);  // computed column: writable in the buffer
    q.Post();
    // After the post the field still knows the value read from the server, which is also what
    // parameters with the OLD_ prefix need.
    EXPECT_EQ(q.FieldByName("cliente").OldValue().as_string(), "Bruno");
    q.Locate("seq", rtl::Variant(4));
    q.Delete();
    q.Append();
    q.FieldByName("seq").AsFloat(5);
    q.FieldByName("cliente").AsString("Eva");
    q.FieldByName("valor").AsFloat(1.5);
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(server_rows().size(), 4u);  // nothing written yet

    db_->StartTransaction();
    // Three steps in a fixed order: ApplyUpdates sends the changes, Commit makes them permanent,
    // and only then does CommitUpdates forget them. Clearing the cache sooner would leave nothing
    // to send again if the commit failed.
    q.ApplyUpdates();
    db_->Commit();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(server_rows(), (std::vector<std::string>{"1:Ana:10.00", "2:Bruno Alterado:20.50",
                                                       "3:ana maria:30.00", "5:Eva:1.50"}));

    // cancel: deleted rows come back, inserted go, changed get old values
    q.First();
    q.Delete();
    // After the delete the cursor stands on the next record, seq 2, and that is the one edited.
    q.Edit();
    q.FieldByName("cliente").AsString("X");
    q.Post();
    q.Append();
    q.FieldByName("seq").AsFloat(6);
    q.Post();
    // One deleted and one added leave the count at 4, the same as after the cancel, so the
    // searches below are what prove the cancel worked.
    EXPECT_EQ(q.RecordCount(), 4);
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_TRUE(q.Locate("seq", rtl::Variant(1)));
    EXPECT_TRUE(q.Locate("seq", rtl::Variant(2)));
    // CommitUpdates made the applied values the new baseline, so the cancel returns to "Bruno
    // Alterado" and not to "Bruno".
    EXPECT_EQ(q.FieldByName("cliente").AsString(), "Bruno Alterado");
    EXPECT_FALSE(q.Locate("seq", rtl::Variant(6)));
}

TEST_F(DataSetTest, FailedApplyKeepsTheCacheWhole) {
    q.SetCachedUpdates(true);
    q.Open();
    q.Edit();
    q.FieldByName("cliente").AsString("Primeiro");
    q.Post();
    q.Append();
    q.FieldByName("seq").AsFloat(2);  // duplicate key: the insert fails
    q.Post();
    db_->StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), EDBEngineError);
    // The rollback also takes back whatever had been sent before the insert failed, so the server
    // keeps "Ana" while the cache still holds both changes.
    db_->Rollback();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(server_rows()[0], "1:Ana:10.00");
    // mended and applied again, everything goes
    q.Last();
    // The appended record is still pending as an insert. Editing it corrects the key that insert
    // will use and does not turn it into an update.
    q.Edit();
    q.FieldByName("seq").AsFloat(7);
    q.Post();
    db_->StartTransaction();
    q.ApplyUpdates();
    db_->Commit();
    q.CommitUpdates();
    EXPECT_EQ(server_rows()[0], "1:Primeiro:10.00");
    EXPECT_EQ(server_rows().back(), "7:-:-");
}

TEST_F(DataSetTest, CommentOnlyUpdateStatementNeverReachesTheServer) {
    // A block comment and a line comment with no statement between them: the delete stays in the
    // buffer and the server is not asked to do anything.
    upd.DeleteSQL.SetText("/* exclusão feita pelo servidor */\r\n-- nada aqui");
    q.SetCachedUpdates(true);
    q.Open();
    q.Delete();
    long long before = upd.ExecutedCount();
    q.ApplyUpdates();  // an empty statement sent to the server would fail
    q.CommitUpdates();
    EXPECT_EQ(upd.ExecutedCount(), before);
    // The row is gone from the dataset but still on the server, since this DeleteSQL leaves the
    // deletion to others.
    EXPECT_EQ(server_rows().size(), 4u);
}

TEST_F(DataSetTest, LiveQueryWritesThroughItsUpdateObjectAtPost) {
    std::string seen_in_handler;
    q.BeforePost = [&](TDataSet& ds) {
        // handlers run their own queries on the same connection
        TQuery check;
        check.SQL.Add("SELECT count(*) AS n FROM public.ds_pedido WHERE seq = :seq");
        check.ParamByName("seq").AsFloat(ds.FieldByName("seq").AsFloat());
        check.Open();
        // The handler runs before the update is sent, and its query must not disturb the record
        // being posted.
        seen_in_handler = check.FieldByName("n").AsString();
    };
    q.Open();
    q.Edit();
    q.FieldByName("valor").AsString("12,75");  // pt-BR text into a number field
    q.Post();
    EXPECT_EQ(server_rows()[0], "1:Ana:12.75");
    EXPECT_EQ(seen_in_handler, "1");
    // Without cached updates Delete runs DeleteSQL at once, leaving three rows on the server.
    q.Delete();
    EXPECT_EQ(server_rows().size(), 3u);
}

TEST_F(DataSetTest, FieldEventsAndFormats) {
    // Fields declared before Open are kept by the dataset, and the reference stays good across
    // reopening, so handlers and formats need setting only once.
    TField& valor = q.AddField("VALOR", FieldType::Float);
    q.AddField("SEQ", FieldType::Float);
    q.AddField("CLIENTE", FieldType::String);
    TField& total = q.AddField("TOTAL", FieldType::Float, FieldKind::Calculated);
    valor.DisplayFormat = ",0.00";
    valor.DisplayLabel("Valor (R$)");
    std::string changes;
    // Throwing from OnValidate refuses the value: the field returns to what it held before and
    // OnChange does not fire.
    valor.OnValidate = [](TField& f) {
        if (f.AsFloat() < 0) throw rtl::Exception("Valor negativo");
    };
    valor.OnChange = [&](TField& f) { changes += f.AsString() + ";"; };
    q.OnCalcFields = [](TDataSet& ds) {
        // For seq 1 this is 10 * 1000 + 1 = 10001, so each part of the result shows which field it
        // came from.
        ds.FieldByName("TOTAL").AsFloat(ds.FieldByName("VALOR").AsFloat() * 1000 + ds.FieldByName("SEQ").AsFloat());
    };
    q.Open();
    // The five selected columns and the calculated TOTAL, which the query does not return.
    EXPECT_EQ(q.FieldCount(), 6);  // declared ones first, then the rest
    // Declared as "VALOR", the field reports the name in the column's own case once open.
    EXPECT_EQ(q.Fields(0).FieldName(), "valor");
    EXPECT_EQ(&q.FieldByName("valor"), &valor);
    EXPECT_EQ(valor.DisplayLabel(), "Valor (R$)");
    EXPECT_EQ(total.AsFloat(), 10001);
    q.Locate("seq", rtl::Variant(3));
    EXPECT_EQ(total.AsFloat(), 30003);
    q.Edit();
    EXPECT_THROW(valor.AsFloat(-1), rtl::Exception);
    EXPECT_EQ(valor.AsFloat(), 30);  // rejected value rolled back
    valor.AsFloat(1234567.891);
    // The comma in the format asks for grouping and 0.00 for two decimals; the separators shown
    // are the Brazilian ones.
    EXPECT_EQ(valor.DisplayText(), "1.234.567,89");
    EXPECT_EQ(total.AsFloat(), 1234567891 + 3);  // recalculated while editing
    // A single entry: the refused -1 left none, and recalculating TOTAL does not touch this
    // handler.
    EXPECT_EQ(changes, "1234567,891;");
    // Text takes what a user would type, with a point for thousands and a comma for decimals,
    // giving 2500.5.
    valor.Text("2.500,5");
    EXPECT_DOUBLE_EQ(valor.AsFloat(), 2500.5);
    q.Cancel();
    q.Close();
    q.Open();  // declared fields and handlers survive reopen
    EXPECT_EQ(&q.FieldByName("valor"), &valor);
    EXPECT_EQ(total.AsFloat(), 10001);
}

// Stands in for a visual control and logs each notice from its data source. The number after
// "state" is the new dataset state: in these tests 1 after opening or posting and 2 while editing.
class RecordingLink : public DataLink {
public:
    void StateChanged(TDataSource&, DataSetState, DataSetState now) override { log += "state" + std::to_string(int(now)) + " "; }
    void RecordChanged(TDataSource&) override { log += "record "; }
    void FieldChanged(TDataSource&, TField& f) override { log += "field:" + f.FieldName() + " "; }
    void DataSetChanged(TDataSource&) override { log += "data "; }
    void UpdateData(TDataSource&) override { log += "update "; }
    void SourceDestroyed() override { log += "gone "; }
    std::string log;
};

TEST_F(DataSetTest, DataSourceTellsItsLinksAndControlsCanBeDisabled) {
    RecordingLink link;  // outlives the source, which tells it when it goes
    TDataSource ds(&q);
    ds.AddLink(&link);
    q.SetCachedUpdates(true);
    q.Open();
    EXPECT_EQ(link.log, "state1 ");
    link.log.clear();
    q.Next();
    EXPECT_EQ(link.log, "record ");
    link.log.clear();
    EXPECT_TRUE(ds.Edit());
    q.FieldByName("cliente").AsString("Z");
    q.Post();
    // "update" comes before the state changes, while a control can still hand over text it has not
    // yet stored. The closing "data" tells links to read everything again.
    EXPECT_EQ(link.log, "state2 field:cliente update state1 data ");
    link.log.clear();
    q.DisableControls();
    q.Next();
    q.Next();
    EXPECT_EQ(link.log, "");
    // Both moves made while disabled are summed up in one notice, so links redraw once instead of
    // following each step.
    q.EnableControls();
    EXPECT_EQ(link.log, "data ");
}

TEST_F(DataSetTest, ADestroyedSourceTellsItsLinksEvenWhileDisabled) {
    RecordingLink link;
    {
        // The inner block ends the source while the link and the dataset are both still alive.
        TDataSource ds(&q);
        ds.AddLink(&link);
        ds.Enabled = false;
    }
    EXPECT_EQ(link.log, "gone ");
    q.Open();  // the dataset no longer knows the source
    EXPECT_EQ(link.log, "gone ");
}

TEST_F(DataSetTest, InsertGoesBeforeTheCurrentRecordAndAppendAtTheEnd) {
    q.SetCachedUpdates(true);
    q.Open();
    q.SetRecNo(2);
    // The new record takes position 2 and the former second one moves to 3.
    q.Insert();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_FALSE(q.Bof() || q.Eof());
    q.FieldByName("seq").AsFloat(9);
    q.Post();
    EXPECT_EQ(q.ValueAt(2, q.FieldByName("seq")).as_int(), 9);
    EXPECT_EQ(q.ValueAt(3, q.FieldByName("seq")).as_int(), 2);
    q.Append();
    // Five records and the unposted one make 6; Cancel drops it again.
    EXPECT_EQ(q.RecNo(), 6);
    EXPECT_TRUE(q.Eof());
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 5);
}

// Reading other records leaves the cursor and fires nothing; the record in
// edit reads from its buffer and the filter decides what the numbers count.
TEST_F(DataSetTest, ValueAtReadsAnyRecordWithoutMovingTheCursor) {
    TField& dobro_calc = q.AddField("DOBRO_CALC", FieldType::Float, FieldKind::Calculated);
    q.OnCalcFields = [](TDataSet& ds) { ds.FieldByName("DOBRO_CALC").AsFloat(ds.FieldByName("VALOR").AsFloat() * 2); };
    EXPECT_THROW(q.ValueAt(1, dobro_calc), EDatabaseError);  // closed
    q.Open();
    q.SetRecNo(2);
    int scrolls = 0;
    // Set after SetRecNo, so that move is not counted. One handler serves both events, and any
    // cursor movement from here on would show in scrolls.
    q.BeforeScroll = q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    TField& cliente = q.FieldByName("cliente");
    std::vector<std::string> names;
    for (int r = 1; r <= q.RecordCount(); ++r) names.push_back(rtl::VarToStr(q.ValueAt(r, cliente)));
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bruno", "ana maria", "Carla"}));
    // Carla's valor is null on the server and is read as a clear value, not as zero.
    EXPECT_TRUE(q.ValueAt(4, q.FieldByName("valor")).is_clear());
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(scrolls, 0);

    // Record 2 is current, so its calculated field is available: 20.5 * 2 = 41.
    EXPECT_DOUBLE_EQ(q.ValueAt(2, dobro_calc).as_float(), 41);
    EXPECT_THROW(q.ValueAt(1, dobro_calc), EDatabaseError) << "computed for the current record only";
    // Record numbers run from 1 to RecordCount; anything outside throws.
    EXPECT_THROW(q.ValueAt(0, cliente), EDatabaseError);
    EXPECT_THROW(q.ValueAt(5, cliente), EDatabaseError);

    q.Edit();
    cliente.AsString("Mudado");
    // The change has not been posted, so it can only come from the edit buffer.
    EXPECT_EQ(rtl::VarToStr(q.ValueAt(2, cliente)), "Mudado");
    EXPECT_EQ(rtl::VarToStr(q.ValueAt(1, cliente)), "Ana");
    q.Cancel();

    q.SetFilter("IMPRESSO = 1");
    q.SetFiltered(true);
    // With the filter on, seq 2 and 4 are numbered 1 and 2, and number 3 is out of range although
    // the query returned four rows.
    EXPECT_EQ(q.ValueAt(1, q.FieldByName("seq")).as_int(), 2);
    EXPECT_EQ(q.ValueAt(2, q.FieldByName("seq")).as_int(), 4);
    EXPECT_THROW(q.ValueAt(3, cliente), EDatabaseError);
}
