// The order list as a user drives it, over the small company of orders of
// lista_pedidos_fixture.hpp: the first open, the searches and their
// refusals, the period from an injected server day, the situation boxes,
// the rights of two users whose names differ only where "_" stands, the
// name labels and their lookup dialog, the grid's colours, footers and
// items, the header's update object and the hidden list of the stock query.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "lista_pedidos_fixture.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/format.hpp"
#include "sales/orders/grade_digitacao_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sessao_do_usuario.hpp"

namespace {

using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedido;
using rtl::EncodeDate;
using ::testing::HasSubstr;

using Chaves = std::vector<int>;

// Beside the orders of the shared scenario: company permissions and sales
// parameters, the configuration, items of three orders, an approved order
// with an item (103 March 12), an order of December 2025 and a region of
// user AXB.
constexpr const char* kComplemento = R"SQL(
INSERT INTO zavro.permissao_empresa (username, codigo_empresa)
SELECT u, e FROM unnest(ARRAY['LISTA_BUSCA', 'A_B', 'AXB']) u, generate_series(1, 2) e;
INSERT INTO zavro_ven.parametros (codigo_empresa, filtro_digitacao_pedido) VALUES (1, 'R'), (2, 'E');
INSERT INTO zavro.config_zavro (gerar_romaneio_pedido, controla_numeracao_pedido, calculo_faturamento)
VALUES (1, 1, 'METODO_M');
UPDATE zavro_rh.funcionario SET permite_liberar_preco_venda = 1 WHERE username = 'LISTA_BUSCA';
INSERT INTO zavro_fin.regiao_usuario (sequencial_regiao_venda, username) VALUES (11, 'AXB');
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido)
VALUES (1, 'P1', 'PRODUTO UM', 'KG', 1), (2, 'P2', 'PRODUTO DOIS', 'CX', 10);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, data_emissao,
    codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido, usuario_digitacao,
    sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao_sintegra)
VALUES (111, 1100, 1, 'A', 1, '2026-03-12 09:00:00', 301, 7, 10, 1, 'OUTRO', 1, 1, 1, 'H'),
       (109, 800, 1, 'E', 0, '2025-12-31 23:00:00', 300, 7, 10, 1, 'OUTRO', 1, 1, 1, 'H');
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, valor_unitario, quantidade_original)
VALUES (1, 101, 1, 'P', 0, 2, 10.005, 2), (2, 103, 1, 'P', 0, 1, 1, 1), (3, 104, 1, 'P', 0, 3, 2, 3),
       (4, 104, 2, 'U', 0, 1, 5, 1), (5, 111, 1, 'P', 0, 4, 2.5, 4);
)SQL";

class TelaPedidosDb : public ::testing::Test {
protected:
    void SetUp() override {
        listapedidos::CarregaCenario();
        testsupport::database().exec(kComplemento);
    }
    void TearDown() override { Sai(); }

    void Sai() {
        lista.reset();
        sessao_.Fecha();
    }

    // The library's module on a session of this ERP user, with company
    // "empresa" as the session's current one.
    void Entra(const std::string& usuario, double empresa = 1) { sessao_.Abre(usuario, empresa); }

    // The list as the host opens it, on server day "dia" (by default the
    // last of the scenario's month).
    TF_DigitacaoPedido& Abre(rtl::TDateTime dia = EncodeDate(2026, 3, 31)) {
        hoje = dia + 0.5;
        lista = forms::CreateOwned<TF_DigitacaoPedido>(&forms::Application());
        lista->DataHoraServidor = [this] { return hoje; };
        lista->Show();
        return *lista;
    }

    // A search as the user makes it: field, operator, text, then Localiza.
    void Busca(ScriptedUser& user, int campo, const std::string& operador, const std::string& texto) {
        user.Pick(*lista->ComboCampo, campo);
        user.Pick(*lista->ComboOperador, operador);
        if (!texto.empty()) user.Fill(*lista->Word_Search, texto);
        user.Click(*lista->B_Localiza);
    }
    void Periodo(ScriptedUser& user, const std::string& periodo) { user.Pick(*lista->ComboPeriodo, periodo); }

