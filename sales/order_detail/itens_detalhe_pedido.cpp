// The order detail's item buttons: add, change and delete run the item
// editor on Q_Item_Pedido, one editor at a time, and read the items again
// afterwards; the defaults of a new item and what goes with a deleted one.
#include "sales/order_detail/itens_detalhe_pedido.hpp"

#include <utility>

#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/color.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/botoes_itens_pedido.hpp"
#include "sales/order_detail/cadeia_item_pedido.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/desenho_itens_pedido.hpp"
#include "sales/order_detail/sql_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sql = sql_digitacao_pedido_detalhe;
namespace rules = forms::rules;
using campos_item::Numero;
using campos_item::Texto;

// Accepts a null dataset, so the buttons can ask about MainTable without testing the pointer
// first.
bool Editando(const data::TDataSet* d) { return d != nullptr && data::IsEditing(d->State()); }

// One use of the item editor from a button: the button's click is detached
// while the editor runs (a second click does nothing), and whatever
// happens the click comes back and the editor is freed.
class UsoDoEditor {
public:
    // The click is moved out of the button and kept here, so the destructor can give back exactly
    // the handler that was there.
    UsoDoEditor(TF_DigitacaoPedidoDetalhe& tela, forms::TControl& botao)
        : botao_(botao), clique_(std::exchange(botao.OnClick, nullptr)) {
        F_DigitacaoPedidoDetalheProduto = forms::Create<TF_DigitacaoPedidoDetalheProduto>(&tela);
    }
    ~UsoDoEditor() {
        botao_.OnClick = clique_;
        // The shared pointer is cleared before the editor is freed, so code that runs during the
        // release finds null and not a dying object.
        if (TF_DigitacaoPedidoDetalheProduto* editor = std::exchange(F_DigitacaoPedidoDetalheProduto, nullptr))
            editor->Free();
    }
    UsoDoEditor(const UsoDoEditor&) = delete;
    UsoDoEditor& operator=(const UsoDoEditor&) = delete;
    // Valid only during the life of this object, because it reads the shared pointer that the
    // destructor clears.
    TF_DigitacaoPedidoDetalheProduto& Editor() const { return *F_DigitacaoPedidoDetalheProduto; }

private:
    forms::TControl& botao_;
    forms::TNotifyEvent clique_;
};

// Reads the weight again for the order in the header. The query has to be closed first, since a
// new parameter value takes effect only at the next open.
void ReabrePeso(TF_DigitacaoPedidoDetalhe& t) {
    t.Q_Peso.Close();
    t.Q_Peso.ParamByName("Sequencial_pedido").Value(campos_item::Valor(*t.MainTable, "SEQUENCIAL_PEDIDO"));
    t.Q_Peso.Open();
}

// The customer and representative stay as they are while the order has items.
void TravaPartes(TF_DigitacaoPedidoDetalhe& t) {
    // A closed query counts as an order without items, so the parties are released in that case
    // too.
    const bool trava = t.Q_Item_Pedido.Active() && !t.Q_Item_Pedido.IsEmpty();
    for (forms::TDBEdit* e : {t.DBEdit1, t.DBEdit4}) {
        e->SetEnabled(!trava);
        e->Color = trava ? forms::clMenu : forms::clWindow;
    }
    t.B_Cliente->SetEnabled(!trava);
    if (trava) {
        t.b_representante->SetEnabled(false);
        return;
    }
    // With filter E and a representative typing, only types S and G may change the representative;
    // with another filter, or with nobody flagged as typing, the type does not matter.
    const bool so_supervisor = t.vFiltro_digitacao_pedido == "E" && t.vRepresentanteDigitando;
    t.b_representante->SetEnabled(!so_supervisor || t.vTipoRepresentante == "S" || t.vTipoRepresentante == "G");
}

}  // namespace

