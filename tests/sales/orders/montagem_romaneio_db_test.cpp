// The load list builder as a user drives it: which orders it offers, how
// adds make and fill a load list and number its loading positions, the
// Marchant rule, removals, the route-planner lock, the moves along the
// loading sequence, the release to expedition and closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "montagem_romaneio_fixture.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/orders/regras_montagem_romaneio.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "core/shared/u_zavro.hpp"
#include "sales/approvals/u_expedicao_login.hpp"
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"
#include "sales/orders/u_digitacao_pedido_seleciona_romaneio.hpp"

namespace {

using forms::testing::ScriptedUser;
using montagemromaneio::Chaves;
using montagemromaneio::MontagemRomaneioDb;
using pedidos::TF_AdicionaPedidoRomaneio;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace regras = pedidos::montagem_romaneio;

// Plays the user of the plain builder against the test database. A test shapes the scenario with
// SQL, opens the form with Abre, or with Cria where something must be set before it is shown, and
// then selects rows and clicks. Dialog answers and modal handlers are registered before the click
// that needs them, because the click does not return until they are done. Tests that repeat over
// several cases free the form, null its global pointer and call Sai before the next round.
TEST_F(MontagemRomaneioDb, ShowListsTheClosedFreeOrdersOfThePeriodAndNoList) {
    // Each inserted order fails one condition, so a condition that stopped working would let its
    // own number through. Order 306 gets no row in the item insert, which is what leaves it
    // without items. Order 308 fails none and differs by its null registry state.
    Executa(R"SQL(
-- Not candidates: on a load list, cancelled, not closed, blocked in the registry, without items,
-- below the representative's minimum for its payment kind, emitted in February.
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido, usuario_digitacao,
    sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra, sequencial_romaneio)
SELECT s, s, 1, sit, f, em::timestamp, 300, 7, 10, 1, 'OUTRO', 1, 1, 1, sin, rom
  FROM (VALUES (301, 'A', 1, '2026-03-14', 'H', 55), (302, 'C', 1, '2026-03-14', 'H', NULL),
               (303, 'A', 0, '2026-03-14', 'H', NULL), (304, 'A', 1, '2026-03-14', 'B', NULL),
               (306, 'A', 1, '2026-03-14', 'H', NULL), (307, 'A', 1, '2026-02-14', 'H', NULL),
               (308, 'A', 1, '2026-03-14', NULL, NULL)) AS v(s, sit, f, em, sin, rom);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, quantidade, valor_unitario)
SELECT s, s, 1, 'P', 1, 1 FROM unnest(ARRAY[301, 302, 303, 304, 307, 308]) s;
INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo)
VALUES (91, 1, 1000);
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // Order 308 has a null registry state and is still offered. In SQL a null compared with 'B' is
    // not true, so a plain inequality would lose this order.
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{111, 201, 202, 203, 204, 308})) << "205 is below its minimum";
    EXPECT_FALSE(f.RomaneioMostrado());
    EXPECT_TRUE(f.B_Sair->Enabled());
    EXPECT_FALSE(f.b_enviar->Enabled());
    EXPECT_TRUE(f.b_Adiciona->Enabled());
    EXPECT_FALSE(f.b_Remove->Enabled());
    EXPECT_FALSE(f.b_Romaneio->Visible()) << "the user has no unsent list";
    EXPECT_EQ(f.GroupBox2->Caption(), "Romaneio");
    EXPECT_EQ(f.DBGrid1->Columns().at(5).FieldName, "FANTASIA");
    // The choice changes column 5 in both grids: the candidates are checked by the field shown and
    // the list by its title.
    user.Pick(*f.rdgNomeSocialRazaoSocial, 1);
    EXPECT_EQ(f.DBGrid1->Columns().at(5).FieldName, "RAZAO_SOCIAL_CLIENTE");
    EXPECT_EQ(f.DBGrid2->Columns().at(5).Title, "Razão Social");

    Executa("INSERT INTO zavro_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) VALUES (305, 1)");
    // The grid holds the rows read when the form was shown, so the new payment kind has no effect
    // until the candidates are read again.
    f.RecarregaCandidatos();
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{111, 201, 202, 203, 204, 205, 308}))
        << "below its minimum, but its customer has one payment kind";
}

TEST_F(MontagemRomaneioDb, ATitleClickSortsTheCandidatesByThatColumnOnly) {
    // By key 111 would come first, but with 7 KG it is now the heaviest. Order by key and order by
    // weight therefore differ, and the last check can tell them apart.
    Executa("UPDATE zavro_ven.item_pedido SET quantidade = 7 WHERE sequencial_pedido = 111");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // The first click sets an ordering that the second one has to replace. If the second were
    // appended instead, the value column would still decide the order.
    user.ClickTitle(*f.DBGrid1, 3);   // Valor
    user.ClickTitle(*f.DBGrid1, 14);  // Peso Pedido: 1, 2, 3, 4, 5 and 7 KG
    const std::string texto = f.Q_Pedidos.SQL.Text();
    const std::string marca = "/* Clausula ORDER BY */";
    // The search starts behind the last marker, so an ORDER BY in an earlier part of the statement
    // is not taken for the one that the title click wrote.
    const std::size_t secao = texto.rfind(marca) + marca.size();
    EXPECT_EQ(texto.find("ORDER BY", secao), texto.rfind("ORDER BY")) << "one ordering, the last clicked";
    EXPECT_NE(texto.find("\"peso_total_pedido\"", secao), std::string::npos);
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{201, 202, 203, 204, 205, 111}));
}

TEST_F(MontagemRomaneioDb, AUserWhoSeesOnlyHisOwnOrdersGetsOnlyThoseAndCannotUntickTheBox) {
    // Of the candidates only 202 gets his user name, so a form that ignored the setting would show
    // the others as well.
    Executa(R"SQL(
UPDATE zavro_rh.funcionario SET visualiza_pedidos_usuario = 1 WHERE username = 'LISTA_BUSCA';
UPDATE zavro_ven.pedido SET usuario_digitacao = 'LISTA_BUSCA' WHERE sequencial_pedido = 202;
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    EXPECT_TRUE(f.chkMeusPedidos->Checked());
    EXPECT_FALSE(f.chkMeusPedidos->Enabled());
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), Chaves{202});
}

