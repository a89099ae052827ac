// The order list's header query over a small company of orders: who sees
// which orders, the search (field x operator x text, period, date type,
// situation boxes), the rights query, the update object, the item level and
// the observation texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "lista_pedidos_fixture.hpp"
#include "platform/data/update_sql.hpp"

namespace {

using listapedidos::ListaPedidosDb;
using pedidos::FiltrosBusca;
namespace sql = pedidos::sql_digitacao_pedido;

using Esperado = std::vector<int>;

// Each case opens a session as its user and runs the same March search, varying only the
// consulting flag and the company. The expected keys stand in ascending order although the list
// itself runs from the highest order number down, so these tables check which orders are listed,
// not their sequence.
TEST_F(ListaPedidosDb, EachKindOfUserSeesItsOrders) {
    struct Caso {
        const char* usuario;
        bool consulta;
        int empresa;
        Esperado esperados;
    };
    // The cases rest on how the orders are spread: 101 to 103 have no team, 104 and 105 belong to
    // team 101, 106 to a team with a higher code, 107 is an export order and 108 belongs to
    // company 2. LISTA_TODOS thus gets 101 to 103 in company 1, gains 107 by consulting, and gets
    // 108 alone in company 2.
    const std::vector<Caso> casos = {
        // Every order without a team; team orders only as a member, even one he typed.
        {"LISTA_TODOS", false, 1, {101, 102, 103}},
        // Export orders only when consulting.
        {"LISTA_TODOS", true, 1, {101, 102, 103, 107}},
        {"LISTA_TODOS", false, 2, {108}},
        // The orders of his regions.
        {"LISTA_REGIAO", false, 1, {101}},
        // Typed by him, or of the representative that is his own entity (70 =
        // representative 7, not representative 70).
        {"LISTA_PROPRIOS", false, 1, {101, 102}},
        // Member of team 101 seeing the team's orders.
        {"LISTA_EQUIPE", false, 1, {104, 105}},
        // Member of team 101 seeing only what he typed there.
        {"LISTA_EQUIPE_PROPRIOS", false, 1, {101, 102, 103, 104}},
        // Rights unknown: nothing without a team.
        {"LISTA_NULO", false, 1, {}},
        // No employee row: nothing, not even his team's orders.
        {"LISTA_SEM_FUNC", false, 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + (c.consulta ? " consulting" : "") + " company " +
                     std::to_string(c.empresa));
        // The filters carry no user: the search takes him from the session, so the session has to
        // be switched before Lista runs.
        ComoUsuario(c.usuario);
        FiltrosBusca f = Marco();
        f.consulta = c.consulta;
        f.codigo_empresa = c.empresa;
        EXPECT_EQ(Lista(f), c.esperados);
    }
}

// An empty Variant means that no company is chosen yet. The query must still open without an
// error, and it must give no rows rather than the orders of every company.
TEST_F(ListaPedidosDb, WithoutACompanyTheFirstOpenListsNothing) {
    ComoUsuario("LISTA_BUSCA");
    FiltrosBusca f = Marco();
    f.codigo_empresa = rtl::Variant();
    EXPECT_EQ(Lista(f), Esperado{});
}

// One search as the person enters it: the field by its cb constant, the operator as its symbol or
// word, and the text untrimmed. caso only names the case in a failure message.
struct CasoBusca {
    const char* caso;
    int campo;
    const char* operador;
    const char* texto;
    Esperado esperados;
};

// Checks that the chosen field decides how the text is compared: as a number, as a pattern over
// the number's text, or as plain text.
TEST_F(ListaPedidosDb, SearchByFieldOperatorAndText) {
    using namespace pedidos;
    // Keys 106, 101, 102, 103, 104 and 105 hold the numbers 21, 900, 1000, 1001, 2000 and 2100, in
    // that order. "Up to 21" tells the two comparisons apart: as numbers only 21 qualifies, while
    // as text "1000", "1001" and "2000" would also sort before "21". The pattern operators do work
    // on the text: "Finalizado" with "1" finds 1001 and 21, which are keys 103 and 106.
    const std::vector<CasoBusca> casos = {
        {"nothing typed", cbCliente, "=", "  ", {101, 102, 103, 104, 105, 106}},
        // The order number compares as a number, though typed as text: 21,
        // 900, 1000, 1001, 2000 and 2100 in numeric order.
        {"number equal", cbNumeroPedido, "=", "1000", {102}},
        {"number equal, leading zero", cbNumeroPedido, "=", "0900", {101}},
        {"number below", cbNumeroPedido, "<", "1001", {101, 102, 106}},
        {"number up to", cbNumeroPedido, "<=", "21", {106}},
        {"number above", cbNumeroPedido, ">", "2000", {105}},
        {"number from", cbNumeroPedido, ">=", "900", {101, 102, 103, 104, 105}},
        {"number other than", cbNumeroPedido, "<>", "900", {102, 103, 104, 105, 106}},
        {"number containing, in both branches", cbNumeroPedido, "Contendo", "00", {101, 102, 103, 104, 105}},
        {"number starting", cbNumeroPedido, "Iniciado", "2", {104, 105, 106}},
        {"number ending", cbNumeroPedido, "Finalizado", "1", {103, 106}},
        // The other numbers compare as numbers; LIKE compares their text.
        {"category equal", cbCategoria, "=", "2", {103, 104}},
        {"category above", cbCategoria, ">", "1", {103, 104}},
        {"category up to", cbCategoria, "<=", "1", {101, 102, 105, 106}},
        {"load list equal", cbRomaneio, "=", "55", {104}},
        {"load list containing", cbRomaneio, "Contendo", "5", {104, 105}},
        {"load list ending", cbRomaneio, "Finalizado", "6", {105}},
        {"customer equal, blanks trimmed", cbCliente, "=", " 301 ", {103, 105}},
        {"customer other than", cbCliente, "<>", "300", {103, 105, 106}},
        {"customer starting", cbCliente, "Iniciado", "30", {101, 102, 103, 104, 105, 106}},
        {"tax id equal", cbCnpjCpfCliente, "=", "11111111000191", {101, 102, 104}},
        {"tax id starting", cbCnpjCpfCliente, "Iniciado", "2222", {103, 105}},
        // Typed SQL is a value like any other.
        {"hostile tax id matched literally", cbCnpjCpfCliente, "=", "1' OR '1'='1", {106}},
        {"hostile text inside a pattern", cbCnpjCpfCliente, "Contendo", "' OR 1=1 --", {}},
        // The sales team keeps only the digits typed.
        {"team from its digits", cbEquipeVenda, "=", "1a0-b1", {104, 105}},
        {"team above", cbEquipeVenda, ">", "101", {106}},
        {"team containing", cbEquipeVenda, "Contendo", "2", {106}},
        {"region equal", cbRegiaoVenda, "=", "11", {102, 103}},
        {"region above", cbRegiaoVenda, ">", "10", {102, 103}},
    };
    // This user sees all six orders of the March search, as the first case shows, so a key absent
    // from a later result was removed by the search and not by his rights.
    ComoUsuario("LISTA_BUSCA");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Filters are built anew for each case, so no field, operator or text is carried over from
        // the case before.
        FiltrosBusca f = Marco();
        f.campo = c.campo;
        f.operador = c.operador;
        f.texto = c.texto;
        EXPECT_EQ(Lista(f), c.esperados);
    }
}