void LigaItensPedido(TF_DigitacaoPedidoDetalhe& tela) {
    // The handlers keep this pointer and not a copy, so the screen must outlive the queries and
    // the grid they are bound to.
    TF_DigitacaoPedidoDetalhe* t = &tela;
    tela.Q_Item_Pedido.BeforeInsert = [t](data::TDataSet& d) { t->Q_Item_PedidoBeforeInsert(d); };
    tela.Q_Item_Pedido.AfterInsert = [t](data::TDataSet& d) { t->Q_Item_PedidoAfterInsert(d); };
    tela.Q_Item_Pedido.BeforeDelete = [t](data::TDataSet& d) { t->Q_Item_PedidoBeforeDelete(d); };
    tela.Q_Item_Pedido.AfterDelete = [t](data::TDataSet& d) { t->Q_Item_PedidoAfterDelete(d); };
    tela.Q_Item_Pedido.AfterOpen = [t](data::TDataSet& d) { t->Q_Item_PedidoAfterOpen(d); };
    tela.Q_Item_Pedido.AfterScroll = [t](data::TDataSet& d) { t->Q_Item_PedidoAfterScroll(d); };
    LigaValidacaoItemPedido(tela);
    tela.Q_Peso.AfterOpen = [](data::TDataSet& d) {
        // Looked up with FindField because the column may be absent from the result; the format is
        // then simply not set.
        if (data::TField* f = d.FindField("PESO_BRUTO")) f->DisplayFormat = "#,###,###,##0.000";
    };
    tela.Q_ItemComissao.AfterOpen = [](data::TDataSet& d) {
        for (const char* campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
            if (data::TField* f = d.FindField(campo)) f->DisplayFormat = "###,###0.00";
    };
    tela.cxGridItensDBTV->OnCustomDrawCell = [t](grid::TableView&, grid::CustomDrawCell& celula) {
        DesenhaCelulaItem(*t, celula);
    };
    tela.cxGridItensDBTV->OnCellDblClick = [t](grid::TableView&, int, grid::Column&, bool& handled) {
        t->cxGridItensDBTVDblClick(t->cxGridItens);
        handled = true;
    };
    tela.cxGridItensDBTV->OnMouseMove = [t](grid::TableView&, const grid::MousePosition& posicao) {
        t->cxGridItensDBTVMouseMove(t->cxGridItens, posicao);
    };
    tela.cxGridItensDBTV->OnMouseLeave = [t](grid::TableView&) { t->cxGridItensDBTVMouseLeave(t->cxGridItens); };
}

// The single way the items are read again: the order and the currency index are bound anew on a
// closed query, and the open runs Q_Item_PedidoAfterOpen, which sets the formats and refreshes the
// remaining mix.
void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("Sequencial_pedido").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").AsFloat(vIndiceDolar);
    Q_Item_Pedido.Open();
}