    // The orders the grid holds.
    Chaves NaGrade() const {
        std::set<int> chaves;
        const grid::TableView& v = *lista->view_Pedido;
        for (int r = 0; r < v.record_count(); ++r) chaves.insert(static_cast<int>(v.value(r, "SEQUENCIAL_PEDIDO").as_float()));
        return {chaves.begin(), chaves.end()};
    }
    int Registro(int pedido) const { return lista->view_Pedido->find_record_by_key(rtl::Variant(pedido)); }

    // A column of this session's rows.
    static Chaves Coluna(const std::string& sql) { return testespedidos::ColunaDaSessao(sql); }

    rtl::TDateTime hoje = 0;
    testespedidos::SessaoDaBiblioteca sessao_;
    forms::Owned<TF_DigitacaoPedido> lista;
};

const Chaves kMarco = {101, 102, 103, 104, 105, 106, 111};

TEST_F(TelaPedidosDb, TheFirstOpenListsNothingAndTheControlsStartFromTheServerDay) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(EncodeDate(2026, 3, 11));
    EXPECT_TRUE(f.MainTable.Active());
    EXPECT_TRUE(f.MainTable.IsEmpty());
    EXPECT_EQ(f.view_Pedido->record_count(), 0);
    EXPECT_EQ(f.view_Pedido->footer_text(4), "") << "no order count under Nº Pedido";
    EXPECT_EQ(f.Data->Date(), EncodeDate(2026, 3, 11));
    EXPECT_EQ(f.DataFinal->Date(), EncodeDate(2026, 3, 11));
    EXPECT_EQ(f.origem, "CA");
    EXPECT_TRUE(f.validarGravacaoPedido);
    EXPECT_EQ(f.ComboEmpresa->KeyValue().as_float(), 1);
    EXPECT_EQ(f.ComboEmpresa->Text(), "(01) EMPRESA UM");
    EXPECT_EQ(f.vFiltro_digitacao_pedido, "R");
    EXPECT_EQ(f.vGerarRomaneioPedido, 1);
    EXPECT_TRUE(f.B_Carregamento->Visible());
    EXPECT_EQ(f.v_controla_numeracao_pedido, 1);
    EXPECT_EQ(f.vCalculoFaturamento, "METODO_M");
    EXPECT_TRUE(f.pnl_aguardando_liberacao_preco->Visible()) << "the user may release prices";
    EXPECT_FALSE(f.cb_somente_aguardando_liberacao->Checked());
    EXPECT_FALSE(f.B_Cancela->Enabled()) << "LISTA_BUSCA may not cancel";
    EXPECT_EQ(f.ComboPeriodo->Text(), "Hoje");
    EXPECT_EQ(f.ComboCampo->Text(), "Número Pedido");
    EXPECT_EQ(f.ComboOperador->Text(), "=");
    EXPECT_EQ(f.ComboTipoData->Text(), "Emitidos");
    EXPECT_FALSE(f.pnData->Visible());
    EXPECT_EQ(f.view_Pedido->find_column("view_PedidoNOME_CLIENTE")->caption, "Razão Social");

    // The search lists today's orders of the session's company.
    user.Click(*f.B_Localiza);
    EXPECT_EQ(NaGrade(), (Chaves{103}));
}

TEST_F(TelaPedidosDb, SearchesByFieldOperatorAndTextThroughTheScreen) {
    struct Caso {
        const char* caso;
        int campo;
        const char* operador;
        const char* texto;
        Chaves esperados;
    };
    const std::vector<Caso> casos = {
        {"order number, the period left aside", pedidos::cbNumeroPedido, "=", "21", {106}},
        {"order number below, as a number", pedidos::cbNumeroPedido, "<", "1001", {101, 102, 106, 109}},
        {"order numbers ending, any day", pedidos::cbNumeroPedido, "Finalizado", "00", {101, 102, 104, 105, 109, 111}},
        {"customer", pedidos::cbCliente, "=", "301", {103, 105, 111}},
        {"category above", pedidos::cbCategoria, ">", "1", {103, 104}},
        {"load list containing", pedidos::cbRomaneio, "Contendo", "5", {104, 105}},
        {"sales team from its digits", pedidos::cbEquipeVenda, "=", "1A0-1", {104, 105}},
        {"sales region", pedidos::cbRegiaoVenda, "<>", "10", {102, 103}},
        {"hostile tax id matched literally", pedidos::cbCnpjCpfCliente, "=", "1' OR '1'='1", {106}},
        {"hostile pattern", pedidos::cbCnpjCpfCliente, "Contendo", "' OR 1=1 --", {}},
    };
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    Abre();
    Periodo(user, "Este Mês");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Busca(user, c.campo, c.operador, c.texto);
        EXPECT_EQ(NaGrade(), c.esperados);
    }
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(testsupport::database().column("SELECT count(*) FROM zavro_ven.pedido"),
              std::vector<std::string>{"10"});
}

