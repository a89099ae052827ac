// The order detail's derived state and edit decisions, without a screen.
#include "sales/order_detail/regras_edicao_pedido.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pedidos::CasoEdicao;
using pedidos::ValoresSituacao;

// An approved, closed order of two items worth 600 against a minimum of 500,
// registry checked, nothing shipped.
ValoresSituacao Aprovado() {
    // Every case starts from this order and changes only what it is about, so the values here must
    // keep meeting all conditions for "Aprovado". The mix is set to 0 on purpose, since a missing
    // value is a case of its own. The shipping counters and the cutting parameter aren't set and
    // keep their defaults.
    ValoresSituacao v;
    v.fechado = 1;
    v.situacao = "A";
    v.situacao_sintegra = "H";
    v.valor_total = 600;
    v.pedido_minimo = 500;
    v.quantia_itens = 2;
    v.pedido_mix = 0;
    return v;
}

// Several rows meet more than one rule, so the expected text fixes the order of the rules as well
// as each rule. The adjusters are plain function pointers, so their lambdas can't capture
// anything.
TEST(SituacaoDerivada, FirstMatchingRuleOfTheTitle) {
    struct Caso {
        const char* nome;
        void (*ajusta)(ValoresSituacao&);
        const char* esperado;
    };
    // Shipping compares count_expedido with the 2 items: 1 with a quantity or weight gives "Em
    // Expedição", 2 gives "Expedido", and 1 with neither stays "Aprovado". The minimum comes
    // first: 100 against 500 is "Incompleto" even while shipping. With automatic cutting it is
    // "Aprovado", even when both items are shipped. An open order is "Incompleto" even when marked
    // F, but C wins over open and empty. A waiting order without a mix value matches no rule and
    // gets an empty title.
    const std::vector<Caso> casos = {
        {"aprovado", [](ValoresSituacao&) {}, "Aprovado"},
        {"parte expedida", [](ValoresSituacao& v) { v.count_expedido = 1; v.quantidade_expedido = 3; },
         "Em Expedição"},
        {"parte pesada", [](ValoresSituacao& v) { v.count_expedido = 1; v.quantidade_peso = 12.5; }, "Em Expedição"},
        {"tudo expedido", [](ValoresSituacao& v) { v.count_expedido = 2; v.quantidade_expedido = 5; }, "Expedido"},
        {"marcado expedido sem quantidade", [](ValoresSituacao& v) { v.count_expedido = 1; }, "Aprovado"},
        {"abaixo do mínimo", [](ValoresSituacao& v) { v.valor_total = 100; v.count_expedido = 1,
                                                      v.quantidade_expedido = 3; }, "Incompleto"},
        {"abaixo do mínimo com corte: aprovado mesmo expedindo",
         [](ValoresSituacao& v) { v.valor_total = 100; v.corte_automatico_pedido = 1; v.count_expedido = 1,
                                  v.quantidade_expedido = 3; }, "Aprovado"},
        {"abaixo do mínimo com corte, tudo expedido",
         [](ValoresSituacao& v) { v.valor_total = 100; v.corte_automatico_pedido = 1; v.count_expedido = 2; },
         "Aprovado"},
        {"registro não consultado", [](ValoresSituacao& v) { v.situacao_sintegra = "N"; }, "Incompleto"},
        {"fechado sem itens", [](ValoresSituacao& v) { v.quantia_itens = 0; v.valor_total = 0; }, "Incompleto"},
        {"aberto", [](ValoresSituacao& v) { v.fechado = 0; }, "Incompleto"},
        {"aguardando, mínimo atingido", [](ValoresSituacao& v) { v.situacao = "E"; }, "Pendente"},
        {"aguardando, mix 1", [](ValoresSituacao& v) { v.situacao = "E"; v.pedido_mix = 1; }, "Pendente"},
        {"aguardando abaixo do mínimo com corte",
         [](ValoresSituacao& v) { v.situacao = "E"; v.valor_total = 100; v.corte_automatico_pedido = 1; }, "Pendente"},
        {"aguardando sem valor de mix", [](ValoresSituacao& v) { v.situacao = "E"; v.pedido_mix.reset(); }, ""},
        {"aguardando abaixo do mínimo", [](ValoresSituacao& v) { v.situacao = "E"; v.valor_total = 100; },
         "Incompleto"},
        {"faturado aberto ainda é incompleto", [](ValoresSituacao& v) { v.situacao = "F"; v.fechado = 0; },
         "Incompleto"},
        {"faturado", [](ValoresSituacao& v) { v.situacao = "F"; }, "Faturado"},
        {"reprovado", [](ValoresSituacao& v) { v.situacao = "R"; }, "Reprovado"},
        {"cancelado, mesmo aberto e vazio", [](ValoresSituacao& v) { v.situacao = "C"; v.fechado = 0,
                                                                    v.quantia_itens = 0; }, "Cancelado"},
        {"situação desconhecida", [](ValoresSituacao& v) { v.situacao.clear(); v.fechado = 0; }, ""},
    };
    for (const Caso& c : casos) {
        // A new copy for each row, so no adjustment reaches the next one.
        ValoresSituacao v = Aprovado();
        c.ajusta(v);
        EXPECT_EQ(pedidos::DerivaSituacao(v).situacao_ped, c.esperado) << c.nome;
    }
}