// Checks which conditions hold together. Period and situation boxes narrow a search by customer,
// but a typed order number sets both aside, and a typed load list sets the period aside.
TEST_F(ListaPedidosDb, PeriodDateTypeAndSituationBoxes) {
    using namespace pedidos;
    // tipo_data chooses the date the period applies to; with 1 it is the invoicing date. The case
    // gives only days, and the loop turns them into dates of March 2026.
    struct Caso {
        const char* caso;
        int campo;
        const char* texto;
        int tipo_data;
        int dia_inicial, dia_final;  // of March 2026
        std::vector<int> caixas;     // ticked, by index in SITUACOES_BUSCA
        Esperado esperados;
    };
    // Order 105 is the only one under box 5, boxes 0 and 6 cover the other five, and box 1 matches
    // none. Ticking no box or all eight leaves the situation free, while seven boxes without 5
    // drop just 105. Number 21 (key 106) is found although day 10 alone lists only 101, 102 and
    // 104. A blank order number counts as not typed, so the boxes apply again.
    const std::vector<Caso> casos = {
        {"one day, from midnight to its last second", cbCliente, "", 0, 10, 10, {}, {101, 102, 104}},
        {"two days", cbCliente, "", 0, 9, 10, {}, {101, 102, 104, 105}},
        {"invoiced on the day", cbCliente, "", 1, 20, 20, {}, {105}},
        {"invoiced in the month", cbCliente, "", 1, 1, 31, {}, {105}},
        {"a typed customer keeps the period", cbCliente, "301", 0, 10, 10, {}, {}},
        {"a typed order number ignores the period", cbNumeroPedido, "21", 0, 10, 10, {}, {106}},
        {"a typed load list ignores the period", cbRomaneio, "56", 0, 10, 10, {}, {105}},
        {"one box", cbCliente, "", 0, 1, 31, {5}, {105}},
        {"two boxes", cbCliente, "", 0, 1, 31, {0, 6}, {101, 102, 103, 104, 106}},
        {"a situation no order has", cbCliente, "", 0, 1, 31, {1}, {}},
        {"seven boxes", cbCliente, "", 0, 1, 31, {0, 1, 2, 3, 4, 6, 7}, {101, 102, 103, 104, 106}},
        {"all eight boxes: no condition", cbCliente, "", 0, 1, 31, {0, 1, 2, 3, 4, 5, 6, 7},
         {101, 102, 103, 104, 105, 106}},
        {"a typed order number ignores the boxes", cbNumeroPedido, "900", 0, 1, 31, {5}, {101}},
        {"an empty order number keeps them", cbNumeroPedido, " ", 0, 1, 31, {5}, {105}},
    };
    ComoUsuario("LISTA_BUSCA");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FiltrosBusca f = Marco();
        f.campo = c.campo;
        f.texto = c.texto;
        f.tipo_data = c.tipo_data;
        // Both ends are passed as midnight of their day. The search itself has to stretch the
        // final one to the end of that day, or a one-day period would lose whatever was dated
        // after midnight.
        f.data = rtl::EncodeDate(2026, 3, c.dia_inicial);
        f.data_final = rtl::EncodeDate(2026, 3, c.dia_final);
        for (int i : c.caixas) f.situacoes[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(Lista(f), c.esperados);
    }
}

