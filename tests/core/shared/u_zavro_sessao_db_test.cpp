// Session values, company data, configuration, sequences and the server clock.
#include <gtest/gtest.h>

#include <cmath>

#include "core/shared/u_zavro.hpp"
#include "helpers_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"

using namespace U_ZAVRO;

// Checks what U_ZAVRO reads through the database session: user, current company, configuration,
// sequences and clock. The tests prepare rows with exec, switch the current company with run, and
// then call the functions. Absent data comes back as null, empty text or nullptr, or for a
// sequence as a message of its own, while server failures must arrive as database errors. Two
// tests end the session to check that difference, and do so as their last step because nothing can
// use it afterwards.
class UZavroSessao : public HelpersDbTest {};

TEST_F(UZavroSessao, UserAndCompanyComeFromTheSession) {
    EXPECT_EQ(UsuarioAtual(), "HELPERS_USER");
    // The user code is the oid of the login's role in pg_roles, so the expected value is looked up
    // and not written down.
    EXPECT_EQ(std::to_string(CodigoUsuarioAtual()),
              column("SELECT oid FROM pg_roles WHERE rolname = 'HELPERS_USER'").at(0));

    EXPECT_TRUE(EmpresaAtual().is_null());
    // EmpresaAtual is null until this call stores a company in the session.
    run("SELECT zavro.pkg_zavro__set_empresa(7)");
    const rtl::Variant empresa = EmpresaAtual();
    EXPECT_EQ(empresa.type(), rtl::VarType::Integer);
    EXPECT_EQ(empresa.as_int(), 7);
}

TEST_F(UZavroSessao, CompanyNameActivityBranchAndLogo) {
    // A PNG header is all the logo needs to be read as a picture (2 x 3 pixels).
    exec("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, ramo_atividade, logotipo) VALUES "
         "(1, 'Frigorífico Serra Azul', 'FRIG', "
         " decode('89504e470d0a1a0a0000000d49484452000000020000000308020000000000', 'hex')), "
         "(2, 'filial norte', NULL, decode('0102030405', 'hex')), (3, NULL, 'COM', NULL) "
         "ON CONFLICT DO NOTHING");
    // The codes -1 and 0 give "<Todas>" as the name and no activity. Names come back in upper
    // case, accents included (í to Í); a null column and an absent row (99) both give empty text.
    struct Case { double empresa; std::string razao, ramo; };
    const Case cases[] = {
        {-1, "<Todas>", ""}, {0, "<Todas>", ""},
        {1, "FRIGORÍFICO SERRA AZUL", "FRIG"}, {2, "FILIAL NORTE", ""}, {3, "", "COM"}, {99, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empresa);
        EXPECT_EQ(RazaoSocialEmpresa(c.empresa), c.razao);
        EXPECT_EQ(RamoAtividadeEmpresa(c.empresa), c.ramo);
    }

    EXPECT_EQ(LogotipoEmpresa(), nullptr);  // no current company yet
    run("SELECT zavro.pkg_zavro__set_empresa(1)");
    const auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->widthPx, 2);
    EXPECT_EQ(logo->heightPx, 3);
    for (int sem_logo : {2, 3, 99}) {  // not a picture, null, no row
        run("SELECT zavro.pkg_zavro__set_empresa(" + std::to_string(sem_logo) + ")");
        EXPECT_EQ(LogotipoEmpresa(), nullptr) << sem_logo;
    }
    // A dead connection is no missing logo: it reaches the caller.
    exec("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
         "WHERE usename = 'HELPERS_USER' AND datname = current_database()");
    // The 10000 above makes pg_terminate_backend wait up to ten seconds for the process to end, so
    // this call does not race with the shutdown.
    EXPECT_THROW(LogotipoEmpresa(), data::EDBEngineError);
}

