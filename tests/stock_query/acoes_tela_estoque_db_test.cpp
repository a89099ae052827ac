// The stock query's actions under the scripted user: the warehouse picker
// through the multi-select dialog, the customer's details, the stock job,
// printing, the stale-rows check and the checks before an order opens.
#include <gmock/gmock.h>

#include "core/forms/u_preview.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "stock_query/u_consulta_pedidos_detalhe_cliente.hpp"
#include "tela_consulta_fixture.hpp"
#include "tests/sales/orders/tela_acoes_fixture.hpp"

using namespace teste_tela_estoque;
using consulta_estoque::TF_ConsultaEstoqueVendas;
using consulta_estoque::TF_PesquisaGlobal5Report;

namespace {

class AcoesTelaEstoque : public TelaEstoqueDb {
protected:
    // The product focused in the product view, and with it its open orders.
    void FocaProduto(TF_ConsultaEstoqueVendas& f, int sequencial) {
        grid::TableView& v = *f.DBTVConsulta;
        const int linha = v.row_index_of_record(v.find_record_by_key(rtl::Variant(sequencial)));
        ASSERT_GE(linha, 0);
        ASSERT_TRUE(v.focus_row(linha));
    }
    // The order row of that order number focused in the order view.
    void FocaPedido(TF_ConsultaEstoqueVendas& f, int numero) {
        grid::TableView& v = *f.DBTVConsultaDetalhe;
        for (int i = 0; i < v.row_count(); ++i)
            if (v.value(v.row(i).record_index, "NUMERO_PEDIDO") == rtl::Variant(static_cast<double>(numero))) {
                ASSERT_TRUE(v.focus_row(i));
                return;
            }
        FAIL() << "order " << numero << " is not listed";
    }
    static std::vector<std::string> Chave(int chave) {
        return Coluna("SELECT numero FROM zavro.clausula_in WHERE chave = " + std::to_string(chave) +
                      " ORDER BY numero");
    }

    forms::testing::ScriptedUser user;
};

// The picker lists the active warehouses of the company that are not in the
// memo yet. "0" is replaced by the ticked ones; a single row left is taken at
// once and appended; a cancel changes nothing.
TEST_F(AcoesTelaEstoque, WarehousePickerAddsTheTickedWarehousesToTheMemo) {
    Executa("INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, nome, ativo) "
            "VALUES (13, 1, 'CÂMARA 13', 'CÂMARA 13', 1)");
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    f.Memo1->SetLines({"0"});
    std::vector<std::string> listados;
    user.OnModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.pnlMultiplasSelecao->Visible());
        EXPECT_TRUE(d.pnlAtivo->Visible()) << "the rows carry ATIVO";
        for (d.Query.First(); !d.Query.Eof(); d.Query.Next()) listados.push_back(d.Query.Fields(1).AsString());
        user.Click(*d.b_SelecionarTodos);
        user.Click(*d.B_OK);
    });
    user.Click(*f.b_Almoxarifado);
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(listados, (std::vector<std::string>{"11", "13"})) << "12 is inactive, 21 and 31 of other companies";
    EXPECT_EQ(f.Memo1->Lines(), (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(Chave(3), std::vector<std::string>{"0"});
    EXPECT_EQ(f.LbAlmoxarifado->Caption(), "");

    f.Memo1->SetLines({"11"});
    user.Click(*f.b_Almoxarifado);  // one row left: taken as the dialog shows
    EXPECT_EQ(f.Memo1->Lines(), (std::vector<std::string>{"11", "13"}));
    EXPECT_EQ(Chave(3), std::vector<std::string>{"11"});

    f.Memo1->SetLines({"12"});
    user.OnModal("TF_PesquisaGlobal5Report", forms::testing::ScriptedUser::CloseWith(forms::mrCancel));
    user.Click(*f.b_Almoxarifado);
    EXPECT_EQ(f.Memo1->Lines(), std::vector<std::string>{"12"});
    EXPECT_TRUE(consulta_estoque::F_PesquisaGlobal5Report->parametrosPesquisa.Sql.empty()) << "parameters reset";
}

// Several rows and none ticked: OK gives an empty list, not a cancel;
// unticking both situations refuses the search.
TEST_F(AcoesTelaEstoque, MultiSelectWithNothingTickedGivesAnEmptyList) {
    Executa("INSERT INTO zavro_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, nome, ativo) "
            "VALUES (14, 1, 'CÂMARA 14', 'CÂMARA 14', 0)");
    Entra();
    TF_PesquisaGlobal5Report& d = *consulta_estoque::F_PesquisaGlobal5Report;
    d.parametrosPesquisa.Sql = "SELECT 0 sel, codigo_almoxarifado, nome, ativo FROM zavro_mat.almoxarifado";
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    user.AnswerDialog(forms::mrOk, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    user.OnModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& dialogo) {
        user.Click(*dialogo.chkInativos);
        EXPECT_EQ(dialogo.Query.RecordCount(), 5) << "active and inactive";
        user.Click(*dialogo.chkAtivos);
        user.Click(*dialogo.chkInativos);
        user.Click(*dialogo.b_InverterSelecao);
        user.Click(*dialogo.b_InverterSelecao);
        user.Click(*dialogo.B_OK);
    });
    const auto escolhidos = d.Open();
    ASSERT_TRUE(escolhidos.has_value());
    EXPECT_TRUE(escolhidos->empty());
}

