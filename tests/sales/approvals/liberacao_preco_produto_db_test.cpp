// The batch price release by product over the price-release fixture: the
// sheet's three kinds of rows (default products released for the header,
// default products at the server's minimum price, other released products),
// the write of a row (insert, update in place, refusal by the grouped range
// check, a released price of 0), the removal of a product's releases, the
// default products, and each step of the rule on post alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/liberacao_preco_produto.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using aprovacoes::CabecalhoLiberacaoProduto;
using aprovacoes::LinhaLiberacaoProduto;
using ::testing::ElementsAre;
namespace rules = forms::rules;

// Products 1 ("101") and 2 ("102") are default products; product 3 ("103")
// is not, and has a release for the whole of March under the header of
// client 300, representative 7, table 1, condition 1. Release 900 covers
// product 1 on 2026-03-06 only; release 905 is the same product under
// condition 2 and must never show.
class LiberacaoProdutoDb : public liberacaopreco::LiberacaoPrecoDb {
protected:
    // The sequence is set to 10, so the next default product added gets id 11, which a test below
    // expects. The session is opened last, over complete data, and as the manager, the user with
    // ranges but without the staff right.
    void SetUp() override {
        LiberacaoPrecoDb::SetUp();
        Executa(R"SQL(
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (3, '103', 'FRALDINHA');
INSERT INTO zavro_ven.liberacao_preco_produto (id_liberacao_preco_produto, sequencial_produto) VALUES (1, 1), (2, 2);
SELECT setval('zavro_ven.sq_liberacao_preco_produto', 10);
INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado,
    data_vencimento, data_vencimento_final, comissao, altera_comissao, venda_liberada, rede) VALUES
  (901, 1, 300, 7, 1, 1, 3, 30, 27, '2026-03-01', '2026-03-31', 2, 1, 1, 0),
  (905, 1, 300, 7, 1, 2, 1, 110, 90, '2026-03-01', '2026-03-31', 0, 0, 0, 0);
)SQL");
        Entra();
    }

    // Days are days of March 2026. The default period is the single day release 900 covers; a
    // wider one such as 6 to 7 leaves that release out.
    static CabecalhoLiberacaoProduto Cabecalho(int dia_inicial = 6, int dia_final = 6) {
        CabecalhoLiberacaoProduto c;
        c.empresa_grade = c.empresa = 1;
        c.representante = 7;
        c.cliente = 300;
        c.tabela = 1;
        c.condicao = 1;
        c.data_inicial = rtl::EncodeDate(2026, 3, dia_inicial);
        c.data_final = rtl::EncodeDate(2026, 3, dia_final);
        return c;
    }

    // The sheet's rows as "code padrao previous released".
    static std::vector<std::string> Linhas(const CabecalhoLiberacaoProduto& c) {
        // A query of its own, so listing the sheet does not move or close the member query a test
        // may be editing.
        data::TQuery q;
        q.SQL.SetText(aprovacoes::SqlProdutosLiberacao());
        aprovacoes::BindProdutos(q, c);
        q.Open();
        std::vector<std::string> linhas;
        for (; !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("CODIGO_PRODUTO").AsString() + " " +
                             q.FieldByName("PADRAO").AsString() + " " +
                             rtl::FormatFloat("0.00", q.FieldByName("PRECO_ANTERIOR").AsFloat()) + " " +
                             rtl::FormatFloat("0.00", q.FieldByName("PRECO_LIBERADO").AsFloat()));
        return linhas;
    }

    // The sheet's rows open with cached updates, on the row of this code.
    void AbreLinhas(const CabecalhoLiberacaoProduto& c, const std::string& codigo) {
        // Tests call this several times, also after a change of header or user, so the query is
        // closed before its text and parameters are set again.
        linhas.Close();
        linhas.SQL.SetText(aprovacoes::SqlProdutosLiberacao());
        linhas.SetCachedUpdates(true);
        aprovacoes::BindProdutos(linhas, c);
        linhas.Open();
        while (!linhas.Eof() && linhas.FieldByName("CODIGO_PRODUTO").AsString() != codigo) linhas.Next();
        // A fatal assertion ends this helper only; the calling test goes on after it.
        ASSERT_FALSE(linhas.Eof()) << codigo;
    }

    // Runs the rule on post of the current row at this released price.
    void Posta(const CabecalhoLiberacaoProduto& c, double liberado) {
        // The rule chain is run directly and the dataset is never posted. Whatever then stands in
        // liberacao_preco was written by the rule itself, and the row stays in edit state with the
        // values the rule left.
        linhas.Edit();
        linhas.FieldByName("PRECO_LIBERADO").AsFloat(liberado);
        LinhaLiberacaoProduto l{linhas, c};
        aprovacoes::kAntesDeGravarLinhaProduto.Run(l);
        fora_alcada = l.fora_alcada;
        escritas = l.escritas;
    }

    static std::string Liberacoes() { return Valor("SELECT count(*) FROM zavro_ven.liberacao_preco"); }

    data::TQuery linhas;
    // Both start at -1, a value the tests never expect from a post, so a check made without a
    // Posta call cannot pass by chance.
    double fora_alcada = -1;
    double escritas = -1;
};