// ---------------------------------------------------------------- buttons

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(forms::TObject*) {
    // Only an empty text or a plain 0 is caught here, before any editor exists.
    // Q_Item_PedidoBeforeInsert repeats the test on the header's number and so also stops other
    // spellings of zero and negative values.
    if (Lista().vExibirQtdeNegociadaMixProduto) {
        const std::string prevista = rtl::Trim(edtQuantidadePrevista->Text());
        if (prevista.empty() || prevista == "0")
            rules::Enforce(rules::Information("Por favor Informe a Quantidade Prevista, não pode ser 0"),
                           "B_AdicionaClick", "quantidade prevista");
    }
    Visualiza_Descontos();
    // The items are read again after the editor is gone, also after a
    // failure (which is the one to see).
    struct Depois {
        TF_DigitacaoPedidoDetalhe& t;
        ~Depois() {
            // A destructor that lets an exception out ends the program, and here it may be running
            // because of another failure, so errors of the re-read are dropped.
            try {
                t.ReabreItens();
                TravaPartes(t);
            } catch (...) {
            }
        }
    } depois{*this};
    // Declared after the re-read guard on purpose of order: locals are destroyed in reverse, so
    // the editor is freed and the click restored before the items are read again.
    UsoDoEditor uso(*this, *B_Adiciona);
    if (B_Adiciona->Enabled()) {
        if (Editando(MainTable)) {
            // Set before Grava on both paths: false when adding, true when changing an item.
            modifica_item = false;
            Grava();
            // The save ends the edit, and the header returns to it so that its fields can still be
            // changed while the editor works.
            MainTable->Edit();
        }
        // Drops item changes still waiting in the cache, so the new record does not travel with
        // leftovers of an earlier attempt.
        Q_Item_Pedido.CancelUpdates();
        uso.Editor().NovoRegistro(Q_Item_Pedido);
    }
    ReabrePeso(*this);
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(forms::TObject*) {
    // Without a current row there is nothing to change, and returning here avoids creating an
    // editor and reading the weight for nothing.
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    UsoDoEditor uso(*this, *B_Altera);
    if (B_Altera->Enabled()) {
        if (Editando(MainTable)) {
            modifica_item = true;
            // When alterarPedido answers false the header's changes are discarded instead of
            // saved. Both paths leave the header out of edit, and the next step puts it back.
            if (alterarPedido())
                Grava();
            else
                MainTable->Cancel();
            MainTable->Edit();
        }
        uso.Editor().AlteraRegistro(Q_Item_Pedido);
        // Unlike in B_AdicionaClick, this re-read is an ordinary step: it is skipped if the editor
        // fails, and its own errors reach the caller.
        ReabreItens();
    }
    ReabrePeso(*this);
}

// Goes through the button's handler, so a double click respects the disabled state of B_Altera as
// well.
void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVDblClick(forms::TObject* Sender) { B_AlteraClick(Sender); }

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(forms::TObject*) {
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    UsoDoEditor uso(*this, *B_Exclui);
    if (B_Exclui->Enabled()) {
        if (Editando(MainTable)) {
            Grava();
            // The header has to be in edit for the deletion: Q_Item_PedidoBeforeDelete takes the
            // item's value off the order total only in that state.
            MainTable->Edit();
        }
        uso.Editor().ExcluiRegistro(Q_Item_Pedido, true, 0);
        ReabreItens();
    }
    ReabrePeso(*this);
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(forms::TObject*) {
    if (!Lista().vExibirQtdeNegociadaMixProduto || MainTable == nullptr) return;
    data::TDataSet& cabecalho = *MainTable;
    // The remaining mix is assigned below, which a header in browse state would refuse.
    if (cabecalho.State() == data::DataSetState::Browse) cabecalho.Edit();
    const double prevista = Numero(cabecalho, "QUANTIDADE_PREVISTA");
    if (data::TField* restante = cabecalho.FindField("RESTANTE_MIX_PRODUTO"))
        restante->AsFloat(RestanteMixProduto(prevista, Numero(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM")));
    QuantidadePrevista_OK = prevista > 0;
    // Only an order still being inserted goes straight to the item editor, and only once each
    // required field has its flag set. Leaving the field of an existing order just recalculates.
    if (cabecalho.State() == data::DataSetState::Insert && Agente_OK && Cliente_OK && Categoria_OK &&
        DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok &&
        QuantidadePrevista_OK)
        B_Adiciona->Click();
    AtualizaPrecoMinimoItens();
}

// ---------------------------------------------------------------- the item query's events

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(data::TDataSet& itens) {
    // Taken before the insert because afterwards the current row is the new, empty one. With items
    // totalling 250.00 the new row will show 250.00, and in an empty order 0.
    vTotalPedidoAntesInclusao = itens.IsEmpty() ? 0 : Numero(itens, "VALOR_TOTAL_GERAL_PEDIDO");
    if (Texto(*MainTable, "SITUACAO_SINTEGRA") == "B")
        rules::Enforce(rules::Error("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"),
                       "Q_Item_PedidoBeforeInsert", "situação sefaz");
    if (Lista().vExibirQtdeNegociadaMixProduto && Numero(*MainTable, "QUANTIDADE_PREVISTA") <= 0)
        rules::Enforce(rules::Error("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade "
                                    "Negociada por Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!"),
                       "Q_Item_PedidoBeforeInsert", "quantidade prevista");
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(data::TDataSet& item) {
    item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(U_ZAVRO::ProximoSequencial("zavro_ven.SQ_ITEM_PEDIDO"));
    item.FieldByName("SEQUENCIAL_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_PEDIDO"));
    item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
    item.FieldByName("DESCONTO").AsFloat(0);
    // Either the simplified manual dispatch or a visible return-note panel is enough to start the
    // item in mode B; otherwise it starts in L.
    const bool manual = Lista().ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->Visible();
    item.FieldByName("MODO_EMBARQUE").AsString(manual ? "B" : "L");
    item.FieldByName("PRECO_CUSTO").AsFloat(0);
    item.FieldByName("DESATIVAR_CONTRATO").AsFloat(0);
    const bool metodo_j = rtl::VarToStr(U_ZAVRO::LeConfiguracao("CALCULO_FATURAMENTO")) == "METODO_J";
    item.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").AsFloat(metodo_j ? 1 : 0);
    // A new row has no analytic total of its own: the editor's "Total Pedido"
    // shows the order's total so far instead of nothing.
    if (data::TField* total = item.FindField("VALOR_TOTAL_GERAL_PEDIDO")) total->AsFloat(vTotalPedidoAntesInclusao);
    Q_Credito_Cliente.Close();
    // Opened again only when a statement has been assigned, as opening a query without one would
    // fail.
    if (!Q_Credito_Cliente.SQL.Text().empty()) Q_Credito_Cliente.Open();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(data::TDataSet& item) {
    data::TDataSet& cabecalho = *MainTable;
    // Outside edit the header is left alone and only the dependent rows below are removed. In
    // edit, a total of 300 losing an item of 80 is saved as 220.
    if (Editando(&cabecalho)) {
        // The order's total loses the item first; the header is saved in the
        // deletion's own transaction, so both are kept or undone together.
        if (data::TField* total = cabecalho.FindField("VALOR_TOTAL"))
            total->AsFloat(Numero(cabecalho, "VALOR_TOTAL") - Numero(item, "VALOR_TOTAL"));
        data::TransactionScope transacao(cabecalho.Database());
        cabecalho.Post();
        cabecalho.ApplyUpdates();
        transacao.Commit();
        // The cached header changes are cleared only after the commit has succeeded; a failure
        // before this leaves them pending.
        cabecalho.CommitUpdates();
        cabecalho.Edit();
    }
    // Read while the item is still the current row. The two statements below use it to delete what
    // refers to the item before the item itself goes.
    const rtl::Variant chave = campos_item::Valor(item, "SEQUENCIAL_ITEM_PEDIDO");
    for (const std::string* texto : {&sql::ExcluiExportacaoItem(), &sql::ExcluiDistribuicaoItem()}) {
        data::TQuery q;
        q.SetDatabase(&item.Database());
        q.SQL.SetText(*texto);
        q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(chave);
        q.ExecSQL();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete(data::TDataSet& item) {
    if (item.UpdatesPending()) item.ApplyUpdates();
    HabilitaCondicaoPagamento();
    // Reset before the call that follows, so CarregaCreditoCliente starts with the flag down now
    // that the order's value has changed.
    vExecutouAtualizacaoLimiteCredCliente = false;
    CarregaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(data::TDataSet& itens) {
    const auto formato = [&itens](const char* campo, const char* mascara) {
        if (data::TField* f = itens.FindField(campo)) f->DisplayFormat = mascara;
    };
    formato("DESCONTO", "#,###,###,##0.00");
    formato("VALOR_UNITARIO", "###,##0.0000");
    formato("PRECO_CUSTO", "###,##0.00");
    formato("PESO_MINIMO_EXPEDICAO", "###,##0.00");
    formato("QUANTIDADE_FATURAMENTO", "###,###0.000");
    formato("QUANTIDADE_AUXILIAR", "###,###0.000");
    formato("VALOR_UNITARIO_FATURAMENTO", "###,##0.0000");
    formato("VALOR_TOTAL_FATURAMENTO", "###,##0.00");
    // Both settings must match for the totals to show three decimals: country 5860 with foreign
    // currency 2 needs vIndiceDolar 2, and any other index falls back to two.
    const bool moeda = campos_item::NumeroDe(U_ZAVRO::LeConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 &&
                       campos_item::NumeroDe(U_ZAVRO::LeConfiguracao("MOEDA_ESTRANGEIRA1")) == vIndiceDolar;
    formato("VALOR_TOTAL", moeda ? "###,###0.000" : "#,###,###,##0.00");
    formato("VALOR_TOTAL_GERAL_PEDIDO", moeda ? "###,##0.000" : "###,##0.00");
    formato("QUANTIDADE_EXPEDIDO", "###,###0.000");
    formato("QUANTIDADE_ITEM", "###,##0.#");
    formato("PESO_ITEM", "###,###0.000");
    // Assigning to the header is possible only in edit, so an order just being viewed keeps the
    // value it was loaded with.
    if (Lista().vExibirQtdeNegociadaMixProduto && Editando(MainTable)) {
        if (data::TField* restante = MainTable->FindField("RESTANTE_MIX_PRODUTO"))
            restante->AsFloat(RestanteMixProduto(Numero(*MainTable, "QUANTIDADE_PREVISTA"),
                                                 Numero(itens, "TOTAL_QUANTIDADE_ITEM")));
    }
    AtualizaPrecoMinimoItens();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(data::TDataSet& itens) {
    // The items can scroll while the header is missing or closed; there is then no state to decide
    // from and the buttons stay as they are.
    if (MainTable == nullptr || !MainTable->Active()) return;
    const data::TDataSet& c = *MainTable;
    // Gathers the facts first and leaves the decision to DecideBotoesItens, which touches no
    // control. Designated initializers must follow the order in which SituacaoItens declares its
    // members, so a new one goes in at the matching place.
    const SituacaoItens s{
        .fechado = Numero(c, "FECHADO") == 1,
        .derivado = !campos_item::Nulo(c, "SEQUENCIAL_PEDIDO_ORIGEM"),
        .metodo_c = rtl::VarToStr(U_ZAVRO::LeConfiguracao("CALCULO_FATURAMENTO")) == "METODO_C",
        .faturamento_r = rtl::VarToStr(U_ZAVRO::LeConfiguracao("forma_faturamento")) == "R",
        .lacre_nulo = campos_item::Nulo(c, "NUMERO_LACRE"),
        .origem = Lista().origem,
        .modo_embarque = Numero(c, "MODO_EMBARQUE"),
        .situacao_faturado = Texto(c, "SITUACAO_PED") == "Faturado",
        .refaturado = Numero(c, "PEDIDO_REFATURADO") == 1,
        .condicao_faturado = Texto(c, "CONDICAO_PEDIDO") == "FATURADO",
        .expedido = !itens.IsEmpty() && Numero(itens, "EXPEDIDO") > 0,
        .mix = Lista().vExibirQtdeNegociadaMixProduto,
        .sem_itens = itens.IsEmpty()};
    const BotoesItens b = DecideBotoesItens(s);
    // An unset decision leaves its control untouched, which is different from false. The panel
    // goes first, so a decision for a single button has the last word where both concern the same
    // control.
    if (b.painel) U_ZAVRO::HabilitaControles(*Panel2, *b.painel);
    if (b.adiciona) B_Adiciona->SetEnabled(*b.adiciona);
    if (b.altera) B_Altera->SetEnabled(*b.altera);
    if (b.exclui) B_Exclui->SetEnabled(*b.exclui);
    if (b.cortes) {
        btnListaCortesProdutos->SetEnabled(*b.cortes);
        btnCortarProdutoPedido->SetEnabled(*b.cortes);
    }
    if (b.grade) U_ZAVRO::HabilitaControles(*cxGridItens, *b.grade);
    if (b.calcular) btnCalcular->SetEnabled(*b.calcular);
}

// ---------------------------------------------------------------- rules of the other parts


}  // namespace pedidos
