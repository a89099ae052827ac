// The reads and the release rule behind the price-release screens, over the
// test cluster: the table price (permitted discount, quantity steps,
// surcharge and discount limit of the condition), the payment conditions a
// client may use with a table, the user's ranges and staff right, and each
// step of the rule on post run on its own on the list's record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/field.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using aprovacoes::RegistroLiberacao;
using aprovacoes::TF_LiberacaoPreco;
using liberacaopreco::LiberacaoPrecoDb;
namespace c = aprovacoes::campos_liberacao;

// ---------------------------------------------------------------- table price

struct CasoPreco {
    const char* nome;
    // A condition of 0 means none, and a quantity of 0 means that none was given.
    double tabela, produto, condicao, quantidade;
    std::optional<double> preco;  // nothing: the table does not price the product
};

TEST_F(LiberacaoPrecoDb, TheTablePriceFollowsTheTableTheConditionAndTheQuantity) {
    Entra();
    // Product 1 costs 100 in table 1, and condition 2 brings it to 105, not to the 110 its
    // surcharge alone would give. In table 3 a limit belongs to its own step: quantities 5 and 10
    // both give 99, 15 gives 98 and 45 gives 97.
    const std::vector<CasoPreco> casos{
        {"plain price", 1, 1, 0, 0, 100},
        {"condition without surcharge", 1, 1, 1, 0, 100},
        {"surcharge 10 % and discount limit 5 %", 1, 1, 2, 0, 105},
        {"a permitted discount does not apply without quantity steps", 1, 2, 0, 0, 50},
        {"first step", 3, 1, 1, 5, 99},
        {"limit of the first step", 3, 1, 1, 10, 99},
        {"second step", 3, 1, 1, 15, 98},
        {"third step, the last one given", 3, 1, 1, 45, 97},
        {"product the table does not price", 1, 9, 0, 0, std::nullopt},
    };
    for (const CasoPreco& caso : casos) {
        const auto preco = aprovacoes::ConsultaPrecoTabela(caso.tabela, caso.produto, caso.condicao, caso.quantidade);
        // Compared before the price is read, so that an unexpected missing price ends the test
        // instead of being dereferenced.
        ASSERT_EQ(preco.has_value(), caso.preco.has_value()) << caso.nome;
        if (preco) {
            EXPECT_DOUBLE_EQ(preco->PRECO, *caso.preco) << caso.nome;
        }
    }
    // Dereferenced without a check, because the first case above asked for the same arguments and
    // proved that a price exists.
    const auto custo = aprovacoes::ConsultaPrecoTabela(1, 1, 0, 0);
    EXPECT_DOUBLE_EQ(custo->PRECO_CUSTO, 60);
    EXPECT_DOUBLE_EQ(custo->VENDA_LIBERADA, 1);
}

// ---------------------------------------------------------------- conditions

