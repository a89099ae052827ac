// The order header's validation before a save, step by step on order 501 of
// the order detail's company (every step alone, each case in a transaction
// of its own that is rolled back), then whole through the order detail:
// a valid header is stored with its derived columns, a refused one is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/gravacao_registro.hpp"
#include "core/shared/parametro_obrigatorio.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/testing/consulta_cadastro_dupla.hpp"
#include "sales/orders/consulta_sefaz_cliente.hpp"
#include "sales/orders/numero_reservado.hpp"
#include "sales/orders/validacao_cabecalho_pedido.hpp"
#include "tests/sales/order_detail/detalhe_pedido_fixture.hpp"
#include "tests/sales/order_detail/tabelas_bloqueadas_fixture.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::rules::Outcome;
using forms::testing::ScriptedUser;
using pedidos::CabecalhoEmValidacao;
using pedidos::TF_DigitacaoPedidoDetalhe;
namespace v = pedidos::validacao_cabecalho;

// Order 501 as the list's header record shows it: the stored columns and
// the codes and display columns of the list's statement (its payment terms
// code is a stored column, 1 here).
constexpr const char* kCabecalho = R"SQL(SELECT p.*, 9100::numeric AS codigo_entidade_cliente,
       7000::numeric AS codigo_entidade_representante, 1::numeric AS numero_tabela,
       'CO'::varchar AS tipo_especie_cobranca,
       35::numeric AS codigo_regiao_uf, 'Incompleto'::varchar AS situacao_ped, 100::numeric AS valor_total,
       NULL::varchar AS codigo_equipe_venda, NULL::varchar AS descricao_equipe_venda,
       NULL::numeric AS sequencial_setor_venda
  FROM zavro_ven.pedido p WHERE p.sequencial_pedido = 501)SQL";

// The detail's controls and flags the steps read, without a screen.
struct TelaDupla {
    // These controls are plain members, so their addresses hold as long as the TelaDupla does. The
    // cases use those addresses as identities: a foco lambda returns, say, &t.DBEdit11, and Roda
    // compares that pointer with the first focus target of the refusal. They have no owner and no
    // screen behind them, which is why they are built from nullptr.
    forms::TDBEdit DBEdit1{nullptr}, DBEdit3{nullptr}, DBEdit11{nullptr}, DBEdit14{nullptr}, DBNotaDevolucao{nullptr},
        dbEquipeVenda{nullptr};
    forms::TDBDateEdit AdrockDBDateTimeEdit1{nullptr};
    forms::TPanel pnlNumeroReservado{nullptr}, pnlNotaDevolucao{nullptr}, Panel_AgenteCliente{nullptr};
    forms::TSpeedButton B_TabelaPreco{nullptr};
    forms::TCheckBox CheckBox1{nullptr};
    forms::TPageControl PageControl1{nullptr};
    forms::TLabel txtSituacaoConsultaSefaz{nullptr};
    forms::TButton btnHabilitaPedido{nullptr};
    forms::TDBLookupComboBox DBLookupComboBox2{nullptr};
    forms::TTabSheet Tab_Exp{nullptr};
    data::TQuery itens;  // the order's items: none until a case opens it
    // A case sets this to 1 to stand for a customer who has payment kinds of his own.
    // EspecieCobrancaAutorizada then refuses with the customer's wording in place of the
    // representative's.
    int especie_pagamento_cliente = 0;
    // The three maxima start at 0, which the discount step takes as no maximum: a special discount
    // of 50 passes with especial_ate at 0, while a promotional discount of 6 is refused once
    // promocional_ate is 5.
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0, vIndiceDolar = 0;
    bool modifica_item = false, Categoria_OK = true;
    // These are the answers of the three callbacks built in Detalhe: credit limit passed, order
    // limit passed, registry check switched on. The callbacks read them through this when a step
    // asks, so a case may set them before or after Detalhe has run.
    bool credito = false, pedido = false, sefaz = false;

    // Both panels start hidden and the price table button starts disabled, so a case that doesn't
    // mention them gets a screen on which the related rules stay quiet. A case that wants such a
    // rule turns the control on itself, as tabela_aberta does with B_TabelaPreco.
    TelaDupla() {
        pnlNumeroReservado.SetVisible(false);
        pnlNotaDevolucao.SetVisible(false);
        B_TabelaPreco.SetEnabled(false);
    }

    // The result is a bundle of raw pointers into this object and lambdas that capture this. The
    // TelaDupla must therefore outlive the context that holds the bundle and must not be copied or
    // moved in between. A change made to the double afterwards is seen by the steps, because
    // nothing but addresses is handed over. The limit per day has no flag here and answers false.
    pedidos::DetalheDoCabecalho Detalhe() {
        return {.DBEdit1 = &DBEdit1,
                .DBEdit5 = nullptr,
                .B_TabelaPreco = &B_TabelaPreco,
                .CheckBox1 = &CheckBox1,
                .dbEquipeVenda = &dbEquipeVenda,
                .Panel_AgenteCliente = &Panel_AgenteCliente,
                .PageControl1 = &PageControl1,
                .vIndiceDolar = &vIndiceDolar,
                .UltrapassouLimiteCredito = [this](double, bool) { return credito; },
                .UltrapassouLimitePedido = [this](double) { return pedido; },
                .UltrapassouLimiteDia = [](double) { return false; },
                .DBEdit3 = &DBEdit3,
                .DBEdit11 = &DBEdit11,
                .DBEdit14 = &DBEdit14,
                .DBNotaDevolucao = &DBNotaDevolucao,
                .AdrockDBDateTimeEdit1 = &AdrockDBDateTimeEdit1,
                .pnlNumeroReservado = &pnlNumeroReservado,
                .pnlNotaDevolucao = &pnlNotaDevolucao,
                .Tab_Exp = &Tab_Exp,
                .txtSituacaoConsultaSefaz = &txtSituacaoConsultaSefaz,
                .btnHabilitaPedido = &btnHabilitaPedido,
                .DBLookupComboBox2 = &DBLookupComboBox2,
                .Q_Item_Pedido = &itens,
                .especie_pagamento_cliente = &especie_pagamento_cliente,
                .promocional_ate = &promocional_ate,
                .especial_ate = &especial_ate,
                .financeiro_ate = &financeiro_ate,
                .modifica_item = &modifica_item,
                .Categoria_OK = &Categoria_OK,
                .ativaConsultaSEFAZ = [this](double) { return sefaz; }};
    }
};

// One row of a test table, filled by position, so the order of the fields is part of how the cases
// are written; a new field belongs at the end with a default. A row expects one of three results:
// no tipo means the step goes on, a tipo means a refusal with that kind, text and caption, and
// calada means a stop without a message.
struct Caso {
    const char* nome;
    // The step is called directly with the context, without the chain around it, so a case shows
    // the rule of this one step even where an earlier step of a save would have refused first.
    std::function<Outcome(CabecalhoEmValidacao&)> passo;
    // Several statements may be joined with semicolons. Roda cuts the text at each semicolon
    // without looking at quotes, so a literal in here must not contain one.
    std::string sql;                                   // run first, in the case's transaction
    // May be left empty with {}, and the header then stays as kCabecalho reads it. It receives the
    // TelaDupla itself because c.tela is not filled yet when it runs.
    std::function<void(CabecalhoEmValidacao&, TelaDupla&)> prepara;  // the header and screen as the case has them
    std::optional<forms::TMsgDlgType> tipo;            // nothing: the step goes on
    std::string mensagem;
    std::string caption{};
    std::function<forms::TControl*(TelaDupla&)> foco{};  // where a refusal puts the focus first
    // What a step that goes on leaves in the header, on the screen and in
    // the case's transaction.
    std::function<void(CabecalhoEmValidacao&, TelaDupla&)> confere{};
    // A refusal without a message of its own (the service told the user).
    bool calada = false;
};

