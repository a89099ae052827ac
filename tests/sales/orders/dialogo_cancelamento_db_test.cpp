// The order cancel dialog as a user drives it, with the payment-link double
// in place of the provider's client: the reasons, every payment case of the
// link step (calls, order, link, messages), a provider that raises, a
// server that refuses, and the link step run twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/forms/libera_ao_sair.hpp"
#include "dialogos_fixture.hpp"
#include "integration/payment_links/testing/link_pagamento_simulado.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"

namespace {

using dialogospedido::DialogosDb;
using forms::testing::ScriptedUser;
using links_pagamento::testing::LinkPagamentoSimuladoInstalado;
using links_pagamento::testing::RespostaSimulada;
using links_pagamento::testing::RoteiroLinkPagamento;
using pedidos::TF_DigitacaoPedidoCancelamento;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Payment kinds: 1 a bank slip, 2 the card checkout integrated with the
// provider, 3 a card kind without integration. Every order starts active
// ("E"); its link columns as below.
//
//  order  kind  ID_LINK  ORDER_NUMBER_LINK
//  601    1     -        -
//  602    3     L602     ON-602
//  603    2     -        -
//  604    2     L604     ON-604
//  605    2     L605     -
//  606    2     L606     -
//  607    2     L607     -
//  608    2     L608     ON-608
//  609    2     L609     ON-609    an outbound invoice not cancelled
//  610    2     L610     ON-610    already cancelled
constexpr const char* kCenario = R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO SERRA AZUL');
INSERT INTO zavro_rh.funcionario (username, cancelar_pedido) VALUES ('CANCELA_VENDAS', 1);
INSERT INTO zavro_ven.motivo_cancelamento (sequencial_motivo_cancelamento, descricao) VALUES
  (3, 'PRECO ALTO'), (1, 'MOVIMENTACAO ENTRE EMPRESAS'), (2, 'CLIENTE DESISTIU');
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES
  (1, 'BOLETO', 'BO', NULL), (2, 'CARTAO CHECKOUT', 'CT', 1), (3, 'CARTAO MAQUINA', 'CT', 0);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado,
                              id_especie_cobranca, id_link, order_number_link)
VALUES (601, 601, 1, 'E', 1, 1, NULL, NULL), (602, 602, 1, 'E', 1, 3, 'L602', 'ON-602'),
       (603, 603, 1, 'E', 1, 2, NULL, NULL), (604, 604, 1, 'E', 1, 2, 'L604', 'ON-604'),
       (605, 605, 1, 'E', 1, 2, 'L605', NULL), (606, 606, 1, 'E', 1, 2, 'L606', NULL),
       (607, 607, 1, 'E', 1, 2, 'L607', NULL), (608, 608, 1, 'E', 1, 2, 'L608', 'ON-608'),
       (609, 609, 1, 'F', 1, 2, 'L609', 'ON-609'), (610, 610, 1, 'C', 1, 2, 'L610', 'ON-610');
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES (1, 609, 'I');
)SQL";

// The text of the warning for a card kind without integration, where the order is left active.
constexpr const char* kSemIntegracao = "sem integração com o Checkout Cielo";

using Efeito = std::function<void(const std::string&)>;

// What the provider's client writes on the order, on "Data_Base" as it
// does (so it joins the dialog's transaction).
void AtualizaPedido(const std::string& sql, const std::string& pedido) {
    // No database is passed to this query, unlike those in tests that name one. The writes must
    // share the dialog's transaction, or a rollback would not undo them.
    data::TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName("PEDIDO").AsString(pedido);
    q.ExecSQL();
}
// The number is built from the order, not taken from the JSON answer: order 605 gets ON-605
// although the scripted reply says ON-x. The void depends on this column being filled.
const Efeito kGuardaOrderNumber = [](const std::string& pedido) {
    AtualizaPedido("UPDATE zavro_ven.pedido SET order_number_link = 'ON-' || sequencial_pedido"
                   " WHERE sequencial_pedido = :PEDIDO",
                   pedido);
};
const Efeito kAnulaTransacao = [](const std::string& pedido) {
    AtualizaPedido("UPDATE zavro_ven.pedido SET cartao_situacao = 'C' WHERE sequencial_pedido = :PEDIDO", pedido);
};
// The order number is left in place, so a deleted link still reads "-|ON-604|C". The card
// situation is also set here, which is why orders that never reach a void end with C as well.
const Efeito kExcluiLink = [](const std::string& pedido) {
    AtualizaPedido("UPDATE zavro_ven.pedido SET id_link = NULL, url_link = NULL, cartao_situacao = 'C'"
                   " WHERE sequencial_pedido = :PEDIDO",
                   pedido);
};

