/*
 * Runs the order detail screen from construction to release, with its activation check, search
 * keys, payment link removal and credit request. The constructor prepares the queries first, then
 * builds the declared controls over data sources of the order list and of the screen itself, and
 * last passes the screen to functions that finish its parts. FormCreate adds the price release
 * list, which FormDestroy or the destructor gives up. Header rules kept elsewhere reach the open
 * screen through a function installed here, which follows the global pointer. Refusals travel as
 * exceptions, and FormActivate absorbs them so that the screen stays usable.
 */
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/regra_preco_pedido.hpp"

#include <optional>
#include <utility>

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "integration/payment_links/link_pagamento.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/events.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito.hpp"
#include "sales/order_detail/campos_entrega.hpp"
#include "sales/order_detail/credito_cliente.hpp"
#include "sales/order_detail/distribuicao_rede.hpp"
#include "sales/order_detail/entrada_cliente.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "sales/order_detail/itens_boletim_refaturamento.hpp"
#include "sales/order_detail/itens_detalhe_pedido.hpp"
#include "sales/order_detail/pedido_cliente.hpp"
#include "sales/order_detail/preparacao_tela_pedido.hpp"
#include "sales/order_detail/sql_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/sql_estado_pedido.hpp"
#include "sales/order_detail/tela_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_historico_transacao_pagamento.hpp"
#include "sales/orders/regras_cabecalho_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

// Cleared by the destructor, and only by the screen it points to. Code that can run with no detail
// open must test it for null, as the header rules' function does.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;
// A plain pointer to the list owned by the screen's liberacao_preco_: set in FormCreate, and never
// to be deleted through this name.
ListaLiberacaoPreco* F_LiberacaoPreco = nullptr;

namespace {

namespace sql = sql_digitacao_pedido_detalhe;

// The owner is preferred to the global, so the detail stays with the list that opened it. With
// neither there is nothing to edit, and the throw comes before any query is prepared.
TF_DigitacaoPedido& ListaDoDetalhe(forms::TComponent* owner) {
    if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(owner)) return *lista;
    if (F_DigitacaoPedido != nullptr) return *F_DigitacaoPedido;
    throw rtl::Exception("O detalhe do pedido precisa da lista de pedidos.");
}

// Without a text the query gets only its name, and its statement has to be set before it is
// opened.
void Prepara(data::TQuery& q, const char* nome, const std::string& texto = {}) {
    q.Name = nome;
    if (!texto.empty()) q.SQL.SetText(texto);
}

// The header rules (bound by the list to its MainTable) act on the detail in
// F_DigitacaoPedidoDetalhe, whichever it is when they run. Setting this again
// for every screen changes nothing.
void MostraDetalheAsRegrasCabecalho() {
    // Captures nothing and reads the global at each call, so one installed function serves
    // whichever screen is open, and an empty result tells the rules that none is.
    DetalheDoCabecalhoAberto() = []() -> std::optional<DetalheDoCabecalho> {
        TF_DigitacaoPedidoDetalhe* tela = F_DigitacaoPedidoDetalhe;
        if (tela == nullptr) return std::nullopt;
        // Built anew for each call from raw pointers into the screen. The pointers to values let
        // the rules write the screen's own fields, and the lambdas call back into it, so the
        // result must not be kept beyond the life of that screen.
        return DetalheDoCabecalho{.DBEdit1 = tela->DBEdit1,
                                  .DBEdit5 = tela->DBEdit5,
                                  .B_TabelaPreco = tela->B_TabelaPreco,
                                  .CheckBox1 = tela->CheckBox1,
                                  .dbEquipeVenda = tela->dbEquipeVenda,
                                  .Panel_AgenteCliente = tela->Panel_AgenteCliente,
                                  .PageControl1 = tela->PageControl1,
                                  .vIndiceDolar = &tela->vIndiceDolar,
                                  .UltrapassouLimiteCredito =
                                      [tela](double valor, bool item) {
                                          return tela->UltrapassouLimiteCredito(valor, item);
                                      },
                                  .UltrapassouLimitePedido =
                                      [tela](double valor) { return tela->UltrapassouLimitePedido(valor); },
                                  .UltrapassouLimiteDia =
                                      [tela](double valor) { return tela->UltrapassouLimiteDia(valor); },
                                  .DBEdit3 = tela->DBEdit3,
                                  .DBEdit11 = tela->DBEdit11,
                                  .DBEdit14 = tela->DBEdit14,
                                  .DBNotaDevolucao = tela->DBNotaDevolucao,
                                  .AdrockDBDateTimeEdit1 = tela->AdrockDBDateTimeEdit1,
                                  .pnlNumeroReservado = tela->pnlNumeroReservado,
                                  .pnlNotaDevolucao = tela->pnlNotaDevolucao,
                                  .Tab_Exp = tela->Tab_Exp,
                                  .txtSituacaoConsultaSefaz = tela->txtSituacaoConsultaSefaz,
                                  .btnHabilitaPedido = tela->btnHabilitaPedido,
                                  .DBLookupComboBox2 = tela->DBLookupComboBox2,
                                  .Q_LocalEntrega = &tela->Q_LocalEntrega,
                                  .Q_Item_Pedido = &tela->Q_Item_Pedido,
                                  .especie_pagamento_cliente = &tela->especie_pagamento_cliente,
                                  .promocional_ate = &tela->promocional_ate,
                                  .especial_ate = &tela->especial_ate,
                                  .financeiro_ate = &tela->financeiro_ate,
                                  .modifica_item = &tela->modifica_item,
                                  .Categoria_OK = &tela->Categoria_OK,
                                  .ativaConsultaSEFAZ = [tela](double categoria) {
                                      return tela->ativaConsultaSEFAZ(categoria);
                                  }};
    };
}