TEST_F(TelaPedidosDb, ARefusedSearchSaysWhyAndKeepsTheList) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    Periodo(user, "Este Mês");
    Busca(user, pedidos::cbCliente, "=", "300");
    ASSERT_EQ(NaGrade(), (Chaves{101, 102, 104}));
    const std::string texto = f.MainTable.SQL.Text();

    user.AnswerDialog(forms::mrOk, "\"30A\" não é um número válido para pesquisar por Cliente.");
    Busca(user, pedidos::cbCliente, "=", "30A");
    // An operator the search does not know, however it reached the combo.
    f.ComboOperador->AddItem("LIKE");
    user.AnswerDialog(forms::mrOk, "Operador de pesquisa desconhecido: \"LIKE\".");
    Busca(user, pedidos::cbCliente, "LIKE", "300");

    EXPECT_EQ(user.Dialogs().size(), 2u);
    EXPECT_TRUE(f.MainTable.Active());
    EXPECT_EQ(f.MainTable.SQL.Text(), texto);
    EXPECT_EQ(NaGrade(), (Chaves{101, 102, 104}));
}

TEST_F(TelaPedidosDb, ThePeriodComesFromTheServerDay) {
    struct Caso {
        const char* periodo;
        rtl::TDateTime hoje;
        const char* tipo_data;
        Chaves esperados;
    };
    const rtl::TDateTime quarta = EncodeDate(2026, 3, 11);
    const std::vector<Caso> casos = {
        {"Hoje", quarta, "Emitidos", {103}},
        // From midnight to the last second of the day before.
        {"Ontem", quarta, "Emitidos", {101, 102, 104}},
        {"Esta Semana", quarta, "Emitidos", {101, 102, 103, 104, 105}},
        // On a Monday: the Monday before to yesterday, a Sunday.
        {"Semana Passada", EncodeDate(2026, 3, 2), "Emitidos", {106}},
        {"Este Mês", quarta, "Emitidos", {101, 102, 103, 104, 105, 106}},
        {"Mês Passado", EncodeDate(2026, 4, 5), "Emitidos", kMarco},
        // January's last month is December.
        {"Mês Passado", EncodeDate(2026, 1, 10), "Emitidos", {109}},
        {"Este Mês", EncodeDate(2026, 3, 25), "Faturados", {105}},
    };
    Entra("LISTA_BUSCA");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " " + rtl::DateToStr(c.hoje));
        ScriptedUser user;
        Abre(c.hoje);
        user.Pick(*lista->ComboTipoData, c.tipo_data);
        Periodo(user, c.periodo);
        user.Click(*lista->B_Localiza);
        EXPECT_EQ(NaGrade(), c.esperados);
        lista.reset();
    }

    // The user's own dates.
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre(quarta);
    Periodo(user, "Periodo Personalizado");
    EXPECT_TRUE(f.pnData->Visible());
    EXPECT_TRUE(f.Data->Focused());
    user.Pick(*f.Data, EncodeDate(2026, 3, 12));
    user.Pick(*f.DataFinal, EncodeDate(2026, 3, 31));
    user.Click(*f.B_Localiza);
    EXPECT_EQ(NaGrade(), (Chaves{111}));
    Periodo(user, "Hoje");
    EXPECT_FALSE(f.pnData->Visible());
}