// Tests the two other results of the derivation: the condition, and the completeness letter, which
// doesn't depend on the condition.
TEST(SituacaoDerivada, ConditionAndCompleteness) {
    struct Caso {
        const char* nome;
        void (*ajusta)(ValoresSituacao&);
        const char* condicao;
        const char* completo;
    };
    // Cancelled beats invoiced, and invoiced beats the romaneio: the row with both nota_saida and
    // tem_romaneio expects FATURADO. A discount of 100 gives FATURADO only together with situation
    // F. The minimum is inclusive, so 500 is complete (C) and 499.99 is not (E). An order without
    // items is E although its total of 600 is above the minimum, and a cancelled one gets CA.
    const std::vector<Caso> casos = {
        {"aberto", [](ValoresSituacao&) {}, "ABERTO", "C"},
        {"no romaneio", [](ValoresSituacao& v) { v.tem_romaneio = true; }, "EXPEDIDO", "C"},
        {"com nota", [](ValoresSituacao& v) { v.nota_saida = 1; v.tem_romaneio = true; }, "FATURADO", "C"},
        {"plataforma", [](ValoresSituacao& v) { v.v_pedido_plataforma = 1; }, "FATURADO", "C"},
        {"faturado com desconto total", [](ValoresSituacao& v) { v.situacao = "F"; v.desconto_especial = 100; },
         "FATURADO", "C"},
        {"desconto total sem faturar", [](ValoresSituacao& v) { v.desconto_especial = 100; }, "ABERTO", "C"},
        {"cancelado com nota", [](ValoresSituacao& v) { v.situacao = "C"; v.nota_saida = 1; }, "CANCELADO", "CA"},
        {"no mínimo exato", [](ValoresSituacao& v) { v.valor_total = 500; }, "ABERTO", "C"},
        {"abaixo do mínimo", [](ValoresSituacao& v) { v.valor_total = 499.99; }, "ABERTO", "E"},
        {"sem itens", [](ValoresSituacao& v) { v.quantia_itens = 0; }, "ABERTO", "E"},
    };
    for (const Caso& c : casos) {
        ValoresSituacao v = Aprovado();
        c.ajusta(v);
        const pedidos::SituacaoDerivada d = pedidos::DerivaSituacao(v);
        EXPECT_EQ(d.condicao_pedido, c.condicao) << c.nome;
        EXPECT_EQ(d.situacao_pedido, c.completo) << c.nome;
    }
}