// F3 on a code field clicks its search button while the button is enabled.
void F3Clica(forms::Word Key, forms::TShiftState Shift, forms::TControl& botao) {
    // The enabled test keeps the keyboard from starting a search that the mouse could not. F3 held
    // with Shift, Ctrl or Alt is left alone.
    if (Key == forms::VK_F3 && Shift.empty() && botao.Enabled()) botao.Click();
}

}  // namespace

// lista_ is set in the initialiser list because the body needs the list's data sources. The body's
// order matters: queries and their links come first, then the controls, then whatever uses those
// controls.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(forms::TComponent* owner)
    : formularios::TF_DetailGrid5(owner), lista_(&ListaDoDetalhe(owner)) {
    Prepara(Q_Item_Pedido, "Q_Item_Pedido", sql::Q_Item_Pedido());
    UpdQ_Item_Pedido.ModifySQL.SetText(sql::UpdQ_Item_Pedido_Modify());
    UpdQ_Item_Pedido.InsertSQL.SetText(sql::UpdQ_Item_Pedido_Insert());
    UpdQ_Item_Pedido.DeleteSQL.SetText(sql::UpdQ_Item_Pedido_Delete());
    // The item query is edited through three separate statements, one each for changed, new and
    // deleted rows.
    Q_Item_Pedido.UpdateObject = &UpdQ_Item_Pedido;
    // With cached updates, edits to the items stay in memory until they are applied, so posting a
    // row does not yet write it to the database.
    Q_Item_Pedido.SetCachedUpdates(true);
    DSQ_Item_Pedido.SetDataSet(&Q_Item_Pedido);
    Prepara(Q_UpdateItemPedido, "Q_UpdateItemPedido", sql::Q_UpdateItemPedido());
    Prepara(Q_Peso, "Q_Peso", sql::Q_Peso());
    DSQ_Peso.SetDataSet(&Q_Peso);
    Prepara(Q_Cliente, "Q_Cliente", sql::Q_Cliente());
    Prepara(Q_Entidade, "Q_Entidade");
    Prepara(Q_Categoria, "Q_Categoria");
    // Hooked before anything in this constructor could open the two queries, so their first
    // opening is already followed by the handlers.
    Q_Cliente.AfterOpen = [this](data::TDataSet& d) { Q_ClienteAfterOpen(d); };
    Q_Categoria.AfterOpen = [this](data::TDataSet& d) { Q_CategoriaAfterOpen(d); };
    Prepara(Q_LocalEntrega, "Q_LocalEntrega", sql::Q_LocalEntrega());
    DS_LocalEntrega.SetDataSet(&Q_LocalEntrega);
    Prepara(Q_HistoricoReentrega, "Q_HistoricoReentrega", sql::Q_HistoricoReentrega());
    DS_HistoricoReentrega.SetDataSet(&Q_HistoricoReentrega);
    Prepara(Q_Credito_Cliente, "Q_Credito_Cliente");
    DS_Credito_Cliente.SetDataSet(&Q_Credito_Cliente);
    PreparaCreditoCliente(*this);
    Prepara(Q_ValidaBotaoSolicitaCredito, "Q_ValidaBotaoSolicitaCredito", sql::Q_ValidaBotaoSolicitaCredito());
    Prepara(Q_BuscaSituacao, "Q_BuscaSituacao", sql_estado_pedido::Q_BuscaSituacao());
    Prepara(Q_ItemComissao, "Q_ItemComissao", sql_estado_pedido::Q_ItemComissao());
    DS_ItemComissao.SetDataSet(&Q_ItemComissao);
    Prepara(Q_ModalidadePadrao, "Q_ModalidadePadrao");
    DS_ModalidadePadrao.SetDataSet(&Q_ModalidadePadrao);
    Prepara(Q_CondicaoDesconto, "Q_CondicaoDesconto");
    Prepara(Q_EspecieCobranca, "Q_EspecieCobranca", sql::Q_EspecieCobranca());
    Prepara(Q_ExcluirPedido, "Q_ExcluirPedido");
    Prepara(Q_PPL_TABELA_PRECO, "Q_PPL_TABELA_PRECO", sql_regra_preco::Q_PPL_TABELA_PRECO());
    Prepara(Q_LiberacaoPreco, "Q_LiberacaoPreco", sql::Q_LiberacaoPreco());
    Prepara(Q_CALCULA_FATOR, "Q_CALCULA_FATOR");
    Prepara(Q_VerificaTabelaPrecoCliente, "Q_VerificaTabelaPrecoCliente",
            sql_regra_preco::Q_VerificaTabelaPrecoCliente());
    Prepara(Q_PercentualAgente, "Q_PercentualAgente");
    Prepara(Q_TipoComissao, "Q_TipoComissao");
    Prepara(Q_Valor, "Q_Valor");
    Prepara(Q_VerificaExpedicao, "Q_VerificaExpedicao");
    PreparaDistribuicaoRede(*this);
    Prepara(Q_boletim_ocorrencia_dev_item, "Q_boletim_ocorrencia_dev_item");
    Prepara(spQuantidadeRefaturar, "spQuantidadeRefaturar");
    Prepara(Q_IncluirItemRefaturamento, "Q_IncluirItemRefaturamento");
    // Refund items have an update object of their own, so applying them does not go through the
    // item query's three statements.
    Q_IncluirItemRefaturamento.UpdateObject = &UpdQ_Item_Refaturado;
    PreparaItensBoletim(*this);
    Prepara(Q_Composicao, "Q_Composicao");

    TF_DigitacaoPedido& lista = *lista_;
    // Creates the controls, so no control member may be used above this call. The names are the
    // keys the declaration uses for its data sources: the first three belong to the list and are
    // shared with it, the other six to this screen. A new source in the declaration needs an entry
    // here.
    formularios::MontaTela(*this, DeclaracaoDigitacaoPedidoDetalhe(), MetodosDigitacaoPedidoDetalhe(),
                           {{"DS_MainTable", &lista.DS_MainTable},
                            {"DsQ_Empresa", &lista.DsQ_Empresa},
                            {"DS_Observacoes", &lista.DS_Observacoes},
                            {"DSQ_Item_Pedido", &DSQ_Item_Pedido},
                            {"DS_LocalEntrega", &DS_LocalEntrega},
                            {"DS_HistoricoReentrega", &DS_HistoricoReentrega},
                            {"DS_ItemDistribuicaoRede", &DS_ItemDistribuicaoRede},
                            {"DS_ItemComissao", &DS_ItemComissao},
                            {"DS_Credito_Cliente", &DS_Credito_Cliente}});
    // The lists the two combos choose from are attached by hand, since DS_ModalidadePadrao is not
    // among the sources mapped above.
    DBLookupComboBox2->SetListSource(&DS_LocalEntrega);
    dblkModalidadeFrete->SetListSource(&DS_ModalidadePadrao);
    LigaCamposEntrega(*this);
    MontaGradeItens(*this);
    LigaItensPedido(*this);
    MontaGradeDistribuicao(*this);

    // Entries 0, 2, 4, 5, 7 and 8 of the items' popup press their buttons.
    const auto aperta = [](forms::TControl* botao) { return [botao](forms::TObject*) { botao->Click(); }; };
    // Each entry copies the button's pointer as it stands now, which is why this comes after the
    // controls are built. Going through the button keeps one path for mouse and menu: a change to
    // its click handler reaches the popup too.
    Adiciona2->OnClick = aperta(B_Adiciona);
    Exclui2->OnClick = aperta(B_Exclui);
    ListadeCortesdeProdutos1->OnClick = aperta(btnListaCortesProdutos);
    CortarProduto1->OnClick = aperta(btnCortarProdutoPedido);
    IncluirProdutodoBoletimOcorrncia1->OnClick = aperta(B_AdicionaItens);
    IncluirProdutoComposio1->OnClick = aperta(b_Composicao);

    LigaEntradaCliente(*this);

    FirstTabField = DBEdit1;
    MostraDetalheAsRegrasCabecalho();
}