// The customer's name in an order row opens the contact details.
TEST_F(AcoesTelaEstoque, CustomerNameOpensTheContactDetails) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    FocaProduto(f, 1001);
    FocaPedido(f, 101);
    std::string contato, cidade;
    user.OnModal<consulta_estoque::TF_ConsultaPedidosDetalheCliente>(
        [&](consulta_estoque::TF_ConsultaPedidosDetalheCliente& d) {
            contato = d.DBTextContato->Caption();
            cidade = d.DBTextCidade->Caption();
            user.Click(*d.B_Sair);
        });
    grid::TableView& v = *f.DBTVConsultaDetalhe;
    v.cell_click(v.focused_row_index(), *v.find_column("DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTE"));
    EXPECT_EQ(contato, "ANA");
    EXPECT_EQ(cidade, "LAGES");
    EXPECT_EQ(consulta_estoque::F_ConsultaPedidosDetalheCliente, nullptr);
}

// Yes runs the job and says so; a failing job is told as such; No does nothing.
TEST_F(AcoesTelaEstoque, StockJobAsksRunsAndReports) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    user.AnswerDialog(forms::mrNo, "Deseja executar o processo de atualização do estoque?");
    user.Do(f.b_AtualizarEstoque, [&] { f.b_AtualizarEstoqueClick(f.b_AtualizarEstoque); });
    EXPECT_EQ(user.Dialogs().size(), 1u);
    user.AnswerDialog(forms::mrYes, "Deseja executar o processo de atualização do estoque?");
    user.AnswerDialog(forms::mrOk, "Procedimento de atualização do Estoque concluído.");
    user.Do(f.b_AtualizarEstoque, [&] { f.b_AtualizarEstoqueClick(f.b_AtualizarEstoque); });
    EXPECT_FALSE(f.lbl_ultimaAtualizacaoJob->Caption().empty()) << "the job's last run";

    Executa("CREATE FUNCTION public.estoque_em_falha() RETURNS void LANGUAGE plpgsql "
            "AS $$ BEGIN RAISE EXCEPTION 'balanço travado'; END $$;"
            "UPDATE zavro.job SET rotina = 'public.estoque_em_falha()'::regprocedure");
    user.AnswerDialog(forms::mrYes, "Deseja executar o processo de atualização do estoque?");
    user.AnswerDialog(forms::mrOk, "Ocorreu algum erro na atualização do Estoque.");
    user.Do(f.b_AtualizarEstoque, [&] { f.b_AtualizarEstoqueClick(f.b_AtualizarEstoque); });
    EXPECT_TRUE(erros.empty());
    ASSERT_EQ(user.Dialogs().size(), 5u);
    EXPECT_EQ(user.Dialogs()[4].caption, ".:: Advertência ::.");
}

// Printing writes the products the grid shows under key 99 and previews the
// report over them.
TEST_F(AcoesTelaEstoque, PrintWritesTheShownProductsAndPreviewsTheReport) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    int registros = -1;
    user.OnModal<formularios::TF_Preview>([&](formularios::TF_Preview& p) {
        registros = f.Q_ConsultaRel.RecordCount();
        user.Click(*p.B_Sair);
    });
    user.Click(*f.B_Imprimir);
    EXPECT_TRUE(erros.empty());
    std::vector<std::string> codigos;
    for (f.Q_Consulta.First(); !f.Q_Consulta.Eof(); f.Q_Consulta.Next())
        codigos.push_back(f.Q_Consulta.FieldByName("codigo_produto").AsString());
    std::sort(codigos.begin(), codigos.end());
    // Group rows give their first product too: the key may hold a code more than once.
    std::vector<std::string> chave = Chave(99);
    chave.erase(std::unique(chave.begin(), chave.end()), chave.end());
    EXPECT_EQ(chave, codigos);
    EXPECT_GT(registros, 0);
    EXPECT_EQ(formularios::F_Preview, nullptr);
}

