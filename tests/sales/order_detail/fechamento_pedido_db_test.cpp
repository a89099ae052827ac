// Closing and reopening order 501 from the detail's toolbar button, the
// refusals of a reopen, and leaving an order below its minimum value.
#include <gmock/gmock.h>

#include <string>

#include "integration/payment_links/testing/link_pagamento_simulado.hpp"
#include "sales/order_detail/fechamento_pedido.hpp"
#include "tests/sales/order_detail/calculo_mix_fixture.hpp"
#include "tests/sales/order_detail/detalhe_pedido_fixture.hpp"

namespace detalhepedido {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

class FechamentoPedidoDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(R"SQL(
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   tipo_unidade_medida, valor_unitario, expedido)
VALUES (50101, 501, 1, 10, 'P', 12.5, 0);
UPDATE zavro_fin.especie_cobranca SET tipo_integracao_api = 1 WHERE id_especie_cobranca = 2;
INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7, 2);
)SQL");
    }

    static std::string Fechado() {
        return Valor("SELECT fechado || '|' || COALESCE(revalidar_pedido::text, '-') FROM zavro_ven.pedido "
                     "WHERE sequencial_pedido = 501");
    }

    // Order 501 closed, the manager allowed to reopen orders.
    static void Fechado501() {
        Executa("UPDATE zavro_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 501;"
                "UPDATE zavro_rh.funcionario SET permite_reabrir_pedido = 1 WHERE username = 'DETALHE_GERENTE'");
    }

    // "Novo" runs the representative's exit on the header it saves, which
    // looks for the representative among the user's regions.
    static void GerenteNaRegiao() {
        Executa("INSERT INTO zavro_fin.regiao_usuario (username, sequencial_regiao_venda) "
                "VALUES ('DETALHE_GERENTE', 10)");
    }

    links_pagamento::testing::RoteiroLinkPagamento roteiro;
};

// A close saves the order, closes it on the server, turns the button into a
// reopen and leaves the screen; only an integrated card kind asks the
// provider for a link, once.
struct CasoFecha {
    const char* nome;
    int especie;
    std::vector<std::string> operacoes;
};

class FechaPedido : public FechamentoPedidoDb, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechaPedido, FechaOPedidoAbertoESaiDaTela) {
    Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = " + std::to_string(GetParam().especie) +
            " WHERE sequencial_pedido = 501");
    links_pagamento::testing::LinkPagamentoSimuladoInstalado instalado(roteiro);
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string antes, depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        antes = f.B_FecharPedido->Caption();
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
    });
    EXPECT_EQ(antes, "&Fechar");
    EXPECT_EQ(depois, "&Reabrir");
    EXPECT_EQ(Fechado(), "1|0");
    EXPECT_EQ(roteiro.Operacoes(), GetParam().operacoes);
    for (const auto& chamada : roteiro.Chamadas()) EXPECT_EQ(chamada.argumento, "501");
}

INSTANTIATE_TEST_SUITE_P(Especies, FechaPedido,
                         ::testing::Values(CasoFecha{"Boleto", 1, {}},
                                           CasoFecha{"CartaoIntegrado", 2, {"CriarLinkPagamento"}}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A provider that does not create the link stops the close before the
// server sees it: the order stays open and the button a close.
TEST_F(FechamentoPedidoDb, OLinkRecusadoDeixaOPedidoAberto) {
    Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 501");
    roteiro.Responde("CriarLinkPagamento", {.resultado = "Link recusado"});
    links_pagamento::testing::LinkPagamentoSimuladoInstalado instalado(roteiro);
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "Erro ao comunicar com a Cielo \rLink recusado");
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(depois, "&Fechar");
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0");
}

// The server's refusal reaches the user as an error and leaves the order
// open, its button still a close.
TEST_F(FechamentoPedidoDb, AValidacaoDoServidorRecusaEDeixaOPedidoAberto) {
    Executa("CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__validar_pedido(p_sequencial_pedido numeric) "
            "RETURNS varchar LANGUAGE sql AS $$ SELECT 'Pedido sem frete definido.'::varchar $$");
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "Pedido sem frete definido.");
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(user.LastDialog().kind, forms::mtError);
    EXPECT_EQ(depois, "&Fechar");
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0");
}

TEST_F(FechamentoPedidoDb, ReabreOPedidoFechadoParaRevalidar) {
    Fechado501();
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string antes, depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        antes = f.B_FecharPedido->Caption();
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        SaiSemGravar(user, f, true);
    });
    EXPECT_EQ(antes, "&Reabrir");
    EXPECT_EQ(depois, "&Fechar");
    EXPECT_EQ(Fechado(), "0|1");
}