// Each global is cleared only if it points to this screen or its list, so freeing an old screen
// leaves a newer one in place. After FormDestroy liberacao_preco_ is already null, and the second
// test then changes nothing.
TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
    // A screen freed without its destroy event still gives its list back.
    if (F_LiberacaoPreco == liberacao_preco_.get()) F_LiberacaoPreco = nullptr;
}

// ---------------------------------------------------------------- form events

void TF_DigitacaoPedidoDetalhe::FormCreate(forms::TObject* Sender) {
    FEdicaoDoRomaneio = false;
    v_gerado_automatico_ordem_transferencia = false;
    TF_DetailGrid5::FormCreate(Sender);
    promocional_ate = 0;
    especial_ate = 0;
    financeiro_ate = 0;
    // The screen owns what the factory makes, and the global only refers to it. Both are set after
    // the inherited create, so code run by that create cannot count on the list yet.
    liberacao_preco_ = FabricaLiberacaoPreco()(this);
    F_LiberacaoPreco = liberacao_preco_.get();
}

void TF_DigitacaoPedidoDetalhe::FormShow(forms::TObject*) { PreparaTelaPedido(*this); }

void TF_DigitacaoPedidoDetalhe::FormActivate(forms::TObject* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    // Without a table there is nothing to check, and an order still being inserted is left alone;
    // an order already stored is checked at each activation.
    if (MainTable == nullptr || MainTable->State() == data::DataSetState::Insert) return;
    // Whatever the check shows (its refusal, or its own failure: a lost
    // connection, a refused right) is shown from here, while the check is
    // marked running: closing that message activates the screen again, which
    // must not check, fail and show it again, so the user can always go on
    // or leave.
    if (verificando_especie_) return;
    verificando_especie_ = true;
    // Clears the mark however the method is left, even by the rethrow below. It is declared
    // outside the try, so the mark is still set while a catch block shows its message.
    struct Fim {
        bool& verificando;
        ~Fim() { verificando = false; }
    } fim{verificando_especie_};
    // The order of the catches matters. A refusal ends here, so the activation completes normally.
    // The driver's own exception has to be named before the general one to get past it and reach
    // the caller. The rest goes to the application's handler from inside this method, while the
    // mark is set.
    try {
        VerificaEspecieAutorizada();
    } catch (const forms::rules::ERefused&) {
    } catch (const forms::EUserDriverError&) {
        throw;
    } catch (const std::exception&) {
        forms::Application().HandleException(this);
    }
}