// Without an efeito the provider answers but writes nothing on the order, which is how refusals
// are scripted.
RespostaSimulada Resposta(std::string resultado, std::string json = {}, Efeito efeito = {}) {
    RespostaSimulada resposta;
    resposta.resultado = std::move(resultado);
    resposta.json = std::move(json);
    resposta.efeito = std::move(efeito);
    return resposta;
}

// The effect can be combined with the exception, to imitate a client that changed the order before
// it failed.
RespostaSimulada Falha(std::string excecao, Efeito efeito = {}) {
    RespostaSimulada resposta;
    resposta.excecao = std::move(excecao);
    resposta.efeito = std::move(efeito);
    return resposta;
}

// The provider as the real client answers when all goes well.
void ProvedorQueResponde(RoteiroLinkPagamento& roteiro) {
    // A later Responde for the same operation replaces the earlier one, so tests call this first
    // and then override the single step they are about.
    roteiro.Responde("ConsultarPagamentoIDLink",
                     Resposta("OK", R"({"payments":[{"orderNumber":"ON-x","status":2}]})", kGuardaOrderNumber));
    roteiro.Responde("CancelarTransacao", Resposta("OK", {}, kAnulaTransacao));
    roteiro.Responde("ExcluirLinkPagamento", Resposta("OK", {}, kExcluiLink));
}

// Loads the scenario, logs in as the user who may cancel orders, and drives the dialog through a
// scripted user. Tests compare an order before and after through the one-line summary from Pedido.
class CancelamentoDb : public DialogosDb {
protected:
    void SetUp() override {
        // The scenario holds the employee row with cancelar_pedido set to 1, so it has to be in
        // place before the login as that user.
        Executa(kCenario);
        Entra("CANCELA_VENDAS");
    }

    // The order's situation, then its link: ID_LINK|ORDER_NUMBER_LINK|CARTAO_SITUACAO.
    static std::string Pedido(double pedido) {
        // The coalesce calls keep missing values visible, because concat_ws drops nulls and the
        // columns would shift. An untouched order 604 reads "E L604|ON-604|-". The cast to int
        // keeps decimals out of the SQL text.
        return Valor("SELECT concat(situacao, ' ', concat_ws('|', coalesce(id_link, '-'), coalesce(order_number_link, '-'),"
                     " coalesce(cartao_situacao, '-'))) FROM zavro_ven.pedido WHERE sequencial_pedido = " +
                     std::to_string(static_cast<int>(pedido)));
    }

    // The list's use: the dialog made without owner into its variable, the
    // order set, shown modally; the user picks a reason and confirms. The
    // dialog left open is closed with "Sair".
    void CancelaComMotivo(ScriptedUser& user, double pedido, const std::string& motivo = "CLIENTE DESISTIU") {
        pedidos::F_DigitacaoPedidoCancelamento = forms::Create<TF_DigitacaoPedidoCancelamento>(nullptr);
        // Tied to the global variable, so the dialog is released however this method ends.
        formularios::LiberaAoSair<TF_DigitacaoPedidoCancelamento> libera(pedidos::F_DigitacaoPedidoCancelamento);
        pedidos::F_DigitacaoPedidoCancelamento->pedido = pedido;
        // The handler is registered before ShowModal, since that call does not return until the
        // dialog closes.
        user.OnModal<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& f) {
            if (!motivo.empty()) user.Pick(*f.cmbMotivo, motivo);
            user.Click(*f.btnConfirmar);
            // mrNone after the confirm click means the confirmation did not go through. The flag
            // keeps that for the test, and the extra click on B_Sair closes the dialog so that
            // ShowModal can return.
            ficouAberto = f.ModalResult() == forms::mrNone;
            if (ficouAberto) user.Click(*f.B_Sair);
        });
        pedidos::F_DigitacaoPedidoCancelamento->ShowModal();
    }

    // Overwritten on each run by CancelaComMotivo: true when confirming left the dialog open.
    bool ficouAberto = false;
};