TEST_F(LiberacaoProdutoDb, TheSheetListsReleasedDefaultsDefaultsAtTheMinimumPriceAndOtherReleasedProducts) {
    // 101: release 900; 102: table 1 at its price of 50; 103: release 901.
    EXPECT_THAT(Linhas(Cabecalho()), ElementsAre("101 1 100,00 95,00", "102 1 50,00 0,00", "103 0 30,00 27,00"));
    // A period that release 900 does not hold shows product 101 at the table's price.
    EXPECT_THAT(Linhas(Cabecalho(6, 7)), ElementsAre("101 1 100,00 0,00", "102 1 50,00 0,00", "103 0 30,00 27,00"));
    // Another payment term: release 905 only; the term's 10 % surcharge less its 5 % limit.
    CabecalhoLiberacaoProduto prazo = Cabecalho();
    // The surcharge and the limit are netted before they are applied: 10 - 5 = 5 %, and 50 x 1.05
    // = 52.50. Taking 5 % off the surcharged 55 would give 52.25 instead. Product 103 drops out
    // because it is no default and its release 901 belongs to condition 1.
    prazo.condicao = 2;
    EXPECT_THAT(Linhas(prazo), ElementsAre("101 1 110,00 90,00", "102 1 52,50 0,00"));
}

TEST_F(LiberacaoProdutoDb, TheServersMinimumPriceFollowsTheTablesPriceAndTheCompanysOwnTables) {
    // Asks the database function directly for client 300, condition 1, representative 7 on
    // 2026-03-06. A null price becomes the text 'null', which keeps it apart from the "<no row>"
    // of an empty result.
    const auto minimo = [](const char* tabela, const char* produto, const char* empresa) {
        return Valor(std::string("SELECT coalesce(round(zavro_ven.pkg_tabela_preco__preco_minimo(") + tabela + ", " +
                     produto + ", " + empresa + ", 300, 1, '2026-03-06', NULL, NULL, 7), 2)::text, 'null')");
    };
    EXPECT_EQ(minimo("1", "1", "1"), "100.00");
    EXPECT_EQ(minimo("1", "2", "1"), "50.00") << "a table without quantity steps: its plain price";
    EXPECT_EQ(minimo("3", "1", "1"), "99.00") << "a table priced by quantity: its first step";
    EXPECT_EQ(minimo("1", "3", "1"), "null") << "a product the table does not price";
    EXPECT_EQ(minimo("1", "1", "2"), "100.00") << "tables shared by the companies";
    // Company 1 has the only parameter row at this point, so the update needs no filter. Company 2
    // then gets its own row with the setting already on. Table 1 belongs to company 1, so the same
    // call that gave 100.00 a moment ago now finds no price.
    Executa("UPDATE zavro_ven.parametros SET tabela_preco_descentralizada = 1");
    Executa("INSERT INTO zavro_ven.parametros (codigo_empresa, tabela_preco_descentralizada) VALUES (2, 1)");
    EXPECT_EQ(minimo("1", "1", "2"), "null") << "another company's own table";
}

