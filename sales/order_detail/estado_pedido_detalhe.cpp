// The order detail's derived state, its coloured title and the edit rules
// that decide, after every show, close and reopen, which parts of the order
// may still change. The decisions are in regras_edicao_pedido; here they
// meet the controls.
#include <algorithm>
#include <exception>
#include <string>

#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/grid/column.hpp"
#include "sales/order_detail/distribuicao_rede.hpp"
#include "sales/order_detail/regras_edicao_pedido.hpp"
#include "sales/order_detail/sql_distribuicao_rede.hpp"
#include "sales/order_detail/sql_estado_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sql = sql_estado_pedido;

const char* const kPedidoDeTransferencia =
    "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar os "
    "dados";

double Numero(const data::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// The colour tells the user what the lock does: the window colour for a field that takes input,
// the menu colour for one that does not. It changes nothing but the look, so callers set the lock
// themselves.
void Colore(forms::TControl* controle, bool janela) { controle->Color = janela ? forms::clWindow : forms::clMenu; }

// A search button is no way around its field: while the field is disabled
// (an existing order's parties, a derived or invoiced order's category) so
// is its button.
void BotaoSegueCampo(forms::TControl* campo, forms::TControl* botao) {
    // Works in one direction only: it can disable the button but never enables it. A button locked
    // for another reason stays locked even when its field is enabled.
    if (!campo->Enabled()) botao->SetEnabled(false);
}

// Making every control editable must not undo the locks the set-up drew by
// rule and right: an existing order keeps its parties, an order keeps a
// category its state locked, and a plain representative typing in team mode
// stays the order's representative.
void MantemTravas(TF_DigitacaoPedidoDetalhe& t) {
    BotaoSegueCampo(t.DBEdit1, t.b_representante);
    BotaoSegueCampo(t.DBEdit4, t.B_Cliente);
    BotaoSegueCampo(t.DBEdit3, t.B_Categoria);
    // Applies in team mode to a representative who types the order, except for types "S" and "G",
    // who may still choose another representative.
    const bool representante_preso = t.vFiltro_digitacao_pedido == "E" && t.vRepresentanteDigitando &&
                                     t.vTipoRepresentante != "S" && t.vTipoRepresentante != "G";
    if (!representante_preso) return;
    // The field is made read-only here, not disabled, so BotaoSegueCampo would not notice it. That
    // is why the button is disabled separately.
    t.DBEdit1->ReadOnly = true;
    Colore(t.DBEdit1, false);
    t.b_representante->SetEnabled(false);
}

// The fifty store columns of the distribution grid take edits or refuse them.
void ColunasLojaEditaveis(TF_DigitacaoPedidoDetalhe& t, bool editaveis) {
    // Without the grid there is nothing to do. In the loop a store column that cannot be found is
    // passed over, so the remaining ones still get their setting.
    if (t.cxGridDistribuicaoRedeDBBTV == nullptr) return;
    for (int n = 1; n <= sql_distribuicao_rede::kColunasLoja; ++n)
        if (grid::Column* coluna = t.cxGridDistribuicaoRedeDBBTV->find_column(NomeColunaLoja(n)))
            coluna->properties.read_only = !editaveis;
}

// Answers whether the statement gives at least one row for the order; what the row holds does not
// matter. The statement must have the SEQUENCIAL_PEDIDO parameter.
bool TemLinha(const std::string& texto, const rtl::Variant& pedido) {
    data::TQuery q;
    q.SQL.SetText(texto);
    q.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
    q.Open();
    return !q.IsEmpty();
}

// Copies the current row into a plain structure, so that DerivaSituacao can decide without a
// dataset. The query must be open and on a row, which atualizaSituacao tests first. Null numbers
// arrive as 0.
ValoresSituacao LeValores(const data::TDataSet& q) {
    const auto texto = [&q](const char* c) { return q.FieldByName(c).AsString(); };
    const auto numero = [&q](const char* c) { return Numero(q.FieldByName(c)); };
    ValoresSituacao v;
    v.fechado = numero("FECHADO");
    v.situacao = texto("SITUACAO");
    v.situacao_sintegra = texto("SITUACAO_SINTEGRA");
    // What counts is whether the column is filled in, not its value, so a stored 0 would also be a
    // delivery list.
    v.tem_romaneio = !q.FieldByName("SEQUENCIAL_ROMANEIO").IsNull();
    v.desconto_especial = numero("DESCONTO_ESPECIAL");
    v.corte_automatico_pedido = numero("CORTE_AUTOMATICO_PEDIDO");
    v.nota_saida = numero("NOTA_SAIDA");
    v.v_pedido_plataforma = numero("V_PEDIDO_PLATAFORMA");
    v.valor_total = numero("VALOR_TOTAL");
    v.pedido_minimo = numero("PEDIDO_MINIMO");
    v.quantia_itens = numero("QUANTIA_ITENS");
    v.count_expedido = numero("COUNT_EXPEDIDO");
    v.quantidade_peso = numero("QUANTIDADE_PESO");
    v.quantidade_expedido = numero("QUANTIDADE_EXPEDIDO");
    // Left at the structure's own default when null, so that a missing value is not mistaken for a
    // real 0 as it would be through numero.
    if (!q.FieldByName("PEDIDO_MIX").IsNull()) v.pedido_mix = q.FieldByName("PEDIDO_MIX").AsFloat();
    return v;
}

// An empty text is stored as null, not as an empty string, so tests with IsNull see the column as
// not filled in.
void Escreve(data::TDataSet& pedido, const char* campo, const std::string& valor) {
    data::TField& f = pedido.FieldByName(campo);
    if (valor.empty())
        f.Clear();
    else
        f.AsString(valor);
}

// ---------------------------------------------------------------- the edit rules, by case

struct Fatos {
    // The facts are read once, before any rule touches a control, so all rules of one pass judge
    // the same state. The two references tie the structure to that pass; it must not be kept.
    TF_DigitacaoPedidoDetalhe& t;
    data::TDataSet& pedido;
    std::string origem;
    double fechado;
    std::string condicao;
    bool derivado;
    bool distribuicao;
};

void Editavel(Fatos& f) {
    TF_DigitacaoPedidoDetalhe& t = f.t;
    t.B_FecharPedido->SetCaption("&Fechar");
    // A per-store order skips the general release, so its controls keep the state they had. The
    // individual rules below still apply to it.
    if (!f.derivado) {
        U_ZAVRO::HabilitaControles(t, true);
        // Has to follow the general release directly, since that release would otherwise undo the
        // locks restored here.
        MantemTravas(t);
    }
    const bool cliente_lido = t.Q_Cliente.Active();
    // The customer counts as having a head office only when its query is open, has a row and the
    // column is filled in. The test order matters, as the column is read only after the first two
    // hold.
    const bool matriz = cliente_lido && !t.Q_Cliente.IsEmpty() && !t.Q_Cliente.FieldByName("CGC_MATRIZ").IsNull();
    t.ckbDistribuicaoRede->SetEnabled(DistribuicaoRedeHabilitada(f.derivado, cliente_lido, matriz));

    // The commercial section can be chosen only while the order is being inserted. An order
    // reopened for editing keeps the section it was created with.
    const bool inserindo = f.pedido.State() == data::DataSetState::Insert;
    t.DBEdit9->SetEnabled(inserindo);
    t.b_secao->SetEnabled(inserindo);
    Colore(t.DBEdit9, inserindo);

    // The price table may change only while the order has no items. An item query that is not open
    // counts as having none.
    const bool sem_itens = !t.Q_Item_Pedido.Active() || t.Q_Item_Pedido.IsEmpty();
    t.DBEdit5->SetEnabled(sem_itens);
    Colore(t.DBEdit5, sem_itens);
    t.HabilitaCondicaoPagamento();
    t.B_TabelaPreco->SetEnabled(sem_itens);

    if (f.distribuicao) ColunasLojaEditaveis(t, true);
}

void Outro(Fatos& f) {
    TF_DigitacaoPedidoDetalhe& t = f.t;
    // Only a closed order is locked as a whole; other orders reaching this case keep their
    // controls as they are. The item grid and the payment status button are enabled again so that
    // a closed order can still be consulted.
    if (f.fechado == 1) {
        t.B_FecharPedido->SetCaption("&Reabrir");
        U_ZAVRO::HabilitaControles(t, false);
        t.cxGridItens->SetEnabled(true);
        t.btnSituacaoPagamento->SetEnabled(true);
    }
    t.B_Sair->SetEnabled(true);
    // Set after the general lock, which would otherwise leave the close button disabled and a
    // closed order impossible to reopen.
    t.B_FecharPedido->SetEnabled(FecharPedidoHabilitado(f.condicao, f.distribuicao));

    // A denied e-invoice leaves the order's observation to be corrected
    // and saved.
    t.exibeMensagem = false;
    // Also has to come after the general lock. The flag is reset to false just before, so an
    // earlier order's message does not carry over to this one.
    if (TemLinha(sql::NotaDenegada(), f.pedido.FieldByName("SEQUENCIAL_PEDIDO").Value())) {
        t.DBMemo5->SetEnabled(true);
        t.B_Grava->SetEnabled(true);
        t.exibeMensagem = true;
    }
    if (f.distribuicao) ColunasLojaEditaveis(t, false);
    // No scroll takes place here, so the item handler is called by hand for the current row once
    // the locks are final. It is skipped when none is assigned.
    if (t.Q_Item_Pedido.AfterScroll) t.Q_Item_Pedido.AfterScroll(t.Q_Item_Pedido);
}

void EspeciePagamento(Fatos& f) {
    TF_DigitacaoPedidoDetalhe& t = f.t;
    // Without a payment kind, or on an order that is not open, the field keeps the state the
    // earlier rules gave it.
    if (f.pedido.FieldByName("ID_ESPECIE_COBRANCA").IsNull() || f.fechado != 0) return;
    data::TQuery q;
    q.SQL.SetText(sql::EspeciesProprias());
    q.ParamByName("CLIENTE").Value(f.pedido.FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(f.pedido.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
    q.Open();
    // Taken from the first column by position. No row gives 0, which goes into the decision below
    // together with the order's origin and the parameter.
    t.especie_pagamento_cliente = q.IsEmpty() ? 0 : static_cast<int>(Numero(q.Fields(0)));
    const data::TQuery& parametros = t.Lista().Q_Parametros;
    // The list's parameters may not be loaded yet; then the automatic search counts as switched
    // off.
    const double busca = parametros.Active() && !parametros.IsEmpty()
                             ? Numero(parametros.FieldByName("busca_especie_cobranca_venda"))
                             : 0;
    const bool livre = EspeciePagamentoHabilitada(t.especie_pagamento_cliente, f.derivado, busca);
    t.DBEdit11->SetEnabled(livre);
    Colore(t.DBEdit11, livre);
    t.B_EspeciePagamento->SetEnabled(livre);
}

// A per-store order is closed with its distribution order, never alone; its
// delivery date stays editable.
void Derivado(Fatos& f) {
    if (!f.derivado) return;
    TF_DigitacaoPedidoDetalhe& t = f.t;
    // Must run after Editavel and Outro, because Outro may have enabled this button again.
    t.B_FecharPedido->SetEnabled(false);
    // An invoiced per-store order stops here, so its delivery date stays as the earlier rules left
    // it.
    if (f.condicao == "FATURADO") return;
    // The box shows whether a delivery date is stored, so it is set from the column before the
    // panel is opened for editing.
    t.CheckBox1->SetChecked(!f.pedido.FieldByName("DATA_ENTREGA").IsNull());
    t.pnlDataEntrega->SetEnabled(true);
    t.AdrockDBDateTimeEdit1->SetEnabled(true);
}

void AplicaRegras(TF_DigitacaoPedidoDetalhe& t) {
    if (t.MainTable == nullptr) return;
    data::TDataSet& pedido = *t.MainTable;
    // The values fill Fatos by position, so their order has to follow the order of its fields. Two
    // neighbouring flags swapped by mistake would still compile.
    Fatos f{t,
            pedido,
            t.Lista().origem,
            Numero(pedido.FieldByName("FECHADO")),
            pedido.FieldByName("CONDICAO_PEDIDO").AsString(),
            !pedido.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull(),
            Numero(pedido.FieldByName("DISTRIBUICAO_REDE")) == 1};
    switch (ClassificaEdicao(f.origem, f.fechado, f.condicao, Numero(pedido.FieldByName("PEDIDO_REFATURADO")))) {
        // An order of external origin returns here, so the payment and per-store rules cannot
        // enable anything again. Only leaving and the payment status remain.
        case CasoEdicao::OrigemExterna:
            U_ZAVRO::HabilitaControles(t, false);
            t.B_Sair->SetEnabled(true);
            t.btnSituacaoPagamento->SetEnabled(true);
            return;
        case CasoEdicao::Editavel:
            Editavel(f);
            break;
        case CasoEdicao::Outro:
            Outro(f);
            break;
    }
    EspeciePagamento(f);
    Derivado(f);
    // An order of a transfer order is only shown, whatever its state freed.
    if (t.v_gerado_automatico_ordem_transferencia) {
        // Comes last because the rules above may have enabled controls. The exit button is then
        // enabled again so that the user can leave the screen.
        U_ZAVRO::HabilitaControles(t, false);
        t.B_Sair->SetEnabled(true);
    }
}

}  // namespace

// ---------------------------------------------------------------- the screen's methods

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    data::TDataSet& pedido = Lista().MainTable;
    Q_BuscaSituacao.Close();
    Q_BuscaSituacao.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_BuscaSituacao.Open();
    // The derived status is written only while the header is being edited and the query found the
    // order. Otherwise the stored status stays, and the colour and the edit rules are refreshed
    // from it.
    if (data::IsEditing(pedido.State()) && !Q_BuscaSituacao.IsEmpty()) {
        const SituacaoDerivada d = DerivaSituacao(LeValores(Q_BuscaSituacao));
        Escreve(pedido, "SITUACAO_PED", d.situacao_ped);
        Escreve(pedido, "CONDICAO_PEDIDO", d.condicao_pedido);
    }
    // Follows the writes because the colour is chosen from SITUACAO_PED. The edit rules run last,
    // as they read the condition that may just have changed.
    atualizaCorSituacaoPedido();
    AplicaRegrasEdicao();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    if (MainTable == nullptr) return;
    const std::optional<rtl::TColor> cor = CorSituacaoPedido(MainTable->FieldByName("SITUACAO_PED").AsString());
    // A status without a colour of its own leaves the label as it was last drawn.
    if (!cor) return;
    // A transparent label does not paint its background, so this has to be off for the colour
    // below to show.
    txtSituacaoPedido->Transparent = false;
    txtSituacaoPedido->Color = *cor;
    txtSituacaoPedido->Font.Color = forms::clWhite;
    txtSituacaoPedido->Font.Style = forms::TFontStyles{forms::fsBold};
}

// Whatever fails leaves the controls as far as the rules got; only a lost
// connection goes on, as no rule can answer without one.
void TF_DigitacaoPedidoDetalhe::AplicaRegrasEdicao() {
    try {
        AplicaRegras(*this);
    } catch (const data::EDBEngineError& e) {
        // Rethrown unchanged, so the caller still sees the original error. This handler has to
        // stand before the general one, which would swallow the lost connection with the rest.
        if (e.ConnectionLost()) throw;
    } catch (const std::exception&) {
    }
}

void TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double SequencialPedido) {
    // Only records the answer. BloqueiaPedidoTransferencia and the last edit rule read the flag,
    // so this has to run before either of them for the order on screen.
    v_gerado_automatico_ordem_transferencia = TemLinha(sql::OrdemTransferencia(), rtl::Variant(SequencialPedido));
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia() {
    if (!v_gerado_automatico_ordem_transferencia) return;
    U_ZAVRO::HabilitaControles(*this, false);
    B_Sair->SetEnabled(true);
    forms::MessageDlg(kPedidoDeTransferencia, forms::mtInformation, {forms::mbOK});
}

// The header's NOTA_SAIDA counts the order's invoices: the invoices are
// found by the order itself.
bool TF_DigitacaoPedidoDetalhe::PermiteAlterarPedidoCliente() {
    // Holds only for a per-store order, one that has an origin order, and only until an authorized
    // invoice exists for it.
    if (MainTable == nullptr || MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
    return !TemLinha(sql::NotaAutorizada(), MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
}

bool TF_DigitacaoPedidoDetalhe::PossuiPedidosDistribuidos() {
    // The reverse case: only the distribution order itself can have distributed orders. A
    // per-store order answers no without a query, as does an order not marked for distribution.
    if (MainTable == nullptr || !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
    if (Numero(MainTable->FieldByName("DISTRIBUICAO_REDE")) != 1) return false;
    return TemLinha(sql::PedidosDistribuidos(), MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(forms::TObject*) {
    if (PageControl1->CanFocus()) PageControl1->SetFocus();
    if (MainTable != nullptr) {
        // The two memos stay editable until the order has an invoicing date. This is applied on
        // each change of tab, whatever the edit rules set earlier.
        const bool nao_faturado = MainTable->FieldByName("DATA_FATURAMENTO").IsNull();
        DBMemo5->SetEnabled(nao_faturado);
        DBMemo2->SetEnabled(nao_faturado);
    }
    forms::TTabSheet* aba = PageControl1->ActivePage();
    if (aba == tabDistribuicaoRede) {
        ConfiguraColunasDistribuicao();
    } else if (aba == tabComissao) {
        // The current item's order is the header's; an order without items
        // still lists its entries.
        rtl::Variant pedido = MainTable != nullptr ? MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value() : rtl::Variant();
        if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty())
            pedido = Q_Item_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
        // Closed and opened again on each visit to the tab, so the list shows the entries of the
        // order now on screen.
        Q_ItemComissao.Close();
        Q_ItemComissao.ParamByName("sequencial_pedido").Value(pedido);
        Q_ItemComissao.Open();
    }
}

void TF_DigitacaoPedidoDetalhe::AjustaAlturaPaineis() {
    // Hidden panels and null entries add nothing. With visible panels of 100 and 25 and a hidden
    // one of 30, the sum is 125.
    const auto soma_visiveis = [](std::initializer_list<forms::TControl*> paineis) {
        int soma = 0;
        for (forms::TControl* p : paineis)
            if (p != nullptr && p->Visible()) soma += p->Height();
        return soma;
    };
    int categoria = soma_visiveis({Panel4, pnlNotaDevolucao, pnlDataEntrega});
    // The tax query box needs room beside the panels, so 170 is a lower limit while it is visible:
    // 125 becomes 170, while 200 stays 200.
    if (gbConsultaSefaz->Visible()) categoria = std::max(categoria, 170);
    // Has to be set before the outer sum below, which includes this panel's height.
    Panel_Categoria_Tabela_Condi_Esp->SetHeight(categoria);
    // Looked up by name at run time. If there is no such component, or it is not a control, the
    // outer height is left alone.
    if (auto* abaixo = dynamic_cast<forms::TControl*>(FindComponent("Panel_Abaixo_DbEdits")))
        abaixo->SetHeight(soma_visiveis({Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente,
                                         Panel_Secao, Panel_Categoria_Tabela_Condi_Esp}));
    // Handles the waiting messages at once, so the new heights are drawn before the method
    // returns. Other event handlers can run during this call, so callers should not rely on state
    // they have only half changed.
    forms::Application().ProcessMessages();
}

}  // namespace pedidos