// A search is checked while BuscaDigitacaoPedido is constructed, and the query is changed only by
// Aplica. A refused value therefore throws before there is anything to apply, and the open list
// keeps its text and its rows.
TEST_F(ListaPedidosDb, ARefusedSearchLeavesTheListAsItWas) {
    ComoUsuario("LISTA_BUSCA");
    data::TQuery main_table;
    pedidos::BuscaDigitacaoPedido(Marco()).Aplica(main_table, sql::MainTable());
    main_table.Open();
    // Taken after the search was applied, so the comparison below covers the conditions added to
    // the statement as well.
    const std::string texto = main_table.SQL.Text();

    FiltrosBusca f = Marco();
    f.campo = pedidos::cbCliente;
    f.texto = "30A";
    // The braces matter: with parentheses the statement would declare a new variable named f
    // instead of building a search from the filters. "30A" is refused because the customer code
    // compares as a number.
    EXPECT_THROW(pedidos::BuscaDigitacaoPedido{f}, pedidos::EValorBusca);
    f.operador = "LIKE";
    // "LIKE" is refused because the operator must be one of those the search knows; it is not
    // passed on as SQL. The exception type differs from that of a badly typed value.
    EXPECT_THROW(pedidos::BuscaDigitacaoPedido{f}, pedidos::EParametroBusca);

    EXPECT_TRUE(main_table.Active());
    EXPECT_EQ(main_table.SQL.Text(), texto);
    EXPECT_EQ(Chaves(main_table), (Esperado{101, 102, 103, 104, 105, 106}));
}

