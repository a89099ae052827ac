// The order detail's payment link against the provider's stand-in: the
// history dialog's texts, the payment-situation button after the provider
// answered the link's calls, and the link's deletion with its refusals and
// the provider's errors.
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.hpp"
#include "tests/sales/order_detail/links_detalhe_fixture.hpp"

namespace detalhepedido {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_HistoricoTransacaoPagamento;

// Splits on "|" and keeps empty cells, so n separators always give n + 1 cells: "a||b" gives "a",
// "" and "b", and an empty line gives one empty cell.
std::vector<std::string> Celulas(const std::string& linha) {
    std::vector<std::string> celulas;
    std::string::size_type inicio = 0;
    for (std::string::size_type fim; (fim = linha.find('|', inicio)) != std::string::npos; inicio = fim + 1)
        celulas.push_back(linha.substr(inicio, fim - inicio));
    // The piece after the last separator. A history row without a reason ends in "|", and this
    // adds its empty seventh cell.
    celulas.push_back(linha.substr(inicio));
    return celulas;
}

// First line of what TextosHistorico returns. The seven headings fix the cell positions used
// below: 2 is the event date, 3 the validity, 4 the amount, 5 the status and 6 the reason.
constexpr const char* kTitulos = "Operação|Data|Data Evento|Vigência|Valor|Status|Motivo";

// Nothing secret of the provider's or of a card reaches what the user reads.
void SemSegredos(const std::string& texto) {
    // The security code is searched for with its quotes, since three bare digits could also turn
    // up inside an amount or an identifier.
    for (const char* segredo : {testlinks::ProvedorCieloSimulado::kSenha, kTokenGuardado, "4111111111111111",
                                "\"737\"", "JOAO DA SILVA SAURO", "joao.sauro@example.com"})
        EXPECT_THAT(texto, Not(HasSubstr(segredo)));
}

// ---------------------------------------------------------------- the history dialog

struct CasoHistorico {
    // Shown only in the failure trace, so spaces and accents are fine here, unlike in the
    // parameterized cases.
    const char* nome;
    // Rows stay in the database for the cases after it, so the case without rows has to come
    // first.
    const char* linhas;  // history rows inserted first
    std::vector<std::string> textos;
};

// Ids are deliberately out of step with dates: row 1 is the newest and must come last, after 2, 3,
// 4 and 5. Row 6 belongs to order 502 and must not appear. Operation 'X' has no wording, so its
// cell is blank but the row is still listed.
TEST_F(LinksDetalheDb, OHistoricoMostraAsLinhasDoPedidoEmPalavrasDoMaisAntigo) {
    // Only code 57 gets a meaning. Row 3 carries 99, which has none, and must show a blank reason
    // rather than vanish from the list.
    Executa(
        "INSERT INTO zavro_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES"
        " ('57', 'Transação não permitida para o cartão')");
    const std::vector<CasoHistorico> casos{
        {"sem linhas", "", {kTitulos}},
        {"operações, status e motivos",
         "INSERT INTO zavro_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido,"
         " operacao, data, data_evento, vigencia_autorizacao, valor, status, motivo) VALUES"
         " (1, 501, 'C', '2024-03-12 09:00', '2024-03-12 09:00', NULL, 1234.56, 5, '57'),"
         " (2, 501, 'A', '2024-03-11 10:00', '2024-03-11 10:00', '2024-03-26 10:00', 1234.56, 1, NULL),"
         " (3, 501, 'P', '2024-03-11 12:00', '2024-03-11 11:59', '2024-03-26 12:00', 1234.56, 2, '99'),"
         " (4, 501, 'V', '2024-03-11 12:00', '2024-03-11 12:01', NULL, 1000.01, 7, NULL),"
         " (5, 501, 'X', '2024-03-11 12:30', '2024-03-11 12:30', NULL, 0, NULL, NULL),"
         " (6, 502, 'F', '2024-03-11 12:30', '2024-03-11 12:30', NULL, 5, 2, NULL)",
         {kTitulos,
          "Pré-Autorização Crédito|11/03/2024 10:00|11/03/2024 10:00|26/03/2024 10:00|1.234,56|Pendente|",
          "Consulta Pré-Autorização|11/03/2024 12:00|11/03/2024 11:59|26/03/2024 12:00|1.234,56|Pago|",
          "Captura de Valor|11/03/2024 12:00|11/03/2024 12:01||1.000,01|Autorizado|",
          "|11/03/2024 12:30|11/03/2024 12:30||0,00|Chargeback|",
          "Cancelamento|12/03/2024 09:00|12/03/2024 09:00||1.234,56|Cancelado|"
          "Transação não permitida para o cartão"}},
    };
    Entra();
    ScriptedUser user;
    for (const CasoHistorico& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (*caso.linhas) Executa(caso.linhas);
        std::vector<std::string> textos;
        std::string titulo;
        // The texts are copied out while the dialog is open and checked after it has closed. The
        // handler must be registered before ShowModal, which blocks until Escape closes the
        // dialog.
        user.OnModal<TF_HistoricoTransacaoPagamento>([&](TF_HistoricoTransacaoPagamento& d) {
            titulo = d.Caption();
            textos = TextosHistorico(d);
            user.PressKey(forms::VK_ESCAPE);
        });
        // Created without an owner, so the local variable frees it at the end of each pass and the
        // next case starts with a new dialog.
        auto dialogo = forms::CreateOwned<TF_HistoricoTransacaoPagamento>(nullptr);
        // Chooses the order whose history is shown, so it has to come before ShowModal.
        dialogo->SetSequencialPedido(501);
        user.Do(dialogo.get(), [&] { dialogo->ShowModal(); });
        EXPECT_EQ(titulo, "Histórico Transação Pagamento");
        EXPECT_THAT(textos, ElementsAreArray(caso.textos));
    }
}

// ---------------------------------------------------------------- the payment-situation button

TEST_F(LinksDetalheDb, OBotaoDeSituacaoMostraOQueOProvedorRespondeu) {
    EntraComProvedor();
    // The close's link, then the payment made through it, each applied to the
    // order by the client the screens use.
    std::string retorno;
    // Creating the link writes the first history row, A/1, and leaves the order with card state P
    // and no order number.
    ASSERT_EQ(links_pagamento::CriaLinkPagamento()->CriarLinkPagamento("501", retorno), "OK");
    const std::string link = provedor.UltimoLink("501");
    // Stops here without a link, since the comparisons below build their expected texts from it.
    ASSERT_FALSE(link.empty());
    EXPECT_EQ(ColunasCartao(), link + "|https://cielo.invalid/" + link + "|-|P");
    // The amount is in cents: the fixture's item is 10 x 123.45 = 1234.50, hence 123450. The order
    // hears of the payment only through the query that follows, which stores the order number,
    // turns the state to A and adds row P/2.
    provedor.Pagamento(link, "ord-501-77", "PAID", 123450);
    ASSERT_EQ(links_pagamento::CriaLinkPagamento()->ConsultarPagamentoIDLink("501", retorno), "OK");
    EXPECT_EQ(ColunasCartao(), link + "|https://cielo.invalid/" + link + "|ord-501-77|A");
    EXPECT_THAT(Historico501(), ElementsAre("A/1", "P/2"));

    ScriptedUser user;
    Abre(user);
    std::vector<std::string> textos;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.OnModal<TF_HistoricoTransacaoPagamento>([&](TF_HistoricoTransacaoPagamento& d) {
            // While the dialog is open the global points to it and the detail owns it; after the
            // click returns the global must be null again.
            EXPECT_EQ(pedidos::F_HistoricoTransacaoPagamento, &d);
            EXPECT_EQ(d.Owner(), &f);
            textos = TextosHistorico(d);
            user.Click(*d.B_Sair);
        });
        user.Click(*f.btnSituacaoPagamento);
        EXPECT_EQ(pedidos::F_HistoricoTransacaoPagamento, nullptr) << "released when closed";
        SaiSemGravar(user, f, false);
    });
    // The headings and the two rows. The indexing below relies on this count.
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_EQ(textos[0], kTitulos);
    // Both rows are written within the same second or two: the order, the
    // dates of writing and the payment's validity (now + 15 days) are left out.
    std::map<std::string, std::vector<std::string>> porOperacao;
    // Starts at 1 to skip the headings. Keying the rows by operation makes the checks independent
    // of the order in which they are listed.
    for (std::size_t i = 1; i < textos.size(); ++i) {
        std::vector<std::string> celulas = Celulas(textos[i]);
        ASSERT_EQ(celulas.size(), 7u) << textos[i];
        porOperacao[celulas[0]] = celulas;
    }
    using Celula = std::vector<std::string>;
    // operator[] adds an empty entry when the operation is absent, so the size checks below must
    // pass before a cell is read. Adding the second key does not invalidate this reference, as
    // std::map never moves its elements.
    const Celula& criacao = porOperacao["Pré-Autorização Crédito"];
    const Celula& pagamento = porOperacao["Consulta Pré-Autorização"];
    ASSERT_EQ(criacao.size(), 7u);
    ASSERT_EQ(pagamento.size(), 7u);
    // From cell 3 on: validity, amount, status and the empty reason. The payment row below starts
    // at cell 4, because its validity depends on the clock.
    EXPECT_THAT(Celula(criacao.begin() + 3, criacao.end()), ElementsAre("31/12/2099 23:59", "1.234,50", "Pendente", ""));
    EXPECT_EQ(pagamento[2], "11/03/2024 13:15") << "the payment's time, in UTC";
    EXPECT_THAT(Celula(pagamento.begin() + 4, pagamento.end()), ElementsAre("1.234,50", "Pago", ""));
    for (const std::string& linha : textos) SemSegredos(linha);
}