// An unknown text yields no colour at all rather than a default, so the caller has to handle the
// empty result. That can happen, because the derivation itself may return an empty title.
TEST(SituacaoDerivada, TitleColours) {
    using namespace rtl::color_names;
    EXPECT_EQ(pedidos::CorSituacaoPedido("Pendente"), rtl::RGB(30, 144, 255));
    EXPECT_EQ(pedidos::CorSituacaoPedido("Incompleto"), clRed);
    EXPECT_EQ(pedidos::CorSituacaoPedido("Em Expedição"), rtl::RGB(60, 179, 113));
    EXPECT_EQ(pedidos::CorSituacaoPedido("Expedido"), clGreen);
    EXPECT_EQ(pedidos::CorSituacaoPedido("Aprovado"), clBlue);
    EXPECT_EQ(pedidos::CorSituacaoPedido("Cancelado"), rtl::RGB(140, 0, 140));
    EXPECT_EQ(pedidos::CorSituacaoPedido("Faturado"), clGray);
    EXPECT_EQ(pedidos::CorSituacaoPedido("Reprovado"), rtl::RGB(255, 111, 40));
    EXPECT_FALSE(pedidos::CorSituacaoPedido("").has_value());
    EXPECT_FALSE(pedidos::CorSituacaoPedido("aprovado").has_value()) << "the texts are the system's own, exactly";
}

// The origin is judged first: the row with an empty origin is closed and invoiced and still gives
// OrigemExterna. After that, only an order that is open and whose condition is ABERTO or EXPEDIDO
// is Editavel.
TEST(RegrasEdicao, CaseByOriginCloseConditionAndReinvoicing) {
    struct Caso {
        const char* origem;
        double fechado;
        const char* condicao;
        double refaturado;
        CasoEdicao esperado;
    };
    // Reinvoicing separates the two known origins: with refaturado 1 an order from BO stays
    // Editavel, while the same order from CA becomes Outro.
    const std::vector<Caso> casos = {
        {"CA", 0, "ABERTO", 0, CasoEdicao::Editavel},
        {"CA", 0, "EXPEDIDO", 0, CasoEdicao::Editavel},
        {"BO", 0, "ABERTO", 1, CasoEdicao::Editavel},
        {"CA", 0, "ABERTO", 1, CasoEdicao::Outro},
        {"CA", 1, "ABERTO", 0, CasoEdicao::Outro},
        {"CA", 0, "FATURADO", 0, CasoEdicao::Outro},
        {"BO", 0, "CANCELADO", 0, CasoEdicao::Outro},
        {"CO", 0, "ABERTO", 0, CasoEdicao::OrigemExterna},
        {"", 1, "FATURADO", 0, CasoEdicao::OrigemExterna},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pedidos::ClassificaEdicao(c.origem, c.fechado, c.condicao, c.refaturado), c.esperado)
            << c.origem << " " << c.fechado << " " << c.condicao << " " << c.refaturado;
}

TEST(RegrasEdicao, CloseButtonDistributionBoxAndPaymentKind) {
    // The second argument matters only for a cancelled order, which it makes available again; an
    // invoiced order stays blocked even when it is true. This is the rule behind the cancelled
    // distribution order that can be reopened on the screen.
    EXPECT_TRUE(pedidos::FecharPedidoHabilitado("ABERTO", false));
    EXPECT_FALSE(pedidos::FecharPedidoHabilitado("FATURADO", true));
    EXPECT_FALSE(pedidos::FecharPedidoHabilitado("CANCELADO", false));
    EXPECT_TRUE(pedidos::FecharPedidoHabilitado("CANCELADO", true));

    // The first argument alone turns the box off. The second does so too, unless the third is also
    // true.
    EXPECT_FALSE(pedidos::DistribuicaoRedeHabilitada(true, false, false));
    EXPECT_TRUE(pedidos::DistribuicaoRedeHabilitada(false, false, false));
    EXPECT_FALSE(pedidos::DistribuicaoRedeHabilitada(false, true, false));
    EXPECT_TRUE(pedidos::DistribuicaoRedeHabilitada(false, true, true));

    // Only a count of exactly 1 locks the payment kind; 0 and 2 both leave it free. The second and
    // third arguments each lock it by themselves, shown with a count of 0 so that the count can't
    // be the cause.
    EXPECT_TRUE(pedidos::EspeciePagamentoHabilitada(0, false, 0));
    EXPECT_TRUE(pedidos::EspeciePagamentoHabilitada(2, false, 0));
    EXPECT_FALSE(pedidos::EspeciePagamentoHabilitada(1, false, 0));
    EXPECT_FALSE(pedidos::EspeciePagamentoHabilitada(0, true, 0));
    EXPECT_FALSE(pedidos::EspeciePagamentoHabilitada(0, false, 1));
}

}  // namespace