TEST_F(MontagemRomaneioDb, ByTeamTheListsTeamTextPicksTheTeamAndZeroEveryTeam) {
    // Orders 201 and 202 go to team id 1 and 203 to team id 2, while the other candidates keep no
    // team and so drop out in all three cases.
    Executa("UPDATE zavro_ven.pedido SET id_equipe_venda = CASE WHEN sequencial_pedido = 203 THEN 2 ELSE 1 END "
            "WHERE sequencial_pedido IN (201, 202, 203)");
    struct Caso {
        const char* caso;
        const char* equipe;  // the list's search text on "Equipe de Venda"; nullptr: another field
        Chaves candidatos;
    };
    // The search text is a team's code, not its id: 101 finds the orders with id 1 and 202 those
    // with id 2. The blanks around 202 have to be ignored. With the search on another field no
    // team is picked and the orders of both teams appear.
    for (const Caso& c : {Caso{"another search field", nullptr, {201, 202, 203}}, Caso{"team 101", "101", {201, 202}},
                          Caso{"team 202", " 202 ", {203}}}) {
        SCOPED_TRACE(c.caso);
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Cria();
        // The filter and the search text must be in place before Show, because the candidates are
        // read then.
        f.vFiltro_digitacao_pedido = "E";
        if (c.equipe) {
            lista->ComboCampo->SetItemIndex(lista->ComboCampo->IndexOf("Equipe de Venda"));
            lista->Word_Search->SetText(c.equipe);
        }
        f.Show();
        EXPECT_EQ(ChavesDe(f.Q_Pedidos), c.candidatos) << "orders without a team are no candidates by team";
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, OrdersTickedInTheListAreTheOnlyCandidatesWhateverTheirDay) {
    // A day in January puts 204 outside the period, so its presence among the candidates shows
    // that the hand-over replaces the period.
    Executa("UPDATE zavro_ven.pedido SET data_emissao = '2026-01-02' WHERE sequencial_pedido = 204");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Cria();
    // What the order list does with the orders it hands over.
    for (double pedido : {202.0, 204.0}) U_ZAVRO::InsereClausulaIn(2, rtl::Variant(pedido));
    // The placeholder is replaced before Show runs the query. The condition matches order numbers
    // stored under key 2, the key used by the loop above.
    U_ZAVRO::SubstituiTextoSQL(f.Q_PedidosRegiao, "/*FILTRO_PEDIDOS*/",
                               " AND EXISTS (SELECT 1 FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
                               "PEDIDO.SEQUENCIAL_PEDIDO) ");
    f.Show();
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{202, 204}));

    // The delivery-date window drops the hand-over and keeps the period.
    user.Tick(*f.CHK_FiltroData);
    EXPECT_EQ(f.EDT_DataInicial->Date(), rtl::EncodeDate(2026, 3, 31));
    // Start and end are the same day, so orders are found only if both ends of the window count.
    user.Pick(*f.EDT_DataInicial, rtl::EncodeDate(2026, 3, 20));
    user.Pick(*f.EDT_DataFinal, rtl::EncodeDate(2026, 3, 20));
    user.Click(*f.B_Filtrar);
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{201, 202, 203, 205})) << "204 is out of the period, 111 has no delivery";
}

TEST_F(MontagemRomaneioDb, AddingToNoListMakesANewListNumberedInListOrderAndLaterAddsRenumber) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // Order 203 is selected first, yet 201 gets position 1 below: the order numbers decide, not
    // the selection.
    Seleciona(user, *f.DBGrid1, {203, 201});
    user.Click(*f.b_Adiciona);
    // The streamed text is evaluated only when the check fails, and then there is a first dialog
    // to describe.
    ASSERT_TRUE(user.Dialogs().empty()) << user.Dialogs()[0].Describe();
    const std::string romaneio = f.sequencial_romaneio;
    ASSERT_FALSE(romaneio.empty());
    // The answer is one string of company, creator, release flag, freight kind and region.
    // trim_scale drops trailing decimal zeros, so the freight kind reads 9 whatever scale the
    // column has.
    EXPECT_EQ(Valor("SELECT codigo_empresa || '/' || usuario_visto || '/' || expedido || '/' || "
                    "COALESCE(trim_scale(codigo_modalidade_frete)::text, '-') || '/' || sequencial_regiao_venda "
                    "FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio),
              "1/LISTA_BUSCA/0/9/10")
        << "freight from the company's default";
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "203:2"));
    EXPECT_EQ(Valor("SELECT usuario_inclusao_romaneio FROM zavro_ven.pedido WHERE sequencial_pedido = 203"),
              "LISTA_BUSCA");
    EXPECT_EQ(f.GroupBox2->Caption(), " Romaneio Número - " + romaneio);
    EXPECT_EQ(ChavesDe(f.Q_Pedido_Romaneio), (Chaves{201, 203}));
    EXPECT_EQ(ChavesDe(f.Q_Pedidos), (Chaves{111, 202, 204, 205}));
    EXPECT_FALSE(f.B_Sair->Enabled());
    EXPECT_TRUE(f.b_enviar->Enabled());
    EXPECT_EQ(f.Label4->Caption(), "2");
    EXPECT_EQ(f.Label5->Caption(), "4,000 KG") << "1 + 3 KG";
    EXPECT_FALSE(f.existe_romaneio);

    // Order 111 has the lowest number of all but gets 3, not 1. Orders 201 and 203 keep 1 and 2,
    // and the numbering by order number starts again behind them, with 111 before 202.
    Seleciona(user, *f.DBGrid1, {202, 111});
    user.Click(*f.b_Adiciona);
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("111:3", "201:1", "202:4", "203:2"))
        << "the earlier orders first, the new ones after them by number";
    EXPECT_EQ(Romaneios(), "3") << "the scenario's two and this one";
}