TEST_F(LiberacaoProdutoDb, APostInsertsTheReleaseAndTheNextPostOfTheHeaderUpdatesIt) {
    const CabecalhoLiberacaoProduto c = Cabecalho(6, 10);
    AbreLinhas(c, "102");
    // 9.00 off 50 is also 18 %, far outside the manager's 0 to 5 % span. It passes because the
    // value span of 3 to 10 is the one that decides.
    Posta(c, 41);  // 9.00 off 50: inside the value span
    EXPECT_EQ(escritas, 1);
    // Id 1001 follows from the fixture setting the release sequence to 1000. The previous price
    // stored is the table's 50.
    EXPECT_EQ(Valor("SELECT concat_ws(' ', id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante, "
                    "sequencial_tabela_preco, sequencial_condicao_pagamento, preco_anterior, preco_liberado, "
                    "to_char(data_vencimento, 'YYYY-MM-DD'), to_char(data_vencimento_final, 'YYYY-MM-DD'), "
                    "liberado_preco_fora_alcada, rede) FROM zavro_ven.liberacao_preco WHERE sequencial_produto = 2"),
              "1001 1 300 7 1 1 50 41 2026-03-06 2026-03-10 0 0");
    // The same product for a day inside that period: the release is changed, not doubled.
    const CabecalhoLiberacaoProduto dia = Cabecalho(8, 8);
    // The 8th lies inside the stored 6 to 10, so this header finds release 1001. The post gives
    // that row the new price and moves its end from the 10th back to the 8th; no second row keeps
    // the remaining days.
    AbreLinhas(dia, "102");
    Posta(dia, 42);
    EXPECT_EQ(escritas, 1);
    EXPECT_EQ(Valor("SELECT concat_ws(' ', count(*), max(id_liberacao_preco), max(preco_liberado), "
                    "max(to_char(data_vencimento_final, 'YYYY-MM-DD'))) FROM zavro_ven.liberacao_preco "
                    "WHERE sequencial_produto = 2"),
              "1 1001 42 2026-03-08");
}

// The table price is 100, so 98 is 2 % and 2.00 off. The percentage span holds it but the value
// span starts at 3, and one fitting span is not enough.
TEST_F(LiberacaoProdutoDb, TheGroupedRangeCheckRefusesWhatTheLastSpanDoesNotHoldUnlessTheStaffRightReleasesIt) {
    const CabecalhoLiberacaoProduto c = Cabecalho();
    const std::string antes = Liberacoes();
    AbreLinhas(c, "101");
    linhas.Edit();
    linhas.FieldByName("PRECO_LIBERADO").AsFloat(98);  // 2 % and 2.00: the percentage span only
    LinhaLiberacaoProduto l{linhas, c};
    // The step is called alone, so its refusal comes back as an outcome that can be inspected. The
    // message prints the price with four decimals.
    const rules::Outcome recusa = aprovacoes::FaixaAgrupadaDoUsuario(l);
    EXPECT_EQ(recusa.kind(), rules::Outcome::Kind::Stop);
    ASSERT_TRUE(recusa.message().has_value());
    EXPECT_EQ(recusa.message()->text, "Usuário não tem permissão de liberação de preço de R$ 98,0000");
    // Drops the pending edit before the session is replaced below.
    linhas.Cancel();
    EXPECT_EQ(Liberacoes(), antes);

    // The director has no ranges at all, so only the staff right can let the price pass. It is
    // then marked as out of range, and release 900 is updated in place, which leaves the count
    // unchanged.
    Entra(liberacaopreco::kDiretor);
    AbreLinhas(c, "101");
    Posta(c, 98);
    EXPECT_EQ(fora_alcada, 1);
    EXPECT_EQ(Valor("SELECT concat_ws(' ', preco_liberado, liberado_preco_fora_alcada) FROM zavro_ven.liberacao_preco "
                    "WHERE id_liberacao_preco = 900"),
              "98 1");
    EXPECT_EQ(Liberacoes(), antes);
}

