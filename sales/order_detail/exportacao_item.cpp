// The item editor's export tab: when it is offered, the referenced inbound
// invoices of an indirect export, the check that they add up to the item's
// quantity, and the quantity label the tab shows.
#include "sales/order_detail/exportacao_item.hpp"

#include "core/shared/u_zavro.hpp"
#include "platform/grid/style.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/format.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_criterios_item.hpp"
#include "sales/order_detail/sql_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_exportacao.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sql = sql_criterios_item;
namespace rules = forms::rules;
using campos_item::Numero;
using campos_item::Texto;

// Gives the shared dialog, creating it on demand, so callers can rely on the reference even if the
// dialog was released or not yet created.
TF_DigitacaoPedidoDetalheProdutoExportacao& DialogoExportacao(TF_DigitacaoPedidoDetalheProduto& editor) {
    if (F_DigitacaoPedidoDetalheProdutoExportacao == nullptr) CriaDialogoExportacao(editor);
    return *F_DigitacaoPedidoDetalheProdutoExportacao;
}

}  // namespace

// Stores the new dialog in the global pointer without testing what is there. Call it only while
// that pointer is null, as DialogoExportacao does.
void CriaDialogoExportacao(TF_DigitacaoPedidoDetalheProduto& editor) {
    F_DigitacaoPedidoDetalheProdutoExportacao = forms::Create<TF_DigitacaoPedidoDetalheProdutoExportacao>(&editor);
}

// Does nothing when there is no dialog, so a second call is harmless.
void LiberaDialogoExportacao(TF_DigitacaoPedidoDetalheProduto&) {
    if (F_DigitacaoPedidoDetalheProdutoExportacao == nullptr) return;
    TF_DigitacaoPedidoDetalheProdutoExportacao* dialogo = F_DigitacaoPedidoDetalheProdutoExportacao;
    // The global is cleared before Free, so code that runs during the destruction finds null and
    // not a dialog that is half gone. Q_ItemPedidoExportacaoBeforePost tests the pointer for this
    // kind of case.
    F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;
    dialogo->Free();
}

// Sets up the query of the export notes once, before it is first opened: the statements, the
// update object, the events and the data source that the grid is bound to later.
void TF_DigitacaoPedidoDetalheProduto::PreparaExportacaoItem() {
    Q_ItemPedidoExportacao.Name = "Q_ItemPedidoExportacao";
    Q_ItemPedidoExportacao.SQL.SetText(sql::Q_ItemPedidoExportacao());
    Upd_ItemPedidoExportacao.InsertSQL.SetText(sql::Upd_ItemPedidoExportacao_Insert());
    Upd_ItemPedidoExportacao.ModifySQL.SetText(sql::Upd_ItemPedidoExportacao_Modify());
    Upd_ItemPedidoExportacao.DeleteSQL.SetText(sql::Upd_ItemPedidoExportacao_Delete());
    Q_ItemPedidoExportacao.UpdateObject = &Upd_ItemPedidoExportacao;
    // With cached updates a posted note stays in memory until the updates are applied; the update
    // object supplies the insert, modify and delete statements for that moment.
    Q_ItemPedidoExportacao.SetCachedUpdates(true);
    // The handlers capture the editor by pointer, so the query must not fire events once the
    // editor is gone.
    Q_ItemPedidoExportacao.AfterOpen = [this](data::TDataSet& d) { Q_ItemPedidoExportacaoAfterOpen(d); };
    Q_ItemPedidoExportacao.AfterInsert = [this](data::TDataSet& d) { Q_ItemPedidoExportacaoAfterInsert(d); };
    Q_ItemPedidoExportacao.BeforePost = [this](data::TDataSet& d) { Q_ItemPedidoExportacaoBeforePost(d); };
    DS_ItemPedidoExportacao.SetDataSet(&Q_ItemPedidoExportacao);
}

