// DBSync installs the error dialog as the application's exception handler;
// LibExit takes it away before freeing the dialog.
#include <gmock/gmock.h>

#include "core/host/datamodule_library.hpp"
#include "core/host/ligacao_host.hpp"
#include "core/host/u_erro.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/grid/unit_loader.hpp"
#include "support/pg_test_env.hpp"

namespace biblioteca {
namespace {

TEST(LigacaoTest, DBSyncInstalaOTratadorELibExitORetiraAntesDeLiberar) {
    std::string senha = testsupport::database().login_role("HOST_LIGACAO");
    auto conexao = testsupport::database().connect_as("HOST_LIGACAO", senha);
    forms::testing::ScriptedUser usuario;
    BlocoPrincipal("Teste", {Objeto("F_Erro", F_Erro), Objeto("DataModule_Library", DataModule_Library)});
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(rtl::GetFormatSettings().ShortDateFormat, "dd/mm/yyyy");

    DBSync(conexao.get());
    EXPECT_TRUE(forms::Application().HandleAllocated());
    EXPECT_EQ(DataModule_Library->Database1.Handle(), conexao.get());
    EXPECT_TRUE(forms::Application().OnException);

    LibExit();
    EXPECT_FALSE(forms::Application().OnException);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(grid::unit_loader().registered_count(), 0u);
    // The host's connection is only released, never closed.
    EXPECT_EQ(PQstatus(conexao.get()), CONNECTION_OK);
}

}  // namespace
}  // namespace biblioteca
