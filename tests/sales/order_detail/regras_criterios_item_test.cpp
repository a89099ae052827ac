// The rules of the item's shipping criteria, export notes and reservations
// as tables: the kind buttons after the criteria are read, the criterion
// dialog's checks, the quantity limit of criteria, the export total's check
// and how a pallet reservation spreads what is missing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/datetime.hpp"
#include "sales/order_detail/regras_criterios_item.hpp"

namespace {

namespace ci = pedidos::criterios_item;
namespace rules = forms::rules;

// Checks the item's criterion, export and reservation rules as functions of plain values, without
// a form or a database. Most tests walk a table of named cases and compare either resulting flags
// and quantities or the exact message, where an empty text means the check passes. The dialog's
// rules are a sequence of steps, so that test runs them in order and stops at the first one that
// refuses. The other rules are single calls that return their result or message directly.
struct CasoTipo {
    const char* caso;
    bool tem;
    const char* primeiro;
    bool producao_marcada, validade_marcada;
    bool producao, validade, habilitados;
};

TEST(RegrasCriteriosItem, TheKindButtonsFollowTheFirstCriterion) {
    // With a criterion present the marks before are deliberately different from those expected,
    // which shows that its letter overrides them and that the buttons are then locked. Without
    // one, the marks pass through unchanged and the buttons stay usable.
    const std::vector<CasoTipo> casos = {
        {"no criterion keeps the buttons as they were", false, "", false, true, false, true, true},
        {"production date", true, "P", false, true, true, false, false},
        {"expiry date", true, "V", true, false, false, true, false},
        {"a lot checks neither", true, "L", true, false, false, false, false},
    };
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.caso);
        const ci::TipoCriterio t = ci::TipoDoCriterio(c.tem, c.primeiro, c.producao_marcada, c.validade_marcada);
        EXPECT_EQ(t.producao, c.producao);
        EXPECT_EQ(t.validade, c.validade);
        EXPECT_EQ(t.habilitados, c.habilitados);
    }
    // The way back from buttons to letter: with neither button marked the criterion is a lot,
    // which matches the lot case above that marks neither.
    EXPECT_EQ(ci::CriterioDe(true, false), "P");
    EXPECT_EQ(ci::CriterioDe(false, true), "V");
    EXPECT_EQ(ci::CriterioDe(false, false), "L");
}

struct CasoDialogo {
    const char* caso;
    ci::CriterioDigitado digitado;
    const char* mensagem;  // "" passes
};

TEST(RegrasCriteriosItem, TheDialogChecksDatesOrTheLot) {
    const rtl::TDateTime dia = rtl::EncodeDate(2026, 3, 10);
    // A date left out of a case counts as not filled in. The order check refuses only a final date
    // before the initial one, so a single-day range passes. When both panels are on, the dates
    // decide and the lot is not asked for, and a lot made only of blanks counts as missing.
    const std::vector<CasoDialogo> casos = {
        {"no initial date", {.painel_data = true, .data_final = dia}, "Data Inicial Deve Ser Preenchida."},
        {"no final date", {.painel_data = true, .data_inicial = dia}, "Data Final Deve Ser Preenchida."},
        {"final before initial",
         {.painel_data = true, .data_inicial = dia, .data_final = dia - 1},
         "Data Inicial Deve Ser Menor Que a Data Final"},
        {"equal dates pass", {.painel_data = true, .data_inicial = dia, .data_final = dia}, ""},
        {"a date criterion needs no lot", {.painel_data = true, .painel_lote = true, .data_inicial = dia,
                                           .data_final = dia}, ""},
        {"a lot criterion without a lot", {.painel_lote = true, .numero_lote = "  "},
         "Número do Lote dev ser Preenchido."},
        {"a lot criterion with its lot", {.painel_lote = true, .numero_lote = "L-7"}, ""},
    };
    for (const CasoDialogo& c : casos) {
        SCOPED_TRACE(c.caso);
        // The steps run on a copy because the table of cases is constant.
        ci::CriterioDigitado digitado = c.digitado;
        std::string mensagem;
        // Only the first refusal counts, so the order of the steps decides which message appears
        // when several fields are wrong. If no step stops, the message stays empty.
        for (const auto& passo : ci::ChecagemCriterio().steps()) {
            const rules::Outcome o = passo.run(digitado);
            if (o.stops()) {
                mensagem = o.message()->text;
                EXPECT_EQ(o.message()->kind, forms::mtInformation);
                break;
            }
        }
        EXPECT_EQ(mensagem, c.mensagem);
    }
}

struct CasoQuantidade {
    const char* caso;
    ci::QuantidadeCriterio q;
    const char* mensagem;
};