TEST_F(MontagemRomaneioDb, NothingSelectedIsRefused) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // The refusal comes before a list is made: the count stays at the scenario's two.
    user.AnswerDialog(forms::mrOk, regras::kMsgSelecione);
    user.Click(*f.b_Adiciona);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtError);
    EXPECT_EQ(Romaneios(), "2");
}

TEST_F(MontagemRomaneioDb, AMarchantOrderTravelsAlone) {
    struct Caso {
        const char* caso;
        Chaves selecionados;
        std::string mensagem;      // empty: none
        Chaves naLista;            // empty: no list made
    };
    // Two Marchant orders are refused outright. In a mix the Marchant order is named in a message
    // and left out, while 201 and 202 go on. One Marchant order alone is added without a word.
    const std::vector<Caso> casos = {
        {"two Marchant orders", {204, 205}, regras::kMsgUmRomaneioPorMarchant, {}},
        {"Marchant and ordinary", {204, 201, 202}, regras::MsgMarchantNaoIncluidos("204, "), {201, 202}},
        {"one Marchant order", {204}, "", {204}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Orders put on a list in one round are no candidates in the next, so they are freed
        // before the form is opened.
        Executa("UPDATE zavro_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL "
                "WHERE sequencial_pedido BETWEEN 201 AND 205");
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        // Taken anew in each round, so lists made in other rounds do not disturb the comparison.
        const std::string antes = Romaneios();
        if (!c.mensagem.empty()) user.AnswerDialog(forms::mrOk, c.mensagem);
        Seleciona(user, *f.DBGrid1, c.selecionados);
        user.Click(*f.b_Adiciona);
        EXPECT_EQ(user.Dialogs().size(), c.mensagem.empty() ? 0u : 1u);
        if (c.naLista.empty()) {
            EXPECT_EQ(Romaneios(), antes) << "nothing made";
            EXPECT_FALSE(f.RomaneioMostrado());
        } else {
            EXPECT_EQ(ChavesDe(f.Q_Pedido_Romaneio), c.naLista);
        }
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, AListHoldingAMarchantOrderTakesNothingElse) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    Seleciona(user, *f.DBGrid1, {204});
    user.Click(*f.b_Adiciona);
    ASSERT_EQ(ChavesDe(f.Q_Pedido_Romaneio), Chaves{204});
    user.AnswerDialog(forms::mrOk, regras::kMsgRomaneioJaTemMarchant);
    // Order 201 is an ordinary one, so what blocks the add is the order already on the list, not
    // the one selected.
    Seleciona(user, *f.DBGrid1, {201});
    user.Click(*f.b_Adiciona);
    EXPECT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(ChavesDe(f.Q_Pedido_Romaneio), Chaves{204});
    user.AnswerDialog(forms::mrOk, regras::kMsgRomaneioJaTemMarchant);
    // Adding every candidate must run into the same refusal. Checking only the selected orders
    // would let it past the rule.
    user.Click(*f.b_Adiciona_Todos);
    EXPECT_EQ(ChavesDe(f.Q_Pedido_Romaneio), Chaves{204}) << "add-all too";
}

TEST_F(MontagemRomaneioDb, AListChosenInThePickerKeepsItsPositionsAndNewOrdersFollow) {
    // alterar_pedidos at 1 brings up the question about a new list. Orders 811 to 814 take
    // positions 1 to 4 on list 801, from s - 810.
    Executa(R"SQL(
UPDATE zavro_rh.funcionario SET alterar_pedidos = 1 WHERE username = 'LISTA_BUSCA';
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username, usuario) VALUES (10, 'LISTA_BUSCA', 'LISTA_BUSCA');
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, usuario_visto, data,
                                expedido)
VALUES (801, 1, 10, 'LISTA_BUSCA', LOCALTIMESTAMP(0), 0);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, codigo_cliente,
    codigo_representante, sequencial_romaneio, ordem_carregamento, id_especie_cobranca)
SELECT s, s, 1, 'A', 1, 300, 7, 801, s - 810, 1 FROM generate_series(811, 814) s;
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // Answering No opens the picker, where the handler below types the list number and confirms.
    user.AnswerDialog(forms::mrNo, "Deseja gerar um novo romaneio? ");
    user.OnModal<pedidos::TF_DigitacaoPedidoSelecionaRomaneio>([&](pedidos::TF_DigitacaoPedidoSelecionaRomaneio& p) {
        user.Fill(*p.NumEdit1, "801");
        user.Click(*p.B_Sair);
    });
    Seleciona(user, *f.DBGrid1, {202, 201});
    user.Click(*f.b_Adiciona);
    // existe_romaneio is true for a list chosen in the picker and stays false for one made by the
    // add itself.
    EXPECT_TRUE(f.existe_romaneio);
    EXPECT_EQ(f.sequencial_romaneio, "801");
    // The numbering goes on from the list's last position, 4. Order 201 gets 5 and 202 gets 6, by
    // number, although 202 was selected first.
    EXPECT_THAT(Posicoes("801"), ElementsAre("201:5", "202:6", "811:1", "812:2", "813:3", "814:4"));
    EXPECT_EQ(Romaneios(), "3") << "no list made";
}

// Another user puts order 202 on list 900 at position 7 while this one is in
// the picker: the add leaves 202 where it is, with its position, and says so.
TEST_F(MontagemRomaneioDb, AnOrderListedElsewhereMeanwhileKeepsItsListAndPositionAndTheUserIsTold) {
    Executa(R"SQL(
UPDATE zavro_rh.funcionario SET alterar_pedidos = 1 WHERE username = 'LISTA_BUSCA';
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username, usuario) VALUES (10, 'LISTA_BUSCA', 'LISTA_BUSCA');
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, usuario_visto, data,
                                expedido)