// Decides whether the order's kind of payment is allowed, by the customer's list or else by the
// representative's. Returning normally means allowed or not checked; otherwise RecusaEspecie
// throws.
void TF_DigitacaoPedidoDetalhe::VerificaEspecieAutorizada() {
    // The fields show entity codes: the customer's and the representative's
    // own codes are the header's.
    const data::TField& cliente = MainTable->FieldByName("CODIGO_CLIENTE");
    const data::TField& representante = MainTable->FieldByName("CODIGO_REPRESENTANTE");
    const data::TField& especie = MainTable->FieldByName("ID_ESPECIE_COBRANCA");
    // The check runs only while this parameter is zero; any other value accepts every kind without
    // a query.
    if (Lista().Q_Parametros.FieldByName("busca_especie_cobranca_venda").AsFloat() != 0) return;

    data::TQuery conta;
    conta.SQL.SetText(sql::ContaEspeciesCliente());
    conta.ParamByName("CODIGO_CLIENTE").Value(cliente.Value());
    conta.Open();
    data::TQuery autorizada;
    // A customer with kinds of their own is judged by those alone. With 2 kinds on file, a third
    // is refused even if the representative could use it; with none, the representative's list
    // decides.
    if (conta.Fields(0).AsFloat() > 0) {
        autorizada.SQL.SetText(sql::EspecieDoCliente());
        autorizada.ParamByName("CODIGO_CLIENTE").Value(cliente.Value());
    } else {
        autorizada.SQL.SetText(sql::EspecieDoRepresentante());
        autorizada.ParamByName("CODIGO_REPRESENTANTE").Value(representante.Value());
    }
    // Bound after the branch because both statements take the kind under the same parameter name;
    // a replacement for either must keep it.
    autorizada.ParamByName("ID_ESPECIE_COBRANCA").Value(especie.Value());
    autorizada.Open();
    // One row is enough to authorise the kind, and its contents are not read.
    if (!autorizada.IsEmpty()) return;
    // The refusal ends the activation, not the screen: the user corrects the
    // kind.
    RecusaEspecie();
}

