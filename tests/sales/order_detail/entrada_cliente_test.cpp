// The plain decisions of the customer, representative and category entry:
// how the customer search and the representative check narrow the
// customers, when a category becomes the default, the registration
// messages, the first missing part of a new order, the representative's
// region refusals, and the category statements by filter mode.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/entrada_cliente.hpp"

namespace {

namespace entrada = pedidos::entrada;
using pedidos::sql_entrada_cliente::FiltroClientes;

// The table fixes the search filter row by row, and the checks after the loop fix the separate
// rule used when the customer field is left.
TEST(EntradaCliente, TheCustomerSearchAndTheRepresentativeCheckNarrowByModeRepresentativeAndRegion) {
    struct Caso {
        const char* nome;
        const char* modo;
        bool codigo, entidade;
        double regiao;
        FiltroClientes pesquisa;
        // Expected to be true just for the two region filters, and false for Nenhum and
        // DoRepresentante.
        bool roda_saida;
    };
    // The last two rows differ only in the region: 10 gives DaRegiao, while 0 counts as no region
    // and falls back to DasRegioesDoRepresentante. In the third row the code flag alone is not
    // enough, so nothing is narrowed.
    const std::vector<Caso> casos = {
        {"equipe com representante", "E", true, true, 10, FiltroClientes::DoRepresentante, false},
        {"equipe sem representante", "E", false, false, 10, FiltroClientes::Nenhum, false},
        {"região sem representante", "R", true, false, 10, FiltroClientes::Nenhum, false},
        {"região com região", "R", true, true, 10, FiltroClientes::DaRegiao, true},
        {"região sem região", "R", true, true, 0, FiltroClientes::DasRegioesDoRepresentante, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const FiltroClientes f = entrada::FiltroPesquisaClientes(c.modo, c.codigo, c.entidade, c.regiao);
        EXPECT_EQ(f, c.pesquisa);
        // This takes the computed filter, not the expected one, so a wrong filter in a row can
        // fail both checks.
        EXPECT_EQ(entrada::EscolhaRodaSaida(f), c.roda_saida);
    }
    // The exit trusts the header's region only for the customer the field
    // was entered with.
    EXPECT_EQ(entrada::FiltroVerificacaoCliente("E", 10, false), FiltroClientes::DoRepresentante);
    EXPECT_EQ(entrada::FiltroVerificacaoCliente("R", 10, true), FiltroClientes::DaRegiao);
    EXPECT_EQ(entrada::FiltroVerificacaoCliente("R", 10, false), FiltroClientes::DasRegioesDoRepresentante);
    // A region of 0 falls back to the representative's regions even when the last argument is
    // true; DaRegiao needs both a region and that flag.
    EXPECT_EQ(entrada::FiltroVerificacaoCliente("R", 0, true), FiltroClientes::DasRegioesDoRepresentante);
    EXPECT_EQ(entrada::InteiroOuZero(" 7 "), 7);
    // Trailing letters make the whole text count as 0 instead of reading the leading 7, so a
    // result of 0 does not tell a typed zero from unusable text.
    EXPECT_EQ(entrada::InteiroOuZero("7A"), 0);
    EXPECT_EQ(entrada::InteiroOuZero(""), 0);
}

// The first two arguments count the candidates and the marked ones. Either of the last two flags
// gives the header room: the first case has only the third argument true, the second only the
// fourth.
TEST(EntradaCliente, ACategoryBecomesTheDefaultWhenAloneOrMarkedAndTheHeaderHasRoomForIt) {
    EXPECT_TRUE(entrada::AssumeCategoriaPadrao(1, 0, true, false)) << "the only candidate";
    EXPECT_TRUE(entrada::AssumeCategoriaPadrao(3, 1, false, true)) << "the marked one, no category yet";
    EXPECT_FALSE(entrada::AssumeCategoriaPadrao(3, 0, true, true)) << "several, none marked";
    // With both flags false, even a sole and marked candidate is refused.
    EXPECT_FALSE(entrada::AssumeCategoriaPadrao(1, 1, false, false)) << "an order being changed keeps its own";
}

TEST(EntradaCliente, TheRegistrationMessagesNameTheFirstMissingItem) {
    // The values are given by position, so reordering the members of Cadastro would shift them.
    // Each variant below copies this one and clears flags only.
    entrada::Cadastro completo{true, "01000000", true, "1", "SAO PAULO", true};
    EXPECT_EQ(entrada::FaltaNoCadastro(true, completo), "");
    entrada::Cadastro sem_cep = completo;
    sem_cep.tem_cep = false;
    // Clearing the city too proves the order: both are missing, yet only the CEP is reported.
    sem_cep.tem_cidade = false;
    EXPECT_EQ(entrada::FaltaNoCadastro(true, sem_cep),
              "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!");
    // The first argument picks the wording: true blames the entity's registration, false the
    // customer's detail in it.
    EXPECT_EQ(entrada::FaltaNoCadastro(false, sem_cep),
              "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!");
    entrada::Cadastro sem_ibge = completo;
    sem_ibge.tem_ibge = false;
    EXPECT_EQ(entrada::FaltaNoCadastro(false, sem_ibge),
              "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - SAO PAULO");
}

TEST(EntradaCliente, TheFirstMissingPartOfANewOrderIsTheFirstFalseFlag) {
    std::array<bool, entrada::kPendencias> flags{};
    // Value initialization leaves every flag false, which means missing, so they must be set
    // before single ones are cleared.
    flags.fill(true);
    // The array size, one past the last index, is the answer when nothing is missing.
    EXPECT_EQ(entrada::PrimeiraPendencia(flags), entrada::kPendencias);
    flags[entrada::pDataEntrega] = false;
    flags[entrada::pQuantidadePrevista] = false;
    EXPECT_EQ(entrada::PrimeiraPendencia(flags), entrada::pDataEntrega);
    // Cleared last but reported first: position in the array decides, so reordering the constants
    // changes which part the user is told about.
    flags[entrada::pCliente] = false;
    EXPECT_EQ(entrada::PrimeiraPendencia(flags), entrada::pCliente);
}

TEST(EntradaCliente, ShownValuesAndTheRepresentativesRegionRefusals) {
    EXPECT_EQ(entrada::LegendaLimite("D"), "Limite p/ Dia");
    EXPECT_EQ(entrada::LegendaLimite("P"), "Limite p/ Pedido");
    // With the flag false the amount of 50 is ignored.
    EXPECT_EQ(entrada::ValorMinimoParcela(false, 50), "Não há");
    // Looking only for the digits 250 lets the check pass whether or not a thousands separator
    // follows the 1.
    EXPECT_NE(entrada::ValorMinimoParcela(true, 1250.5).find("250"), std::string::npos);
    EXPECT_NE(entrada::MensagemRepresentanteRegiao(false, false).find("pelo menos uma região"), std::string::npos);
    EXPECT_NE(entrada::MensagemRepresentanteRegiao(true, false).find("com pelo a região"), std::string::npos);
    EXPECT_NE(entrada::MensagemRepresentanteRegiao(true, true).find("com a região"), std::string::npos);
}

TEST(EntradaCliente, CategoryStatementsExistForFilterModesZeroToThreeOnly) {
    using pedidos::sql_entrada_cliente::CategoriasCandidatas;
    using pedidos::sql_entrada_cliente::UsoCategorias;
    // Modes 0 and 1 are checked for a parameter that must be absent, modes 2 and 3 for one that
    // must be present.
    EXPECT_EQ(CategoriasCandidatas(0, UsoCategorias::Padrao).find(":CLIENTE"), std::string::npos);
    EXPECT_EQ(CategoriasCandidatas(1, UsoCategorias::Padrao).find(":REPRESENTANTE"), std::string::npos);
    EXPECT_NE(CategoriasCandidatas(2, UsoCategorias::Validacao).find(":PEDIDO"), std::string::npos);
    EXPECT_NE(CategoriasCandidatas(3, UsoCategorias::Pesquisa).find(":EMPRESA"), std::string::npos);
    // Modes just outside both ends of the range must throw rather than return a statement.
    EXPECT_THROW(CategoriasCandidatas(4, UsoCategorias::Padrao), rtl::Exception);
    EXPECT_THROW(CategoriasCandidatas(-1, UsoCategorias::Pesquisa), rtl::Exception);
}

}  // namespace
