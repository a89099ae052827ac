// The demo road walked by the scripted user on the demo data itself, from
// the order list: what each demo user sees and may do, a new order typed
// through every lookup with a unit item and a weight item priced by the
// price rule, saved and closed, reopened, changed and closed again, another
// order cancelled with a reason, one moved to the other company, orders put
// on a load list and sent to expedition, the order printed. After each step
// the database holds what the clerk did. Any reference row the rules read
// that the demo lacks stops the road with the rule's own message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caminho_demo_fixture.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "core/forms/u_preview.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"
#include "sales/orders/u_digitacao_pedido_mover.hpp"
#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"

namespace {

using caminhodemo::CaminhoDemo;
using caminhodemo::kItens;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using pedidos::TF_DigitacaoPedidoDetalheProduto;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class CaminhoDemoDb : public CaminhoDemo {
protected:
    // The list as the host opens it: today's orders.
    pedidos::TF_DigitacaoPedido& Abre() {
        lista.Cria();
        lista->Show();
        return *lista;
    }

    // The list searched by order number.
    void Busca(const std::string& numero) {
        user.Pick(*lista->ComboCampo, pedidos::cbNumeroPedido);
        user.Pick(*lista->ComboOperador, "=");
        user.Fill(*lista->Word_Search, numero);
        user.Click(*lista->B_Localiza);
        ASSERT_EQ(lista->MainTable.RecordCount(), 1) << numero;
    }

    // The list of the last ten days' orders.
    void BuscaDezDias() {
        user.Pick(*lista->ComboCampo, pedidos::cbNumeroPedido);
        user.Fill(*lista->Word_Search, "");
        user.Pick(*lista->ComboPeriodo, "Periodo Personalizado");
        user.Pick(*lista->Data, lista->Data->Date() - 10);
        user.Click(*lista->B_Localiza);
    }

    // Numbers of the orders the list shows.
    std::vector<std::string> Listados() {
        std::vector<std::string> numeros;
        const grid::TableView& v = *lista->view_Pedido;
        for (int r : v.filtered_records()) numeros.push_back(v.value(r, "NUMERO_PEDIDO").as_string());
        return numeros;
    }

    void Foca(const std::string& chave) {
        user.Do(lista->grd_Pedido, [&] {
            ASSERT_TRUE(lista->view_Pedido->focus_record(lista->view_Pedido->find_record_by_key(rtl::Variant(chave))));
        });
        ASSERT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsString(), chave);
    }

    // The next lookup dialog: the word typed into its search (when given),
    // then the row whose "Código" is codigo confirmed. The rows it offered
    // go to oferecidos.
    void Escolhe(const std::string& busca, const std::string& codigo, std::vector<std::string>* oferecidos = nullptr) {
        user.OnModal<formularios::TF_PesquisaGlobal5>([this, busca, codigo, oferecidos](formularios::TF_PesquisaGlobal5& p) {
            if (oferecidos) {
                for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                    oferecidos->push_back(p.Query.FieldByName("Código").AsString());
            }
            if (!busca.empty()) {
                user.Fill(*p.Word_Search, busca);
                user.Click(*p.B_Localiza);
                if (p.ModalResult() != forms::mrNone) return;  // one row found: taken at once
            }
            ASSERT_TRUE(p.Query.Locate("Código", rtl::Variant(codigo), 0)) << codigo;
            user.ClickCell(*p.DBGrid1, p.Query.RecNo(), 0);
            user.Click(*p.B_OK);
        });
    }

    static std::string Dinheiro(double valor) { return rtl::FormatFloat(",0.00", valor); }

    ScriptedUser user;
};