VALUES (801, 1, 10, 'LISTA_BUSCA', LOCALTIMESTAMP(0), 0), (900, 1, 10, 'OUTRO', LOCALTIMESTAMP(0), 0);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, codigo_cliente,
    codigo_representante, sequencial_romaneio, ordem_carregamento, id_especie_cobranca)
SELECT s, s, 1, 'A', 1, 300, 7, 801, s - 810, 1 FROM generate_series(811, 814) s;
)SQL");
    const char* aviso = "O pedido 202 não foi incluído no romaneio: já está em outro romaneio.";
    for (const bool todos : {false, true}) {
        SCOPED_TRACE(todos ? "add every candidate" : "add the selected ones");
        // Round one leaves 202 on list 900 and 201 on 801. Both must be free again to be
        // candidates in round two, and 801 goes back to its four orders.
        Executa("UPDATE zavro_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL "
                "WHERE sequencial_pedido IN (111, 201, 202, 203, 204, 205)");
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        // Add-all leaves the Marchant orders 204 and 205 out first.
        if (todos) user.AnswerDialog(forms::mrOk, "não serão incluidos no romaneio!");
        user.AnswerDialog(forms::mrNo, "Deseja gerar um novo romaneio? ");
        user.AnswerDialog(forms::mrOk, aviso);
        user.OnModal<pedidos::TF_DigitacaoPedidoSelecionaRomaneio>(
            [&](pedidos::TF_DigitacaoPedidoSelecionaRomaneio& p) {
                // The change falls between reading the candidates and writing the add, since the
                // picker is still open. Order 202 is therefore in the selection but no longer
                // free.
                Executa("UPDATE zavro_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = 7 "
                        "WHERE sequencial_pedido = 202");
                user.Fill(*p.NumEdit1, "801");
                user.Click(*p.B_Sair);
            });
        if (todos) {
            user.Click(*f.b_Adiciona_Todos);
            // Positions are dealt out by order number over 111, 201, 202 and 203, as 5, 6, 7 and
            // 8. Order 202 is passed over and its 7 stays unused, so 203 keeps 8 and does not move
            // up.
            EXPECT_THAT(Posicoes("801"), ElementsAre("111:5", "201:6", "203:8", "811:1", "812:2", "813:3", "814:4"));
        } else {
            Seleciona(user, *f.DBGrid1, {202, 201});
            user.Click(*f.b_Adiciona);
            EXPECT_THAT(Posicoes("801"), ElementsAre("201:5", "811:1", "812:2", "813:3", "814:4"));
        }
        EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
        EXPECT_EQ(Valor("SELECT sequencial_romaneio || ':' || trim_scale(ordem_carregamento) FROM zavro_ven.pedido "
                        "WHERE sequencial_pedido = 202"),
                  "900:7");
        // Seven are the four earlier orders with 111, 201 and 203; five are the four with 201.
        EXPECT_EQ(ChavesDe(f.Q_Pedido_Romaneio).size(), todos ? 7u : 5u);
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

// Adding every candidate to a shown list, one order at a time: another user
// takes 202 while 201 goes on (a trigger plays him). 202 keeps his list and
// position, and the user is told.
TEST_F(MontagemRomaneioDb, AddingEveryCandidateToAShownListNamesTheOrdersAnotherUserTookMeanwhile) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // Order 203 goes on first so that a list is already shown. The add-all below then asks no
    // question about a new list.
    Seleciona(user, *f.DBGrid1, {203});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    // The condition lets the trigger fire only when 201 goes from no list to a list. Its own
    // UPDATE changes 202, which does not meet the condition, so it does not fire itself again. The
    // result of an AFTER row trigger is ignored, hence the NULL.
    Executa(R"SQL(
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, usuario_visto, expedido) VALUES (900, 1, 'OUTRO', 0);
CREATE FUNCTION public.outro_usuario_pega_202() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE zavro_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = 7 WHERE sequencial_pedido = 202;
  RETURN NULL;
END $$;
CREATE TRIGGER outro_usuario AFTER UPDATE OF sequencial_romaneio ON zavro_ven.pedido FOR EACH ROW
  WHEN (NEW.sequencial_pedido = 201 AND OLD.sequencial_romaneio IS NULL)
  EXECUTE FUNCTION public.outro_usuario_pega_202();
)SQL");
    user.AnswerDialog(forms::mrOk, "O pedido 202 não foi incluído no romaneio: já está em outro romaneio.");
    user.Click(*f.b_Adiciona_Todos);
    EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    // Order 203 holds position 1. The others follow by number: 111 takes 2, 201 takes 3, and that
    // write moves 202 away just before its turn.
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("111:2", "201:3", "203:1"))
        << "the Marchant orders 204 and 205 are left out without a word";
    EXPECT_EQ(Valor("SELECT sequencial_romaneio || ':' || trim_scale(ordem_carregamento) FROM zavro_ven.pedido "
                    "WHERE sequencial_pedido = 202"),
              "900:7");
}

TEST_F(MontagemRomaneioDb, APickedListHoldingAMarchantOrderOrLockedByARoutePlannerTakesNothing) {
    // Order 811 puts a Marchant order on list 801. Order 821 is an ordinary one on 802, but its
    // integration row marks the list as taken by a route planner. The layout setting decides which
    // planner the message names.
    Executa(R"SQL(
UPDATE zavro_rh.funcionario SET alterar_pedidos = 1 WHERE username = 'LISTA_BUSCA';
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username, usuario) VALUES (10, 'LISTA_BUSCA', 'LISTA_BUSCA');
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_regiao_venda, usuario_visto, data,
                                expedido)
VALUES (801, 1, 10, 'LISTA_BUSCA', LOCALTIMESTAMP(0), 0), (802, 1, 10, 'LISTA_BUSCA', LOCALTIMESTAMP(0), 0);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, codigo_cliente,
    codigo_representante, sequencial_romaneio, ordem_carregamento, id_especie_cobranca)
