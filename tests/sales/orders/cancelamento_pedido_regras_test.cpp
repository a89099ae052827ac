// What cancelling an order asks and refuses before the cancel dialog opens,
// as the list runs it: B_CancelaClick, then Cancela_Pedido's route-planner
// question.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "acoes_lista_dialogos.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/orders/cancelamento_pedido_regras.hpp"

namespace {

using pedidos::Dialogo;
using pedidos::TipoDialogo;
using pedidos::TRetornoPedido;

// These texts are compared whole with what the dialogs show, so punctuation, the space before the
// question mark and the trailing space in kNotas all count.
constexpr const char* kConfirma = "Deseja cancelar o pedido selecionado ?";
constexpr const char* kConfirmaFaturado = "Confirma o cancelamento do pedido?";
constexpr const char* kNotas = "É necessário cancelar a(s) nota(s) referente(s) a este pedido! ";

// Nada means the decision returned false, AbreDialogo that both steps returned normally, and
// Aborta that one of them raised EAbort.
enum class Fim { Nada, AbreDialogo, Aborta };

TEST(CancelamentoPedido, DecisionPaths) {
    // Each case scripts the facts and the answers, then fixes the outcome, the dialogs in order
    // and the facts in the order they were read. The last list shows that a fact is not fetched
    // before it is needed.
    struct Caso {
        const char* caso;
        std::string condicao;
        std::optional<double> boletim;
        double notas;
        TRetornoPedido roteirizador;
        std::vector<bool> respostas;
        Fim fim;
        std::vector<Dialogo> dialogos;
        std::vector<std::string> lidos;  // facts the flow read
    };
    const Dialogo confirma{TipoDialogo::Confirmacao, kConfirma, ""};
    const Dialogo confirmaFaturado{TipoDialogo::Confirmacao, kConfirmaFaturado, ""};
    const Dialogo roteirizador{TipoDialogo::Confirmacao,
                               "O pedido que está tentando cancelar está vinculado ao roteirizador 31, deseja "
                               "realmente cancelar o pedido?",
                               ""};
    // Take the last case: the answers are Yes three times, for the general question, the
    // invoiced-order question and the route-planner question. The bulletin is read first, then the
    // invoices because the order is FATURADO, then the planner link. EXPEDIDO orders skip the
    // invoice read, and a No at the first question reads nothing.
    const std::vector<Caso> casos = {
        {"No at the first question", "ABERTO", std::nullopt, 0, {}, {false}, Fim::Nada, {confirma}, {}},
        {"open order", "ABERTO", std::nullopt, 0, {}, {true}, Fim::AbreDialogo, {confirma}, {"boletim", "roteirizador"}},
        {"linked to a return bulletin", "ABERTO", 4321.0, 0, {}, {true}, Fim::Aborta,
         {confirma,
          {TipoDialogo::Aviso,
           "Não é possivel Cancelar o Pedido 1500, ele esta vinculado ao Boletim de Ocorrencia 4321", ""}},
         {"boletim"}},
        {"invoiced, a live invoice", "FATURADO", std::nullopt, 1, {}, {true}, Fim::Nada,
         {confirma, {TipoDialogo::Aviso, kNotas, ""}}, {"boletim", "notas"}},
        {"invoiced, only cancelled invoices, Yes", "FATURADO", std::nullopt, 0, {}, {true, true}, Fim::AbreDialogo,
         {confirma, confirmaFaturado}, {"boletim", "notas", "roteirizador"}},
        {"invoiced, only cancelled invoices, No", "FATURADO", std::nullopt, 0, {}, {true, false}, Fim::Nada,
         {confirma, confirmaFaturado}, {"boletim", "notas"}},
        {"route planner, Yes", "EXPEDIDO", std::nullopt, 0, {31, 77}, {true, true}, Fim::AbreDialogo,
         {confirma, roteirizador}, {"boletim", "roteirizador"}},
        {"route planner, No", "EXPEDIDO", std::nullopt, 0, {31, 77}, {true, false}, Fim::Aborta,
         {confirma, roteirizador}, {"boletim", "roteirizador"}},
        {"invoiced with a route planner, Yes twice", "FATURADO", std::nullopt, 0, {31, 77}, {true, true, true},
         Fim::AbreDialogo, {confirma, confirmaFaturado, roteirizador}, {"boletim", "notas", "roteirizador"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        acoeslista::DialogosGravados dialogos;
        dialogos.respostas.assign(c.respostas.begin(), c.respostas.end());
        std::vector<std::string> lidos;
        pedidos::FontesCancelamento fontes;
        // The lambdas note each read before answering, so the order of the entries is the order in
        // which the decision asked.
        fontes.boletim = [&] {
            lidos.push_back("boletim");
            return c.boletim;
        };
        fontes.notasSaida = [&] {
            lidos.push_back("notas");
            return c.notas;
        };
        Fim fim = Fim::Nada;
        try {
            // B_CancelaClick, and Cancela_Pedido when it says so.
            if (pedidos::DecideCancelaClick(1500, c.condicao, fontes, dialogos.Mostra())) {
                // The planner link is handed over as a value, not through a source, so the test
                // notes this step itself. Reaching it proves that the decision returned true.
                lidos.push_back("roteirizador");
                pedidos::ConfirmaCancelamentoRoteirizador(c.roteirizador, dialogos.Mostra());
                // Set only after the planner question returns. A No there raises EAbort, which
                // skips this line and ends in the handler below.
                fim = Fim::AbreDialogo;
            }
        } catch (const rtl::EAbort&) {
            fim = Fim::Aborta;
        }
        EXPECT_EQ(fim, c.fim);
        EXPECT_EQ(dialogos.vistos, c.dialogos);
        EXPECT_EQ(lidos, c.lidos);
        // A leftover answer would mean that the flow asked fewer questions than the case
        // describes.
        EXPECT_TRUE(dialogos.respostas.empty()) << "every scripted answer used";
    }
}

}  // namespace
