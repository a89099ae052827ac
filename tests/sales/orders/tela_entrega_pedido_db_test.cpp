// What the order list hands to other forms, as the user drives it: the
// orders the grid shows to the load-list forms, the marked (else the
// focused) orders to the print dialog, and the print marks themselves, which
// never reach the header record the order detail saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/dialogs.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"
#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"
#include "tela_acoes_fixture.hpp"

namespace {

using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedido;
using telaacoes::Chaves;
using telaacoes::TelaAcoesDb;
using telaacoes::TF_DetalheDuplo;

constexpr const char* kMarcador = "/*FILTRO_PEDIDOS*/";

Chaves Ordenadas(Chaves chaves) {
    std::sort(chaves.begin(), chaves.end());
    return chaves;
}

// The order keys a query of a form lists (its SEQUENCIAL_PEDIDO, wherever
// the query puts that column).
Chaves Lista(data::TQuery& consulta) {
    consulta.Open();
    Chaves chaves;
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        chaves.push_back(static_cast<int>(consulta.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    consulta.Close();
    return Ordenadas(chaves);
}

TEST_F(TelaAcoesDb, LoadListsNeedTheirRight) {
    Entra(telaacoes::kNada);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    Foca(user, 101);
    f.ExpandeItensPedido(Registro(101));  // key 2 holds the listed orders
    ASSERT_EQ(Chave2(), Ordenadas(telaacoes::kMarco));
    user.AnswerDialog(forms::mrOk, "Atenção! Usuário sem permissão para gerar romaneio! Verifique!");
    user.Click(*f.B_Carregamento);
    EXPECT_EQ(user.ModalForms().size(), 0u);
    EXPECT_EQ(Chave2(), Ordenadas(telaacoes::kMarco)) << "key 2 untouched";
}

TEST_F(TelaAcoesDb, LoadListFormsGetEveryOrderTheGridShowsUnderItsColumnFilter) {
    struct Caso {
        const char* caso;
        int ordem_carregamento;
        int cliente;          // the grid's column filter
        Chaves mostrados;     // what the grid shows and key 2 holds
        bool restrito;        // the form's statements list only the orders of key 2
    };
    const std::vector<Caso> casos = {
        {"load list builder", 0, 301, {103, 105}, true},
        {"nothing shown: nothing handed over, the marker stays", 0, 999, {}, false},
        {"loading-order builder, whose statements hold no marker", 1, 301, {103, 105}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa("UPDATE zavro_ven.parametros SET utiliza_ordem_carregamento = " +
                std::to_string(c.ordem_carregamento));
        Entra(telaacoes::kTudo);
        ScriptedUser user;
        TF_DigitacaoPedido& f = Abre(user);
        Foca(user, 101);
        Marca(user, 103);  // marks play no part here
        FiltraCliente(c.cliente);
        ASSERT_EQ(Ordenadas(NaGrade()), c.mostrados);
        buscas.clear();
        ContaBuscas();
        const auto confere = [&](auto& d) {
            EXPECT_EQ(d.vFiltro_digitacao_pedido, "R");
            EXPECT_EQ(Chave2(), c.mostrados);
            for (data::TQuery* q : {&d.Q_PedidosRegiao, &d.Q_PedidosEquipe}) {
                const std::string texto = q->SQL.Text();
                EXPECT_EQ(texto.find("CLAUSULA_IN") != std::string::npos, c.restrito) << texto;
                if (c.restrito) {
                    EXPECT_EQ(texto.find(kMarcador), std::string::npos);
                    EXPECT_NE(texto.find("CLAUSULA_IN CI WHERE CI.CHAVE = 2"), std::string::npos);
                }
            }
            // Restricted, the builder's candidates are orders the grid
            // showed (the closed ones still free; here none qualifies).
            if (c.restrito) {
                for (int pedido : Lista(d.Q_Pedidos))
                    EXPECT_NE(std::find(c.mostrados.begin(), c.mostrados.end(), pedido), c.mostrados.end()) << pedido;
            }
            if (c.ordem_carregamento == 0 && !c.restrito) {
                EXPECT_NE(d.Q_PedidosRegiao.SQL.Text().find(kMarcador), std::string::npos);
            }
            user.CloseForm(d);
        };
        if (c.ordem_carregamento == 0) {
            user.OnModal<pedidos::TF_AdicionaPedidoRomaneio>([&](pedidos::TF_AdicionaPedidoRomaneio& d) {
                EXPECT_EQ(pedidos::F_AdicionaPedidoRomaneio, &d);
                confere(d);
            });
        } else {
            user.OnModal<pedidos::TF_AdicionaPedidoRomaneioCarregamento>(
                [&](pedidos::TF_AdicionaPedidoRomaneioCarregamento& d) {
                    EXPECT_EQ(pedidos::F_AdicionaPedidoRomaneioCarregamento, &d);
                    confere(d);
                });
        }
        user.Click(*f.B_Carregamento);
        EXPECT_EQ(user.ModalForms().size(), 1u);
        EXPECT_EQ(pedidos::F_AdicionaPedidoRomaneio, nullptr);
        EXPECT_EQ(pedidos::F_AdicionaPedidoRomaneioCarregamento, nullptr);
        EXPECT_EQ(buscas, std::vector<bool>{true}) << "refreshed as the list's own search";
        EXPECT_FALSE(f.ChamadaTelaDetalhe);
        Sai();
    }
}

TEST_F(TelaAcoesDb, PrintHandsOverTheMarkedOrdersTheGridShowsElseTheFocusedOne) {
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    for (int pedido : {101, 104, 103}) Marca(user, pedido);
    FiltraCliente(300);  // 103 is marked but not shown
    Foca(user, 102);
    f.ExpandeItensPedido(Registro(101));
    ASSERT_TRUE(f.view_Pedido->detail_expanded(Registro(101)));
    const int mostrados = static_cast<int>(NaGrade().size());
    const auto imprime = [&](const Chaves& esperados) {
        Chaves impressos;
        user.OnModal<pedidos::TF_DigitacaoPedidoParametroRelatorio>(
            [&](pedidos::TF_DigitacaoPedidoParametroRelatorio& d) {
                EXPECT_EQ(pedidos::F_DigitacaoPedidoParametroRelatorio, &d);
                EXPECT_EQ(d.Q_Pedidos.SQL.Text().find("/*FILTRO*/"), std::string::npos);
                impressos = Lista(d.Q_Pedidos);
                EXPECT_EQ(Chave2(), esperados);
                // The grid's filter acts on MainTable itself while the dialog runs.
                EXPECT_TRUE(f.MainTable.Filtered());
                EXPECT_TRUE(f.MainTable.ControlsDisabled());
                EXPECT_EQ(f.MainTable.RecordCount(), mostrados);
                user.CloseForm(d);
            });
        user.Click(*f.B_Print);
        EXPECT_EQ(impressos, esperados);
    };
    imprime({101, 104});

    // Afterwards: MainTable whole again, the items collapsed, key 2 back to
    // the listed orders (the items level reads it).
    EXPECT_FALSE(f.MainTable.Filtered());
    EXPECT_FALSE(f.MainTable.ControlsDisabled());
    EXPECT_EQ(f.MainTable.RecordCount(), static_cast<int>(telaacoes::kMarco.size()));
    EXPECT_FALSE(f.view_Pedido->detail_expanded(Registro(101)));
    EXPECT_EQ(Chave2(), Ordenadas(telaacoes::kMarco));
    EXPECT_EQ(pedidos::F_DigitacaoPedidoParametroRelatorio, nullptr);
    EXPECT_EQ(Atual(), 102);

    // With no shown order marked, the focused order alone.
    user.Click(*f.b_DesmarcarTodos);
    imprime({102});
    EXPECT_TRUE(user.Dialogs().empty());
}

TEST_F(TelaAcoesDb, MarksNeverReachTheHeaderRecordTheDetailSaves) {
    Entra(telaacoes::kTudo);
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(user);
    Marca(user, 101);
    Marca(user, 102);
    EXPECT_EQ(f.QuantidadeSelecionados(), 2);
    EXPECT_EQ(f.view_Pedido->value(Registro(102), Imprime()).as_int(), 1) << "the box shows the mark";
    EXPECT_EQ(f.MainTable.FieldByName("SELECIONA").AsInteger(), 0);
    EXPECT_FALSE(f.MainTable.UpdatesPending());
    EXPECT_FALSE(f.vSelecao) << "the header rules keep their checks";

    // Another connection changes a marked order; then the user saves a third.
    Executa("UPDATE zavro_ven.pedido SET obs_cont = 'OUTRA CONEXAO' WHERE sequencial_pedido = 102");
    Foca(user, 103);
    user.OnModal<TF_DetalheDuplo>([&](TF_DetalheDuplo& d) {
        f.MainTable.FieldByName("OBS_CONT").AsString("EDITADO");
        user.Click(*d.B_Grava);
    });
    user.Click(*f.B_Altera);
    EXPECT_EQ(Coluna("SELECT sequencial_pedido || ':' || coalesce(obs_cont, '-') FROM zavro_ven.pedido "
                     "WHERE sequencial_pedido IN (101, 102, 103) ORDER BY 1"),
              (std::vector<std::string>{"101:-", "102:OUTRA CONEXAO", "103:EDITADO"}));
    EXPECT_EQ(f.QuantidadeSelecionados(), 0) << "a list read again starts unmarked";

    // The buttons act on the rows the grid shows.
    FiltraCliente(301);
    user.Click(*f.b_SelecionarTodos);
    EXPECT_EQ(f.QuantidadeSelecionados(), 2);
    Marca(user, 103);
    user.Click(*f.b_InverterSelecao);
    EXPECT_EQ(f.marcas.Marcado(103), true);
    EXPECT_EQ(f.marcas.Marcado(105), false);
    f.view_Pedido->filter().clear();
    f.view_Pedido->refresh();
    user.Click(*f.b_SelecionarTodos);
    EXPECT_EQ(f.QuantidadeSelecionados(), static_cast<int>(telaacoes::kMarco.size()));
    user.Click(*f.b_DesmarcarTodos);
    EXPECT_EQ(f.QuantidadeSelecionados(), 0);
    EXPECT_FALSE(f.MainTable.UpdatesPending());
}

}  // namespace