VALUES (811, 811, 1, 'A', 1, 304, 90, 801, 1, 1), (821, 821, 1, 'A', 1, 300, 7, 802, 1, 1);
INSERT INTO zavro_ven.pedido_integracao (codigo_empresa, sequencial_pedido, situacao_integracao) VALUES (1, 821, 'R');
UPDATE zavro_ven.parametros SET layout_exportacao_dados = 1 WHERE codigo_empresa = 1;
)SQL");
    struct Caso {
        const char* caso;
        const char* romaneio;
        std::string mensagem;
        forms::TMsgDlgType tipo;
    };
    const std::vector<Caso> casos = {
        {"a Marchant order on it", "801", regras::kMsgUmRomaneioPorMarchant, forms::mtError},
        {"taken by the route planner", "802",
         "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no Roteirizador! "
         "Verifique!",
         forms::mtWarning},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        // The answers are scripted in the order the dialogs come: first the question about a new
        // list, then the refusal once the picker has given its number.
        user.AnswerDialog(forms::mrNo, "Deseja gerar um novo romaneio? ").AnswerDialog(forms::mrOk, c.mensagem);
        user.OnModal<pedidos::TF_DigitacaoPedidoSelecionaRomaneio>([&](pedidos::TF_DigitacaoPedidoSelecionaRomaneio& p) {
            user.Fill(*p.NumEdit1, c.romaneio);
            user.Click(*p.B_Sair);
        });
        Seleciona(user, *f.DBGrid1, {201});
        user.Click(*f.b_Adiciona);
        // ASSERT stops the test here when a dialog is missing, because the next line reads the
        // second one by index.
        ASSERT_EQ(user.Dialogs().size(), 2u);
        EXPECT_EQ(user.Dialogs()[1].kind, c.tipo);
        EXPECT_FALSE(f.RomaneioMostrado());
        EXPECT_EQ(Valor("SELECT COALESCE(sequencial_romaneio::text, '-') FROM zavro_ven.pedido "
                        "WHERE sequencial_pedido = 201"),
                  "-");
        // The picker has its own global pointer. Left set after the form is gone, it would dangle
        // into the next add.
        EXPECT_EQ(pedidos::F_DigitacaoPedidoSelecionaRomaneio, nullptr) << "the picker is released";
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, CancellingThePickerAddsNothing) {
    Executa("UPDATE zavro_rh.funcionario SET alterar_pedidos = 1 WHERE username = 'LISTA_BUSCA'");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    user.AnswerDialog(forms::mrNo, "Deseja gerar um novo romaneio? ");
    // SpeedButton3 leaves the picker without choosing a list, so the add has no target and must
    // not make a list instead.
    user.OnModal<pedidos::TF_DigitacaoPedidoSelecionaRomaneio>(
        [&](pedidos::TF_DigitacaoPedidoSelecionaRomaneio& p) { user.Click(*p.SpeedButton3); });
    Seleciona(user, *f.DBGrid1, {201});
    user.Click(*f.b_Adiciona);
    EXPECT_FALSE(f.RomaneioMostrado());
    EXPECT_EQ(Valor("SELECT COALESCE(sequencial_romaneio::text, '-') FROM zavro_ven.pedido WHERE sequencial_pedido = 201"),
              "-");
    EXPECT_EQ(pedidos::F_DigitacaoPedidoSelecionaRomaneio, nullptr);
}

TEST_F(MontagemRomaneioDb, AnOverdueCustomerDeclinedStaysACandidateAndTheNewListStaysEmpty) {
    // The check needs three things together: the company's setting, the payment kind's type CO and
    // an unpaid title past its due date. The title belongs to customer 301, whose order 203 is
    // selected below.
    Executa(R"SQL(
UPDATE zavro_ven.parametros SET valida_cliente_dev_romaneio = 1 WHERE codigo_empresa = 1;
UPDATE zavro_fin.especie_cobranca SET tipo = 'CO' WHERE id_especie_cobranca = 1;
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, codigo_empresa_local, data_vencimento,
                                      id_especie_cobranca, valor)
VALUES (1, 301, 1, '2026-01-10', 1, 50);
)SQL");
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    // No text is given for this answer. The message goes on with details of the title, so its
    // fixed part is checked afterwards as a substring.
    user.AnswerDialog(forms::mrNo);
    Seleciona(user, *f.DBGrid1, {203});
    user.Click(*f.b_Adiciona);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_THAT(user.Dialogs()[0].text, ::testing::HasSubstr("possui título vencido desde"));
    // The list is made before the customers are checked. Declining the one order therefore leaves
    // a list on screen with nothing on it, and its row stays in the table.
    EXPECT_TRUE(f.RomaneioMostrado());
    EXPECT_TRUE(f.Q_Pedido_Romaneio.IsEmpty());
    EXPECT_THAT(ChavesDe(f.Q_Pedidos), ::testing::Contains(203));
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE usuario_visto = 'LISTA_BUSCA' AND expedido = 0"),
              "1")
        << "offered again by \"Romaneio\"";
}

TEST_F(MontagemRomaneioDb, RemovingAnInvoicedOrderRemovesNothing) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    Seleciona(user, *f.DBGrid1, {201, 202, 203});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    // The status is changed behind the form's back, so the list's query has to be closed and read
    // again before the form can know of it.
    Executa("UPDATE zavro_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 202");
    f.Q_Pedido_Romaneio.Close();
    f.RecarregaRomaneio();
    user.AnswerDialog(forms::mrOk, "Operação não Permitida! O Pedido (202), está Faturado!");
    // Order 201 alone could be removed, but one invoiced order in the selection refuses the
    // removal of both.
    Seleciona(user, *f.DBGrid2, {201, 202});
    user.Click(*f.b_Remove);
    EXPECT_EQ(user.Dialogs().size(), 1u);
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2", "203:3"));
    // A refused removal must leave no order numbers behind under key 0 of this table.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro.clausula_in WHERE chave = 0"), "0");

    Seleciona(user, *f.DBGrid2, {201});
    user.Click(*f.b_Remove);
    // With 201 gone, 202 moves from 2 to 1 and 203 from 3 to 2, so the sequence has no gap at its
    // start.
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("202:1", "203:2")) << "renumbered";
    // A removed order gets a null list but position 0, not a null position.
    EXPECT_EQ(Valor("SELECT COALESCE(sequencial_romaneio::text, '-') || '/' || ordem_carregamento "
                    "FROM zavro_ven.pedido WHERE sequencial_pedido = 201"),
              "-/0");
    EXPECT_THAT(ChavesDe(f.Q_Pedidos), ::testing::Contains(201));
}

