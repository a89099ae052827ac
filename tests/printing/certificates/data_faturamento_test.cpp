// The company's billing date for the layouts that print it when no issue
// date is typed: the server's date, else today; a refused lookup undoes only
// itself and the host's transaction goes on.
#include <gtest/gtest.h>

#include <optional>

#include "platform/rtl/datetime.hpp"
#include "printing/certificates/data_faturamento.hpp"
#include "support/pg_test_env.hpp"
#include "tests/platform/data/hosted_database.hpp"
#include "tests/printing/certificates/transacao_do_host.hpp"

namespace certificados {
namespace {

using rtl::EncodeDate;
using teste::NaTransacaoDoHost;
using teste::ServidorRecusaFaturamento;

class DataFaturamentoTest : public datatest::HostedDatabaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        // company 1 invoiced on 3 and 9 March 2026 (the later one at 17:40);
        // company 2 has no invoice
        exec("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, data_emissao)"
             " VALUES (1, 1, '2026-03-03'), (2, 1, '2026-03-09 17:40:00'), (3, NULL, '2026-04-01')");
    }
    void exec(const std::string& sql) { testsupport::database().exec(sql); }

    rtl::ScopedClock relogio_{std::make_shared<rtl::FixedClock>(EncodeDate(2026, 8, 20) + rtl::EncodeTime(9, 0, 0, 0))};
};

struct Caso {
    const char* nome;
    std::optional<std::int64_t> empresa;
    bool recusa;
    rtl::TDateTime esperada;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class DataDoCasoTest : public DataFaturamentoTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(DataDoCasoTest, DataDoServidorOuHoje) {
    const Caso c = GetParam();
    if (c.recusa) ServidorRecusaFaturamento();
    EXPECT_EQ(DataFaturamentoOuHoje(c.empresa), c.esperada) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Casos, DataDoCasoTest,
                         ::testing::Values(Caso{"empresa_com_notas", 1, false, EncodeDate(2026, 3, 9)},
                                           Caso{"empresa_sem_notas", 2, false, EncodeDate(2026, 8, 20)},
                                           Caso{"sem_empresa", std::nullopt, false, EncodeDate(2026, 8, 20)},
                                           Caso{"servidor_recusa", 1, true, EncodeDate(2026, 8, 20)}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Inside the host's transaction: what it wrote before the refused lookup
// stays, it goes on writing and its commit keeps both.
TEST_F(DataFaturamentoTest, RecusaNaoDesfazATransacaoDoHost) {
    ServidorRecusaFaturamento();
    NaTransacaoDoHost(*db_, [] { EXPECT_EQ(DataFaturamentoOuHoje(1), EncodeDate(2026, 8, 20)); });
}

}  // namespace
}  // namespace certificados