TEST_F(TelaPedidosDb, SituationBoxesFilterAndFollowTheirAllBox) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    Periodo(user, "Este Mês");
    const auto marcadas = [&] {
        std::string s;
        for (forms::TCheckBox* c : {f.cbSituacoes, f.cbIncompletos, f.cbPendentes, f.cbExpedidos, f.cbEmExpedicao,
                                    f.cbAprovados, f.cbCancelados, f.cbFaturados, f.cbReprovados})
            s += c->Checked() ? 'X' : '.';
        return s;
    };
    EXPECT_EQ(marcadas(), "XXXXXXXXX");
    user.Click(*f.cbCancelados);
    EXPECT_EQ(marcadas(), ".XXXXX.XX") << "unticking one unticks them all";
    user.Click(*f.B_Localiza);
    EXPECT_EQ(NaGrade(), (Chaves{101, 102, 103, 104, 106, 111}));
    user.Click(*f.cbCancelados);
    EXPECT_EQ(marcadas(), "XXXXXXXXX") << "the eighth box ticks them all";

    // None ticked lists every situation, as all ticked do.
    user.Click(*f.cbSituacoes);
    EXPECT_EQ(marcadas(), ".........");
    user.Click(*f.B_Localiza);
    EXPECT_EQ(NaGrade(), kMarco);
    user.Click(*f.cbCancelados);
    user.Click(*f.cbFaturados);
    user.Click(*f.B_Localiza);
    EXPECT_EQ(NaGrade(), (Chaves{105, 106}));

    // A typed order number puts the period and the boxes aside.
    user.Pick(*f.ComboCampo, pedidos::cbNumeroPedido);
    user.Type(*f.Word_Search, "1000");
    EXPECT_FALSE(f.gbSituacoes->Enabled());
    EXPECT_FALSE(f.ComboPeriodo->Enabled());
    user.Click(*f.B_Localiza);
    EXPECT_EQ(NaGrade(), (Chaves{102}));
    user.Type(*f.Word_Search, " ");
    EXPECT_TRUE(f.gbSituacoes->Enabled());

    // The stored choice comes back with the next list.
    U_ZAVRO::GravaPreferenciasUsuario(f.Name(), *f.gbSituacoes);
    lista.reset();
    TF_DigitacaoPedido& outra = Abre();
    EXPECT_FALSE(outra.cbSituacoes->Checked());
    EXPECT_TRUE(outra.cbCancelados->Checked());
    EXPECT_TRUE(outra.cbFaturados->Checked());
    EXPECT_FALSE(outra.cbIncompletos->Checked());
}

TEST_F(TelaPedidosDb, RightsAreThoseOfExactlyTheSessionUser) {
    // Under LIKE, "A_B" would also have read the rights of "AXB".
    struct Caso {
        const char* usuario;
        bool cancela;
        Chaves esperados;
        const char* regiao_10;
        const char* regiao_11;
    };
    const std::vector<Caso> casos = {
        {"A_B", true, {101, 102, 103, 111}, "REGIAO 10", "REGIAO 11"},
        // Only his own orders, of his region: none.
        {"AXB", false, {}, "", "REGIAO 11"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        Entra(c.usuario);
        ScriptedUser user;
        TF_DigitacaoPedido& f = Abre();
        EXPECT_EQ(f.Q_VerificaPermissao.RecordCount(), 1);
        EXPECT_EQ(f.B_Cancela->Enabled(), c.cancela);
        Periodo(user, "Este Mês");
        user.Click(*f.B_Localiza);
        EXPECT_EQ(NaGrade(), c.esperados);
        EXPECT_EQ(f.B_Cancela->Enabled(), c.cancela && !c.esperados.empty());

        // The region's name only for a region the user may see.
        user.Pick(*f.ComboCampo, pedidos::cbRegiaoVenda);
        user.Fill(*f.Word_Search, "10");
        EXPECT_EQ(f.lbRegiaoVenda->Caption(), c.regiao_10);
        user.Fill(*f.Word_Search, "11");
        EXPECT_EQ(f.lbRegiaoVenda->Caption(), c.regiao_11);
        EXPECT_EQ(f.RegVenda(), "11");
        EXPECT_EQ(f.EqpVenda(), "0");
        Sai();
    }
}

TEST_F(TelaPedidosDb, NameLabelsAndTheirLookupDialogs) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    user.Pick(*f.ComboCampo, pedidos::cbCliente);
    EXPECT_TRUE(f.pnPesquisaCliente->Visible());
    EXPECT_FALSE(f.pnPesquisaRegiaoVenda->Visible());
    user.Fill(*f.Word_Search, "301");
    EXPECT_EQ(f.lbCliente->Caption(), "CLIENTE B LTDA") << "company 1 names customers by company name";
    user.Fill(*f.Word_Search, "999");
    EXPECT_EQ(f.lbCliente->Caption(), "");
    user.Fill(*f.Word_Search, "3O1");
    EXPECT_EQ(f.lbCliente->Caption(), "") << "no number names no customer";

    // A team the user belongs to, and one he does not.
    user.Pick(*f.ComboCampo, pedidos::cbEquipeVenda);
    EXPECT_EQ(f.Word_Search->Text(), "") << "a new field starts empty";
    user.Fill(*f.Word_Search, "202");
    EXPECT_EQ(f.lbEquipeVendas->Caption(), "EQUIPE 202");
    EXPECT_EQ(f.EqpVenda(), "202");
    testsupport::database().exec("DELETE FROM zavro_ven.equipe_venda_usuario WHERE id_equipe_venda = 2");
    user.Fill(*f.Word_Search, "101");
    user.Fill(*f.Word_Search, "202");
    EXPECT_EQ(f.lbEquipeVendas->Caption(), "");

    // The region dialog starts with "< Todas >"; the chosen code is searched.
    user.Pick(*f.ComboCampo, pedidos::cbRegiaoVenda);
    user.OnModal<formularios::TF_PesquisaGlobal5>([&](formularios::TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Query.RecordCount(), 3);
        EXPECT_EQ(d.Query.Fields(1).AsString(), "< Todas >");
        user.ClickCell(*d.DBGrid1, 3, 0);
        user.Click(*d.B_OK);
    });
    user.Click(*f.btnPesqRegiaoVenda);
    EXPECT_EQ(f.Word_Search->Text(), "11");
    EXPECT_EQ(f.lbRegiaoVenda->Caption(), "REGIAO 11");

    // The other company names them by trade name.
    user.Pick(*f.ComboEmpresa, "(02) EMPRESA DOIS");
    EXPECT_EQ(f.vFiltro_digitacao_pedido, "R") << "read once, when the list is made";
    EXPECT_EQ(f.Q_Parametros.FieldByName("filtro_digitacao_pedido").AsString(), "E");
    user.Pick(*f.ComboCampo, pedidos::cbCliente);
    user.Fill(*f.Word_Search, "301");
    EXPECT_EQ(f.lbCliente->Caption(), "CLIENTE B");
    EXPECT_EQ(f.view_Pedido->find_column("view_PedidoNOME_CLIENTE")->caption, "Nome Fantasia");
}

