// The item editor while the user types: the product code (its exit runs
// the table check of the lookup field, then the chain of
// regras_produto_item), the unit type, the quantities, and the price,
// discount and commission fields that move on to the next item by
// themselves.
#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_produto_item.hpp"
#include "sales/order_detail/sql_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

using campos_item::Numero;
using campos_item::Texto;

bool Editando(const data::TDataSet& d) { return data::IsEditing(d.State()); }

// A quantity that cannot be read counts as 0.
double QuantidadeDoItem(const data::TDataSet& item) { return Numero(item, "QUANTIDADE"); }

}  // namespace

// Old_produto takes the code from the dataset on entry, not the edit's text, so it holds the
// item's value as it was before the user typed.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(forms::TObject*) {
    Old_produto = Texto(*MainTable, "CODIGO_PRODUTO");
    DBEdit3->SetEnabled(true);
}

// Keys pressed with Shift, Ctrl or Alt are ignored, so the search and the exit answer to the plain
// F3 and Enter keys.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    if (!Shift.empty()) return;
    if (Key == forms::VK_F3) {
        B_Produto->Click();
        return;
    }
    if (Key == forms::VK_RETURN && rtl::Trim(Codigo_Produto->Text()).empty()) {
        // Enter on an empty product leaves the editor.
        KeyPreview = false;
        B_Sair->Click();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(forms::TObject*) {
    if (!B_Produto->Enabled()) return;
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    const rtl::Variant escolhido = Produto.binding().dialog(Produto.binding().search());
    // A cleared result means nothing was chosen; the item is then neither put in edit mode nor
    // changed.
    if (escolhido.is_clear()) return;
    data::TDataSet& item = *MainTable;
    if (!Editando(item)) item.Edit();
    item.FieldByName("CODIGO_PRODUTO").Value(escolhido);
    // Writing the field from code does not move the focus, so the exit is called directly to put a
    // chosen code through the same steps as a typed one.
    Codigo_ProdutoExit(Codigo_Produto);
}

// The availability query is closed even for an empty code, so rows of the previous product do not
// stay open. The table check comes before the rule chain, and the continuation runs with or
// without a code.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(forms::TObject*) {
    Q_Disponibilidade.Close();
    if (!rtl::Trim(Codigo_Produto->Text()).empty()) {
        New_produto = Texto(*MainTable, "CODIGO_PRODUTO");
        Produto.Check();  // the price table (refuses), the description
        SaidaProduto saida{*this, New_produto};
        RegrasSaidaProduto().Run(saida);
    }
    ContinuaSaidaProduto();
}

void TF_DigitacaoPedidoDetalheProduto::ContinuaSaidaProduto() {
    data::TDataSet& item = *MainTable;
    const std::string codigo = rtl::Trim(Codigo_Produto->Text());
    AtualizaComissao();
    if (!codigo.empty()) Estoque_Vendas(codigo);
    // The search for an earlier customer code is made when the setting is 1, a product is given
    // and the customer code is blank, so a code already typed is not overwritten. If the query
    // finds no row, the field stays blank.
    if (Detalhe().vExigeInfPedidoCompraXML == 1 && !codigo.empty() &&
        rtl::Trim(edtCodigoProdutoCliente->Text()).empty()) {
        const data::TDataSet& cabecalho = Cabecalho();
        Q_CodigoProdutoClienteAnterior.Close();
        Q_CodigoProdutoClienteAnterior.ParamByName("CODIGO_PRODUTO").AsString(codigo);
        Q_CodigoProdutoClienteAnterior.ParamByName("CODIGO_CLIENTE").Value(campos_item::Valor(cabecalho, "CODIGO_CLIENTE"));
        Q_CodigoProdutoClienteAnterior.ParamByName("CODIGO_EMPRESA").Value(campos_item::Valor(cabecalho, "CODIGO_EMPRESA"));
        Q_CodigoProdutoClienteAnterior.ParamByName("SEQUENCIAL_PEDIDO")
            .Value(campos_item::Valor(cabecalho, "SEQUENCIAL_PEDIDO"));
        Q_CodigoProdutoClienteAnterior.Open();
        if (!Q_CodigoProdutoClienteAnterior.IsEmpty() && Editando(item))
            item.FieldByName("CODIGO_PRODUTO_CLIENTE")
                .Value(Q_CodigoProdutoClienteAnterior.FieldByName("CODIGO_PRODUTO_CLIENTE").Value());
    }
    if (campos_item::Nulo(item, "CODIGO_PRODUTO")) {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
    } else if (ExisteCampanhaFIFO()) {
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
        if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    } else {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        // Drops a campaign id left from an earlier product; DBEdit2Exit would otherwise see a
        // nonzero id and reprice the item by that campaign.
        if (Editando(item)) item.FieldByName("ID_CAMPANHA_FIFO").Clear();
    }
    HabilitaFormaExpedicao();
    // Comes after HabilitaFormaExpedicao so that the lock has the last word on this group.
    if (ModoEmbarqueTravado) AdrockDBRadioGroup2->SetEnabled(false);
    // Pending messages are handled here, so other event handlers can run before this method
    // returns.
    forms::Application().ProcessMessages();
}

