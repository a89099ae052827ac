// Views bound to real queries.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/form.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/exceptions.hpp"
#include "tests/platform/data/hosted_database.hpp"

namespace {

// Four orders in a hosted database, read by a query that reaches a banded view through a data
// source. Each test creates the binding itself, so that it can set handlers, fields or a detail
// level first.
class BoundOrderView : public datatest::HostedDatabaseTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up returns here, before the database is touched.
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        auto& pg = testsupport::database();
        pg.exec("CREATE TABLE IF NOT EXISTS public.grid_pedido (sequencial_pedido numeric(10) primary key, "
                "numero_pedido numeric(10), situacao_ped varchar(20), nome_cliente varchar(60), "
                "valor_total_grid numeric(15,2), data_entrega timestamp(0), seleciona numeric(1))");
        pg.exec("CREATE TABLE IF NOT EXISTS public.grid_item (sequencial_pedido numeric(10), "
                "codigo_produto varchar(10), quantidade numeric(15,3))");
        // The tables are created only if missing, so rows of an earlier test may still be there;
        // without this the inserts below would collide on the primary key.
        pg.exec("TRUNCATE public.grid_pedido, public.grid_item");
        // In query order these are records 0 to 3 of the view. Order 1003 has no total and 1004
        // has no delivery date, which the tests of sorting and calculated fields rely on.
        pg.exec("INSERT INTO public.grid_pedido VALUES "
                "(10, 1001, 'Pendente', 'Açougue Central', 1500.50, '2026-12-01', 0),"
                "(11, 1002, 'Incompleto', 'Mercado Boa Vista', 320, '2026-12-03', 0),"
                "(12, 1003, 'Pendente', 'Casa de Carnes Sul', NULL, '2026-12-02', 0),"
                "(13, 1004, 'Faturado', 'Açougue Central', 99.90, NULL, 0)");
        // Orders 11 and 13 have no items, so their detail level is empty.
        pg.exec("INSERT INTO public.grid_item VALUES (10, 'P-01', 5), (10, 'P-02', 2.5), (12, 'P-07', 1)");

        main.Name = "MainTable";
        main.SQL.Add("SELECT * FROM public.grid_pedido ORDER BY numero_pedido");
        // The statement stores only SELECIONA. Changes to other fields are posted in the dataset
        // but never reach the table. The OLD_ parameter carries the key as it was before the edit.
        upd.ModifySQL.SetText("UPDATE public.grid_pedido SET seleciona = :SELECIONA WHERE sequencial_pedido = "
                              ":OLD_SEQUENCIAL_PEDIDO");
        main.UpdateObject = &upd;
        source.SetDataSet(&main);

        // A column joins the band added last before it, so the order of these calls decides which
        // band holds which column.
        view.add_band("", 0, grid::BandFixed::Left);
        view.add_column("NUMERO_PEDIDO", "NUMERO_PEDIDO", "Nº Pedido").width = 70;
        view.add_band("Pedido");
        view.add_column("NOME_CLIENTE", "NOME_CLIENTE", "Nome").width = 200;
        view.add_column("VALOR_TOTAL_GRID", "VALOR_TOTAL_GRID", "Valor Total").display_format = ",0.00";
        view.add_column("DATA_ENTREGA", "DATA_ENTREGA", "Data Entrega").display_format = "dd/mm/yyyy";
        view.add_band("", 0, grid::BandFixed::Right);
        auto& mark = view.add_column("SELECIONA", "SELECIONA", "Imprime");
        mark.properties.kind = grid::EditorKind::CheckBox;
        // A toggle of this check box is posted at once instead of waiting for the row to be left.
        mark.properties.immediate_post = true;
        // Moves the right-fixed band to the front of the band list. Its column is still expected
        // last on screen, because the fixed side outranks the band's position.
        view.move_band(2, 0);
        view.key_field_names = "SEQUENCIAL_PEDIDO";
    }
    void TearDown() override {
        // The binding goes before the query is closed, so the close no longer drives the view. The
        // base comes last because the query still needs its database.
        binding.reset();
        main.Close();
        HostedDatabaseTest::TearDown();
    }
    // Asks the database rather than the dataset, so a value held only in memory cannot pass for a
    // stored one.
    std::vector<std::string> server(const std::string& sql) { return testsupport::database().column(sql); }

    data::TQuery main;
    data::TUpdateSQL upd;
    data::TDataSource source;
    grid::BandedTableView view{"view_Pedido"};
    // Declared last and so destroyed first, while the view and the source it refers to still
    // exist.
    std::unique_ptr<grid::DataSetBinding> binding;
};

