// The alerts about the user's older waiting orders, on a known today
// (15 March 2026, the library clock).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acoes_lista_fixture.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/orders/alertas_pedido.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"

namespace {

using acoeslista::AcoesListaDb;
using acoeslista::DialogosGravados;

// Expected texts are compared whole with what the dialog carried, accents and spelling included,
// so a change to the wording in the service must be made here too.
constexpr const char* kPendentes =
    "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.";
constexpr const char* kFutura =
    "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para "
    "evitar futuros problemas!";

// The base loads the company for each test, and this class adds a fixed clock and helpers that
// write orders and collect alert texts. Tests run as the default user, whose entity 70 is
// representative 7, so orders of representative 7 count as the user's own.
class AlertasDb : public AcoesListaDb {
protected:
    void SetUp() override {
        AcoesListaDb::SetUp();
        // Expected day counts are worked out from this moment. It is 10:00 rather than midnight so
        // that times earlier and later on the same day can be told apart.
        relogio_ = std::make_unique<rtl::ScopedClock>(
            std::make_shared<rtl::FixedClock>(rtl::EncodeDateTime(2026, 3, 15, 10, 0, 0, 0)));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the clock goes first, then the base closes the
        // user's connection.
        relogio_.reset();
        AcoesListaDb::TearDown();
    }

    // One order of company 1: waiting, of representative 7, emitted on 10
    // March; then the given changes ("COLUMN = value, ...").
    static void Pedido(int sequencial, const std::string& alteracoes = {}) {
        // The defaults meet every condition for the pending alert, so a test states just what
        // differs. Here emission on 10 March is five days before the fixed today.
        Executa("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_representante, situacao,"
                " data_emissao) VALUES (" + std::to_string(sequencial) + ", 1, 7, 'E', '2026-03-10')");
        // The changes are pasted into SET as SQL, so one string can set several columns or a bare
        // NULL. An empty string must skip the UPDATE, because SET without a column is not valid
        // SQL.
        if (!alteracoes.empty())
            Executa("UPDATE zavro_ven.pedido SET " + alteracoes + " WHERE sequencial_pedido = " +
                    std::to_string(sequencial));
    }