TEST_F(TelaPedidosDb, EnterOnASingleOrderNumberOpensIt) {
    struct Caso {
        const char* caso;
        int campo;
        const char* operador;
        const char* texto;
        bool chamada_tela_detalhe;
        int aberturas;
    };
    const std::vector<Caso> casos = {
        {"one order by its number", pedidos::cbNumeroPedido, "=", "1000", false, 1},
        {"the list refreshing itself", pedidos::cbNumeroPedido, "=", "1000", true, 0},
        {"no order", pedidos::cbNumeroPedido, "=", "7777", false, 0},
        {"one order by another operator", pedidos::cbNumeroPedido, "Iniciado", "900", false, 0},
        {"one order by another field", pedidos::cbCliente, "=", "302", false, 0},
        {"two orders", pedidos::cbNumeroPedido, "Iniciado", "100", false, 0},
    };
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    Periodo(user, "Este Mês");
    int aberturas = 0;
    f.B_Altera->OnClick = [&](forms::TObject*) { ++aberturas; };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        aberturas = 0;
        f.ChamadaTelaDetalhe = c.chamada_tela_detalhe;
        user.Pick(*f.ComboCampo, c.campo);
        user.Pick(*f.ComboOperador, c.operador);
        user.PressKey(*f.Word_Search, forms::VK_RETURN);  // an empty text searches nothing
        user.Type(*f.Word_Search, c.texto);
        user.PressKey(forms::VK_RETURN);
        EXPECT_EQ(aberturas, c.aberturas);
    }
    f.ChamadaTelaDetalhe = false;

    // A double click on an order opens it too.
    aberturas = 0;
    user.Do(f.grd_Pedido, [&] { f.grd_Pedido->UserCellDblClick(0, f.view_Pedido->column(1)); });
    EXPECT_EQ(aberturas, 1);
}