// Adds a table-driven runner to the order detail's fixture: a test lists its cases and Roda gives
// each of them its own transaction, header, screen and context. The cases of one test therefore
// don't see each other's rows, and their order in the list doesn't matter.
class ValidacaoCabecalhoDb : public DetalhePedidoDb {
protected:
    // Runs each case alone on a fresh header 501 in edit, filter "R", a user
    // who sees every region; everything the case wrote is rolled back.
    void Roda(const std::vector<Caso>& casos) {
        // Runs before the first case's transaction is opened, so the rollbacks leave it in place
        // and each case starts from an order whose payment terms code is 1.
        Executa("UPDATE zavro_ven.pedido SET codigo_condicao_pagamento = 1 WHERE sequencial_pedido = 501");
        Entra();
        data::TDatabase& banco = lista_banco();
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            // Nothing in the loop commits this scope, so leaving the loop body by its end, by
            // continue or by a failed ASSERT undoes what the case wrote. It is declared before the
            // queries and the context, and since C++ destroys locals in reverse order, those are
            // gone before the transaction ends.
            data::TransactionScope t(banco);
            std::string::size_type inicio = 0;
            // Cuts the text into single statements. With "A;B" the first turn finds the semicolon
            // at 1, runs "A" and moves to 2; the second finds none, so min turns npos into the
            // length 3, "B" runs and inicio becomes 4, which ends the loop. An empty text doesn't
            // enter it at all.
            while (inicio < caso.sql.size()) {
                const std::string::size_type fim = std::min(caso.sql.find(';', inicio), caso.sql.size());
                const std::string comando = caso.sql.substr(inicio, fim - inicio);
                inicio = fim + 1;
                // A doubled semicolon, or spaces after the last one, gives a piece without a
                // statement. It is skipped so that no blank command is sent; inicio has already
                // moved on, so the continue can't loop forever.
                if (comando.find_first_not_of(' ') == std::string::npos) continue;
                data::TQuery q(banco);
                q.SQL.SetText(comando);
                q.ExecSQL();
            }
            // Opened after the case's statements and on the same database, so the header already
            // shows what they changed. The case that sets sequencial_tabela_preco to 7 depends on
            // it: the step must find the 7 in the header to prove that it replaces it.
            data::TQuery pedido(banco);
            pedido.SQL.SetText(kCabecalho);
            // The header mixes stored columns with computed ones such as NUMERO_TABELA and
            // SITUACAO_PED, and the cases write to both. With cached updates these edits stay in
            // the dataset, and Roda never posts it, so what a step reads from the table itself is
            // still the stored row.
            pedido.SetCachedUpdates(true);
            pedido.Open();
            pedido.Edit();
            // Declared before the context so that it is destroyed after it: c.tela points into
            // this object.
            TelaDupla tela;
            CabecalhoEmValidacao c = Contexto(pedido);
            // The preparation comes before the screen is attached and before the step runs. Its
            // header edits are made in the edit state opened above, so a step can tell the old
            // value of a column from the new one, which several rules need to decide whether they
            // apply.
            if (caso.prepara) caso.prepara(c, tela);
            c.tela = tela.Detalhe();
            const Outcome o = caso.passo(c);
            // Tested first because a silent refusal also has no tipo, and the next branch would
            // read that as a step that has to go on.
            if (caso.calada) {
                EXPECT_TRUE(o.stops());
                EXPECT_FALSE(o.message().has_value());
                if (caso.foco) {
                    // The focus list must be known to be non-empty before front is taken. A failed
                    // ASSERT returns from Roda, so the remaining cases of the table don't run
                    // after it, while a failed EXPECT lets them continue.
                    ASSERT_FALSE(o.focus().empty());
                    EXPECT_EQ(o.focus().front(), caso.foco(tela));
                }
                continue;
            }
            if (!caso.tipo) {
                // If the step refuses against expectation, the failure shows the text of its
                // message, or "stop" when it has none, which tells at once which rule got in the
                // way.
                EXPECT_TRUE(o.goes_on()) << (o.message() ? o.message()->text : std::string("stop"));
                // The line above is an EXPECT, so this check also runs after an unexpected refusal
                // and shows what the step had left behind. Cases that expect a refusal never get
                // here, and a confere given to one of them has no effect.
                if (caso.confere) caso.confere(c, tela);
                continue;
            }
            // These two must be ASSERTs: the expectations below dereference the message, which a
            // step that went on or stopped silently may not have.
            ASSERT_TRUE(o.stops());
            ASSERT_TRUE(o.message().has_value());
            EXPECT_EQ(o.message()->kind, *caso.tipo);
            EXPECT_EQ(o.message()->text, caso.mensagem);
            // The caption is compared in each refusal with a message. A case that names none has
            // an empty string here and so demands a refusal without a caption, not just any
            // caption.
            EXPECT_EQ(o.message()->box_caption, caso.caption);
            if (caso.foco) {
                ASSERT_FALSE(o.focus().empty());
                EXPECT_EQ(o.focus().front(), caso.foco(tela));
            }
            // A refusal may carry an action for the caller to perform. It is run last, so it can't
            // alter what the expectations above look at, and still inside the case's transaction.
            // Its effects aren't checked, but an exception out of it fails the test.
            if (o.action()) o.action()();
        }
    }

    // The neutral setup that the cases deviate from: region filter "R", company 1, a user who sees
    // all orders and regions, origin "CA". No service is filled in, so a case whose step calls one
    // has to supply it in prepara, as the category and registry cases do. The context refers to
    // the dataset passed in, which must outlive it.
    static CabecalhoEmValidacao Contexto(data::TDataSet& pedido) {
        return CabecalhoEmValidacao{.pedido = pedido,
                                    .configuracao = {.vFiltro_digitacao_pedido = "R",
                                                     .codigo_empresa = 1,
                                                     .visualizar_pedidos = 1,
                                                     .visualizar_regioes = 1,
                                                     .origem = "CA",
                                                     .usuario = detalhepedido::kGerente},
                                    .tela = std::nullopt,
                                    .servicos = {}};
    }

    // A query built without a database is attached to the default one, and this hands that one
    // out. The query itself is gone on return, so the reference relies on the database not
    // belonging to it. Tests that open a scope on this database and then use a plain TQuery
    // therefore work inside that same transaction.
    static data::TDatabase& lista_banco() {
        data::TQuery q;
        return q.Database();
    }
};

// Writes to the header's edit buffer, not to the table. The Variant lets one helper take numbers,
// texts and Null, and the dataset must be in edit or insert with the column present in kCabecalho.
void Define(CabecalhoEmValidacao& c, const char* campo, const rtl::Variant& valor) {
    c.pedido.FieldByName(campo).Value(valor);
}

}  // namespace

namespace {

using forms::mtError;
using forms::mtInformation;
using forms::mtWarning;

// ---------------------------------------------------------------- parties, region, team and terms

TEST_F(ValidacaoCabecalhoDb, PartiesRegionAndTeamRefuseWithTheirMessagesAndFocus) {
    // Switches from the region filter to the team filter and names team 101, whose key is 1. The
    // three cases that use it climb step by step: no membership refuses the user, a user row alone
    // refuses the representative, and user and member rows together let the step go on.
    const auto equipe = [](CabecalhoEmValidacao& c, TelaDupla&) {
        c.configuracao.vFiltro_digitacao_pedido = "E";
        Define(c, "CODIGO_EQUIPE_VENDA", "101");
    };
    // For a blocked customer the latest record decides, by date and then by id. D on 1 March and B
    // on 5 March blocks him; on one and the same day B with id 3 followed by D with id 4 does not.
    // Kind "CT" lets the step go on despite a B.
    Roda({
        {"the customer's entity without postal code", v::CepDaEntidadeDoCliente,
         "UPDATE zavro_ven.entidade SET cep = NULL WHERE id_entidade = 91", {}, mtWarning,
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {"a postal code without city", v::CepDaEntidadeDoCliente, "UPDATE zavro_fin.cep SET codigo_cidade = NULL", {},
         mtWarning,
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 01000000"},
        {"the customer record without postal code", v::CepDoCliente,
         "UPDATE zavro_fin.cliente SET cep = NULL WHERE codigo_cliente = 300", {}, mtWarning,
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"},
        {"a city without its IBGE code", v::CepDoCliente, "UPDATE zavro_fin.cidade SET codigo_municipio_ibge = NULL", {},
         mtWarning, "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 1 - SAO PAULO"},
        {"complete postal data", v::CepDoCliente, "", {}, std::nullopt, ""},
        {"no region on the header nor on the customer", v::RegiaoDeVenda, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "SEQUENCIAL_REGIAO_VENDA", 0); }, mtInformation,
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
         "região \r na tela de seleção de pedidos."},
        {"a region the user may not see", v::RegiaoPermitidaAoUsuario, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             // With this at 0 the region must be listed for the user in regiao_usuario. The cases
             // that follow fix which column names him: usuario decides when it is filled, so
             // OUTRO/DETALHE_GERENTE passes and DETALHE_GERENTE/OUTRO is refused, and username
             // counts when usuario is null.
             c.configuracao.visualizar_pedidos = 0;
         },
         mtError, "Região de Venda não permitida para o usuário! "},
        {"a region of the user's", v::RegiaoPermitidaAoUsuario,
         "INSERT INTO zavro_fin.regiao_usuario (username, usuario, sequencial_regiao_venda) VALUES"
         " ('OUTRO', 'DETALHE_GERENTE', 10)",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.visualizar_pedidos = 0; }, std::nullopt, ""},
        {"a region keyed by the user's name alone", v::RegiaoPermitidaAoUsuario,
         "INSERT INTO zavro_fin.regiao_usuario (username, sequencial_regiao_venda) VALUES ('DETALHE_GERENTE', 10)",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.visualizar_pedidos = 0; }, std::nullopt, ""},
        {"a region named for another user", v::RegiaoPermitidaAoUsuario,
         "INSERT INTO zavro_fin.regiao_usuario (username, usuario, sequencial_regiao_venda) VALUES"
         " ('DETALHE_GERENTE', 'OUTRO', 10)",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.visualizar_pedidos = 0; }, mtError,
         "Região de Venda não permitida para o usuário! "},
        {"filter by team without a team", v::EquipeDeVenda, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.vFiltro_digitacao_pedido = "E"; }, mtInformation,
         "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."},
        {"a team the user does not enter orders for", v::EquipeDeVenda, "", equipe, mtInformation,
         "O usuário \"DETALHE_GERENTE\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou "
         "a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!",
         "", [](TelaDupla& t) -> forms::TControl* { return &t.dbEquipeVenda; }},
        {"a representative outside the team", v::EquipeDeVenda,
         "INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (1, 'DETALHE_GERENTE')", equipe,
         mtWarning, "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !", "",
         [](TelaDupla& t) -> forms::TControl* { return &t.DBEdit1; }},
        {"a representative of the user's team", v::EquipeDeVenda,
         "INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (1, 'DETALHE_GERENTE');"
         "INSERT INTO zavro_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) VALUES (1, 7)",
         equipe, std::nullopt, ""},
        {"a customer whose latest record blocks him", v::ClienteBloqueado,
         "INSERT INTO zavro_fin.historico_bloqueio_cliente (codigo_cliente, data, id_historico_bloqueio, tipo) VALUES"
         " (300, '2026-03-01', 1, 'D'), (300, '2026-03-05', 2, 'B')",
         {}, mtError, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"a blocked customer paying by card", v::ClienteBloqueado,
         "INSERT INTO zavro_fin.historico_bloqueio_cliente (codigo_cliente, data, id_historico_bloqueio, tipo) VALUES"
         " (300, '2026-03-05', 2, 'B')",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "TIPO_ESPECIE_COBRANCA", "CT"); }, std::nullopt, ""},
        {"the same day unblocked later", v::ClienteBloqueado,
         "INSERT INTO zavro_fin.historico_bloqueio_cliente (codigo_cliente, data, id_historico_bloqueio, tipo) VALUES"
         " (300, '2026-03-05', 3, 'B'), (300, '2026-03-05', 4, 'D')",
         {}, std::nullopt, ""},
        {"a customer of another representative", v::ClienteDoRepresentante,
         "DELETE FROM zavro_fin.cliente_representante WHERE codigo_representante = 7", {}, mtError,
         "Esse Cliente não é deste Representante!"},
    });
}