// Each refusal shows its text and leaves the order closed.
struct CasoRecusa {
    const char* nome;
    const char* sql;
    forms::TMsgDlgType tipo;
    const char* texto;
};

class RecusaReabrir : public FechamentoPedidoDb, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaReabrir, MostraOMotivoEMantemOPedidoFechado) {
    Fechado501();
    Executa(GetParam().sql);
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, GetParam().texto);
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        SaiSemGravar(user, f, false);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().kind, GetParam().tipo);
    EXPECT_EQ(user.Dialogs().front().text, GetParam().texto);
    EXPECT_EQ(depois, "&Reabrir");
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Motivos, RecusaReabrir,
    ::testing::Values(
        CasoRecusa{"SemPermissao", "UPDATE zavro_rh.funcionario SET permite_reabrir_pedido = 0", forms::mtWarning,
                   "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"},
        CasoRecusa{"CartaoPreAutorizado",
                   "UPDATE zavro_ven.pedido SET id_especie_cobranca = 2, cartao_situacao = 'P'", forms::mtError,
                   "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
                   "meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora "
                   "do Cartão!"},
        CasoRecusa{"RomaneioLacrado",
                   "INSERT INTO zavro_ven.romaneio (sequencial_romaneio, placa_veiculo, numero_lacre) VALUES "
                   "(77, 'ABC1D23', 'L-9'); UPDATE zavro_ven.pedido SET sequencial_romaneio = 77",
                   forms::mtError,
                   "Operação não permitida! O Pedido 501 já teve seu romaneio encerrado ao receber o lacre."}),
    [](const auto& info) { return std::string(info.param.nome); });

// The show already locks an order generated by a transfer order; the reopen
// refuses it on its own as well.
TEST_F(FechamentoPedidoDb, ReabrirPedidoDeTransferenciaRecusa) {
    Fechado501();
    Executa("INSERT INTO zavro_pcp.ordem_transferencia (numero_pedido, transf_sequencial_pedido) VALUES (9, 501)");
    Entra();
    ScriptedUser user;
    Abre(user);
    const std::string texto =
        "Operação não permitida! O Pedido 501 é proveniente de uma transferência e não pode ser alterado nesta tela.";
    user.AnswerDialog(forms::mrOk, "Ordem de Transferência");
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        if (!data::IsEditing(f.MainTable->State())) f.MainTable->Edit();
        user.AnswerDialog(forms::mrOk, texto);
        user.Do(&f, [&] { f.B_FecharPedidoClick(f.B_FecharPedido); });
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Reabrir");
        f.MainTable->Cancel();
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(user.LastDialog().kind, forms::mtError);
    EXPECT_EQ(user.LastDialog().text, texto);
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "1");
}

// An open order already in a load list closes by itself when the screen is
// left.
TEST_F(FechamentoPedidoDb, SairDeUmPedidoEmRomaneioFechaOPedido) {
    Executa("INSERT INTO zavro_ven.romaneio (sequencial_romaneio) VALUES (77);"
            "UPDATE zavro_ven.pedido SET sequencial_romaneio = 77 WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) { SaiSemGravar(user, f, false); });
    EXPECT_EQ(Fechado(), "1|0");
}

// The order's observation text is posted with the header's save, never
// after a deletion.
TEST_F(FechamentoPedidoDb, AsObservacoesSeguemAGravacaoDoPedido) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        data::TQuery& obs = f.Lista().Q_Observacoes;
        if (!obs.Active()) {
            obs.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(501);
            obs.Open();
        }
        obs.Edit();
        obs.FieldByName("OBSERVACAO_FRETE").AsString("FOB");
        f.GravaObservacoesPedido(true);
        EXPECT_EQ(obs.State(), data::DataSetState::Edit);
        user.Do(&f, [&] {
            if (!data::IsEditing(f.MainTable->State())) f.MainTable->Edit();
            f.Grava();
        });
        EXPECT_NE(obs.State(), data::DataSetState::Edit);
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(Valor("SELECT observacao_frete FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "FOB");
}

// Saving an order outside any load list asks whether to close it; the
// answer decides, and the save goes on either way.
class GravaPergunta : public FechamentoPedidoDb, public ::testing::WithParamInterface<bool> {};

TEST_P(GravaPergunta, GravarPerguntaSeFechaOPedido) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->FieldByName("OBS_CONT").AsString("GRAVADO");
        user.AnswerDialog(GetParam() ? forms::mrYes : forms::mrNo, "Fechar o pedido?");
        user.Click(*f.B_Grava);
    });
    EXPECT_EQ(Valor("SELECT fechado || '|' || obs_cont FROM zavro_ven.pedido WHERE sequencial_pedido = 501"),
              GetParam() ? "1|GRAVADO" : "0|GRAVADO");
}

