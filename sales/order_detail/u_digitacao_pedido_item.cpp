/*
 * Runs the editor for one order item: it sets up price table, locks and panels, then checks, saves
 * and leaves. The item row belongs to the order detail's query and the header to the order list,
 * so both forms must exist before this one. FormShow rebuilds the whole state on each showing and
 * again after B_NovoClick saves; its later steps override locks set by earlier ones, so their
 * order matters. Product search and check both depend on the price table chosen in
 * PreparaTabelaPreco. Closing hands focus back to the detail and rereads its items.
 */
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tecla_enter.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/exportacao_item.hpp"
#include "sales/order_detail/regras_produto_item.hpp"
#include "sales/order_detail/sql_digitacao_pedido_item.hpp"
#include "sales/order_detail/sql_preco_item.hpp"
#include "sales/order_detail/tela_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

namespace sql = sql_digitacao_pedido_item;
using campos_item::Numero;
using campos_item::NumeroDe;
using campos_item::Texto;

// The owner is preferred, then the global detail form. The constructor keeps the address of the
// result, so the detail has to outlive the editor; with neither at hand, construction stops here.
TF_DigitacaoPedidoDetalhe& DetalheDoItem(forms::TComponent* owner) {
    if (auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(owner)) return *detalhe;
    if (F_DigitacaoPedidoDetalhe != nullptr) return *F_DigitacaoPedidoDetalhe;
    throw rtl::Exception("O item do pedido precisa do detalhe do pedido.");
}

// Null counts as not editing, so callers need no test of their own.
bool Editando(const data::TDataSet* d) { return d != nullptr && data::IsEditing(d->State()); }

// Null pointers in the list are skipped, here and in Mostra.
void Habilita(std::initializer_list<forms::TControl*> controles, bool habilita) {
    for (forms::TControl* c : controles)
        if (c != nullptr) c->SetEnabled(habilita);
}

void Mostra(std::initializer_list<forms::TControl*> controles, bool mostra) {
    for (forms::TControl* c : controles)
        if (c != nullptr) c->SetVisible(mostra);
}