// Reads the computed columns on two contrasting orders: 105, cancelled and with a team, and 101,
// incomplete and without one.
TEST_F(ListaPedidosDb, ListedRowCarriesItsDerivedColumnsAndTotals) {
    ComoUsuario("LISTA_BUSCA");
    data::TQuery main_table;
    pedidos::BuscaDigitacaoPedido(Marco()).Aplica(main_table, sql::MainTable());
    main_table.Open();
    // Locate makes the found order the current record, and the FieldByName calls that follow read
    // from it. Its failure must end the test, as the values would otherwise come from another
    // order.
    ASSERT_TRUE(main_table.Locate("SEQUENCIAL_PEDIDO", 105));
    EXPECT_EQ(main_table.FieldByName("SITUACAO_PED").AsString(), "Cancelado");
    EXPECT_EQ(main_table.FieldByName("SITUACAO_PEDIDO").AsString(), "CA");
    EXPECT_EQ(main_table.FieldByName("CONDICAO_PEDIDO").AsString(), "CANCELADO");
    EXPECT_EQ(main_table.FieldByName("CODIGO_EQUIPE_VENDA").AsFloat(), 101);
    EXPECT_EQ(main_table.FieldByName("NOME_CLIENTE").AsString(), "CLIENTE B LTDA");
    // The number of listed orders is the footer statement's, over every row.
    data::TQuery rodape;
    // The footer statement is derived from the list's own and gets the same search, so the two
    // cannot differ in what they count. Here it gives 6, for orders 101 to 106.
    pedidos::BuscaDigitacaoPedido(Marco()).Aplica(rodape, sql::RodapeMainTable(sql::MainTable()));
    rodape.Open();
    EXPECT_EQ(rodape.FieldByName("TOTAL_PEDIDO").AsFloat(), 6);
    ASSERT_TRUE(main_table.Locate("SEQUENCIAL_PEDIDO", 101));
    EXPECT_EQ(main_table.FieldByName("SITUACAO_PED").AsString(), "Incompleto");
    EXPECT_EQ(main_table.FieldByName("DESCRICAO_SITUACAO_SINTEGRA").AsString(), "HABILITADO");
    EXPECT_EQ(main_table.FieldByName("DATA_CRIACAO_TRATADA").AsString(), "10/03/2026 23:59:59");
    // An order without a team must still be listed, with a null team code, instead of dropping out
    // of the result.
    EXPECT_TRUE(main_table.FieldByName("CODIGO_EQUIPE_VENDA").IsNull());
    // Listed newest number first.
    main_table.First();
    // First is needed because Locate left the cursor on order 101. 2100 is the highest of the six
    // numbers.
    EXPECT_EQ(main_table.FieldByName("NUMERO_PEDIDO").AsFloat(), 2100);
}

TEST_F(ListaPedidosDb, RightsAreReadForExactlyTheSessionUser) {
    // Under LIKE, "A_B" would also have matched the row of "AXB".
    for (const std::string usuario : {"A_B", "AXB"}) {
        SCOPED_TRACE(usuario);
        ComoUsuario(usuario);
        data::TQuery permissao;
        permissao.SQL.SetText(sql::Q_VerificaPermissao());
        // The name comes from the session opened by ComoUsuario, as it does in the program, and
        // not from the loop variable.
        permissao.ParamByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
        permissao.Open();
        // Exactly one row is required: a second would mean that the underscore had matched another
        // user's name. The two users hold opposite rights, 1 for "A_B" and 0 for "AXB", so reading
        // the wrong row shows in the values too.
        ASSERT_EQ(permissao.RecordCount(), 1);
        const double esperado = usuario == "A_B" ? 1 : 0;
        EXPECT_EQ(permissao.FieldByName("CANCELAR_PEDIDO").AsFloat(), esperado);
        EXPECT_EQ(permissao.FieldByName("ALTERAR_PEDIDOS").AsFloat(), esperado);
        EXPECT_EQ(permissao.FieldByName("VISUALIZAR_PEDIDOS").AsFloat(), esperado);
    }
}