TEST_F(MontagemRomaneioDb, EmptyingAListDeletesItOnlyWhenItsCreatorDoes) {
    // The orders need no reset between the rounds, because the removal that is being tested frees
    // them in both.
    for (const bool doUsuario : {true, false}) {
        SCOPED_TRACE(doUsuario ? "made by the user" : "made by another user");
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        Seleciona(user, *f.DBGrid1, {201, 202});
        user.Click(*f.b_Adiciona);
        const std::string romaneio = f.sequencial_romaneio;
        // The creator is changed only after the orders are on the list. The form looks the same in
        // both rounds, and just the name in the table decides whether the emptied list is deleted.
        if (!doUsuario)
            Executa("UPDATE zavro_ven.romaneio SET usuario_visto = 'OUTRO' WHERE sequencial_romaneio = " + romaneio);
        Seleciona(user, *f.DBGrid2, {201, 202});
        user.Click(*f.b_Remove);
        EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio),
                  doUsuario ? "0" : "1");
        EXPECT_FALSE(f.RomaneioMostrado());
        EXPECT_EQ(f.GroupBox2->Caption(), "Romaneio");
        EXPECT_EQ(f.Label4->Caption(), "0");
        // The caption for no list is 0.000, with a point and no unit, unlike the 4,000 KG form
        // used for a list with orders.
        EXPECT_EQ(f.Label5->Caption(), "0.000");
        EXPECT_TRUE(f.B_Sair->Enabled());
        EXPECT_FALSE(f.b_enviar->Enabled());
        // The button offers the user's own unsent lists. There is none in either round: his was
        // deleted, or the list now belongs to OUTRO.
        EXPECT_FALSE(f.b_Romaneio->Visible());
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, MovesAlongTheLoadingSequenceAndTheirButtons) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    Seleciona(user, *f.DBGrid1, {201, 202, 203});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    Seleciona(user, *f.DBGrid2, {201});
    EXPECT_FALSE(f.b_Sobe->Enabled()) << "first position";
    EXPECT_TRUE(f.b_Desce->Enabled());
    // A move swaps two neighbours and leaves the rest alone: 201 goes from 1 to 2 and 202 from 2
    // to 1, while 203 stays at 3.
    user.Click(*f.b_Desce);
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:2", "202:1", "203:3"));
    // The cursor has to come back to the moved order. Otherwise the next click would move
    // whichever order took its place.
    EXPECT_EQ(f.Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 201) << "back on the moved order";
    // The second swap is with 203, so 201 goes from 2 to 3, the end of the list, and 203 from 3 to
    // 2.
    user.Click(*f.b_Desce);
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:3", "202:1", "203:2"));
    EXPECT_FALSE(f.b_Desce->Enabled()) << "last position";
    user.Click(*f.b_Sobe);
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:2", "202:1", "203:3"));
}