// The rows shown are stale once an item of the focused product changed.
TEST_F(AcoesTelaEstoque, StaleRowsAreSeenWhenAnItemChanged) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    FocaProduto(f, 1001);
    ASSERT_GT(f.Q_ConsultaDetalhe.RecordCount(), 0);
    EXPECT_FALSE(consulta_estoque::ItensPedidoAlterados(f.Q_ConsultaDetalhe));
    Executa("UPDATE zavro_ven.item_pedido SET valor_unitario = 31.5 WHERE sequencial_item_pedido = 23");
    EXPECT_TRUE(consulta_estoque::ItensPedidoAlterados(f.Q_ConsultaDetalhe));
}

// Before the order list is made: a company of another branch gets no
// reaction, a user who may not change orders is told so.
TEST_F(AcoesTelaEstoque, OrderOpeningChecksTheBranchAndTheRightToChangeOrders) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    FocaProduto(f, 1001);
    FocaPedido(f, 101);
    ASSERT_TRUE(f.B_DetalhePedido->Enabled());

    Executa("UPDATE zavro_fis.empresa SET ramo_atividade = 'COM' WHERE codigo_empresa = 1");
    user.Click(*f.B_DetalhePedido);
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(pedidos::F_DigitacaoPedido, nullptr);

    Executa("UPDATE zavro_fis.empresa SET ramo_atividade = 'FRIG' WHERE codigo_empresa = 1;"
            "UPDATE zavro_rh.funcionario SET alterar_pedidos = 0");
    user.AnswerDialog(forms::mrOk, "Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar "
                                   "Pedidos enviados para Expedição. Verifique as permissões no cadastro de "
                                   "Entidade - Funcionário");
    user.Click(*f.B_DetalhePedido);
    EXPECT_TRUE(erros.empty()) << "the refusal ends silently";
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].caption, "Atenção");
    EXPECT_EQ(pedidos::F_DigitacaoPedido, nullptr);
}

}  // namespace

namespace {

// The order list narrowed to the focused order comes back empty when the
// user may not see that order (this plant holds none of the registers the
// list joins): an order of a sales team names the team; one without a team
// is refused to a user who may not see orders, and otherwise goes on to the
// list's change, which finds nothing to change. The list is released in
// every case.
TEST_F(AcoesTelaEstoque, AnOrderTheListDoesNotShowIsRefusedWithItsReason) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    FocaProduto(f, 1001);
    pedidos::AbreDetalhePedido antes = pedidos::DetalhePedido();
    bool editor = false;
    pedidos::DetalhePedido() = [&](pedidos::TF_DigitacaoPedido&) -> std::unique_ptr<pedidos::DetalhePedidoAberto> {
        editor = true;
        throw rtl::EAbort();
    };
    FocaPedido(f, 112);
    user.AnswerDialog(forms::mrOk,
                      "Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas ou não tem "
                      "permissão para visualizar os pedidos da equipe.\rVerifique no cadastro da Equipe de Vendas "
                      "50 - EQUIPE CINCO na aba Usuários");
    user.Click(*f.B_DetalhePedido);
    EXPECT_EQ(pedidos::F_DigitacaoPedido, nullptr);

    FocaPedido(f, 101);
    user.Click(*f.B_DetalhePedido);
    EXPECT_EQ(user.Dialogs().size(), 1u) << "a user who may see orders gets no message";
    EXPECT_FALSE(editor) << "the list has no order to change";
    EXPECT_EQ(pedidos::F_DigitacaoPedido, nullptr);

    // A refusal still looks at the rows shown: an item changed meanwhile is
    // read again, the same order keeping the focus.
    Executa("UPDATE zavro_rh.funcionario SET visualizar_pedidos = 0;"
            "UPDATE zavro_ven.item_pedido SET valor_unitario = 33.25 WHERE sequencial_item_pedido = 23");
    user.AnswerDialog(forms::mrOk, "Este pedido não pode ser exibido. O Funcionário não tem permissão para "
                                   "visualizar pedidos. Verifique as permissões no cadastro de Entidade - Funcionário");
    user.Click(*f.B_DetalhePedido);
    pedidos::DetalhePedido() = antes;
    EXPECT_TRUE(erros.empty());
    ASSERT_EQ(user.Dialogs().size(), 2u);
    EXPECT_EQ(user.Dialogs()[1].caption, "Atenção");
    EXPECT_EQ(pedidos::F_DigitacaoPedido, nullptr);
    EXPECT_EQ(f.Q_ConsultaDetalhe.FieldByName("NUMERO_PEDIDO").AsString(), "101");
    EXPECT_EQ(f.Q_ConsultaDetalhe.FieldByName("VALOR_UNITARIO").AsFloat(), 33.25);
    EXPECT_EQ(f.Q_Consulta.FieldByName("sequencial_produto").AsFloat(), 1001);
    EXPECT_NE(f.LayoutDetalhe, nullptr) << "kept until the next search";
}

}  // namespace