// Builds the notes grid as a display only: inserting, deleting and editing are off in the view,
// and changes go through the buttons and the dialog. The view's address is kept for later use.
void TF_DigitacaoPedidoDetalheProduto::MontaGradeExportacao() {
    grid::TableView& visao = cxGridExportacao->CreateView("cxGridExportacaoDBTableView1");
    cxGridExportacaoDBTableView1 = &visao;
    visao.apply_style_sheet(grid::windows_standard_sheet());
    visao.options.group_by_box = false;
    visao.options.inserting = false;
    visao.options.deleting = false;
    visao.options.editing = false;
    visao.options.footer = true;
    visao.key_field_names = "ID_ITEM_PEDIDO_EXPORTACAO";
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"ESPECIE", "Espécie", 50},          {"SERIE", "Série", 40},
                   {"NOTA_ENTRADA", "Documento", 70},    {"FORNECEDOR", "Fornecedor", 150},
                   {"DATA_ENTRADA", "Emissão", 75},      {"QUANTIDADE", "Qtd. Compra", 75},
                   {"QUANTIDADE_EXPORTADA", "Qtd. Exportada", 80}, {"NUMERO_RE", "Nro. RE", 80}};
    for (const auto& c : colunas) {
        // Each column is named with the view's name plus its field. The footer sum below finds its
        // column by that same composed name, so renaming the prefix or the field here means
        // changing it there too.
        grid::Column& coluna = visao.add_column(std::string("cxGridExportacaoDBTableView1") + c.campo, c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.editing = false;
    }
    // Totals the exported quantity over the listed notes, the same quantity that
    // validaQuantidadeExpIndireta compares with the item, although the check reads its total from
    // its own query.
    grid::SummaryItem soma;
    soma.column_name = "cxGridExportacaoDBTableView1QUANTIDADE_EXPORTADA";
    soma.field_name = "QUANTIDADE_EXPORTADA";
    soma.kind = grid::SummaryKind::Sum;
    soma.format = " ,0.000;- ,0.000";
    visao.footer_summaries.push_back(soma);
    cxGridExportacao->AddLevel("cxGridExportacaoLevel1", visao);
    cxGridExportacao->BindView(visao, DS_ItemPedidoExportacao);
}

// Reads the unit weight from the database by the item's key, not from the edit buffer, so changes
// not yet saved do not show in it. An item without a row gives 0.
double TF_DigitacaoPedidoDetalheProduto::LePesoUnidadeGravado() {
    data::TQuery q;
    q.SQL.SetText(sql::PesoUnidadeItem());
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    q.Open();
    return q.IsEmpty() ? 0 : Numero(q, "PESO");
}

// ---------------------------------------------------------------- the tab

void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao() {
    // Hidden first, so that every early return leaves the group hidden.
    // validaQuantidadeExpIndireta relies on this: it checks nothing unless both the tab and this
    // group are visible.
    GroupBoxExp->SetVisible(false);
    // Any nonzero setting hides the tab, before the order's category is even read.
    if (campos_item::NumeroDe(U_ZAVRO::LeConfiguracao("UTILIZA_EXPORTACAO")) != 0) {
        TabSheetExport->TabVisible = false;
        return;
    }
    data::TQuery categoria;
    categoria.SQL.SetText(sql::CategoriaExportacao());
    categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value(campos_item::Valor(Cabecalho(), "SEQUENCIAL_CATEGORIA_PEDIDO"));
    categoria.Open();
    // The tab is offered only for a category whose SUB_OPERACAO is exactly "EXP"; an order without
    // a matching category counts as no export.
    if (categoria.IsEmpty() || Texto(categoria, "SUB_OPERACAO") != "EXP") {
        TabSheetExport->TabVisible = false;
        return;
    }
    TabSheetExport->TabVisible = true;
    // A direct export keeps the tab but not the notes group, and its notes are not loaded.
    if (Numero(categoria, "VENDA_EXPORTACAO_INDIRETA") != 1) return;
    GroupBoxExp->SetVisible(true);
    Q_ItemPedidoExportacao.Close();
    Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    Q_ItemPedidoExportacao.Open();
    // An indirect export ships by hand.
    if (data::IsEditing(MainTable->State()) && Texto(*MainTable, "MODO_EMBARQUE") != "B")
        MainTable->FieldByName("MODO_EMBARQUE").AsString("B");
    // The choice is set and locked whether or not the item is being edited, while the field above
    // is written only in an editing state, since assigning a field needs one.
    AdrockDBRadioGroup2->SetItemIndex(1);
    AdrockDBRadioGroup2->SetEnabled(false);
}

