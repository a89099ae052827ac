// The stock query screen under the scripted user: modes, filters, search,
// automatic refresh and the grid-state keeper across a refresh.
#include <gmock/gmock.h>

#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/exceptions.hpp"
#include "tela_consulta_fixture.hpp"

using namespace teste_tela_estoque;
using consulta_estoque::TF_ConsultaEstoqueVendas;
using ::testing::ElementsAre;

namespace {

class TelaConsultaEstoque : public TelaEstoqueDb {
protected:
    forms::testing::ScriptedUser user;
};

// Physical at first (the user's stored base); the switch to quota shows the
// quota bands, hides the print button and the date strip, stores "C" for the
// user and searches again; back to physical shows the physical bands again,
// the day's production included.
TEST_F(TelaConsultaEstoque, BaseSwitchShowsTheModesBandsAndStoresTheUsersChoice) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    EXPECT_EQ(f.RG_BaseEstoque->ItemIndex(), TF_ConsultaEstoqueVendas::kFisico);
    EXPECT_THAT(BandasVisiveis(*f.DBTVConsulta), ElementsAre(0, 1, 2, 3, 4, 6, 11));
    EXPECT_GT(f.Q_Consulta.RecordCount(), 0);
    EXPECT_TRUE(f.B_Imprimir->Visible());
    EXPECT_TRUE(f.PnlDataEntrega->Visible());
    EXPECT_TRUE(f.DBTVConsultaDetalhe->band(consulta_estoque::bdCortes).visible) << "company 1 cuts orders";
    EXPECT_EQ(f.Memo1->Lines(), std::vector<std::string>{"11"}) << "the company's default warehouse";
    EXPECT_GT(f.DBTVConsulta->row_count(), f.Q_Consulta.RecordCount()) << "every group expanded";

    user.Pick(*f.RG_BaseEstoque, TF_ConsultaEstoqueVendas::kCota);
    EXPECT_TRUE(erros.empty());
    EXPECT_THAT(BandasVisiveis(*f.DBTVConsulta), ElementsAre(0, 7, 8, 9, 10, 11));
    EXPECT_FALSE(f.B_Imprimir->Visible());
    EXPECT_FALSE(f.PnlDataEntrega->Visible());
    EXPECT_TRUE(f.DBTVConsultaDetalhe->find_column("DBTVConsultaDetalheUSUARIO_DIGITACAO")->visible);
    EXPECT_EQ(Coluna("SELECT base_estoque_comercial FROM zavro_rh.funcionario WHERE username = 'CONSULTA_ESTOQUE'"),
              std::vector<std::string>{"C"});

    user.Pick(*f.RG_BaseEstoque, TF_ConsultaEstoqueVendas::kFisico);
    EXPECT_THAT(BandasVisiveis(*f.DBTVConsulta), ElementsAre(0, 1, 2, 3, 4, 6, 11));
    user.Click(*f.ckbProducao_Disponivel);
    EXPECT_THAT(BandasVisiveis(*f.DBTVConsulta), ElementsAre(0, 1, 2, 3, 4, 5, 11)) << "the two available bands swap";
}

// A user whose stored base is quota opens in quota mode, with the filter
// panel when the campaign list offers a campaign; company 2 splits quotas by
// region, so the region filter shows.
TEST_F(TelaConsultaEstoque, StoredQuotaBaseOpensInQuotaModeWithTheFilters) {
    Executa("UPDATE zavro_rh.funcionario SET base_estoque_comercial = 'C'");
    Entra(2);
    TF_ConsultaEstoqueVendas& f = Abre();
    EXPECT_EQ(f.RG_BaseEstoque->ItemIndex(), TF_ConsultaEstoqueVendas::kCota);
    EXPECT_TRUE(f.Pnl_Regiao->Visible());
    EXPECT_EQ(f.Lbl_Regiao->Caption(), "Região Venda");
    EXPECT_TRUE(f.Pn_Filtro->Visible());
    EXPECT_EQ(f.Memo1->Lines(), std::vector<std::string>{"21"}) << "no default: every warehouse of the company";

    user.AnswerDialog(forms::mrOk, "Região de Venda Inválida !");
    user.Fill(*f.NumEdit1, "77");
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].text, "Região de Venda Inválida !");
    EXPECT_EQ(f.l_DescVenda->Caption(), "");
    user.Fill(*f.NumEdit1, "1");
    EXPECT_EQ(f.l_DescVenda->Caption(), "SERRA");
}