namespace {

// Order 101 with the registers the order list joins (the representative's
// and the customer's entities, the customer's situation, the price table,
// the payment condition, the category and the collection kind), as the order
// list's own scenario keeps them.
void RegistrosDaListaDePedidos() {
    testsupport::database().exec(R"SQL(
INSERT INTO zavro_fin.situacao_cliente (sequencial_situacao_cliente, descricao) VALUES (1, 'NORMAL');
INSERT INTO zavro_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj) VALUES
  (10, 1000, 'AGENTE UM LTDA', 'AGENTE UM', '10'), (11, 1100, 'MERCADO A LTDA', 'MERCADO A', '11111111000191');
UPDATE zavro_fin.representante SET id_entidade = 10 WHERE codigo_representante = 1;
UPDATE zavro_fin.cliente SET id_entidade = 11, sequencial_situacao_cliente = 1 WHERE codigo_cliente = 1;
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida)
VALUES (1, 1, 'TABELA', 0);
INSERT INTO zavro_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao)
VALUES (1, 1, 'A VISTA');
INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA');
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (1, 'BOLETO');
UPDATE zavro_ven.pedido SET sequencial_tabela_preco = 1, sequencial_condicao_pagamento = 1, id_especie_cobranca = 1
 WHERE sequencial_pedido = 1;
UPDATE zavro_rh.funcionario SET visualiza_pedidos_usuario = 0 WHERE username = 'CONSULTA_ESTOQUE';
)SQL");
}

// The whole way: the list narrowed to the focused order finds it, its change
// opens the order detail on that order in edit; the person changes an item
// there and closes it; the list is released and the stock query reads its
// rows again, the same order focused.
TEST_F(AcoesTelaEstoque, AnOrderTheListShowsOpensInTheDetailAndTheQueryRefreshes) {
    RegistrosDaListaDePedidos();
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    FocaProduto(f, 1001);
    FocaPedido(f, 101);
    const pedidos::AbreDetalhePedido antes = pedidos::DetalhePedido();
    telaacoes::DetalhesAbertos detalhes;
    pedidos::DetalhePedido() = [&detalhes](pedidos::TF_DigitacaoPedido& lista) {
        return std::make_unique<telaacoes::DetalheDuplo>(lista, detalhes);
    };
    bool aberto = false;
    user.OnModal<telaacoes::TF_DetalheDuplo>([&](telaacoes::TF_DetalheDuplo& d) {
        aberto = true;
        ASSERT_NE(pedidos::F_DigitacaoPedido, nullptr);
        const pedidos::TF_DigitacaoPedido& lista = *pedidos::F_DigitacaoPedido;
        EXPECT_EQ(d.Owner(), &lista);
        EXPECT_EQ(lista.origem, "CA");
        EXPECT_EQ(lista.MainTable.RecordCount(), 1);
        EXPECT_EQ(lista.MainTable.FieldByName("NUMERO_PEDIDO").AsString(), "101");
        EXPECT_EQ(lista.MainTable.State(), data::DataSetState::Edit);
        EXPECT_TRUE(lista.altera);
        Executa("UPDATE zavro_ven.item_pedido SET valor_unitario = 33.25 WHERE sequencial_item_pedido = 23");
        user.CloseForm(d);
    });
    user.Click(*f.B_DetalhePedido);
    pedidos::DetalhePedido() = antes;

    EXPECT_TRUE(erros.empty());
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_TRUE(aberto) << "the order detail came up";
    EXPECT_EQ(detalhes.abertos, 1);
    EXPECT_EQ(detalhes.liberados, 1);
    EXPECT_EQ(pedidos::F_DigitacaoPedido, nullptr);
    EXPECT_NE(f.LayoutDetalhe, nullptr) << "the grids' state kept for the refresh";
    EXPECT_EQ(f.Q_Consulta.FieldByName("sequencial_produto").AsFloat(), 1001);
    EXPECT_EQ(f.Q_ConsultaDetalhe.FieldByName("NUMERO_PEDIDO").AsString(), "101");
    EXPECT_EQ(f.Q_ConsultaDetalhe.FieldByName("VALOR_UNITARIO").AsFloat(), 33.25);
}

}  // namespace