INSTANTIATE_TEST_SUITE_P(Respostas, GravaPergunta, ::testing::Bool());

// "Novo" saves the order, asks whether to close it as a save does, and
// leaves the screen on a fresh open order whose parties are free to type.
class NovoPergunta : public FechamentoPedidoDb, public ::testing::WithParamInterface<bool> {};

TEST_P(NovoPergunta, NovoGravaPerguntaSeFechaEComecaOutroPedido) {
    GerenteNaRegiao();
    Entra();
    ScriptedUser user;
    Abre(user);
    struct Depois {
        bool insere = false, sem_itens = false, partes_livres = false, novo = false, altera = true, gravando = true;
        std::string fechar, situacao, fechado;
    } depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->FieldByName("OBS_CONT").AsString("GRAVADO");
        user.AnswerDialog(GetParam() ? forms::mrYes : forms::mrNo, "Fechar o pedido?");
        user.Click(*f.B_Novo);
        data::TDataSet& cab = *f.MainTable;
        depois = {.insere = cab.State() == data::DataSetState::Insert,
                  .sem_itens = f.Q_Item_Pedido.IsEmpty(),
                  .partes_livres = f.DBEdit1->Enabled() && f.DBEdit4->Enabled() && f.B_Cliente->Enabled(),
                  .novo = f.Lista().novo,
                  .altera = f.Lista().altera,
                  .gravando = f.GravandoPedido,
                  .fechar = f.B_FecharPedido->Caption(),
                  .situacao = cab.FieldByName("SITUACAO").AsString(),
                  .fechado = cab.FieldByName("FECHADO").AsString()};
        SaiSemGravar(user, f, true);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().text, "Fechar o pedido?");
    EXPECT_EQ(Valor("SELECT fechado || '|' || obs_cont FROM zavro_ven.pedido WHERE sequencial_pedido = 501"),
              GetParam() ? "1|GRAVADO" : "0|GRAVADO");
    EXPECT_TRUE(depois.insere);
    EXPECT_TRUE(depois.sem_itens);
    EXPECT_TRUE(depois.partes_livres);
    EXPECT_TRUE(depois.novo);
    EXPECT_FALSE(depois.altera);
    EXPECT_FALSE(depois.gravando);
    EXPECT_EQ(depois.fechar, "&Fechar");
    EXPECT_EQ(depois.situacao, "A");
    EXPECT_EQ(depois.fechado, "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido"), "1");
}

INSTANTIATE_TEST_SUITE_P(Respostas, NovoPergunta, ::testing::Bool());

// An order already in a load list is closed by "Novo" without the
// question, and the close takes the screen down with it: the next order,
// just begun, is offered for saving and given up.
TEST_F(FechamentoPedidoDb, NovoFechaSemPerguntarUmPedidoEmRomaneio) {
    Executa("INSERT INTO zavro_ven.romaneio (sequencial_romaneio) VALUES (77);"
            "UPDATE zavro_ven.pedido SET sequencial_romaneio = 77 WHERE sequencial_pedido = 501");
    GerenteNaRegiao();
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrNo, "Deseja gravar");
        user.Click(*f.B_Novo);
    });
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs().front().text, "Dados alterados. Deseja gravar o registro?");
    EXPECT_NE(lista->MainTable.State(), data::DataSetState::Insert);
    EXPECT_EQ(Fechado(), "1|0");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido"), "1");
}

// An order below its minimum stops "Novo" before anything is saved or
// asked: the screen stays on the order.
TEST_F(FechamentoPedidoDb, NovoAbaixoDoMinimoFicaNoPedido) {
    Executa("UPDATE zavro_fin.especie_cobranca_repres SET pedido_minimo = 1000 "
            "WHERE codigo_representante = 7 AND id_especie_cobranca = 1");
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string pedido;
    bool gravando = true;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "abaixo do valor mínimo");
        user.Click(*f.B_Novo);
        pedido = f.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsString();
        gravando = f.GravandoPedido;
        f.MainTable->Cancel();
        user.AnswerDialog(forms::mrCancel, "Deseja continuar digitando");
        user.Click(*f.B_Sair);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().kind, forms::mtError);
    EXPECT_EQ(pedido, "501");
    EXPECT_FALSE(gravando);
    for (const auto& dialogo : user.Dialogs()) EXPECT_NE(dialogo.text, "Fechar o pedido?");
    EXPECT_FALSE(lista->novo);
}

