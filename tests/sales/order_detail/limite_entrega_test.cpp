// The last delivery date an order may ask for: calendar days, or business
// days, each found by the server from the day after the previous limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/datetime.hpp"
#include "sales/orders/regras_cabecalho_pedido.hpp"

namespace {

using rtl::EncodeDate;

// A server that skips weekends and remembers each date it was asked about.
struct ServidorFalso {
    std::vector<rtl::TDateTime> perguntas;
    pedidos::VencimentoProrrogado funcao() {
        return [this](double, rtl::TDateTime data) {
            perguntas.push_back(data);
            while (rtl::DayOfWeek(data) == 1 || rtl::DayOfWeek(data) == 7) data = rtl::IncDay(data, 1);
            return data;
        };
    }
};

struct CasoLimite {
    const char* nome;
    int dias;
    const char* tipo;
    rtl::TDateTime limite;
    std::size_t chamadas;
};

TEST(LimiteEntregaTest, CalendarOrBusinessDaysFromTheEmissionOneServerCallPerBusinessDay) {
    const rtl::TDateTime sexta = EncodeDate(2026, 3, 6);
    const std::vector<CasoLimite> casos = {
        {"0 dias corridos", 0, "C", sexta, 0},
        {"0 dias úteis", 0, "U", sexta, 0},
        {"3 dias corridos", 3, "C", EncodeDate(2026, 3, 9), 0},
        {"3 dias úteis", 3, "U", EncodeDate(2026, 3, 11), 3},
        {"tipo desconhecido conta dias corridos", 2, "X", EncodeDate(2026, 3, 8), 0},
    };
    for (const CasoLimite& c : casos) {
        ServidorFalso servidor;
        EXPECT_EQ(pedidos::LimiteDataEntrega(sexta, c.dias, c.tipo, 1, servidor.funcao()), c.limite) << c.nome;
        EXPECT_EQ(servidor.perguntas.size(), c.chamadas) << c.nome;
    }
    ServidorFalso servidor;
    pedidos::LimiteDataEntrega(sexta, 3, "U", 1, servidor.funcao());
    // Saturday (the day after Friday), then the day after Monday, then after Tuesday.
    EXPECT_EQ(servidor.perguntas, (std::vector<rtl::TDateTime>{EncodeDate(2026, 3, 7), EncodeDate(2026, 3, 10),
                                                              EncodeDate(2026, 3, 11)}));
}

TEST(LimiteEntregaTest, TheMessageNamesTheDaysAndSaysBusinessOnlyForBusinessDays) {
    EXPECT_EQ(pedidos::MensagemLimiteEntrega("3", true),
              "Data de Entrega ultrapassou o limite permitido de 3 dias úteis! Verificar o Parametro "
              "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
    EXPECT_EQ(pedidos::MensagemLimiteEntrega("0", false),
              "Data de Entrega ultrapassou o limite permitido de 0 dias! Verificar o Parametro "
              "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!");
}

}  // namespace