// A price of 0 is not treated as "no price entered" by the range check: it counts as 50.00 off 50,
// above the manager's limit of 10. Once it passes under the staff right, the chain ends without
// writing a release.
TEST_F(LiberacaoProdutoDb, AReleasedPriceOfNothingIsAWholeDiscountAndWritesNothingWhenItPasses) {
    const CabecalhoLiberacaoProduto c = Cabecalho();
    const std::string antes = Liberacoes();
    AbreLinhas(c, "102");
    linhas.Edit();
    linhas.FieldByName("PRECO_LIBERADO").AsFloat(0);
    LinhaLiberacaoProduto l{linhas, c};
    EXPECT_EQ(aprovacoes::FaixaAgrupadaDoUsuario(l).kind(), rules::Outcome::Kind::Stop)
        << "50.00 off is beyond the manager's value span";
    linhas.Cancel();

    Entra(liberacaopreco::kDiretor);
    AbreLinhas(c, "102");
    linhas.Edit();
    // The commission is filled in first so that the zeros checked at the end can only come from
    // the rule clearing it.
    linhas.FieldByName("COMISSAO").AsFloat(3);
    linhas.FieldByName("ALTERA_COMISSAO").AsFloat(1);
    Posta(c, 0);
    EXPECT_EQ(escritas, 0);
    EXPECT_EQ(Liberacoes(), antes);
    EXPECT_EQ(linhas.FieldByName("COMISSAO").AsFloat(), 0) << "no commission without a released price";
    EXPECT_EQ(linhas.FieldByName("ALTERA_COMISSAO").AsFloat(), 0);
}

// Condition 0 in the header is stored as null. In SQL null equals nothing, so a plain comparison
// would miss the stored row and the second post would add another. The final count of 1 shows that
// the release is found again.
TEST_F(LiberacaoProdutoDb, ATableOfUnitsStoresNoConditionAndFindsItsReleaseAgain) {
    CabecalhoLiberacaoProduto c = Cabecalho();
    c.tabela = 2;
    c.condicao = 0;
    c.rede = true;
    AbreLinhas(c, "101");
    linhas.Edit();
    // The weight is entered before the first post, yet the release holds none at the end.
    linhas.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(500);
    // The table price is 70, so 65 is 5.00 off and the later 66 is 4.00 off, both within the value
    // span of 3 to 10.
    Posta(c, 65);
    // Reopening reads the row from the database, so the 65 below is the stored price and not what
    // is left of the edit.
    AbreLinhas(c, "101");
    EXPECT_EQ(linhas.FieldByName("PRECO_LIBERADO").AsFloat(), 65) << "the row comes back from its release";
    Posta(c, 66);
    EXPECT_EQ(Valor("SELECT concat_ws(' ', count(*), coalesce(max(sequencial_condicao_pagamento)::text, 'none'), "
                    "coalesce(max(peso_minimo_liberacao)::text, 'none'), max(preco_liberado), max(rede)) "
                    "FROM zavro_ven.liberacao_preco WHERE sequencial_tabela_preco = 2"),
              "1 none none 66 1");
}