// Leaving an order below its representative's minimum for its payment kind:
// OK keeps the user typing, Cancel leaves and gives up the order's items.
TEST_F(FechamentoPedidoDb, SairAbaixoDoMinimoPerguntaSeContinuaDigitando) {
    Executa("UPDATE zavro_fin.especie_cobranca_repres SET pedido_minimo = 1000 "
            "WHERE codigo_representante = 7 AND id_especie_cobranca = 1");
    Entra();
    ScriptedUser user;
    Abre(user);
    bool aberta_apos_ok = false;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        const std::string texto =
            "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie Pagamento ( 1 )!\r"
            "Deseja continuar digitando o pedido?";
        user.AnswerDialog(forms::mrOk, texto);
        user.Click(*f.B_Sair);
        aberta_apos_ok = f.Visible();
        user.AnswerDialog(forms::mrCancel, texto);
        user.Click(*f.B_Sair);
    });
    ASSERT_EQ(user.Dialogs().size(), 2u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtError);
    EXPECT_TRUE(aberta_apos_ok);
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "1");
}

// Closing below the minimum refuses without the leaving question.
TEST_F(FechamentoPedidoDb, FecharAbaixoDoMinimoRecusa) {
    Executa("UPDATE zavro_fin.especie_cobranca_repres SET pedido_minimo = 1000 "
            "WHERE codigo_representante = 7 AND id_especie_cobranca = 1");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk);
        user.Click(*f.B_FecharPedido);
        EXPECT_FALSE(f.FechandoPedido);
        EXPECT_EQ(f.B_FecharPedido->Caption(), "&Fechar");
        user.AnswerDialog(forms::mrCancel);
        user.Click(*f.B_Sair);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs()[0].text,
              "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie Pagamento ( 1 )!");
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0");
}

// Every refusal of a close that needs no payment link comes before the link:
// a card order refused for its items, its remittance customer, its negotiated
// quantity or by the server's validation gets no link and stays as it was.
struct CasoRecusaFechar {
    const char* nome;
    std::string preparo;
    forms::TMsgDlgType tipo;
    const char* texto;
};

class RecusaFechar : public FechamentoPedidoDb, public ::testing::WithParamInterface<CasoRecusaFechar> {};

TEST_P(RecusaFechar, RecusaAntesDoLinkDePagamento) {
    Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 501");
    Executa(GetParam().preparo);
    links_pagamento::testing::LinkPagamentoSimuladoInstalado instalado(roteiro);
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, GetParam().texto);
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        if (data::IsEditing(f.MainTable->State())) f.MainTable->Cancel();
        SaiSemGravar(user, f, false);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().kind, GetParam().tipo);
    EXPECT_EQ(user.Dialogs().front().text, GetParam().texto);
    EXPECT_TRUE(roteiro.Operacoes().empty());
    EXPECT_EQ(depois, "&Fechar");
    EXPECT_EQ(Valor("SELECT fechado || '|' || situacao || '|' || COALESCE(cartao_situacao, '-') "
                    "FROM zavro_ven.pedido WHERE sequencial_pedido = 501"),
              "0|A|-");
}

INSTANTIATE_TEST_SUITE_P(
    Motivos, RecusaFechar,
    ::testing::Values(
        CasoRecusaFechar{"SemItens", "DELETE FROM zavro_ven.item_pedido", forms::mtWarning,
                         "Atenção! É Necessário informar os itens do pedido."},
        CasoRecusaFechar{"SemClienteRemessa", "UPDATE zavro_ven.categoria_pedido SET gerar_nota_remessa = 1",
                         forms::mtWarning,
                         "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor "
                         "verifique."},
        CasoRecusaFechar{"AbaixoDaQuantidadePrevista",
                         std::string(kMix) +
                             "UPDATE zavro_ven.pedido SET quantidade_prevista = 100 WHERE sequencial_pedido = 501",
                         forms::mtError,
                         "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade "
                         "Prevista para realizar o Fechamento do Pedido!"},
        CasoRecusaFechar{"ValidacaoDoServidor",
                         "CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__validar_pedido(p_sequencial_pedido numeric) "
                         "RETURNS varchar LANGUAGE sql AS $$ SELECT 'Pedido sem frete definido.'::varchar $$",
                         forms::mtError, "Pedido sem frete definido."}),
    [](const auto& info) { return std::string(info.param.nome); });