TEST_F(ValidacaoCabecalhoDb, PriceTableTermsAndPaymentKindRefuseWithTheirMessages) {
    // The ownership rule of the price table applies while its button is enabled. This preparation
    // opens it and names table 1; the case "once locked" removes the same representative rows but
    // keeps the button disabled, and the step goes on.
    const auto tabela_aberta = [](CabecalhoEmValidacao& c, TelaDupla& t) {
        t.B_TabelaPreco.SetEnabled(true);
        Define(c, "SEQUENCIAL_TABELA_PRECO", 1);
    };
    // The occurrence rows are given out of date order on purpose in the first case: B of 1 March
    // is written before L of 1 February and still blocks, so the date decides and not the order of
    // insertion. With the dates swapped the L is the latest and the table is free.
    Roda({
        {"a table whose latest occurrence blocks it", v::TabelaPrecoBloqueada,
         "INSERT INTO zavro_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data, situacao) VALUES"
         " (1, '2026-03-01', 'B'), (1, '2026-02-01', 'L')",
         {}, mtError, "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"a table unblocked since", v::TabelaPrecoBloqueada,
         "INSERT INTO zavro_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data, situacao) VALUES"
         " (1, '2026-02-01', 'B'), (1, '2026-03-01', 'L')",
         {}, std::nullopt, ""},
        {"a table of neither party while it can change", v::TabelaDoRepresentanteOuCliente,
         "DELETE FROM zavro_ven.tabela_preco_representante", tabela_aberta, mtWarning,
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"a table of the customer's", v::TabelaDoRepresentanteOuCliente,
         "DELETE FROM zavro_ven.tabela_preco_representante;"
         "INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) VALUES (300, 1)",
         tabela_aberta, std::nullopt, ""},
        {"a table of neither party once locked", v::TabelaDoRepresentanteOuCliente,
         "DELETE FROM zavro_ven.tabela_preco_representante", {}, std::nullopt, ""},
        {"terms not of the customer's situation", v::CondicaoAutorizadaAoCliente,
         "DELETE FROM zavro_fin.condicao_situacao", {}, mtError,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"terms authorised to another company", v::CondicaoAutorizadaAoCliente,
         "UPDATE zavro_fin.condicao_situacao SET codigo_empresa = 2", {}, mtError,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"terms without instalments", v::CondicaoComParcelas, "DELETE FROM zavro_ven.parcela_condicao", {}, mtError,
         "Esta Condição de Pagamento não possui parcelas cadastradas !"},
        {"a CA table that does not list the terms", v::CondicaoDaTabelaPreco,
         "UPDATE zavro_ven.tabela_preco SET tipo_preco = 'CA'", {}, mtWarning,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"a CA table listing the terms", v::CondicaoDaTabelaPreco,
         "UPDATE zavro_ven.tabela_preco SET tipo_preco = 'CA';"
         "INSERT INTO zavro_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento)"
         " VALUES (1, 1)",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "SEQUENCIAL_CONDICAO_PAGAMENTO", 1); }, std::nullopt, ""},
        {"a kind the representative does not take", v::EspecieCobrancaAutorizada, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_ESPECIE_COBRANCA", 2); }, mtError,
         "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"},
        {"a kind the customer with kinds of his own does not take", v::EspecieCobrancaAutorizada, "",
         [](CabecalhoEmValidacao&, TelaDupla& t) {
             // The customer's own kinds are switched on but no row grants him one, so the kind is
             // refused with the wording for the customer. DBEdit11 is disabled beforehand and must
             // still be named as the first control to get the focus.
             t.especie_pagamento_cliente = 1;
             t.DBEdit11.SetEnabled(false);
         },
         mtError,
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!", "",
         [](TelaDupla& t) -> forms::TControl* { return &t.DBEdit11; }},
        {"no kind check when the company looks kinds up elsewhere", v::EspecieCobrancaAutorizada, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             // Kind 2 is the one refused for the representative two cases earlier. The header is
             // the same here, so going on can come from nothing but this setting, which turns the
             // check off.
             c.configuracao.busca_especie_cobranca_venda = 1;
             Define(c, "ID_ESPECIE_COBRANCA", 2);
         },
         std::nullopt, ""},
        {"a kind the region does not take", v::RestricoesDaRegiao,
         "INSERT INTO zavro_fin.regiao_especie_cobranca (sequencial_regiao_venda, id_especie_cobranca) VALUES (10, 2)",
         {}, mtError, "Espécie de Cobrança não permitida para esta Região de Venda! "},
        {"a kind the region takes", v::RestricoesDaRegiao,
         "INSERT INTO zavro_fin.regiao_especie_cobranca (sequencial_regiao_venda, id_especie_cobranca) VALUES (10, 1)",
         {}, std::nullopt, ""},
        // The header's own null kind is looked for, not "any kind".
        {"no kind in a region that restricts kinds", v::RestricoesDaRegiao,
         "INSERT INTO zavro_fin.regiao_especie_cobranca (sequencial_regiao_venda, id_especie_cobranca) VALUES (10, 1)",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_ESPECIE_COBRANCA", rtl::Variant::Null()); },
         mtError, "Espécie de Cobrança não permitida para esta Região de Venda! "},
        {"no kind in a region without restrictions", v::RestricoesDaRegiao, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_ESPECIE_COBRANCA", rtl::Variant::Null()); },
         std::nullopt, ""},
        {"a representative outside the region", v::RestricoesDaRegiao,
         "DELETE FROM zavro_fin.regiao_representante WHERE sequencial_regiao_venda = 10", {}, mtInformation,
         "Este agente não é permitido para a região do cliente!"},
        {"a region not of the user held to his own", v::RestricoesDaRegiao, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.visualizar_regioes = 0; }, mtInformation,
         "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as regiões de venda"},
        {"a user who sees only his regions", v::RestricoesDaRegiao, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.visualizar_pedidos = 0; }, mtInformation,
         "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! "},
    });
}

// ---------------------------------------------------------------- category, limits and locks