TEST_F(UZavroSessao, ServerClockIsTheServersToTheSecond) {
    // The client's clock plays no part.
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDateTime(2001, 1, 1, 0, 0, 0, 0)));
    const rtl::TDateTime servidor = DataHoraServidor();
    data::TQuery q;
    q.SQL.Add("SELECT LOCALTIMESTAMP(3) AS AGORA FROM dual");
    q.Open();
    // Dates count in days, so the difference times 86400 is in seconds. Five leave room for the
    // dropped fraction, less than one second, and for the time between the two queries.
    EXPECT_LT(std::fabs(q.Fields(0).AsDateTime() - servidor) * 86400.0, 5.0);
    EXPECT_EQ(rtl::FormatDateTime("zzz", servidor), "000");
}

TEST_F(UZavroSessao, LeConfiguracaoReadsTheOneRowOrNull) {
    exec("DELETE FROM zavro.config_zavro");
    EXPECT_TRUE(LeConfiguracao("codigo_pais_empresa").is_null());
    exec("INSERT INTO zavro.config_zavro (codigo_pais_empresa, calculo_faturamento) VALUES (5860, 'METODO_C')");
    EXPECT_EQ(LeConfiguracao("CODIGO_PAIS_EMPRESA").as_float(), 5860.0);
    EXPECT_EQ(LeConfiguracao("calculo_faturamento").as_string(), "METODO_C");
    // A well-formed name of an absent column is the server's to refuse; the expression on the next
    // line is not a name at all.
    EXPECT_THROW(LeConfiguracao("coluna_que_nao_ha"), data::EDBEngineError);
    EXPECT_THROW(LeConfiguracao("1 AS x, (SELECT 2)"), rtl::Exception);
}

TEST_F(UZavroSessao, ProximoSequencialTellsAMissingSequenceFromOtherFailures) {
    exec("DROP SEQUENCE IF EXISTS zavro_ven.sq_teste_helpers; CREATE SEQUENCE zavro_ven.sq_teste_helpers START 41");
    // START 41 makes the first value 41 and the next 42. Blanks around the name and its case make
    // no difference, so both calls draw from one sequence.
    EXPECT_EQ(ProximoSequencial(" Zavro_Ven.SQ_Teste_Helpers "), 41.0);
    EXPECT_EQ(ProximoSequencial("zavro_ven.sq_teste_helpers"), 42.0);

    // Three ways to be missing: no such sequence, no such schema, and a name that belongs to a
    // table.
    for (const char* ausente : {"zavro.sq_nao_existe", "esquema_nenhum.sq_x", "zavro.config_zavro"}) {
        SCOPED_TRACE(ausente);
        try {
            ProximoSequencial(std::string("  ") + ausente);
            ADD_FAILURE() << "no error";
        } catch (const data::EDBEngineError& e) {
            // Handlers are tried in order, so a server error stops here and cannot pass for the
            // translated message below.
            ADD_FAILURE() << "server error leaked: " << e.what();
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Sequence ") + ausente + " não existe!");
        }
    }

    // Not allowed: the server's own error, not "does not exist".
    exec("DROP SEQUENCE IF EXISTS public.sq_privada_helpers; CREATE SEQUENCE public.sq_privada_helpers; "
         "REVOKE ALL ON SEQUENCE public.sq_privada_helpers FROM PUBLIC");
    try {
        ProximoSequencial("public.sq_privada_helpers");
        ADD_FAILURE() << "no error";
    } catch (const data::EDBEngineError& e) {
        // 42501 is PostgreSQL's code for insufficient privilege.
        EXPECT_EQ(e.SqlState(), "42501");
    }

    // A name that is not a name never reaches the server.
    try {
        ProximoSequencial("zavro.sq_x'); DROP TABLE zavro.config_zavro; --");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()).find("não existe"), std::string::npos) << e.what();
    }

    // A lost connection says so.
    exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
         "WHERE usename = 'HELPERS_USER' AND datname = current_database()");
    try {
        ProximoSequencial("zavro_ven.sq_teste_helpers");
        ADD_FAILURE() << "no error";
    } catch (const data::EDBEngineError& e) {
        EXPECT_TRUE(e.ConnectionLost()) << e.what();
    }
}