// The field and its button may be disabled when the refusal comes, and the user could then not
// correct the kind. They are enabled in the Then step so that DBEdit11 can take the focus. Enforce
// leaves by an exception, which FormActivate catches.
void TF_DigitacaoPedidoDetalhe::RecusaEspecie() {
    forms::rules::Enforce(forms::rules::Error(siLang_F_DigitacaoPedidoDetalhe->Text("IDS_ESPECIE"))
                              .Then([this] {
                                  DBEdit11->SetEnabled(true);
                                  DBEdit11->Color = forms::clWhite;
                                  B_EspeciePagamento->SetEnabled(true);
                              })
                              .Focus(DBEdit11),
                          "FormActivate", "espécie de cobrança");
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(forms::TObject* Sender) {
    // Both flags are set before the inherited click, so code that it sets off while closing
    // already sees that the user is leaving and no save is under way.
    GravandoPedido = false;
    sair = true;
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhe::FormClose(forms::TObject* Sender, forms::TCloseAction& Action) {
    // Only the inherited close depends on exibeMensagem; the steps below run either way.
    if (exibeMensagem) TF_DetailGrid5::FormClose(Sender, Action);
    ValidaFecharAutomatico();
    // The list's origin decides how the screen ends. "CA" marks it as left and enables the
    // representative and customer controls again, "BO" only marks it as left, and any other
    // origin, an empty one included, closes the modal screen with mrCancel.
    const std::string& origem = Lista().origem;
    if (origem == "CA") {
        sair = true;
        // The casts give the controls, which have different types, the single pointer type that
        // the braced list needs.
        for (forms::TControl* c : {static_cast<forms::TControl*>(DBEdit1), static_cast<forms::TControl*>(b_representante),
                                   static_cast<forms::TControl*>(DBEdit4), static_cast<forms::TControl*>(B_Cliente)})
            c->SetEnabled(true);
    } else if (origem == "BO") {
        sair = true;
    } else {
        SetModalResult(forms::mrCancel);
    }
}

void TF_DigitacaoPedidoDetalhe::FormDestroy(forms::TObject*) {
    // Moved to a local so that the member and the global are both null before the list is
    // destroyed at the end of this method. Code run by its destruction cannot reach it through
    // either, and the screen's destructor finds nothing left to free.
    std::unique_ptr<ListaLiberacaoPreco> lista = std::move(liberacao_preco_);
    F_LiberacaoPreco = nullptr;
}

// ---------------------------------------------------------------- keys

void TF_DigitacaoPedidoDetalhe::DBEdit3KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3Clica(Key, Shift, *B_Categoria);
}

void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3Clica(Key, Shift, *B_Cliente);
    // Escape alone steps back from the customer to the field before it; with a modifier held it
    // does nothing here.
    if (Key != forms::VK_ESCAPE || !Shift.empty()) return;
    // DBEdit1 can be disabled, so it is asked first. The agent panel is the second choice, and if
    // neither can take the focus it stays where it is.
    if (DBEdit1->CanFocus()) {
        DBEdit1->SetFocus();
        return;
    }
    if (Panel_AgenteCliente->CanFocus()) Panel_AgenteCliente->SetFocus();
}