    // The alerts shown, the company's parameters read through the list's
    // own sales-parameter query.
    std::vector<std::string> Alertas(bool pendentes) {
        // A new query for each call, left closed here, so the service has to open it and reads the
        // switches a test has just changed.
        data::TQuery parametros;
        parametros.SQL.SetText(pedidos::sql_digitacao_pedido::Q_Parametros());
        parametros.ParamByName("codigo_empresa").AsFloat(1);
        DialogosGravados dialogos;
        data::TDatabase& banco = ComoUsuario();
        if (pendentes)
            pedidos::verificaPedidoPedentes(banco, parametros, 1, dialogos.Mostra());
        else
            pedidos::verificaPedidoEntregaFutura(banco, parametros, 1, dialogos.Mostra());
        EXPECT_TRUE(parametros.Active()) << "opened when closed";
        std::vector<std::string> textos;
        // No answers are scripted, so a question would already have failed in the recorder. An
        // empty result means that no dialog was shown.
        for (const auto& d : dialogos.vistos) {
            EXPECT_EQ(d.tipo, pedidos::TipoDialogo::Aviso);
            textos.push_back(d.texto);
        }
        return textos;
    }

private:
    std::unique_ptr<rtl::ScopedClock> relogio_;
};

using Textos = std::vector<std::string>;

// Orders 1 to 6 each break one condition: day, representative, two situations, load list and
// company. Dropping any of these from the service's query would raise an alert at the first check.
// Order 1 sits on the boundary, midnight of today.
TEST_F(AlertasDb, OnlyTheUsersOwnWaitingOrdersOfEarlierDaysCount) {
    Executa("UPDATE zavro_ven.parametros SET emitir_alerta_pedido_pendente = 1 WHERE codigo_empresa = 1");
    // None of these is an own waiting order of an earlier day.
    Pedido(1, "data_emissao = '2026-03-15 00:00:00'");
    Pedido(2, "codigo_representante = 8");
    Pedido(3, "situacao = 'C'");
    Pedido(4, "situacao = 'F'");
    Pedido(5, "sequencial_romaneio = 55");
    Pedido(6, "codigo_empresa = 2, situacao = 'A', data_emissao = '2026-03-01'");
    EXPECT_EQ(Alertas(true), Textos{});

    // An approved one is.
    Pedido(7, "situacao = 'A'");
    EXPECT_EQ(Alertas(true), Textos{kPendentes});

    // Not wanted by the company: no alert.
    Executa("UPDATE zavro_ven.parametros SET emitir_alerta_pedido_pendente = 0 WHERE codigo_empresa = 1");
    // Order 7 still qualifies here, so the silence comes from the switch alone.
    EXPECT_EQ(Alertas(true), Textos{});
}

TEST_F(AlertasDb, CancellationInDaysFromTheOldestPendingOrder) {
    struct Caso {
        const char* caso;
        const char* entrega;        // of the oldest order (emitted 10 March)
        const char* diasExcecao;    // representative 7 in company 1, or NULL for no row
        const char* diasEmpresa;    // DIAS_CANCELAMENTO_PEDIDO
        const char* dias;
    };
    // Today is 15 March. Delivery on the 12th plus the representative's 5 days is the 17th, so 2
    // days, and the company's 1 is ignored. The 12th plus 6 is the 18th, so 3. Without delivery,
    // emission on the 10th plus 9 is the 19th, so 4. The 12th plus 1 is already past and gives 0.
    // NULL days add nothing, so delivery on the 16th leaves 1.
    const std::vector<Caso> casos = {
        {"delivery plus the representative's days", "'2026-03-12 18:00'", "5", "1", "2"},
        {"the company's days without an exception", "'2026-03-12'", "NULL", "6", "3"},
        {"emission date without delivery", "NULL", "NULL", "9", "4"},
        {"past its day: 0, never below", "'2026-03-12'", "NULL", "1", "0"},
        {"no days at all", "'2026-03-16'", "NULL", "NULL", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Exceptions must go as well as orders: the 5 days of the first case would otherwise
        // override the company's 6 in the second.
        Executa("DELETE FROM zavro_ven.pedido; DELETE FROM zavro_ven.parametros_excecao_agente_can;");
        Executa(std::string("UPDATE zavro_ven.parametros SET emitir_alerta_pedido_pendente = 1,"
                            " cancelar_aut_pedidos = 1, dias_cancelamento_pedido = ") +
                c.diasEmpresa + " WHERE codigo_empresa = 1");
        // The word NULL means that no exception row exists, not a row holding NULL. The rows for
        // representative 8 and for company 2 are decoys: a lookup matching on one key alone could
        // pick up 40 or 50 days.
        if (std::string(c.diasExcecao) != "NULL")
            Executa(std::string("INSERT INTO zavro_ven.parametros_excecao_agente_can (codigo_representante,"
                                " codigo_empresa, dias_cancelamento) VALUES (7, 1, ") +
                    c.diasExcecao + "), (8, 1, 40), (7, 2, 50)");
        Pedido(1, std::string("data_entrega = ") + c.entrega);
        // A later order, never the one counted.
        Pedido(2, "data_emissao = '2026-03-14', data_entrega = '2026-04-30'");
        EXPECT_EQ(Alertas(true), Textos{std::string(kPendentes) +
                                        " Não havendo atualizações o pedido será cancelado em " + c.dias + " dias!"});
    }
}

TEST_F(AlertasDb, FutureDeliveryOfOrdersCreatedOnEarlierDays) {
    struct Caso {
        const char* caso;
        const char* criacao;
        const char* entrega;
        bool alerta;
    };
    // Whole days are compared, not times. Delivery today at 23:00 is after the 10:00 clock yet not
    // future, and creation today at 08:00 is before it yet not an earlier day. That last order was
    // emitted on 10 March, which shows that the emission date steps in only when the creation date
    // is NULL.
    const std::vector<Caso> casos = {
        {"created yesterday, delivered tomorrow", "'2026-03-14 17:00'", "'2026-03-16'", true},
        {"no creation date: the emission date counts", "NULL", "'2026-03-20'", true},
        {"delivered today", "'2026-03-14'", "'2026-03-15 23:00'", false},
        {"created today", "'2026-03-15 08:00'", "'2026-03-20'", false},
        {"no delivery date", "'2026-03-14'", "NULL", false},
    };
    Executa("UPDATE zavro_ven.parametros SET emitir_alert_pedido_dt_futura = 1 WHERE codigo_empresa = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa("DELETE FROM zavro_ven.pedido");
        Pedido(1, std::string("data_criacao = ") + c.criacao + ", data_entrega = " + c.entrega);
        EXPECT_EQ(Alertas(false), c.alerta ? Textos{kFutura} : Textos{});
    }
    Executa("UPDATE zavro_ven.parametros SET emitir_alert_pedido_dt_futura = 0 WHERE codigo_empresa = 1");
    Executa("DELETE FROM zavro_ven.pedido");
    // The same days as the first case, which did alert, so only the switch can explain the empty
    // result.
    Pedido(1, "data_criacao = '2026-03-14', data_entrega = '2026-03-16'");
    EXPECT_EQ(Alertas(false), Textos{});
}

}  // namespace