TEST_F(ValidacaoCabecalhoDb, CategoryLimitsAndLocksRefuseWithTheirMessages) {
    // The rule needs both halves: the situation shown must be in expedition, and the category must
    // differ from the stored 1. The step then compares the entry consistency of category 1 with
    // that of category 2.
    const auto expedido = [](CabecalhoEmValidacao& c, TelaDupla&) {
        Define(c, "SITUACAO_PED", "Em Expedição");
        Define(c, "SEQUENCIAL_CATEGORIA_PEDIDO", 2);
    };
    // The statement is left open after the third value, and each case closes it with the setting
    // it wants: categoria2 + "1)" creates category 2 with entry consistency 1, and "0)" creates it
    // with 0.
    const std::string categoria2 =
        "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao, permissao_empresa, "
        "gera_consistencia_entrada) VALUES (2, 'OUTRA', 0, ";
    // The filter mode tells whose category list counts. Mode 0, the one in force when a case sets
    // none, asks the representative; mode 1 asks the customer, and refuses although the
    // representative's row is still there; mode 2 is content with the customer's row alone; mode 3
    // refuses when neither has one. Whatever the mode, a category with permissao_empresa 1 must
    // also list the order's company, and a row for company 2 doesn't help company 1.
    Roda({
        {"mode 0: a category not of the representative", v::CategoriaDoAgenteOuCliente,
         "DELETE FROM zavro_ven.categoria_pedido_representante", {}, mtInformation,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        {"mode 2: a category of the customer alone", v::CategoriaDoAgenteOuCliente,
         "DELETE FROM zavro_ven.categoria_pedido_representante;"
         "UPDATE zavro_ven.parametros SET filtro_categoria_pedido = 2;"
         "INSERT INTO zavro_ven.categoria_pedido_cliente (sequencial_categoria_pedido, codigo_cliente) VALUES (1, 300)",
         {}, std::nullopt, ""},
        {"mode 1: a category not of the customer", v::CategoriaDoAgenteOuCliente,
         "UPDATE zavro_ven.parametros SET filtro_categoria_pedido = 1", {}, mtInformation,
         "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!"},
        {"mode 3: a category of neither", v::CategoriaDoAgenteOuCliente,
         "DELETE FROM zavro_ven.categoria_pedido_representante;"
         "UPDATE zavro_ven.parametros SET filtro_categoria_pedido = 3",
         {}, mtInformation,
         "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!"},
        {"a category held to companies without this one", v::CategoriaDoAgenteOuCliente,
         "UPDATE zavro_ven.categoria_pedido SET permissao_empresa = 1;"
         "INSERT INTO zavro_ven.categoria_pedido_empresa (sequencial_categoria_pedido, codigo_empresa) VALUES (1, 2)",
         {}, mtInformation,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        {"a customer the agent does not serve", v::ClienteDoAgente,
         "DELETE FROM zavro_fin.cliente_representante WHERE codigo_representante = 7", {}, mtInformation,
         "Este Cliente não pertence ao Agente informado! "},
        {"a category change in expedition with another entry consistency", v::CategoriaEmExpedicao,
         "UPDATE zavro_ven.categoria_pedido SET gera_consistencia_entrada = 0;" + categoria2 + "1)", expedido,
         mtInformation,
         "Não é permitido alterar a Categoria Pedido 1 para categoria 2, pois divergem no parâmetro Gera Consistência "
         "Entrada.\rInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
         "categoria anterior, ou caso \rseja necessário gere um novo pedido com a categoria desejada, e transfira as "
         "caixas expedidas pelo programa de \"Exportação Produtos Expedidos\"."},
        {"a category change in expedition with the same entry consistency", v::CategoriaEmExpedicao,
         "UPDATE zavro_ven.categoria_pedido SET gera_consistencia_entrada = 1;" + categoria2 + "1)", expedido,
         std::nullopt, ""},
        // Read as integers, a category without the setting agrees with 0.
        {"a category change in expedition from no entry consistency to 0", v::CategoriaEmExpedicao,
         "UPDATE zavro_ven.categoria_pedido SET gera_consistencia_entrada = NULL;" + categoria2 + "0)", expedido,
         std::nullopt, ""},
        {"a category change in expedition from no entry consistency to 1", v::CategoriaEmExpedicao,
         "UPDATE zavro_ven.categoria_pedido SET gera_consistencia_entrada = NULL;" + categoria2 + "1)", expedido,
         mtInformation,
         "Não é permitido alterar a Categoria Pedido 1 para categoria 2, pois divergem no parâmetro Gera Consistência "
         "Entrada.\rInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
         "categoria anterior, ou caso \rseja necessário gere um novo pedido com a categoria desejada, e transfira as "
         "caixas expedidas pelo programa de \"Exportação Produtos Expedidos\"."},
        {"the credit limit passed by a changed total", v::LimiteDeCredito, "",
         [](CabecalhoEmValidacao& c, TelaDupla& t) {
             // Two things have to meet: the limit callback says the limit is passed, and the total
             // moves from 100 to 900, which makes the step ask at all.
             t.credito = true;
             Define(c, "VALOR_TOTAL", 900);
         },
         mtWarning, "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", ".:: Advertência ::."},
        {"an edit that changes no total, customer or category is not credit-checked", v::LimiteDeCredito, "",
         [](CabecalhoEmValidacao& c, TelaDupla& t) {
             // The callback would report the limit as passed here too. The step goes on because a
             // changed remark is no reason to ask it, so this case fails if the check is ever
             // widened to all edits.
             t.credito = true;
             Define(c, "OBS_CONT", "SO A OBSERVACAO");
         },
         std::nullopt, ""},
        {"the limit per order is checked on every post", v::LimitePorPedido, "",
         [](CabecalhoEmValidacao&, TelaDupla& t) { t.pedido = true; }, mtWarning,
         "Valor do Pedido Ultrapassou o limite por pedido do Cliente !", ".:: Advertência ::."},
        {"a promotional discount over its maximum", v::DescontosMaximos, "",
         [](CabecalhoEmValidacao& c, TelaDupla& t) {
             // The maximum is exceeded by the smallest whole step, 6 against 5. The financial
             // discount does the same with 2 against 1, and each of the two has a message of its
             // own.
             t.promocional_ate = 5;
             Define(c, "DESCONTO_PROMOCIONAL", 6);
         },
         mtError, "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
        {"a financial discount over its maximum", v::DescontosMaximos, "",
         [](CabecalhoEmValidacao& c, TelaDupla& t) {
             t.financeiro_ate = 1;
             Define(c, "DESCONTO_FINANCEIRO", 2);
         },
         mtError, "O desconto financeiro informado é maior que o desconto financeiro máximo permitido."},
        {"a maximum of 0 is no maximum", v::DescontosMaximos, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "DESCONTO_ESPECIAL", 50); }, std::nullopt, ""},
        {"a section not of the customer's", v::SecaoComercial,
         "INSERT INTO zavro_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial) VALUES (300, 1)",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_SECAO_COMERCIAL", 2); }, mtError,
         "Seção inválida para o cliente informado !"},
        {"an expired SUFRAMA registration (no date)", v::ValidadeSuframa,
         "UPDATE zavro_ven.categoria_pedido SET valida_suframa = 1;"
         "UPDATE zavro_fin.cliente SET suframa = '123', data_validade_suframa = NULL",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             // Pins the server's date so that the result doesn't depend on the day the test runs.
             // The registration has no date of its own; it is read as 0, which lies before any
             // server date, and the message therefore shows day 0. The expected text builds it
             // with rtl::DateToStr(0) to follow whatever date format is in use.
             c.servicos.DataHoraServidor = [] { return rtl::EncodeDate(2026, 3, 10); };
         },
         mtError,
         "A data de validade SUFRAMA deste cliente venceu dia " + rtl::DateToStr(0) +
             "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes "
             "suframa."},
        {"a blank SUFRAMA number", v::ValidadeSuframa,
         "UPDATE zavro_ven.categoria_pedido SET valida_suframa = 1; UPDATE zavro_fin.cliente SET suframa = ' '", {},
         std::nullopt, ""},
        {"a situation change of an invoiced order whose invoice went out", v::PedidoFaturado,
         "UPDATE zavro_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 501;"
         "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, id_nota_fiscal) VALUES (9, 501, 3);"
         "INSERT INTO zavro_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, situacao) VALUES (3, 9, 'A')",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "SITUACAO", "C"); }, mtError,
         "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"},
        {"a category that asks for the return invoice", v::NotaDeDevolucao, "",
         [](CabecalhoEmValidacao&, TelaDupla& t) { t.pnlNotaDevolucao.SetVisible(true); }, mtError,
         "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!", "",
         [](TelaDupla& t) -> forms::TControl* { return &t.DBNotaDevolucao; }},
        {"a layout that needs the delivery date", v::DataEntregaDoLayout, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.layout_exportacao_dados = 5; }, mtInformation,
         "É necessário informar a data de entrega!", "",
         [](TelaDupla& t) -> forms::TControl* { return &t.AdrockDBDateTimeEdit1; }},
        {"an inactive customer", v::ClienteAtivo, "UPDATE zavro_ven.entidade SET ativa = 0 WHERE id_entidade = 91", {},
         mtError, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"an inactive representative", v::RepresentanteAtivo,
         "UPDATE zavro_ven.entidade SET ativa = 0 WHERE id_entidade = 70", {}, mtError,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"freight charged with freight mode 1", v::CobrancaDeFrete, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             // Charging freight to the customer is tied to modes 0 and 3. Mode 1 with the charge
             // set is refused, and the next case changes nothing but the mode, to 3, and goes on.
             Define(c, "CODIGO_MODALIDADE_FRETE", 1);
             Define(c, "COBRAR_FRETE_VENDA", 1);
         },
         mtError, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "},
        {"freight charged with freight mode 3", v::CobrancaDeFrete, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             Define(c, "CODIGO_MODALIDADE_FRETE", 3);
             Define(c, "COBRAR_FRETE_VENDA", 1);
         },
         std::nullopt, ""},
    });
}

// ---------------------------------------------------------------- category, reserved number and export

TEST_F(ValidacaoCabecalhoDb, ACategoryChangeNeedsTheIcmsGroupsOfEveryItemAndTheRestTheirData) {
    // Two items without a group for category 2 towards state region 35, one
    // with it; the list names each missing item with at most 20 characters.
    const std::string itens =
        "INSERT INTO zavro_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) VALUES (1, 11), (2, 12);"
        "UPDATE zavro_ven.produto SET sequencial_grupo_icms = 1 WHERE sequencial_produto = 1;"
        "INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_grupo_icms) VALUES"
        " (2, 'P2', 'PRODUTO DOIS COM UM NOME LONGO', 2), (3, 'P3', 'PRODUTO TRES COM NOME LONGO', 1);"
        "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES"
        " (1, 501, 1), (2, 501, 2), (3, 501, 3);"
        "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (2, 'OUTRA');"
        "INSERT INTO zavro_ven.item_grupo_icms (sequencial_grupo_icms, destino, sequencial_categoria_pedido)"
        " VALUES (2, '35', 2)";
    // Moves the order from its stored category 1 to 2, which is what triggers the ICMS group
    // check. The case after it has the same items and groups but leaves the category alone, and so
    // passes.
    const auto categoria2 = [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "SEQUENCIAL_CATEGORIA_PEDIDO", 2); };
    // Builds a preparation for a given number and series. Both are captured by value because the
    // returned lambda runs long after this call; serie is copied as a pointer, so it has to be a
    // literal. The panel must be visible for the rule to apply, and the service that records the
    // reservation is replaced by an empty one.
    const auto reservado = [](const rtl::Variant& numero, const char* serie) {
        return [numero, serie](CabecalhoEmValidacao& c, TelaDupla& t) {
            t.pnlNumeroReservado.SetVisible(true);
            Define(c, "NUMERO_RESERVADO_NOTA", numero);
            Define(c, "SERIE_RESERVADO_NOTA", serie);
            c.servicos.geraRegistroNumeroReservado = [] {};
        };
    };
    // Order 501 grouped into the grouping order 900.
    const std::string agrupado =
        "UPDATE zavro.config_zavro SET utiliza_pedido_plataforma = '1';"
        "INSERT INTO zavro_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (1, 900);"
        "INSERT INTO zavro_ven.item_distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (1, 501)";
    // Marks the order as a platform order, without which being grouped is no obstacle. The rows in
    // agrupado make 501 an item of distribution 1, whose own order is 900; a cancelled invoice,
    // situation 'C', of order 900 lifts the refusal again.
    const auto define_plataforma = [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "PEDIDO_PLATAFORMA", 1); };
    // No port 77 is on record, so the lookup behind the code fails. The items query is opened with
    // a single dummy row, giving the step an order that has an item; in the other cases it stays
    // closed.
    const auto porto = [](CabecalhoEmValidacao& c, TelaDupla& t) {
        Define(c, "SEQUENCIAL_PORTO", 77);
        t.itens.SQL.SetText("SELECT 1 AS item");
        t.itens.Open();
    };
    // In the first case products 1 and 3 belong to the group with code 11, which has no row for
    // category 2 and destination 35, while product 2's group has one. The message thus lists P1
    // and P3, and "PRODUTO TRES COM NOME LONGO" is cut after 20 characters to "PRODUTO TRES COM
    // NOM".
    Roda({
        {"items without the group of the new category", v::GruposIcmsDaCategoria, itens, categoria2, mtWarning,
         "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 2 e destino "
         "35\rGrupo ICMS: 11\rProdutos: \rP1 PRODUTO UM\rP3 PRODUTO TRES COM NOM",
         "Digitação Pedido Venda"},
        {"an unchanged category is not tested again", v::GruposIcmsDaCategoria, itens, {}, std::nullopt, ""},
        {"an inactive new category", v::CategoriaAtiva, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             // The service says no for category 2 alone. The refusal is silent because the service
             // itself speaks to the user, hence the row's empty tipo and text and the final true
             // for calada; the focus on DBEdit3 is still checked.
             Define(c, "SEQUENCIAL_CATEGORIA_PEDIDO", 2);
             c.servicos.CategoriaPedidoAtiva = [](double categoria) { return categoria != 2; };
         },
         std::nullopt, "", "", [](TelaDupla& t) -> forms::TControl* { return &t.DBEdit3; }, {}, true},
        {"an unchanged category is not asked about", v::CategoriaAtiva, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) {
             // This service would reject any category, so the case can go on only if the step
             // leaves it unasked when the category hasn't changed.
             c.servicos.CategoriaPedidoAtiva = [](double) { return false; };
         },
         std::nullopt, ""},
        {"a platform order already grouped", v::PedidoAgrupado, agrupado,
         define_plataforma, mtError,
         "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"},
        {"a grouped order whose grouping invoice was cancelled", v::PedidoAgrupado,
         agrupado + ";INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao)"
                    " VALUES (9, 900, 'C')",
         define_plataforma, std::nullopt, ""},
        {"an item change of a grouped order", v::PedidoAgrupado, agrupado,
         [define_plataforma](CabecalhoEmValidacao& c, TelaDupla& t) {
             // Starts from the very setup that is refused two cases earlier and adds the flag for
             // an item change, so the flag alone is what lets the step go on.
             define_plataforma(c, t);
             t.modifica_item = true;
         },
         std::nullopt, ""},
        {"a reserved number without its series", v::NumeroNotaReservado, "", reservado(12, ""), mtWarning,
         "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"},
        {"a reserved number with its series", v::NumeroNotaReservado, "", reservado(12, "1"), std::nullopt, ""},
        {"an indirect export to a port that does not exist", v::PortoDeExportacao,
         "UPDATE zavro_ven.categoria_pedido SET venda_exportacao_indireta = 1", porto, mtWarning,
         "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor "
         "verifique.",
         "", [](TelaDupla& t) -> forms::TControl* { return &t.DBEdit14; }},
        {"a third party's processing return without its stock", v::ClienteDoAgente, "",
         [](CabecalhoEmValidacao& c, TelaDupla&) { c.retornoProcessamento = true; }, mtError,
         "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro 9100 - CASA DE CARNES "
         "BOI GORDO LTDA"},
    });
}