// A control that is disabled or hidden is left alone, so callers may ask for focus without
// checking the locks first.
void Foca(forms::TControl* c) {
    if (c != nullptr && c->CanFocus()) c->SetFocus();
}

}  // namespace

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(forms::TComponent* owner)
    : formularios::TF_DetailGrid5(owner), detalhe_(&DetalheDoItem(owner)) {
    Q_TabelaPreco.Name = "Q_TabelaPreco";
    DS_TabelaPreco.SetDataSet(&Q_TabelaPreco);
    Q_Disponibilidade.Name = "Q_Disponibilidade";
    Q_Disponibilidade.SQL.SetText(sql_preco_item::Q_Disponibilidade());
    Q_Estoque_venda.Name = "Q_Estoque_venda";
    Q_Estoque_venda.SQL.SetText(sql_preco_item::Q_Estoque_venda());
    Q_Comissao.Name = "Q_Comissao";
    Q_Comissao.SQL.SetText(sql_preco_item::Q_Comissao());
    Q_Parametro_Funcionario.Name = "Q_Parametro_Funcionario";
    Q_Parametro_Funcionario.SQL.SetText(sql::ParametroFuncionario());
    Q_Verifica.Name = "Q_Verifica";
    Q_Linha.Name = "Q_Linha";
    Q_Linha.SQL.SetText(sql::Q_Linha());
    Q_CodigoProdutoClienteAnterior.Name = "Q_CodigoProdutoClienteAnterior";
    Q_CodigoProdutoClienteAnterior.SQL.SetText(sql::Q_CodigoProdutoClienteAnterior());
    PreparaCriteriosItem();

    // The declared screen refers to data sources by name, and this list ties those names to the
    // objects. The control pointers used below are filled here, so nothing before this call may
    // touch a control.
    formularios::MontaTela(*this, DeclaracaoDigitacaoPedidoItem(), MetodosDigitacaoPedidoItem(),
                           {{"DSQ_Item_Pedido", &Detalhe().DSQ_Item_Pedido},
                            {"DS_TabelaPreco", &DS_TabelaPreco},
                            {"DS_CriterioExpedicao", &DS_CriterioExpedicao},
                            {"DS_ItemPedidoExportacao", &DS_ItemPedidoExportacao},
                            {"DS_ReservaPallet", &DS_ReservaPallet},
                            {"DS_ReservaCaixa", &DS_ReservaCaixa}});
    cmbTabelaPreco->SetListSource(&DS_TabelaPreco);
    MontaGradeExportacao();
    cmbTabelaPreco->OnCloseUp = [this](forms::TObject* s) { cmbTabelaPrecoCloseUp(s); };
    // The stock boxes show what their queries read, and nothing once closed.
    Q_Estoque_venda.AfterOpen = [this](data::TDataSet& d) { Q_Estoque_vendaAfterOpen(d); };
    // Closing the query is thus enough to blank the labels; FormShow uses this for a new item.
    Q_Estoque_venda.AfterClose = [this](data::TDataSet&) {
        for (forms::TLabel* l : {lbEstoqueCaixa, lbEstoquePeso, lbEstoqueUnidade}) l->SetCaption("");
    };
    Q_Disponibilidade.AfterOpen = [this](data::TDataSet& d) { Q_DisponibilidadeAfterOpen(d); };
    Q_Disponibilidade.AfterClose = [this](data::TDataSet&) {
        for (forms::TLabel* l : {lbDisponivel, lbDisponivelPeso, lbDisponivelUnidade}) l->SetCaption("");
    };
    LigaCriteriosItem();

    // The product code: the table check and the description are the lookup
    // field's; the exit and the search button stay the editor's, which run
    // the check first and then the rest of the product's entry.
    const forms::TNotifyEvent saida = std::exchange(Codigo_Produto->OnExit, nullptr);
    const forms::TKeyEvent teclas = std::exchange(Codigo_Produto->OnKeyDown, nullptr);
    const forms::TNotifyEvent clique = std::exchange(B_Produto->OnClick, nullptr);
    Produto.Attach(
        {.name = "Produto",
         .code = Codigo_Produto,
         .button = B_Produto,
         .dialog = formularios::PesquisaGlobal5(),
         .search =
             [this] {
                 // Read when the search runs, not when the form is built, so the filter follows
                 // the header as it is at that moment.
                 const data::TDataSet& cabecalho = Cabecalho();
                 const sql::FiltroProduto filtro{.condicao_pagamento = Texto(cabecalho, "TIPO_PRECO") == "CO",
                                                 .nota_devolucao = Numero(cabecalho, "NOTA_DEVOLUCAO") > 0};
                 forms::BoundSql consulta{sql::PesquisaProdutos(filtro),
                                          {{"CODIGO_REPRESENTANTE", campos_item::Valor(cabecalho, "CODIGO_REPRESENTANTE")},
                                           {"SEQUENCIAL_TABELA_PRECO", vSequencialTabelaPreco}}};
                 // The filter shapes the SQL text, and the same flags decide which parameters are
                 // added. Text and parameters have to be changed together.
                 if (filtro.condicao_pagamento)
                     consulta.params.emplace_back("SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                  campos_item::Valor(cabecalho, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
                 if (filtro.nota_devolucao)
                     consulta.params.emplace_back("NOTA_DEVOLUCAO", campos_item::Valor(cabecalho, "NOTA_DEVOLUCAO"));
                 return forms::LookupSearch{std::move(consulta), 2, 1, 3, true, {}};
             },
         .describe =
             [this](const std::string& codigo) {
                 const data::TDataSet& cabecalho = Cabecalho();
                 // Built from the same header fields as the search above, so a product offered
                 // there is judged by the same conditions here.
                 const sql::FiltroProduto filtro{.condicao_pagamento = Texto(cabecalho, "TIPO_PRECO") == "CO",
                                                 .nota_devolucao = Numero(cabecalho, "NOTA_DEVOLUCAO") > 0};
                 forms::BoundSql consulta{sql::ProdutoNaTabela(filtro),
                                          {{"CODIGO_PRODUTO", codigo}, {"SEQUENCIAL_TABELA_PRECO", vSequencialTabelaPreco}}};
                 if (filtro.condicao_pagamento)
                     consulta.params.emplace_back("SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                  campos_item::Valor(cabecalho, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
                 if (filtro.nota_devolucao)
                     consulta.params.emplace_back("NOTA_DEVOLUCAO", campos_item::Valor(cabecalho, "NOTA_DEVOLUCAO"));
                 return consulta;
             },
         .description_field = "NOME",
         .not_found =
             [this](const std::string&) {
                 data::TDataSet* item = MainTable;
                 return forms::rules::Warning("Este produto não pertence à tabela de preço selecionada ! ")
                     .Then([item] {
                         // The step runs after the warning, when the item may have left edit mode;
                         // its fields can be cleared only while it is being edited.
                         if (!Editando(item)) return;
                         item->FieldByName("CODIGO_PRODUTO").Clear();
                         item->FieldByName("NOME").Clear();
                     })
                     .Focus(Codigo_Produto);
             }});
    Codigo_Produto->OnExit = saida;
    Codigo_Produto->OnKeyDown = teclas;
    B_Produto->OnClick = clique;

    FirstTabField = Codigo_Produto;
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    // The queries close as members go; the boxes' labels are already gone.
    Q_Estoque_venda.AfterClose = nullptr;
    Q_Disponibilidade.AfterClose = nullptr;
    // Another instance may have taken over the global, so it is cleared only if it is still this
    // one.
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
}

TF_DigitacaoPedido& TF_DigitacaoPedidoDetalheProduto::Lista() const { return Detalhe().Lista(); }

// Looked up through the detail on each call, so callers see the header's current record and not a
// copy.
data::TDataSet& TF_DigitacaoPedidoDetalheProduto::Cabecalho() const { return Lista().MainTable; }

// ---------------------------------------------------------------- form events

void TF_DigitacaoPedidoDetalheProduto::FormCreate(forms::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // The dialog created here is released in FormDestroy; the two calls form a pair.
    CriaDialogoExportacao(*this);
    PnlItemPedidoCampanhaFIFO->SetVisible(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormDestroy(forms::TObject*) { LiberaDialogoExportacao(*this); }

// Settles vSequencialTabelaPreco, which the product lookup and the price permission read. Without
// the multi-table setting it is simply the header's table; with it, the user picks from a list,
// and the header's table is the fallback.
void TF_DigitacaoPedidoDetalheProduto::PreparaTabelaPreco() {
    const data::TDataSet& cabecalho = Cabecalho();
    data::TDataSet& item = *MainTable;
    vMultiTabelaAppPedido = NumeroDe(U_ZAVRO::LeConfiguracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
    if (!vMultiTabelaAppPedido) {
        vSequencialTabelaPreco = Numero(cabecalho, "SEQUENCIAL_TABELA_PRECO");
        return;
    }
    const bool variacao = Numero(cabecalho, "VARIACAO_UNIDADE_VENDIDA") == 1;
    // The detail supplies the inner query and this one narrows it to tables with the header's unit
    // variation. The second condition and its parameter are both added only when that variation is
    // 1.
    std::string texto = "SELECT TMP.* FROM (" + Detalhe().alimentaSqlTabelaPreco("P") +
                        ") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA";
    if (variacao) texto += " AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA";
    Q_TabelaPreco.Close();
    Q_TabelaPreco.SQL.SetText(texto);
    Q_TabelaPreco.ParamByName("VARIACAO_UNIDADE_VENDIDA").Value(campos_item::Valor(cabecalho, "VARIACAO_UNIDADE_VENDIDA"));
    if (variacao)
        Q_TabelaPreco.ParamByName("TIPO_QTDE_NEGOCIADA").Value(campos_item::Valor(cabecalho, "TIPO_QTDE_NEGOCIADA"));
    Q_TabelaPreco.Open();
    // A new item starts with the header's table and may change it. An existing item keeps the
    // table it was saved with, so the list is locked and only positioned.
    if (item.State() == data::DataSetState::Insert) {
        cmbTabelaPreco->SetEnabled(true);
        Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", campos_item::Valor(cabecalho, "SEQUENCIAL_TABELA_PRECO"));
        cmbTabelaPreco->SetKeyValue(campos_item::Valor(cabecalho, "SEQUENCIAL_TABELA_PRECO"));
        if (!Q_TabelaPreco.IsEmpty())
            item.FieldByName("SEQUENCIAL_TABELA_PRECO").Value(Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
    } else {
        cmbTabelaPreco->SetEnabled(false);
        Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", campos_item::Valor(item, "SEQUENCIAL_TABELA_PRECO"));
    }
    // An empty list or a null key falls back to the header's table.
    vSequencialTabelaPreco = !Q_TabelaPreco.IsEmpty() && !Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull()
                                 ? Numero(Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO")
                                 : Numero(cabecalho, "SEQUENCIAL_TABELA_PRECO");
}

// Closed or derived orders lock the item; a re-invoicing order locks all
// but its quantity (unless the quantity itself is locked).
void TF_DigitacaoPedidoDetalheProduto::TravaPorSituacaoPedido() {
    const data::TDataSet& cabecalho = Cabecalho();
    const data::TDataSet& item = *MainTable;
    const bool simplificado = Lista().ProcessoSimplificadoExpedicaoManual;
    // This case is tested first and returns, so a closed order stays fully locked even if it is
    // also a re-invoicing one.
    if (Numero(cabecalho, "FECHADO") == 1 || !campos_item::Nulo(cabecalho, "SEQUENCIAL_PEDIDO_ORIGEM")) {
        Habilita({Codigo_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2, B_Produto, DBEdit2, DBEdit3}, false);
        pnlRefaturamento->SetVisible(false);
        Panel5expindireta->SetEnabled(false);
        return;
    }
    data::TQuery refaturamento;
    refaturamento.SQL.SetText(sql::PedidoRefaturamento());
    refaturamento.ParamByName("SEQUENCIAL_PEDIDO").Value(campos_item::Valor(cabecalho, "SEQUENCIAL_PEDIDO"));
    refaturamento.Open();
    // An order list opened with origem "BO" is locked the same way, even when the query finds
    // nothing.
    if (!refaturamento.IsEmpty() || Lista().origem == "BO") {
        Habilita({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2}, false);
        // The extra panel is for items measured by weight. For these, edtQtdeExpedido follows the
        // same lock as the quantity.
        const bool peso = Texto(item, "TIPO_UNIDADE_MEDIDA") == "P";
        pnlRefaturamento->SetVisible(peso);
        const bool livre = Numero(item, "TRAVA_QTDE_ITEM_REFATURADO") != 1;
        DBEdit2->SetEnabled(livre);
        if (peso) edtQtdeExpedido->SetEnabled(livre);
        return;
    }
    // The form is shown again for other items, so locks from an earlier showing have to be lifted
    // explicitly.
    Habilita({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2, Panel5expindireta}, true);
    AdrockDBRadioGroup2->SetEnabled(!simplificado);
    pnlRefaturamento->SetVisible(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormShow(forms::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    data::TDataSet& item = *MainTable;
    const data::TDataSet& cabecalho = Cabecalho();
    // Insert and edit are told apart once, at the start. A row that is merely being browsed is
    // neither, so it gets no writes below.
    const bool novo = item.State() == data::DataSetState::Insert;
    const bool alterando = item.State() == data::DataSetState::Edit;
    const bool simplificado = Lista().ProcessoSimplificadoExpedicaoManual;

    // Has to precede TabelaPermiteAlterarPreco, which is asked about the table chosen here.
    PreparaTabelaPreco();
    {
        data::TQuery almoxarifado;
        almoxarifado.SQL.SetText(sql::AlmoxarifadoPadrao());
        almoxarifado.ParamByName("CODIGO_EMPRESA").Value(campos_item::Valor(cabecalho, "CODIGO_EMPRESA"));
        almoxarifado.Open();
        // 0 stands for a company without a default warehouse row.
        Codigo_Almoxarifado = almoxarifado.IsEmpty() ? 0 : Numero(almoxarifado, "ALMOXARIFADO_PADRAO");
    }
    Old_produto = Texto(item, "CODIGO_PRODUTO");
    ModoEmbarqueTravado = false;
    if (!novo) AbreDisponibilidade();
    sequencial_produto = Numero(item, "SEQUENCIAL_PRODUTO");
    // The detail form keeps its own copy of the product the item had on opening, so both are set
    // together.
    Detalhe().old_sequencial_produto = sequencial_produto;
    PageControl1->SetActivePage(TabSheet1);
    AlteraPreco = TabelaPermiteAlterarPreco(vSequencialTabelaPreco);
    if (Codigo_Produto->Enabled()) Foca(Codigo_Produto);
    if (alterando) {
        // Longer unit codes are turned into the one-letter ones that the rest of the form tests:
        // "UN" becomes "U" and "KG" becomes "P". This must come before TravaPorSituacaoPedido,
        // which looks for "P", and before vUnidadeMedida is set, where an item left as "UN" would
        // end up as "KG".
        const std::string tipo = Texto(item, "TIPO_UNIDADE_MEDIDA");
        if (tipo == "UN") item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
        if (tipo == "KG") item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
    }
    AtualizaMedia();
    TravaPorSituacaoPedido();
    if (alterando) Quantidade = Numero(item, "QUANTIDADE");

    DBEdit1->SetVisible(false);
    lblComissao->SetVisible(false);
    Q_Parametro_Funcionario.Close();
    // The commission, validation and criteria displays depend on the current user, so the
    // parameters are read again on each showing.
    Q_Parametro_Funcionario.ParamByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
    Q_Parametro_Funcionario.Open();
    if (alterando) MostraComissaoItem();
    pnlDesativarValidacaoOrdemVenda->SetVisible(Numero(Q_Parametro_Funcionario, "PERMITE_DESATIVAR_VALIDACAO") == 1);
    TabSheet2->TabVisible = Numero(Q_Parametro_Funcionario, "VISUALIZA_CRITERIO_EXPEDICAO") == 1;
    TabSheet1->TabVisible = true;
    AbreCriteriosExpedicao();
    situacao_alteracao = 0;
    vVisualizaCriterioFat = static_cast<int>(NumeroDe(U_ZAVRO::BuscaCampo(
        "ZAVRO_VEN.PARAMETROS", "HABILITA_CRITERIO_FATURAMENTO", "CODIGO_EMPRESA", campos_item::Valor(cabecalho, "CODIGO_EMPRESA"))));
    TabSheet3->TabVisible = vVisualizaCriterioFat == 1;

    lb_descricao_preco->SetCaption("");
    // The condition covers the whole "or": a new item gives "UN", an existing one with "U" gives
    // "UN", and one with "P" gives "KG".
    vUnidadeMedida = novo || Texto(item, "TIPO_UNIDADE_MEDIDA") == "U" ? "UN" : "KG";
    // An existing item with a shipping mode other than "L" shows neither stock box. In the other
    // cases exactly one is shown, chosen by the detail's quota setting.
    if (!novo && Texto(item, "MODO_EMBARQUE") != "L") {
        Mostra({gbEstoqueVirtual, gbEstoqueDisponibilidade}, false);
    } else {
        gbEstoqueDisponibilidade->SetVisible(Detalhe().vValidarCotaEstoqueComercial);
        gbEstoqueVirtual->SetVisible(!Detalhe().vValidarCotaEstoqueComercial);
    }
    if (novo) {
        Q_Estoque_venda.Close();
    } else {
        Estoque_Vendas(Texto(item, "CODIGO_PRODUTO"));
        item.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
    }
    Mostra({Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15}, Texto(item, "TIPO_CLASSIFICACAO") == "CCO");
    // Overrides part of what TravaPorSituacaoPedido decided: an existing item cannot change its
    // product or unit even on an open order, while a new one can.
    if (novo) {
        Habilita({dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, true);
        AdrockDBRadioGroup2->SetEnabled(!simplificado);
    } else {
        Habilita({AdrockDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, false);
    }
    // Once some quantity has been shipped, these controls are locked; with EXPEDIDO at 0 they are
    // enabled.
    Habilita({DBCheckBox1, Label18, DBEdit9, b_OrdemVenda, DBText9, Label28, dbedtDestinoAbate, btnDestinoAbate, DBText15,
              B_Adiciona, B_Altera, B_Exclui},
             Numero(item, "EXPEDIDO") <= 0);

    Gravou = false;
    pnlProdutoCliente->SetVisible(Detalhe().vExigeInfPedidoCompraXML == 1);
    pnlItemPedidoQtdeAuxiliar->SetVisible(Detalhe().vExigeInfQtdeAuxiliar == 1 && AdrockDBRadioGroup2->ItemIndex() == 1);
    HabilitaEdicaoConformePedido();
    AtualizaTipoCriterio();
    ConfiguraAbaExportacao();
    // An item tied to a campaign keeps its campaign and the DBEdit3 value. Its quantity is locked
    // as well once the order is closed.
    if (Numero(item, "ID_CAMPANHA_FIFO") > 0) {
        Habilita({edtI_CamanhaFIFO, B_Campanha, DBEdit3}, false);
        if (Numero(cabecalho, "FECHADO") == 1) DBEdit2->SetEnabled(false);
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
    }
    // Sets the shipping mode group outright, whatever earlier steps decided, so the lock below has
    // to follow it.
    HabilitaFormaExpedicao();
    // The item of a closed or per-store order keeps its shipping mode, even
    // for a user who may change it.
    const bool pedido_travado =
        Numero(cabecalho, "FECHADO") == 1 || !campos_item::Nulo(cabecalho, "SEQUENCIAL_PEDIDO_ORIGEM");
    if (simplificado || (!novo && pedido_travado)) AdrockDBRadioGroup2->SetEnabled(false);
    // Focus comes last, because only now is it settled whether the quantity can be edited.
    if (alterando && DBEdit2->Enabled()) Foca(DBEdit2);
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaEdicaoConformePedido() {
    // Here the current item may be saved but no further one started. Once the order is "Faturado",
    // the detail's answer applies instead.
    if (Lista().origem == "BO" && Texto(Cabecalho(), "SITUACAO_PED") != "Faturado") {
        B_Novo->SetEnabled(false);
        B_Grava->SetEnabled(true);
    } else {
        // Each lock asks the detail afresh: the answer may change between them.
        U_ZAVRO::HabilitaControles(*TabSheet2, Detalhe().alterarPedido());
        U_ZAVRO::HabilitaControles(*TabSheet3, Detalhe().alterarPedido());
        U_ZAVRO::HabilitaControles(*Panel_ToolBar, Detalhe().alterarPedido());
        U_ZAVRO::HabilitaControles(*tabObs, Detalhe().alterarPedido());
    }
    // Set after the toolbar has been locked, so the user can leave whatever the detail answered.
    B_Sair->SetEnabled(true);
    if (Detalhe().pnlNotaDevolucao->Visible()) AdrockDBRadioGroup2->SetEnabled(false);
}

int TF_DigitacaoPedidoDetalheProduto::LeBloqueiaFormaExpedicao(double CodigoEmpresa) {
    return static_cast<int>(
        NumeroDe(U_ZAVRO::BuscaCampo("ZAVRO_VEN.PARAMETROS", "BLOQUEIA_FORMA_EXPEDICAO", "CODIGO_EMPRESA", CodigoEmpresa)));
}

// The user's own permission is looked up only when the company setting is 1. For other settings
// liberado stays false, and PermiteFormaExpedicao decides from the setting and the header's value.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao() {
    const data::TDataSet& cabecalho = Cabecalho();
    const int bloqueia = LeBloqueiaFormaExpedicao(Numero(cabecalho, "CODIGO_EMPRESA"));
    bool liberado = false;
    if (bloqueia == 1) {
        data::TQuery q;
        q.SQL.SetText(sql::UsuarioFormaExpedicao());
        q.ParamByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
        q.ParamByName("CODIGO_EMPRESA").Value(campos_item::Valor(cabecalho, "CODIGO_EMPRESA"));
        q.Open();
        liberado = !q.IsEmpty();
    }
    return PermiteFormaExpedicao(bloqueia, liberado, Numero(cabecalho, "BLOQUEIA_FORMA_EXPEDICAO"));
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    if (Lista().ProcessoSimplificadoExpedicaoManual) {
        AdrockDBRadioGroup2->SetEnabled(false);
        return;
    }
    AdrockDBRadioGroup2->SetEnabled(PermiteAlterarFormaExpedicao());
}

// Index 0 is the non-manual choice and hides the auxiliary quantity panel. Other choices show it
// only if the detail requires that quantity; otherwise its visibility is left as it was.
void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click(forms::TObject*) {
    const bool manual = AdrockDBRadioGroup2->ItemIndex() != 0;
    if (manual && Lista().ProcessoSimplificadoExpedicaoManual) {
        AdrockDBRadioGroup2->SetEnabled(false);
        return;
    }
    if (manual && Detalhe().vExigeInfQtdeAuxiliar == 1)
        pnlItemPedidoQtdeAuxiliar->SetVisible(true);
    else if (!manual)
        pnlItemPedidoQtdeAuxiliar->SetVisible(false);
}

// ---------------------------------------------------------------- saving and leaving

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(forms::TObject* Sender) {
    if (rtl::Trim(Codigo_Produto->Text()).empty()) {
        Foca(Codigo_Produto);
        return;
    }
    // This check and the total below run outside the try block, so an exception from them reaches
    // the caller instead of being swallowed like one from saving.
    validaQuantidadeExpIndireta();
    if (!Codigo_Produto->Enabled()) Codigo_Produto->SetEnabled(true);
    Valor_Total();
    if (Numero(*MainTable, "ID_CAMPANHA_FIFO") == 0) PnlItemPedidoCampanhaFIFO->SetVisible(false);
    try {
        // A new item is started only if saving did not throw; otherwise the current one would be
        // left behind unsaved.
        Grava();
        Novo();
        Gravou = true;
        // Repeats the full opening for the fresh item, which also sets Gravou back to false.
        FormShow(Sender);
    } catch (...) {
        // The checks have told the user; the editor stays on the item.
        Estoque_Vendas(rtl::Trim(Codigo_Produto->Text()));
        Gravou = false;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(forms::TObject* Sender) {
    // Moving the focus makes the control being left run its exit first. That exit may itself save,
    // which is why Gravou is tested after this line and not before.
    Foca(Codigo_Produto);
    if (Gravou) return;  // a save is running (the unit price's exit saves too)
    if (rtl::Trim(Codigo_Produto->Text()).empty()) {
        // The code below relies on Enforce not returning here, since it goes on to save.
        forms::rules::Enforce(forms::rules::Warning("Informe os dados antes de gravar !").Then([this] {
                                  FocaEditAposMensagem();
                              }),
                              "B_GravaClick", "produto");
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Raised before the save so that a second call arriving while it runs returns at once. A
    // failure lowers it again, or the user could not retry.
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        if (!rtl::Trim(Codigo_Produto->Text()).empty()) Estoque_Vendas(rtl::Trim(Codigo_Produto->Text()));
        Gravou = false;
        // Passed on, unlike in B_NovoClick, so the caller learns that nothing was saved.
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(forms::TObject* Sender) {
    TF_DetailGrid5::B_SairClick(Sender);
    // Leaving drops the item's unsaved changes without a question.
    data::TQuery& itens = Detalhe().Q_Item_Pedido;
    if (itens.Active()) {
        // The open edit is cancelled first, then the changes already posted to the cache are
        // dropped.
        if (data::IsEditing(itens.State())) itens.Cancel();
        itens.CancelUpdates();
    }
    Close();
}

// The menu entries obey the state of their buttons, so a lock on the toolbar also holds for them.
void TF_DigitacaoPedidoDetalheProduto::Novo1Click(forms::TObject* Sender) {
    if (B_Novo->Enabled()) TF_DetailGrid5::Novo1Click(Sender);
}

void TF_DigitacaoPedidoDetalheProduto::Grava1Click(forms::TObject* Sender) {
    if (B_Grava->Enabled()) TF_DetailGrid5::Grava1Click(Sender);
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(forms::TObject* Sender, forms::TCloseAction& Action) {
    // Runs before the base class decides on closing, so an exception here skips the rest of this
    // method.
    validaQuantidadeExpIndireta();
    TF_DetailGrid5::FormClose(Sender, Action);
    // A refused close leaves the editor open, so the detail must not be refreshed or given the
    // focus.
    if (Action == forms::caNone) return;
    data::TQuery& itens = Detalhe().Q_Item_Pedido;
    if (itens.Active()) itens.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
    Detalhe().inseriu = true;
    TF_DigitacaoPedidoDetalhe& d = Detalhe();
    // The focus goes to the first of four controls that can take it; if none can, it is left
    // alone.
    if (d.DBEdit1->CanFocus())
        d.DBEdit1->SetFocus();
    else if (d.dbEquipeVenda->CanFocus())
        d.dbEquipeVenda->SetFocus();
    else if (d.Panel_AgenteCliente->CanFocus())
        d.Panel_AgenteCliente->SetFocus();
    else if (d.PageControl1->CanFocus())
        d.PageControl1->SetFocus();
    // A row still being edited would lose its changes by the reopening below, so the list is then
    // left as it is.
    if (!itens.Active() || data::IsEditing(itens.State())) return;
    itens.Close();
    // The order number is set again from the header, so the reopened list belongs to the order
    // that is current now.
    itens.ParamByName("Sequencial_pedido").Value(campos_item::Valor(d.Lista().MainTable, "SEQUENCIAL_PEDIDO"));
    itens.Open();
}

namespace {

// Gives null for a grid without a data source, so callers test the result before moving in it.
data::TDataSet* DadosDaGrade(const forms::TDBGrid& grade) {
    return grade.DataSource() != nullptr ? grade.DataSource()->DataSet() : nullptr;
}

}  // namespace

// Enter moves on: along a grid's columns and on to its next record, past
// any other control but a memo; a grid at its end and a radio group are
// passed over at once.
void TF_DigitacaoPedidoDetalheProduto::FormKeyPress(forms::TObject*, char32_t& Key) {
    if (Key == U'\r') {
        forms::TControl* ativo = ActiveControl();
        if (auto* grade = forms::As<forms::TDBGrid>(ativo)) {
            const int colunas = grade->ColumnCount();
            // With five columns and the cursor at index 3, 3 + 1 < 5 moves it to 4. From 4 the
            // test fails, so the next record is fetched and the cursor returns to column 0.
            if (colunas > 0 && grade->SelectedIndex() + 1 < colunas) {
                grade->SetSelectedIndex(grade->SelectedIndex() + 1);
            } else if (colunas > 0) {
                if (data::TDataSet* dados = DadosDaGrade(*grade); dados != nullptr && dados->Active()) dados->Next();
                grade->SetSelectedIndex(0);
            }
        } else if (!forms::Is<forms::TMemo>(ativo)) {
            // Clearing the key uses up the Enter. A memo does not come this way and keeps it for
            // its line break.
            Key = 0;
            SelectNext(ativo, true, true);
        }
        // The focus may just have moved, so the active control is read again. A grid whose records
        // have run out is left here, whether Enter was pressed in it or led to it.
        forms::TControl* agora = ActiveControl();
        if (auto* grade = forms::As<forms::TDBGrid>(agora)) {
            data::TDataSet* dados = DadosDaGrade(*grade);
            if (dados != nullptr && dados->Active() && dados->Eof()) {
                Key = 0;
                SelectNext(agora, true, true);
            }
        } else if (forms::Is<forms::TRadioGroup>(agora)) {
            SelectNext(agora, true, true);
        }
    }
    // Runs for any key, not just Enter, so pending messages are handled before the method returns.
    forms::Application().ProcessMessages();
}

// ---------------------------------------------------------------- called by the item checks

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    data::TDataSet& item = *MainTable;
    data::TQuery q;
    q.SQL.SetText(sql::QuantidadeExpedida());
    q.ParamByName("TIPO_UNIDADE_MEDIDA").AsString(Texto(item, "TIPO_UNIDADE_MEDIDA"));
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(item, "SEQUENCIAL_ITEM_PEDIDO"));
    q.Open();
    const std::string recusa = RecusaQuantidadeExpedida(q.IsEmpty() ? 0 : Numero(q, "EXPEDIDO"), Lista().origem,
                                                        Numero(item, "QUANTIDADE"));
    if (!recusa.empty()) throw rtl::Exception(recusa);
}

// A new item goes back to its product code, an item being changed to its quantity. In other states
// the focus stays where it is.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    if (MainTable == nullptr) return;
    if (MainTable->State() == data::DataSetState::Insert)
        Foca(Codigo_Produto);
    else if (MainTable->State() == data::DataSetState::Edit)
        Foca(DBEdit2);
}

}  // namespace pedidos