TEST_F(TelaPedidosDb, GridColoursFootersAndItems) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    Periodo(user, "Este Mês");
    user.Click(*f.B_Localiza);
    ASSERT_EQ(NaGrade(), kMarco);
    grid::BandedTableView& v = *f.view_Pedido;

    // Text in the colour of the situation's box; the focused row white on navy.
    struct Cor {
        int pedido;
        const char* situacao;
        grid::Color texto;
    };
    for (const Cor& c : {Cor{101, "Incompleto", grid::rgb(255, 0, 0)}, Cor{105, "Cancelado", grid::rgb(140, 0, 140)},
                         Cor{106, "Faturado", grid::rgb(128, 128, 128)}, Cor{111, "Aprovado", grid::rgb(0, 0, 255)}}) {
        SCOPED_TRACE(c.pedido);
        const int registro = Registro(c.pedido);
        EXPECT_EQ(v.value(registro, "SITUACAO_PED").as_string(), c.situacao);
        const int linha = v.row_index_of_record(registro);
        if (linha == v.focused_row_index()) {
            ASSERT_TRUE(v.focus_row(linha == 0 ? 1 : 0));
        }
        const grid::CellAppearance a = v.cell_appearance(linha, *v.find_column("view_PedidoNOME_CLIENTE"));
        EXPECT_EQ(a.text, c.texto);
        EXPECT_EQ(a.background, linha % 2 == 1 ? grid::rgb(244, 244, 244) : grid::colors::White);
    }
    const grid::CellAppearance focada = v.cell_appearance(v.focused_row_index(), v.column(0));
    EXPECT_EQ(focada.text, grid::colors::White);
    EXPECT_EQ(focada.background, grid::rgb(10, 36, 106));
    EXPECT_EQ(v.display_text(Registro(101), *v.find_column("view_PedidoTIPO_PESSOA")), "Jurídica");

    // Footers: the weights, discounts and values of the listed orders, and
    // their count under the order number.
    EXPECT_EQ(v.footer_text(0), "Quantidade->");
    EXPECT_EQ(v.footer_text(1), "20,000");  // 2 + 1 + (3 + 1 x 10) + 4; three orders without items
    EXPECT_EQ(v.footer_text(2), "0,00");
    EXPECT_EQ(v.footer_text(3), "42,01");  // 20,01 + 1 + 6 + 5 + 10
    EXPECT_EQ(v.footer_text(4), "7 Pedidos");

    // No item is read before it is shown, and key 2 waits for the first
    // items read: then it holds the listed orders.
    EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), Chaves{});
    EXPECT_FALSE(f.Q_ItemPedido.Active());
    f.ExpandeItensPedido(Registro(104));
    EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), kMarco);
    EXPECT_EQ(f.Q_ItemPedido.RecordCount(), 2) << "the items of the expanded order only";
    grid::TableView* itens = v.detail_view(Registro(104));
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(itens->record_count(), 2);
    EXPECT_EQ(itens->footer_text(2), "11,00");  // Total: 3 x 2 + 1 x 5
    f.ExpandeItensPedido(Registro(101));
    EXPECT_EQ(f.Q_ItemPedido.RecordCount(), 3);
    EXPECT_EQ(v.detail_view(Registro(101))->display_text(0, *v.detail_view(Registro(101))->find_column(
                                                               "view_ItemPedidoVALOR_TOTAL")),
              "20,01");
    EXPECT_EQ(v.detail_view(Registro(104))->record_count(), 2) << "still there";
    f.ExpandeTodosItens();
    EXPECT_EQ(f.Q_ItemPedido.RecordCount(), 5);
    EXPECT_EQ(v.detail_view(Registro(111))->record_count(), 1);
    EXPECT_EQ(v.detail_view(Registro(102))->record_count(), 0);

    // A new search starts over: collapsed, nothing read, key 2 rewritten
    // with the first items read.
    Busca(user, pedidos::cbCliente, "=", "300");
    EXPECT_EQ(v.detail_view(Registro(101)), nullptr);
    EXPECT_FALSE(f.Q_ItemPedido.Active());
    f.ExpandeItensPedido(Registro(102));
    EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), (Chaves{101, 102, 104}));
    Busca(user, pedidos::cbCliente, "=", "999");
    EXPECT_EQ(v.footer_text(4), "");
    EXPECT_EQ(v.footer_text(3), "0,00");
}