// A history that cannot be read reaches the error dialog, and the dialog is
// released all the same.
TEST_F(LinksDetalheDb, UmHistoricoIlegivelMostraOErroELiberaODialogo) {
    // With the table renamed the history query fails, and the server's message names the missing
    // table; that name is the text the dialog answer below waits for.
    Executa("ALTER TABLE zavro_ven.motivo_autorizacao_pagamento RENAME TO motivo_sumido");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // Counted before the click: a dialog left behind by the failure would stay among the
        // detail's components and raise the number.
        const int componentes = f.ComponentCount();
        user.AnswerDialog(forms::mrOk, "motivo_autorizacao_pagamento");
        user.Click(*f.btnSituacaoPagamento);
        EXPECT_EQ(pedidos::F_HistoricoTransacaoPagamento, nullptr);
        EXPECT_EQ(f.ComponentCount(), componentes) << "the dialog is freed, not left with the detail";
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(user.LastDialog().kind, forms::mtError);
}

// ---------------------------------------------------------------- deleting the link

constexpr const char* kLink = "lnk-77-5e0d";
// Ends in a lone carriage return, after which the raised text goes on with the client's answer;
// the tests therefore compare it as a prefix.
constexpr const char* kFalha = "Erro ao comunicar com a Cielo \r";
constexpr const char* kRecusa =
    "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
    "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!";