// Takes one order through change, insertion and deletion in the list's query, and reads the table
// after each step to see what was really written.
TEST_F(ListaPedidosDb, UpdateObjectWritesTheHeaderWithItsDefaults) {
    ComoUsuario("LISTA_BUSCA");
    data::TQuery main_table;
    data::TUpdateSQL upd_main_table;
    // Connects the update statements with the query, so that the edits below are written by them.
    // Updates are not cached here: Post and Delete reach the table without an ApplyUpdates call.
    sql::PreparaMainTable(main_table, upd_main_table);
    pedidos::BuscaDigitacaoPedido(Marco()).Aplica(main_table, sql::MainTable());
    main_table.Open();

    // A change: the order's own life (situation, closed flag, origin, number,
    // company) is never written; empty values take their defaults.
    ASSERT_TRUE(main_table.Locate("SEQUENCIAL_PEDIDO", 101));
    main_table.Edit();
    main_table.FieldByName("SITUACAO").AsString("A");
    main_table.FieldByName("FECHADO").AsFloat(1);
    main_table.FieldByName("ORIGEM").AsString("BO");
    main_table.FieldByName("NUMERO_PEDIDO").AsFloat(77);
    main_table.FieldByName("CODIGO_EMPRESA").AsFloat(2);
    main_table.FieldByName("DESCONTO_ESPECIAL").Clear();
    main_table.FieldByName("VALOR_FRETE").Clear();
    main_table.FieldByName("COMISSAO").Clear();
    main_table.FieldByName("MERCADO").Clear();
    main_table.FieldByName("PEDIDO_CLIENTE").Clear();
    main_table.FieldByName("OBS_CONT").AsString("FILIAL 2");
    main_table.FieldByName("CODIGO_CLIENTE").AsFloat(301);
    main_table.Post();
    // concat_ws leaves nulls out, so the origin, which stays null, needs its "-" to keep the other
    // values in place, and a default that was not written would shorten the text. The five
    // protected columns keep E, 0, null, 900 and 1 despite the edits to A, 1, BO, 77 and 2, while
    // the note and customer 301 are stored.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', situacao, fechado, coalesce(origem, '-'), numero_pedido, codigo_empresa,"
                     " desconto_especial, valor_frete, comissao, mercado, pedido_cliente, obs_cont, codigo_cliente)"
                     " FROM zavro_ven.pedido WHERE sequencial_pedido = 101"),
              std::vector<std::string>{"E|0|-|900|1|0|0|0|I|S/N|FILIAL 2|301"});

    // A new order: stored with its situation and closed flag; empty
    // discounts, freight and re-delivery as 0, no customer order as "S/N".
    main_table.Append();
    // These columns are filled by hand. The discounts, the freight, the re-delivery flag and the
    // customer's order number are left empty on purpose, so that their stored values can only come
    // from the defaults.
    const std::vector<std::pair<const char*, double>> numeros = {
        {"SEQUENCIAL_PEDIDO", 200}, {"NUMERO_PEDIDO", 5000}, {"CODIGO_EMPRESA", 1}, {"FECHADO", 0},
        {"CODIGO_CLIENTE", 300}, {"CODIGO_REPRESENTANTE", 7}, {"SEQUENCIAL_TABELA_PRECO", 1},
        {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"ID_ESPECIE_COBRANCA", 1}};
    for (const auto& [campo, valor] : numeros) main_table.FieldByName(campo).AsFloat(valor);
    main_table.FieldByName("SITUACAO").AsString("E");
    main_table.FieldByName("ORIGEM").AsString("CA");
    main_table.FieldByName("DATA_EMISSAO").AsDateTime(rtl::EncodeDate(2026, 3, 12));
    main_table.Post();
    // Unlike the change above, the insertion does write situation, closed flag, origin and number
    // as they were entered.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', situacao, fechado, origem, numero_pedido, desconto_concedido,"
                     " desconto_especial, desconto_financeiro, desconto_promocional, valor_frete, reentrega,"
                     " pedido_cliente, data_emissao) FROM zavro_ven.pedido WHERE sequencial_pedido = 200"),
              std::vector<std::string>{"E|0|CA|5000|0|0|0|0|0|0|S/N|2026-03-12 00:00:00"});

    // After Post the new order is still the current record, so Delete removes order 200.
    main_table.Delete();
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 200"),
              std::vector<std::string>{"0"});
    // Eight is the number of orders before the insertion, 101 to 108 over both companies, so the
    // deletion took no other row with it.
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_ven.pedido"), std::vector<std::string>{"8"});
}