// ---------------------------------------------------------------- unit type

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(forms::TObject*) {
    data::TDataSet& item = *MainTable;
    // A quantity entered in one unit is not carried over to the other; the user has to type it
    // again.
    if (Editando(item)) item.FieldByName("QUANTIDADE").Clear();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(forms::TObject*) {
    data::TDataSet& item = *MainTable;
    if (Editando(item)) {
        item.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
        // Any value but "U", an empty one included, counts as kilos; DBEdit2Enter follows the same
        // rule for vUnidadeMedida.
        item.FieldByName("DESC_UNIDADE").AsString(Texto(item, "TIPO_UNIDADE_MEDIDA") != "U" ? "QUILOS" : "UNIDADE");
        AtualizaMedia();
    }
    const rtl::Variant nome =
        U_ZAVRO::BuscaCampo("ZAVRO_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", rtl::Trim(Codigo_Produto->Text()));
    if (Editando(item)) item.FieldByName("NOME").Value(nome);
}

// ---------------------------------------------------------------- quantities

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(forms::TObject*) {
    const data::TDataSet& item = *MainTable;
    vUnidadeMedida = Texto(item, "TIPO_UNIDADE_MEDIDA") != "U" ? "KG" : "UN";
    if (rtl::Trim(Codigo_Produto->Text()).empty() && Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    // The starting point for DBEdit2Exit's comparison. A blank quantity is held as 0, so leaving
    // it blank compares 0 with 0 and changes nothing.
    Old_quantidade = QuantidadeDoItem(item);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(forms::TObject*) {
    if (ActiveControl() != nullptr) VerificaExpedicao();
    data::TDataSet& item = *MainTable;
    New_quantidade = QuantidadeDoItem(item);
    // Going from 10 to 12 reprices and totals the item; leaving it at 10 stops here and keeps a
    // price typed by hand.
    if (!Editando(item) || Old_quantidade == New_quantidade) return;
    const SituacaoPreco situacao{
        .negociada_por_item = Lista().vQtdeNegociadaPorItem,
        .novo = item.State() == data::DataSetState::Insert,
        .exige_qtde_auxiliar = Detalhe().vExigeInfQtdeAuxiliar == 1,
        .altera_preco = AlteraPreco,
        .condicao_desconto_acrescer = Numero(Cabecalho(), "CONDICAO_DESCONTO_ACRESCER") == 1,
        .preco_nulo = campos_item::Nulo(item, "VALOR_UNITARIO")};
    const std::string codigo = rtl::Trim(Codigo_Produto->Text());
    if (RecalculaPrecoNaSaidaQuantidade(situacao))
        item.FieldByName("VALOR_UNITARIO").AsFloat(CalculaPrecoUnitario(codigo));
    // The campaign's repricing follows the general price calculation, and the total comes last so
    // that it is worked out after both.
    if (Numero(item, "ID_CAMPANHA_FIFO") != 0) RecalculaPrecoCampanha();
    Valor_Total();
}

// ---------------------------------------------------------------- price, discount, commission

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(forms::TObject*) {
    Valor_Total();
    // While DBEdit5 or DBEdit1 is visible the user still has a field to fill, and the exit of that
    // field does the moving on.
    if (Lista().origem == "BO" || DBEdit5->Visible() || DBEdit1->Visible()) return;
    const data::TDataSet& item = *MainTable;
    if (Numero(item, "VALOR_UNITARIO") <= 0 || Numero(item, "QUANTIDADE") <= 0 || TabSheetExport->TabVisible.get())
        return;
    // AvancaParaNovoItem does nothing while the product field is disabled, so the field first
    // takes the search button's state; if both are disabled, a new item is not started.
    if (!Codigo_Produto->Enabled()) Codigo_Produto->SetEnabled(B_Produto->Enabled());
    // An existing item is saved in place, while one being inserted goes on to the next.
    if (item.State() == data::DataSetState::Edit)
        B_GravaClick(B_Grava);
    else
        AvancaParaNovoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3KeyDown(forms::TObject*, forms::Word&, forms::TShiftState) {}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(forms::TObject*) {
    Valor_Total();
    // With DBEdit1 visible its own exit advances; a price of zero or less keeps the user on this
    // item.
    if (DBEdit1->Visible() || Numero(*MainTable, "VALOR_UNITARIO") <= 0) return;
    Codigo_Produto->SetEnabled(true);
    AvancaParaNovoItem(true);
}

// Unlike the exit, Enter does not enable the product field first, so a disabled field stops the
// advance.
void TF_DigitacaoPedidoDetalheProduto::DBEdit5KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    if (Key == forms::VK_RETURN && Shift.empty()) AvancaParaNovoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(forms::TObject*) {
    Valor_Total();
    Codigo_Produto->SetEnabled(true);
    AvancaParaNovoItem(true);
}

// Starts the next item through B_Novo, and just from an item being inserted that has a product
// code and an enabled product field. For a dataset in edit or browse state the call has no effect,
// so callers need not test the state themselves.
void TF_DigitacaoPedidoDetalheProduto::AvancaParaNovoItem(bool Executa) {
    if (Executa && !rtl::Trim(Codigo_Produto->Text()).empty() && Codigo_Produto->Enabled() &&
        MainTable->State() == data::DataSetState::Insert)
        B_Novo->Click();
}

}  // namespace pedidos