TEST_F(MontagemRomaneioDb, ReleaseMarksTheListSentAndReversesTheSequenceWhenTheCompanyDeliversInOrder) {
    for (const int inverte : {1, 0}) {
        SCOPED_TRACE(inverte ? "delivery order" : "loading order");
        // The released list of the first round keeps its orders, so they are freed here to be
        // candidates again in the second.
        Executa("UPDATE zavro_ven.parametros SET utiliza_ordem_entrega = " + std::to_string(inverte) +
                "; UPDATE zavro_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL "
                "WHERE sequencial_pedido BETWEEN 201 AND 205");
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        Seleciona(user, *f.DBGrid1, {201, 202, 203});
        user.Click(*f.b_Adiciona);
        const std::string romaneio = f.sequencial_romaneio;
        // The text typed here is stored as the list's observacoes on release, and the box is
        // cleared for the next list.
        user.Fill(*f.Edit1, "DOCA 3");
        user.Click(*f.b_enviar);
        ASSERT_TRUE(user.Dialogs().empty()) << user.Dialogs()[0].Describe();
        EXPECT_EQ(Valor("SELECT expedido || '/' || observacoes FROM zavro_ven.romaneio WHERE sequencial_romaneio = " +
                        romaneio),
                  "1/DOCA 3");
        // With three orders, reversing turns position p into 4 - p: 201 goes from 1 to 3, 202
        // stays at 2 and 203 goes from 3 to 1.
        if (inverte) EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:3", "202:2", "203:1"));
        else EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2", "203:3"));
        EXPECT_FALSE(f.RomaneioMostrado());
        EXPECT_EQ(f.Edit1->Text(), "");
        EXPECT_TRUE(f.B_Sair->Enabled());
        EXPECT_FALSE(f.b_enviar->Enabled());
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

// The registry check guards the release: a blocked customer refuses it, and
// orders nobody could consult (no gateway here) release only with the
// user's consent, the right and the password re-check.
TEST_F(MontagemRomaneioDb, TheRegistryCheckKeepsAListWithABlockedOrAnUnconsultedCustomerFromExpedition) {
    // The check is turned on for the order categories, and customers 300 and 301 are given
    // registry data. Customer 300 has order 201, and order 203 belongs to 301.
    Executa(R"SQL(
UPDATE zavro_ven.categoria_pedido SET consulta_sit_cliente_sefaz = 1;
UPDATE zavro_fin.cliente SET cgc = '11111111000191', uf = 'MT', tipo_pessoa = 'J' WHERE codigo_cliente IN (300, 301);
)SQL");
    const char* naoConsultados =
        "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?";
    struct Caso {
        const char* nome;
        bool bloqueado;           // customer 300 blocked before the check
        const char* resposta;     // answer to the question on orders not consulted ("" none asked)
        int libera;               // libera_pedido_sem_sintegra of the user
        bool login;               // the password re-check is shown (and cancelled)
        std::string mensagem;     // the last dialog
    };
    // The question about orders not consulted comes up only when no customer is blocked. After a
    // yes the user's right is checked, and with the right the password window follows. The four
    // cases stop at one of these steps each.
    const Caso casos[] = {
        {"blocked customer", true, "", 1, false, "possui Cliente(s) Bloqueado(s). \r300"},
        {"not consulted, the user says no", false, "nao", 1, false, naoConsultados},
        {"not consulted, the user may not release", false, "sim", 0, false,
         "Usuário sem permissão para Liberar Romaneio"},
        {"not consulted, the password re-check is cancelled", false, "sim", 1, true, naoConsultados},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // An earlier round leaves its result in situacao_sefaz_expedicao and, in the first case, a
        // block on customer 300. Both are cleared so that a round starts with nothing known about
        // the customers.
        Executa("UPDATE zavro_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL, "
                "situacao_sefaz_expedicao = NULL WHERE sequencial_pedido BETWEEN 201 AND 205;"
                "DELETE FROM zavro_fin.historico_bloqueio_cliente;"
                "UPDATE zavro_rh.funcionario SET libera_pedido_sem_sintegra = " + std::to_string(caso.libera) +
                " WHERE username = 'LISTA_BUSCA'");
        if (caso.bloqueado)
            Executa("INSERT INTO zavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, "
                    "tipo) VALUES (1, 300, LOCALTIMESTAMP(0) - INTERVAL '1 day', 'B')");
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        Seleciona(user, *f.DBGrid1, {201, 203});
        user.Click(*f.b_Adiciona);
        const std::string romaneio = f.sequencial_romaneio;

        // The consultation window is closed with Escape, so the check ends with whatever it could
        // find out by then.
        user.OnModal<aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz>(
            [&](aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz&) { user.PressKey(forms::VK_ESCAPE); });
        if (caso.bloqueado) user.AnswerDialog(forms::mrOk, "OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + romaneio + ")");
        if (std::string(caso.resposta) == "nao") user.AnswerDialog(forms::mrNo, naoConsultados);
        if (std::string(caso.resposta) == "sim") user.AnswerDialog(forms::mrYes, naoConsultados);
        if (caso.libera == 0) user.AnswerDialog(forms::mrOk, "Usuário sem permissão para Liberar Romaneio");
        if (caso.login)
            user.OnModal<aprovacoes::TF_ExpedicaoLogin>(
                [&](aprovacoes::TF_ExpedicaoLogin&) { user.PressKey(forms::VK_ESCAPE); });
        user.Click(*f.b_enviar);

        // In the cancelled login case the last dialog is still the question, since the password
        // window is a form and not a message.
        EXPECT_THAT(user.LastDialog().text, ::testing::HasSubstr(caso.mensagem));
        EXPECT_EQ(Valor("SELECT expedido FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0")
            << "not released";
        EXPECT_TRUE(f.RomaneioMostrado()) << "the list stays on screen";
        // The N written for an order that could not be consulted stays in the table although the
        // release was refused. With 300 blocked, 201 keeps its null and 203 still gets its N.
        EXPECT_EQ(Coluna("SELECT COALESCE(situacao_sefaz_expedicao, '-') FROM zavro_ven.pedido "
                         "WHERE sequencial_pedido IN (201, 203) ORDER BY sequencial_pedido"),
                  (std::vector<std::string>{caso.bloqueado ? "-" : "N", "N"}))
            << "201's customer blocked, or not consulted; 203's customer not consulted";
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, ReleaseWithoutSalesParametersRollsBackAndKeepsTheList) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    Seleciona(user, *f.DBGrid1, {201, 202});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    // The parameters are moved to another company only after the list exists, so opening the form
    // and adding orders still work and the release is the first step to miss them.
    Executa("UPDATE zavro_ven.parametros SET codigo_empresa = 99 WHERE codigo_empresa = 1");
    user.AnswerDialog(forms::mrOk,
                      "É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ");
    user.Click(*f.b_enviar);
    EXPECT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(Valor("SELECT expedido FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0");
    EXPECT_TRUE(f.RomaneioMostrado());
    // A refused release must end its transaction as well as undo it. Left open, it would take in
    // the user's next writes.
    EXPECT_FALSE(lista->MainTable.Database().InTransaction());
}

TEST_F(MontagemRomaneioDb, AListIntegratedInARoutePlannerOpensOnlyForUsersAllowedToChangeIt) {
    // List 901 is unsent and made by the user, so the button that opens such lists is visible.
    // State E marks order 201 as integrated here, just as R does for the picked list further up.
    Executa(R"SQL(
INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, usuario_visto, data, expedido)
VALUES (901, 1, 'LISTA_BUSCA', LOCALTIMESTAMP(0), 0);
UPDATE zavro_ven.pedido SET sequencial_romaneio = 901, ordem_carregamento = 1 WHERE sequencial_pedido = 201;
INSERT INTO zavro_ven.pedido_integracao (codigo_empresa, sequencial_pedido, situacao_integracao) VALUES (1, 201, 'E');
UPDATE zavro_ven.parametros SET layout_exportacao_dados = 3 WHERE codigo_empresa = 1;
)SQL");
    struct Caso {
        const char* caso;
        const char* permite;
        bool abre;
    };
    for (const Caso& c : {Caso{"without the right", "0", false}, Caso{"with the right", "1", true}}) {
        SCOPED_TRACE(c.caso);
        Executa(std::string("UPDATE zavro_rh.funcionario SET permite_alterar_rom_integrado = ") + c.permite +
                " WHERE username = 'LISTA_BUSCA'");
        ScriptedUser user;
        TF_AdicionaPedidoRomaneio& f = Abre();
        ASSERT_TRUE(f.b_Romaneio->Visible());
        user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& p) {
            user.ClickCell(*p.DBGrid1, 1, 0);
            user.Click(*p.B_OK);
        });
        // The answer is scripted just for the user without the right. With it the list opens
        // without a dialog, which the count below confirms.
        if (!c.abre)
            user.AnswerDialog(forms::mrOk, "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já "
                                           "foi integrado no Pathfind! Verifique!");
        user.Click(*f.b_Romaneio);
        EXPECT_EQ(user.Dialogs().size(), c.abre ? 0u : 1u);
        EXPECT_EQ(f.RomaneioMostrado(), c.abre);
        if (c.abre) {
            EXPECT_EQ(ChavesDe(f.Q_Pedido_Romaneio), Chaves{201});
            EXPECT_EQ(f.GroupBox2->Caption(), " Romaneio Número - 901");
            // The list existed before, yet existe_romaneio stays false when it is opened with this
            // button; choosing a list in the picker during an add sets it.
            EXPECT_FALSE(f.existe_romaneio);
        }
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, ClosingWithOrdersAsksToReleaseOrTakesEveryOrderOff) {
    for (const bool envia : {false, true}) {
        SCOPED_TRACE(envia ? "Yes releases" : "No takes the orders off");
        Executa("UPDATE zavro_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = NULL "
                "WHERE sequencial_pedido BETWEEN 201 AND 205");
        ScriptedUser user;
        // Cria leaves the form unshown, because ShowModal below has to be the call that shows it.
        TF_AdicionaPedidoRomaneio& f = Cria();
        std::string romaneio;
        user.AnswerDialog(envia ? forms::mrYes : forms::mrNo, "Deseja enviar o romaneio gerado para expedição ?");
        user.OnModal<TF_AdicionaPedidoRomaneio>([&](TF_AdicionaPedidoRomaneio& d) {
            Seleciona(user, *d.DBGrid1, {201, 202});
            user.Click(*d.b_Adiciona);
            // The number is noted before the close, which may take the orders off and delete the
            // list.
            romaneio = d.sequencial_romaneio;
            user.CloseForm(d);
        });
        f.ShowModal();
        EXPECT_EQ(user.Dialogs().size(), 1u);
        if (envia) {
            EXPECT_EQ(Valor("SELECT expedido FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
            // This test does not turn delivery order on, so the release through closing leaves the
            // positions as they were.
            EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2"));
        } else {
            // Taking the orders off empties a list that the user made himself, so the list is
            // deleted with them.
            EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0");
            EXPECT_TRUE(Posicoes(romaneio).empty());
        }
        f.Free();
        pedidos::F_AdicionaPedidoRomaneio = nullptr;
        Sai();
    }
}

TEST_F(MontagemRomaneioDb, ACloseWhoseRemovalIsRefusedKeepsTheWindowOpen) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Cria();
    std::string romaneio;
    bool ficou = false;
    // Three answers for two closes: No, then the refusal of the removal that No starts, and Yes at
    // the second attempt.
    user.AnswerDialog(forms::mrNo, "Deseja enviar o romaneio gerado para expedição ?")
        .AnswerDialog(forms::mrOk, "Operação não Permitida! O Pedido (202), está Faturado!")
        .AnswerDialog(forms::mrYes, "Deseja enviar o romaneio gerado para expedição ?");
    user.OnModal<TF_AdicionaPedidoRomaneio>([&](TF_AdicionaPedidoRomaneio& d) {
        Seleciona(user, *d.DBGrid1, {201, 202});
        user.Click(*d.b_Adiciona);
        romaneio = d.sequencial_romaneio;
        Executa("UPDATE zavro_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 202");
        // The form has to read 202's new status; otherwise it would go by the one it had when the
        // order was added.
        d.RecarregaRomaneio();
        user.CloseForm(d);
        // The removal was refused because of 202, so the close is dropped too and the form stays
        // modal with mrNone.
        ficou = d.ModalResult() == forms::mrNone;
        // The second close takes the other way out: releasing does not remove anything, so the
        // invoiced order does not stand against it, and ShowModal can return.
        user.CloseForm(d);
    });
    f.ShowModal();
    EXPECT_TRUE(ficou);
    EXPECT_EQ(user.Dialogs().size(), 3u);
    EXPECT_TRUE(erros.empty()) << "a refusal is silent";
    EXPECT_EQ(Valor("SELECT expedido FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2"));
}

TEST_F(MontagemRomaneioDb, AddingEveryCandidateToAShownListStillChecksOverdueCustomers) {
    ScriptedUser user;
    TF_AdicionaPedidoRomaneio& f = Abre();
    Seleciona(user, *f.DBGrid1, {201});
    user.Click(*f.b_Adiciona);
    const std::string romaneio = f.sequencial_romaneio;
    // The check is turned on after the first add, so 201 is already on the list and the list is
    // shown. That leaves add-all to meet the overdue customer.
    Executa(R"SQL(
UPDATE zavro_ven.parametros SET valida_cliente_dev_romaneio = 1 WHERE codigo_empresa = 1;
UPDATE zavro_fin.especie_cobranca SET tipo = 'CO' WHERE id_especie_cobranca = 1;
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, codigo_empresa_local, data_vencimento,
                                      id_especie_cobranca, valor)
VALUES (1, 301, 1, '2026-01-10', 1, 50);
)SQL");
    // The question comes for each order and not once for the customer, so two answers are needed.
    user.AnswerDialog(forms::mrNo).AnswerDialog(forms::mrNo);  // customer 301: orders 111 and 203
    user.Click(*f.b_Adiciona_Todos);
    EXPECT_EQ(user.Dialogs().size(), 2u);
    // A declined order uses up no position. Order 111 has a lower number than 202, yet 202 still
    // follows directly at 2.
    EXPECT_THAT(Posicoes(romaneio), ElementsAre("201:1", "202:2"))
        << "204 is a Marchant order, 111 and 203 were declined";
}

}  // namespace