// Compares the total of the export notes with the item's quantity and raises an error with the
// difference. It applies only to an indirect export, and a closed order is no longer checked.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    if (MainTable == nullptr || !TabSheetExport->TabVisible || !GroupBoxExp->Visible()) return;
    if (Numero(Cabecalho(), "FECHADO") != 0) return;
    const data::TDataSet& item = *MainTable;
    // Position 0 of the radio group means the item is ordered in units; the same test decides the
    // label in PageControl1Change.
    const bool em_unidades = dbRgTipoUnidadeMedida->ItemIndex() == 0;
    const double peso_medio = Numero(item, "PESO_MEDIO");
    // The extra query for the stored weight runs only when it is needed: an item in units whose
    // average weight is zero. In the other cases 0 is passed for it.
    const double peso = criterios_item::PesoUnidade(em_unidades, peso_medio,
                                                    em_unidades && peso_medio == 0 ? LePesoUnidadeGravado() : 0);
    const double pedido = criterios_item::QuantidadePedidoExportacao(
        dbRgTipoUnidadeMedida->ItemIndex() == 1, Numero(item, "QUANTIDADE"), Numero(item, "QUANTIDADE_ITEM"), peso);
    data::TQuery total;
    total.SQL.SetText(sql::TotalExportado());
    total.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(item, "SEQUENCIAL_ITEM_PEDIDO"));
    total.Open();
    const std::string diferenca = criterios_item::DiferencaExportacao(Numero(total, "EXPORTADO"), pedido);
    // An empty text means there is nothing to report. Otherwise the focus call is attached to the
    // error so that it follows the message.
    if (!diferenca.empty())
        rules::Enforce(rules::Error(diferenca).Then([this] { FocaEditAposMensagem(); }), "validaQuantidadeExpIndireta",
                       "quantidade exportada");
}

// Shows the quantity the notes are measured against. An item not in units shows QUANTIDADE as it
// is; one in units shows its units times the weight of one, so 10 units of 2.5 give 25.
void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(forms::TObject*) {
    data::TDataSet& item = *MainTable;
    if (dbRgTipoUnidadeMedida->ItemIndex() != 0) {
        lblpesoexpr->SetCaption("Quilos");
        lblQuantExpt->SetCaption(rtl::FloatToStr(Numero(item, "QUANTIDADE")));
        return;
    }
    double peso = Numero(item, "PESO_MEDIO");
    const std::string tipo = Texto(item, "TIPO_UNIDADE_MEDIDA");
    // Only the types "UN" and "U" fall back on the stored weight. With another type and no average
    // weight the product below is 0.
    if ((tipo == "UN" || tipo == "U") && peso == 0) {
        if (data::IsEditing(item.State())) {
            // The stored weight is read by a separate query, so pending changes are saved first.
            // Altera comes before the assignment because a field can only be written while the
            // item is in an editing state.
            Grava();
            Altera();
            item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString("U");
        }
        peso = LePesoUnidadeGravado();
    }
    lblpesoexpr->SetCaption("Unidade");
    lblQuantExpt->SetCaption(rtl::FloatToStr(Numero(item, "QUANTIDADE_ITEM") * peso));
}

// ---------------------------------------------------------------- the notes

namespace {

// Closes the list and reads it again under the item's current key, which is bound anew each time
// because the editor moves from item to item.
void ReabreNotas(TF_DigitacaoPedidoDetalheProduto& editor) {
    data::TQuery& notas = editor.Q_ItemPedidoExportacao;
    notas.Close();
    notas.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*editor.MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    notas.Open();
}

// Runs one of the dialog's operations; the list is read again afterwards,
// also when it failed, so that no half-saved row stays in its cache.
template <class Operacao>
void NaNota(TF_DigitacaoPedidoDetalheProduto& editor, Operacao operacao) {
    // The dialog is fetched inside the try, so a failure to create it also ends in a fresh list.
    // The exception is passed on after the reload, and the caller still sees the failure.
    try {
        operacao(DialogoExportacao(editor));
    } catch (...) {
        ReabreNotas(editor);
        throw;
    }
    ReabreNotas(editor);
}

}  // namespace