TEST_F(TelaPedidosDb, TheHeaderRecordIsWrittenThroughItsUpdateObject) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    Periodo(user, "Este Mês");
    user.Click(*f.B_Localiza);
    ASSERT_TRUE(f.MainTable.Locate("SEQUENCIAL_PEDIDO", 101));
    f.MainTable.Edit();
    f.MainTable.FieldByName("OBS_CONT").AsString("ENTREGAR CEDO");
    f.MainTable.FieldByName("SITUACAO").AsString("A");
    f.MainTable.FieldByName("VALOR_FRETE").Clear();
    f.MainTable.Post();
    const std::string sql =
        "SELECT concat_ws('|', situacao, coalesce(obs_cont, '-'), valor_frete) FROM zavro_ven.pedido "
        " WHERE sequencial_pedido = 101";
    EXPECT_EQ(testsupport::database().column(sql), std::vector<std::string>{"E|-"}) << "cached until applied";
    f.MainTable.ApplyUpdates();
    f.MainTable.CommitUpdates();
    EXPECT_EQ(testsupport::database().column(sql), std::vector<std::string>{"E|ENTREGAR CEDO|0"});

    // The order's observations are stored as soon as they are posted.
    f.Q_Observacoes.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(101);
    f.Q_Observacoes.Open();
    f.Q_Observacoes.Edit();
    f.Q_Observacoes.FieldByName("OBSERVACAO_FRETE").AsString("FOB");
    f.Q_Observacoes.Post();
    EXPECT_EQ(testsupport::database().column("SELECT observacao_frete FROM zavro_ven.pedido WHERE sequencial_pedido = 101"),
              std::vector<std::string>{"FOB"});
}

// The stock query's use: a list made and never shown, its statement
// rewritten for one order, opened, then asked to open that order.
TEST_F(TelaPedidosDb, TheHiddenListOpensOneOrderWithoutBeingShown) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    lista = forms::CreateOwned<TF_DigitacaoPedido>(&forms::Application());
    TF_DigitacaoPedido& f = *lista;
    int aberturas = 0;
    f.B_Altera->OnClick = [&](forms::TObject*) { ++aberturas; };
    f.origem = "CA";
    f.MainTable.Close();
    U_ZAVRO::SubstituiTextoSQL(f.MainTable, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    U_ZAVRO::SubstituiTextoSQL(f.MainTable, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    for (const char* zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        f.MainTable.ParamByName(zero).AsFloat(0);
    f.MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(1);
    f.MainTable.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(104);
    f.MainTable.ParamByName("DATA").AsDateTime(rtl::EncodeDateTime(2026, 3, 10, 12, 0, 0, 0));
    f.MainTable.ParamByName("DATA_FINAL").AsDateTime(rtl::EncodeDateTime(2026, 3, 10, 12, 0, 0, 0));
    f.MainTable.Open();
    f.Q_Parametros.Close();
    f.Q_Parametros.ParamByName("codigo_empresa").AsFloat(1);
    f.Q_Parametros.Open();
    f.B_Altera->Click();

    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.MainTable.RecordCount(), 1);
    EXPECT_EQ(f.MainTable.FieldByName("NUMERO_PEDIDO").AsFloat(), 2000);
    EXPECT_EQ(NaGrade(), (Chaves{104}));
    EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), Chaves{}) << "no items read";
    EXPECT_EQ(f.Q_Parametros.FieldByName("filtro_digitacao_pedido").AsString(), "R");
    EXPECT_EQ(aberturas, 1);
}

// A search shows its first page at once; the timer brings the rest a batch
// at a time, and the footer's sums wait for the last order. Key 2 is written
// only when items are first read.
TEST_F(TelaPedidosDb, TheFirstPageShowsAtOnceAndTheRestArrivesAtTheTimersTicks) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    f.LinhasPorLote = 2;
    Periodo(user, "Este Mês");
    user.Click(*f.B_Localiza);
    const grid::TableView& v = *f.view_Pedido;
    EXPECT_EQ(f.MainTable.RecordCount(), 2);
    EXPECT_EQ(NaGrade(), (Chaves{104, 105})) << "the highest numbers come first";
    EXPECT_TRUE(f.ListaIncompleta());
    EXPECT_TRUE(f.lbCargaPedidos->Visible());
    EXPECT_EQ(f.lbCargaPedidos->Caption(), "Carregando pedidos... 2 lidos");
    EXPECT_TRUE(f.tmCargaPedidos->Enabled.get());
    EXPECT_EQ(v.footer_text(0), "Quantidade->");
    for (int soma : {1, 2, 3, 4}) EXPECT_EQ(v.footer_text(soma), "...") << soma;

    int ticks = 0;
    while (f.tmCargaPedidos->Enabled.get() && ticks < 10) {
        user.FireTimer(*f.tmCargaPedidos);
        ++ticks;
        if (f.tmCargaPedidos->Enabled.get()) {
            EXPECT_EQ(f.lbCargaPedidos->Caption(),
                      "Carregando pedidos... " + std::to_string(f.MainTable.RecordCount()) + " lidos");
        }
    }
    EXPECT_EQ(ticks, 3) << "2 orders a tick";
    EXPECT_FALSE(f.ListaIncompleta());
    EXPECT_FALSE(f.lbCargaPedidos->Visible());
    EXPECT_EQ(NaGrade(), kMarco);
    EXPECT_EQ(v.footer_text(1), "20,000");
    EXPECT_EQ(v.footer_text(3), "42,01");
    EXPECT_EQ(v.footer_text(4), "7 Pedidos");

    // (Any statement of the session would have waited for every order: key 2
    // is looked at once they are all there.)
    EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), Chaves{}) << "nothing written yet";
    f.ExpandeItensPedido(Registro(104));
    EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), kMarco);
    EXPECT_EQ(f.Q_ItemPedido.RecordCount(), 2);
}