// A close that fails once the customer already has the payment link says
// so: the order stays open, its button a close, and the user is told that
// the link exists for an order that was not closed.
TEST_F(FechamentoPedidoDb, UmFechamentoQueFalhaAposOLinkDizQueOPedidoFicouAberto) {
    Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 501;"
            "CREATE OR REPLACE FUNCTION zavro_ven.pkg_pedido__gera_pedido_distribuicao_rede("
            "p_sequencial_pedido numeric) RETURNS void LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'servidor ocupado'; END $$");
    links_pagamento::testing::LinkPagamentoSimuladoInstalado instalado(roteiro);
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string depois, situacao;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "o pedido não foi fechado");
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        situacao = f.MainTable->FieldByName("SITUACAO_PED").AsString();
        f.MainTable->Cancel();
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(roteiro.Operacoes(), std::vector<std::string>{"CriarLinkPagamento"});
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().kind, forms::mtError);
    EXPECT_THAT(user.Dialogs().front().text,
                HasSubstr("Atenção! O link de pagamento do cartão foi gerado, mas o pedido não foi fechado e continua "
                          "aberto.\rservidor ocupado"));
    EXPECT_EQ(depois, "&Fechar");
    EXPECT_EQ(situacao, "Incompleto");
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "0");
}

// A reopen is one server step: when the order cannot be flagged for
// revalidation it is not opened either, and the screen still shows it
// closed.
TEST_F(FechamentoPedidoDb, UmaReaberturaQueFalhaDeixaOPedidoFechado) {
    Fechado501();
    Executa(R"SQL(
CREATE FUNCTION public.revalidacao_indisponivel() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'revalidação indisponível';
END $$;
CREATE TRIGGER revalidacao_indisponivel BEFORE UPDATE OF revalidar_pedido ON zavro_ven.pedido
  FOR EACH ROW WHEN (NEW.revalidar_pedido = 1) EXECUTE FUNCTION public.revalidacao_indisponivel();
)SQL");
    Entra();
    ScriptedUser user;
    Abre(user);
    std::string depois;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(forms::mrOk, "revalidação indisponível");
        user.Click(*f.B_FecharPedido);
        depois = f.B_FecharPedido->Caption();
        if (data::IsEditing(f.MainTable->State())) f.MainTable->Cancel();
        SaiSemGravar(user, f, false);
    });
    ASSERT_FALSE(user.Dialogs().empty());
    EXPECT_EQ(user.Dialogs().front().kind, forms::mtError);
    EXPECT_EQ(depois, "&Reabrir");
    EXPECT_EQ(Fechado(), "1|-");
}


// An earlier link request of the order was never answered: the provider may
// hold a link. The close asks for no new one unless the user, told so,
// confirms it on purpose; refused, the order stays open.
struct CasoLinkIncerto {
    const char* nome;
    forms::TModalResult resposta;
    std::vector<std::string> operacoes;
    const char* fechado;
};

void PrintTo(const CasoLinkIncerto& c, std::ostream* os) { *os << c.nome; }

class LinkIncerto : public FechamentoPedidoDb, public ::testing::WithParamInterface<CasoLinkIncerto> {};

TEST_P(LinkIncerto, SoUmNovoLinkConfirmadoFechaOPedido) {
    const CasoLinkIncerto& caso = GetParam();
    Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 501");
    const std::string incerto = links_pagamento::MensagemLinkPodeExistir("11/03/2026 09:30");
    roteiro.Responde("CriarLinkPagamento", {.resultado = incerto});
    roteiro.Responde("LiberarNovoLinkPagamento",
                     {.efeito = [this](const std::string&) { roteiro.Responde("CriarLinkPagamento", {}); }});
    links_pagamento::testing::LinkPagamentoSimuladoInstalado instalado(roteiro);
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.AnswerDialog(caso.resposta, "Gerar um novo link de pagamento mesmo assim?");
        if (caso.resposta != forms::mrYes) user.AnswerDialog(forms::mrOk, incerto);
        user.Click(*f.B_FecharPedido);
        if (f.B_FecharPedido->Caption() == "&Fechar") SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(user.Dialogs().front().text.rfind(incerto, 0), 0u) << "the user reads why first";
    EXPECT_EQ(roteiro.Operacoes(), caso.operacoes);
    EXPECT_EQ(Valor("SELECT fechado FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), caso.fechado);
}

INSTANTIATE_TEST_SUITE_P(
    Respostas, LinkIncerto,
    ::testing::Values(CasoLinkIncerto{"NaoConfirma", forms::mrNo, {"CriarLinkPagamento"}, "0"},
                      CasoLinkIncerto{"ConfirmaNovoLink",
                                      forms::mrYes,
                                      {"CriarLinkPagamento", "LiberarNovoLinkPagamento", "CriarLinkPagamento"},
                                      "1"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace detalhepedido