// ---------------------------------------------------------------- derived columns

std::string Campo(CabecalhoEmValidacao& c, const char* campo) {
    // Null is spelled out as "<null>" so that an expected value can tell a cleared column from an
    // empty text, which AsString alone might not.
    const data::TField& f = c.pedido.FieldByName(campo);
    return f.IsNull() ? std::string("<null>") : f.AsString();
}

// Counted on the header's own connection: the case's transaction.
std::string Conta(CabecalhoEmValidacao& c, const std::string& sql) {
    data::TQuery q(c.pedido.Database());
    q.SQL.SetText(sql);
    q.Open();
    return q.Fields(0).AsString();
}

// A derived column: the step goes on and leaves this value.
Caso Deriva(const char* nome, std::function<Outcome(CabecalhoEmValidacao&)> passo, std::string sql,
            std::function<void(CabecalhoEmValidacao&, TelaDupla&)> prepara, const char* campo, std::string valor) {
    // Builds a row without tipo, text, caption or focus, whose confere compares one column after
    // the step. The lambda keeps the field name as a pointer and the value as a copy, so the name
    // must be a literal or something that lives until Roda has finished. The field name is
    // streamed too, because the bare values in a failure wouldn't say which column is wrong.
    return Caso{nome, std::move(passo), std::move(sql), std::move(prepara), std::nullopt, "", "", {},
                [campo, valor](CabecalhoEmValidacao& c, TelaDupla&) { EXPECT_EQ(Campo(c, campo), valor) << campo; }};
}

// The save judges the table its number names by that table's own key, on
// the occurrence rows the price-table entry of the detail reads too.
TEST_F(ValidacaoCabecalhoDb, TheSaveRefusesExactlyTheTablesThePriceTableEntryRefuses) {
    // Loaded before Roda opens its first transaction, so these tables and their occurrences are
    // there for each case and survive the rollbacks between them.
    Executa(detalhepedido::kTabelasBloqueadas);
    std::vector<Caso> casos;
    for (const detalhepedido::CasoTabelaBloqueada& t : detalhepedido::CasosTabelaBloqueada()) {
        // Copied out for the confere lambda, and the preparation captures the whole t by value.
        // The list returned by CasosTabelaBloqueada lives just for this loop, while the lambdas
        // run later in Roda, so capturing by reference would leave them dangling.
        const double chave = t.chave;
        casos.push_back(Caso{
            t.nome,
            [](CabecalhoEmValidacao& c) {
                // The key has to be derived from NUMERO_TABELA before the block is judged. Without
                // this call the second step would look at the key already stored on order 501 and
                // not at the table the case names. If the derivation itself refuses, its outcome
                // is returned and the case fails on the message.
                const Outcome chave_da_tabela = v::ChaveTabelaPreco(c);
                if (!chave_da_tabela.goes_on()) return chave_da_tabela;
                return v::TabelaPrecoBloqueada(c);
            },
            "",
            [t](CabecalhoEmValidacao& c, TelaDupla&) {
                // With tables kept per company the same number may lead to a different table or to
                // none, so the setting belongs to the case just as much as the number does.
                c.configuracao.tabela_preco_descentralizada = t.descentralizada;
                Define(c, "NUMERO_TABELA", t.numero);
            },
            t.bloqueada ? std::optional(mtError) : std::nullopt,
            t.bloqueada ? "Não é possível realizar esta operação com uma Tabela Bloqueada!" : "",
            "",
            {},
            [chave](CabecalhoEmValidacao& c, TelaDupla&) {
                // Roda calls this for cases that go on, so the derived key is compared for the
                // tables that aren't blocked; for a blocked one the refusal itself is the
                // evidence.
                EXPECT_DOUBLE_EQ(c.pedido.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(), chave);
            }});
    }
    Roda(casos);
}