TEST_F(CaminhoDemoDb, AClerkTypesClosesReopensCancelsMovesLoadsAndPrintsOrdersOnTheDemo) {
    // ANA sees her own orders only and may not cancel them.
    Entra("ANA");
    Abre();
    BuscaDezDias();
    EXPECT_THAT(Listados(), UnorderedElementsAre("1001", "1006")) << "her orders, typed by her";
    Foca(ChaveDoNumero(1001));
    EXPECT_FALSE(lista->B_Cancela->Enabled());
    EXPECT_TRUE(lista->B_Altera->Enabled());

    // The southern clerk sees the orders of Greater Florianópolis only, and
    // of those not the ones of a sales team he is no member of.
    Entra("VENDAS_SUL");
    Abre();
    BuscaDezDias();
    EXPECT_THAT(Listados(), UnorderedElementsAre("1002", "1003", "1007", "1008"));

    // The manager types a new order through the lookups.
    Entra("GERENTE");
    Abre();
    std::vector<std::string> representantes, clientes, categorias, especies, condicoes, produtos;
    std::string chave;
    std::vector<std::string> precos_propostos;
    double total_do_editor = 0;
    user.OnModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        chave = f.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsString();
        Escolhe("", "1003", &representantes);
        user.Click(*f.b_representante);
        EXPECT_EQ(f.DBTextRepresentante->Caption(), "ANA");
        Escolhe("ZÉ", "2004", &clientes);
        user.Click(*f.B_Cliente);
        EXPECT_EQ(f.DBTextCliente->Caption(), "JOSÉ DA SILVA AÇOUGUE ME");
        EXPECT_EQ(f.DBTextRegiaoVenda->Caption(), "OESTE CATARINENSE");
        EXPECT_EQ(f.DBTextTabelaPreco->Caption(), "TABELA VAREJO SUL") << "the customer's one table";
        EXPECT_FALSE(f.B_TabelaPreco->Enabled());
        Escolhe("", "1", &categorias);
        user.Click(*f.B_Categoria);
        EXPECT_EQ(f.DBTextCategoria->Caption(), "VENDA NORMAL");
        Escolhe("", "1", &especies);
        user.Click(*f.B_EspeciePagamento);
        EXPECT_EQ(f.DBTextEspecieCobranca->Caption(), "BOLETO BANCÁRIO");
        // The header is complete once the terms are confirmed: the item
        // editor opens by itself.
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            for (const caminhodemo::ItemDoCaminho& item : kItens) {
                SCOPED_TRACE(item.codigo);
                Escolhe("", item.codigo, &produtos);
                user.Click(*e.B_Produto);
                EXPECT_EQ(e.DBText1->Caption(), item.descricao);
                EXPECT_EQ(e.Detalhe().Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), item.tipo);
                user.Fill(*e.DBEdit2, item.quantidade);
                precos_propostos.push_back(e.DBEdit3->Text());
                EXPECT_EQ(e.DBText3->Caption(), Dinheiro(item.total));
                // Leaving the price stores the item and starts the next.
                user.Fill(*e.DBEdit3, e.DBEdit3->Text());
            }
            // Enter on an empty product leaves the editor.
            user.PressKey(*e.Codigo_Produto, forms::VK_RETURN);
        });
        Escolhe("", "2842", &condicoes);
        user.Click(*f.B_CondicaoPagamento);
        EXPECT_EQ(f.DBTextCondicaoPagamento->Caption(), "28/42 DIAS");
        EXPECT_EQ(f.Q_Item_Pedido.RecordCount(), 2);
        total_do_editor = f.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
        user.AnswerDialog(forms::mrYes, "Fechar o pedido?");
        user.Click(*f.B_Grava);
    });
    user.Click(*lista->B_Novo);
    ASSERT_FALSE(chave.empty());
    EXPECT_THAT(representantes, ElementsAre("1001", "1003")) << "of the regions users are assigned to";
    EXPECT_THAT(clientes, ElementsAre("2004")) << "ANA's customers in her regions";
    EXPECT_THAT(categorias, ElementsAre("1", "2"));
    EXPECT_THAT(especies, ElementsAre("1"));
    EXPECT_THAT(condicoes, ElementsAre("28", "2842", "1"));
    EXPECT_THAT(produtos, Contains("3001"));
    EXPECT_THAT(precos_propostos, ElementsAre(kItens[0].preco, kItens[1].preco)) << "the price rule's";
    EXPECT_DOUBLE_EQ(total_do_editor, caminhodemo::kTotalNovo);
    EXPECT_EQ(Cabecalho(chave), kCabecalhoFechado);
    EXPECT_THAT(ItensGravados(chave), ElementsAre("3001|U|12|83.16", "1002|P|25|36.91"));
    EXPECT_DOUBLE_EQ(TotalGravado(chave), caminhodemo::kTotalNovo);
    ASSERT_EQ(lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsString(), chave) << "the list is back on it";
    EXPECT_EQ(lista->MainTable.FieldByName("SITUACAO_PED").AsString(), "Aprovado");
    EXPECT_DOUBLE_EQ(lista->MainTable.FieldByName("VALOR_TOTAL").AsFloat(), caminhodemo::kTotalNovo);

    // Reopened, the weight item changed, closed again.
    Busca(chave);
    user.OnModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        user.Click(*f.B_FecharPedido);
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = " + chave), "0");
        ASSERT_TRUE(f.Q_Item_Pedido.Locate("CODIGO_PRODUTO", rtl::Variant("1002"), 0));
        user.OnModal<TF_DigitacaoPedidoDetalheProduto>([&](TF_DigitacaoPedidoDetalheProduto& e) {
            user.Fill(*e.DBEdit2, caminhodemo::kQuantidadeAlterada);
            EXPECT_EQ(e.DBEdit3->Text(), kItens[1].preco) << "the price stays";
            EXPECT_EQ(e.DBText3->Caption(), Dinheiro(caminhodemo::kTotalAlcatraAlterada));
            user.Fill(*e.DBEdit3, e.DBEdit3->Text());  // saves and closes the editor
        });
        user.Click(*f.B_Altera);
        user.AnswerDialog(forms::mrYes, "Fechar o pedido?");
        user.Click(*f.B_Grava);
    });
    user.Click(*lista->B_Altera);
    EXPECT_EQ(Cabecalho(chave), kCabecalhoFechado);
    EXPECT_THAT(ItensGravados(chave), ElementsAre("3001|U|12|83.16", "1002|P|30|36.91"));
    EXPECT_DOUBLE_EQ(TotalGravado(chave), caminhodemo::kTotalAlterado);

    // ANA's open order cancelled: the customer gave up.
    Busca("1001");
    user.AnswerDialog(forms::mrYes, "Deseja cancelar o pedido selecionado ?");
    user.OnModal<pedidos::TF_DigitacaoPedidoCancelamento>([&](pedidos::TF_DigitacaoPedidoCancelamento& c) {
        user.Pick(*c.cmbMotivo, "CLIENTE DESISTIU DA COMPRA");
        user.Click(*c.btnConfirmar);
    });
    user.Click(*lista->B_Cancela);
    EXPECT_EQ(Valor("SELECT situacao || '|' || sequencial_motivo_cancelamento FROM zavro_ven.pedido "
                    "WHERE numero_pedido = 1001"),
              "C|2");

    // The closed order 1002 moved to the northern branch.
    Busca("1002");
    user.OnModal<pedidos::TF_DigitacaoPedidoMover>([&](pedidos::TF_DigitacaoPedidoMover& m) {
        EXPECT_EQ(m.txtPedido->Text(), "1002");
        user.AnswerDialog(forms::mrYes, "O Pedido 1002 será cancelado na Empresa 1 e será movido para a Empresa 2.");
        user.Click(*m.B_Confirmar);
    });
    user.Click(*lista->B_MoverPedido);
    EXPECT_EQ(Valor("SELECT situacao FROM zavro_ven.pedido WHERE numero_pedido = 1002"), "C");
    EXPECT_EQ(Valor("SELECT count(*) || '|' || min(p.codigo_cliente) || '|' || min(p.situacao) || '|' || "
                    "(SELECT count(*) FROM zavro_ven.item_pedido i WHERE i.sequencial_pedido = min(p.sequencial_pedido)) "
                    "FROM zavro_ven.pedido p WHERE p.codigo_empresa = 2 AND p.numero_pedido <> 2001"),
              "1|100|E|2")
        << "one order of the head office in the branch, with both items";

    // The new order and the approved 1003 on a new load list, sent to
    // expedition after the registry check.
    BuscaDezDias();
    Foca(chave);
    std::vector<std::string> candidatos, relatorio;
    std::string romaneio;
    user.OnModal<pedidos::TF_AdicionaPedidoRomaneio>([&](pedidos::TF_AdicionaPedidoRomaneio& r) {
        for (r.Q_Pedidos.First(); !r.Q_Pedidos.Eof(); r.Q_Pedidos.Next())
            candidatos.push_back(r.Q_Pedidos.FieldByName("NUMERO_PEDIDO").AsString() + " " +
                                 r.Q_Pedidos.FieldByName("VALOR_TOTAL").AsString());
        user.AnswerDialog(forms::mrYes, "Deseja gerar um novo romaneio?");
        user.Click(*r.b_Adiciona_Todos);
        romaneio = r.sequencial_romaneio;
        EXPECT_EQ(r.Label4->Caption(), "2");
        user.Fill(*r.Edit1, "DOCA 2");
        user.OnModal<aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz>([&](aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz& s) {
            for (const auto& linha : s.redtResultado->ColoredLines()) relatorio.push_back(linha.text);
            user.Click(*s.B_Sair);
        });
        user.Click(*r.b_enviar);
        user.Click(*r.B_Sair);
    });
    user.Click(*lista->B_Carregamento);
    // 1003: 30 boxes × 20,700 kg gross × 22,50 = 13.972,50.
    EXPECT_THAT(candidatos, ElementsAre("1003 13972,5", chave + " " + rtl::FormatFloat("0.##", caminhodemo::kTotalAlterado)));
    ASSERT_FALSE(romaneio.empty());
    EXPECT_EQ(Valor("SELECT expedido || '|' || observacoes || '|' || usuario_visto FROM zavro_ven.romaneio "
                    "WHERE sequencial_romaneio = " + romaneio),
              "1|DOCA 2|GERENTE");
    EXPECT_THAT(Coluna("SELECT numero_pedido || ':' || trim_scale(ordem_carregamento) || ':' || situacao_sefaz_expedicao "
                       "FROM zavro_ven.pedido WHERE sequencial_romaneio = " + romaneio + " ORDER BY ordem_carregamento"),
                ElementsAre("1003:1:H", chave + ":2:H"));
    EXPECT_THAT(relatorio, Contains(HasSubstr("AÇOUGUE DO ZÉ")));

    // The order printed: its preview shows its items and total.
    Busca(chave);
    std::vector<std::string> textos;
    user.OnModal<pedidos::TF_DigitacaoPedidoParametroRelatorio>([&](pedidos::TF_DigitacaoPedidoParametroRelatorio& d) {
        user.OnModal<formularios::TF_Preview>([&](formularios::TF_Preview& p) {
            for (const report::Page& pagina : p.ppViewer1->Modelo.document().pages)
                for (const report::PlacedItem& item : pagina.items) textos.push_back(item.text);
            user.PressKey(forms::VK_ESCAPE);
        });
        user.Click(*d.B_Visualiza);
        user.Click(*d.B_Sair);
    });
    user.Click(*lista->B_Print);
    EXPECT_THAT(textos, Contains(HasSubstr(kItens[0].descricao)));
    EXPECT_THAT(textos, Contains(HasSubstr(kItens[1].descricao)));
    EXPECT_THAT(textos, Contains(HasSubstr(Dinheiro(caminhodemo::kTotalAlterado))));

    // Nothing on the road was refused: the only dialogs were questions.
    for (const auto& d : user.Dialogs()) EXPECT_EQ(d.kind, forms::mtConfirmation) << d.Describe();
}

}  // namespace
