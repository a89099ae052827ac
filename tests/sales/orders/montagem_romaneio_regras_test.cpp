// The load list builder's rules without a screen: which collected orders an
// add assigns (a Marchant order travels alone) and the group parameter of
// the candidates.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.hpp"
#include "sales/orders/regras_montagem_romaneio.hpp"

namespace {

using namespace pedidos::montagem_romaneio;

// Runs pure decision functions on literal values, with no database and no window. The table in the
// first test pairs a situation with the whole decision expected of AplicaRegraMarchant and
// compares the two as values. The other tests pin exact message texts, joined key lists and the
// parameter picked for a group, so a changed word or separator shows up here.
TEST(RegraMarchant, DecidesWhatAnAddAssigns) {
    struct Caso {
        const char* caso;
        SituacaoMarchant situacao;
        DecisaoMarchant esperada;
    };
    // The key text keeps its trailing ", " because the sentence goes on straight after it.
    const MensagemRegra naoIncluidos{forms::mtInformation, MsgMarchantNaoIncluidos("8, 9, ")};
    // The stop flag is true in exactly the rows that assign no order. In the last row 8 and 9 are
    // dropped silently, since the cursor flag is false.
    const std::vector<Caso> casos = {
        {"no list, two Marchant alone", {false, false, false, {}, {8, 9}},
         {true, MensagemRegra{forms::mtError, kMsgUmRomaneioPorMarchant}, {}}},
        {"no list, Marchant and ordinary", {false, false, false, {1, 2}, {8, 9}}, {false, naoIncluidos, {1, 2}}},
        {"no list, one Marchant alone", {false, false, false, {}, {8}}, {false, std::nullopt, {8}}},
        {"no list, ordinary only", {false, false, false, {1, 2}, {}}, {false, std::nullopt, {1, 2}}},
        {"list holding a Marchant order", {true, true, false, {1}, {}},
         {true, MensagemRegra{forms::mtInformation, kMsgRomaneioJaTemMarchant}, {}}},
        {"list, cursor on a Marchant candidate, nothing ordinary", {true, false, true, {}, {8, 9}},
         {true, naoIncluidos, {}}},
        {"list, cursor on a Marchant candidate, ordinary too", {true, false, true, {1}, {8, 9}},
         {false, naoIncluidos, {1}}},
        {"list, Marchant left out without a word", {true, false, false, {1, 2}, {8, 9}},
         {false, std::nullopt, {1, 2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(AplicaRegraMarchant(c.situacao), c.esperada);
    }
}

TEST(RegraMarchant, MessagesAndKeyTexts) {
    EXPECT_EQ(MsgMarchantNaoIncluidos(TextoChavesMarchant({204, 1005})),
              " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: "
              "204, 1005, não serão incluidos no romaneio!");
    EXPECT_EQ(MsgPedidoFaturado(202), "Operação não Permitida! O Pedido (202), está Faturado!");
    // Keys are doubles, so 1e6 must come out in plain digits, not as an exponent.
    EXPECT_EQ(JuntaChaves({201, 202, 1e6}), "201,202,1000000");
    EXPECT_EQ(JuntaChaves({}), "");
    EXPECT_TRUE(CandidatoMarchant("R", 1));
    EXPECT_FALSE(CandidatoMarchant("R", 0));
    EXPECT_FALSE(CandidatoMarchant("S", 3));
}

TEST(ParametroDoGrupoCandidatos, TeamTextOrRegionNumber) {
    // "E" reads the second argument as trimmed text, "R" the third as a number.
    const ParametroGrupo equipe = ParametroDoGrupo("E", " 101 ", "7");
    EXPECT_EQ(equipe.nome, "CODIGO_EQUIPE_VENDA");
    EXPECT_EQ(equipe.valor.as_string(), "101");
    const ParametroGrupo regiao = ParametroDoGrupo("R", "101", " 0 ");
    EXPECT_EQ(regiao.nome, "SEQUENCIAL_REGIAO_VENDA");
    EXPECT_EQ(regiao.valor.as_float(), 0);
    // A region name where a number belongs throws instead of becoming 0, which is a valid value
    // above.
    EXPECT_THROW(ParametroDoGrupo("R", "0", "REGIAO SUL"), rtl::EConvertError);
}

}  // namespace