TEST_F(BoundOrderView, BandedViewShowsTheQueryWithFixedBandsAndFollowsIt) {
    main.Open();
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    ASSERT_EQ(view.record_count(), 4);
    std::vector<std::string> captions;
    for (auto* c : view.visible_columns()) captions.push_back(c->caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Nº Pedido", "Nome", "Valor Total", "Data Entrega", "Imprime"}));
    // 1500.50 under the mask \",0.00\" comes out with a point for thousands and a comma for
    // decimals.
    EXPECT_EQ(view.display_text(0, *view.find_column("VALOR_TOTAL_GRID")), "1.500,50");
    EXPECT_EQ(view.display_text(0, *view.find_column("DATA_ENTREGA")), "01/12/2026");
    EXPECT_EQ(view.focused_record(), 0);

    // The dataset's cursor moves the focus, and the focus moves the cursor.
    main.Last();
    EXPECT_EQ(view.focused_record(), 3);
    ASSERT_TRUE(view.focus_row(1));
    EXPECT_EQ(main.FieldByName("NUMERO_PEDIDO").AsInteger(), 1002);

    // Sorting the view leaves the dataset's order alone.
    view.sort_by(*view.find_column("VALOR_TOTAL_GRID"), grid::SortOrder::Descending);
    // filtered_records lists record indexes in shown order, and value takes a record index, not a
    // row. The highest total is 1500.50, of order 1001.
    EXPECT_EQ(view.value(view.filtered_records().front(), "NUMERO_PEDIDO").as_int(), 1001);
    // RecNo counts from 1, so 2 is still record 1, the one focused before the sort.
    EXPECT_EQ(main.RecNo(), 2);

    // The same binding follows the dataset through a close and a new open; it does not have to be
    // made again.
    main.Close();
    EXPECT_EQ(view.record_count(), 0);
    main.Open();
    EXPECT_EQ(view.record_count(), 4);
}

TEST_F(BoundOrderView, ReadingTheRowsFiresNoScrollHandlerAndLeavesTheCursor) {
    int scrolls = 0;
    main.AfterScroll = [&](data::TDataSet&) { ++scrolls; };
    main.Open();
    main.SetRecNo(3);
    // Taken after the open and the move to record 3, which may fire the handler themselves; only
    // scrolls caused by the binding would count from here on.
    const int before = scrolls;
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    binding->reload();
    EXPECT_EQ(scrolls, before);
    EXPECT_EQ(main.RecNo(), 3);
    EXPECT_EQ(view.focused_record(), 2);
    ASSERT_TRUE(view.focus_row(0));
    EXPECT_EQ(scrolls, before + 1) << "a move of the user's scrolls";
}

TEST_F(BoundOrderView, CheckBoxPostsToTheServerAndOtherEditsWaitForTheRowToBeLeft) {
    main.Open();
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    // toggle_check takes a row and value takes a record, hence the conversion. Record 2 is order
    // 1003, whose mark goes from 0 to 1.
    ASSERT_TRUE(view.toggle_check(view.row_index_of_record(2), *view.find_column("SELECIONA")));
    EXPECT_EQ(main.State(), data::DataSetState::Browse);
    EXPECT_EQ(server("SELECT seleciona FROM public.grid_pedido WHERE numero_pedido = 1003"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(view.value(2, "SELECIONA").as_int(), 1);

    ASSERT_TRUE(view.edit_cell(0, *view.find_column("NOME_CLIENTE"), "Açougue Central Ltda"));
    EXPECT_EQ(main.State(), data::DataSetState::Edit);
    EXPECT_EQ(main.FieldByName("NOME_CLIENTE").AsString(), "Açougue Central Ltda");
    ASSERT_TRUE(view.focus_row(1));  // leaving the row posts it
    EXPECT_EQ(main.State(), data::DataSetState::Browse);
    // Checked in the view and not on the server, since the update statement does not write the
    // name.
    EXPECT_EQ(view.value(0, "NOME_CLIENTE").as_string(), "Açougue Central Ltda");
}

TEST_F(BoundOrderView, RefusedPostKeepsTheFocusOnTheRecord) {
    // The abort leaves the post as an exception; focus_row turns it into a false result, so the
    // caller sees a refused move and not a throw.
    main.BeforePost = [](data::TDataSet& ds) {
        if (ds.FieldByName("NOME_CLIENTE").AsString().empty()) rtl::Abort();
    };
    main.Open();
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    ASSERT_TRUE(view.edit_cell(0, *view.find_column("NOME_CLIENTE"), ""));
    EXPECT_FALSE(view.focus_row(1));
    EXPECT_EQ(view.focused_record(), 0);
    EXPECT_EQ(main.State(), data::DataSetState::Edit);
    // Drops the refused edit, so that the query is not closed with it still pending.
    main.Cancel();
}

TEST_F(BoundOrderView, ViewFilterIsIteratedByCodeAndAppliedToTheDatasetForPrinting) {
    main.Open();
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    // The lower-case pattern has to find \"Açougue Central\", so the comparison ignores case. Two
    // orders match, 1001 and 1004.
    view.filter().add("NOME_CLIENTE", grid::FilterOperator::Like, "%central%");
    view.refresh();
    std::vector<long long> shown;
    for (int r : view.filtered_records()) shown.push_back(view.value(r, "NUMERO_PEDIDO").as_int());
    EXPECT_EQ(shown, (std::vector<long long>{1001, 1004}));
    // Until this call the filter belongs to the view alone. True puts it on the dataset too,
    // leaving 2 of the 4 records, and false takes it off again.
    binding->apply_view_filter_to_dataset(true);
    EXPECT_EQ(main.RecordCount(), 2);
    binding->apply_view_filter_to_dataset(false);
    EXPECT_EQ(main.RecordCount(), 4);
}

TEST_F(BoundOrderView, DetailLevelLoadsTheItemsOfEachExpandedOrder) {
    data::TQuery items_query;
    items_query.SQL.Add("SELECT * FROM public.grid_item ORDER BY codigo_produto");
    data::TDataSource items_source(&items_query);
    grid::TableView items("view_ItemPedido");
    items.add_column("Produto", "CODIGO_PRODUTO");
    items.add_column("Quantidade", "QUANTIDADE").display_format = ",0.000";
    // The two names are the key fields that tie an item to its order; here both are called the
    // same.
    view.set_detail(items, "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO");
    main.Open();
    items_query.Open();
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    grid::DataSetBinding items_binding(items, items_source);

    view.expand_detail(0);
    grid::TableView* first = view.detail_view(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->record_count(), 2);
    // Items are ordered by product code, so record 1 is P-02 with 2.5, shown with three decimals.
    EXPECT_EQ(first->display_text(1, *first->find_column("Quantidade")), "2,500");
    view.expand_all_details();
    // Order 11 has no items, yet its expanded row still has a detail view, only without records.
    EXPECT_EQ(view.detail_view(1)->record_count(), 0);
    EXPECT_EQ(view.detail_view(2)->record_count(), 1);
    view.collapse_all_details();
    // A collapsed row has no detail view, so the pointer fetched earlier must not be used from
    // here on.
    EXPECT_EQ(view.detail_view(0), nullptr);
}

// The view reads the dataset's records in place: a post, an append or a
// delete redoes only that record (its place in the sorted view), nothing
// walks or copies the dataset again (OnCalcFields runs for the records the
// dataset itself visits, not once per record), and texts written on other
// records stay.
TEST_F(BoundOrderView, APostAnAppendOrADeleteRedoesOnlyItsRecord) {
    // A statement made only of a comment changes nothing on the server, so the append and the
    // delete take effect in the dataset alone.
    upd.InsertSQL.SetText("-- kept in the dataset");
    upd.DeleteSQL.SetText("-- kept in the dataset");
    int calcs = 0;
    main.OnCalcFields = [&](data::TDataSet&) { ++calcs; };
    main.Open();
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    EXPECT_TRUE(view.reads_in_place());
    auto& valor = *view.find_column("VALOR_TOTAL_GRID");
    view.sort_by(valor, grid::SortOrder::Descending);
    // Record 3 is order 1004. The text is set by hand and has to follow that order when records
    // before it go away.
    view.set_display_text(3, *view.find_column("NOME_CLIENTE"), "Cliente bloqueado");
    auto numbers = [&] {
        std::vector<long long> out;
        for (int r : view.filtered_records()) out.push_back(view.value(r, "NUMERO_PEDIDO").as_int());
        return out;
    };
    ASSERT_EQ(numbers(), (std::vector<long long>{1001, 1002, 1004, 1003})) << "nulls last";

    // The steps run in order on the same data, each starting from what the last one left.
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<long long> shown;
        int calcs;  // the dataset's own: the moves, each value set, the post
    };
    const std::vector<Step> steps = {
        {"a post moves its record to its new place",
         [&] {
             // Order 1002 goes from 320 to 2000 and passes 1001 with 1500.50. The three
             // calculations are the move, the value and the post.
             main.SetRecNo(2);
             main.Edit();
             main.FieldByName("VALOR_TOTAL_GRID").AsFloat(2000);
             main.Post();
         },
         {1002, 1001, 1004, 1003},
         3},
        {"an append comes in at its place",
         [&] {
             // A total of 500 falls between 1500.50 and 99.90. Five calculations: one for the
             // append, three for the values and one for the post.
             main.Append();
             main.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(14);
             main.FieldByName("NUMERO_PEDIDO").AsFloat(1005);
             main.FieldByName("VALOR_TOTAL_GRID").AsFloat(500);
             main.Post();
         },
         {1002, 1001, 1005, 1004, 1003},
         5},
        {"a delete takes only its record out",
         [&] {
             // Position 1 is order 1001 in the dataset's order, not 1002, which the sorted view
             // shows first. One calculation is for the move and one for the record the cursor
             // lands on after the delete.
             main.SetRecNo(1);
             main.Delete();
         },
         {1002, 1005, 1004, 1003},
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        calcs = 0;
        step.run();
        EXPECT_EQ(calcs, step.calcs) << "the binding walked the dataset";
        EXPECT_EQ(numbers(), step.shown);
        EXPECT_EQ(view.record_count(), main.RecordCount());
        // The focus is a record index from 0 and RecNo counts from 1, hence the difference of one.
        EXPECT_EQ(view.focused_record(), main.RecNo() - 1);
    }
    const int blocked = main.RecordCount() - 2;  // 1004, one place up since the delete
    EXPECT_EQ(view.value(blocked, "NUMERO_PEDIDO").as_int(), 1004);
    EXPECT_EQ(view.display_text(blocked, *view.find_column("NOME_CLIENTE")), "Cliente bloqueado");
}

// Calculated fields have values for the current record only: the view keeps
// one per record, computed when it reads the rows and again for a record
// that changes.
TEST_F(BoundOrderView, CalculatedFieldsShowForEveryRecord) {
    main.AddField("NUMERO_PEDIDO", data::FieldType::Float);
    main.AddField("VALOR_TOTAL_GRID", data::FieldType::Float);
    main.AddField("SEQUENCIAL_PEDIDO", data::FieldType::Float);
    main.AddField("DOBRO", data::FieldType::Float, data::FieldKind::Calculated);
    main.OnCalcFields = [](data::TDataSet& ds) {
        ds.FieldByName("DOBRO").AsFloat(ds.FieldByName("VALOR_TOTAL_GRID").AsFloat() * 2);
    };
    main.Open();
    // Placed before the binding reads the rows, so that the later check on RecNo proves the cursor
    // was put back after visiting the others.
    main.SetRecNo(2);
    view.add_column("DOBRO", "DOBRO");
    binding = std::make_unique<grid::DataSetBinding>(view, source);
    std::vector<double> doubled;
    for (int r = 0; r < view.record_count(); ++r) doubled.push_back(view.value(r, "DOBRO").as_float());
    // Twice 1500.50, 320 and 99.90; the missing total of order 1003 reads as 0 and doubles to 0.
    EXPECT_EQ(doubled, (std::vector<double>{3001, 640, 0, 199.8}));
    EXPECT_EQ(main.RecNo(), 2);
    main.Edit();
    main.FieldByName("VALOR_TOTAL_GRID").AsFloat(10);
    main.Post();
    // The post recalculates the record in place: 10 doubled is 20, without a reload.
    EXPECT_EQ(view.value(1, "DOBRO").as_float(), 20);
}

// An open that returns with its first rows: the view shows them at once and
// the others as they arrive. An order of its own (a sort, groups, a filter)
// needs every row: setting one waits for the rest, and so does a new open
// while one is kept.
TEST_F(BoundOrderView, RowsArrivingAfterTheOpenJoinTheView) {
    data::TQuery many;
    // The remainder gives totals from 0 to 6 in a repeating cycle that sums to 21, which makes the
    // footers below easy to check.
    many.SQL.Add("SELECT g AS numero_pedido, g % 7 AS valor_total_grid FROM generate_series(1, 500) g ORDER BY g");
    many.FirstFetchRows = 20;
    data::TDataSource many_source(&many);
    grid::TableView list("view_Muitos");
    list.add_column("NUMERO_PEDIDO", "NUMERO_PEDIDO");
    auto& valor = list.add_column("VALOR_TOTAL_GRID", "VALOR_TOTAL_GRID");
    list.footer_summaries.push_back({});
    list.footer_summaries.back().column_name = "VALOR_TOTAL_GRID";
    list.footer_summaries.back().kind = grid::SummaryKind::Sum;
    many.Open();
    grid::DataSetBinding bound(list, many_source);
    EXPECT_EQ(list.record_count(), 20);
    EXPECT_FALSE(list.rows_complete());
    many.FetchMore(30);
    EXPECT_EQ(list.record_count(), 50);
    // Rows 1 to 49 are seven full cycles, 7 * 21 = 147, and row 50 adds 1.
    EXPECT_EQ(list.footer_value(0).as_float(), 148) << "the rows there are so far";

    list.sort_by(valor, grid::SortOrder::Descending);
    EXPECT_TRUE(list.rows_complete());
    EXPECT_EQ(list.record_count(), 500);
    EXPECT_EQ(list.filtered_records().size(), 500u);
    // Equal totals keep the dataset's order: 6 is the first row with total 6, and 497, the last
    // multiple of 7, closes the list.
    EXPECT_EQ(list.value(list.filtered_records().front(), "NUMERO_PEDIDO").as_int(), 6);
    EXPECT_EQ(list.value(list.filtered_records().back(), "NUMERO_PEDIDO").as_int(), 497);
    // Rows 1 to 497 are 71 cycles, 1491 in all, and the last three add 1, 2 and 3.
    EXPECT_EQ(list.footer_value(0).as_float(), 1497);

    many.Close();
    many.Open();
    EXPECT_TRUE(list.rows_complete()) << "the sort kept waits for every row";
    EXPECT_EQ(list.record_count(), 500);
    EXPECT_EQ(list.value(list.row(0).record_index, "NUMERO_PEDIDO").as_int(), 6);

    // With the sort removed nothing needs the whole set, so the next open shows its first 20 rows
    // again.
    list.sort_by(valor, grid::SortOrder::None);
    many.Close();
    many.Open();
    EXPECT_EQ(list.record_count(), 20);
    list.group_by(valor, 0);
    EXPECT_EQ(list.record_count(), 500);
    EXPECT_TRUE(many.AllRowsFetched());
}

// A source that goes before its binding: the view keeps the rows it copied,
// is no longer bound, and the binding's own end touches nothing that is gone.
TEST_F(BoundOrderView, ASourceDestroyedBeforeItsBindingLeavesTheViewItsRows) {
    main.Open();
    grid::TableView other("view_Outro");
    other.add_column("Pedido", "NUMERO_PEDIDO");
    auto own = std::make_unique<data::TDataSource>(&main);
    grid::DataSetBinding bound(other, *own);
    ASSERT_EQ(other.record_count(), 4);
    EXPECT_EQ(other.data_source(), own.get());

    own.reset();
    EXPECT_TRUE(bound.source_gone());
    EXPECT_EQ(other.data_source(), nullptr);
    // The dataset is alive and still moves, but with the source gone that must not reach the view
    // or its binding.
    main.Last();
    EXPECT_EQ(other.record_count(), 4);
    EXPECT_EQ(other.value(3, "NUMERO_PEDIDO").as_int(), 1004);
}

// A dataset that goes before its source and the view: the view read its
// records in place, so it shows none any more, and nothing reads the
// dataset after it is gone.
TEST_F(BoundOrderView, ADatasetDestroyedBeforeItsSourceLeavesTheViewEmpty) {
    auto own = std::make_unique<data::TQuery>();
    own->SQL.Add("SELECT * FROM public.grid_pedido ORDER BY numero_pedido");
    own->Open();
    data::TDataSource own_source(own.get());
    grid::TableView other("view_Outro");
    other.add_column("Pedido", "NUMERO_PEDIDO");
    grid::DataSetBinding bound(other, own_source);
    ASSERT_EQ(other.record_count(), 4);
    // The source still points at the query at this moment and has to let go of it as it is
    // destroyed, and the view must drop its rows with it.
    own.reset();
    EXPECT_EQ(other.record_count(), 0);
    EXPECT_EQ(other.row_count(), 0);
    EXPECT_TRUE(other.filtered_records().empty());
}

// A form frees its grid (and the grid's views) before the form's own members:
// a binding the grid keeps goes with it and leaves the source no link to a
// dead view.
TEST_F(BoundOrderView, AGridFreedWithItsFormTakesItsBindingAlong) {
    main.Open();
    auto* form = forms::Create<forms::TForm>(nullptr);
    auto* grade = new grid::TcxGrid(form);
    auto& vista = grade->CreateView("cxGrid1DBTableView1");
    vista.add_column("Pedido", "NUMERO_PEDIDO");
    // The grid keeps this binding; the fixture's own stays empty in this test.
    grade->BindView(vista, source);
    ASSERT_EQ(vista.record_count(), 4);

    // Frees the grid and the view too, so grade and vista dangle from here on. The calls that
    // follow make the dataset notify its source repeatedly, which would reach the dead view if a
    // link had remained.
    form->Free();
    main.Next();
    main.Edit();
    main.FieldByName("SELECIONA").AsInteger(1);
    main.Cancel();
    main.Close();
    main.Open();
    EXPECT_EQ(main.RecordCount(), 4);
}

}  // namespace
