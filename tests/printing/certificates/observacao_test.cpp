// Observation sizing and slicing of the per-order pages.
#include <gtest/gtest.h>

#include "platform/forms/application.hpp"
#include "platform/charprint/job.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/observacao_por_pedido.hpp"

namespace certificados {
namespace {

struct CasoReserva {
    std::size_t tamanho;
    int linhas;
    int ultima_enchimento;
};

// Calbrio's edible page: item area rows 16 to 33 (R0 16, L 18).
class ReservaTest : public ::testing::TestWithParam<CasoReserva> {};

TEST_P(ReservaTest, ReservaLinhasNoFimDaAreaDeItens) {
    const CasoReserva c = GetParam();
    const ReservaObservacao r = ReservaDaObservacao(c.tamanho, 16, 18, 120);
    EXPECT_EQ(r.linhas, c.linhas) << c.tamanho << " caracteres";
    EXPECT_EQ(r.ultima_enchimento, c.ultima_enchimento) << c.tamanho << " caracteres";
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, ReservaTest,
    ::testing::Values(
        // empty: fillers may take the whole item area
        CasoReserva{0, 0, 33},
        // a single character reserves nothing: it follows the last item line
        CasoReserva{1, 0, 16},
        CasoReserva{2, 1, 32}, CasoReserva{120, 1, 32},
        CasoReserva{121, 2, 31}, CasoReserva{240, 2, 31},
        CasoReserva{241, 3, 30}, CasoReserva{360, 3, 30},
        CasoReserva{361, 4, 29}, CasoReserva{481, 5, 28}, CasoReserva{601, 6, 27},
        CasoReserva{721, 7, 26}, CasoReserva{841, 8, 25}, CasoReserva{960, 8, 25},
        // longer than eight slices: no block, the text follows the items
        CasoReserva{961, 0, 16}, CasoReserva{5000, 0, 16}),
    [](const ::testing::TestParamInfo<CasoReserva>& info) { return "Caracteres" + std::to_string(info.param.tamanho); });

// The transit guides reserve a row from one character on: Calbrio's edible
// guide page (R 17, N 18) in slices of 120, Estulla's (R 17, N 14) in 131.
struct CasoReservaGuia {
    std::size_t tamanho;
    int r0, l, largura;
    int linhas;
    int ultima_enchimento;
};

class ReservaGuiaTest : public ::testing::TestWithParam<CasoReservaGuia> {};

TEST_P(ReservaGuiaTest, UmCaractereJaReservaUmaLinha) {
    const CasoReservaGuia c = GetParam();
    const ReservaObservacao r =
        ReservaDaObservacao(c.tamanho, c.r0, c.l, c.largura, impressao::Dimensionamento::BlocoDesdeUmCaractere);
    EXPECT_EQ(r.linhas, c.linhas) << c.tamanho << " caracteres";
    EXPECT_EQ(r.ultima_enchimento, c.ultima_enchimento) << c.tamanho << " caracteres";
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, ReservaGuiaTest,
    ::testing::Values(CasoReservaGuia{0, 17, 18, 120, 0, 34}, CasoReservaGuia{1, 17, 18, 120, 1, 33},
                      CasoReservaGuia{120, 17, 18, 120, 1, 33}, CasoReservaGuia{121, 17, 18, 120, 2, 32},
                      CasoReservaGuia{960, 17, 18, 120, 8, 26}, CasoReservaGuia{961, 17, 18, 120, 0, 17},
                      CasoReservaGuia{1, 17, 14, 131, 1, 29}, CasoReservaGuia{131, 17, 14, 131, 1, 29},
                      CasoReservaGuia{132, 17, 14, 131, 2, 28}, CasoReservaGuia{1048, 17, 14, 131, 8, 22},
                      CasoReservaGuia{1049, 17, 14, 131, 0, 17}),
    [](const ::testing::TestParamInfo<CasoReservaGuia>& info) {
        return "Largura" + std::to_string(info.param.largura) + "Caracteres" + std::to_string(info.param.tamanho);
    });

class FatiaTest : public ::testing::Test {
protected:
    charprint::Trabalho trabalho_;
    TF_CertificadoInspecao* form_ = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho_);
    void TearDown() override { form_->Free(); }
};

TEST_F(FatiaTest, CortaDaFrenteAparaETrocaQuebrasDeLinha) {
    std::string texto = std::string(" ab\r\ncd") + std::string(116, 'e') + " " + "fim";
    // the first 120 characters: " ab", CR LF, "cd" and 113 "e"; trimmed,
    // the line break printed as two blanks
    EXPECT_EQ(ProximaFatia(texto, 120, *form_), "ab  cd" + std::string(113, 'e'));
    EXPECT_EQ(texto, "eee fim");
    EXPECT_EQ(ProximaFatia(texto, 120, *form_), "eee fim");
    EXPECT_EQ(texto, "");
    EXPECT_EQ(ProximaFatia(texto, 120, *form_), "");
}

TEST_F(FatiaTest, ContaCaracteresENaoBytes) {
    std::string texto = std::string(119, 'a') + "çã";
    EXPECT_EQ(ProximaFatia(texto, 120, *form_), std::string(119, 'a') + "ç");
    EXPECT_EQ(texto, "ã");
}

}  // namespace
}  // namespace certificados