// The warehouse filter under key 1: a repeated code once, a code that is no
// warehouse dropped, a blank memo as 0; a line that is no number stops the
// search with the conversion error.
TEST_F(TelaConsultaEstoque, WarehouseFilterWritesEachKnownWarehouseOnce) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    const std::string chave1 = "SELECT numero FROM zavro.clausula_in WHERE chave = 1 ORDER BY numero";
    struct Caso {
        std::vector<std::string> memo;
        std::vector<std::string> chave;
    };
    for (const Caso& c : {Caso{{"11", " 11 ", "99", "", "12"}, {"11", "12"}}, Caso{{""}, {"0"}}}) {
        f.Memo1->SetLines(c.memo);
        user.Click(*f.B_Localiza);
        EXPECT_TRUE(erros.empty());
        EXPECT_EQ(Coluna(chave1), c.chave);
    }
    f.Memo1->SetLines({"11", "onze"});
    user.Click(*f.B_Localiza);
    EXPECT_THROW(RelancaErro(), rtl::EConvertError);
}

// The timer's tick searches again and the keeper puts back the focused
// product and the collapsed state the search then expands; without rows a
// tick does nothing.
TEST_F(TelaConsultaEstoque, TimerTickSearchesAgainKeepingTheFocusedProduct) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    user.Click(*f.B_LigaTimer);
    EXPECT_TRUE(f.TimerAtualiacaoAuto->Enabled);
    EXPECT_EQ(f.TimerAtualiacaoAuto->Interval, 45000u);
    EXPECT_EQ(f.lblAtualizacaoAutomatica->Caption(), "Ativada de 1 em 1 minuto");

    grid::TableView& v = *f.DBTVConsulta;
    int ultima = -1;
    for (int i = 0; i < v.row_count(); ++i)
        if (!v.row(i).is_group()) ultima = i;
    ASSERT_GE(ultima, 0);
    ASSERT_TRUE(v.focus_row(ultima));
    const rtl::Variant produto = v.record_key(v.focused_record());

    f.TimerAtualiacaoAutoTimer(f.TimerAtualiacaoAuto);
    EXPECT_TRUE(erros.empty());
    ASSERT_GE(v.focused_record(), 0);
    EXPECT_EQ(v.record_key(v.focused_record()), produto);
    EXPECT_EQ(f.Q_Consulta.FieldByName("sequencial_produto").Value(), produto) << "the order query follows it";

    f.Q_Consulta.Close();
    f.TimerAtualiacaoAutoTimer(f.TimerAtualiacaoAuto);
    EXPECT_FALSE(f.Q_Consulta.Active()) << "a tick without rows does nothing";
    user.Click(*f.B_LigaTimer);
    EXPECT_FALSE(f.TimerAtualiacaoAuto->Enabled);
    EXPECT_EQ(f.lblAtualizacaoAutomatica->Caption(), "Desativada");
}