TEST_F(ValidacaoCabecalhoDb, EveryValidatedPostDerivesTheKeysBehindTheCodesOnScreen) {
    // Makes a preparation that sets the freight mode. The Variant parameter lets the same helper
    // cover the numbers and the header without a mode.
    const auto modalidade = [](const rtl::Variant& m) {
        return [m](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "CODIGO_MODALIDADE_FRETE", m); };
    };
    const auto define = [](const char* campo, const rtl::Variant& valor) {
        return [campo, valor](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, campo, valor); };
    };
    const auto equipe = [](CabecalhoEmValidacao& c, TelaDupla&) {
        c.configuracao.vFiltro_digitacao_pedido = "E";
        Define(c, "CODIGO_EQUIPE_VENDA", "101");
    };
    const std::string membro =
        "INSERT INTO zavro_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (1, 'DETALHE_GERENTE');"
        "INSERT INTO zavro_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) VALUES (1, 7)";
    // Each row plants a wrong or missing value and expects the step to replace it. Freight modes
    // 0, 3, 9 and none give "C", while 1, 2 and 4 give "F". A stored price table key 7 becomes 1,
    // because table number 1 leads there. Unknown codes end differently: price table 99 leaves the
    // key 0, unknown terms leave it null.
    std::vector<Caso> casos{
        Deriva("freight mode 0", v::TipoFrete, "", modalidade(0), "TIPO_FRETE", "C"),
        Deriva("freight mode 1", v::TipoFrete, "", modalidade(1), "TIPO_FRETE", "F"),
        Deriva("freight mode 2", v::TipoFrete, "", modalidade(2), "TIPO_FRETE", "F"),
        Deriva("freight mode 3", v::TipoFrete, "", modalidade(3), "TIPO_FRETE", "C"),
        Deriva("freight mode 4", v::TipoFrete, "", modalidade(4), "TIPO_FRETE", "F"),
        Deriva("freight mode 9", v::TipoFrete, "", modalidade(9), "TIPO_FRETE", "C"),
        Deriva("no freight mode", v::TipoFrete, "", modalidade(rtl::Variant::Null()), "TIPO_FRETE", "C"),
        Deriva("the customer's region fills a header without one", v::RegiaoDeVenda,
               "UPDATE zavro_fin.cliente SET sequencial_regiao_venda = 11", define("SEQUENCIAL_REGIAO_VENDA", 0),
               "SEQUENCIAL_REGIAO_VENDA", "11"),
        Deriva("no team outside the team filter", v::EquipeDeVenda, "", define("ID_EQUIPE_VENDA", 1),
               "ID_EQUIPE_VENDA", "<null>"),
        Deriva("the team's key", v::EquipeDeVenda, membro, equipe, "ID_EQUIPE_VENDA", "1"),
        Deriva("the team's name", v::EquipeDeVenda, membro, equipe, "DESCRICAO_EQUIPE_VENDA", "EQUIPE 101"),
        Deriva("the price table's key", v::ChaveTabelaPreco, "UPDATE zavro_ven.pedido SET sequencial_tabela_preco = 7",
               {}, "SEQUENCIAL_TABELA_PRECO", "1"),
        Deriva("a price table number that does not exist", v::ChaveTabelaPreco, "", define("NUMERO_TABELA", 99),
               "SEQUENCIAL_TABELA_PRECO", "0"),
        Deriva("a price table of another company when tables are per company", v::ChaveTabelaPreco,
               "UPDATE zavro_ven.tabela_preco SET codigo_empresa = 2",
               [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.tabela_preco_descentralizada = 1; },
               "SEQUENCIAL_TABELA_PRECO", "0"),
        Deriva("the terms' key", v::ChaveCondicaoPagamento, "", define("SEQUENCIAL_CONDICAO_PAGAMENTO", 5),
               "SEQUENCIAL_CONDICAO_PAGAMENTO", "1"),
        Deriva("terms that do not exist", v::ChaveCondicaoPagamento, "", define("CODIGO_CONDICAO_PAGAMENTO", 99),
               "SEQUENCIAL_CONDICAO_PAGAMENTO", "<null>"),
        // Terms whose code is not their key: the code finds them, the key does not.
        Deriva("terms found by their code", v::ChaveCondicaoPagamento,
               "UPDATE zavro_ven.condicao_pagamento SET codigo_condicao_pagamento = 11",
               define("CODIGO_CONDICAO_PAGAMENTO", 11), "SEQUENCIAL_CONDICAO_PAGAMENTO", "1"),
        Deriva("terms not found by their key", v::ChaveCondicaoPagamento,
               "UPDATE zavro_ven.condicao_pagamento SET codigo_condicao_pagamento = 11",
               define("CODIGO_CONDICAO_PAGAMENTO", 1), "SEQUENCIAL_CONDICAO_PAGAMENTO", "<null>"),
        Deriva("the region's sales sector", v::SetorDeVenda,
               "UPDATE zavro_fin.regiao_venda SET sequencial_setor_venda = 5 WHERE sequencial_regiao_venda = 10", {},
               "SEQUENCIAL_SETOR_VENDA", "5"),
        Deriva("a customer without sections has no section", v::SecaoComercial, "", define("ID_SECAO_COMERCIAL", 4),
               "ID_SECAO_COMERCIAL", "<null>"),
        Deriva("a customer's section stays", v::SecaoComercial,
               "INSERT INTO zavro_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial) VALUES (300, 4)",
               define("ID_SECAO_COMERCIAL", 4), "ID_SECAO_COMERCIAL", "4"),
        Deriva("a re-invoicing order's origin", v::OrigemRefaturamento, "",
               [](CabecalhoEmValidacao& c, TelaDupla&) { c.configuracao.origem = "BO"; }, "ORIGEM", "R"),
        Deriva("no delivery place chosen", v::LocalDeEntrega, "", define("SEQUENCIAL_LOCAL_ENTREGA", 3),
               "SEQUENCIAL_LOCAL_ENTREGA", "<null>"),
    };
    // Two agreement rows of the order's parties: the one without a customer
    // comes first in the descending order and gives the discount.
    const std::string acordos =
        "INSERT INTO zavro_ven.condicao_desconto (codigo_cliente, desconto_financeiro, desconto_financeiro_acrescido,"
        " desconto_instrucao, desconto_instrucao_acrescido) VALUES (300, 5, 1, 0, 0), (NULL, 0, 0, 3, 2)";
    // Setting the section to 0 is what makes the step look for an agreement. Both rows of acordos
    // fit the order; PostgreSQL puts nulls first in a descending order, so the row without a
    // customer wins and gives its instruction discount 3. The row of customer 300 would have given
    // 5.
    casos.push_back(Deriva("the agreement without a customer comes first", v::CondicaoDescontoDoAcordo, acordos,
                           [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_SECAO_COMERCIAL", 0); },
                           "CONDICAO_DESCONTO_VALOR", "3"));
    // Same rows and same trigger as the case before, now checking the surcharge: 2 from the
    // winning row, where the row of customer 300 holds a financial surcharge of 1. Value and
    // surcharge must come from one and the same row.
    casos.push_back(Deriva("and gives its instruction surcharge", v::CondicaoDescontoDoAcordo, acordos,
                           [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_SECAO_COMERCIAL", 0); },
                           "CONDICAO_DESCONTO_ACRESCER", "2"));
    // The agreements are there, but the header is left untouched, so the step doesn't look and the
    // stored 9 stays. Had it looked, the value would have become 3.
    casos.push_back(Deriva("an edit of other columns keeps the stored condition", v::CondicaoDescontoDoAcordo,
                           acordos + ";UPDATE zavro_ven.pedido SET condicao_desconto_valor = 9", {},
                           "CONDICAO_DESCONTO_VALOR", "9"));
    // The counterpart of the case above: the step does look, finds no agreement and clears the
    // stored 9, so a discount from an agreement that no longer exists doesn't stay on the order.
    casos.push_back(Deriva("no agreement clears the condition", v::CondicaoDescontoDoAcordo,
                           "UPDATE zavro_ven.pedido SET condicao_desconto_valor = 9",
                           [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "ID_SECAO_COMERCIAL", 0); },
                           "CONDICAO_DESCONTO_VALOR", "<null>"));
    Roda(casos);
}

TEST_F(ValidacaoCabecalhoDb, TheRegistrySituationAndTheEndOfADistributionFollowTheHeader) {
    // Prepares a registry check that gives a fixed answer. The service also verifies its
    // arguments, company 1 and customer 300, since swapping two doubles would compile without
    // complaint. The release button is disabled first so that a later enabled state can be traced
    // to the step.
    const auto sefaz = [](const std::string& resposta) {
        return [resposta](CabecalhoEmValidacao& c, TelaDupla& t) {
            t.sefaz = true;
            t.btnHabilitaPedido.SetEnabled(false);
            c.servicos.ConsultaSefazCliente = [resposta](double empresa, double cliente) {
                EXPECT_EQ(empresa, 1);
                EXPECT_EQ(cliente, 300);
                return resposta;
            };
            Define(c, "SEQUENCIAL_CATEGORIA_PEDIDO", 2);  // a changed category asks again
        };
    };
    // Checks the three places where the answer must show up together: the column, the label and
    // the release button. Of the answers H, B and N, the last one alone opens the button, since a
    // consultation that failed can be released by hand while a refusal by the registry can't.
    const auto situacao = [](const char* sintegra, const char* rotulo, bool libera) {
        return [=](CabecalhoEmValidacao& c, TelaDupla& t) {
            EXPECT_EQ(Campo(c, "SITUACAO_SINTEGRA"), sintegra);
            EXPECT_EQ(t.txtSituacaoConsultaSefaz.Caption(), rotulo);
            EXPECT_EQ(t.btnHabilitaPedido.Enabled(), libera);
        };
    };
    // Distribution row 1 hangs on item 1 of order 501, and row 2 on item 99, which isn't one of
    // its items. The second row is the control: a delete that forgot to filter by order would take
    // it along.
    const std::string distribuido =
        "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
        " VALUES (1, 501, 1);"
        "INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
        " VALUES (1, 1), (2, 99)";
    // Counts the whole table, not just this order's rows. After the distribution is turned off "1"
    // means that the foreign row survived; "2" after turning it on means that nothing was dropped.
    const auto linhas = [](const char* esperado) {
        return [esperado](CabecalhoEmValidacao& c, TelaDupla&) {
            EXPECT_EQ(Conta(c, "SELECT count(*) FROM zavro_ven.pedido_distribuicao_rede"), esperado);
        };
    };
    // In the fourth case the registry check is off for the category, and a stored N has to go back
    // to H; otherwise the order would keep a result from a check that no longer concerns it.
    Roda({
        {"enabled", v::SituacaoSintegra, "", sefaz("H"), std::nullopt, "", "", {}, situacao("H", "HABILITADO", false)},
        {"not enabled", v::SituacaoSintegra, "", sefaz("B"), std::nullopt, "", "", {},
         situacao("B", "NÃO HABILITADO - VENDA BLOQUEADA!", false)},
        {"not consulted: the release button opens", v::SituacaoSintegra, "", sefaz("N"), std::nullopt, "", "", {},
         situacao("N", "Não foi possível consultar...", true)},
        {"a category without the check", v::SituacaoSintegra, "UPDATE zavro_ven.pedido SET situacao_sintegra = 'N'",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "SEQUENCIAL_CATEGORIA_PEDIDO", 2); }, std::nullopt, "",
         "", {}, [](CabecalhoEmValidacao& c, TelaDupla&) { EXPECT_EQ(Campo(c, "SITUACAO_SINTEGRA"), "H"); }},
        {"distribution turned off drops the order's rows", v::FimDaDistribuicaoRede,
         distribuido + ";UPDATE zavro_ven.pedido SET distribuicao_rede = 1",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "DISTRIBUICAO_REDE", 0); }, std::nullopt, "", "", {},
         linhas("1")},
        {"distribution turned on drops nothing", v::FimDaDistribuicaoRede,
         distribuido + ";UPDATE zavro_ven.pedido SET distribuicao_rede = 0",
         [](CabecalhoEmValidacao& c, TelaDupla&) { Define(c, "DISTRIBUICAO_REDE", 1); }, std::nullopt, "", "", {},
         linhas("2")},
    });
}

// A company whose category filter is empty, or holds a mode no rule knows,
// cannot say which categories are allowed: the step names the setting and
// where to fix it, in Portuguese, and so does the error dialog of a save
// through the order detail (no conversion text reaches the clerk).
struct CasoFiltroCategoria {
    // Put into the UPDATE as it stands, without quotes, so that "NULL" is the SQL null and "7" a
    // number.
    const char* valor;
    const char* mensagem;
};
// Shared by the test of the bare step and the test of a save through the detail, so the text the
// step raises and the text the clerk reads are held to the same wording.
const std::vector<CasoFiltroCategoria> kFiltrosCategoriaInvalidos = {
    {"NULL", "Parâmetro \"Filtro Categoria Pedido\" da empresa 1 não informado! "
             "Informe-o no cadastro de Parâmetro Comercial."},
    {"7", "Parâmetro \"Filtro Categoria Pedido\" da empresa 1 com valor inválido (7)! "
          "Informe 0, 1, 2 ou 3 no cadastro de Parâmetro Comercial."},
};