// The payment kind decides whether the link step applies, then the link and its order number
// decide which operations run. The table fixes the exact calls and the final state for each
// combination.
TEST_F(CancelamentoDb, EveryPaymentCaseCallsTheProviderAsItsKindAndLinkSay) {
    struct Caso {
        const char* caso;
        double pedido;
        std::function<void(RoteiroLinkPagamento&)> provedor;
        // Expected operations in exact order, including the reading of a field from the JSON
        // answer.
        std::vector<std::string> chamadas;
        std::string depois;  // situation, then ID_LINK|ORDER_NUMBER_LINK|CARTAO_SITUACAO
        bool aviso;          // told that nothing was cancelled
    };
    // Starts from the provider that answers well and replaces one operation by a result without
    // effect. The arguments are captured by value because the returned function runs later, inside
    // the loop.
    const auto responde = [](const char* operacao, std::string resultado) {
        return [operacao, resultado](RoteiroLinkPagamento& roteiro) {
            ProvedorQueResponde(roteiro);
            roteiro.Responde(operacao, Resposta(resultado));
        };
    };
    // For order 605 the link has no order number, so the payment is looked up, its number is read,
    // and the void and the deletion follow. Orders 606 and 607 never get a number, so the void is
    // skipped and only the deletion runs. When the deletion is refused for 604, the order is still
    // cancelled but keeps L604, and the C in its card situation comes from the void.
    const std::vector<Caso> casos = {
        {"not a card", 601, ProvedorQueResponde, {}, "C -|-|-", false},
        {"a card kind without integration", 602, ProvedorQueResponde, {}, "E L602|ON-602|-", true},
        {"an integrated card without a link", 603, ProvedorQueResponde, {}, "C -|-|-", false},
        {"a link with its order number", 604, ProvedorQueResponde, {"CancelarTransacao", "ExcluirLinkPagamento"},
         "C -|ON-604|C", false},
        {"a link whose payment is found",
         605,
         ProvedorQueResponde,
         {"ConsultarPagamentoIDLink", "getCamposJsonString", "CancelarTransacao", "ExcluirLinkPagamento"},
         "C -|ON-605|C",
         false},
        {"a link whose payment is never found", 606, responde("ConsultarPagamentoIDLink", "Erro ao executar "),
         {"ConsultarPagamentoIDLink", "ExcluirLinkPagamento"}, "C -|-|C", false},
        {"a found payment without an order number", 607,
         [](RoteiroLinkPagamento& roteiro) {
             ProvedorQueResponde(roteiro);
             roteiro.Responde("ConsultarPagamentoIDLink", Resposta("OK", R"({"payments":[]})"));
         },
         {"ConsultarPagamentoIDLink", "getCamposJsonString", "ExcluirLinkPagamento"}, "C -|-|C", false},
        {"a void the provider refuses goes on",
         608,
         responde("CancelarTransacao", "A Transação já está cancelado no sistema Cielo, Verifique."),
         {"CancelarTransacao", "ExcluirLinkPagamento"},
         "C -|ON-608|C",
         false},
        {"a deletion the provider refuses goes on", 604, responde("ExcluirLinkPagamento", "Erro ao executar "),
         {"CancelarTransacao", "ExcluirLinkPagamento"}, "C L604|ON-604|C", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Order 604 appears twice in the table, and its first run cancels it and clears the link.
        // The order number needs no reset because the deletion keeps it.
        Executa("UPDATE zavro_ven.pedido SET situacao = 'E', cartao_situacao = NULL, id_link = 'L604'"
                " WHERE sequencial_pedido = 604");
        // A new script for each case, so calls and client counts start from zero.
        RoteiroLinkPagamento roteiro;
        LinkPagamentoSimuladoInstalado instalado(roteiro);
        c.provedor(roteiro);
        ScriptedUser user;
        // The answer is prepared only where the warning is expected, and the dialog count below
        // confirms that the other cases show none.
        if (c.aviso) user.AnswerDialog(forms::mrOk, kSemIntegracao);
        CancelaComMotivo(user, c.pedido);

        EXPECT_EQ(roteiro.Operacoes(), c.chamadas);
        // The JSON helper receives the name of the field to read, while the provider operations
        // receive the order number as text without decimals.
        for (const auto& chamada : roteiro.Chamadas())
            if (chamada.operacao == "getCamposJsonString") EXPECT_EQ(chamada.argumento, "orderNumber");
            else EXPECT_EQ(chamada.argumento, std::to_string(static_cast<int>(c.pedido)));
        // Reading the JSON creates no client of its own: order 605 makes four calls but only three
        // instances.
        EXPECT_EQ(roteiro.Instancias(), std::count_if(c.chamadas.begin(), c.chamadas.end(),
                                                      [](const std::string& o) { return o != "getCamposJsonString"; }))
            << "one client per operation";
        EXPECT_EQ(Pedido(c.pedido), c.depois);
        // The dialog closes even in the warning case, where the order was not cancelled.
        EXPECT_FALSE(ficouAberto);
        EXPECT_THAT(erros, IsEmpty());
        ASSERT_EQ(user.Dialogs().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(user.Dialogs()[0].kind, forms::TMsgDlgType::mtWarning);
        }
    }
    // Order 601 stands for the cancellation data itself: a date, reason 2 (CLIENTE DESISTIU, the
    // default pick) and the logged-in user.
    EXPECT_EQ(Valor("SELECT concat_ws('|', data_cancelamento IS NOT NULL, sequencial_motivo_cancelamento,"
                    " usuario_cancelamento) FROM zavro_ven.pedido WHERE sequencial_pedido = 601"),
              "t|2|CANCELA_VENDAS");
}

// Confirming without a choice must stop at the warning, before the order or the provider is
// touched.
TEST_F(CancelamentoDb, TheReasonsLeaveOutReasonOneAndNoReasonIsRefused) {
    RoteiroLinkPagamento roteiro;
    LinkPagamentoSimuladoInstalado instalado(roteiro);
    ScriptedUser user;
    std::vector<std::string> motivos;
    bool confirmarPrimeiro = false;
    // Queued before the dialog is shown, because the warning appears in the middle of the confirm
    // click.
    user.AnswerDialog(forms::mrOk, "É Necessário Informar o Motivo de Cancelamento!");
    user.OnModal<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento& f) {
        motivos = f.cmbMotivo->ListItems();
        // Key 0 belongs to the blank first row, so the dialog starts with no reason chosen.
        EXPECT_EQ(f.cmbMotivo->KeyValue(), rtl::Variant(0));
        confirmarPrimeiro = f.ToolBar1->Controls().front() == f.btnConfirmar && f.ToolBar1->Controls()[1] == f.B_Sair;
        user.Click(*f.btnConfirmar);
        EXPECT_EQ(f.ModalResult(), forms::mrNone) << "the dialog stays";
        user.Click(*f.B_Sair);
    });
    // Owned by the test rather than by the global variable, so the caption can still be read after
    // the dialog closes.
    forms::Owned<TF_DigitacaoPedidoCancelamento> dialogo = forms::CreateOwned<TF_DigitacaoPedidoCancelamento>(nullptr);
    dialogo->pedido = 604;
    dialogo->ShowModal();

    // Reason 1, MOVIMENTACAO ENTRE EMPRESAS, exists in the table but must not be offered. The
    // blank row comes first.
    EXPECT_THAT(motivos, ElementsAre(" ", "CLIENTE DESISTIU", "PRECO ALTO"));
    EXPECT_TRUE(confirmarPrimeiro);
    EXPECT_EQ(dialogo->Caption(), "Motivo Cancelamento Pedido");
    EXPECT_EQ(user.Dialogs().at(0).kind, forms::TMsgDlgType::mtWarning);
    EXPECT_THAT(roteiro.Operacoes(), IsEmpty());
    EXPECT_EQ(Pedido(604), "E L604|ON-604|-");
}