void TF_DigitacaoPedidoDetalhe::DBEdit5KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3Clica(Key, Shift, *B_TabelaPreco);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3Clica(Key, Shift, *B_CondicaoPagamento);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3Clica(Key, Shift, *B_EspeciePagamento);
}

void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    F3Clica(Key, Shift, *b_representante);
}

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(forms::TObject*) {
    // The table is tested first, so the permission is not asked for without an order. When it is
    // refused, leaving the field writes nothing to the order.
    if (MainTable == nullptr || !PermiteAlterarPedidoCliente()) return;
    GravaPedidoClienteNoPedido(*MainTable);
}

// ---------------------------------------------------------------- payment link

namespace {

// Put before both kinds of failure in ExcluiSuperLinkCartao, a thrown error and a result other
// than "OK", with the detail after a carriage return.
const char* const kFalhaComunicacaoCielo = "Erro ao comunicar com a Cielo ";
const char* const kLinkComPagamento =
    "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
    "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!";

}  // namespace

// Removes the order's card payment link. A normal return means the link is gone or there was none
// to remove here; a throw means the caller must not go on to change the order.
void TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    const data::TField& sequencial = MainTable->FieldByName("SEQUENCIAL_PEDIDO");
    // Closed before the parameter changes, so that Open runs the statement for this order's kind
    // instead of keeping the rows of an earlier call.
    Q_EspecieCobranca.Close();
    Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").Value(MainTable->FieldByName("ID_ESPECIE_COBRANCA").Value());
    Q_EspecieCobranca.Open();
    // An unknown kind and a kind other than "CT" both end here without touching the link. IsEmpty
    // comes first, so TIPO is not read from a result with no row.
    if (Q_EspecieCobranca.IsEmpty() || Q_EspecieCobranca.FieldByName("TIPO").AsString() != "CT") return;
    // Once the customer paid through the link the link stays: only the
    // order's cancel voids that payment.
    const rtl::Variant orderNumber =
        U_ZAVRO::BuscaCampo("ZAVRO_VEN.PEDIDO", "ORDER_NUMBER_LINK", "SEQUENCIAL_PEDIDO", sequencial.Value());
    // The number is looked up in the order's table, not taken from MainTable. A null becomes an
    // empty string, so null and empty both count as not paid and any other content stops the
    // removal.
    if (!rtl::VarToStr(orderNumber).empty()) throw rtl::Exception(kLinkComPagamento);
    // Comes after the payment test on purpose: a paid order is refused whatever its integration
    // type, while an unpaid one of another type simply returns without a call to the service.
    if (Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API").AsFloat() != 1) return;

    std::string resultado;
    try {
        std::string retorno;
        // The link is identified by the order's own sequence number, passed as text.
        resultado = links_pagamento::CriaLinkPagamento()->ExcluirLinkPagamento(sequencial.AsString(), retorno);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(std::string(kFalhaComunicacaoCielo) + "\r" + e.what());
    }
    // The service can also fail without throwing, so anything other than "OK" is turned into an
    // error here. Otherwise the order would be changed while its link could still be paid.
    if (resultado != "OK") throw rtl::Exception(std::string(kFalhaComunicacaoCielo) + "\r" + resultado);
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(forms::TObject*) {
    F_HistoricoTransacaoPagamento = forms::Create<TF_HistoricoTransacaoPagamento>(this);
    // Declared right after the form is created, so it also covers an exception from the two calls
    // below; it acts when this method is left.
    formularios::LiberaAoSair libera(F_HistoricoTransacaoPagamento);
    // Set before ShowModal, which returns only when the window closes, so the history already
    // knows its order when it appears.
    F_HistoricoTransacaoPagamento->SetSequencialPedido(MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    F_HistoricoTransacaoPagamento->ShowModal();
}


// ---------------------------------------------------------------- credit request

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(forms::TObject*) {
    // Enforce does not return from a refusal, so the request below never runs without a customer.
    // The test reads the entity code, the one shown in the field that gets the focus, while the
    // request is made with the customer's own code.
    if (MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull())
        forms::rules::Enforce(
            forms::rules::Information("É Necessário Selecionar um Cliente Para Solicitar Crédito").Focus(DBEdit4),
            "B_SolicitaCreditoClick", "cliente");
    aprovacoes::SolicitaLimiteCreditoCliente(MainTable->FieldByName("CODIGO_CLIENTE").AsFloat(), "PD");
}

}  // namespace pedidos