// The item is saved before its note is created, because the note refers to it by
// SEQUENCIAL_ITEM_PEDIDO. The list is then opened if necessary, since a row can only be inserted
// into an open dataset.
void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick(forms::TObject*) {
    GravaItemAntesDosFilhos();
    if (!Q_ItemPedidoExportacao.Active()) ReabreNotas(*this);
    NaNota(*this, [this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) { d.NovoRegistro(Q_ItemPedidoExportacao); });
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick(forms::TObject*) {
    if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty()) return;
    // The key of the chosen note is copied before the item is saved, because the save may reload
    // the list or move its cursor. Locate then returns to the same note before the dialog works on
    // it.
    const rtl::Variant chave = Q_ItemPedidoExportacao.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").Value();
    GravaItemAntesDosFilhos();
    Q_ItemPedidoExportacao.Locate("ID_ITEM_PEDIDO_EXPORTACAO", chave);
    NaNota(*this, [this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) { d.AlteraRegistro(Q_ItemPedidoExportacao); });
}

// Follows the same order as the change button: remember the note's key, save the item, find the
// note again, then let the dialog delete it. A closed or empty list is ignored.
void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick(forms::TObject*) {
    if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty()) return;
    const rtl::Variant chave = Q_ItemPedidoExportacao.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").Value();
    GravaItemAntesDosFilhos();
    Q_ItemPedidoExportacao.Locate("ID_ITEM_PEDIDO_EXPORTACAO", chave);
    NaNota(*this, [this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
        d.ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    });
}

// Formats are set after each opening, when the fields are sure to exist.
void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterOpen(data::TDataSet& notas) {
    notas.FieldByName("QUANTIDADE_EXPORTADA").DisplayFormat = "###,###0.000";
    notas.FieldByName("QUANTIDADE").DisplayFormat = "###,###0.000";
}

// Fills what the user does not type: the note's own key from the sequence, the link to the item
// and the product's material code.
void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert(data::TDataSet& nota) {
    nota.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").AsFloat(U_ZAVRO::ProximoSequencial("zavro_Ven.sq_item_pedido_exportacao"));
    nota.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO"));
    data::TQuery material;
    material.SQL.SetText(sql::MaterialProduto());
    material.ParamByName("SEQUENCIAL_PRODUTO").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_PRODUTO"));
    material.Open();
    // A product without a material row leaves the code unset and does not stop the insert.
    if (!material.IsEmpty()) nota.FieldByName("CODIGO_MATERIAL").Value(material.FieldByName("CODIGO_MATERIAL").Value());
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(data::TDataSet& nota) {
    // The note may be posted without the dialog, so the pointer is tested before one of its
    // controls is named for the focus.
    TF_DigitacaoPedidoDetalheProdutoExportacao* dialogo = F_DigitacaoPedidoDetalheProdutoExportacao;
    // Null and empty are both refused as a missing registration number.
    if (campos_item::Nulo(nota, "NUMERO_RE") || Texto(nota, "NUMERO_RE").empty())
        rules::Enforce(rules::Error("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por "
                                    "favor verifique!")
                           .Focus(dialogo != nullptr ? dialogo->DBEditRE : nullptr),
                       "Q_ItemPedidoExportacaoBeforePost", "número R.E.");
    // Zero is refused as well as a negative quantity, so a note that exports nothing cannot count
    // towards the item.
    if (Numero(nota, "QUANTIDADE_EXPORTADA") <= 0)
        rules::Enforce(rules::Error("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!")
                           .Focus(dialogo != nullptr ? dialogo->DBEditqtd : nullptr),
                       "Q_ItemPedidoExportacaoBeforePost", "quantidade exportada");
}

}  // namespace pedidos