// An operation that raises ends the confirmation: the order stays active and
// what the client wrote is undone with the cancellation.
TEST_F(CancelamentoDb, AProviderThatRaisesLeavesTheOrderActiveUnderTheOperationsOwnError) {
    struct Caso {
        double pedido;
        const char* operacao;
        std::string texto;
    };
    // The texts are compared character by character, including the carriage return and the spacing
    // before the parenthesis, which differs in the deletion's message. Order 604 can serve twice
    // because each failed run puts it back as it was.
    const std::vector<Caso> casos = {
        {605, "ConsultarPagamentoIDLink", "Erro cancelamento Cielo (ConsultarPagamentoIDLink) \rsem rede"},
        {604, "CancelarTransacao", "Erro cancelamento Cielo (CancelarTransacao) \rsem rede"},
        {604, "ExcluirLinkPagamento", "Erro cancelamento Cielo(ExcluirLinkPagamento) \rsem rede"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operacao);
        // Taken before the run, as the exact state that the rollback has to restore.
        const std::string antes = Pedido(c.pedido);
        RoteiroLinkPagamento roteiro;
        LinkPagamentoSimuladoInstalado instalado(roteiro);
        ProvedorQueResponde(roteiro);
        // A deletion that fails after the client cleared the link: undone too.
        roteiro.Responde(c.operacao, Falha("sem rede", std::string(c.operacao) == "ExcluirLinkPagamento" ? kExcluiLink
                                                                                                       : Efeito{}));
        ScriptedUser user;
        CancelaComMotivo(user, c.pedido);

        EXPECT_TRUE(ficouAberto);
        // The failing operation must be the last one called: a void that raises is not followed by
        // a deletion.
        EXPECT_EQ(roteiro.Operacoes().back(), c.operacao);
        try {
            // The error was caught while the dialog was running, so it is raised again here to
            // check its type and text.
            RelancaErro();
            ADD_FAILURE() << "no error";
        } catch (const pedidos::ECancelamentoLinkPagamento& e) {
            EXPECT_EQ(std::string(e.what()), c.texto);
        }
        // When the deletion raises, the earlier void has already set the card situation to C. That
        // write must vanish too, leaving "E L604|ON-604|-".
        EXPECT_EQ(Pedido(c.pedido), antes);
    }

    // Trying again once the provider answers: the void the provider already
    // made is refused by it, which the step does not examine, and the order
    // is cancelled with its link deleted.
    RoteiroLinkPagamento roteiro;
    // The installations made in the loop ended with their iterations, so this one stands alone.
    LinkPagamentoSimuladoInstalado instalado(roteiro);
    ProvedorQueResponde(roteiro);
    // The refusal has no effect on the order, so the final C in the card situation comes from the
    // deletion.
    roteiro.Responde("CancelarTransacao", Resposta("A Transação já está cancelado no sistema Cielo, Verifique."));
    ScriptedUser user;
    CancelaComMotivo(user, 604);
    EXPECT_THAT(roteiro.Operacoes(), ElementsAre("CancelarTransacao", "ExcluirLinkPagamento"));
    EXPECT_EQ(Pedido(604), "C -|ON-604|C");
}