// What works on every listed order waits for the orders still arriving: the
// marks, a sort by a column click, the items of every order, key 2 for the
// load lists. Each case starts from a search that has its first page only.
TEST_F(TelaPedidosDb, WhatNeedsEveryOrderWaitsForTheRest) {
    Entra("LISTA_BUSCA");
    ScriptedUser user;
    TF_DigitacaoPedido& f = Abre();
    f.LinhasPorLote = 2;
    Periodo(user, "Este Mês");
    grid::BandedTableView& v = *f.view_Pedido;
    struct Caso {
        const char* acao;
        std::function<void()> faz;
        std::function<void()> confere;
    };
    const Caso casos[] = {
        {"Selecionar Todos", [&] { user.Click(*f.b_SelecionarTodos); },
         [&] { EXPECT_EQ(f.QuantidadeSelecionados(), 7); }},
        {"Inverter Seleção", [&] { user.Click(*f.b_InverterSelecao); },
         [&] { EXPECT_EQ(f.QuantidadeSelecionados(), 7); }},
        {"sort by Nº Pedido",
         [&] { f.grd_Pedido->UserClickHeader(*v.find_column("view_PedidoNUMERO_PEDIDO")); },
         [&] {
             std::vector<double> numeros;
             for (int linha = 0; linha < v.row_count(); ++linha)
                 numeros.push_back(v.value(v.row(linha).record_index, "NUMERO_PEDIDO").as_float());
             EXPECT_EQ(numeros, (std::vector<double>{21, 900, 1000, 1001, 1100, 2000, 2100}));
         }},
        {"Expandir", [&] { user.Click(*f.b_Expandir); },
         [&] {
             EXPECT_EQ(f.Q_ItemPedido.RecordCount(), 5);
             EXPECT_EQ(Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = 2"), kMarco);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        for (grid::Column* coluna : v.sorted_columns()) v.sort_by(*coluna, grid::SortOrder::None);
        user.Click(*f.B_Localiza);
        ASSERT_EQ(f.MainTable.RecordCount(), 2);
        c.faz();
        EXPECT_EQ(f.MainTable.RecordCount(), 7);
        // Rows the grid read by itself are noticed at the timer's next tick.
        if (f.tmCargaPedidos->Enabled.get()) user.FireTimer(*f.tmCargaPedidos);
        EXPECT_EQ(NaGrade(), kMarco);
        EXPECT_FALSE(f.ListaIncompleta());
        EXPECT_FALSE(f.tmCargaPedidos->Enabled.get());
        EXPECT_FALSE(f.lbCargaPedidos->Visible());
        EXPECT_EQ(v.footer_text(3), "42,01");
        c.confere();
    }

    // A sort kept from the last search: the next one needs every order to
    // show its first page in that order.
    v.sort_by(*v.find_column("view_PedidoNUMERO_PEDIDO"), grid::SortOrder::Ascending);
    user.Click(*f.B_Localiza);
    EXPECT_EQ(f.MainTable.RecordCount(), 7);
    EXPECT_EQ(v.value(v.row(0).record_index, "NUMERO_PEDIDO").as_float(), 21);
    EXPECT_FALSE(f.ListaIncompleta());
}

}  // namespace