TEST_F(ValidacaoCabecalhoDb, AMissingOrUnknownCategoryFilterNamesTheSettingToFix) {
    Entra();
    for (const CasoFiltroCategoria& caso : kFiltrosCategoriaInvalidos) {
        SCOPED_TRACE(caso.valor);
        // The filter isn't part of the configuration in Contexto; the step gets it from the
        // parameters when it runs. This change isn't inside a transaction of the loop, and the
        // second turn simply overwrites the first one's value.
        Executa(std::string("UPDATE zavro_ven.parametros SET filtro_categoria_pedido = ") + caso.valor);
        data::TQuery pedido;
        pedido.SQL.SetText(kCabecalho);
        pedido.SetCachedUpdates(true);
        pedido.Open();
        pedido.Edit();
        TelaDupla tela;
        CabecalhoEmValidacao c = Contexto(pedido);
        c.tela = tela.Detalhe();
        // This failure is raised as an exception and isn't returned as an Outcome, because a
        // broken setting says nothing about the order itself. Returning in any way reaches
        // ADD_FAILURE, and an exception of another type escapes the catch and fails the test as
        // well.
        try {
            v::CategoriaDoAgenteOuCliente(c);
            ADD_FAILURE() << "the step went on";
        } catch (const U_ZAVRO::EParametroInvalido& e) {
            EXPECT_EQ(e.Message(), caso.mensagem);
        }
    }
}

// ---------------------------------------------------------------- the whole chain

// The chain's run over a header, as a save runs it, with the detail's
// doubles and services that count what they are asked.
struct CadeiaInteira {
    // Contexto hands out pointers into this member and lambdas that capture this object, so a
    // CadeiaInteira must stay where it is and outlive the context made from it. In the tests it is
    // declared just before the context for that reason.
    TelaDupla tela;
    // Counters of how often the chain asked for the credit limit and the registry. They are
    // separate from the flags of the same names in TelaDupla, which hold answers.
    int credito = 0, sefaz = 0;
    // The registry's answer, H unless a test replaces it. It is looked up at the moment of the
    // call, so a test may assign another function after building the object.
    std::function<std::string(double, double)> consulta = [](double, double) { return std::string("H"); };

    CabecalhoEmValidacao Contexto(data::TDataSet& pedido) {
        CabecalhoEmValidacao c{.pedido = pedido,
                               .configuracao = {.vFiltro_digitacao_pedido = "R",
                                                .codigo_empresa = 1,
                                                .visualizar_pedidos = 1,
                                                .visualizar_regioes = 1,
                                                .origem = "CA",
                                                .usuario = detalhepedido::kGerente},
                               .tela = std::nullopt,
                               .servicos = {}};
        // Switches the registry check on for the order, so that a count of 0 means the step saw no
        // reason to ask and not that the check was off.
        tela.sefaz = true;
        c.tela = tela.Detalhe();
        // Replaces the callback that Detalhe has just installed, so it has to come after that
        // assignment. It counts the question and answers that the limit isn't passed, which lets
        // the chain continue.
        c.tela->UltrapassouLimiteCredito = [this](double, bool) {
            ++credito;
            return false;
        };
        c.servicos.CategoriaPedidoAtiva = [](double) { return true; };
        c.servicos.ConsultaSefazCliente = [this](double empresa, double cliente) {
            ++sefaz;
            return consulta(empresa, cliente);
        };
        // The real reservation is used here, not an empty double, and it writes through the
        // header's own database. Its row is therefore part of the transaction around the save,
        // which the rollback test relies on. The dataset is captured by reference and must outlive
        // the context.
        c.servicos.geraRegistroNumeroReservado = [&pedido] {
            pedidos::geraRegistroNumeroReservado(pedido.Database(), pedidos::NumeroReservadoDoPedido(pedido));
        };
        return c;
    }
};

// Header 501 as the list shows it, or a new order 502 with the same values
// (inserted, as "Novo" starts one).
void AbreCabecalho(data::TQuery& pedido, bool novo) {
    pedido.SQL.SetText(kCabecalho);
    pedido.SetCachedUpdates(true);
    pedido.Open();
    if (!novo) {
        pedido.Edit();
        return;
    }
    // The values are taken out before Insert, because Insert moves the dataset to a new blank
    // record and the fields would no longer show order 501.
    std::vector<rtl::Variant> valores;
    for (int i = 0; i < pedido.FieldCount(); ++i) valores.push_back(pedido.Fields(i).Value());
    pedido.Insert();
    for (int i = 0; i < pedido.FieldCount(); ++i) pedido.Fields(i).Value(valores[i]);
    // Has to follow the copy, which has just put 501 into both columns. Without it the new order
    // would carry the key and the number of the existing one.
    pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(502);
    pedido.FieldByName("NUMERO_PEDIDO").AsFloat(502);
}

// A new order runs the steps only an insert runs: the credit limit of its
// total, the registry check and the commercial agreement's discount; an
// edit that changes none of their columns runs none of them. Both go through
// the whole chain.
TEST_F(ValidacaoCabecalhoDb, ANewOrderGoesThroughTheWholeChainWithTheStepsOfAnInsert) {
    // Local to this test and hides the table row type of the same name: here a row holds the
    // expected counts and the discount, not a step to run.
    struct Caso {
        bool novo;
        int credito, sefaz;
        const char* condicao;
    };
    // The agreement names no customer and gives an instruction discount of 3. It is there for the
    // insert and the edit alike, so the "<null>" expected of the edit shows that the step wasn't
    // applied, not that there was nothing to find.
    Executa("UPDATE zavro_ven.pedido SET codigo_condicao_pagamento = 1 WHERE sequencial_pedido = 501;"
            "INSERT INTO zavro_ven.condicao_desconto (desconto_financeiro, desconto_financeiro_acrescido, "
            "desconto_instrucao, desconto_instrucao_acrescido) VALUES (0, 0, 3, 2)");
    Entra();
    for (const Caso& caso : {Caso{true, 1, 1, "3"}, Caso{false, 0, 0, "<null>"}}) {
        SCOPED_TRACE(caso.novo ? "insert" : "edit");
        data::TransactionScope t(lista_banco());
        // Built without a database, so it uses the default one, the same that the scope above has
        // opened its transaction on.
        data::TQuery pedido;
        AbreCabecalho(pedido, caso.novo);
        CadeiaInteira cadeia;
        CabecalhoEmValidacao c = cadeia.Contexto(pedido);
        // The chain reports a refusal by throwing, so passing through all steps shows as no
        // exception. The ASSERT ends the test here, since the counts below would mean little after
        // a chain that broke off halfway.
        ASSERT_NO_THROW(pedidos::ValidacaoCabecalhoPedido().Run(c));
        EXPECT_EQ(cadeia.credito, caso.credito);
        EXPECT_EQ(cadeia.sefaz, caso.sefaz);
        EXPECT_EQ(Campo(c, "CONDICAO_DESCONTO_VALOR"), caso.condicao);
        // Expected of both rows but for different reasons: the insert gets the H from the double's
        // answer, while the edit, for which the registry was asked 0 times, has it without any
        // consultation.
        EXPECT_EQ(Campo(c, "SITUACAO_SINTEGRA"), "H");
    }
}

// Of two failing steps the earlier one in the chain refuses, with its own
// message: the rest of the chain is not run.
TEST_F(ValidacaoCabecalhoDb, AHeaderFailingTwoStepsShowsTheEarlierStepsMessage) {
    // Pairs two faults that don't depend on each other, each of which is enough for a refusal.
    // Which message comes out then depends on nothing but the order of the steps, so moving a step
    // in the chain shows up here.
    struct Caso {
        const char* nome;
        const char* bloqueio;  // what makes the earlier step refuse
        const char* outro;     // and the later one
        forms::TMsgDlgType tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"blocked (10) and inactive (40) customer",
         "INSERT INTO zavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) "
         "VALUES (1, 300, '2026-03-01', 'B')",
         "UPDATE zavro_ven.entidade SET ativa = 0 WHERE id_entidade = 91", mtError,
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"customer of another representative (11) and freight charged in mode 1 (42)",
         "DELETE FROM zavro_fin.cliente_representante",
         "UPDATE zavro_ven.pedido SET cobrar_frete_venda = 1, codigo_modalidade_frete = 1", mtError,
         "Esse Cliente não é deste Representante!"},
    };
    Executa("UPDATE zavro_ven.pedido SET codigo_condicao_pagamento = 1 WHERE sequencial_pedido = 501");
    Entra();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        data::TransactionScope t(lista_banco());
        // Both faults are written before the header is opened. The second row needs this, because
        // its freight columns are on the order itself and must be in the header when the chain
        // reads it.
        for (const char* comando : {caso.bloqueio, caso.outro}) {
            data::TQuery q;
            q.SQL.SetText(comando);
            q.ExecSQL();
        }
        data::TQuery pedido;
        AbreCabecalho(pedido, false);
        CadeiaInteira cadeia;
        CabecalhoEmValidacao c = cadeia.Contexto(pedido);
        // Unlike a single step, whose Outcome Roda inspects, the chain shows the message itself
        // and then throws ERefused. The answer must be queued before Run, which doesn't return
        // until the dialog is closed.
        ScriptedUser user;
        user.AnswerDialog(forms::mrOk, caso.mensagem);
        EXPECT_THROW(pedidos::ValidacaoCabecalhoPedido().Run(c), forms::rules::ERefused);
        // Exactly one dialog: had the chain gone on after the first refusal, the later step's
        // message would make it two.
        ASSERT_EQ(user.Dialogs().size(), 1u);
        EXPECT_EQ(user.Dialogs().front().kind, caso.tipo);
        EXPECT_EQ(user.Dialogs().front().text, caso.mensagem);
    }
}