// A key released in the product grid reads the focused product's figures
// again only when its reserved totals no longer match its orders; the figures
// read stay in the query's cache.
TEST_F(TelaConsultaEstoque, KeyInTheProductGridRefreshesAProductWhoseOrdersDoNotMatch) {
    Entra();
    TF_ConsultaEstoqueVendas& f = Abre();
    grid::TableView& v = *f.DBTVConsulta;
    ASSERT_TRUE(v.focus_row(v.row_index_of_record(v.find_record_by_key(rtl::Variant(1001)))));
    ASSERT_GT(f.Q_ConsultaDetalhe.RecordCount(), 0);
    const double reservado = f.Q_Consulta.FieldByName("pedido_caixa").AsFloat();
    const double estoque = f.Q_Consulta.FieldByName("estoque_peso").AsFloat();
    ASSERT_EQ(reservado, f.Q_ConsultaDetalhe.FieldByName("QUANTIDADE_PEDIDO_CAIXA_TOTAL").AsFloat());

    // Totals that match: nothing is read, so a figure changed meanwhile stays.
    f.Q_Consulta.Edit();
    f.Q_Consulta.FieldByName("estoque_peso").AsFloat(-1);
    f.Q_Consulta.Post();
    forms::Word tecla = forms::VK_DOWN;
    f.DBTVConsultaKeyUp(f.grdFamiliaGrupo, tecla, {});
    EXPECT_EQ(f.Q_Consulta.FieldByName("estoque_peso").AsFloat(), -1);

    // Totals that differ: the product's twelve figures are read again.
    f.Q_Consulta.Edit();
    f.Q_Consulta.FieldByName("pedido_caixa").AsFloat(reservado + 5);
    f.Q_Consulta.Post();
    f.DBTVConsultaKeyUp(f.grdFamiliaGrupo, tecla, {});
    // The material's figures (1002 shares its material, so they are the two products' sums).
    EXPECT_NE(f.Q_Consulta.FieldByName("pedido_caixa").AsFloat(), reservado + 5);
    EXPECT_GE(f.Q_Consulta.FieldByName("estoque_peso").AsFloat(), estoque);
    EXPECT_FALSE(f.Q_AtualizaGrid.Active());
    EXPECT_EQ(f.Q_Consulta.FieldByName("sequencial_produto").AsFloat(), 1001) << "still on the same product";
}

// The stock job's button and last-run line follow the configuration: offered
// in physical mode when the job runs by request, hidden with the line when
// the stock is kept on line.
TEST_F(TelaConsultaEstoque, StockJobButtonFollowsTheConfiguration) {
    struct Caso {
        const char* configuracao;
        bool botao;
        bool linha;
    };
    const Caso casos[] = {{"(1, 0)", true, true}, {"(1, 1)", false, false}, {"(0, 0)", false, true}};
    Entra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.configuracao);
        Executa(std::string("DELETE FROM zavro.config_zavro;"
                            "INSERT INTO zavro.config_zavro (estoque_automatico, estoque_on_line) VALUES ") +
                c.configuracao);
        TF_ConsultaEstoqueVendas& f = Abre();
        EXPECT_EQ(f.b_AtualizarEstoque->Visible(), c.botao);
        EXPECT_EQ(f.lbl_ultimaAtualizacaoJob->Visible(), c.linha);
        EXPECT_EQ(f.Label3->Visible(), c.linha);
    }
}

// Negative balances in red, a zero reservation white on the cell colour.
TEST_F(TelaConsultaEstoque, CellStylesFollowTheSignOfTheFigure) {
    using consulta_estoque::EstiloCelula;
    using consulta_estoque::EstiloDaCelula;
    EXPECT_EQ(EstiloDaCelula("DISPONIVEL_PESO", rtl::Variant(-1.0)), EstiloCelula::Vermelho);
    EXPECT_EQ(EstiloDaCelula("disponivel_peso", rtl::Variant(0.0)), EstiloCelula::Preto);
    EXPECT_EQ(EstiloDaCelula("COTA_PESO_DISPONIVEL", rtl::Variant(-0.5)), EstiloCelula::Vermelho);
    EXPECT_EQ(EstiloDaCelula("PEDIDO_CAIXA", rtl::Variant(0.0)), EstiloCelula::Branco);
    EXPECT_EQ(EstiloDaCelula("PEDIDO_CAIXA", rtl::Variant(-2.0)), EstiloCelula::Preto);
    EXPECT_EQ(EstiloDaCelula("PEDIDO_CAIXA", rtl::Variant::Null()), EstiloCelula::Proprio);
    EXPECT_EQ(EstiloDaCelula("preco_medio", rtl::Variant(-3.0)), EstiloCelula::Proprio);
    EXPECT_EQ(EstiloDaCelula("DESCRICAO_PRODUTO", rtl::Variant(std::string("PICANHA CX"))), EstiloCelula::Proprio)
        << "a text column is never read as a number";
}

}  // namespace
