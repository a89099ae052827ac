// A declared screen over a real query: the order of events while it loads,
// and the fields of its data controls checked against the dataset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/data/hosted_database.hpp"
#include "tests/platform/forms/declared_screen.hpp"

namespace declaredtest {
namespace {

using forms::Owned;
using forms::testing::ScriptedUser;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests a declared screen whose edit reads and writes a row of a hosted database. The fixture
// prepares the one-row query and links the data source to it, but leaves the dataset closed,
// because when it opens decides when the declared fields are checked. Each test opens it at its
// own moment and hands the source to the loader through Bindings(). The forms are locals of the
// test bodies, so they are gone before the query, source and dispatcher they point to.
class DeclaredScreenDbTest : public datatest::HostedDatabaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        pedido.SQL.SetText("SELECT '42'::text AS cliente, 7::numeric AS numero");
        source.SetDataSet(&pedido);
    }
    layout::Bindings Bindings() { return {.sources = {{"DS_Pedido", &source}}, .dispatcher = &dispatcher}; }

    data::TQuery pedido;
    data::TDataSource source;
    i18n::LangDispatcher dispatcher;
};

TEST_F(DeclaredScreenDbTest, OnCreateComesLastAndNoChangeHandlerRunsWhileTheTreeIsBuilt) {
    pedido.Open();
    const layout::Screen screen = PedidoScreen();
    Owned<TF_Pedido> f = forms::CreateOwned<TF_Pedido>(&forms::Application(), &screen, Bindings());
    // The exact list matters: a "change" entry before "create" would mean the handler was bound
    // while the field's value was still being shown.
    EXPECT_THAT(f->log, ElementsAre("create: 42 &Grava"))
        << "the edit showed its field before OnCreate, and its change handler was not bound yet";

    ScriptedUser user;
    f->Show();
    // Fill also leaves the edit, so the log gains both a change and an exit, and the new value is
    // in the dataset field before the form closes.
    user.Fill(*f->E_Cliente, "43");
    EXPECT_THAT(f->log, ElementsAre("create: 42 &Grava", "change 43", "exit 43"));
    EXPECT_EQ(pedido.FieldByName("CLIENTE").AsString(), "43");
    f->Close();
}

TEST_F(DeclaredScreenDbTest, AnUnknownFieldFailsAtLoadOnAnOpenDatasetAndAtItsFirstOpenOtherwise) {
    layout::Screen screen = PedidoScreen();
    for (layout::Item& item : screen.items)
        if (item.name == "E_Cliente") item.field = "CLIENTES";

    pedido.Open();
    {
        // Created without a screen, so the explicit Load inside the try is the step that meets the
        // unknown field.
        Owned<TF_Pedido> f = forms::CreateOwned<TF_Pedido>(&forms::Application(), nullptr, layout::Bindings{});
        try {
            layout::Load(*f, screen, TF_Pedido::Methods(), Bindings());
            ADD_FAILURE() << "loaded over an open dataset without the field";
        } catch (const layout::EDeclarationError& e) {
            EXPECT_THAT(e.what(), HasSubstr("the field CLIENTES of F_Pedido.E_Cliente is not in the data source DS_Pedido"));
        }
    }

    pedido.Close();
    // With the dataset closed the same declaration loads without complaint; the error comes out of
    // pedido.Open() instead.
    Owned<TF_Pedido> f = forms::CreateOwned<TF_Pedido>(&forms::Application(), &screen, Bindings());
    try {
        pedido.Open();
        ADD_FAILURE() << "the dataset opened without the declared field";
    } catch (const layout::EDeclarationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("CLIENTES"));
    }
    pedido.Close();
    EXPECT_NO_THROW(pedido.Open()) << "checked once";
}

}  // namespace
}  // namespace declaredtest