// A save refused after the reserved invoice number (step 7) and the registry
// check (step 33) wrote their rows leaves none of them: they are statements
// of the save's transaction.
TEST_F(ValidacaoCabecalhoDb, ARefusalAfterTheReservedNumberAndTheRegistryCheckLeavesNothing) {
    Executa("UPDATE zavro_ven.pedido SET codigo_condicao_pagamento = 1 WHERE sequencial_pedido = 501;"
            "UPDATE zavro_fin.cliente SET cgc = '11111111000191', tipo_pessoa = 'J' WHERE codigo_cliente = 300;"
            "UPDATE zavro_ven.entidade SET ativa = 0 WHERE id_entidade = 91");
    const std::string mensagem =
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
    Entra();
    data::TDatabase& banco = lista_banco();
    // Joins the row counts of the three tables as "reservations/occurrences/blocks", so one
    // comparison covers them all. It runs on the save's database, so called from within the save
    // it sees rows that aren't committed yet.
    const auto gravado = [&banco] {
        data::TQuery q(banco);
        q.SQL.SetText("SELECT (SELECT count(*) FROM zavro_mat.inutilizacao_nfe) || '/' || "
                      "(SELECT count(*) FROM zavro_fin.ocorrencia_cliente) || '/' || "
                      "(SELECT count(*) FROM zavro_fin.historico_bloqueio_cliente) AS N");
        q.Open();
        return q.FieldByName("N").AsString();
    };
    aprovacoes::testing::ConsultaCadastroDupla registro;
    // The registry double answers with situation 0. The real ConsultaSefazCliente takes this as a
    // reason to write an occurrence and a block, which are the second and third 1 in the "1/1/1"
    // expected below.
    registro.padrao = {1, "<retConsCad><cSit>0</cSit></retConsCad>"};
    data::TQuery pedido;
    AbreCabecalho(pedido, true);
    pedido.FieldByName("NUMERO_RESERVADO_NOTA").AsFloat(123);
    pedido.FieldByName("SERIE_RESERVADO_NOTA").AsString("1");
    CadeiaInteira cadeia;
    cadeia.tela.pnlNumeroReservado.SetVisible(true);
    // Filled from inside the registry callback, since that is the one moment when the rows can be
    // seen: after GravaRegistro has returned they are rolled back. It also shows that the rows
    // were really written, without which "0/0/0" at the end would prove nothing.
    std::string depois_do_registro;
    cadeia.consulta = [&](double empresa, double cliente) {
        const std::string situacao = pedidos::ConsultaSefazCliente(banco, registro, empresa, cliente);
        depois_do_registro = gravado();
        return situacao;
    };
    CabecalhoEmValidacao c = cadeia.Contexto(pedido);
    // Hooks the chain to the post as a save does, so it runs within the transaction that
    // GravaRegistro opens. The hook holds a reference to c, which must exist until the save is
    // over.
    pedido.BeforePost = [&c](data::TDataSet&) { pedidos::ValidacaoCabecalhoPedido().Run(c); };
    ScriptedUser user;
    user.AnswerDialog(forms::mrOk, mensagem);
    // The test opens no TransactionScope of its own. The undoing seen below is thus the work of
    // the save, not of a scope in the test.
    EXPECT_THROW(formularios::GravaRegistro(pedido, {}), forms::rules::ERefused);
    EXPECT_EQ(depois_do_registro, "1/1/1") << "the reservation, the occurrence and the block, inside the save";
    ASSERT_FALSE(user.Dialogs().empty());
    // Looks at the last dialog and doesn't count them, so messages from the steps before the
    // refusal are tolerated as long as the inactive customer ends the save.
    EXPECT_EQ(user.Dialogs().back().text, mensagem);
    // The same count as before, now outside the save: reservation, occurrence and block have all
    // gone with its transaction. The next line adds that order 502 wasn't stored either, leaving
    // 501 as the one order.
    EXPECT_EQ(gravado(), "0/0/0");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido"), "1");
}

// ---------------------------------------------------------------- a save through the order detail

TEST_F(DetalhePedidoDb, SavingThroughTheDetailStoresAValidHeaderWithItsDerivedColumns) {
    // Stale columns on record: the save derives them again.
    Executa("UPDATE zavro_ven.pedido SET codigo_condicao_pagamento = 1, codigo_modalidade_frete = 2, tipo_frete = 'C',"
            " id_secao_comercial = 4"
            " WHERE sequencial_pedido = 501;"
            "UPDATE zavro_fin.regiao_venda SET sequencial_setor_venda = 5 WHERE sequencial_regiao_venda = 10");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->FieldByName("OBS_CONT").AsString("VALIDADO");
        // Queued before the click, because the question comes up while the click is being handled.
        // Answering no leaves the order open, and the post counts all the same.
        user.AnswerDialog(forms::mrNo, "Fechar o pedido?");
        user.Click(*f.B_Grava);
        EXPECT_EQ(f.MainTable->State(), data::DataSetState::Browse) << "posted";
        EXPECT_EQ(f.MainTable->FieldByName("SEQUENCIAL_SETOR_VENDA").AsString(), "5") << "shown, never stored";
        // Back into edit without changing anything, then out again. The last argument of
        // SaiSemGravar is false here, where nothing is pending, and true in the tests of refused
        // saves, where the rejected values are still in the header.
        f.MainTable->Edit();
        SaiSemGravar(user, f, false);
    });
    // The stale values must have been replaced: freight mode 2 turns the stored "C" into "F", and
    // section 4 is cleared because the customer has no sections. concat_ws skips nulls, so the
    // section goes through coalesce; otherwise its place would vanish from the text and the
    // columns after it would shift.
    EXPECT_EQ(Valor("SELECT concat_ws('|', obs_cont, sequencial_tabela_preco, sequencial_condicao_pagamento,"
                    " tipo_frete, coalesce(id_secao_comercial::text, '-'), situacao_sintegra)"
                    " FROM zavro_ven.pedido WHERE sequencial_pedido = 501"),
              "VALIDADO|1|1|F|-|H");
}

TEST_F(DetalhePedidoDb, ARefusedHeaderIsNotStoredAndWhatTheValidationWroteIsUndone) {
    // The order stops being distributed (its rows would go) but its
    // customer was made inactive: the last steps refuse the save.
    Executa("UPDATE zavro_ven.pedido SET distribuicao_rede = 1, codigo_condicao_pagamento = 1"
            " WHERE sequencial_pedido = 501;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
            " VALUES (1, 501, 1);"
            "INSERT INTO zavro_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
            " VALUES (1, 1);"
            "UPDATE zavro_ven.entidade SET ativa = 0 WHERE id_entidade = 91");
    const std::string mensagem =
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        f.MainTable->FieldByName("OBS_CONT").AsString("RECUSADO");
        // Turning the distribution off makes an earlier step delete the order's distribution row.
        // The inactive customer then refuses the save, so there is real work to undo, and the
        // count at the end has to be 1 again.
        f.MainTable->FieldByName("DISTRIBUICAO_REDE").AsFloat(0);
        user.AnswerDialog(forms::mrOk, mensagem);
        user.Click(*f.B_Grava);
        EXPECT_EQ(user.LastDialog().kind, forms::mtError);
        EXPECT_EQ(user.LastDialog().text, mensagem);
        // After the refusal the dataset must be in edit with what the clerk typed, so that he can
        // correct the header and save again without entering it anew. The database is checked
        // separately below, where the remark is still null and reads as "-".
        EXPECT_EQ(f.MainTable->State(), data::DataSetState::Edit) << "back in edit, values kept";
        EXPECT_EQ(f.MainTable->FieldByName("OBS_CONT").AsString(), "RECUSADO");
        SaiSemGravar(user, f, true);
    });
    EXPECT_EQ(Valor("SELECT coalesce(obs_cont, '-') FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "-");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido_distribuicao_rede"), "1")
        << "the distribution rows the validation dropped come back with the rollback";
}

TEST_F(DetalhePedidoDb, ASaveWithAMissingCategoryFilterTellsTheClerkWhichSettingToFill) {
    Executa("UPDATE zavro_ven.pedido SET codigo_condicao_pagamento = 1 WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    for (const CasoFiltroCategoria& caso : kFiltrosCategoriaInvalidos) {
        SCOPED_TRACE(caso.valor);
        // Set anew before each opening of the detail. The detail is closed without saving at the
        // end of each turn, so the second turn starts again from the stored order.
        Executa(std::string("UPDATE zavro_ven.parametros SET filtro_categoria_pedido = ") + caso.valor);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            f.MainTable->FieldByName("OBS_CONT").AsString("RECUSADO");
            user.AnswerDialog(forms::mrNo, "Fechar o pedido?");
            // The setting's error is an exception and not a refusal of the chain, yet the clerk
            // must see it the same way: an error dialog with the Portuguese text that names the
            // setting, and a header that stays open for editing.
            user.AnswerDialog(forms::mrOk, caso.mensagem);
            user.Click(*f.B_Grava);
            EXPECT_EQ(user.LastDialog().kind, forms::mtError);
            EXPECT_EQ(user.LastDialog().text, caso.mensagem);
            EXPECT_EQ(f.MainTable->State(), data::DataSetState::Edit) << "back in edit, values kept";
            SaiSemGravar(user, f, true);
        });
        // Checked inside the loop, so a remark stored by one of the two settings is reported under
        // that setting's trace.
        EXPECT_EQ(Valor("SELECT coalesce(obs_cont, '-') FROM zavro_ven.pedido WHERE sequencial_pedido = 501"), "-");
    }
}

}  // namespace
