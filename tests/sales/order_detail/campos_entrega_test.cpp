// The decisions of the order detail's delivery, export and freight fields:
// which freight modalities may be charged to the customer, which tabs a
// category shows, where the reserved invoice number shows, and how the
// header's representative reads as a whole number.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sales/order_detail/campos_entrega.hpp"

namespace {

namespace entrega = pedidos::entrega;

// Checks four decisions from pedidos::entrega with plain values, needing no database or screen.
// Three tests walk a table of inputs beside the expected answers and stream a label or the input,
// so a failure names its row; the reserved number is checked by direct calls. The tests share no
// state and can run in any order.
TEST(CamposEntregaTest, OnlyModalitiesZeroAndThreeOrNoneMayBeChargedToTheCustomer) {
    struct Caso {
        rtl::Variant modalidade;
        bool cobravel;
    };
    // Null, an order without a modality, stays chargeable. 3.5 is refused although cutting off its
    // fraction would give 3, so the value must not be truncated before it is compared.
    const std::vector<Caso> casos = {{rtl::Variant::Null(), true}, {rtl::Variant(0), true},  {rtl::Variant(1), false},
                                     {rtl::Variant(2), false},     {rtl::Variant(3), true},  {rtl::Variant(4), false},
                                     {rtl::Variant(9), false},     {rtl::Variant(3.5), false}};
    for (const Caso& c : casos)
        EXPECT_EQ(entrega::FreteCobravel(c.modalidade), c.cobravel) << rtl::VarToStr(c.modalidade);
}

TEST(CamposEntregaTest, TheCategoryShowsTheExportTabForExportOrForeignCustomersAndTheRemittanceTabForRemittances) {
    struct Caso {
        const char* nome;
        bool categoria;
        const char* sub_operacao;
        const char* uf;
        double remessa;
        bool exportacao_visivel;
        bool remessa_visivel;
    };
    // Without a category both tabs stay hidden, whatever the other values are. With one, either
    // EXP or EX is enough for the export tab, while the remittance tab needs exactly 1 and ignores
    // the other two.
    const std::vector<Caso> casos = {
        {"sem categoria, mesmo exportação", false, "EXP", "EX", 1, false, false},
        {"venda no país", true, "VEN", "SP", 0, false, false},
        {"categoria de exportação", true, "EXP", "SP", 0, true, false},
        {"cliente estrangeiro", true, "VEN", "EX", 0, true, false},
        {"remessa por conta e ordem", true, "VEN", "SP", 1, false, true},
        {"remessa só com 1", true, "VEN", "SP", 2, false, false},
        {"minúsculas não são exportação", true, "exp", "ex", 1, false, true},
    };
    for (const Caso& c : casos) {
        const entrega::AbasCategoria abas = entrega::VisibilidadeAbas(c.categoria, c.sub_operacao, c.uf, c.remessa);
        EXPECT_EQ(abas.exportacao, c.exportacao_visivel) << c.nome;
        EXPECT_EQ(abas.remessa, c.remessa_visivel) << c.nome;
    }
}

// An empty optional differs from one holding false: for another country there is no decision at
// all, so a caller must not read it as "hide".
TEST(CamposEntregaTest, TheReservedNumberIsDecidedOnlyForCountry5860) {
    EXPECT_EQ(entrega::NumeracaoReservadaVisivel(5860, 1), std::optional<bool>(true));
    EXPECT_EQ(entrega::NumeracaoReservadaVisivel(5860, 0), std::optional<bool>(false));
    EXPECT_EQ(entrega::NumeracaoReservadaVisivel(5860, 2), std::optional<bool>(false));
    EXPECT_EQ(entrega::NumeracaoReservadaVisivel(1058, 1), std::nullopt);
    EXPECT_EQ(entrega::NumeracaoReservadaVisivel(0, 1), std::nullopt);
}

TEST(CamposEntregaTest, ARepresentantThatIsNoWholeNumberReadsAsNone) {
    struct Caso {
        const char* texto;
        int numero;
    };
    // Outer spaces are accepted, but text after the digits voids the whole value instead of
    // leaving the leading 7. 99999999999 does not fit a 32-bit int and must give 0, not a wrapped
    // number.
    const std::vector<Caso> casos = {{"7", 7},   {" 12 ", 12}, {"", 0},          {"abc", 0},
                                     {"7.5", 0}, {"-3", 0},    {"99999999999", 0}, {"7; DROP", 0}};
    for (const Caso& c : casos) EXPECT_EQ(entrega::RepresentanteInteiro(c.texto), c.numero) << c.texto;
}

}  // namespace