TEST(RegrasCriteriosItem, CriteriaOfAnItemInUnitsStayWithinItsQuantity) {
    // The ending shared by all refusals. It starts with the parenthesis that the texts in the
    // table leave open after the order's quantity.
    const std::string obs = ")!!\r\rObs: Aqui é considerado a quantidade da composição do produto.";
    // The total is what is stored plus what is typed, less the previous quantity when an existing
    // criterion is changed. So 4 + 6 = 10 passes and 4 + 7 = 11 is refused; changing 3 into 5
    // gives 8 - 3 + 5 = 10 and passes, while the same numbers on a new criterion give 13.
    const std::vector<CasoQuantidade> casos = {
        {"an item in kilograms is not checked",
         {.item_em_unidades = false, .gravado = 50, .quantidade = 50, .quantidade_pedido = 10}, ""},
        {"up to the quantity passes", {.item_em_unidades = true, .gravado = 4, .quantidade = 6, .quantidade_pedido = 10},
         ""},
        {"above it is refused",
         {.item_em_unidades = true, .gravado = 4, .quantidade = 7, .quantidade_pedido = 10},
         "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10"},
        {"a change counts the criterion once",
         {.item_em_unidades = true, .gravado = 8, .alterando = true, .peso_anterior = 3, .quantidade = 5,
          .quantidade_pedido = 10},
         ""},
        {"the previous quantity counts only when changing",
         {.item_em_unidades = true, .gravado = 8, .peso_anterior = 3, .quantidade = 5, .quantidade_pedido = 10.5},
         "Quantidade do critério(13) deve ser menor ou igual a quantidade do Pedido(10,5"},
    };
    for (const CasoQuantidade& c : casos) {
        SCOPED_TRACE(c.caso);
        // An empty expected text must stay empty, without the shared ending.
        const std::string esperado = *c.mensagem ? c.mensagem + obs : "";
        EXPECT_EQ(ci::ExcessoCriterio(c.q), esperado);
    }
}

TEST(RegrasCriteriosItem, TheExportedTotalMustEqualTheItemsQuantity) {
    EXPECT_EQ(ci::DiferencaExportacao(100, 100), "");
    EXPECT_EQ(ci::DiferencaExportacao(100.5, 100),
              "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade do "
              "item do Pedido! Quantidade exportada:100,5, Quantidade do pedido:100.  Por Favor verifique!");
    // Exporting nothing is not an exception: 0 against 12.25 is reported as too little.
    EXPECT_EQ(ci::DiferencaExportacao(0, 12.25),
              "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do "
              "item do Pedido! Quantidade exportada:0, Quantidade do pedido:12,25.  Por Favor verifique!");
    // Numbers in the shortest general format, with the decimal comma. Units
    // are weighed by the average, else by the stored weight.
    EXPECT_DOUBLE_EQ(ci::QuantidadePedidoExportacao(false, 3, 4, ci::PesoUnidade(true, 0, 2.5)), 10);
    // With an average of 1.5 the 4 units weigh 6; the zero average above fell back to the stored
    // 2.5 and gave 10.
    EXPECT_DOUBLE_EQ(ci::QuantidadePedidoExportacao(false, 3, 4, ci::PesoUnidade(true, 1.5, 2.5)), 6);
    // With the first flag set the 3 is taken as it stands, and neither the 4 nor the weight plays
    // a part.
    EXPECT_DOUBLE_EQ(ci::QuantidadePedidoExportacao(true, 3, 4, ci::PesoUnidade(false, 0, 2.5)), 3);
}

// The expected reservations hold one entry per pallet line, in the same order. A pallet left alone
// has no value at all, which is different from a reservation of 0.
struct CasoReserva {
    const char* caso;
    double quantidade_item, total_reserva;
    std::vector<ci::PalletSelecionado> linhas;
    std::vector<std::optional<double>> reservado;
    const char* faltam;  // before the reservation
};

TEST(RegrasCriteriosItem, APalletReservationTakesWhatIsMissing) {
    // Pallets are filled in list order, each giving its whole content or whatever is still
    // missing: 10 is met by 6 and then 4 of the 7. With 3 of 10 already reserved, 7 are missing
    // and come as 2 and 5. Fractions are dropped, so 9.8 ordered with 0.5 reserved leaves 9. The
    // missing quantity is shown with two digits, such as "07", except that nothing missing, or
    // more reserved than ordered, shows a single "0".
    const std::vector<CasoReserva> casos = {
        {"the second pallet gets the rest, the third nothing", 10, 0,
         {{true, 6}, {true, 7}, {true, 5}}, {6.0, 4.0, std::nullopt}, "10"},
        {"unselected pallets are passed over", 10, 3,
         {{false, 6}, {true, 2}, {true, 9}}, {std::nullopt, 2.0, 5.0}, "07"},
        {"nothing missing reserves nothing", 10, 10, {{true, 6}}, {std::nullopt}, "0"},
        {"more reserved than ordered shows no missing", 2, 3, {{true, 6}}, {std::nullopt}, "0"},
        {"whole units: 9.8 ordered, 0.5 reserved", 9.8, 0.5, {{true, 20}}, {9.0}, "09"},
    };
    for (const CasoReserva& c : casos) {
        SCOPED_TRACE(c.caso);
        // The quantities are compared exactly, which works because every expected reservation is a
        // whole number.
        EXPECT_EQ(ci::DistribuiReservaPallet(c.quantidade_item, c.total_reserva, c.linhas), c.reservado);
        EXPECT_EQ(ci::TextoFaltam(c.quantidade_item, c.total_reserva), c.faltam);
    }
}

}  // namespace
