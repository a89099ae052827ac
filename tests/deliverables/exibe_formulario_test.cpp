// The feature exports through the built libraries: the clock check of the
// modal call and the non-modal call.
#include <gmock/gmock.h>

#include "tests/deliverables/biblioteca_carregada.hpp"

namespace teste_bibliotecas {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const char* const kAvisoRelogio = "Data/hora do servidor é muito diferente do computador local.";

struct CasoRelogio {
    const char* nome;
    const char* diferenca;  // local time = server time + this interval
    bool abre;
};
void PrintTo(const CasoRelogio& caso, std::ostream* os) { *os << caso.nome; }


class RelogioTest : public BibliotecaTest, public ::testing::WithParamInterface<CasoRelogio> {
protected:
    void SetUp() override {
        BibliotecaTest::SetUp();
        setenv("DOVR_TEST_CLOCK", "", 1);  // the library reads its clock from here
    }
};

TEST_P(RelogioTest, ModalAbreAteUmOitavoDeDia) {
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());
    // Inside one transaction the server's time stands still, so the local
    // time can be placed exactly against it.
    Sql("BEGIN");
    auto local = Sql(std::string("SELECT to_char(LOCALTIMESTAMP(0) + interval '") + GetParam().diferenca +
                     "', 'YYYY-MM-DD HH24:MI:SS')");
    setenv("DOVR_TEST_CLOCK", local.at(0)->c_str(), 1);
    biblioteca.Rotina<FnFormulario>("Ex_F_DigitacaoPedido")(nullptr, true);
    Sql("ROLLBACK");

    auto modais = DiarioCom("formulário modal TF_DigitacaoPedido");
    auto avisos = DiarioCom("diálogo [");
    if (GetParam().abre) {
        EXPECT_EQ(modais.size(), 1u);
        EXPECT_THAT(avisos, IsEmpty());
    } else {
        EXPECT_THAT(modais, IsEmpty());
        EXPECT_THAT(avisos, ElementsAre(HasSubstr(kAvisoRelogio)));
    }
    // Freed either way; the next call creates a new form.
    EXPECT_THAT(Diario(), Contains("ExibeFormulario: TF_DigitacaoPedido liberado"));
    biblioteca.LibExit();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RelogioTest,
    ::testing::Values(CasoRelogio{"TresHorasAdiante", "3 hours", true},
                      CasoRelogio{"TresHorasAtras", "-3 hours", true},
                      CasoRelogio{"UmSegundoAlemAdiante", "3 hours 1 second", false},
                      CasoRelogio{"UmSegundoAlemAtras", "-3 hours -1 second", false},
                      CasoRelogio{"Igual", "0 seconds", true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BibliotecaTest, NaoModalRetornaComATelaAberta) {
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());
    biblioteca.Rotina<FnFormulario>("Ex_F_DigitacaoPedido")(nullptr, false);
    EXPECT_THAT(Diario(), Contains(HasSubstr("formulário exibido TF_DigitacaoPedido")));
    EXPECT_THAT(DiarioCom("formulário modal"), IsEmpty());
    EXPECT_THAT(DiarioCom("ExibeFormulario: TF_DigitacaoPedido liberado"), IsEmpty());
    biblioteca.LibExit();
}

TEST_F(BibliotecaTest, Dovrantis2AbreAConsultaDeEstoque) {
    Biblioteca biblioteca(kDovrantis2);
    biblioteca.DBSync(Conexao());
    biblioteca.Rotina<FnFormulario>("Ex_F_ConsultaEstoqueVendas")(nullptr, true);
    EXPECT_THAT(DiarioCom("formulário modal TF_", "Dovrantis_2"), ElementsAre(HasSubstr("TF_ConsultaEstoqueVendas")));
    EXPECT_THAT(Diario("Dovrantis_2"), Contains("ExibeFormulario: TF_ConsultaEstoqueVendas liberado"));
    biblioteca.LibExit();
}

}  // namespace
}  // namespace teste_bibliotecas