// The server has to accept the cancellation before any provider client is created. Otherwise a
// payment could be voided for an order that stays active.
TEST_F(CancelamentoDb, AServerRefusalCallsNoProvider) {
    struct Caso {
        double pedido;
        std::string mensagem;
    };
    // Order 609 has an outbound invoice in situation I, and order 610 is already in situation C.
    // Each is refused with its own message.
    const std::vector<Caso> casos = {
        {609, "É necessário cancelar a(s) nota(s) referente(s) a este pedido! "},
        {610, "O Pedido 610 já está cancelado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        const std::string antes = Pedido(c.pedido);
        RoteiroLinkPagamento roteiro;
        LinkPagamentoSimuladoInstalado instalado(roteiro);
        ProvedorQueResponde(roteiro);
        ScriptedUser user;
        CancelaComMotivo(user, c.pedido);

        EXPECT_TRUE(ficouAberto);
        EXPECT_THAT(roteiro.Operacoes(), IsEmpty());
        // Not even a client is created, which is stricter than having no recorded calls.
        EXPECT_EQ(roteiro.Instancias(), 0);
        try {
            RelancaErro();
            ADD_FAILURE() << "no error";
        } catch (const data::EDBEngineError& e) {
            // The messages come from the server under its own SQLSTATE and must reach the user
            // unchanged.
            EXPECT_EQ(e.SqlState(), "Z0001");
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        EXPECT_EQ(Pedido(c.pedido), antes);
    }
}

// Calls the link step directly, without the confirmation around it, to show that a repeat finds
// nothing left to do and still reports success.
TEST_F(CancelamentoDb, TheLinkStepRunTwiceIsHarmless) {
    RoteiroLinkPagamento roteiro;
    LinkPagamentoSimuladoInstalado instalado(roteiro);
    ProvedorQueResponde(roteiro);
    forms::Owned<TF_DigitacaoPedidoCancelamento> dialogo = forms::CreateOwned<TF_DigitacaoPedidoCancelamento>(nullptr);
    data::TDatabase& banco = data::DatabaseByName("Data_Base");
    {
        // The step writes through "Data_Base", so the transaction is opened on that same database.
        // The second run then sees the link cleared by the first before anything is committed.
        data::TransactionScope transacao(banco);
        EXPECT_TRUE(dialogo->CancelaLinkPagamento("605"));
        EXPECT_TRUE(dialogo->CancelaLinkPagamento("605"));
        transacao.Commit();
    }
    EXPECT_THAT(roteiro.Operacoes(), ElementsAre("ConsultarPagamentoIDLink", "getCamposJsonString",
                                                 "CancelarTransacao", "ExcluirLinkPagamento"))
        << "the second run finds the link deleted and calls nobody";
    // The situation stays E because the link step does not cancel the order itself. Only the link
    // and card columns change.
    EXPECT_EQ(Pedido(605), "E -|ON-605|C");
}

}  // namespace