// The list passes its orders to the item query through the rows of key 2 in clausula_in. Order 103
// has an item too but is not handed over, which shows that the filter works.
TEST_F(ListaPedidosDb, ItemLevelLoadsTheItemsOfTheListedOrders) {
    testsupport::database().exec(
        "INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, "
        "                               peso_liquido) VALUES (1, 'P1', 'PRODUTO UM', 'KG', 1);"
        "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
        "  tipo_unidade_medida, expedido, quantidade, valor_unitario) VALUES "
        "  (1, 101, 1, 'P', 0, 2, 10.005), (2, 103, 1, 'P', 0, 1, 1), (3, 104, 1, 'P', 0, 3, 2), (4, 104, 1, 'P', 0, 1, 1)");
    data::TDatabase& db = ComoUsuario("LISTA_BUSCA");
    // The list replaces what key 2 held.
    sql::GravaPedidosListados(db, {999});
    sql::GravaPedidosListados(db, {101, 104});
    data::TQuery chaves;
    // The alias gives the column the name Chaves reads when it is passed none.
    chaves.SQL.SetText("SELECT numero AS SEQUENCIAL_PEDIDO FROM zavro.clausula_in WHERE chave = 2");
    chaves.Open();
    EXPECT_EQ(Chaves(chaves), (Esperado{101, 104}));

    data::TQuery itens;
    itens.SQL.SetText(sql::Q_ItemPedido());
    // The statement holds a marker where the filter belongs. It is replaced before the query
    // opens, here by the condition that ties the items to the orders under key 2.
    U_ZAVRO::SubstituiTextoSQL(itens, sql::FILTRO, sql::FiltroItensPedidosListados());
    itens.ParamByName("CODIGO_EMPRESA").AsFloat(1);
    // A null order means every listed order: item 1 of order 101 and items 3 and 4 of order 104.
    // With a value, as in the second opening below, only that order's items remain.
    itens.ParamByName("SEQUENCIAL_PEDIDO").Clear();
    itens.Open();
    EXPECT_EQ(Chaves(itens, "SEQUENCIAL_ITEM_PEDIDO"), (Esperado{1, 3, 4}));
    ASSERT_TRUE(itens.Locate("SEQUENCIAL_ITEM_PEDIDO", 1));
    EXPECT_EQ(itens.FieldByName("VALOR_TOTAL").AsFloat(), 20.01);  // 20.010 rounded
    EXPECT_EQ(itens.FieldByName("TIPO_UNIDADE").AsString(), "Peso");

    // One expanded order.
    itens.Close();
    itens.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(104);
    itens.Open();
    EXPECT_EQ(Chaves(itens, "SEQUENCIAL_ITEM_PEDIDO"), (Esperado{3, 4}));

    // An empty list must also clear key 2; otherwise the item query would go on loading the items
    // of the previous search.
    sql::GravaPedidosListados(db, {});
    // An open query keeps the rows it has read, so it is closed and opened again to see the
    // emptied key.
    chaves.Close();
    chaves.Open();
    EXPECT_TRUE(chaves.IsEmpty());
}

// The texts are edited through a query of their own with cached updates, so a change stays in
// memory until it is applied.
TEST_F(ListaPedidosDb, ObservationTextsOfAnOrder) {
    testsupport::database().exec(
        "UPDATE zavro_ven.pedido SET observacao = 'EXPEDIR CEDO', observacao_pedido = 'PEDIDO URGENTE' "
        " WHERE sequencial_pedido = 101");
    ComoUsuario("LISTA_BUSCA");
    data::TQuery observacoes;
    data::TUpdateSQL upd;
    observacoes.SQL.SetText(sql::Q_Observacoes());
    upd.ModifySQL.SetText(sql::UPD_Observacoes_Modify());
    upd.InsertSQL.SetText(sql::UPD_Observacoes_Insert());
    upd.DeleteSQL.SetText(sql::UPD_Observacoes_Delete());
    observacoes.UpdateObject = &upd;
    observacoes.SetCachedUpdates(true);

    observacoes.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(999);
    observacoes.Open();
    // Even an order that does not exist yields one row, with a blank for the text. A row count of
    // 1 is therefore no proof that the order was found.
    ASSERT_EQ(observacoes.RecordCount(), 1);
    EXPECT_EQ(observacoes.FieldByName("OBSERVACAO_NOTA_REMESSA").AsString(), " ");

    observacoes.Close();
    observacoes.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(101);
    observacoes.Open();
    ASSERT_EQ(observacoes.RecordCount(), 1);
    EXPECT_EQ(observacoes.FieldByName("OBSERVACAO").AsString(), "EXPEDIR CEDO");
    observacoes.Edit();
    observacoes.FieldByName("OBSERVACAO_FRETE").AsString("FOB");
    observacoes.Post();
    // Post only places the change in the cache. ApplyUpdates sends it through the modify
    // statement, and CommitUpdates then empties the cache so that it is not sent again.
    observacoes.ApplyUpdates();
    observacoes.CommitUpdates();
    // Only the freight text was edited, so the other two must come back as they were: saving one
    // observation may not blank its neighbours.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', observacao, observacao_pedido, observacao_frete) "
                     "  FROM zavro_ven.pedido WHERE sequencial_pedido = 101"),
              std::vector<std::string>{"EXPEDIR CEDO|PEDIDO URGENTE|FOB"});
}

}  // namespace