// An error answer full of card and payer data.
constexpr const char* kErroComDadosDeCartao =
    R"({"message":"Falha interna","payment":{"cardNumber":"4111111111111111","securityCode":"737",)"
    R"("holder":"JOAO DA SILVA SAURO"},"customer":{"email":"joao.sauro@example.com"}})";

// One state of the order and of the provider, with what the deletion must leave in the order's
// columns, the history and the provider's request log.
struct CasoExclusao {
    const char* nome;
    int especie;
    const char* orderNumber;  // stored on the order ("" none)
    const char* semRecurso;   // resource left unconfigured ("" none)
    bool provedorFalha;       // the provider answers the deletion with 500
    // "" means that nothing may be raised at all, not that any text will do.
    const char* erro;         // start of the raised text ("" none)
    // Counts requests received, not successes: the case answered with 500 still expects 1.
    int exclusoes;            // deletions the provider received
    bool linkExcluido;        // the order's link columns cleared, card state "C"
    // In insertion order; a refused or failed deletion must add no row.
    std::vector<std::string> historico;
};

// Lets GoogleTest print a case by its name.
std::ostream& operator<<(std::ostream& os, const CasoExclusao& caso) { return os << caso.nome; }

class ExclusaoDoLink : public LinksDetalheDb, public ::testing::WithParamInterface<CasoExclusao> {};

TEST_P(ExclusaoDoLink, ExcluiOuRecusaComoOPedidoPede) {
    const CasoExclusao& caso = GetParam();
    // The provider must know the link for the deletion to succeed, and the order must carry the
    // same id for the client to ask for it.
    provedor.RegistraLink(kLink, "501", 123450);
    Pedido501(caso.especie, kLink, caso.orderNumber);
    // Takes away the configured path of a single call; the provider and its token stay configured.
    if (*caso.semRecurso)
        Executa("DELETE FROM zavro_mat.integracao_recurso WHERE nome_recurso = " +
                testsupport::quote_literal(caso.semRecurso));
    if (caso.provedorFalha)
        provedor.Responde("DELETE", std::string("api/paymentlinks/") + kLink,
                          testsupport::StandInReply(500, kErroComDadosDeCartao, "application/json"));
    EntraComProvedor();
    ScriptedUser user;
    Abre(user);
    std::string erro;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // Called directly rather than through the scripted user, so the exception arrives here
        // with its text and the detail is still closed in the normal way.
        try {
            f.ExcluiSuperLinkCartao();
        } catch (const rtl::Exception& e) {
            erro = e.what();
        }
        SaiSemGravar(user, f, false);
    });

    // The empty case needs its own branch, because StartsWith("") matches every text and would
    // hide an unexpected error.
    if (*caso.erro)
        EXPECT_THAT(erro, StartsWith(caso.erro));
    else
        EXPECT_EQ(erro, "");
    SemSegredos(erro);
    int exclusoes = 0;
    // Filters on method and path, so other calls the client makes do not count; each matching
    // request adds 1.
    for (const testsupport::RecordedRequest& r : provedor.RequisicoesDeOperacao())
        exclusoes += r.method == "DELETE" && r.path == std::string("/api/paymentlinks/") + kLink;
    EXPECT_EQ(exclusoes, caso.exclusoes);
    const std::string orderNumber = *caso.orderNumber ? caso.orderNumber : "-";
    // A deletion clears the link's id and address and sets state C but keeps the order number;
    // otherwise the columns stay as Pedido501 wrote them, with state P.
    EXPECT_EQ(ColunasCartao(), caso.linkExcluido
                                   ? "-|-|" + orderNumber + "|C"
                                   : std::string(kLink) + "|https://cielo.invalid/" + kLink + "|" + orderNumber + "|P");
    EXPECT_THAT(Historico501(), ElementsAreArray(caso.historico));
}