TEST_F(LiberacaoProdutoDb, TheStepsOfThePostEachAlone) {
    const CabecalhoLiberacaoProduto c = Cabecalho();
    AbreLinhas(c, "101");
    // A new row without a product is dropped silently.
    linhas.Append();
    LinhaLiberacaoProduto nova{linhas, c};
    // Not const, because Enforce takes the outcome by move below. A stop without a message still
    // throws ERefused there, so a silent refusal ends the post like a spoken one.
    rules::Outcome vazia = aprovacoes::CodigoProdutoInformado(nova);
    EXPECT_EQ(vazia.kind(), rules::Outcome::Kind::Stop);
    EXPECT_FALSE(vazia.message().has_value());
    EXPECT_THROW(rules::Enforce(std::move(vazia), "teste", "código"), rules::ERefused);
    // The step itself cancelled the new row: the dataset is back in browse state with products
    // 101, 102 and 103.
    EXPECT_EQ(linhas.State(), data::DataSetState::Browse);
    EXPECT_EQ(linhas.RecordCount(), 3) << "the empty row is gone";

    // A term the client may not use with the table.
    CabecalhoLiberacaoProduto outra = c;
    // Condition 9 exists but is neither among the conditions of the client's situation nor listed
    // by table 1. The sheet still shows its default products, so there is a row to test on.
    outra.condicao = 9;
    AbreLinhas(outra, "102");
    LinhaLiberacaoProduto l{linhas, outra};
    const rules::Outcome prazo = aprovacoes::CondicaoDoCabecalho(l);
    ASSERT_TRUE(prazo.message().has_value());
    EXPECT_EQ(prazo.message()->text,
              "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
    // The row context refers to this header and does not copy it, so the change is seen by the
    // next call on l. A test that alters a header alters every context built on it.
    outra.condicao = 0;
    EXPECT_EQ(aprovacoes::CondicaoDoCabecalho(l).kind(), rules::Outcome::Kind::GoOn) << "no term: nothing to check";

    // A header that lost its client since the rows were read writes nothing.
    CabecalhoLiberacaoProduto semCliente = c;
    semCliente.cliente = 0;
    LinhaLiberacaoProduto orfa{linhas, semCliente};
    const rules::Outcome cabecalho = aprovacoes::CabecalhoResolvido(orfa);
    EXPECT_TRUE(cabecalho.stops());
    EXPECT_TRUE(aprovacoes::CabecalhoResolvido(l).goes_on());

    // A price at or above the table's: no range is read, and nothing is out of range.
    AbreLinhas(c, "102");
    linhas.Edit();
    linhas.FieldByName("PRECO_LIBERADO").AsFloat(50);
    LinhaLiberacaoProduto sem{linhas, c};
    // Set to 1 beforehand to show that the step resets the mark. At 50 against a table price of 50
    // there is no discount to check.
    sem.fora_alcada = 1;
    EXPECT_EQ(aprovacoes::FaixaAgrupadaDoUsuario(sem).kind(), rules::Outcome::Kind::GoOn);
    EXPECT_EQ(sem.fora_alcada, 0);
    linhas.Cancel();
}

TEST_F(LiberacaoProdutoDb, DeletingAProductRemovesOnlyItsReleasesOfTheHeaderThatHoldThePeriod) {
    Executa("INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
            "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
            "preco_anterior, preco_liberado, data_vencimento) VALUES (906, 1, 300, 7, 1, 1, 3, 30, 28, '2026-04-02')");
    // Release 901 runs through all of March and so holds the 5th to the 9th; 906 is for the same
    // product and header but lies in April. The returned 1 is the number of releases removed.
    EXPECT_EQ(aprovacoes::ExcluiLiberacoesProduto(Cabecalho(5, 9), 3), 1);
    EXPECT_EQ(Valor("SELECT string_agg(id_liberacao_preco::text, ' ' ORDER BY 1) FROM zavro_ven.liberacao_preco"),
              "900 905 906");
    // Product 103 was listed only through its release, so it leaves the sheet with it.
    EXPECT_THAT(Linhas(Cabecalho()), ElementsAre("101 1 100,00 95,00", "102 1 50,00 0,00"));
}

TEST_F(LiberacaoProdutoDb, DefaultProductsAreAddedOnceRemovedAndNeverOffered) {
    const auto padroes = [] {
        return Coluna("SELECT p.codigo_produto FROM zavro_ven.liberacao_preco_produto d JOIN zavro_ven.produto p "
                      "ON p.sequencial_produto = d.sequencial_produto ORDER BY 1");
    };
    EXPECT_TRUE(aprovacoes::IncluiProdutoPadrao("103"));
    EXPECT_FALSE(aprovacoes::IncluiProdutoPadrao("103")) << "listed already";
    EXPECT_FALSE(aprovacoes::IncluiProdutoPadrao("999")) << "no such product";
    EXPECT_THAT(padroes(), ElementsAre("101", "102", "103"));
    // Id 11 is the first value after the sequence start of 10, taken by the one addition that
    // succeeded.
    EXPECT_EQ(Valor("SELECT max(id_liberacao_preco_produto) FROM zavro_ven.liberacao_preco_produto"), "11");
    EXPECT_THAT(Linhas(Cabecalho()), ElementsAre("101 1 100,00 95,00", "102 1 50,00 0,00", "103 1 30,00 27,00"))
        << "a default product with a release of the header";

    // Removal takes the product's sequential number, 1 for code 101, while adding takes the code
    // as text.
    aprovacoes::ExcluiProdutoPadrao(1);
    EXPECT_THAT(padroes(), ElementsAre("102", "103"));
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.liberacao_preco WHERE id_liberacao_preco = 900"), "1")
        << "its releases stay";
    // The search offers products that are not defaults. With 102 and 103 still listed, only the
    // removed 101 can appear.
    EXPECT_THAT(Coluna("SELECT \"Código\" FROM (" + aprovacoes::SqlPesquisaProdutosNaoPadrao() + ") p ORDER BY 1"),
                ElementsAre("101"));
}

}  // namespace