TEST_F(LiberacaoPrecoDb, AConditionMustBeTheClientsAndAdmittedByTheTablesKind) {
    Entra();
    struct Caso {
        const char* nome;
        double cliente, tabela, condicao;
        bool admissivel;
    };
    // Condition 3 shows the difference between the kinds: table 1 refuses it because it does not
    // list it, table 2 takes any condition of the client, and table 4 takes it because one of its
    // items carries it. Condition 9 fails on the client's side, whatever the table, and 0 is no
    // condition at all.
    const std::vector<Caso> casos{
        {"listed by a CA table", 300, 1, 2, true},
        {"not listed by the CA table", 300, 1, 3, false},
        {"not of the client's situation", 300, 1, 9, false},
        {"any condition of the client with a UN table", 300, 2, 3, true},
        {"carried by an item of a CO table", 300, 4, 3, true},
        {"carried by no item of the CO table", 300, 4, 1, false},
        {"no condition", 300, 1, 0, false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(aprovacoes::CondicaoAdmissivel(caso.cliente, caso.tabela, caso.condicao), caso.admissivel)
            << caso.nome;
}

// ---------------------------------------------------------------- ranges

TEST_F(LiberacaoPrecoDb, TheUsersRangesAndStaffRightAreReadForTheSessionsUser) {
    Entra(liberacaopreco::kGerente);
    const std::vector<aprovacoes::FaixaLiberacao> faixas = aprovacoes::FaixasDoUsuario();
    // The size is asserted first because the two elements are indexed below. The percentage range
    // P comes before the value range V.
    ASSERT_EQ(faixas.size(), 2u) << "the user's name is compared trimmed";
    EXPECT_EQ(faixas[0].TIPO_FAIXA, "P");
    EXPECT_EQ(faixas[1].TIPO_FAIXA, "V");
    EXPECT_FALSE(aprovacoes::PermitePrecoForaFaixa());
    // Changed while the session is open, so a right remembered from the call above would fail the
    // next check.
    Executa("UPDATE zavro_rh.funcionario SET permite_prec_fora_fx_liberacao = 1 WHERE username = 'LIBERA_GERENTE'");
    EXPECT_TRUE(aprovacoes::PermitePrecoForaFaixa()) << "read afresh at each use";

    // Starting another session switches the user for the same functions. The director has no
    // ranges and relies on the staff right alone.
    Entra(liberacaopreco::kDiretor);
    EXPECT_TRUE(aprovacoes::FaixasDoUsuario().empty());
    EXPECT_TRUE(aprovacoes::PermitePrecoForaFaixa());
}

// ---------------------------------------------------------------- the rule on post, step by step

class RegraLiberacaoDb : public LiberacaoPrecoDb {
protected:
    // The list goes before the session it was opened on.
    void TearDown() override {
        lista.reset();
        LiberacaoPrecoDb::TearDown();
    }

    // A new release of the list of company 1, as the record editor starts it.
    data::TDataSet& NovaLiberacao(const std::string& usuario = liberacaopreco::kGerente) {
        // The session has to be opened before the list is created on it. Calling this twice in one
        // test requires dropping the old list in between.
        Entra(usuario);
        lista = forms::CreateOwned<TF_LiberacaoPreco>(nullptr);
        lista->DBLookupComboBox1->SetKeyValue(1.0);
        lista->B_LocalizaClick(nullptr);
        // The insert fills the list's defaults, and the fields below are then set as the editor
        // would have left them. The cases start from this release and spoil the field their step
        // looks at.
        lista->MainTable.Insert();
        data::TDataSet& d = lista->MainTable;
        d.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(9100);
        d.FieldByName("CODIGO_CLIENTE").AsFloat(300);
        d.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(7000);
        d.FieldByName("CODIGO_REPRESENTANTE").AsFloat(7);
        d.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(1);
        // The table is held twice, by its sequential 1 and by the number 10 the user sees, and the
        // two must belong together.
        d.FieldByName(c::kNumeroTabela).AsFloat(10);
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(1);
        d.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(1);
        d.FieldByName(c::kPrecoAnterior).AsFloat(100);
        d.FieldByName(c::kPrecoLiberado).AsFloat(97);
        // The reference points into the list and is dead once the list is reset.
        return d;
    }

    forms::rules::Outcome Passo(const char* nome) {
        // Built anew for each call from the current record, so changes made between two calls are
        // seen. The editor form must exist, as two of its controls are passed along.
        RegistroLiberacao registro{lista->MainTable, lista->TabelaPrecoDescentralizada(),
                                   lista->F_LiberacaoPrecoDetalhe->DBEdit2, lista->F_LiberacaoPrecoDetalhe->DBEdit4};
        // Runs the named step alone, without posting, so the steps before it cannot refuse first
        // and nothing is stored.
        return aprovacoes::kAntesDeGravarLiberacao.step(nome).run(registro);
    }

    std::string Texto(const char* campo) { return lista->MainTable.FieldByName(campo).AsString(); }

    forms::Owned<TF_LiberacaoPreco> lista;
};

// One run of one step: prepare the record, run the step, compare the refusal, then check what the
// step changed.
struct CasoPasso {
    const char* nome;
    const char* passo;
    // May be null, in which case the release is tested as NovaLiberacao made it.
    std::function<void(data::TDataSet&)> prepara;
    std::string recusa;  // empty: goes on
    // Defaults to null, so that cases which only look at the refusal can leave it out.
    std::function<void(data::TDataSet&)> confere = nullptr;
};

// The trailing space belongs to the message, since the whole text is compared.
const std::string kClienteInativo =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const std::string kAgenteInativo =
    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const std::string kCondicao = "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !";

// The returned function keeps the pointer and not a copy of the name, so the name has to outlive
// it. The callers pass literals and constants.
auto Define(const char* campo, double valor) {
    return [campo, valor](data::TDataSet& d) { d.FieldByName(campo).AsFloat(valor); };
}
// Sets the field to null, which the steps tell apart from a value.
auto Limpa(const char* campo) {
    return [campo](data::TDataSet& d) { d.FieldByName(campo).Clear(); };
}

TEST_F(RegraLiberacaoDb, EachStepOfTheRuleOnPostRefusesOrCompletesTheRelease) {
    // The second text has to be the exact name of a step of the rule. In the table case the number
    // 99 no longer fits sequential 1, which is enough for a refusal. In the last case table 3 with
    // a quantity of 15 replaces the previous price of 100 by 98 and fills in the cost of 60.
    const std::vector<CasoPasso> casos{
        {"active client", "cliente ativo", nullptr, ""},
        {"inactive client", "cliente ativo", Define("CODIGO_ENTIDADE_CLIENTE", 9200), kClienteInativo},
        {"no client entity is not tested", "cliente ativo", Limpa("CODIGO_ENTIDADE_CLIENTE"), ""},
        {"inactive representative", "agente ativo", Define("CODIGO_ENTIDADE_REPRESENTANTE", 7100), kAgenteInativo},
        {"no product", "produto", Limpa("SEQUENCIAL_PRODUTO"),
         "Não foi informado o produto. Por favor, verifique!"},
        {"no released price", "preço liberado", Limpa(c::kPrecoLiberado),
         "Não foi informado o Preço Liberado. Por favor, verifique!"},
        {"a table of another number", "tabela de preço", Define(c::kNumeroTabela, 99),
         "Tabela de Preço não existente ou não permitida para a empresa selecionada! "},
        {"a condition the table does not list", "condição de pagamento",
         Define("SEQUENCIAL_CONDICAO_PAGAMENTO", 3), kCondicao},
        {"a UN table stores no condition", "condição de pagamento", Define("SEQUENCIAL_TABELA_PRECO", 2), "",
         [](data::TDataSet& d) { EXPECT_TRUE(d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").IsNull()); }},
        {"a quantity table without quantity", "quantidade prevista", Define("VARIACAO_UNIDADE_VENDIDA", 1),
         "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."},
        {"a new release takes the table price for its quantity", "preço anterior",
         [](data::TDataSet& d) {
             d.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(3);
             d.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(1);
             d.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(15);
         },
         "",
         [](data::TDataSet& d) {
             EXPECT_DOUBLE_EQ(d.FieldByName(c::kPrecoAnterior).AsFloat(), 98);
             EXPECT_DOUBLE_EQ(d.FieldByName("PRECO_CUSTO_ANTERIOR").AsFloat(), 60);
         }},
    };
    for (const CasoPasso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case gets a fresh session, list and release, so a field changed by one step cannot
        // reach the next case.
        data::TDataSet& d = NovaLiberacao();
        if (caso.prepara) caso.prepara(d);
        const forms::rules::Outcome resultado = Passo(caso.passo);
        if (caso.recusa.empty()) {
            EXPECT_TRUE(resultado.goes_on());
        } else {
            // Both assertions come before the message is read, as a step that goes on might carry
            // none.
            ASSERT_TRUE(resultado.stops());
            ASSERT_TRUE(resultado.message().has_value());
            EXPECT_EQ(resultado.message()->text, caso.recusa);
        }
        if (caso.confere) caso.confere(d);
        // Dropped before the next case opens a new session. The record reference must not be used
        // after this.
        lista.reset();
    }
}

TEST_F(RegraLiberacaoDb, TheRangeStepNamesTheReleasingUserAndMarksAReleaseOutsideTheRanges) {
    data::TDataSet& d = NovaLiberacao(liberacaopreco::kGerente);
    // The flag and the user are set wrong beforehand, so the checks below pass only if the step
    // writes both itself.
    d.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(1);
    d.FieldByName(c::kUsuario).Clear();
    ASSERT_TRUE(Passo("faixa de liberação").goes_on()) << "8 % and 8.00: the value range holds it";
    EXPECT_EQ(Texto("LIBERADO_PRECO_FORA_ALCADA"), "0");
    EXPECT_EQ(Texto(c::kUsuario), liberacaopreco::kGerente);
    // 85 is 15.00 below the previous price of 100. The same record is used again, as the step
    // reads the price at each run.
    d.FieldByName(c::kPrecoLiberado).AsFloat(85);
    const forms::rules::Outcome recusa = Passo("faixa de liberação");
    ASSERT_TRUE(recusa.stops());
    EXPECT_EQ(recusa.message()->text, "Usuário não tem permissão de liberação de preço de R$ 85,0000");
    // This ends the first record, so the director's release below needs a reference of its own.
    lista.reset();

    data::TDataSet& outra = NovaLiberacao(liberacaopreco::kDiretor);
    // A price of 1 instead of 100 would be outside any sensible range. The director's right lets
    // it pass, but the release is marked with 1.
    outra.FieldByName(c::kPrecoLiberado).AsFloat(1);
    ASSERT_TRUE(Passo("faixa de liberação").goes_on());
    EXPECT_EQ(Texto("LIBERADO_PRECO_FORA_ALCADA"), "1");
    EXPECT_EQ(Texto(c::kUsuario), liberacaopreco::kDiretor);
}

TEST_F(RegraLiberacaoDb, ANewReleaseStartsWithTheListsDefaultsAndUnderMethodCWithTheNewestHeader) {
    data::TDataSet& d = NovaLiberacao();
    // The id is drawn when the insert starts and not at the post, so it can be read while the
    // release is still unsaved.
    EXPECT_EQ(Texto("ID_LIBERACAO_PRECO"), "1001");
    EXPECT_EQ(Texto("CODIGO_EMPRESA"), "1");
    EXPECT_EQ(Texto(c::kUsuario), liberacaopreco::kGerente);
    EXPECT_EQ(Texto("REDE"), "0");
    EXPECT_TRUE(d.FieldByName("Cliente").IsNull()) << "no header lent under another billing method";
    // The unsaved release is given up before its list is destroyed.
    d.Cancel();
    lista.reset();

    // The billing method is changed while no list is open, and the session and the list are then
    // started again under it.
    Executa("UPDATE zavro.config_zavro SET calculo_faturamento = 'METODO_C'");
    Entra();
    lista = forms::CreateOwned<TF_LiberacaoPreco>(nullptr);
    lista->DBLookupComboBox1->SetKeyValue(1.0);
    lista->B_LocalizaClick(nullptr);
    // NovaLiberacao is not used here because it would set the very fields under test. Nothing is
    // filled in by hand, so the client, representative, table and condition checked below all come
    // from the insert.
    lista->MainTable.Insert();
    EXPECT_EQ(Texto("CODIGO_CLIENTE"), "300");
    EXPECT_EQ(Texto("Cliente"), "BOI GORDO");
    EXPECT_EQ(Texto("Representante"), "SETE");
    EXPECT_EQ(Texto(c::kNumeroTabela), "10");
    EXPECT_EQ(Texto(c::kCondicao), "A VISTA");
    EXPECT_TRUE(lista->MainTable.FieldByName("SEQUENCIAL_PRODUTO").IsNull()) << "the product is not lent";
}

}  // namespace