// A stored order number means refusal for both card kinds, integrated or not, but not for a
// boleto. Without one, the card that is not integrated raises nothing and keeps its link
// untouched. When the deletion resource is not configured, no request goes out, yet the order is
// cleared and C/5 recorded just as after a real deletion.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExclusaoDoLink,
    ::testing::Values(
        CasoExclusao{"LinkSemPagamento", kEspecieCartao, "", "", false, "", 1, true, {"C/5"}},
        CasoExclusao{"PagamentoFeitoPeloLink", kEspecieCartao, "ord-501-77", "", false, kRecusa, 0, false, {}},
        CasoExclusao{"CartaoSemIntegracao", kEspecieCartaoSemIntegracao, "", "", false, "", 0, false, {}},
        CasoExclusao{"CartaoSemIntegracaoComPagamento", kEspecieCartaoSemIntegracao, "ord-501-77", "", false,
                     kRecusa, 0, false, {}},
        CasoExclusao{"BoletoComNumeroDoCheckout", kEspecieBoleto, "ord-501-77", "", false, "", 0, false, {}},
        CasoExclusao{"ProvedorFalha", kEspecieCartao, "", "", true, kFalha, 1, false, {}},
        CasoExclusao{"ExclusaoNaoConfigurada", kEspecieCartao, "", "ExcluirLinkPagamento", false, "", 0, true,
                     {"C/5"}}),
    [](const ::testing::TestParamInfo<CasoExclusao>& info) { return std::string(info.param.nome); });

// No screen path deletes the link: a failure travels as the library's error
// dialog shows any other, the provider's answer quoted without its card data.
TEST_F(LinksDetalheDb, AFalhaDoProvedorChegaAoDialogoDeErroSemDadosDeCartao) {
    provedor.RegistraLink(kLink, "501", 123450);
    Pedido501(kEspecieCartao, kLink);
    provedor.Responde("DELETE", std::string("api/paymentlinks/") + kLink,
                      testsupport::StandInReply(500, kErroComDadosDeCartao, "application/json"));
    EntraComProvedor();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, kFalha);
        // Run through the scripted user, so the exception ends in the error dialog instead of
        // reaching the test as it does in ExclusaoDoLink.
        user.Do(&f, [&] { f.ExcluiSuperLinkCartao(); });
        SaiSemGravar(user, f, false);
    });
    const forms::testing::DialogRecord& dialogo = user.LastDialog();
    EXPECT_EQ(dialogo.kind, forms::mtError);
    // The 404 belongs to the answer the client builds for a failed call; the provider itself
    // replied 500.
    EXPECT_THAT(dialogo.text, StartsWith(std::string(kFalha) + "{\"errorCode\":\"404\",\"status\":\"Erro\","
                                                               "\"message\":\"Erro ao executar "));
    // The provider's own message must survive, which shows that the card data was taken out of the
    // answer rather than the whole answer dropped.
    EXPECT_THAT(dialogo.text, HasSubstr("Falha interna"));
    SemSegredos(dialogo.text);
    EXPECT_EQ(ColunasCartao(), std::string(kLink) + "|https://cielo.invalid/" + kLink + "|-|P");
    // With no arguments ElementsAre matches only an empty list: the failed deletion leaves no
    // history row.
    EXPECT_THAT(Historico501(), ElementsAre());
}

}  // namespace
}  // namespace detalhepedido
